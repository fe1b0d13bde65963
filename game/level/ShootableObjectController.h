#pragma once
// The hit points of a level object that the hero's weapons can break (boxes, breakable walls, signals):
// every bullet, blast and skill rocket that lands on an object tagged "ShootableObject" hands it its
// damage. The breakable kinds derive from it and replace DoBreak.
#include <functional>

#include "engine/core/Component.h"

class ShootableObjectController : public engine::Component {
public:
    float m_HP = 300;
    std::function<void(float)> OnHitted;
    std::function<void()> OnBreak;

    // False, doing nothing, when already broken; otherwise takes the damage and breaks at 0 HP.
    virtual bool DoHitted(float dam);
    virtual void DoBreak();
};

#pragma once
// The hit points of a level object that the hero's weapons can break (boxes, breakable walls, item
// boxes, a dropping platform's engine, kegs): every bullet, blast and skill rocket that lands on an object
// tagged "ShootableObject" hands it its damage. The breakable kinds derive from it and extend DoBreak.
#include <functional>

#include "engine/core/Component.h"

class ShootableObjectController : public engine::Component {
public:
    float m_HP = 300;
    std::function<void(float)> OnHitted;
    std::function<void()> OnBreak;

    virtual void OnCreate() {}
    // False, doing nothing, when already broken; otherwise takes the damage and breaks at 0 HP.
    virtual bool DoHitted(float dam);
    virtual void DoBreak();

    void Awake() override { OnCreate(); }
};

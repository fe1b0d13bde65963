#pragma once
// The hit points of a level object that weapons break: bullets, blasts, rockets and melee boxes hand it
// their damage.
#include <functional>

#include "engine/core/Component.h"

class ShootableObjectController : public engine::Component {
public:
    float m_HP = 300;
    std::function<void(float)> OnHitted;
    std::function<void()> OnBreak;

    // False (and nothing happens) once broken; otherwise the hit lands and the object may break.
    virtual bool DoHitted(float dam);
    virtual void DoBreak();
};

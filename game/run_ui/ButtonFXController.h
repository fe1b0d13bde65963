#pragma once
// The animated highlight of a control button: "out" when it is pressed, "in" while it asks for
// attention, "end" when it goes away. Without an animation only its visibility changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::anim {
class SkeletonGraphic;
}

class ButtonFXController : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonGraphic> m_Anim;

    void Awake() override;

    void DoAnimActive();
    void DoAnimFocus();
    void DoAnimEnd();

private:
    void Play(const std::string& animation, bool loop);
};

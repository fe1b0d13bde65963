/*
 * A marker component that its owner starts and stops, and that hides itself on a timer.
 */
#pragma once
// Provisional marker until the shared one lands.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
namespace engine::anim {
class SkeletonAnimation;
}
class CannonWarning : public engine::Component {
public:
    // StopWarning invokes Hide by this name.
    ENGINE_METHODS(CannonWarning, engine::Component, {"Hide", &CannonWarning::Hide})
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimWarning;
    void StartWarning();
    void StopWarning();
    void Hide();
};

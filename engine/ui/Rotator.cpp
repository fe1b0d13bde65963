/*
 * Adds speed times frame time to the local z angle, wrapped by fmod, which keeps the sum's sign.
 */
#include "engine/ui/Rotator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Rotator::Update() {
    float dt = m_IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    Transform* t = GetTransform();
    t->SetLocalRotationZ(std::fmod(t->GetLocalRotationZ() + m_DegreesPerSecond * dt, 360.0f));
}

}  // namespace engine

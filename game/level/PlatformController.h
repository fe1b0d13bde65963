#pragma once
// Every platform of a map carries one: whether characters may drop through it from above, and the
// velocity a moving platform hands to what stands on it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}

enum class PlatformType { Ground = 0, CanJumpDown = 1 };

class PlatformController : public engine::Component {
public:
    PlatformType m_PlatformType = PlatformType::Ground;
    engine::Handle<engine::Collider2D> m_Collider;  // template, else the object's own
    engine::Vec2 m_Velocity;                        // a still platform moves at (0, 0)

    bool CanJumpDown() const { return m_PlatformType == PlatformType::CanJumpDown; }
    engine::Vec2 GetVelocity() const { return m_Velocity; }

    void Awake() override;
};

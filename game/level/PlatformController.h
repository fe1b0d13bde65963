#pragma once
// Every platform of a room: whether characters may drop through it, and how fast a moving one moves
// (the hero standing on it takes that velocity).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine
class ColliderDetector;
class MovablePlatform;

enum class PlatformType : int32_t { Ground = 0, CanJumpDown = 1 };

class PlatformController : public engine::Component {
public:
    float m_RangeDetect = 15;
    // A platform that moves: set up with its MovablePlatform and a hero detector that starts it once.
    // Such a platform is never one to drop through.
    bool m_IsMovablePlatform = false;
    engine::Handle<MovablePlatform> m_MovablePlatform;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    PlatformType m_PlatformType = PlatformType::Ground;
    engine::Vec2 m_Velocity;
    engine::Vec2 lastPos;
    engine::Handle<ColliderDetector> m_TriggerDistance;
    engine::Handle<engine::Collider2D> m_Collider;

    bool CanJumpDown() const { return m_PlatformType == PlatformType::CanJumpDown; }
    bool IsMovable() const;
    engine::Vec2 GetVelocity() const { return m_Velocity; }
    void StartMove();
    // Pauses the moving platform's tweens.
    void EndMove();
    // The moving part: takes the MovablePlatform of the object, arms the hero detector.
    void SetupMovable();
    // Validation in the level-design tool.
    void OnValidate();

    // Remembers its position, collider and body; a drop-through platform goes to the layer "Platform".
    void Awake() override;
    // A moving platform measures its velocity from the distance moved in the frame.
    void Update() override;

private:
    void OnDetect(engine::Collider2D& other);
};

#pragma once
// A side or ground sensor on a child object with a trigger collider: it counts the ground pieces inside
// it. Triggers, the hero, bullets and the wall sensors themselves are not counted.
#include "engine/core/Component.h"

class TriggerGround : public engine::Component {
public:
    bool m_HasGround = false;
    int countGround = 0;
    bool m_JustCheckGround = false;  // count only pieces tagged "Ground"
    bool m_JumpCheck = false;
    bool m_IgnorePlatform = false;
    bool m_PlatformDetected = false;

    void ResetPatrolCheck() {
        m_HasGround = false;
        countGround = 0;
    }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    static bool Ignored(engine::Collider2D& other);
    bool Counts(engine::Collider2D& other) const;
};

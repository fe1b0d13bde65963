#pragma once
// The trigger sensors on child objects of ground enemies.
//
// TriggerGround is a side or ground sensor: it counts the ground pieces inside it. Triggers, the hero,
// bullets and the wall sensors themselves are not counted. On a spider it also makes the spider jump
// off a platform it meets away from the floor, and hop over a shootable object.
//
// BackCheck (behind a spider) and UpCheck (above it) time how long they touch ground: a back held
// against ground for 1.5 s turns the spider about and makes it jump off; a top held against ground for
// 1.5 s in all sets the spider upright on the floor again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class E_ClassSpider;

class TriggerGround : public engine::Component {
public:
    bool m_HasGround = false;
    int countGround = 0;
    bool m_JustCheckGround = false;  // count only pieces tagged "Ground"
    bool m_JumpCheck = false;
    bool m_IgnorePlatform = false;
    bool m_PlatformDetected = false;
    bool m_BeSpider = false;
    engine::Handle<E_ClassSpider> m_Spider;

    void ResetPatrolCheck() {
        m_HasGround = false;
        countGround = 0;
    }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // The filter every sensor applies before it looks at a collider.
    static bool Ignored(engine::Collider2D& other);

private:
    bool Counts(engine::Collider2D& other) const;
};

// The time a spider's back or top sensor has touched ground.
class SpiderContactCheck : public engine::Component {
public:
    static constexpr float kHoldTime = 1.5f;

    bool m_TouchGround = false;
    float m_TimeOnGround = 0;
    engine::Handle<E_ClassSpider> m_Spider;

    void FixedUpdate() override;

protected:
    // What the sensor does once it has touched long enough.
    virtual void OnHeld(E_ClassSpider& spider) = 0;
};

class BackCheck : public SpiderContactCheck {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void OnHeld(E_ClassSpider& spider) override;
};

class UpCheck : public SpiderContactCheck {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void OnHeld(E_ClassSpider& spider) override;
};

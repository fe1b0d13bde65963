#pragma once
// The melee box of a hero: a trigger on the hero that hands the hero's current damage as a melee hit to
// whatever it touches. A skill that swings it first sets the hero's current damage, then calls Refresh()
// (a new damage id, and the box goes live for that blow) and may mark the blow critical; the skill's end
// calls EndBlow(). One blow (one damage id) hurts each target once, however often the box touches it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}
class HeroController;

class WeaponDamBox : public engine::Component {
public:
    engine::Handle<HeroController> m_HeroController;
    engine::Handle<engine::Collider2D> m_Collider;
    int m_InstanceID = 0;
    bool m_IsCrit = false;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    void Refresh();
    void EndBlow();
    bool IsLive() const { return m_IsLive; }

private:
    void FindCollider();
    void Touch(engine::Collider2D& other);
    bool FirstTouch(const engine::GameObject& target);
    bool m_IsLive = false;
    std::vector<int> m_TouchedThisBlow;  // shootable objects and heroes, which keep no damage history
};

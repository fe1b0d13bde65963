/*
 * Deals a hero's melee damage to what the box's collider touches while a blow is live. Refresh
 * opens a blow with a new damage id and an empty list of touched targets, the trigger events feed
 * Touch, and EndBlow closes it. Touch sorts targets by tag. Zombies are kept to one hit by the
 * damage id, shootable objects and heroes by the box's own list.
 */
#include "roster/WeaponDamBox.h"

#include <algorithm>

#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "level/ShootableObjectController.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

void WeaponDamBox::Awake() {
    // The hero the box sits on; the hero's own wake-up knows nothing of its melee box.
    if (!m_HeroController) m_HeroController = GetGameObject()->GetComponentInParent<HeroController>();
    // The hero keeps one box: if several wake under it, the last one replaces the others.
    if (HeroController* hero = m_HeroController.Get()) hero->m_HeroDamBox = this;
    FindCollider();
}

void WeaponDamBox::Start() { FindCollider(); }

void WeaponDamBox::FindCollider() {
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
}

void WeaponDamBox::Refresh() {
    FindCollider();
    // Without a game manager the previous id stays, though the box still goes live.
    if (InGameManager* game = InGameManager::getInstance()) m_InstanceID = game->GenDamInstanceID();
    m_IsLive = true;
    m_TouchedThisBlow.clear();
}

// Checks and records in one call: for id 7 the first call returns true, later ones false until
// Refresh clears the list. Ask only when the hit is about to be dealt.
bool WeaponDamBox::FirstTouch(const engine::GameObject& target) {
    const int id = target.GetInstanceID();
    if (std::find(m_TouchedThisBlow.begin(), m_TouchedThisBlow.end(), id) != m_TouchedThisBlow.end()) return false;
    m_TouchedThisBlow.push_back(id);
    return true;
}

void WeaponDamBox::EndBlow() {
    m_IsLive = false;
    // Refresh leaves this flag alone, so it must be cleared here or the next blow would be
    // critical too.
    m_IsCrit = false;
}

void WeaponDamBox::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other); }

// A target standing in the box when the blow starts is hurt too; its damage history keeps it to once.
void WeaponDamBox::OnTriggerStay2D(engine::Collider2D& other) { Touch(other); }

void WeaponDamBox::Touch(engine::Collider2D& other) {
    HeroController* hero = m_HeroController.Get();
    if (!m_IsLive || !hero || !hero->m_HeroDataCurrent) return;
    engine::GameObject* object = other.GetGameObject();
    // Read at each touch, so a change to the hero's damage during a blow affects the hits that
    // follow.
    const float damage = hero->m_HeroDataCurrent->m_Dmg;
    auto record = [&](engine::Vec2 targetPos) {
        DamModel dam;
        dam.m_Dam = damage;
        dam.m_DamType = DamType::Melee;
        // Points from the target back to the box: box at (0, 0) and target at (3, 4) give (-0.6,
        // -0.8).
        dam.m_ImpactDirect = (GetTransform()->GetPosition().xy() - targetPos).Normalized();
        dam.m_Knockback = 0;
        dam.m_DamBySkill = true;
        dam.m_InstanceID = m_InstanceID;
        dam.m_IsCrit = m_IsCrit;
        return dam;
    };
    if (object->CompareTag("Zombie")) {
        ZombieController* zombie = object->GetComponentInParent<ZombieController>();
        if (!other.isTrigger() || !zombie) return;
        DamModel dam = record(zombie->GetTransform()->GetPosition().xy());
        zombie->DoHitted(dam, {}, {});
    } else if (object->CompareTag("ShootableObject")) {
        // A shootable object keeps no damage history: the box remembers what this blow has hurt.
        if (ShootableObjectController* target = object->GetComponent<ShootableObjectController>())
            if (FirstTouch(*target->GetGameObject())) target->DoHitted(damage);
    } else if (object->CompareTag("HeroHitBox")) {
        HeroHitboxController* box = object->GetComponent<HeroHitboxController>();
        HeroController* other_hero = box ? box->m_Hero.Get() : nullptr;
        if (!other.isTrigger() || !other_hero || hero->m_CurrentState == HeroState::Die) return;
        if (other_hero->m_PlayTeam == hero->m_PlayTeam || !other_hero->CanHitted()) return;
        // Comes after the team and CanHitted checks, so a hero who cannot be hit yet is not marked
        // and may still be hurt later in the same blow.
        if (!FirstTouch(*other_hero->GetGameObject())) return;
        DamModel dam = record(other_hero->GetTransform()->GetPosition().xy());
        if (other_hero->DoHitted(dam, nullptr)) other_hero->DoHittedBySkillFX();
    }
}

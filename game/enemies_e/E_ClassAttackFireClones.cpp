// The aimed-fire archetype's services to its kinds: the line-of-sight watch, clones released on death
// and on attack, and the placement of a fresh clone.
#include <random>

#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/E_ClassAttackFire.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/PhysicsManager.h"

namespace {
constexpr float kLineOfSightInterval = 0.2f;
}

// Runs until the first clear view, then sets m_ClearToTarget, calls ClearToEngare once and ends.
// With the watch switched off it does the same at once, without a single ray.
engine::Routine E_ClassAttackFire::LineOfSideChecking() {
    m_ClearToTarget = false;
    using MoveType = ZombieModel::EnemyMoveType;
    if (!m_ActivateLineOfside) {
        if (m_OnlyFireOnRange && m_ZombieData) m_ZombieData->m_EnemyMoveType = MoveType::RunPatrol;
        ClearToEngare();
        m_ClearToTarget = true;
        co_return;
    }
    for (;;) {
        // Checked again on each pass, so an enemy put back to Stable during the wait returns to
        // patrolling.
        if (m_OnlyFireOnRange && m_ZombieData && m_ZombieData->m_EnemyMoveType == MoveType::Stable)
            m_ZombieData->m_EnemyMoveType = MoveType::RunPatrol;
        co_await engine::WaitForSeconds(kLineOfSightInterval);
        // The enemy may have died during the wait, so this test comes before the hero is looked up
        // or ClearToEngare can run.
        if (IsDie() || !IS_ALIVE) co_return;
        HeroController* hero = m_Hero.Get();
        HeroHitboxController* hitBox = hero ? hero->m_HitBox.Get() : nullptr;
        if (!hitBox) continue;
        const engine::Vec2 from = Position();
        const engine::Vec2 offset = hitBox->GetTransform()->GetPosition().xy() - from;
        PhysicsManager* physics = GetPhysicsManager();
        const engine::LayerMask ground = physics ? physics->m_LayerGround : engine::LayerMask::GetMask({"Ground"});
        // The ray is exactly as long as the gap to the hit box: with the hero 6 units away, ground
        // at 4 blocks the view and ground at 8 does not.
        if (engine::Physics2D::Raycast(from, offset.Normalized(), offset.Length(), ground)) continue;
        m_ClearToTarget = true;
        if (m_OnlyFireOnRange && m_ZombieData) m_ZombieData->m_EnemyMoveType = MoveType::RunPatrol;
        ClearToEngare();
        co_return;
    }
}

void E_ClassAttackFire::Duplicate() {
    SimpleLog::Log("Do Clone");
    if (m_ChildCloneDie.empty()) {
        SimpleLog::Log("No child found");
        return;
    }
    ReleaseClones(m_ChildCloneDie, m_ZombieData->m_SpawnDieCount, true);
}

void E_ClassAttackFire::CloneAttack(bool toHero) {
    if (m_ZombieData && m_ZombieData->m_SpawnAttackCount > 0) DuplicateAttack(toHero);
}

void E_ClassAttackFire::DuplicateAttack(bool) {
    SimpleLog::Log("Do Clone");
    if (m_ChildCloneAttack.empty()) {
        SimpleLog::Log("No child found");
        return;
    }
    ReleaseClones(m_ChildCloneAttack, m_ZombieData->m_SpawnAttackCount, false);
}

// Makes `count` independent picks, so one template may come up several times. The list must not be
// empty: size() - 1 would wrap round to a huge index, which is why both callers test for it first.
void E_ClassAttackFire::ReleaseClones(const std::vector<std::shared_ptr<engine::ObjectTemplate>>& list, int count,
                                      bool onDeath) {
    engine::Transform* parent = GetTransform()->GetParent();
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    int released = 0;
    for (int i = 0; i < count; ++i) {
        const auto& prefab = list[pick(GameUtils::Random())];
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition(), parent);
        auto* clone = object ? object->GetComponent<ZombieController>() : nullptr;
        if (!clone) {
            // An object without an enemy controller goes back to the pool and stays out of
            // `released`, otherwise the room would wait for an enemy that does not exist.
            if (object) engine::ObjectPool::Instance().Return(object);
            continue;
        }
        if (onDeath)
            if (auto* holder = clone->m_SpineHolder.Get()) holder->SetActive(true);
        clone->m_ForgeShow = true;
        object->GetTransform()->SetPosition(GetTransform()->GetPosition());
        if (onDeath)
            if (auto* enemies = InGameManager::GetEnemyParent()) object->GetTransform()->SetParent(enemies, true);
        if (auto* hero = m_Hero.Get()) hero->AddEnemyToList(clone);
        clone->m_Hero = m_Hero;
        // The two calls run in opposite order on death and on attack. Where both set the same
        // state the later call wins, so the branches cannot simply be merged.
        if (onDeath) {
            clone->ResetData();
            clone->DoAppear(0);
        } else {
            clone->DoAppear(0);
            clone->ResetData();
        }
        clone->CAN_MOVE = true;
        clone->m_TargetAttack = m_TargetAttack;
        // A clone sets off the way its parent went; every other one turns about.
        clone->m_CurrentDirect = m_CurrentDirect;
        // Must follow the copy of the parent's direction, because SpawnControl reverses that value
        // in place.
        if (auto* fire = dynamic_cast<E_ClassAttackFire*>(clone)) fire->SpawnControl(i, count);
        ++released;
    }
    AddEnemiesToRoom(released);
}

void E_ClassAttackFire::AddEnemiesToRoom(int count) {
    if (count <= 0) return;
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    if (!scene) return;
    scene->m_TotalEnemies += count;
    scene->UpdateEnemiesCount();
}

// Even clones turn about: of three, numbers 0 and 2 go against the parent and number 1 goes along
// with it. The negation relies on opposite directions having opposite enum values.
void E_ClassAttackFire::SpawnControl(int i, int) {
    if (i % 2 == 0) m_CurrentDirect = static_cast<MoveDirect>(-static_cast<int>(m_CurrentDirect));
    SetDirectToward(m_CurrentDirect, false);
    SetVelocity({0, 0});
    IS_MOVING = false;
    AIUpdateMove();
    SetSimulated(true);
    IS_APPEAR_FINISH = true;
    IS_SLEEPING = false;
}

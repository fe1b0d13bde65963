/*
 * Gives boss controllers stateless helpers for damage setup, random draws, arena limits, target
 * waiting, chasing and cleanup. Nothing is remembered between calls here: the caller owns values
 * such as the wait clock and the last skill, and passes them in. Camera, hero and target are
 * looked up again on each call, and each lookup has a fallback for when it finds nothing.
 */
#include "bosses/BossKit.h"

#include <cmath>
#include <random>

#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "data/tables/EnemyTables.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "run_ui/GameCameraController.h"

namespace BossKit {

namespace {
constexpr float kCameraMargin = 3;

GameCameraController* PlayCamera() { return engine::FindObjectOfType<GameCameraController>(); }

const DBEnemySkill* FindSkill(const ZombieModel& record, const char* name) {
    if (!record.m_EnemyData || !record.m_EnemyData->skills) return nullptr;
    return record.m_EnemyData->skills->Find(name);
}
}  // namespace

// Falls back to the enemy class when the boss class is empty or "None", so log lines still name
// something useful.
std::string BossName(const ZombieController& boss) {
    if (!boss.m_ZombieData) return "boss";
    const std::string name = BossClassText(boss.m_ZombieData->m_BossClass);
    return name.empty() || name == "None" ? boss.m_ZombieData->GetEnemyClass() : name;
}

void LoadSkillDamages(ZombieController& boss, std::initializer_list<std::pair<const char*, float*>> skills) {
    if (!boss.m_ZombieData) return;
    const ZombieModel& record = *boss.m_ZombieData;
    const float damShot = record.m_DamShot;
    for (const auto& [name, damage] : skills) {
        const DBEnemySkill* row = FindSkill(record, name);
        if (!row) {
            engine::LogWarning("boss {}: the skill table has no \"{}\"; every skill deals the shot damage",
                               BossName(boss), name);
            // Overwrites the damages already computed as well, so a boss never mixes table values
            // with fallbacks. With a shot damage of 100, a first skill at 1.5 was set to 150 and
            // returns to 100 when the second is missing.
            for (const auto& [unused, fallback] : skills) *fallback = damShot;
            return;
        }
        *damage = damShot * row->dmg;
    }
}

int RandomRange(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(GameUtils::Random());
}

float RandomRange(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(GameUtils::Random());
}

// The result counts from 0 while `avoid` counts from 1. With n = 3 and avoid = 2, a draw of 34
// gives k = 1 and is rejected, since 1 + 1 is 2; a draw of 35 gives k = 2 and is returned. The
// caller adds 1 before passing a result back as `avoid`.
int DrawSkill(int n, int avoid) {
    if (n <= 0) return 0;
    int k = RandomRange(1, 100) % n;
    // With one skill the draw cannot avoid the last one.
    while (n > 1 && k + 1 == avoid) k = RandomRange(1, 100) % n;
    return k;
}

bool AtOrBelowHalfHealth(const ZombieController& boss) {
    return boss.m_ZombieData && boss.m_ZombieDataCurrent &&
           boss.m_ZombieDataCurrent->m_HP <= 0.5f * boss.m_ZombieData->m_HP;
}

ArenaBounds GetArenaBounds(const ZombieController& boss, float narrower, float fallbackHalf) {
    ArenaBounds bounds;
    const engine::Vec3 at = boss.GetTransform()->GetPosition();
    float centre = at.x, half = fallbackHalf;
    if (GameCameraController* camera = PlayCamera()) {
        bounds.hasCamera = true;
        centre = camera->GetTransform()->GetPosition().x;
        // A camera width of 23 gives (23 - 3) / 2 = 10, and a `narrower` of 1 leaves 9 on each
        // side of the camera's centre.
        half = (camera->m_CamProps.m_CameraWidth - kCameraMargin) / 2 - narrower;
    }
    bounds.left = {centre - half, at.y, 0};
    bounds.right = {centre + half, at.y, 0};
    return bounds;
}

bool GetLeftCam(float& leftCam) {
    GameCameraController* camera = PlayCamera();
    if (!camera) return false;
    leftCam = camera->GetTransform()->GetPosition().x - (camera->m_CamProps.m_CameraWidth - kCameraMargin) / 2;
    return true;
}

// A missing camera or hero also counts as locked, so only a camera that really follows the hero
// gives false.
bool IsCameraLocked() {
    GameCameraController* camera = PlayCamera();
    if (!camera) return true;
    engine::GameObject* follow = camera->m_TargetFollow.Get();
    InGameManager* manager = InGameManager::getInstance();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    return !follow || !hero || follow != hero->GetGameObject();
}

bool HasFightTarget(ZombieController& boss, float& waited, float step) {
    ZombieTargetAttack* target = boss.m_TargetAttack.Get();
    if (target && target->CAN_ATTACK) {
        waited = 0;
        return true;
    }
    // The clock restarts whenever the target can be attacked, so only unbroken waiting counts.
    // With steps of 0.5 s the twelfth failed call reaches the limit of 6. If the hero has no
    // target either, the clock is kept and the next call tries again at once.
    waited += step;
    if (waited < kTargetWaitLimit) return false;
    InGameManager* manager = InGameManager::getInstance();
    HeroController* hero = boss.m_Hero ? boss.m_Hero.Get() : (manager ? manager->m_Hero.Get() : nullptr);
    ZombieTargetAttack* heroTarget = hero ? hero->m_ZombieTargetAttack.Get() : nullptr;
    if (!heroTarget) return false;
    engine::LogWarning("boss {}: no fight target after {} s; it takes the hero's", BossName(boss), waited);
    boss.m_TargetAttack = heroTarget;
    // The flag sits on the hero's own target object, so whatever else reads that object sees it as
    // attackable too.
    heroTarget->CAN_ATTACK = true;
    waited = 0;
    return true;
}

void ChaseTarget(ZombieController& boss) {
    ZombieTargetAttack* target = boss.m_TargetAttack.Get();
    if (!target || !target->CAN_ATTACK || !boss.m_ZombieData) return;
    const float dx = target->GetTransform()->GetPosition().x - boss.GetTransform()->GetPosition().x;
    if (std::fabs(dx) <= boss.m_ZombieData->m_Range) {
        // Only a running boss is sent to idle, so a skill or another state in progress is not cut
        // short.
        if (boss.m_CurrentState == ZombieState::Run) boss.DoIdle(false);
        return;
    }
    const MoveDirect direct = dx > 0 ? MoveDirect::Right : MoveDirect::Left;
    boss.UpdateMove(direct);
    // The state is read again after UpdateMove, and the speed is set only if the boss is now
    // running. The vertical speed is passed through unchanged so that falling is not disturbed.
    if (boss.m_CurrentState != ZombieState::Run) return;
    if (engine::Rigidbody2D* body = boss.m_RigidBody.Get())
        body->SetVelocity({boss.GetMoveSpeed() * DirectSign(direct), body->velocity().y});
}

void LogSkillStart(const ZombieController& boss, const std::string& skill) {
    engine::LogInfo("boss skill: {} {}", BossName(boss), skill);
}

void ShowDieFX(engine::ParticleSystem* particles) {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundRocketBoom();
    if (!particles) return;
    particles->GetGameObject()->SetActive(true);
    particles->Play();
}

void StopBossRoutines(ZombieController& boss) {
    // Sequences are stopped by instance id, apart from routines and delayed calls; leaving out any
    // of the three would let that kind of step run on.
    engine::TweenManager::Instance().Kill(boss.GetInstanceID());
    boss.StopAllCoroutines();
    boss.CancelInvoke();
}

engine::Routine ShakeCamRoutine(float delay, float interval, int count, bool strong) {
    co_await engine::WaitForSeconds(delay);
    for (int i = 0; i < count; ++i) {
        if (strong)
            InGameManager::ShakeCam(0.35f, 8, 9);
        else
            InGameManager::ShakeCamSmall();
        // The wait follows the last shake too. A delay of 0.5, an interval of 0.2 and a count of 3
        // shake at about 0.5, 0.7 and 0.9 s, and the routine ends near 1.1 s.
        co_await engine::WaitForSeconds(interval);
    }
}

}  // namespace BossKit

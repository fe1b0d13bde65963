/*
 * Computes a ballistic launch and runs the thrown bomb from launch to its return to the pool. The
 * thrower takes a bomb from the pool, hands it the enemy's record and calls ThrowToPos, which
 * resets it, launches the body and starts the fuse. The fuse and the trigger contacts all end in
 * DoBoom, where IS_ALIVE lets just the first one through. DoBoom deals the damage at once and
 * leaves the object alive for a while so the explosion can play, then EndMove returns it.
 */
#include "enemies/Z_Thrower.h"

#include <algorithm>
#include <cmath>

#include "app/GameConstants.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "enemies/EnemyAnim.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
constexpr float kGravity = 9.81f, kNoArcFactor = 4;
}

// Putting the flight time t = d.x / (a.x * k) into the height equation d.y = a.y * k * t - g * t *
// t / 2 and solving for k gives k * k = g * d.x * d.x / den. For a = (1, 1), d = (4, 0) and g =
// 9.81, den is 8 and k is the root of 19.62, about 4.43.
float ThrowSpeedFactor(engine::Vec2 a, engine::Vec2 d, float g, float minSpeed, float maxSpeed) {
    const float den = 2 * a.x * (a.y * d.x - a.x * d.y);
    float k = kNoArcFactor;
    // The test keeps the division and the root valid: a target straight above or below (d.x = 0),
    // or one on or above the line of the barrel, has no solution and keeps the default factor.
    if (den != 0 && g * d.x * d.x * den > 0) k = std::sqrt(g * d.x * d.x / den);
    // The upper bound is applied first, so limits given the wrong way round still have a defined
    // result: min 5 and max 3 give 5.
    k = std::min(k, maxSpeed);
    if (k < minSpeed) k = minSpeed;
    return k;
}

// --- the thrown bomb ------------------------------------------------------------------------------------

void Z_ThrowerBullet::Awake() {
    UpdateRenderOrder();
    if (auto* boom = m_AnimBoom.Get()) m_AnimBoomName = boom->InitialAnimation();
    SetSmoke(false, false);
    m_LayerDam = engine::LayerMask::GetMask({GameTag::HERO_HITBOX});
}

void Z_ThrowerBullet::UpdateRenderOrder() {
    if (auto* fly = m_AnimFly.Get()) fly->SetSortingOrder(kSortingOrder);
    if (auto* boom = m_AnimBoom.Get()) boom->SetSortingOrder(kSortingOrder);
}

void Z_ThrowerBullet::SetSmoke(bool shown, bool play) {
    auto* smoke = m_SmokeEffect.Get();
    if (!smoke) return;
    smoke->GetGameObject()->SetActive(shown);
    if (play) smoke->Play();
}

void Z_ThrowerBullet::SetData(const std::shared_ptr<ZombieModel>& zombieData, const ZombieBulletModel& bulletData) {
    // The bomb holds a clone, since its blast reads the damage long after the throw. A null record
    // becomes a default one, so m_ZombieData is set from here on.
    m_ZombieData = zombieData ? zombieData->Clone() : std::make_shared<ZombieModel>();
    m_BulletData = bulletData;
}

void Z_ThrowerBullet::ResetData() {
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(true);
    // The body stays out of the simulation until the caller has placed it.
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    IS_ALIVE = true;
    // Kills a fuse left from an earlier use of this pooled object, which could otherwise set off
    // the new throw early.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    if (auto* manager = InGameManager::getInstance()) m_DamInstanceID = manager->GenDamInstanceID();
    if (auto* smoke = m_SmokeEffect.Get()) smoke->Clear();
    SetSmoke(false, false);
}

void Z_ThrowerBullet::DoIdle() {
    if (auto* fly = m_AnimFly.Get()) {
        fly->GetGameObject()->SetActive(true);
        if (auto* state = fly->GetAnimationState()) {
            // Clears the looping warning of an earlier use; the zero mix keeps it from blending
            // into the idle.
            state->ClearTracks();
            if (fly->HasAnimation(animFlyName))
                if (auto entry = state->SetAnimation(0, animFlyName, true)) entry->SetMixDuration(0);
        }
    }
    EnemyAnim::Hide(m_AnimBoom);
}

void Z_ThrowerBullet::StartFuse() {
    engine::Handle<Z_ThrowerBullet> self(this);
    auto fuse = engine::Sequence::Create();
    // With the defaults of 5 and 2 the warning starts after 3 s and the blast comes at 5 s. The
    // first wait is at least kMinFirstWait, so a life of 2 with a warning of 2 lasts 3 s in all.
    fuse->AppendInterval(std::max(m_TimeLive - m_TimeWarning, kMinFirstWait))
        .AppendCallback([self] {
            if (auto* bomb = self.Get()) bomb->DoPrepareBoom();
        })
        .AppendInterval(m_TimeWarning)
        .AppendCallback([self] {
            if (auto* bomb = self.Get()) bomb->DoBoom();
        });
    // The id lets ResetData, DoBoom and EndMove kill the fuse.
    fuse->SetId(GetInstanceID());
    SetSmoke(true, true);
}

// Call SetData first: the contact rule and the blast damage come from it. The transform must
// already stand at the launch point, because both the offset and the body's position are read from
// it.
void Z_ThrowerBullet::ThrowToPos(engine::Vec3 pos, engine::Vec3 moveDirect) {
    ResetData();
    DoIdle();
    m_MoveDirect = moveDirect;
    m_TargetPos = pos;
    engine::Rigidbody2D* body = m_RigidBody2D.Get();
    const engine::Vec2 offset = pos.xy() - GetTransform()->GetPosition().xy();
    // The gravity scale has to enter here, or the computed arc would differ from the way the body
    // falls.
    const float g = (body ? body->gravityScale() : 1) * kGravity;
    const float k = ThrowSpeedFactor(moveDirect.xy(), offset, g, m_MinSpeed, m_MaxSpeed);
    if (body) {
        body->SetPosition(GetTransform()->GetPosition().xy());
        body->SetSimulated(true);
        // The direction isn't normalised, so m_MinSpeed and m_MaxSpeed bound the factor, not the
        // speed: a barrel vector of length 0.5 with factor 10 leaves at 5.
        body->SetVelocity(moveDirect.xy() * k);
        if (AUTO_ROTATE) body->SetAngularVelocity(kSpinSpeed);
    }
    StartFuse();
}

void Z_ThrowerBullet::Drop() {
    ResetData();
    DoIdle();
    if (auto* body = m_RigidBody2D.Get()) {
        body->SetPosition(GetTransform()->GetPosition().xy());
        body->SetVelocity({0, 0});
        body->SetSimulated(true);
    }
    StartFuse();
}

void Z_ThrowerBullet::DoPrepareBoom() {
    if (auto* fly = m_AnimFly.Get())
        if (auto* state = fly->GetAnimationState(); state && fly->HasAnimation("warning"))
            if (auto entry = state->SetAnimation(0, "warning", true)) entry->SetMixDuration(0);
    if (auto* sound = SoundConfig::getInstance()) sound->PlaySoundEnemyBoomWarning();
}

void Z_ThrowerBullet::DoBoom() {
    // Fuse, hero and ground can all call this; the flag keeps one throw from hurting twice.
    if (!IS_ALIVE) return;
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    // The return to the pool waits until the boom animation has had its time.
    Invoke("EndMove", kAliveAfterBoom);
    if (auto* smoke = m_SmokeEffect.Get()) smoke->Stop();
    EnemyAnim::Hide(m_AnimFly);
    if (auto* boom = m_AnimBoom.Get()) boom->ResetToSetupPose();
    EnemyAnim::ShowAndPlay(m_AnimBoom, m_AnimBoomName, false);
    CheckDam();
    PlaySoundBoom();
    if (m_ShakeWhenBoom) InGameManager::ShakeCam(0.35f, 8, 9);
}

void Z_ThrowerBullet::PlaySoundBoom() {
    if (auto* sound = SoundConfig::getInstance()) sound->PlaySoundEnemyBoom();
}

void Z_ThrowerBullet::CheckDam() {
    HurtHeroesInBlast(GetTransform()->GetPosition().xy(), m_DamRadius, m_LayerDam,
                      m_ZombieData ? m_ZombieData->m_DamShot : 0, m_DamInstanceID, true);
}

void Z_ThrowerBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    const bool ground = object->CompareTag(GameTag::GROUND), platform = object->CompareTag("Platform");
    if ((ground || platform) && m_BulletData.m_CollideWithGround) {
        // A bomb on its way up passes through a platform and explodes on it only when no longer
        // rising. Ground has no such exception.
        const bool rising = m_RigidBody2D && m_RigidBody2D->velocity().y > 0;
        if (!(platform && rising)) DoBoomWithGround(&other);
        return;
    }
    if (other.isTrigger() && object->CompareTag(GameTag::HERO_HITBOX)) DoBoomWithHero(&other);
}

void Z_ThrowerBullet::DoBoomWithHero(engine::Collider2D*) { DoBoom(); }
void Z_ThrowerBullet::DoBoomWithGround(engine::Collider2D*) { DoBoom(); }
void Z_ThrowerBullet::DoBoomEnd() { DoBoom(); }

void Z_ThrowerBullet::EndMove() {
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    engine::ObjectPool::Instance().Return(GetGameObject());
}

void Z_ThrowerBullet::ForceDestroy() {
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    // Drops the return scheduled by DoBoom, so that the object isn't returned to the pool twice.
    CancelInvoke("EndMove");
    EndMove();
}

// --- thrower and bouncer ------------------------------------------------------------------------------------

void Z_Thrower::LoadPrefabs() {
    Z_Gunner::LoadPrefabs();
    // LoadBullet is virtual, so the bouncer changes the template and shares the rest of the throw.
    LoadBullet();
}

void Z_Thrower::LoadBullet() {
    if (GamePrefabManager* prefabs = GamePrefabManager::getInstance()) m_PrefThrowerBullet = prefabs->m_PrefZThrowerBullet;
}

void Z_Bouncer::LoadBullet() {
    if (GamePrefabManager* prefabs = GamePrefabManager::getInstance()) m_PrefThrowerBullet = prefabs->m_PrefZBouncerBullet;
}

void Z_Thrower::DoSpawnBullet(engine::Vec2) {
    if (!m_PrefThrowerBullet) return;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefThrowerBullet, m_PosSpawnPoint,
                                                                     InGameManager::GetEnemyBulletParent());
    Z_ThrowerBullet* bomb = object ? object->GetComponent<Z_ThrowerBullet>() : nullptr;
    if (!bomb) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    bomb->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData, m_BulletData);
    // ThrowToPos reads the transform, so the position must be set before that call.
    object->GetTransform()->SetPosition(m_PosSpawnPoint);
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // Without a target the aim point lies on the barrel line. The offset then equals the
    // direction, den is 0 and the default factor 4 applies, within the bomb's limits.
    const engine::Vec3 aim = target ? target->GetTransform()->GetPosition() : m_PosGunDirect;
    bomb->ThrowToPos(aim, m_PosGunDirect - m_PosSpawnPoint);
}

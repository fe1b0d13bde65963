// What ends an enemy bullet's flight: its contacts with the hero, the ground and platforms, the damage it
// deals (direct or in an area), its bursts on the hero, on the ground and in the air, the burning patch,
// the forced end and the return to the pool; and the hurting segment of a linked pair.
#include <cmath>

#include "app/SoundConfig.h"
#include "app/GameConstants.h"
#include "enemies/ZombieController.h"
#include "enemies_e/E_BulletController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "weapons/DamModel.h"

namespace {
// Turns trigger contacts into damage, bursts and the bullet's return to the pool. OnTriggerEnter2D
// picks the outcome by the other object's tag: bounce, turn back, burn, burst, or damage to the
// hero. The three burst methods share IS_ALIVE as a latch, so a bullet bursts once however many
// contacts arrive; each stops the motion, shows its look and schedules EndMove. EndMove is the
// common exit that takes the bullet off the scene's list and gives the object back to the pool.
// The link segment at the end deals damage with its host bullet's data but leaves the host flying.
constexpr const char* kTagLowPosThreat = "LowPosThreatDet";
// Knockback given to an area hit when the bullet stuns; an area hit without stun has knockback 0.
constexpr float kStunKnockback = 0.75f;

// A missing skeleton, state or animation name leaves whatever is playing untouched. The mix
// duration of 0 makes the new animation start at once, with no blend from the previous pose.
void PlayOnce(const engine::Handle<engine::anim::SkeletonAnimation>& anim, const std::string& name) {
    auto* skeleton = anim.Get();
    if (!skeleton) return;
    auto* state = skeleton->GetAnimationState();
    if (!state || !skeleton->HasAnimation(name)) return;
    if (auto entry = state->SetAnimation(0, name, false)) entry->SetMixDuration(0);
}

void Show(engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

// Reaches the hero through his hitbox, so a missing manager, hero or hitbox gives null and callers
// need a single test.
HeroController* RunHero(InGameManager* manager) {
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    HeroHitboxController* hitBox = hero ? hero->m_HitBox.Get() : nullptr;
    return hitBox ? hitBox->m_Hero.Get() : nullptr;
}
}  // namespace

// --- contacts -------------------------------------------------------------------------------------------------

void E_BulletController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!GetGameObject()->activeInHierarchy()) return;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::PLATFORM)) {
        // Runs before the tests below, so even a platform the bullet ignores no longer stops it
        // physically; OnTriggerExit2D turns the solid collider on again once the platform is left.
        if (auto* solid = m_PhysicCollider.Get()) solid->SetEnabled(false);
        if (other.isTrigger() || !InteractWithGround) return;
        DoBoomWithGround(&other);
        timeCount = 0;
        m_ReflectCount = 0;
        return;
    }
    if (object->CompareTag(GameTag::GROUND)) {
        if (m_PhysicsBullet || other.isTrigger()) return;
        if (auto* solid = m_PhysicCollider.Get()) solid->SetEnabled(true);
        // The first ground contact turns a boomerang bullet back; a ground contact during the
        // return ends it. EndMove clears m_ReturnSequence so that a reused bullet starts on its
        // outward leg.
        if (m_BoomerangBullet) {
            if (!m_ReturnSequence) {
                m_ReturnSequence = true;
                FlyWithRigi = true;
            } else {
                timeCount = 0;
                DoBoomWithGround(&other);
            }
            return;
        }
        if (m_BurnMode) {
            MakeItBurn();
            return;
        }
        // m_ReflectCount counts the bounces made so far. With a limit of 2, contacts at counts 0
        // and 1 may bounce and the contact at count 2 bursts.
        if (!m_BulletData.m_GroundReflect || static_cast<float>(m_ReflectCount) >= m_BulletData.m_ReflectCount) {
            DoBoomWithGround(&other);
            timeCount = 0;
            m_ReflectCount = 0;
            return;
        }
        // The count for such a bullet rises in OnTriggerExit2D, when it leaves the ground.
        if (m_PhysicCollider) return;  // the physics bounces a solid bullet
        const int before = m_ReflectCount;
        StartCoroutine(DoReflectWithGround(&other));
        // Read straight after the coroutine is started, so it sees just what that call has done by
        // then. If the flag is down or the count has not moved, the bounce failed and the bullet
        // bursts instead.
        if (!completeReflect || m_ReflectCount == before) {
            timeCount = 0;
            m_ReflectCount = 0;
            DoBoomWithGround(&other);
        }
        return;
    }
    if (object->CompareTag(GameTag::HERO_HITBOX)) {
        DoCollideWithHero(&other);
        // A piercing bullet flies on after the hit, so its flight time and bounce count must
        // survive the contact.
        if (!m_BulletData.m_Piercing) {
            timeCount = 0;
            m_ReflectCount = 0;
        }
        return;
    }
    if (object->CompareTag(kTagLowPosThreat)) {
        // Set before the call because DoCollideWithHero copies the flag into the damage.
        LowPosThreatDet = true;
        DoCollideWithHero(&other);
    }
}

void E_BulletController::OnTriggerExit2D(engine::Collider2D& other) {
    // Bullets without a solid collider have nothing to restore here, and DoReflectWithGround
    // handles their bounces.
    if (!m_PhysicCollider || !GetGameObject()->activeInHierarchy()) return;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::PLATFORM)) {
        m_PhysicCollider->SetEnabled(true);
        return;
    }
    if (!object->CompareTag(GameTag::GROUND) || other.isTrigger()) return;
    if (m_BulletData.m_GroundReflect && static_cast<float>(m_ReflectCount) < m_BulletData.m_ReflectCount) {
        // The physics has already changed the velocity by the time the bullet leaves the ground,
        // so the look is turned to the new course here.
        if (auto* body = m_Rigibody.Get()) Face(body->velocity());
        ++m_ReflectCount;
        return;
    }
    m_ReflectCount = 0;
    m_PhysicCollider->SetEnabled(true);
    // Has no effect if the contact on entry already burst the bullet, since IS_ALIVE is false by
    // then.
    DoBoomWithGround(&other);
}

// --- the hero -------------------------------------------------------------------------------------------------------

HeroController* E_BulletController::FindHero() { return RunHero(GetInGameManager()); }

// Handles one contact with the hero: builds the damage, stops the flight effects, bursts unless
// the bullet pierces, then deals either direct or area damage. The damage id belongs to the
// bullet, so repeated hits of a piercing bullet carry the same one.
void E_BulletController::DoCollideWithHero(engine::Collider2D* collision) {
    HeroController* hero = FindHero();
    if (!hero) return;
    DamModel dam;
    dam.m_DamType = DamType::Bullet;
    dam.m_Dam = m_BulletData.m_Dam;
    dam.m_ImpactDirect = m_MoveDirect.xy();
    dam.m_InstanceID = m_DamInstanceID;
    dam.m_LowPosThreat = LowPosThreatDet;
    if (m_StunnedAbility) dam.m_IsStunned = true;
    if (auto* trail = m_Trail.Get()) trail->Clear();
    if (auto* smoke = m_Smoke.Get())
        if (auto* particles = smoke->GetComponent<engine::ParticleSystem>()) particles->Stop();
    if (auto* fly = m_FlyParticle.Get()) fly->Stop();
    if (!hero->CanHitted()) return;
    // The burst goes before the damage, so the CanHitted test inside DoBoomWithHero still sees the
    // hero as he was before this hit.
    if (!m_BulletData.m_Piercing) DoBoomWithHero(collision, hero);
    if (!m_DamAOE) {
        hero->DoHitted(dam, m_Zombie.Get());
        PlaySoundHit();
    } else {
        // The model built above is not used on this path; CheckDamAOE makes its own, with a Melee
        // type and an AOE range.
        CheckDamAOE();
    }
    if (m_ShakeWhenBoom) InGameManager::ShakeCam(0.35f, 8, 9);
}

void E_BulletController::CheckDamAOE() {
    PlaySoundBoom();
    HeroController* hero = FindHero();
    HeroHitboxController* hitBox = hero ? hero->m_HitBox.Get() : nullptr;
    if (!hitBox) return;
    const engine::Vec2 toHero = hitBox->GetTransform()->GetPosition().xy() - GetTransform()->GetPosition().xy();
    // Compares squares to avoid a root. With radius 2 and the hero at offset (1.5, 1.5), 4.5 is
    // greater than 4 and he is out of reach; a distance of exactly 2 still hits.
    if (toHero.SqrLength() > m_DamRadius * m_DamRadius) return;
    DamModel dam;
    dam.m_DamType = DamType::Melee;
    dam.m_DamTypeByRange = DamTypeByRange::AOE;
    dam.m_Knockback = 0;
    dam.m_Dam = m_BulletData.m_Dam;
    dam.m_ImpactDirect = toHero;
    dam.m_InstanceID = m_DamInstanceID;
    if (m_StunnedAbility) {
        dam.m_Knockback = kStunKnockback;
        dam.m_IsStunned = true;
    }
    hero->DoHitted(dam, m_Zombie.Get());
}

// --- bursts -----------------------------------------------------------------------------------------------------------

void E_BulletController::HideFlyLooks() {
    Show(m_AnimFly.Get(), false);
    Show(m_SprFly.Get(), false);
}

// Shows either the particle burst or the impact skeleton, never both. The animation needs its
// object active in the hierarchy, which is why the object is switched on first.
void E_BulletController::ShowImpactLook(bool playImpactAnim) {
    if (m_ParticleImpact) {
        if (auto* particles = m_ImpactParticle.Get()) {
            particles->GetGameObject()->SetActive(true);
            particles->Play();
        }
    } else {
        Show(m_AnimImpact.Get(), true);
        Show(m_AnimDam.Get(), false);
    }
    if (playImpactAnim && m_AnimImpact && m_AnimImpact->GetGameObject()->activeInHierarchy())
        PlayOnce(m_AnimImpact, GetAnimImpact());
}

void E_BulletController::LeaveScene() {
    if (auto* scene = GetSceneStoryMode()) scene->RemoveEnemyBullet(this);
}

bool E_BulletController::DoBoomWithHero(engine::Collider2D*, HeroController* hero) {
    if (!IS_ALIVE) return false;
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    // Leaves the object active for the length of the burst; returning it at once would cut the
    // impact look off.
    Invoke("EndMove", kEndAfterBurst);
    UndoLink();
    SetVelocity({0, 0});
    m_Homing = m_Seperate = m_DelayTimeHoming = false;
    HideFlyLooks();
    const bool heroCanBeHit = hero && hero->CanHitted();
    // A rocket shows its burst even when the hero cannot be hit at this moment; other guns need a
    // hero who can.
    if (m_BulletData.m_GunType == EnemyGunType::Rocket || heroCanBeHit) {
        if (m_ParticleImpact) {
            if (auto* particles = m_ImpactParticle.Get()) {
                particles->GetGameObject()->SetActive(true);
                particles->Play();
            }
        } else if (auto* damLook = m_AnimDam.Get()) {
            damLook->GetGameObject()->SetActive(true);
            PlayOnce(m_AnimDam, GetAnimDam());
        }
    }
    m_SpawnDir = m_MoveDirect.xy().Normalized();
    ReleaseSecondary(false);
    LeaveScene();
    return true;
}

void E_BulletController::DoBoomWithGround(engine::Collider2D*) {
    if (!IS_ALIVE) return;
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    // Set before ReleaseSecondary in all three bursts, so the direction is already up to date when
    // secondary bullets are released.
    m_SpawnDir = m_MoveDirect.xy().Normalized();
    ReleaseSecondary(true);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    SetVelocity({0, 0});
    UndoLink();
    Invoke("EndMove", kEndAfterBurst);
    m_Homing = m_Seperate = m_DelayTimeHoming = false;
    HideFlyLooks();
    ShowImpactLook(!m_BulletData.m_BeLaser && !m_BurnMode && !m_ParticleImpact);
    if (auto* trail = m_Trail.Get()) trail->Clear();
    if (auto* smoke = m_Smoke.Get())
        if (auto* particles = smoke->GetComponent<engine::ParticleSystem>()) particles->Stop();
    if (m_DamAOE)
        CheckDamAOE();
    else
        PlaySoundImpact();
    LeaveScene();
}

void E_BulletController::DoBoomOnAir() {
    if (!IS_ALIVE) return;
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    // An air burst has no surface or hero to take a direction from, so straight up is used instead
    // of the flight direction.
    m_SpawnDir = {0, 1};
    ReleaseSecondary(false);
    SetVelocity({0, 0});
    // The scene's list and the tweens are not touched in this burst; EndMove deals with both after
    // the delay.
    Invoke("EndMove", kEndAfterAirBurst);
    m_Homing = m_Seperate = m_DelayTimeHoming = false;
    HideFlyLooks();
    ShowImpactLook(!m_ParticleImpact);
    if (m_DamAOE)
        CheckDamAOE();
    else
        PlaySoundImpact();
    timeCount = 0;
}

void E_BulletController::PlaySoundBoom() {
    if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyBoom();
}

// --- burning patch ----------------------------------------------------------------------------------------------------------

void E_BulletController::MakeItBurn() {
    m_CancelUpdate = true;
    SetVelocity({0, 0});
    GetTransform()->SetRotationZ(0);
    if (auto* burn = m_BurnParticle.Get()) {
        burn->GetGameObject()->SetActive(true);
        burn->Play();
    }
    if (m_ParticleMode)
        if (auto* fly = m_FlyParticle.Get()) {
            fly->GetGameObject()->SetActive(true);
            fly->Stop();
        }
    // The particles are stopped by their own call at kBurnStop; hiding them and ending the bullet
    // share kBurnTime.
    Invoke("StopBurn", kBurnStop);
    Invoke("HideBurn", kBurnTime);
    Invoke("EndMove", kBurnTime);
}

void E_BulletController::StopBurn() {
    if (auto* burn = m_BurnParticle.Get()) burn->Stop();
}

void E_BulletController::HideBurn() {
    if (auto* burn = m_BurnParticle.Get()) burn->GetGameObject()->SetActive(false);
}

void E_BulletController::HideImpactParticle() {
    if (auto* particles = m_ImpactParticle.Get()) {
        particles->Stop();
        particles->GetGameObject()->SetActive(false);
    }
}

// --- ends ------------------------------------------------------------------------------------------------------------------

void E_BulletController::ForceDestroy() {
    // Drops a scheduled call of this same method when the bullet is ended early by a direct one.
    CancelInvoke("ForceDestroy");
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    m_Homing = m_Seperate = false;
    UndoLink();
    EndMove();
}

void E_BulletController::EndMove() {
    m_ReturnSequence = false;
    HideImpactParticle();
    // Bursts and burning both schedule this method. A call left pending could fire after the
    // object was taken again and end its new flight.
    CancelInvoke("EndMove");
    engine::TweenManager::Instance().Kill(GetInstanceID());
    // A pooled bullet is never alive, and the scene's list never keeps it.
    IS_ALIVE = false;
    LeaveScene();
    // Must stay last: once returned, the object may be handed out as another bullet.
    engine::ObjectPool::Instance().Return(GetGameObject());
}

// --- the link segment ---------------------------------------------------------------------------------------------------------

void E_BulletLinkCollision::ResetLink() {
    if (auto* line = m_LinkLine.Get()) {
        // Two equal points give a line of no length, so nothing of the previous link stays
        // visible.
        line->SetPositionCount(2);
        line->SetPosition(0, {0, 0, 0});
        line->SetPosition(1, {0, 0, 0});
    }
}

void E_BulletLinkCollision::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.GetGameObject()->CompareTag(GameTag::HERO_HITBOX)) return;
    if (!m_InGameManager) m_InGameManager = InGameManager::getInstance();
    HeroController* hero = RunHero(m_InGameManager.Get());
    E_BulletController* host = m_MainBullet.Get();
    if (!hero || !host) return;
    DamModel dam;
    dam.m_DamType = DamType::Bullet;
    dam.m_Dam = host->m_BulletData.m_Dam;
    dam.m_ImpactDirect = host->m_MoveDirect.xy();
    // Asks the manager for an id at each contact, whereas the bullet's own hits reuse
    // m_DamInstanceID.
    dam.m_InstanceID = m_InGameManager ? m_InGameManager->GenDamInstanceID() : 0;
    dam.m_LowPosThreat = host->LowPosThreatDet;
    hero->DoHitted(dam, host->m_Zombie.Get());
}

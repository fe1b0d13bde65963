#include "roster/PetBulletController.h"

#include <cmath>

#include "app/GameSetting.h"
#include "app/SoundConfig.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieDamBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "roster/Pets.h"
#include "roster/SkillFX.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "weapons/BulletController.h"
#include "weapons/DamModel.h"

namespace {
constexpr float kRad2Deg = 57.29578f;
}

void PetBulletController::Awake() {
    m_LayerDam = engine::LayerMask::GetMask({"Zombie"});
    m_LayerShootableObj = engine::LayerMask::GetMask({"ShootableObject"});
    m_LayerGround = engine::LayerMask::GetMask({"Ground"});
    if (!m_RB) m_RB = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (engine::SpriteRenderer* sprite = _BulletSprite.Get()) m_FirstScale = sprite->GetTransform()->GetLocalScale();
    UpdateRenderOrder();
}

void PetBulletController::OnEnable() { m_CurrentTimeLife = m_TimeLife; }

void PetBulletController::UpdateRenderOrder() {
    if (engine::SpriteRenderer* sprite = _BulletSprite.Get()) sprite->SetSortingOrder(121);
    if (engine::TrailRenderer* trail = m_Trail.Get()) trail->SetSortingOrder(120);
}

void PetBulletController::ResetData() {
    IS_ACTIVE = false;
    IS_KILLBOSS_BULLET = false;
    m_Ending = false;
    m_TargetMove = nullptr;
    m_LastDamObj = nullptr;
    PetController* pet = m_Pet.Get();
    m_Dmg = (pet ? pet->m_AtkDam : m_Dmg) * m_DmgRatio;
    GetTransform()->SetLocalScale({1, 1, 1});
    if (engine::Rigidbody2D* body = m_RB.Get()) body->SetSimulated(true);
    if (engine::TrailRenderer* trail = m_Trail.Get()) trail->Clear();
    engine::TweenManager::Instance().KillTarget(GetTransform());
    if (engine::SpriteRenderer* sprite = _BulletSprite.Get()) sprite->GetGameObject()->SetActive(true);
    if (engine::ParticleSystem* particle = m_Particle.Get()) particle->Play();
    if (InGameManager* game = InGameManager::getInstance()) m_DamInstanceID = game->GenDamInstanceID();
    CancelInvoke();
}

void PetBulletController::StartMove(engine::Vec3 targetPos, float, bool needScale) {
    ResetData();
    m_PosStart = GetTransform()->GetPosition();
    m_TargetPos = targetPos;
    const engine::Vec3 d = targetPos - m_PosStart;
    m_MoveDirect = {d.x, d.y, 0};
    IS_ACTIVE = true;
    m_CurrentTimeLife = m_TimeLife;
    if (engine::TrailRenderer* trail = m_Trail.Get()) {
        trail->Clear();
        trail->GetGameObject()->SetActive(true);
    }
    if (needScale)
        if (engine::SpriteRenderer* sprite = _BulletSprite.Get()) {
            engine::Transform* t = sprite->GetTransform();
            t->SetLocalScale(m_FirstScale * 0.2f);
            engine::DOScale(*t, m_FirstScale, 0.1f);
        }
    const engine::Vec2 direction = m_MoveDirect.xy().SqrLength() > 0 ? m_MoveDirect.xy().Normalized() : engine::Vec2{};
    if (engine::Rigidbody2D* body = m_RB.Get()) body->SetVelocity(direction * m_Speed);
    TurnTo(direction);
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) scene->AddPetBullet(this);
}

void PetBulletController::TurnTo(engine::Vec2 direction) {
    if (direction.SqrLength() > 0) GetTransform()->SetRotationZ(std::atan2(direction.y, direction.x) * kRad2Deg);
}

void PetBulletController::FixedUpdate() {
    if (!IS_ACTIVE) return;
    engine::Rigidbody2D* body = m_RB.Get();
    const engine::Vec2 stored = m_MoveDirect.xy();
    if (stored.SqrLength() == 0) return ForceDestroy();
    const engine::Vec2 velocity = body ? body->velocity() : stored;
    if (body && !InGameManager::IS_SHOWING_POPUP_PERK && (velocity - stored.Normalized() * velocity.Length()).SqrLength() > 1e-6f) {
        // Something turned the shot: it flies where it goes now.
        if (velocity.SqrLength() <= kStopSpeedSqr) return ForceDestroy();
        m_MoveDirect = {velocity.x, velocity.y, 0};
        TurnTo(velocity);
    }
    if (body) body->SetSimulated(!InGameManager::IS_SHOWING_POPUP_PERK);
    UpdateBulletMovement();
    if (!IS_ACTIVE) return;
    if (m_CurrentTimeLife <= 0) return ForceDestroy();
    m_CurrentTimeLife -= engine::Time::fixedDeltaTime();
}

void PetBulletController::UpdateBulletMovement() { UpdateBulletVelocity(360); }

void PetBulletController::UpdateBulletVelocity(float) {
    engine::Rigidbody2D* body = m_RB.Get();
    if (!body) return ForceDestroy();
    if (!hasNextTarget || !m_TargetMove) return;
    hasNextTarget = false;
    const engine::Vec2 d = m_TargetMove->GetTransform()->GetPosition().xy() - GetTransform()->GetPosition().xy();
    if (d.SqrLength() == 0) return;
    m_MoveDirect = {d.x, d.y, 0};
    body->SetVelocity(d.Normalized() * m_Speed);
    TurnTo(d);
}

bool PetBulletController::DoCollideWithEnemy(engine::Collider2D& collider) {
    if (!IS_ACTIVE) return false;
    bool criticalBox = false;
    ZombieController* enemy = collider.GetGameObject()->GetComponentInParent<ZombieController>();
    if (ZombieCriDamBox* box = collider.GetGameObject()->GetComponent<ZombieCriDamBox>()) {
        enemy = box->m_ZombieController.Get();
        criticalBox = true;
    }
    if (!enemy || enemy->IsDie() || m_LastDamObj.Get() == enemy) return false;
    if (enemy->m_DamHistory && !enemy->m_DamHistory->CheckCanReceiveDam(m_DamInstanceID)) return false;
    SpawnDamFX(GetTransform()->GetPosition(), 1);
    if (m_OnCollideWithEnemy) m_OnCollideWithEnemy(enemy);
    if (PetController* pet = m_Pet.Get()) pet->OnPetBulletCollideWithEnemy(enemy);
    DamModel dam;
    dam.m_DamType = DamType::Bullet;
    dam.m_Dam = m_Dmg;
    dam.m_ImpactDirect = m_MoveDirect.xy().SqrLength() > 0 ? m_MoveDirect.xy().Normalized() : engine::Vec2{};
    dam.m_InstanceID = m_DamInstanceID;
    dam.m_IsCrit = m_CritChance * 100 > static_cast<float>(BulletController::RollPercent());
    if (criticalBox) {
        dam.m_IsCrit = true;
        m_CritValue = 2;
    }
    if (enemy->DoHitted(dam, GetTransform()->GetPosition().xy(), {})) {
        m_LastDamObj = enemy;
        if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundEnemyHitted();
        ++m_DmgCount;
        if (enemy->IsDie()) ++m_KillCount;
        m_CurCollisionID = collider.GetGameObject()->GetInstanceID();
    }
    return true;
}

void PetBulletController::SpawnDamFX(engine::Vec3 at, float scale) {
    GameSetting* setting = GameSetting::getInstance();
    if (!setting || !setting->SHOW_IMPACT_EFFECT) return;
    PetController* pet = m_Pet.Get();
    std::shared_ptr<engine::ObjectTemplate> prefab = m_DamPrefab ? m_DamPrefab : (pet ? pet->m_DamEffect : nullptr);
    if (!prefab) return;
    engine::GameObject* fx = engine::ObjectPool::Instance().Take(prefab, at, InGameManager::GetBulletParent());
    if (!fx) return;
    SkillFX::Start(fx, m_MoveDirect.xy(), WeaponModel::BulletColor::blue);
    fx->GetTransform()->SetPosition(at);
    fx->GetTransform()->SetRotationZ(GetTransform()->GetRotationZ());
    fx->GetTransform()->SetLocalScale(fx->GetTransform()->GetLocalScale() * scale);
}

void PetBulletController::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!IS_ACTIVE) return;
    engine::GameObject* other = collision.gameObject();
    if (other && other->CompareTag("Ground")) {
        if (m_OnCollideWithGround) m_OnCollideWithGround();
        SpawnDamFX(GetTransform()->GetPosition(), 1);
    }
    ForceDestroy();
}

void PetBulletController::OnCollisionStay2D(engine::Collision2D&) {
    if (IS_ACTIVE) ForceDestroy();
}

void PetBulletController::ForceDestroy() {
    CancelInvoke("EndMove");
    EndMove();
}

void PetBulletController::EndMove() {
    if (m_Ending) return;
    m_Ending = true;
    IS_ACTIVE = false;
    StopAllCoroutines();
    CancelInvoke();
    if (engine::SpriteRenderer* sprite = _BulletSprite.Get()) sprite->GetGameObject()->SetActive(false);
    if (engine::ParticleSystem* particle = m_Particle.Get()) particle->Stop();
    if (engine::TrailRenderer* trail = m_Trail.Get()) {
        trail->Clear();
        trail->GetGameObject()->SetActive(false);
    }
    if (engine::Rigidbody2D* body = m_RB.Get()) body->SetVelocity({});
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) scene->RemovePetBullet(this);
    if (GetGameObject()->activeInHierarchy()) engine::ObjectPool::Instance().Return(GetGameObject());
}

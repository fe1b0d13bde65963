/*
 * Flies a pooled enemy bullet along one straight tween and ends the flight once, on the ground, on
 * the hero or at full range. SetData has to come before StartMove, because the speed and range are
 * read when the tween is built. StartMove resets the bullet and stores an aim, and MoveByTransform
 * turns that into a direction and a tween. Trigger contacts and the tween's end meet in Explode,
 * which IS_ALIVE guards so that the first ending wins. The tween carries the instance id, so
 * killing that id stops the flight.
 */
#include "enemies/ZombieBullet.h"
#include "app/GameConstants.h"

#include "app/MyUtils.h"
#include "content/GamePrefabManager.h"
#include "enemies/EnemyAnim.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

// Speed is a divisor in MoveByTransform, so it must end above 0. A blank record flies 6 units at
// speed 6, which takes 1 s.
void ZombieBulletModel::Normalize() {
    if (m_BulletSpeed <= 0) m_BulletSpeed = 6;
    if (m_BulletRange <= 0) m_BulletRange = 6;
    if (m_Dam <= 0) m_Dam = 100;
}

void ZombieBulletController::Awake() {
    for (auto* anim : {m_AnimFly.Get(), m_AnimDam.Get(), m_AnimImpact.Get()}) {
        if (!anim) continue;
        anim->GetGameObject()->SetActive(false);
        anim->SetSortingOrder(kSortingOrder);
    }
}

void ZombieBulletController::ResetData() {
    m_TargetMove = nullptr;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(true);
    IS_ALIVE = true;
    // A tween left from an earlier flight would keep moving the reused bullet and its callback
    // would explode the new flight.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    if (auto* manager = InGameManager::getInstance()) m_DamInstanceID = manager->GenDamInstanceID();
}

void ZombieBulletController::SetData(const ZombieBulletModel& bulletData) {
    m_BulletData = bulletData.Clone();
    m_BulletData.Normalize();
}

void ZombieBulletController::StartMove(int direct) {
    ResetData();
    m_MoveDirect = {static_cast<float>(direct), 0, 0};
    // The 10 units only give a direction, since the flight length comes from the range. From x = 3
    // with direct -1 the aim is -7, but a range of 6 ends the flight at -3.
    m_TargetPos = GetTransform()->GetPosition() + m_MoveDirect * 10;
    MoveByTransform();
}

void ZombieBulletController::StartMove(engine::GameObject* target) {
    ResetData();
    m_TargetMove = target;
    MoveByTransform();
}

void ZombieBulletController::StartMove(engine::Vec3 targetPos) {
    ResetData();
    m_TargetPos = targetPos;
    MoveByTransform();
}

void ZombieBulletController::MoveByTransform() {
    DoIdle();
    engine::Transform* transform = GetTransform();
    const engine::Vec3 position = transform->GetPosition();
    // The target's position is read once here, so a target that moves later does not bend the
    // path.
    engine::Vec3 aim = m_TargetMove ? m_TargetMove->GetTransform()->GetPosition() : m_TargetPos;
    aim.z = position.z;
    const engine::Vec2 direct = (aim - position).xy().Normalized();
    m_MoveDirect = engine::Vec3(direct);
    const engine::Vec3 end = position + m_MoveDirect * m_BulletData.m_BulletRange;
    transform->SetRotationZ(MyUtils::LookToTarget2D(direct, 1));
    engine::Handle<ZombieBulletController> self(this);
    auto sequence = engine::Sequence::Create();
    // Range over speed with linear easing keeps the speed constant: 12 units at speed 6 take 2 s.
    auto move = engine::DOMove(*transform, end, m_BulletData.m_BulletRange / m_BulletData.m_BulletSpeed);
    move->SetEase(engine::Ease::Linear);
    sequence->Append(move).AppendCallback([self] {
        if (auto* bullet = self.Get()) bullet->DoBoomWithGround(nullptr);
    });
    sequence->SetId(GetInstanceID());
}

void ZombieBulletController::DoIdle() {
    EnemyAnim::Hide(m_AnimDam);
    EnemyAnim::Hide(m_AnimImpact);
    EnemyAnim::ShowAndPlay(m_AnimFly, GetAnimIdle(), true);
}

void ZombieBulletController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::GROUND)) {
        if (m_BulletData.m_CollideWithGround) DoBoomWithGround(&other);
    } else if (other.isTrigger() && object->CompareTag(GameTag::HERO_HITBOX)) {
        DoCollideWithHero(other);
    }
}

void ZombieBulletController::DoCollideWithHero(engine::Collider2D& collision) {
    auto* hitBox = collision.GetGameObject()->GetComponent<HeroHitboxController>();
    HeroController* hero = hitBox ? hitBox->m_Hero.Get() : nullptr;
    if (!hero) return;
    DamModel damage;
    damage.m_DamType = DamType::Bullet;
    damage.m_Dam = m_BulletData.m_Dam;
    damage.m_ImpactDirect = m_MoveDirect.xy();
    damage.m_InstanceID = m_DamInstanceID;
    // The bullet is spent only when the hero accepts the hit; otherwise it stays alive and flies
    // on.
    if (hero->DoHitted(damage, nullptr)) DoBoomWithHero(&collision);
}

void ZombieBulletController::Explode(const engine::Handle<engine::anim::SkeletonAnimation>& shown,
                                     const std::string& anim) {
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    // The delay leaves the impact or hit animation time to play before the object returns to the
    // pool.
    Invoke("EndMove", 3);
    EnemyAnim::Hide(m_AnimFly);
    EnemyAnim::Hide(shown == m_AnimDam ? m_AnimImpact : m_AnimDam);
    EnemyAnim::ShowAndPlay(shown, anim, false);
}

void ZombieBulletController::DoBoomWithGround(engine::Collider2D*) {
    if (!IS_ALIVE) return;
    Explode(m_AnimImpact, GetAnimImpact());
}

bool ZombieBulletController::DoBoomWithHero(engine::Collider2D*) {
    if (!IS_ALIVE) return false;
    Explode(m_AnimDam, GetAnimDam());
    return true;
}

void ZombieBulletController::ForceDestroy() {
    CancelInvoke("ForceDestroy");
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    EndMove();
}

void ZombieBulletController::EndMove() {
    CancelInvoke("EndMove");
    engine::TweenManager::Instance().Kill(GetInstanceID());
    engine::ObjectPool::Instance().Return(GetGameObject());
}

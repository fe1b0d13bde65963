#include "roster/Pets.h"

#include <algorithm>
#include <cmath>

#include "app/GameEvent.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
constexpr float kDeg2Rad = 0.01745329f;
const char* AnimName(PetAnim anim) {
    static const char* names[] = {"idle", "run", "attack_1", "attack_2", "aim_off", "aim_on", "die"};
    return names[static_cast<int>(anim)];
}
}  // namespace

// ============================================================ the holder

void PetPositonController::Awake() {
    m_Ground = engine::LayerMask::GetMask({"Ground"});
    if (!m_Center) m_Center = GetGameObject();
    if (!m_Target) {
        engine::GameObject* target = engine::GameObject::Create("PetTarget");
        m_Target = target;
    }
}

void PetPositonController::FixedUpdate() { UpdateFollowPoint(); }

engine::Vec3 PetPositonController::UpdateFollowPoint() {
    engine::GameObject* heroObject = m_Hero.Get();
    if (!heroObject) return GetTransform()->GetPosition();
    HeroController* hero = heroObject->GetComponent<HeroController>();
    float facing = 1;
    if (hero && hero->m_SpineHolder) facing = hero->m_SpineHolder->GetTransform()->GetLocalScale().x < 0 ? -1.0f : 1.0f;
    GetTransform()->SetPosition(heroObject->GetTransform()->GetPosition());
    GetTransform()->SetLocalScale({facing, 1, 1});
    engine::GameObject* centreObject = m_Center ? m_Center.Get() : GetGameObject();
    const engine::Vec2 centre = centreObject->GetTransform()->GetPosition().xy();
    // Height: under any ceiling above the centre.
    engine::Vec2 height = centre + engine::Vec2{0, m_AreaHeight / 2};
    if (auto hit = engine::Physics2D::Raycast(centre, {0, 1}, m_AreaHeight / 2, m_Ground)) height = hit.point - engine::Vec2{0, 1};
    // Behind the hero (the holder mirrors with the facing), short of any wall there.
    const engine::Vec2 behind{centre.x - facing * m_AreaWidth / 2, centre.y};
    const engine::Vec2 toward{behind.x - height.x, 0};
    engine::Vec2 point{behind.x, height.y};
    if (toward.SqrLength() > 0)
        if (auto hit = engine::Physics2D::Raycast(height, toward.Normalized(), m_AreaWidth / 2, m_Ground))
            point = hit.point + engine::Vec2{facing * 0.5f, 0};
    const engine::Vec3 at{point.x, point.y, 0};
    if (engine::GameObject* target = m_Target.Get()) target->GetTransform()->SetPosition(at);
    return at;
}

void PetPositonController::GetNewPet(PetController* pet) {
    if (!pet) return;
    m_Pet.emplace_back(pet);
    pet->SetTargetMovement(m_Target.Get());
    pet->GetTransform()->SetPosition(GetTransform()->GetPosition());
    if (engine::GameObject* hero = m_Hero.Get()) pet->BindHero(hero->GetComponent<HeroController>());
}

// ============================================================ the pet

bool PetController::HeroDead() const {
    HeroController* hero = m_Hero.Get();
    return !hero || hero->m_CurrentState == HeroState::Die;
}

void PetController::BindHero(HeroController* hero) {
    m_Hero = hero;
    if (!hero || m_Bound) return;
    m_Bound = true;
    engine::Handle<PetController> self(this);
    m_CurrentTarget = hero->m_CurAimTarget;
    hero->m_OnAimTargetChange.AddListener([self] {
        if (self) self->OnAimTargetChange();
    });
    hero->m_OnTowardDirectChange.AddListener([self] {
        if (self) self->UpdateDirectToward();
    });
    hero->m_OnHeroDie.AddListener([self](HeroController*) {
        if (self) self->OnHeroDie();
    });
    CalcValues();
}

void PetController::Start() {
    if (engine::ParticleSystem* particle = m_PetParticle.Get()) particle->Play();
    if (HeroController* hero = m_Hero.Get(); hero && !m_Bound) BindHero(hero);
    CalcValues();
    NotificationCenter::DefaultCenter()->AddObserver(this, NotificationKey::OnHeroRevive);
}

void PetController::OnDestroy() { NotificationCenter::DefaultCenter()->RemoveObserver(this, NotificationKey::OnHeroRevive); }

void PetController::CalcValues() {
    HeroController* hero = m_Hero.Get();
    if (hero) m_DefaultAimTarget = hero->m_DefaultAimTarget;
    m_AtkCooldown = m_AtkSpeed > 0 ? 1 / m_AtkSpeed : 1;
    if (hero && hero->m_HeroDataCurrent) m_AtkDam = hero->m_HeroDataCurrent->m_Dmg * m_AtkDamRatio;
    if (m_LerpMovementSpeed <= 0) m_LerpMovementSpeed = 0.02f;
    m_LerpDistance = m_MinMovementSpeed / 50 / m_LerpMovementSpeed;
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) {
        engine::anim::Skeleton* skeleton = anim->GetSkeleton();
        auto bone = [&](const char* name) { return skeleton && skeleton->FindBone(name) ? std::string(name) : std::string(); };
        m_BoneFirePoint = bone("fire_point");
        m_BoneGunDirect = bone("gun_direct");
        m_BoneAimRoot = bone("Aim_root");
        if (m_BoneAimRoot.empty()) m_BoneAimRoot = bone("Aim");
        anim->ResetToSetupPose();
    }
    if (m_DamEffect) GamePrefabManager::CreateRecyleBin(m_DamEffect, kPoolSize);
    auto pool = [&](const TemplatePtr& prefab) {
        if (!prefab) return;
        GamePrefabManager::CreateRecyleBin(prefab, kPoolSize);
    };
    for (const TemplatePtr& prefab : m_BulletPrefab) pool(prefab);
    for (const TemplatePtr& prefab : m_FragBulletPrefab) pool(prefab);
}

void PetController::PlayAnim(PetAnim anim) {
    engine::anim::SkeletonAnimation* skeleton = m_SkeletonAnim.Get();
    m_CurrentAnim = anim;
    if (!skeleton || !skeleton->HasAnimation(AnimName(anim))) return;
    engine::anim::AnimationState* state = skeleton->GetAnimationState();
    const bool body = anim == PetAnim::idle || anim == PetAnim::run;
    if (anim == PetAnim::die) state->ClearTracks();
    state->SetAnimation(body ? 1 : 0, AnimName(anim), body || anim == PetAnim::die);
    if (anim == PetAnim::idle && m_OnIdle) m_OnIdle();
    if (anim == PetAnim::run && m_OnRun) m_OnRun();
}

void PetController::FixedUpdate() {
    if (m_CurrentAnim == PetAnim::die || HeroDead()) return;
    FollowHero();
    if (!m_TypeAttack) return;
    if (m_CurrentAtkCooldown >= 0) {
        m_CurrentAtkCooldown -= engine::Time::fixedDeltaTime();
        return;
    }
    if (CanShoot() && !m_IsShooting) StartAtk();
}

void PetController::FollowHero() {
    engine::GameObject* target = m_TargetMovement.Get();
    if (!target) return;
    engine::Transform* self = GetTransform();
    const engine::Vec3 at = self->GetPosition();
    const engine::Vec3 goal = target->GetTransform()->GetPosition();
    const float distance = (goal - at).Length();
    if (distance > m_LerpDistance) {
        self->SetPosition(at + (goal - at) * m_LerpMovementSpeed);
        if (m_CurrentAnim == PetAnim::idle) PlayAnim(PetAnim::run);
    } else {
        const float step = m_MinMovementSpeed * engine::Time::fixedDeltaTime();
        self->SetPosition(distance <= step ? goal : at + (goal - at) * (step / distance));
        if (m_CurrentAnim == PetAnim::run) PlayAnim(PetAnim::idle);
    }
}

void PetController::ForceTeleToHero() {
    if (HeroController* hero = m_Hero.Get()) GetTransform()->SetPosition(hero->GetTransform()->GetPosition());
}

bool PetController::CanShoot() const {
    engine::GameObject* target = m_CurrentTarget.Get();
    return m_CanShoot && target && target != m_DefaultAimTarget.Get();
}

void PetController::StartAtk() {
    if (HeroController* hero = m_Hero.Get(); hero && hero->m_HeroDataCurrent)
        m_AtkDam = hero->m_HeroDataCurrent->m_Dmg * m_AtkDamRatio;
    m_IsShooting = true;
    m_CurrentAtkCooldown = m_AtkCooldown;
    if (m_OnStartAttack) m_OnStartAttack();
    StartCoroutine(IAttack());
}

engine::Routine PetController::IAttack() {
    co_await engine::WaitForSeconds(m_DelayAtk);
    m_IsShooting = false;
    if (GameDataManager::getInstance()->m_CurRoomState != RoomState::Start) co_return;  // the room is cleared
    if (m_OnSpawnBullet) {
        m_OnSpawnBullet();
    } else if (!m_BulletPrefab.empty()) {
        SpawnBullet(m_BulletPrefab[0]);
    }
}

FireDirect PetController::GetFireDirect(bool) {
    FireDirect fd;
    engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get();
    if (anim && !m_BoneFirePoint.empty()) fd.m_FirePoint = anim->BoneWorldPosition(m_BoneFirePoint);
    if (anim && !m_BoneGunDirect.empty()) fd.m_GunDirect = anim->BoneWorldPosition(m_BoneGunDirect);
    if (engine::GameObject* target = m_CurrentTarget.Get()) fd.m_GunDirect = target->GetTransform()->GetPosition().xy();
    fireDirect = fd;
    return fd;
}

PetBulletController* PetController::SpawnBullet(const TemplatePtr& prefab) {
    if (HeroDead() || !prefab) return nullptr;
    FireDirect fd = GetFireDirect(true);
    engine::GameObject* target = m_CurrentTarget.Get();
    const bool real = target && target != m_DefaultAimTarget.Get();
    engine::Vec2 aim = fd.m_GunDirect;
    if (real && (target->GetTransform()->GetPosition().xy() - fd.m_FirePoint).SqrLength() >= kAimAtTargetSqr) {
        aim = target->GetTransform()->GetPosition().xy();
    } else {
        // Near (or no) target: the same line, pushed far out.
        aim = fd.m_FirePoint + (aim - fd.m_FirePoint) * 10000.0f;
    }
    engine::GameObject* made = engine::ObjectPool::Instance().Take(prefab, {fd.m_FirePoint.x, fd.m_FirePoint.y, 0},
                                                                   InGameManager::GetPetBulletParent());
    PetBulletController* shot = made ? made->GetComponent<PetBulletController>() : nullptr;
    if (!shot) {
        if (made) engine::ObjectPool::Instance().Return(made);
        return nullptr;
    }
    shot->m_Pet = this;
    made->GetTransform()->SetPosition({fd.m_FirePoint.x, fd.m_FirePoint.y, 0});
    shot->m_TargetPos = {aim.x, aim.y, 0};
    shot->StartMove({aim.x, aim.y, 0}, 5, false);
    return shot;
}

std::vector<PetBulletController*> PetController::SpawnFrags(engine::Vec2 at, float headingDegrees, int count) {
    std::vector<PetBulletController*> frags;
    if (count <= 0 || m_FragBulletPrefab.empty() || !m_FragBulletPrefab[0]) return frags;
    for (int i = 0; i < count; ++i) {
        const float a = (count == 1 ? headingDegrees : headingDegrees - 180 + static_cast<float>(i) * 360.0f / count) * kDeg2Rad;
        const engine::Vec2 direction{std::cos(a), -std::sin(a)};
        engine::GameObject* made = engine::ObjectPool::Instance().Take(m_FragBulletPrefab[0], {at.x, at.y, 0},
                                                                       InGameManager::GetPetBulletParent());
        PetBulletController* frag = made ? made->GetComponent<PetBulletController>() : nullptr;
        if (!frag) continue;
        frag->m_Pet = this;
        made->GetTransform()->SetPosition({at.x, at.y, 0});
        const engine::Vec2 to = at + direction;
        frag->StartMove({to.x, to.y, 0}, 5, false);
        frags.push_back(frag);
    }
    return frags;
}

void PetController::SetAnimAtk1() { PlayAnim(PetAnim::attack_1); }
void PetController::SetAnimAtk2() { PlayAnim(PetAnim::attack_2); }

void PetController::OnPetBulletCollideWithEnemy(ZombieController* enemy) {
    if (m_OnBulletColideWithEnemy) m_OnBulletColideWithEnemy(enemy);
}

void PetController::OnAimTargetChange() {
    if (!m_TypeAttack) return;
    HeroController* hero = m_Hero.Get();
    if (!hero) return;
    m_CurrentTarget = hero->m_CurAimTarget;
    if (HeroAimController* aim = m_AimController.Get(); aim && m_CurrentTarget)
        aim->SetTargetAim(m_CurrentTarget->GetTransform());
    UpdateDirectToward();
}

void PetController::UpdateDirectToward() {
    HeroController* hero = m_Hero.Get();
    engine::GameObject* holder = m_SpineHolder ? m_SpineHolder.Get() : GetGameObject();
    engine::Transform* t = holder->GetTransform();
    engine::Vec3 scale = t->GetLocalScale();
    engine::GameObject* target = m_CurrentTarget.Get();
    if (!target || target == m_DefaultAimTarget.Get() || m_TypeAttack) {
        if (m_CurrentAnim != PetAnim::idle && m_CurrentAnim != PetAnim::run) PlayAnim(PetAnim::run);
        scale.x = std::abs(scale.x) * (hero ? DirectSign(hero->m_TowardDirect) : 1);
    } else {
        scale.x = std::abs(scale.x) * (target->GetTransform()->GetPosition().x > GetTransform()->GetPosition().x ? 1 : -1);
    }
    t->SetLocalScale(scale);
}

void PetController::OnHeroDie() {
    m_IsShooting = false;
    StopAllCoroutines();
    if (engine::ParticleSystem* particle = m_PetParticle.Get()) particle->Stop();
    PlayAnim(PetAnim::die);
}

void PetController::OnHeroRevive() {
    m_IsShooting = false;
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) anim->GetAnimationState()->ClearTracks();
    PlayAnim(PetAnim::idle);
    if (engine::ParticleSystem* particle = m_PetParticle.Get()) particle->Play();
}

void PetController::OnHeroReviveNote(NotificationCenter::Notification&) { OnHeroRevive(); }

// ============================================================ rhythm, fragments, trigger

void DaneriaPetController::Awake() {
    if (!m_Pet) m_Pet = GetGameObject()->GetComponent<PetController>();
    PetController* pet = m_Pet.Get();
    if (!pet) return;
    engine::Handle<DaneriaPetController> self(this);
    pet->m_OnStartAttack = [self] {
        if (!self || !self->m_Pet) return;
        if (self->m_CountNormalShoot < self->m_SpecialBulletIndex - 1) {
            self->m_Pet->SetAnimAtk1();
        } else {
            self->m_Pet->SetAnimAtk2();
        }
    };
    pet->m_OnSpawnBullet = [self] {
        if (!self || !self->m_Pet) return;
        PetController& p = *self->m_Pet;
        if (self->m_CountNormalShoot < self->m_SpecialBulletIndex - 1) {
            if (!p.m_BulletPrefab.empty()) p.SpawnBullet(p.m_BulletPrefab[0]);
            ++self->m_CountNormalShoot;
        } else {
            self->Invoke("FireSpecial", 0.05f);
            self->m_CountNormalShoot = 0;
        }
    };
}

void DaneriaPetController::FireSpecial() {
    PetController* pet = m_Pet.Get();
    if (pet && pet->m_BulletPrefab.size() > 1) pet->SpawnBullet(pet->m_BulletPrefab[1]);
}

void FrostWyvernBullet::Awake() {
    if (!m_PetBullet) m_PetBullet = GetGameObject()->GetComponent<PetBulletController>();
    PetBulletController* shot = m_PetBullet.Get();
    if (!shot) return;
    engine::Handle<FrostWyvernBullet> self(this);
    shot->m_OnCollideWithEnemy = [self](ZombieController* enemy) {
        if (self) self->Split(enemy);
    };
    shot->m_OnCollideWithGround = [self] {
        if (self) self->Split(nullptr);
    };
}

void FrostWyvernBullet::Split(ZombieController* hitEnemy) {
    PetBulletController* shot = m_PetBullet.Get();
    PetController* pet = shot ? shot->m_Pet.Get() : m_Pet.Get();
    if (!m_SpecialBullet || !pet || !shot) return;
    const auto frags = pet->SpawnFrags(shot->GetTransform()->GetPosition().xy(), shot->GetTransform()->GetRotationZ(), m_FragCount);
    // The enemy the special shot hit is spared by its fragments.
    if (hitEnemy && hitEnemy->m_DamHistory)
        for (PetBulletController* frag : frags) hitEnemy->m_DamHistory->ReceiveDam(frag->m_DamInstanceID);
}

void E_PetBulletTriggerProcess::Awake() {
    if (!m_BulletMain) m_BulletMain = GetGameObject()->GetComponentInParent<PetBulletController>();
    if (!m_BoxCollider) m_BoxCollider = GetGameObject()->GetComponent<engine::Collider2D>();
}

void E_PetBulletTriggerProcess::OnTriggerEnter2D(engine::Collider2D& other) {
    PetBulletController* shot = m_BulletMain.Get();
    if (!shot || !other.GetGameObject()->CompareTag("Zombie")) return;
    if (shot->DoCollideWithEnemy(other)) shot->ForceDestroy();
}

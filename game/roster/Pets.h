#pragma once
// Pets: a companion that follows the hero, moved straight to a point beside the hero without physics,
// and shoots at the hero's aim target on its own clock. The holder puts the follow point behind the
// hero's head, clear of ceilings and walls; shots are pooled pet bullets, and a special shot of the frost
// wyvern splits into fragments on a hit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "app/NotificationCenter.h"
#include "roster/PetBulletController.h"
#include "weapons/WeaponModel.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class HeroController;
class HeroAimController;
class ZombieController;
class PetController;

class PetPositonController : public engine::Component {
public:
    float m_AreaHeight = 2;
    float m_AreaWidth = 2;
    engine::Handle<engine::GameObject> m_Center;
    engine::Handle<engine::GameObject> m_Target;
    engine::Handle<engine::GameObject> m_Hero;
    std::vector<engine::Handle<PetController>> m_Pet;

    void Awake() override;
    void FixedUpdate() override;
    void GetNewPet(PetController* pet);
    // Where pets go now (also moves the target there).
    engine::Vec3 UpdateFollowPoint();

private:
    engine::LayerMask m_Ground;
};

enum class PetAnim { idle = 0, run = 1, attack_1 = 2, attack_2 = 3, aim_off = 4, aim_on = 5, die = 6 };

class PetController : public engine::Component {
    ENGINE_METHODS(PetController, engine::Component, {"OnHeroRevive", &PetController::OnHeroReviveNote})
public:
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    static constexpr float kAimAtTargetSqr = 16;  // nearer than 4 units the shot aims along the line
    static constexpr int kPoolSize = 5;

    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<HeroController> m_Hero;
    engine::Handle<HeroAimController> m_AimController;
    engine::Handle<engine::GameObject> m_CurrentTarget;
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::GameObject> m_DefaultAimTarget;
    engine::Handle<engine::GameObject> m_TargetMovement;
    std::vector<TemplatePtr> m_BulletPrefab;
    std::vector<TemplatePtr> m_FragBulletPrefab;
    PetAnim m_CurrentAnim = PetAnim::idle;
    TemplatePtr m_DamEffect;
    engine::Handle<engine::ParticleSystem> m_PetParticle;
    float m_AtkSpeed = 1;
    float m_AtkDam = 200;
    float m_AtkDamRatio = 1;
    float m_LerpMovementSpeed = 0.02f;
    float m_MinMovementSpeed = 2;
    float m_LerpDistance = 2;
    bool m_TypeAttack = true;
    bool m_CanShoot = true;
    bool m_IsShooting = false;
    float m_AtkCooldown = 1;
    float m_CurrentAtkCooldown = 0;
    float m_DelayAtk = 0.2f;
    std::function<void()> m_OnStartAttack, m_OnSpawnBullet, m_OnRun, m_OnIdle;
    std::function<void(ZombieController*)> m_OnBulletColideWithEnemy;
    std::string m_BoneFirePoint, m_BoneGunDirect, m_BoneAimRoot;
    FireDirect fireDirect;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void SetTargetMovement(engine::GameObject* target) { m_TargetMovement = target; }
    void BindHero(HeroController* hero);
    void FollowHero();
    void ForceTeleToHero();
    void StartAtk();
    PetBulletController* SpawnBullet(const TemplatePtr& prefab);
    // Fragments of a special shot at `at`, spread evenly over a full turn from the shot's heading.
    std::vector<PetBulletController*> SpawnFrags(engine::Vec2 at, float headingDegrees, int count);
    void SetAnimAtk1();
    void SetAnimAtk2();
    void OnPetBulletCollideWithEnemy(ZombieController* enemy);
    void OnHeroRevive();
    void OnAimTargetChange();
    void UpdateDirectToward();
    void OnHeroDie();
    virtual FireDirect GetFireDirect(bool forSpawnBullet);
    bool CanShoot() const;
    void PlayAnim(PetAnim anim);

private:
    void CalcValues();
    engine::Routine IAttack();
    void OnHeroReviveNote(NotificationCenter::Notification&);
    bool HeroDead() const;
    bool m_Bound = false;
};

// The rhythm of the Daneria pet: five normal shots, then one special.
class DaneriaPetController : public engine::Component {
    ENGINE_METHODS(DaneriaPetController, engine::Component, {"FireSpecial", &DaneriaPetController::FireSpecial})
public:
    engine::Handle<PetController> m_Pet;
    int m_CountNormalShoot = 0;
    int m_SpecialBulletIndex = 6;
    engine::Handle<engine::ParticleSystem> m_RunParticle;

    void Awake() override;
    void FireSpecial();
};

// A special shot that splits into fragments where it hits.
class FrostWyvernBullet : public engine::Component {
public:
    engine::Handle<PetBulletController> m_PetBullet;
    engine::Handle<PetController> m_Pet;
    bool m_SpecialBullet = false;
    int m_FragCount = 6;

    void Awake() override;
    void Split(ZombieController* hitEnemy);
};

// The trigger child of a pet shot: reacts to enemies' colliders.
class E_PetBulletTriggerProcess : public engine::Component {
public:
    engine::Handle<PetBulletController> m_BulletMain;
    engine::Handle<engine::Collider2D> m_BoxCollider;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

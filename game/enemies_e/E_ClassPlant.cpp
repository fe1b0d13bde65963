/*
 * Makes the plants fire, burst and give birth. A plant inherits its firing and replaces only
 * walking, the explosion and dying. The Carnivine decides at each attack between an inherited shot
 * and a birth coroutine that takes young plants from the object pool, links them to itself and
 * throws them. The two sides share one count, m_BirthAmount: a birth raises it for each young
 * plant released, and that plant's DoDie lowers it again through its link to the mother. An attack
 * made of a birth ends through OnAttackFinish, including a birth that releases nobody.
 */
#include "enemies_e/E_ClassPlant.h"

#include <algorithm>
#include <random>

#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/DamModel.h"

// --- plant ---------------------------------------------------------------------------------------------

void E_ClassPlant::OnCreate() {
    E_ClassAttackFire::OnCreate();
    DoIdle(false);
    if (m_TouchDie)
        if (auto* box = m_ZombieDamBox.Get()) box->m_DamByTouch = true;
    // Every bullet of a plant flies straight at the current aim target.
    m_AimOnFire = true;
    if (auto* effect = m_AOEDamEffect.Get()) effect->GetGameObject()->SetActive(false);
}

// Replaces the inherited movement without calling it, which is what keeps a plant rooted. What
// remains is the shadow, hidden once the plant is no longer on a platform.
void E_ClassPlant::AIUpdateMove() {
    if (auto* shadow = m_Shadow.Get(); shadow && shadow->activeSelf() && !OnPlatform()) HideShadow();
}

void E_ClassPlant::AIUpdateAttack() {
    if (!m_Harmless) E_ClassAttackFire::AIUpdateAttack();
}

void E_ClassPlant::AOEExplosion() {
    E_ClassAttackFire::AOEExplosion();
    // Set after the base call, so this wait holds whatever the base explosion leaves in the field.
    m_TimeWaitDisappear = kWaitDisappear;
    if (auto* effect = m_AOEDamEffect.Get()) {
        effect->GetGameObject()->SetActive(true);
        effect->Play();
    }
    PhysicsManager* physics = GetPhysicsManager();
    const engine::LayerMask enemies = physics ? physics->m_LayerEnemy : engine::LayerMask::GetMask({"Zombie"});
    const engine::Vec2 centre = Position();
    const float damage = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_DamMelee : 0;
    InGameManager* game = GetInGameManager();
    // One blow per enemy, however many of its colliders lie in the circle.
    std::vector<ZombieController*> struck;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(centre, kExplosionRadius, enemies)) {
        auto* enemy = collider->GetGameObject()->GetComponentInParent<ZombieController>();
        // One blow can kill an enemy while the loop still runs, so life is tested at each collider
        // and not once for the whole circle.
        if (!enemy || enemy->IsDie() || !enemy->IS_ALIVE) continue;
        if (std::find(struck.begin(), struck.end(), enemy) != struck.end()) continue;
        struck.push_back(enemy);
        DamModel blow;
        blow.m_DamType = DamType::AOE;
        blow.m_Dam = damage;
        const engine::Vec2 at = enemy->GetTransform()->GetPosition().xy();
        // Points from the plant to the enemy, so the blow's direction is outward from the centre.
        blow.m_ImpactDirect = at - centre;
        blow.m_Knockback = kExplosionKnockback;
        blow.m_InstanceID = game ? game->GenDamInstanceID() : 0;
        enemy->DoHitted(blow, at, at);
    }
}

void E_ClassPlant::DoDie(float dam, DamType damType, bool animDie) {
    if (m_BeClone)
        if (E_CLassCarnivine* mother = m_Carnivine.Get()) mother->DecreseChildrenAmount();
    // A young plant counts once: its next life may be a plain plant of a spawn group.
    m_BeClone = false;
    m_Carnivine = {};
    E_ClassAttackFire::DoDie(dam, damType, animDie);
}

void E_ClassPlant::SpawnControl(int index) {
    StopCoroutine(m_ThrowRoutine);
    // The throw grows with the index so that a litter spreads out: indexes 0, 1 and 2 fly for 0.4,
    // 0.8 and 1.2 seconds.
    m_ThrowRoutine = StartCoroutine(MoveOnSpawnControl(static_cast<float>(index + 1) * kThrowStep));
}

engine::Routine E_ClassPlant::MoveOnSpawnControl(float applyTotalTime) {
    float heroX = Position().x;
    if (HeroController* hero = m_Hero.Get())
        if (auto* hitBox = hero->m_HitBox.Get()) heroX = hitBox->GetTransform()->GetPosition().x;
    // Up and to the left, mirrored so the young plant flies toward the hero.
    const float side = Position().x - heroX >= 0 ? 1.f : -1.f;
    // With the hero to the left, side is 1 and the direction is (-0.71, 0.71); with the hero to
    // the right, side is -1 and it becomes (0.71, 0.71). The side is taken once, so a hero who
    // crosses over does not bend the flight.
    const engine::Vec2 direction{-0.70710678f * side, 0.70710678f};
    // The flight writes the position by hand, so simulation stays off until the loop ends. Any new
    // way out of this coroutine must switch it on again.
    SetSimulated(false);
    std::uniform_real_distribution<float> speed(kThrowSpeedMin, kThrowSpeedMax);
    float flown = 0;
    while (flown <= applyTotalTime) {
        co_await engine::WaitForFixedUpdate{};
        const float step = engine::Time::fixedDeltaTime();
        flown += step;
        // The speed is drawn anew at each physics step, so it averages about 9.5: a throw of 0.4
        // seconds covers roughly 3.8 units.
        const engine::Vec2 at = Position() + direction * (step * speed(GameUtils::Random()));
        GetTransform()->SetPosition(engine::Vec3(at));
    }
    SetSimulated(true);
}

// --- Carnivine ------------------------------------------------------------------------------------------

void E_CLassCarnivine::OnCreate() {
    E_ClassPlant::OnCreate();
    m_BirthAmount = 0;
}

void E_CLassCarnivine::DoAttack() {
    if (m_CurrentState == ZombieState::Attack || m_CurrentState == ZombieState::Die || IS_SLEEPING) return;
    if (!CheckCanMove() || IsDie() || !m_TargetAttack) return;
    DecideAttack();
    deltaTimeAttack = 0;
    m_Attacking = true;
}

void E_CLassCarnivine::DecideAttack() {
    const bool room = m_BirthAmount < m_BirthTotal;
    // The count must exceed 4, so after five shots in a row the sixth attack is a birth, provided
    // there is room. Before that, each attack with room is a birth by chance, at m_GiveBirthRate.
    if (m_ShotCount > kShotsBeforeBirth && room) {
        CloneAttack(false);
        m_ShotCount = 0;
        return;
    }
    DecideRate = std::uniform_real_distribution<float>(0, 1)(GameUtils::Random());
    if (!room) {
        m_ShotCount = 0;
        // With no room the draw is overwritten and the attack falls through to a shot. The shot
        // count restarts too, so it stands at 1 after this shot and a full run is needed before a
        // birth is forced.
        DecideRate = m_GiveBirthRate;
    } else if (DecideRate < m_GiveBirthRate) {
        CloneAttack(false);
        m_ShotCount = 0;
        return;
    }
    E_ClassPlant::DoAttack();
    ++m_ShotCount;
}

void E_CLassCarnivine::CloneAttack(bool toHero) {
    if (!m_ZombieData || m_ZombieData->m_SpawnAttackCount <= 0) {
        EndBirthWithoutYoung();
        return;
    }
    StopCoroutine(m_BirthRoutine);
    m_BirthRoutine = StartCoroutine(DoClone(toHero));
}

void E_CLassCarnivine::AimShot() {
    AIUpdateTargetAttack();
    AIUpdateAttack();
    UpdateAiming();
}

void E_CLassCarnivine::DoAnimByVomit() {
    if (auto* state = GetAnimState()) state->ClearTracks();
    PlayOnce(kTrackAttack, "vomit");
}

void E_CLassCarnivine::DecreseChildrenAmount() {
    // Stops at zero because OnCreate clears the count while young from before may still be linked
    // to this mother and report their deaths later.
    if (m_BirthAmount > 0) --m_BirthAmount;
}

// A birth that releases nobody still ends, so the Carnivine attacks again on its next due time.
void E_CLassCarnivine::EndBirthWithoutYoung() {
    SimpleLog::Log("No child found");
    Invoke("OnAttackFinish", m_CurGun ? m_CurGun->m_Phase3 : 0);
}

// Needs m_ZombieData, which CloneAttack has checked before starting it. The list must not be empty
// either: the draw below runs up to size minus one, which would wrap round for an empty list.
engine::Routine E_CLassCarnivine::DoClone(bool) {
    if (m_ChildCloneAttack.empty()) {
        EndBirthWithoutYoung();
        co_return;
    }
    std::uniform_int_distribution<size_t> pick(0, m_ChildCloneAttack.size() - 1);
    engine::Transform* parent = GetTransform()->GetParent();
    const int count = m_ZombieData->m_SpawnAttackCount;
    int released = 0;
    for (int i = 0; i < count; ++i) {
        Invoke("DoAnimByVomit", kVomitDelay);
        if (ZombieTargetAttack* target = m_TargetAttack.Get())
            SetDirectToward(target->GetTransform()->GetPosition().x < Position().x ? MoveDirect::Left : MoveDirect::Right, true);
        const auto& prefab = m_ChildCloneAttack[pick(GameUtils::Random())];
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition(), parent);
        auto* young = object ? object->GetComponent<E_ClassPlant>() : nullptr;
        if (!young) {
            // A pooled object that is not a plant goes straight back to the pool and is counted
            // nowhere, neither in the room nor as a child.
            if (object) engine::ObjectPool::Instance().Return(object);
            engine::LogError("Carnivine: attack clone {} is no plant", prefab->GetName());
            continue;
        }
        object->GetTransform()->SetPosition(GetTransform()->GetPosition());
        young->m_ForgeShow = true;
        if (HeroController* hero = m_Hero.Get()) hero->AddEnemyToList(young);
        young->m_Hero = m_Hero;
        young->DoAppear(0);
        young->ResetData();
        young->CAN_MOVE = true;
        young->m_BeClone = true;
        young->m_Carnivine = this;
        young->m_TargetAttack = m_TargetAttack;
        young->SpawnControl(i);
        // Room and child counts rise one plant at a time, because the mother may die during the
        // wait below; what was counted by then matches what was released.
        AddEnemiesToRoom(1);
        ++m_BirthAmount;
        ++released;
        co_await engine::WaitForSeconds(kBirthGap);
        if (IsDie()) co_return;
    }
    if (released == 0) {
        EndBirthWithoutYoung();
        co_return;
    }
    Invoke("OnAttackFinish", m_CurGun ? m_CurGun->m_Phase3 : 0);
}

// Registration of the charging, teleporting, chained and hatching E-family kinds and the gun-carrying
// mini-bosses that aim, fan and bounce: each with its base's fields and its own.
#include "enemies_e/AttackFireFields.h"
#include "enemies_e/ChargeFX.h"
#include "enemies_e/E_ClassGunBoss.h"
#include "enemies_e/E_ClassMoveTele.h"
#include "enemies_e/E_ClassPenguin.h"
#include "enemies_e/E_ClassSnake.h"
#include "enemies_e/E_ClassTurtle.h"
#include "enemies_e/EnemiesEComponents.h"
#include "enemies_e/TriggerGround.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level/ZoneTriggers.h"

namespace {
// Adds the turtle's fields on top of the patrol runner's and returns the builder, so a caller can
// chain its own. T is the concrete class, and its inherited members are reachable through it. The
// return type is deduced from the body, so these helpers must be defined above their callers.
template <typename T>
auto& TurtleFields(engine::ComponentTypeBuilder<T>& r) {
    return PatrolRunnerFields(r)
        .Field("m_ChaseTime", &T::m_ChaseTime)
        .Field("m_DiveSpeedBuff", &T::m_DiveSpeedBuff)
        .Field("m_SubAttack", &T::m_SubAttack)
        .Field("m_ShanelsOnImpact", &T::m_ShanelsOnImpact);
}

void RegisterTurtles() {
    // The builder is kept in a named variable because the helpers take it by non-const reference,
    // which a temporary cannot bind to.
    auto turtle = engine::RegisterComponent<E_ClassTurtle>("E_ClassTurtle");
    TurtleFields(turtle);
    auto impact = engine::RegisterComponent<E_ClassImpactTurtle>("E_ClassImpactTurtle");
    TurtleFields(impact)
        .Field("m_AOEDamFX", &E_ClassImpactTurtle::m_AOEDamFX)
        .Field("m_BuffSpeedFX", &E_ClassImpactTurtle::m_BuffSpeedFX);
    auto rex = engine::RegisterComponent<E_ClassTurtlrex>("E_ClassTurtlrex");
    // This class derives from the patrol runner directly and has no m_ChaseTime or
    // m_DiveSpeedBuff, so TurtleFields would not compile for it. Its dive length is its own
    // m_DiveTime.
    PatrolRunnerFields(rex)
        .Field("m_WallCheckDir", &E_ClassTurtlrex::m_WallCheckDir)
        .Field("m_AOESpawnPosition", &E_ClassTurtlrex::m_AOESpawnPosition)
        .Field("m_DiveTime", &E_ClassTurtlrex::m_DiveTime)
        .Field("m_AOEDamFX", &E_ClassTurtlrex::m_AOEDamFX);
}
// The members are looked up when the template is instantiated: a kind lacking one of them fails to
// compile here instead of losing the field at run time.
template <typename T>
auto& TeleFields(engine::ComponentTypeBuilder<T>& r) {
    return AttackFireFields(r)
        .Field("m_IgnorePlatform", &T::m_IgnorePlatform)
        .Field("maxDistanceX", &T::maxDistanceX)
        .Field("maxDistanceY", &T::maxDistanceY)
        .Field("m_PortalGate", &T::m_PortalGate)
        .Field("m_ChargeFX", &T::m_ChargeFX)
        .Field("TeleCalculateTimeTotal", &T::TeleCalculateTimeTotal)
        .Field("m_BoxSize", &T::m_BoxSize)
        .Field("m_MakeTeleDelay", &T::m_MakeTeleDelay);
}

// Holds what the snake and the worm have in common; a field that only one of them has is chained
// on at its registration, as the tail prefab is for the snake.
template <typename T>
auto& ChainFields(engine::ComponentTypeBuilder<T>& r) {
    return AttackFireFields(r)
        .Field("m_IgnorePlatform", &T::m_IgnorePlatform)
        .Field("m_BodyTag", &T::m_BodyTag)
        .Field("m_Joint", &T::m_Joint)
        .Field("m_DynamicJoint", &T::m_DynamicJoint)
        .Field("m_BodyPref", &T::m_BodyPref)
        .Field("m_BodyPartCount", &T::m_BodyPartCount)
        .Field("m_DiveTotalTime", &T::m_DiveTotalTime);
}

// Shared by the penguin and the chef, so a field added here must exist in both classes.
template <typename T>
auto& PenguinFields(engine::ComponentTypeBuilder<T>& r) {
    return AttackFireFields(r)
        .Field("m_IgnorePlatform", &T::m_IgnorePlatform)
        .Field("m_ChaseSpeedRate", &T::m_ChaseSpeedRate)
        .Field("m_ChaseTime", &T::m_ChaseTime)
        .Field("m_JumpSpeed", &T::m_JumpSpeed)
        .Field("m_ApplyGravity", &T::m_ApplyGravity);
}

// The lowest layer for the gun bosses: a field added here reaches all five of them, since
// AimerFields builds on it as well.
template <typename T>
auto& GunBossFields(engine::ComponentTypeBuilder<T>& r) {
    return PatrolRunnerFields(r).Field("m_WallCheckDir", &T::m_WallCheckDir);
}

// The second layer, for bosses with an aiming line. The bouncing boss, for example, gets the
// patrol runner's fields, then the wall check, then these four.
template <typename T>
auto& AimerFields(engine::ComponentTypeBuilder<T>& r) {
    return GunBossFields(r)
        .Field("m_AimLine", &T::m_AimLine)
        .Field("m_FirePoint", &T::m_FirePoint)
        .Field("m_GunDirect", &T::m_GunDirect)
        .Field("m_TurnOffAimLineBeforeShoot", &T::m_TurnOffAimLineBeforeShoot);
}

void RegisterTeleportersChainsAndPenguins() {
    // The string is separate from the C++ name: renaming the class leaves the registered name as
    // it was, and the two have to be kept in step by hand.
    auto tele = engine::RegisterComponent<E_ClassMoveTele>("E_ClassMoveTele");
    TeleFields(tele);
    auto teleBoss = engine::RegisterComponent<E_ClassTeleBoss>("E_ClassTeleBoss");
    TeleFields(teleBoss);
    auto snake = engine::RegisterComponent<E_ClassSnake>("E_ClassSnake");
    ChainFields(snake).Field("m_TailPref", &E_ClassSnake::m_TailPref);
    auto worm = engine::RegisterComponent<E_ClassWorm>("E_ClassWorm");
    ChainFields(worm).Field("m_ShootTotalTime", &E_ClassWorm::m_ShootTotalTime);
    auto penguin = engine::RegisterComponent<E_ClassPenguin>("E_ClassPenguin");
    PenguinFields(penguin);
    auto chef = engine::RegisterComponent<E_ClassPenguinChef>("E_ClassPenguinChef");
    PenguinFields(chef).Field("m_GroundCheck", &E_ClassPenguinChef::m_GroundCheck);
}

void RegisterGunBosses() {
    auto bouncing = engine::RegisterComponent<E_ClassGunnerBouncingBoss>("E_ClassGunnerBouncingBoss");
    AimerFields(bouncing);
    auto mecha = engine::RegisterComponent<E_ClassGunMecha>("E_ClassGunMecha");
    AimerFields(mecha).Field("m_Weapon3NameCode", &E_ClassGunMecha::m_Weapon3NameCode);
    // The link boss, the predator and the twin stop at the GunBossFields layer, because they are
    // registered without the aiming-line fields.
    auto link = engine::RegisterComponent<E_ClassLinkBoss>("E_ClassLinkBoss");
    GunBossFields(link).Field("m_PreBulletLinkCollision", &E_ClassLinkBoss::m_PreBulletLinkCollision);
    auto predator = engine::RegisterComponent<E_ClassPredator>("E_ClassPredator");
    GunBossFields(predator);
    auto twin = engine::RegisterComponent<E_ClassTwin>("E_ClassTwin");
    GunBossFields(twin);
}
}  // namespace

// The helpers above have internal linkage, so this is the one way into them from other sources. A
// new group of kinds has to be called from here to be registered.
void RegisterChargerAndMiniBossKinds() {
    RegisterTurtles();
    RegisterTeleportersChainsAndPenguins();
    RegisterGunBosses();
}

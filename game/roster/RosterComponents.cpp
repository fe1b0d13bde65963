/*
 * Enters the roster's component classes into the engine's component registry, pairing a string
 * name with a member pointer for each field bound. RegisterRosterComponents runs five groups in
 * turn, and each group gets a builder per type and chains Field calls on it. Kinds of hero and
 * bullet go through RegisterKindOf, which copies the field list already held under the base's
 * name, so "HeroController", "BulletController" and "FollowBulletController" must be in the
 * registry before this code runs. The rocket kinds don't copy from the registry: a shared template
 * picks their common fields at compile time from the class's bases.
 */
#include "roster/RosterComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "hero/HeroControlEventHandler.h"
#include "roster/HeroBob.h"
#include "roster/HeroGunnar.h"
#include "roster/HeroHank.h"
#include "roster/HeroJenny.h"
#include "roster/HeroLowkey.h"
#include "roster/HeroMia.h"
#include "roster/HeroRiza.h"
#include "roster/HeroRocket.h"
#include "roster/HeroSkar.h"
#include "roster/PenguinJetController.h"
#include "roster/Pets.h"
#include "roster/RocketController.h"
#include "roster/SkinAddons.h"
#include "roster/WeaponDamBox.h"
#include "run_ui/BloodBar.h"
#include "run_ui/LineController.h"
#include "run_ui/VisualHelpers.h"

namespace {

// A kind reads every template field of the component it is built on (registered before it).
template <typename T>
engine::ComponentTypeBuilder<T> RegisterKindOf(const std::string& name, const std::string& baseName) {
    // The new name is entered first so that the lookup of it below has something to find. Both
    // pointers below are also fetched after this step, so adding the entry cannot leave them
    // stale.
    auto builder = engine::RegisterComponent<T>(name);
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The base is read as it stands now: a field added to it after this call does not reach the
    // kind.
    const engine::ComponentTypeInfo* base = registry.Find(baseName);
    // The cast drops const because the entry's field list is about to be changed in place.
    engine::ComponentTypeInfo* info = const_cast<engine::ComponentTypeInfo*>(registry.Find(name));
    if (base && info) {
        // Inserting at the front puts the base's fields ahead of the kind's own, which the caller
        // chains on afterwards. With three fields on the base, they take positions 0 to 2 here.
        // The entries are copied, so the base's own list stays as it was.
        info->fields.insert(info->fields.begin(), base->fields.begin(), base->fields.end());
    } else {
        // Either lookup failing ends here. It is not fatal: the type stays registered and the
        // caller still adds its own fields, so this log line is the only notice that the base's
        // fields are absent.
        engine::LogError("{} registered before {}: its {} fields are missing", name, baseName, baseName);
    }
    return builder;
}

// Fixes the base name for heroes whose template must hold the hero controller's fields as well as
// their own. A hero that is a separate component beside the controller is registered directly
// instead, as in RegisterComponentHeroes.
template <typename Hero>
engine::ComponentTypeBuilder<Hero> RegisterHero(const std::string& name) {
    return RegisterKindOf<Hero>(name, "HeroController");
}

// Adds the fields that rocket types share to a builder the caller has just made. Each type passed
// in must have the five members bound first, declared or inherited. For an inherited member,
// &Rocket::m_Smoke has the type of a pointer into the class that declares it, so Field has to
// accept a base's member pointer too.
template <typename Rocket>
engine::ComponentTypeBuilder<Rocket> RocketFields(engine::ComponentTypeBuilder<Rocket> builder) {
    // The result of this chain is dropped, as are those of the two chains below, so the function
    // relies on Field changing the builder, or the entry behind it, in place.
    builder.Field("m_Smoke", &Rocket::m_Smoke)
        .Field("m_Root", &Rocket::m_Root)
        .Field("SHAKE_WHEN_BOOM", &Rocket::SHAKE_WHEN_BOOM)
        .Field("UPDATE_ROTATION", &Rocket::UPDATE_ROTATION)
        .Field("COLLIDE_WITH_SHOOTABLE_OBJ", &Rocket::COLLIDE_WITH_SHOOTABLE_OBJ);
    // is_base_of_v also holds for the class itself, so RocketLauncherController gets these four
    // fields along with its subclasses. The constexpr form is needed because a discarded branch is
    // not compiled for the type at hand: with a plain if, a rocket without m_WeaponConfig would
    // fail to build.
    if constexpr (std::is_base_of_v<RocketLauncherController, Rocket>) {
        builder.Field("m_WeaponConfig", &Rocket::m_WeaponConfig)
            .Field("m_DamRadius", &Rocket::m_DamRadius)
            .Field("m_SkeletonAnim", &Rocket::m_SkeletonAnim)
            .Field("m_Collider", &Rocket::m_Collider);
    }
    // A separate test, not an else, so a type may pass both. FollowRocket ends with 5 + 2 = 7
    // fields if it does not derive from RocketLauncherController, and with 5 + 4 + 2 = 11 if it
    // does.
    if constexpr (std::is_base_of_v<FollowRocket, Rocket>) {
        builder.Field("timeStep", &Rocket::timeStep).Field("m_ParticleBoom", &Rocket::m_ParticleBoom);
    }
    // Handing the builder back lets a caller go on chaining fields of its own after the shared
    // ones.
    return builder;
}

// None of these calls looks up another entry, so their order has no effect on the field lists. A
// change in a rocket's base class does: it can add or drop the fields chosen by the two tests in
// RocketFields.
void RegisterRockets() {
    RocketFields(engine::RegisterComponent<RocketController>("RocketController"));
    RocketFields(engine::RegisterComponent<RocketLauncherController>("RocketLauncherController"));
    // The six fields chained here are bound for the grenade alone; no other rocket type picks them
    // up.
    RocketFields(engine::RegisterComponent<GrenadeController>("GrenadeController"))
        .Field("m_TimeBoom", &GrenadeController::m_TimeBoom)
        .Field("m_Speed", &GrenadeController::m_Speed)
        .Field("m_RigidBody", &GrenadeController::m_RigidBody)
        .Field("m_AnimBoom", &GrenadeController::m_AnimBoom)
        .Field("m_ObjFlying", &GrenadeController::m_ObjFlying)
        .Field("m_SoundWarning", &GrenadeController::m_SoundWarning);
    RocketFields(engine::RegisterComponent<FollowRocket>("FollowRocket"));
    // With no chain of its own, this type gets exactly what RocketFields gives it, so a new member
    // of AutoLockRocket stays unbound until a Field call is added here.
    RocketFields(engine::RegisterComponent<AutoLockRocket>("AutoLockRocket"));
    // Several names match the grenade's, such as m_TimeBoom and m_Speed, but they are bound afresh
    // for this class. Nothing carries over from the grenade's entry, so a field wanted on both has
    // to be added in both places.
    RocketFields(engine::RegisterComponent<FlashBangController>("FlashBangController"))
        .Field("m_TimeBoom", &FlashBangController::m_TimeBoom)
        .Field("m_Speed", &FlashBangController::m_Speed)
        .Field("m_RangeBlind", &FlashBangController::m_RangeBlind)
        .Field("m_RigidBody", &FlashBangController::m_RigidBody)
        .Field("m_AnimBoom", &FlashBangController::m_AnimBoom)
        .Field("m_AnimBoomBlind", &FlashBangController::m_AnimBoomBlind)
        .Field("m_SoundWarning", &FlashBangController::m_SoundWarning);
    RocketFields(engine::RegisterComponent<RetreatController>("RetreatController"));
}

// Two sorts of type meet here: stand-alone components, whose chain is their whole field list, and
// bullet kinds, which start from the list of a bullet registered earlier.
void RegisterSkillObjects() {
    // The compiler checks the member pointer but not the string beside it. Renaming a member
    // breaks the build here, while a changed string still compiles and only shows when a template
    // is read by that name.
    engine::RegisterComponent<WeaponDamBox>("WeaponDamBox")
        .Field("m_HeroController", &WeaponDamBox::m_HeroController)
        .Field("m_Collider", &WeaponDamBox::m_Collider);
    engine::RegisterComponent<ChakramController>("ChakramController")
        .Field("m_SkeletonAnim", &ChakramController::m_SkeletonAnim)
        .Field("m_DamPrefab", &ChakramController::m_DamPrefab)
        .Field("m_SoundBoom", &ChakramController::m_SoundBoom)
        .Field("m_Speed", &ChakramController::m_Speed)
        .Field("m_AOERange", &ChakramController::m_AOERange)
        .Field("m_SubDmgRatio", &ChakramController::m_SubDmgRatio)
        .Field("m_MaxDmgCount", &ChakramController::m_MaxDmgCount)
        .Field("m_TimeStop", &ChakramController::m_TimeStop);
    engine::RegisterComponent<SkillEnterSandmanController>("SkillEnterSandmanController")
        .Field("m_Collider", &SkillEnterSandmanController::m_Collider)
        .Field("m_Range", &SkillEnterSandmanController::m_Range);
    engine::RegisterComponent<MegaBulletController>("MegaBulletController")
        .Field("m_Range", &MegaBulletController::m_Range)
        .Field("m_Speed", &MegaBulletController::m_Speed)
        .Field("m_Pierce", &MegaBulletController::m_Pierce)
        .Field("m_SprBullet", &MegaBulletController::m_SprBullet)
        .Field("m_Trail", &MegaBulletController::m_Trail)
        .Field("m_Collider", &MegaBulletController::m_Collider);
    // The two fields below come after the whole list copied from BulletController.
    RegisterKindOf<TrickKnifeController>("TrickKnifeController", "BulletController")
        .Field("m_PrefabDamFX", &TrickKnifeController::m_PrefabDamFX)
        .Field("m_PrefabImpact", &TrickKnifeController::m_PrefabImpact);
    // The copy is taken from FollowBulletController's entry alone. Fields of the plain bullet
    // arrive only if that entry already holds them.
    RegisterKindOf<HawkeyeBulletController>("HawkeyeBulletController", "FollowBulletController");
    // No fields of its own, so its list equals that of BulletController at this moment.
    RegisterKindOf<SplitShotBulletController>("SplitShotBulletController", "BulletController");
    engine::RegisterComponent<HawkeyeAimTarget>("HawkeyeAimTarget").Field("m_Anim", &HawkeyeAimTarget::m_Anim);
}

// Each hero here begins with a copy of the HeroController list. Were that entry absent, the seven
// calls would log one error each and every hero would be left with its own fields only.
void RegisterSubclassHeroes() {
    // The one hero in this group that also binds an m_HeroController member, on top of the fields
    // it copies from the controller.
    RegisterHero<HeroHank>("HeroHank")
        .Field("m_HeroController", &HeroHank::m_HeroController)
        .Field("m_TimePrepareRocketLauncher", &HeroHank::m_TimePrepareRocketLauncher)
        .Field("m_KnifeRate", &HeroHank::m_KnifeRate)
        .Field("m_BladeRange", &HeroHank::m_BladeRange)
        .Field("m_PrefabRocketLauncher", &HeroHank::m_PrefabRocketLauncher)
        .Field("m_PrefabGrenade", &HeroHank::m_PrefabGrenade)
        .Field("m_SoundGrenade", &HeroHank::m_SoundGrenade);
    RegisterHero<HeroGunnar>("HeroGunnar")
        .Field("m_ChakramRoot", &HeroGunnar::m_ChakramRoot)
        .Field("m_PrefabChakram", &HeroGunnar::m_PrefabChakram)
        .Field("m_PrefabFlashBang", &HeroGunnar::m_PrefabFlashBang)
        .Field("m_SoundFlashBang", &HeroGunnar::m_SoundFlashBang)
        .Field("m_SoundChakram", &HeroGunnar::m_SoundChakram)
        .Field("m_SoundChakramEnd", &HeroGunnar::m_SoundChakramEnd);
    // Adds no field, yet the call is still needed: it gives the type an entry under its own name,
    // filled with the controller's fields.
    RegisterHero<HeroSkar>("HeroSkar");
    RegisterHero<HeroBob>("HeroBob")
        .Field("m_StackBar", &HeroBob::m_StackBar)
        .Field("m_FXMaxStack", &HeroBob::m_FXMaxStack)
        .Field("m_TimePrepareSmashingSolo", &HeroBob::m_TimePrepareSmashingSolo)
        .Field("m_MaxStackAffect", &HeroBob::m_MaxStackAffect)
        .Field("m_SkillEnterSandmanCollider", &HeroBob::m_SkillEnterSandmanCollider)
        .Field("m_AnimShield", &HeroBob::m_AnimShield)
        .Field("m_AnimMusic", &HeroBob::m_AnimMusic);
    // Registered as a hero like the others, so its thirteen own fields follow the controller's.
    // m_TimePrepareRocketLauncher and m_PrefabRocketLauncher also appear on HeroHank, but the
    // bindings are separate and a change to one leaves the other alone.
    RegisterHero<PenguinJetController>("PenguinJetController")
        .Field("m_PenguinGunConfig", &PenguinJetController::m_PenguinGunConfig)
        .Field("m_BoneCharacter", &PenguinJetController::m_BoneCharacter)
        .Field("m_RocketSpawnPoint", &PenguinJetController::m_RocketSpawnPoint)
        .Field("m_IonShieldCoolDown", &PenguinJetController::m_IonShieldCoolDown)
        .Field("m_RocketLauncherCoolDown", &PenguinJetController::m_RocketLauncherCoolDown)
        .Field("m_TimeIonShield", &PenguinJetController::m_TimeIonShield)
        .Field("m_TimePrepareRocketLauncher", &PenguinJetController::m_TimePrepareRocketLauncher)
        .Field("m_BloodBarShield", &PenguinJetController::m_BloodBarShield)
        .Field("m_PrefabRocketLauncher", &PenguinJetController::m_PrefabRocketLauncher)
        .Field("m_AnimShield", &PenguinJetController::m_AnimShield)
        .Field("m_FollowedShadow", &PenguinJetController::m_FollowedShadow)
        .Field("m_TrailWater", &PenguinJetController::m_TrailWater)
        .Field("m_TrailDesert", &PenguinJetController::m_TrailDesert);
    RegisterHero<HeroRocket>("HeroRocket")
        .Field("m_TimePrepareKirinFist", &HeroRocket::m_TimePrepareKirinFist)
        .Field("m_TimeKiBarrier", &HeroRocket::m_TimeKiBarrier)
        .Field("m_AnimShielder", &HeroRocket::m_AnimShielder);
    RegisterHero<HeroRiza>("HeroRiza")
        .Field("m_PrefabHawkeyeBullet", &HeroRiza::m_PrefabHawkeyeBullet)
        .Field("m_PrefabSplitShotBullet", &HeroRiza::m_PrefabSplitShotBullet)
        .Field("m_PrefabVoltraneFX_Hawkeye", &HeroRiza::m_PrefabVoltraneFX_Hawkeye)
        .Field("m_PrefabVoltraneFX_SplitShot", &HeroRiza::m_PrefabVoltraneFX_SplitShot)
        .Field("m_PrefabHawkeyeAimTarget", &HeroRiza::m_PrefabHawkeyeAimTarget)
        .Field("m_SoundSplitShot", &HeroRiza::m_SoundSplitShot)
        .Field("m_SoundHawkeye", &HeroRiza::m_SoundHawkeye);
}

// These heroes reach the controller through their m_HeroController field and do not copy its list,
// so a template entry for one of them holds only what is chained here. Registering one with
// RegisterHero would put all the controller's fields in front of its own.
void RegisterComponentHeroes() {
    engine::RegisterComponent<HeroJenny>("HeroJenny")
        .Field("m_HeroController", &HeroJenny::m_HeroController)
        .Field("m_TimePrepareMegaBullet", &HeroJenny::m_TimePrepareMegaBullet)
        .Field("m_SpeedMegaBullet", &HeroJenny::m_SpeedMegaBullet)
        .Field("m_PrefabMelt", &HeroJenny::m_PrefabMelt)
        .Field("m_PrefabMegaBullet", &HeroJenny::m_PrefabMegaBullet)
        .Field("m_VoltraneFX", &HeroJenny::m_VoltraneFX)
        .Field("m_AimingLineMegaBullet", &HeroJenny::m_AimingLineMegaBullet)
        .Field("m_FXMegaBulletCharging", &HeroJenny::m_FXMegaBulletCharging)
        .Field("sfx_mega_bullet", &HeroJenny::sfx_mega_bullet);
    engine::RegisterComponent<HeroMia>("HeroMia")
        .Field("m_HeroController", &HeroMia::m_HeroController)
        .Field("m_Trail", &HeroMia::m_Trail);
    engine::RegisterComponent<HeroLowkey>("HeroLowkey")
        .Field("m_HeroController", &HeroLowkey::m_HeroController)
        .Field("m_TimeRetreat", &HeroLowkey::m_TimeRetreat)
        .Field("m_PrefabTrickKnife", &HeroLowkey::m_PrefabTrickKnife)
        .Field("m_PrefabRetreat", &HeroLowkey::m_PrefabRetreat)
        .Field("m_AimingLine", &HeroLowkey::m_AimingLine);
}

// Every type here is registered without a base, so each chain is complete in itself. The skin
// add-ons that sit beside a hero controller are registered here as well, after the pets.
void RegisterPets() {
    // The spelling of the name is part of the key. Correcting it here alone would stop a lookup by
    // the present spelling from finding the type.
    engine::RegisterComponent<PetPositonController>("PetPositonController")
        .Field("m_AreaHeight", &PetPositonController::m_AreaHeight)
        .Field("m_AreaWidth", &PetPositonController::m_AreaWidth)
        .Field("m_Center", &PetPositonController::m_Center)
        .Field("m_Target", &PetPositonController::m_Target);
    engine::RegisterComponent<PetController>("PetController")
        .Field("m_SkeletonAnim", &PetController::m_SkeletonAnim)
        .Field("m_AimController", &PetController::m_AimController)
        .Field("m_SpineHolder", &PetController::m_SpineHolder)
        .Field("m_BulletPrefab", &PetController::m_BulletPrefab)
        .Field("m_FragBulletPrefab", &PetController::m_FragBulletPrefab)
        .Field("m_DamEffect", &PetController::m_DamEffect)
        .Field("m_PetParticle", &PetController::m_PetParticle)
        .Field("m_AtkSpeed", &PetController::m_AtkSpeed)
        .Field("m_AtkDamRatio", &PetController::m_AtkDamRatio)
        .Field("m_LerpMovementSpeed", &PetController::m_LerpMovementSpeed)
        .Field("m_MinMovementSpeed", &PetController::m_MinMovementSpeed)
        .Field("m_TypeAttack", &PetController::m_TypeAttack)
        .Field("m_DelayAtk", &PetController::m_DelayAtk);
    // Not built on BulletController: a field added to that bullet does not appear here.
    engine::RegisterComponent<PetBulletController>("PetBulletController")
        .Field("m_ImpactPrefab", &PetBulletController::m_ImpactPrefab)
        .Field("m_DamPrefab", &PetBulletController::m_DamPrefab)
        .Field("m_DmgRatio", &PetBulletController::m_DmgRatio)
        .Field("m_Speed", &PetBulletController::m_Speed)
        .Field("m_CritChance", &PetBulletController::m_CritChance)
        .Field("m_TimeLife", &PetBulletController::m_TimeLife)
        .Field("_BulletSprite", &PetBulletController::_BulletSprite)
        .Field("m_Trail", &PetBulletController::m_Trail)
        .Field("m_Particle", &PetBulletController::m_Particle)
        .Field("m_PhysicCollider", &PetBulletController::m_PhysicCollider)
        .Field("m_RB", &PetBulletController::m_RB);
    engine::RegisterComponent<E_PetBulletTriggerProcess>("E_PetBulletTriggerProcess")
        .Field("m_BulletMain", &E_PetBulletTriggerProcess::m_BulletMain)
        .Field("m_BoxCollider", &E_PetBulletTriggerProcess::m_BoxCollider);
    engine::RegisterComponent<FrostWyvernBullet>("FrostWyvernBullet")
        .Field("m_PetBullet", &FrostWyvernBullet::m_PetBullet)
        .Field("m_SpecialBullet", &FrostWyvernBullet::m_SpecialBullet)
        .Field("m_FragCount", &FrostWyvernBullet::m_FragCount);
    engine::RegisterComponent<DaneriaPetController>("DaneriaPetController")
        .Field("m_Pet", &DaneriaPetController::m_Pet)
        .Field("m_SpecialBulletIndex", &DaneriaPetController::m_SpecialBulletIndex)
        .Field("m_RunParticle", &DaneriaPetController::m_RunParticle);
    // The add-on's three bool flags are left unbound on purpose of state: they start false from
    // the class and change only as its code runs. m_Hero may stay empty in the template, since
    // Start then looks for the controller on the same object.
    engine::RegisterComponent<HeroSnowyController>("HeroSnowyController")
        .Field("m_Hero", &HeroSnowyController::m_Hero)
        .Field("m_SnowParticle", &HeroSnowyController::m_SnowParticle)
        .Field("m_SnowParticleTransform", &HeroSnowyController::m_SnowParticleTransform);
    engine::RegisterComponent<HeroDraculaController>("HeroDraculaController")
        .Field("m_FXBat", &HeroDraculaController::m_FXBat)
        .Field("m_Hero", &HeroDraculaController::m_Hero);
    engine::RegisterComponent<HeroDaneriaController>("HeroDaneriaController")
        .Field("m_Hero", &HeroDaneriaController::m_Hero)
        .Field("m_PetPrafab", &HeroDaneriaController::m_PetPrafab);
}

}  // namespace

// No group looks up an entry made by another, as the three base names they copy from are not
// registered here. The five calls could therefore change places, but all of them must come after
// those bases.
void RegisterRosterComponents() {
    RegisterPets();
    RegisterRockets();
    RegisterSkillObjects();
    RegisterSubclassHeroes();
    RegisterComponentHeroes();
}

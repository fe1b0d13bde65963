/*
 * Makes the boss components and their bullets, rockets and helpers known to the engine by name,
 * and ties field names to the members they fill. RegisterBossComponents does it all in one pass:
 * it opens a builder for a class, lets a shared helper add the fields common to its family where
 * there is one, then chains the class's own fields. The two templates at the top are such helpers,
 * for rockets and for homing bullets. The includes bring in full class definitions, which taking a
 * pointer to a member requires.
 */
#include "bosses/BossComponents.h"

#include "bosses/BossIntro.h"
#include "bosses/BossEvilMech.h"
#include "bosses/BossDemolisher.h"
#include "bosses/BossDestroyer.h"
#include "enemies_e/LaserBoss.h"
#include "bosses/BossFrank.h"
#include "bosses/BossSheriff.h"
#include "bosses/BossMantys.h"
#include "bosses/BossSharky.h"
#include "bosses/BossTheHeart.h"
#include "bosses/BossYmir.h"
#include "bosses/YmirBullet.h"
#include "bosses/PiratesCaptain.h"
#include "bosses/Bulldozer.h"
#include "run_ui/LineController.h"
#include "enemies/EnemyFieldList.h"
#include "engine/audio/Audio.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Rotator.h"
#include "engine/ui/Text.h"
#include "level/TrapDPS.h"
#include "bosses/BossPyroBat.h"
#include "bosses/BossGarm.h"
#include "bosses/BossDevastator.h"
#include "bosses/BossGremlin.h"

namespace {
// The fields the two rocket kinds have in common. T needs no common base for this: the helper only
// asks that T has members of these names, and a kind that lacks one fails to compile at its call.
template <typename T>
auto& RocketFields(engine::ComponentTypeBuilder<T>& r) {
    // The chain returns the builder by reference, so a caller can go on adding fields of its own
    // after the shared ones, as the registration of BulldozerRocket does.
    return r.Field("m_Smoke", &T::m_Smoke)
        .Field("m_Root", &T::m_Root)
        .Field("SHAKE_WHEN_BOOM", &T::SHAKE_WHEN_BOOM)
        .Field("m_BulletData", &T::m_BulletData)
        .Field("m_SpineHolder", &T::m_SpineHolder)
        .Field("m_AnimFly", &T::m_AnimFly)
        .Field("m_AnimBoom", &T::m_AnimBoom)
        .Field("m_RigidBody2D", &T::m_RigidBody2D)
        .Field("m_Collider", &T::m_Collider)
        .Field("m_DamRadius", &T::m_DamRadius)
        .Field("m_TimeFly", &T::m_TimeFly);
}

// The fields a homing bullet's template sets, on each homing kind T.
template <typename T>
auto& HomingBulletFields(engine::ComponentTypeBuilder<T>& r) {
    // The general bullet fields come first and the homing ones are added to the same builder, so a
    // homing kind must have the members that both sets name.
    return ZombieBulletFields(r)
        .Field("m_Root", &T::m_Root)
        .Field("m_Trail", &T::m_Trail)
        .Field("timeStep", &T::timeStep)
        .Field("m_SpeedStart", &T::m_SpeedStart)
        .Field("m_SpeedMax", &T::m_SpeedMax)
        .Field("a", &T::a);
}
}  // namespace

// Each Field call pairs a string with a pointer to a member. The compiler checks the member but
// not the string, so a misspelled string still builds, and renaming a member here leaves the name
// that data uses as it was. Change a string only together with the data that refers to it.
void RegisterBossComponents() {
    // The builder is kept in a variable because it is used twice: the shared helper gets it first,
    // and the class's own fields are chained onto what the helper returns.
    auto mantys = engine::RegisterComponent<BossMantys>("BossMantys");
    // EnemyFields adds what the enemy kinds share, so only the fields particular to the boss
    // follow. A field that every enemy should have belongs in that helper, not in these lists.
    EnemyFields(mantys)
        .Field("m_DamBox", &BossMantys::m_DamBox)
        .Field("m_ChargeMoveSpeed", &BossMantys::m_ChargeMoveSpeed)
        .Field("timeUpdate", &BossMantys::timeUpdate)
        .Field("m_DamBladeStorm", &BossMantys::m_DamBladeStorm)
        .Field("m_DamCharge", &BossMantys::m_DamCharge)
        .Field("numberCharge", &BossMantys::numberCharge);

    // The name in quotes and the type in angle brackets are tied together by this line alone. When
    // a block is copied for a new boss, both must change, and so must the class in each member
    // pointer below.
    auto evilMech = engine::RegisterComponent<BossEvilMech>("BossEvilMech");
    EnemyFields(evilMech)
        .Field("m_DamMachineGun", &BossEvilMech::m_DamMachineGun)
        .Field("m_DamRocketDown", &BossEvilMech::m_DamRocketDown)
        .Field("numberBulletMachineGun", &BossEvilMech::numberBulletMachineGun)
        .Field("deltaTimeBulletMachineGun", &BossEvilMech::deltaTimeBulletMachineGun)
        .Field("rocketStartOffset", &BossEvilMech::rocketStartOffset)
        .Field("stepDistanceRocketDown", &BossEvilMech::stepDistanceRocketDown)
        .Field("m_BulletData", &BossEvilMech::m_BulletData)
        .Field("m_PrefBullet", &BossEvilMech::m_PrefBullet)
        .Field("m_PrefRocket", &BossEvilMech::m_PrefRocket)
        .Field("m_WarningMachineGun", &BossEvilMech::m_WarningMachineGun)
        .Field("m_ParticleDieFX", &BossEvilMech::m_ParticleDieFX);
    // The rocket is a component of its own, apart from the boss that holds m_PrefRocket, so its
    // fields are set on the rocket and not through the boss.
    auto evilRocket = engine::RegisterComponent<EvilMechRocket>("EvilMechRocket");
    // The shared set is all this rocket registers. A field added to RocketFields reaches it and
    // BulldozerRocket alike, so both classes must have the member first.
    RocketFields(evilRocket);
    auto dozerRocket = engine::RegisterComponent<BulldozerRocket>("BulldozerRocket");
    // This kind takes the eleven shared rocket fields and adds three of its own, fourteen in all.
    // The three stay out of the helper because EvilMechRocket would then need them as well.
    RocketFields(dozerRocket)
        .Field("m_AnimLockTarget", &BulldozerRocket::m_AnimLockTarget)
        .Field("m_LineAim", &BulldozerRocket::m_LineAim)
        .Field("m_MoveSpeed", &BulldozerRocket::m_MoveSpeed);

    auto bulldozer = engine::RegisterComponent<Bulldozer>("Bulldozer");
    // The numbered fire points are four separate fields, not a list, so a fifth would need both a
    // new member in the class and a new line here.
    EnemyFields(bulldozer)
        .Field("m_DamBox", &Bulldozer::m_DamBox)
        .Field("m_DamBoxLaser", &Bulldozer::m_DamBoxLaser)
        .Field("m_DamDozerRocket", &Bulldozer::m_DamDozerRocket)
        .Field("m_DamDozerCrush", &Bulldozer::m_DamDozerCrush)
        .Field("m_DamDozerBlast", &Bulldozer::m_DamDozerBlast)
        .Field("m_FirePoint_1", &Bulldozer::m_FirePoint_1)
        .Field("m_FirePoint_2", &Bulldozer::m_FirePoint_2)
        .Field("m_FirePoint_3", &Bulldozer::m_FirePoint_3)
        .Field("m_FirePoint_4", &Bulldozer::m_FirePoint_4)
        .Field("m_PrefRocket", &Bulldozer::m_PrefRocket)
        .Field("m_PrefFootstepDust", &Bulldozer::m_PrefFootstepDust)
        .Field("m_AnimFootstepLeft", &Bulldozer::m_AnimFootstepLeft)
        .Field("m_AnimFootstepRight", &Bulldozer::m_AnimFootstepRight)
        .Field("m_AnimLaser", &Bulldozer::m_AnimLaser)
        .Field("m_ParticleDieFX", &Bulldozer::m_ParticleDieFX);

    auto demolisher = engine::RegisterComponent<BossDemolisher>("BossDemolisher");
    // A member pointer is not bound to an object, so this describes where a value goes in any
    // BossDemolisher and reads or changes none.
    EnemyFields(demolisher)
        .Field("m_SawDamBox", &BossDemolisher::m_SawDamBox)
        .Field("m_TimeFlameThrower", &BossDemolisher::m_TimeFlameThrower)
        .Field("m_AnimFootstepLeft", &BossDemolisher::m_AnimFootstepLeft)
        .Field("m_AnimFootstepRight", &BossDemolisher::m_AnimFootstepRight)
        .Field("m_ParticleDieFX", &BossDemolisher::m_ParticleDieFX)
        .Field("m_FireThrower", &BossDemolisher::m_FireThrower)
        .Field("m_TrailSlash", &BossDemolisher::m_TrailSlash);
    auto sharky = engine::RegisterComponent<BossSharky>("BossSharky");
    // A short list does not mean few settings: the ones BossSharky shares with the other enemies
    // come in through EnemyFields, and just two are its own.
    EnemyFields(sharky)
        .Field("m_DamBox", &BossSharky::m_DamBox)
        .Field("m_DiveMoveSpeed", &BossSharky::m_DiveMoveSpeed);
    auto destroyer = engine::RegisterComponent<BossDestroyer>("BossDestroyer");
    // The first five fields also appear, under the same names, for BossSheriff and BossPyroBat.
    // Each class lists them for itself, so a rename or an addition here does not carry over to the
    // other two.
    EnemyFields(destroyer)
        .Field("m_BulletData", &BossDestroyer::m_BulletData)
        .Field("m_BulletsPerShot", &BossDestroyer::m_BulletsPerShot)
        .Field("m_DeltaTimeBullet", &BossDestroyer::m_DeltaTimeBullet)
        .Field("m_DefaultAimTarget", &BossDestroyer::m_DefaultAimTarget)
        .Field("m_PrefBullet", &BossDestroyer::m_PrefBullet)
        .Field("m_PrefVoltrane", &BossDestroyer::m_PrefVoltrane)
        .Field("m_LaserBeam", &BossDestroyer::m_LaserBeam)
        .Field("m_LaserAimTarget", &BossDestroyer::m_LaserAimTarget)
        .Field("m_DamLaser", &BossDestroyer::m_DamLaser)
        .Field("m_TimePhaseBullet", &BossDestroyer::m_TimePhaseBullet)
        .Field("m_TimePhaseLaser", &BossDestroyer::m_TimePhaseLaser)
        .Field("m_TimeWait", &BossDestroyer::m_TimeWait);
    auto sheriff = engine::RegisterComponent<BossSheriff>("BossSheriff");
    // After the five shooting fields come those of this boss's own skills. The numbers in
    // m_FirePoint1 and m_FirePoint2 follow the name directly, while Bulldozer and BossDevastator
    // write theirs with an underscore; the strings must keep each form.
    EnemyFields(sheriff)
        .Field("m_BulletData", &BossSheriff::m_BulletData)
        .Field("m_BulletsPerShot", &BossSheriff::m_BulletsPerShot)
        .Field("m_DeltaTimeBullet", &BossSheriff::m_DeltaTimeBullet)
        .Field("m_DefaultAimTarget", &BossSheriff::m_DefaultAimTarget)
        .Field("m_PrefBullet", &BossSheriff::m_PrefBullet)
        .Field("m_DamBox", &BossSheriff::m_DamBox)
        .Field("m_PrefEgg", &BossSheriff::m_PrefEgg)
        .Field("m_WoodPickingMoveSpeed", &BossSheriff::m_WoodPickingMoveSpeed)
        .Field("m_DamRulo6", &BossSheriff::m_DamRulo6)
        .Field("m_DamFireInTheEgg", &BossSheriff::m_DamFireInTheEgg)
        .Field("m_DamWoodPicking", &BossSheriff::m_DamWoodPicking)
        .Field("numberRulo6", &BossSheriff::numberRulo6)
        .Field("m_BombSpawnPoint", &BossSheriff::m_BombSpawnPoint)
        .Field("m_FirePoint1", &BossSheriff::m_FirePoint1)
        .Field("m_FirePoint2", &BossSheriff::m_FirePoint2)
        .Field("m_PrefabWarningBomb", &BossSheriff::m_PrefabWarningBomb)
        .Field("m_WarningRulo6", &BossSheriff::m_WarningRulo6)
        .Field("m_ParticleDieFX", &BossSheriff::m_ParticleDieFX)
        .Field("m_AimingLine", &BossSheriff::m_AimingLine)
        .Field("m_AnimLockTarget", &BossSheriff::m_AnimLockTarget);
    auto frank = engine::RegisterComponent<BossFrank>("BossFrank");
    // Punch and throw each have a damage, a time and a range field, so a change to one skill's
    // settings usually touches three lines that do not stand together.
    EnemyFields(frank)
        .Field("m_DamBox", &BossFrank::m_DamBox)
        .Field("m_DamPunch", &BossFrank::m_DamPunch)
        .Field("m_DamThrow", &BossFrank::m_DamThrow)
        .Field("m_TimeSkill_Punch", &BossFrank::m_TimeSkill_Punch)
        .Field("m_TimeSkill_Throw", &BossFrank::m_TimeSkill_Throw)
        .Field("m_RangePunch", &BossFrank::m_RangePunch)
        .Field("m_RangeThrow", &BossFrank::m_RangeThrow);
    auto heart = engine::RegisterComponent<BossTheHeart>("BossTheHeart");
    // The spelling m_AnimRotatioMachine is the same in the string and in the member. Correcting
    // the member is a matter for the code alone, but correcting the string changes the name that
    // data must use.
    EnemyFields(heart)
        .Field("m_AnimRotatioMachine", &BossTheHeart::m_AnimRotatioMachine)
        .Field("m_SmokeParticle1", &BossTheHeart::m_SmokeParticle1)
        .Field("m_SmokeParticle2", &BossTheHeart::m_SmokeParticle2)
        .Field("m_FakeHeartParent", &BossTheHeart::m_FakeHeartParent)
        .Field("m_RotationMachine", &BossTheHeart::m_RotationMachine)
        .Field("m_Rotation", &BossTheHeart::m_Rotation)
        .Field("m_ParticleDieFX", &BossTheHeart::m_ParticleDieFX)
        .Field("m_SoundBeat", &BossTheHeart::m_SoundBeat);
    auto captain = engine::RegisterComponent<PiratesCaptain>("PiratesCaptain");
    // No field named for damage is listed here, unlike for many of the other bosses; of its own,
    // this class registers bullet data, three prefabs and a warning.
    EnemyFields(captain)
        .Field("m_BulletData", &PiratesCaptain::m_BulletData)
        .Field("m_PrefCannon", &PiratesCaptain::m_PrefCannon)
        .Field("m_PrefKeg", &PiratesCaptain::m_PrefKeg)
        .Field("m_PrefBladeWave", &PiratesCaptain::m_PrefBladeWave)
        .Field("m_CannonWarning", &PiratesCaptain::m_CannonWarning);

    auto ymir = engine::RegisterComponent<BossYmir>("BossYmir");
    // m_DamChasingBullet, m_ThrowPoint, m_ChasingBulletPoint and m_ListBoomDie are registered for
    // BossGremlin too, but through that class's own members, so the two lists must be kept up
    // separately.
    EnemyFields(ymir)
        .Field("m_DamGroundingMissile", &BossYmir::m_DamGroundingMissile)
        .Field("m_DamIceShard", &BossYmir::m_DamIceShard)
        .Field("m_DamChasingBullet", &BossYmir::m_DamChasingBullet)
        .Field("m_ThrowPoint", &BossYmir::m_ThrowPoint)
        .Field("m_ChasingBulletPoint", &BossYmir::m_ChasingBulletPoint)
        .Field("m_ListBoomDie", &BossYmir::m_ListBoomDie)
        .Field("m_PrefabYmirBullet", &BossYmir::m_PrefabYmirBullet)
        .Field("m_PrefabIceShard", &BossYmir::m_PrefabIceShard)
        .Field("m_PrefabGroundingMissile", &BossYmir::m_PrefabGroundingMissile)
        .Field("m_PrefabSnowBomb", &BossYmir::m_PrefabSnowBomb)
        .Field("m_AimingLine", &BossYmir::m_AimingLine)
        .Field("m_AimPoint", &BossYmir::m_AimPoint)
        .Field("m_AnimFire", &BossYmir::m_AnimFire);
    auto ymirBullet = engine::RegisterComponent<YmirBullet>("YmirBullet");
    // YmirBullet adds nothing to the homing set, so no chain follows. The result of the helper can
    // be dropped because the fields were added to the builder it was given.
    HomingBulletFields(ymirBullet);

    // With no shared helper to call, the fields can be chained straight onto the returned builder
    // and no variable is needed.
    engine::RegisterComponent<BossIntro>("BossIntro")
        .Field("m_AnimIntro", &BossIntro::m_AnimIntro)
        .Field("m_LbBossName", &BossIntro::m_LbBossName)
        .Field("m_LbBossIntro", &BossIntro::m_LbBossIntro)
        .Field("m_BossAnimParent", &BossIntro::m_BossAnimParent)
        .Field("m_TimeShow", &BossIntro::m_TimeShow);
    engine::RegisterComponent<CannonWarning>("CannonWarning").Field("m_AnimWarning", &CannonWarning::m_AnimWarning);

    auto pyroBat = engine::RegisterComponent<BossPyroBat>("BossPyroBat");
    // The first six fields carry the same names as in BossDestroyer's list, m_PrefVoltrane
    // included; the dive fields and the trail are this boss's own.
    EnemyFields(pyroBat)
        .Field("m_BulletData", &BossPyroBat::m_BulletData)
        .Field("m_BulletsPerShot", &BossPyroBat::m_BulletsPerShot)
        .Field("m_DeltaTimeBullet", &BossPyroBat::m_DeltaTimeBullet)
        .Field("m_DefaultAimTarget", &BossPyroBat::m_DefaultAimTarget)
        .Field("m_PrefBullet", &BossPyroBat::m_PrefBullet)
        .Field("m_PrefVoltrane", &BossPyroBat::m_PrefVoltrane)
        .Field("m_DiveDamBox", &BossPyroBat::m_DiveDamBox)
        .Field("m_Trail", &BossPyroBat::m_Trail)
        .Field("m_DiveSpeed", &BossPyroBat::m_DiveSpeed)
        .Field("m_DiveRange", &BossPyroBat::m_DiveRange);
    auto garm = engine::RegisterComponent<BossGarm>("BossGarm");
    // Slam and fire breath have a damage and a range field each. maxDog has no prefix because the
    // string repeats the member's name exactly, as it does throughout these lists.
    EnemyFields(garm)
        .Field("m_JumpHeight", &BossGarm::m_JumpHeight)
        .Field("m_DamBox", &BossGarm::m_DamBox)
        .Field("m_DamSlam", &BossGarm::m_DamSlam)
        .Field("m_DamFireBreath", &BossGarm::m_DamFireBreath)
        .Field("m_RangeSlam", &BossGarm::m_RangeSlam)
        .Field("m_RangeFireBreath", &BossGarm::m_RangeFireBreath)
        .Field("maxDog", &BossGarm::maxDog)
        .Field("m_PrefBullet", &BossGarm::m_PrefBullet)
        .Field("m_PrefDog", &BossGarm::m_PrefDog)
        .Field("m_PrefFXLand", &BossGarm::m_PrefFXLand)
        .Field("m_FXLandSpot", &BossGarm::m_FXLandSpot);
    // Nine of these fields are also in RocketFields, but that helper asks for m_Smoke and
    // SHAKE_WHEN_BOOM as well, which are not registered here. The list is therefore written out,
    // with AUTO_ROTATE and the two effects added.
    engine::RegisterComponent<GarmFireBullet>("GarmFireBullet")
        .Field("m_DamRadius", &GarmFireBullet::m_DamRadius)
        .Field("m_BulletData", &GarmFireBullet::m_BulletData)
        .Field("m_SpineHolder", &GarmFireBullet::m_SpineHolder)
        .Field("m_AnimFly", &GarmFireBullet::m_AnimFly)
        .Field("m_AnimBoom", &GarmFireBullet::m_AnimBoom)
        .Field("m_RigidBody2D", &GarmFireBullet::m_RigidBody2D)
        .Field("m_Collider", &GarmFireBullet::m_Collider)
        .Field("AUTO_ROTATE", &GarmFireBullet::AUTO_ROTATE)
        .Field("m_FXFire", &GarmFireBullet::m_FXFire)
        .Field("m_FXBoom", &GarmFireBullet::m_FXBoom)
        .Field("m_Root", &GarmFireBullet::m_Root)
        .Field("m_TimeFly", &GarmFireBullet::m_TimeFly);
    auto devastator = engine::RegisterComponent<BossDevastator>("BossDevastator");
    // The two saw boxes, fire points and trails are registered one by one, while the drum
    // positions go in as the single field m_ListDrumPos.
    EnemyFields(devastator)
        .Field("m_SawDamBox_1", &BossDevastator::m_SawDamBox_1)
        .Field("m_SawDamBox_2", &BossDevastator::m_SawDamBox_2)
        .Field("m_DamBouncingGrenade", &BossDevastator::m_DamBouncingGrenade)
        .Field("m_DamFuelTank", &BossDevastator::m_DamFuelTank)
        .Field("m_DamBouncingSawBlade", &BossDevastator::m_DamBouncingSawBlade)
        .Field("numberFuelTank", &BossDevastator::numberFuelTank)
        .Field("numberBouncingGrenade", &BossDevastator::numberBouncingGrenade)
        .Field("numberBouncingSawBlade", &BossDevastator::numberBouncingSawBlade)
        .Field("m_DeltaTimeGrenade", &BossDevastator::m_DeltaTimeGrenade)
        .Field("m_ParticleDieFX", &BossDevastator::m_ParticleDieFX)
        .Field("m_FirePoint_1", &BossDevastator::m_FirePoint_1)
        .Field("m_FirePoint_2", &BossDevastator::m_FirePoint_2)
        .Field("m_ListDrumPos", &BossDevastator::m_ListDrumPos)
        .Field("m_PrefDrum", &BossDevastator::m_PrefDrum)
        .Field("m_PrefBouncingBullet", &BossDevastator::m_PrefBouncingBullet)
        .Field("m_SawBlade", &BossDevastator::m_SawBlade)
        .Field("m_Trail1", &BossDevastator::m_Trail1)
        .Field("m_Trail2", &BossDevastator::m_Trail2);
    auto drum = engine::RegisterComponent<DevastatorDrum>("DevastatorDrum");
    // The drum builds on the thrown-bullet helper, not on the rocket or homing one, and adds three
    // fields. Its fire is a separate component, registered next with its own burn time.
    ThrowerBulletFields(drum)
        .Field("m_PrefabFireFX", &DevastatorDrum::m_PrefabFireFX)
        .Field("m_Dam", &DevastatorDrum::m_Dam)
        .Field("m_AnimDrum", &DevastatorDrum::m_AnimDrum);
    engine::RegisterComponent<DevastatorDrumFire>("DevastatorDrumFire")
        .Field("m_AnimFire", &DevastatorDrumFire::m_AnimFire)
        .Field("m_BeamTrap", &DevastatorDrumFire::m_BeamTrap)
        .Field("m_TimeBurn", &DevastatorDrumFire::m_TimeBurn);

    auto gremlin = engine::RegisterComponent<BossGremlin>("BossGremlin");
    // The damage, point and prefab fields are grouped by kind and not by skill, so a new skill
    // here is likely to need a line in more than one group.
    EnemyFields(gremlin)
        .Field("m_DamThrowGift", &BossGremlin::m_DamThrowGift)
        .Field("m_DamDropGift", &BossGremlin::m_DamDropGift)
        .Field("m_DamChasingBullet", &BossGremlin::m_DamChasingBullet)
        .Field("m_ThrowPoint", &BossGremlin::m_ThrowPoint)
        .Field("m_ChasingBulletPoint", &BossGremlin::m_ChasingBulletPoint)
        .Field("m_ListDropPoint", &BossGremlin::m_ListDropPoint)
        .Field("m_ListBoomDie", &BossGremlin::m_ListBoomDie)
        .Field("m_PrefabGremlinBullet", &BossGremlin::m_PrefabGremlinBullet)
        .Field("m_PrefabDropGift", &BossGremlin::m_PrefabDropGift)
        .Field("m_PrefabThrowGift", &BossGremlin::m_PrefabThrowGift)
        .Field("m_Trail", &BossGremlin::m_Trail);
    auto gremlinBullet = engine::RegisterComponent<GremlinBullet>("GremlinBullet");
    // This is the second user of the homing set, next to YmirBullet: a field that only one of them
    // has must be chained after the call and not put into the helper.
    HomingBulletFields(gremlinBullet);
}

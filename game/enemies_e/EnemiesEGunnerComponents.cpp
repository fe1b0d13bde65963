// Registration of the gunners with weapon images and the poggy mini-bosses, each with the patrol
// runner's fields and its own.
#include "enemies_e/AttackFireFields.h"
#include "enemies_e/E_ClassPoggy.h"
#include "enemies_e/E_GunController.h"
#include "enemies_e/EnemiesEComponents.h"
#include "enemies_e/TriggerGround.h"
#include "engine/render/ParticleSystem.h"
#include "run_ui/LineController.h"

namespace {

// Layers the weapon-image gunners on the patrol runner's set. All three gunner kinds pass through
// here, so each of them must have the aiming line and both m_IgnoreGun members.
template <typename T>
auto& GunnerKindFields(engine::ComponentTypeBuilder<T>& r) {
    return PatrolRunnerFields(r)
        .Field("m_AimingLine", &T::m_AimingLine)
        .Field("m_IgnoreGun", &T::m_IgnoreGun)
        .Field("m_IgnoreGunTypeOnAnim", &T::m_IgnoreGunTypeOnAnim);
}

// The poggies share the patrol base with the gunners but not the gun fields, hence a separate
// template.
template <typename T>
auto& PoggyKindFields(engine::ComponentTypeBuilder<T>& r) {
    return PatrolRunnerFields(r)
        .Field("m_NormalShotPos", &T::m_NormalShotPos)
        .Field("m_WallCheckDir", &T::m_WallCheckDir);
}
}  // namespace

// Has external linkage so that RegisterEnemiesEComponents can call it from another source file;
// the two templates above stay private to this one.
void RegisterGunnerAndPoggyKinds() {
    auto gunner = engine::RegisterComponent<E_GunController>("E_GunController");
    GunnerKindFields(gunner);
    auto yeti = engine::RegisterComponent<E_ClassYeti>("E_ClassYeti");
    GunnerKindFields(yeti);
    auto snowman = engine::RegisterComponent<E_ClassSnowMen>("E_ClassSnowMen");
    // The snowman is the one gunner here with keys of its own, five of them, chained after the
    // shared three.
    GunnerKindFields(snowman)
        .Field("m_DamRadius", &E_ClassSnowMen::m_DamRadius)
        .Field("m_Weapon3PrefabName", &E_ClassSnowMen::m_Weapon3PrefabName)
        .Field("m_Weapon3ConfigName", &E_ClassSnowMen::m_Weapon3ConfigName)
        .Field("AOESpawn", &E_ClassSnowMen::AOESpawn)
        .Field("AOEEffect", &E_ClassSnowMen::AOEEffect);
    auto rocket = engine::RegisterComponent<E_ClassRocketPoggy>("E_ClassRocketPoggy");
    // The launcher, time and missile prefab keys belong to the rocket kind alone; the laser kind
    // swaps them for a single m_LaserObj.
    PoggyKindFields(rocket)
        .Field("m_MissileLauncher", &E_ClassRocketPoggy::m_MissileLauncher)
        .Field("ICBMTotalTime", &E_ClassRocketPoggy::ICBMTotalTime)
        .Field("m_PrefabMissile", &E_ClassRocketPoggy::m_PrefabMissile);
    auto laser = engine::RegisterComponent<E_ClassLaserPoggy>("E_ClassLaserPoggy");
    PoggyKindFields(laser).Field("m_LaserObj", &E_ClassLaserPoggy::m_LaserObj);
    auto mecha = engine::RegisterComponent<E_ClassMechaPoggy>("E_ClassMechaPoggy");
    // No keys beyond the shared poggy set.
    PoggyKindFields(mecha);
    auto grower = engine::RegisterComponent<E_ClassPoggyGrower>("E_ClassPoggyGrower");
    // These two switches are bound for the grower only, so the other poggies have no such keys.
    PoggyKindFields(grower)
        .Field("m_AllowFire", &E_ClassPoggyGrower::m_AllowFire)
        .Field("m_LookToHero", &E_ClassPoggyGrower::m_LookToHero);
}

/*
 * Binds the gun layer's component types, and chosen members of each, to text names in the engine's
 * component registry. Three templates hold the field lists that bullets, gun effects and damage
 * zones have in common, and the other types spell out their own lists. RegisterWeaponsComponents
 * runs all of these registrations and also gives InGameManager its way to find the hero. The field
 * strings are separate from the member pointers beside them: renaming a member leaves its string
 * as it was, and the compiler does not notice when the two differ.
 */
#include "weapons/WeaponsComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "weapons/BulletController.h"
#include "app/AudioSource.h"
#include "engine/render/LightningBolt.h"
#include "weapons/AOEDamFX.h"
#include "weapons/BulletKinds.h"
#include "weapons/DamFX.h"
#include "weapons/GunDPS.h"
#include "run_ui/LineController.h"
#include "weapons/GunSideObjects.h"
#include "weapons/E_BulletTriggerProcess.h"
#include "weapons/GunEffect.h"
#include "weapons/TextDamEffect.h"
#include "weapons/WeaponHighlight.h"

namespace {
// Each type passed in must have all six members, its own or inherited, and accessible from here,
// or the instantiation does not compile. It returns nothing, unlike the two templates below, so a
// caller cannot chain further fields; an effect with a field of its own needs the builder returned
// first.
template <typename T>
void RegisterGunEffect(const char* name) {
    engine::RegisterComponent<T>(name)
        .Field("m_SkeletonAnim", &T::m_SkeletonAnim)
        .Field("m_BulletColor", &T::m_BulletColor)
        .Field("m_BulletSize", &T::m_BulletSize)
        .Field("m_BulletType", &T::m_BulletType)
        .Field("m_Particle", &T::m_Particle)
        .Field("m_IsCustomFX", &T::m_IsCustomFX);
}

// Binds the fourteen fields that the bullet types share and returns the builder, so that a caller
// can chain the fields only its type has. A field added here is bound for every type registered
// through this template, so each of them must have that member.
template <typename T>
engine::ComponentTypeBuilder<T> RegisterBullet(const char* name) {
    return engine::RegisterComponent<T>(name)
        .Field("m_ImpactPrefab", &T::m_ImpactPrefab)
        .Field("m_DamPrefab", &T::m_DamPrefab)
        .Field("m_PrefabCritBullet", &T::m_PrefabCritBullet)
        .Field("m_SkeletonAnim", &T::m_SkeletonAnim)
        .Field("_BulletSprite", &T::_BulletSprite)
        .Field("m_Trail", &T::m_Trail)
        .Field("m_Particle", &T::m_Particle)
        .Field("m_PhysicCollider", &T::m_PhysicCollider)
        .Field("m_RB", &T::m_RB)
        .Field("m_CurAnimName", &T::m_CurAnimName)
        .Field("m_AOEDamOnlyOneOnPierce", &T::m_AOEDamOnlyOneOnPierce)
        .Field("m_CountFireCrackerBullet", &T::m_CountFireCrackerBullet)
        .Field("m_FireCrackerBulletSpeed", &T::m_FireCrackerBulletSpeed)
        .Field("BillzardBulletsPerShot", &T::BillzardBulletsPerShot);
}

// Works like RegisterBullet for components that deal damage through a collider: three shared
// fields, then whatever the caller chains on the returned builder.
template <typename T>
engine::ComponentTypeBuilder<T> RegisterDamageZone(const char* name) {
    return engine::RegisterComponent<T>(name)
        .Field("m_Collider", &T::m_Collider)
        .Field("m_TimeStep", &T::m_TimeStep)
        .Field("IS_DMG_OVER_WALL", &T::IS_DMG_OVER_WALL);
}
}  // namespace

// The hook is a static of InGameManager and replaces whatever was assigned to it before. The
// registrations after it do not use one another's results.
void RegisterWeaponsComponents() {
    // The play-time services find the run's hero through this layer, which knows the hero's type.
    InGameManager::s_FindHero = [](InGameManager& self) {
        // The search runs only while m_Hero is empty, so repeated calls cost little once a hero is
        // found. If none is in the scene yet, the field stays empty and a later call searches
        // again.
        if (!self.m_Hero) self.m_Hero = engine::FindObjectOfType<HeroController>();
    };
    // Types with no fields beyond the shared list still need a call each, because the type and its
    // text name are bound together per call.
    RegisterBullet<BulletController>("BulletController");
    RegisterBullet<BlizzardGun>("BlizzardGun");
    RegisterBullet<CritBulletController>("CritBulletController");
    RegisterBullet<CurveBulletController>("CurveBulletController");
    RegisterBullet<FollowBulletController>("FollowBulletController");
    // The builder is typed to BoomerangBullet, which lets the chain go on with a member that the
    // shared list does not know.
    RegisterBullet<BoomerangBullet>("BoomerangBullet").Field("m_IsMoveBackByEnemy", &BoomerangBullet::m_IsMoveBackByEnemy);
    RegisterBullet<ElectricBullet>("ElectricBullet")
        .Field("IS_ELECTRIC_CRIT", &ElectricBullet::IS_ELECTRIC_CRIT)
        .Field("m_PrefabLightningBolt", &ElectricBullet::m_PrefabLightningBolt);
    // Six fields follow the shared fourteen, twenty in all. m_ParticleSystem and m_FireCrackTrail
    // are bound in addition to the shared m_Particle and m_Trail and do not replace them.
    RegisterBullet<FireCracker>("FireCracker")
        .Field("m_Sprite1", &FireCracker::m_Sprite1)
        .Field("m_Sprite2", &FireCracker::m_Sprite2)
        .Field("m_Glow1", &FireCracker::m_Glow1)
        .Field("m_Glow2", &FireCracker::m_Glow2)
        .Field("m_ParticleSystem", &FireCracker::m_ParticleSystem)
        .Field("m_FireCrackTrail", &FireCracker::m_FireCrackTrail);
    // This type goes through the bullet template too, so it must keep the full set of shared
    // bullet members.
    RegisterBullet<FragBulletConfig>("FragBulletConfig");
    // Registered directly, so none of the shared bullet fields are bound for it. Its name differs
    // from "FireCracker" in letter case as well as in its ending.
    engine::RegisterComponent<FirecrackerShot>("FirecrackerShot")
        .Field("fireSprite1", &FirecrackerShot::fireSprite1)
        .Field("fireSprite2", &FirecrackerShot::fireSprite2)
        .Field("m_RoundPerSecond", &FirecrackerShot::m_RoundPerSecond)
        .Field("m_height", &FirecrackerShot::m_height);
    engine::RegisterComponent<ElectricFireController>("ElectricFireController")
        .Field("m_LightingPath", &ElectricFireController::m_LightingPath)
        .Field("m_EmissionSound", &ElectricFireController::m_EmissionSound)
        .Field("m_EmissionParticleSystem", &ElectricFireController::m_EmissionParticleSystem);
    // This list resembles the gun effects' but does not fit their template: the particle field is
    // m_ParticleFX, not m_Particle, and no bullet colour, size or type is bound.
    engine::RegisterComponent<AOEDamFX>("AOEDamFX")
        .Field("m_AOERange", &AOEDamFX::m_AOERange)
        .Field("m_TimeLife", &AOEDamFX::m_TimeLife)
        .Field("m_IsCustomFX", &AOEDamFX::m_IsCustomFX)
        .Field("REQUIRE_SHAKE_CAM", &AOEDamFX::REQUIRE_SHAKE_CAM)
        .Field("m_SkeletonAnim", &AOEDamFX::m_SkeletonAnim)
        .Field("m_ParticleFX", &AOEDamFX::m_ParticleFX);
    RegisterDamageZone<GunDPS>("GunDPS");
    // Ends with four bound fields, the three of the damage zones and m_FXFire, while GunDPS above
    // has just the three.
    RegisterDamageZone<FireThrowerGun>("FireThrowerGun").Field("m_FXFire", &FireThrowerGun::m_FXFire);
    engine::RegisterComponent<CartoucheController>("CartoucheController")
        .Field("m_RigidBody", &CartoucheController::m_RigidBody)
        .Field("m_Sprite", &CartoucheController::m_Sprite);
    // mHero is a field of the beam itself. The s_FindHero hook fills only InGameManager's m_Hero,
    // so the beam's hero has to be set separately.
    engine::RegisterComponent<BeamController>("BeamController")
        .Field("beamLineRendererPrefab", &BeamController::beamLineRendererPrefab)
        .Field("beamStartPrefab", &BeamController::beamStartPrefab)
        .Field("beamEndPrefab", &BeamController::beamEndPrefab)
        .Field("textureScrollSpeed", &BeamController::textureScrollSpeed)
        .Field("textureLengthScale", &BeamController::textureLengthScale)
        .Field("direct", &BeamController::direct)
        .Field("mHero", &BeamController::mHero)
        .Field("subBeam", &BeamController::subBeam)
        .Field("maxLenght", &BeamController::maxLenght);
    engine::RegisterComponent<BulletLine>("BulletLine")
        .Field("length", &BulletLine::length)
        .Field("m_LineController", &BulletLine::m_LineController);
    engine::RegisterComponent<BrainEffectController>("BrainEffectController")
        .Field("m_RigidBody", &BrainEffectController::m_RigidBody)
        .Field("m_StateFlying", &BrainEffectController::m_StateFlying)
        .Field("m_StateLanding", &BrainEffectController::m_StateLanding)
        .Field("m_TrailRender", &BrainEffectController::m_TrailRender)
        .Field("m_Color", &BrainEffectController::m_Color);
    engine::RegisterComponent<BouncingBullet>("BouncingBullet")
        .Field("m_ShotDirCenter", &BouncingBullet::m_ShotDirCenter)
        .Field("m_ShotDirObj", &BouncingBullet::m_ShotDirObj)
        .Field("m_Rigibody", &BouncingBullet::m_Rigibody);
    engine::RegisterComponent<E_BulletTriggerProcess>("E_BulletTriggerProcess")
        .Field("m_BulletMain", &E_BulletTriggerProcess::m_BulletMain)
        .Field("m_BoxCollider", &E_BulletTriggerProcess::m_BoxCollider);
    // These four bind exactly the same six fields, so a change to RegisterGunEffect reaches all of
    // them at once.
    RegisterGunEffect<GunEffect>("GunEffect");
    RegisterGunEffect<GunDamEffect>("GunDamEffect");
    RegisterGunEffect<GunImpactEffect>("GunImpactEffect");
    RegisterGunEffect<VoltraneEffect>("VoltraneEffect");
    engine::RegisterComponent<TextDamEffect>("TextDamEffect")
        .Field("m_LbDam", &TextDamEffect::m_LbDam)
        .Field("m_ColorDam", &TextDamEffect::m_ColorDam)
        .Field("m_ColorCrit", &TextDamEffect::m_ColorCrit)
        .Field("m_ColorSkill", &TextDamEffect::m_ColorSkill)
        .Field("m_ColorBuff", &TextDamEffect::m_ColorBuff);
    engine::RegisterComponent<DamFX>("DamFX")
        .Field("m_DamEffect", &DamFX::m_DamEffect)
        .Field("m_FX", &DamFX::m_FX);
    engine::RegisterComponent<WeaponHighlight>("WeaponHighlight")
        .Field("m_SpriteMask", &WeaponHighlight::m_SpriteMask)
        .Field("m_WeaponSprite", &WeaponHighlight::m_WeaponSprite);
    // Bound by name alone: none of its members can be reached through a field string registered
    // here.
    engine::RegisterComponent<WeaponBoxController>("WeaponBoxController");
}

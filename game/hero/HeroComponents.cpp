/*
 * Makes the hero's components available to templates by tying data names to C++ types and members.
 * The two codecs teach the field system to check, read and copy the values it cannot handle as
 * plain fields: the hero record and the equipment hook. They stand above the registrations because
 * a template specialization must be declared before the first use that would instantiate it.
 * RegisterHeroComponents runs the two local registration functions and then the one declared with
 * the animation handlers.
 */
#include "hero/HeroComponents.h"

#include "hero/HeroAnimHandler.h"

#include <nlohmann/json.hpp>

#include "content/BuiltInConfig.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "hero/CharacterBase.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroEquipmentManager.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "run_ui/LineController.h"
#include "run_ui/OnPlatformDetect.h"
#include "weapons/WeaponModel.h"
#include "run_ui/BloodBar.h"

// A hero template carries its base record as an object of the record's field names; the class's
// default gun is loaded when the record names none.
template <>
struct engine::FieldCodec<std::shared_ptr<HeroModel>> {
    // Looks only at the outer shape; what the object holds is left to HeroConfig::ReadHero. Null
    // is valid and means a template without a record.
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_null() || j.is_object()) return true;
        e = "expected a hero record (object) or null";
        return false;
    }
    // A value of the wrong kind returns false with the reason in e and leaves out untouched. Null
    // clears out and counts as success.
    static bool Read(const nlohmann::json& j, std::shared_ptr<HeroModel>& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        // The gun must be filled in before the test below, or a record that relies on its class's
        // default gun would be reported as having none.
        auto hero = HeroConfig::ReadHero(j, "hero template");
        hero->LoadDefaultGunIfMissing();
        hero->Normalize();
        // A missing gun is only logged: the record is still stored and the read succeeds, so code
        // that uses m_Weapon has to expect null.
        if (!hero->m_Weapon) engine::LogError("Hero record '{}' has no gun nor a default one", hero->m_NameCode);
        out = hero;
        return true;
    }
    // Copying just the pointer would leave the template and its copies sharing one record. Clone
    // gives the copy a record of its own, and an empty source stays empty.
    static void Copy(const std::shared_ptr<HeroModel>& src, std::shared_ptr<HeroModel>& dst, const CloneMap&) {
        dst = src ? src->Clone() : nullptr;
    }
};

// An equipment hook on a hero template: {"gearType": 0, "slot": "...", "templateSkin": "...",
// "templateAttachment": "..."}.
template <>
struct engine::FieldCodec<HeroEquipmentManager::EquipHook> {
    // The null default makes a missing slot fail the same string test as a slot of the wrong type.
    // An empty string still passes, and the other keys are not looked at here.
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_object() && j.value("slot", nlohmann::json()).is_string()) return true;
        e = "expected an equipment hook with a slot name";
        return false;
    }
    // Only the slot is required. {"slot": "hat"} gives gear type 0 and two empty template names,
    // while a value that is not an object, or has no slot, leaves out as it was.
    static bool Read(const nlohmann::json& j, HeroEquipmentManager::EquipHook& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        out.gearType = static_cast<GearType>(j.value("gearType", 0));
        out.slot = j.value("slot", "");
        out.templateSkin = j.value("templateSkin", "");
        out.templateAttachment = j.value("templateAttachment", "");
        return true;
    }
    static void Copy(const HeroEquipmentManager::EquipHook& src, HeroEquipmentManager::EquipHook& dst, const CloneMap&) {
        dst = src;
    }
};

namespace {

// The strings are the names used in template data and the member pointers say where each value
// goes. Renaming a member needs only its pointer changed here; changing a string also means
// changing the templates that use it.
void RegisterController() {
    using H = HeroController;
    engine::RegisterComponent<H>("HeroController")
        .Field("m_HeroData", &H::m_HeroData)
        .Field("IS_FEMALE", &H::IS_FEMALE)
        .Field("SHOW_BLOOD", &H::SHOW_BLOOD)
        .Field("m_RigidBody", &H::m_RigidBody)
        .Field("m_PhysicsCollider", &H::m_PhysicsCollider)
        .Field("m_HitBox", &H::m_HitBox)
        .Field("m_OnPlatformDetect", &H::m_OnPlatformDetect)
        .Field("m_BloodBar", &H::m_BloodBar)
        .Field("m_ReloadPrg", &H::m_ReloadPrg)
        .Field("m_LbReload", &H::m_LbReload)
        .Field("m_LbHP", &H::m_LbHP)
        .Field("m_ReloadIcon", &H::m_ReloadIcon)
        .Field("m_OutOfRange", &H::m_OutOfRange)
        .Field("m_TextDamSpawner", &H::m_TextDamSpawner)
        .Field("m_LbState", &H::m_LbState)
        .Field("m_FXHPUp", &H::m_FXHPUp)
        .Field("m_FXSpeedUp", &H::m_FXSpeedUp)
        .Field("m_ScaleHitBoxCrouch", &H::m_ScaleHitBoxCrouch)
        .Field("m_FrictionWallHug", &H::m_FrictionWallHug)
        .Field("m_PrefabAimTarget", &H::m_PrefabAimTarget)
        .Field("m_DefaultAimTarget", &H::m_DefaultAimTarget)
        .Field("m_AimingLine", &H::m_AimingLine)
        .Field("m_AimController", &H::m_AimController)
        .Field("m_FirePoint", &H::m_FirePoint)
        .Field("m_HeroReviveFX", &H::m_HeroReviveFX)
        .Field("m_PrefabMainBullet", &H::m_PrefabMainBullet)
        .Field("m_PrefabSideBullet", &H::m_PrefabSideBullet)
        .Field("m_PrefabTailBullet", &H::m_PrefabTailBullet)
        .Field("m_PrefabSpreadBullet", &H::m_PrefabSpreadBullet)
        .Field("m_PrefabFragBullet", &H::m_PrefabFragBullet)
        .Field("m_PrefabCritBullet", &H::m_PrefabCritBullet)
        .Field("m_PrefabBuckShot", &H::m_PrefabBuckShot)
        .Field("m_PrefabVoltrane", &H::m_PrefabVoltrane)
        .Field("m_PrefabVoltraneSpecial", &H::m_PrefabVoltraneSpecial)
        .Field("m_CartoucheSmall", &H::m_CartoucheSmall)
        .Field("m_FireCrackerPrefab", &H::m_FireCrackerPrefab)
        .Field("m_BlizzardPrefab", &H::m_BlizzardPrefab)
        .Field("m_AuraShield", &H::m_AuraShield)
        .Field("m_DaneriaPetPrefab", &H::m_DaneriaPetPrefab)
        .Field("m_SpineHolder", &H::m_SpineHolder)
        .Field("m_SkeletonAnim", &H::m_SkeletonAnim)
        .Field("m_EquipManager", &H::m_EquipManager)
        .Field("m_SkinName", &H::m_SkinName)
        .Field("m_Shadow", &H::m_Shadow)
        .Field("m_AnimParachute", &H::m_AnimParachute)
        .Field("m_AnimJetpack", &H::m_AnimJetpack)
        .Field("m_ParticleJetpack", &H::m_ParticleJetpack)
        .Field("m_LowPositionBox", &H::m_LowPositionBox)
        .Field("TitanModeDamRate", &H::TitanModeDamRate)
        .Field("_OnEventEndless", &H::_OnEventEndless)
        .Field("_FlyControl", &H::_FlyControl);
}

// Types registered without a Field call can still be named by a template, but take no values from
// it. A new member that templates should set needs its own Field entry here.
void RegisterParts() {
    engine::RegisterComponent<CharacterMoveController>("CharacterMoveController");
    engine::RegisterComponent<HeroHitboxController>("HeroHitboxController");
    engine::RegisterComponent<HeroPos>("HeroPos")
        .Field("m_HeroAva", &HeroPos::m_HeroAva)
        .Field("m_Delta", &HeroPos::m_Delta)
        .Field("m_ArrowRoot", &HeroPos::m_ArrowRoot);
    engine::RegisterComponent<HeroReviveFX>("HeroReviveFX")
        .Field("m_ImgAutoRevive", &HeroReviveFX::m_ImgAutoRevive)
        .Field("m_AnimImmortalShield", &HeroReviveFX::m_AnimImmortalShield);
    engine::RegisterComponent<AimTargetController>("AimTargetController").Field("m_Anim", &AimTargetController::m_Anim);
    engine::RegisterComponent<HitMarkTarget>("HitMarkTarget").Field("m_Anim", &HitMarkTarget::m_Anim);
    // The equippables field holds the equipment hooks, so its entries go through the EquipHook
    // codec above: each must be an object with a slot name.
    engine::RegisterComponent<HeroEquipmentManager>("HeroEquipmentManager")
        .Field("applyPMA", &HeroEquipmentManager::applyPMA)
        .Field("equippables", &HeroEquipmentManager::equippables)
        .Field("skeletonAnimation", &HeroEquipmentManager::skeletonAnimation);
}

}  // namespace

// Must run before a hero template that names these components is loaded.
void RegisterHeroComponents() {
    RegisterController();
    RegisterParts();
    RegisterHeroAnimHandlers();
}

// The hero's gun and looks: taking the hero data's gun with its templates and picture, the flame gun of
// the flame perk, the hero and gun skins, the versus-mode skill cooldowns and the damage-per-second
// figure.
#include <random>

#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/HeroTables.h"
#include "engine/core/ObjectPool.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroEquipmentManager.h"
#include "hero/HeroModel.h"
#include "hero/HeroSkill.h"
#include "run/GameDataManager.h"
#include "weapons/BulletController.h"
#include "weapons/GunDPS.h"

namespace {
// The paths and skin names below are looked up at run time, so they must match the asset and
// skeleton data exactly. A wrong one gives no compile error, just an empty load or a failed
// lookup.
const char* const kFireThrowerGunPath = "Prefabs/GamePlay/Weapon/Special/FireThrowerGun";
const char* const kDamElectricPath = "Prefabs/GamePlay/Weapon/Effect/DamElectric";
const char* const kFallbackSkin = "skin_1";
const char* const kDefaultSkin = "default";

// Text made of whitespace alone gives an empty string, which the callers treat as "no skin
// chosen". With "  a b " the first kept index is 2 and the last is 4, so three characters remain:
// "a b".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Answers false for a missing animation component or missing skeleton data, so callers can ask
// before the skeleton is loaded.
bool HasSkin(engine::anim::SkeletonAnimation* anim, const std::string& name) {
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    return data && data->FindSkin(name);
}

// The skin a skeleton can show for a name: the name, else "skin_1", else "default".
std::string ShownSkin(engine::anim::SkeletonAnimation* anim, const std::string& name) {
    if (!name.empty() && HasSkin(anim, name)) return name;
    // "default" is returned without a lookup, so a result does not prove that the skeleton has
    // that skin. With no skeleton at all the answer is "default" too.
    return HasSkin(anim, kFallbackSkin) ? kFallbackSkin : kDefaultSkin;
}

// The template itself offers no bullet component here, so an instance is borrowed from the pool
// just to reach LoadSubPrefabs. It must go back at the end, whether or not it carried a
// BulletController.
void LoadSubPrefabsOf(const std::shared_ptr<engine::ObjectTemplate>& prefab) {
    if (!prefab) return;
    engine::GameObject* probe = engine::ObjectPool::Instance().Take(prefab, {});
    if (!probe) return;
    if (auto* bullet = probe->GetComponent<BulletController>()) bullet->LoadSubPrefabs();
    engine::ObjectPool::Instance().Return(probe);
}
}  // namespace

// ---------------------------------------------------------------- the gun

void HeroController::UpdateWeapon() {
    // Shooting is ended first, while the old gun and its templates are still in place.
    DoEndShootImmediate();
    // Without hero data or a gun this becomes null. The later steps cope with that, but the update
    // event still fires, so its listeners can receive a null gun.
    m_CurrentWeapon = m_HeroDataCurrent && m_HeroDataCurrent->m_Weapon ? m_HeroDataCurrent->m_Weapon->Clone() : nullptr;
    CalcRangeDetect();
    if (m_CurrentWeapon && (m_CurrentState == HeroState::Idle || m_CurrentState == HeroState::Run))
        HandleStateChanged(m_CurrentState, true);  // the animations take the new holding pose
    // The templates are in place before the event is raised, so listeners already find the new
    // gun's bullets and effects.
    LoadGunEffect();
    m_OnUpdateWeapon.Invoke(m_CurrentWeapon);
    if (HeroAimController* aim = m_AimController.Get()) aim->SetupTargetPose();
    UpdateWeaponImage();
    if (m_CurrentWeapon && m_CurrentWeapon->m_Stat_FXElectric > 0) {
        if (GamePrefabManager* prefabs = GetGamePrefabManager()) {
            // The manager gets the first chance to fill its template. The load by path runs if the
            // field is still empty, and the recycle bin is created just for a template loaded
            // here.
            prefabs->GetPrefabElectric();
            if (!prefabs->m_PrefabElectricDamFX) {
                prefabs->m_PrefabElectricDamFX = engine::Resources::Load<engine::ObjectTemplate>(kDamElectricPath);
                if (prefabs->m_PrefabElectricDamFX)
                    GamePrefabManager::CreateRecyleBin(prefabs->m_PrefabElectricDamFX, GamePrefabManager::kPoolElectric);
            }
        }
    }
}

// Looks templates up by the gun's name code. A lookup that finds nothing leaves the field as it
// was, so templates set beforehand act as fallbacks. Without a gun or a prefab manager nothing
// changes.
void HeroController::LoadGunEffect() {
    GamePrefabManager* prefabs = GetGamePrefabManager();
    if (!m_CurrentWeapon || !prefabs) return;
    const std::string& code = m_CurrentWeapon->m_NameCode;
    const std::pair<TemplatePtr*, const char*> bullets[] = {{&m_PrefabMainBullet, "main_bullet"},
                                                            {&m_PrefabTailBullet, "tail_bullet"},
                                                            {&m_PrefabSideBullet, "side_bullet"},
                                                            {&m_PrefabSpreadBullet, "spread_bullet"},
                                                            {&m_PrefabFragBullet, "frag_bullet"}};
    // The main bullet has to be settled in this loop before the next one copies it into empty
    // fields. The sub-templates are loaded for whatever the field ends up holding, found or kept.
    for (const auto& [field, type] : bullets) {
        if (TemplatePtr found = prefabs->GetPrefabBullet(code, type)) *field = found;
        LoadSubPrefabsOf(*field);
    }
    // A gun without its own side, tail or spread templates fires its main bullet there.
    for (TemplatePtr* field : {&m_PrefabSideBullet, &m_PrefabTailBullet, &m_PrefabSpreadBullet})
        if (!*field) *field = m_PrefabMainBullet;
    const std::string heroClass = GameUtils::HeroClassName(m_CurrentWeapon->m_HeroClass);
    if (auto flash = prefabs->GetPrefabBulletFire(code)) m_PrefabVoltrane = flash;
    if (auto impact = prefabs->GetPrefabBulletImpact(code)) m_PrefabGunImpact = impact;
    if (auto dam = prefabs->GetPrefabBulletDam(code)) m_PrefabGunDam = dam;
    if (auto crit = prefabs->GetPrefabCritBullet(code, heroClass)) m_PrefabCritBullet = crit;
    if (auto special = prefabs->GetPrefabBulletFireSpecial(code, heroClass)) m_PrefabVoltraneSpecial = special;
    // Loaded once and then kept for later guns, since the lookup takes no gun code.
    if (!m_CartoucheSmall) m_CartoucheSmall = prefabs->GetCartouchePrefab();
    SoulInitialize();
}

void HeroController::EquipFireThrowerGun() {
    // The last test makes repeated calls harmless: once a flame gun is held, no second one is
    // created.
    if (!m_HeroDataCurrent || m_HeroDataCurrent->m_Stat_FlameThrowerDmg <= 0 || m_FireThrowerGun) return;
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(kFireThrowerGunPath);
    if (!prefab) {
        engine::LogError("Template missing: {}", kFireThrowerGunPath);
        return;
    }
    // Without a fire point the gun hangs on the hero itself. The local pose set below is relative
    // to whichever parent was chosen.
    engine::Transform* parent = m_FirePoint ? m_FirePoint->GetTransform() : GetTransform();
    engine::GameObject* object = engine::Instantiate(prefab, parent);
    FireThrowerGun* gun = object ? object->GetComponent<FireThrowerGun>() : nullptr;
    if (!gun) return;
    object->GetTransform()->SetLocalRotationZ(0);
    object->GetTransform()->SetLocalPosition({-1, 0, 0});
    object->GetTransform()->SetLocalScale({1, 1, 1});
    gun->SetHero(this);
    m_FireThrowerGun = gun;
    // The perk can arrive in the middle of a burst, when the start of shooting has already passed,
    // so the damage is switched on at once.
    if (m_IsShooting) gun->EnableDam();
}

// Reads m_HeroData rather than m_HeroDataCurrent, so changes held only in the current data do not
// show up. Damage 10, rate 4 and 2 bullets per shot give 80.
float HeroController::GetDPS() {
    if (!m_HeroData || !m_HeroData->m_Weapon) return 0;
    return m_HeroData->m_Dmg * m_HeroData->m_Weapon->m_Rate * static_cast<float>(m_HeroData->m_Weapon->m_BulletsPerShot);
}

// ---------------------------------------------------------------- skills in the versus modes

void HeroController::CalcSkillDataPvP() {
    GameDataManager* run = GetGameDataManager();
    // Outside these two modes the cooldowns stay as they are, and neither the handler nor the
    // event is reached.
    if (!run || (run->m_GameMode != GameMode::Arena && run->m_GameMode != GameMode::PvP)) return;
    if (m_HeroDataCurrent && m_HeroDataCurrent->m_ListSkill)
        for (HeroSkill& skill : *m_HeroDataCurrent->m_ListSkill) {
            // The distribution requires its lower bound first, so the limits are sorted. A minimum
            // of 8 and a maximum of 5 still draw a value from 5 up to 8.
            const float low = std::min(skill.m_CoolDownPvPMin, skill.m_CoolDownPvPMax);
            const float high = std::max(skill.m_CoolDownPvPMin, skill.m_CoolDownPvPMax);
            skill.m_CoolDown = std::uniform_real_distribution<float>(low, high)(GameUtils::Random());
        }
    // The handler gets the data after the draw, so it loads the new cooldowns. The event below is
    // raised even when there is no hero data.
    if (HeroControlEventHandler* handler = m_HeroControlEventHandler.Get(); handler && m_HeroDataCurrent)
        handler->LoadHeroSkill(*m_HeroDataCurrent);
    m_OnLoadHeroDataFinish.Invoke();
}

void HeroController::DoEndSkill() { DoEndSkill(m_CurrentSkill); }

// ---------------------------------------------------------------- skins

void HeroController::UpdateSkin() {
    engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get();
    // The resolved name replaces the stored one, so an unknown or empty name is lost here.
    // ReplaceSkin differs: it keeps the requested name in m_SkinName and writes just the shown one
    // to the data.
    m_SkinName = ShownSkin(anim, Trim(m_SkinName));
    if (m_HeroDataCurrent) {
        m_HeroDataCurrent->m_SkinNameCode = m_SkinNameCode;
        m_HeroDataCurrent->m_SkinName = m_SkinName;
    }
    if (anim) anim->SetSkin(m_SkinName);
    if (HeroEquipmentManager* equip = m_EquipManager.Get()) equip->SetSkin(m_SkinName);
}

// Leaves m_SkinNameCode alone; only the current data receives the name code. A caller that needs
// both updated goes through SetSkinName first, as ReloadSkin does.
void HeroController::ReplaceSkin(const std::string& skin, const std::string& nameCode) {
    engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get();
    m_SkinName = skin;
    std::string shown = skin;
    if (!HasSkin(anim, skin)) shown = HasSkin(anim, kFallbackSkin) ? kFallbackSkin : kDefaultSkin;
    if (m_HeroDataCurrent) {
        m_HeroDataCurrent->m_SkinName = shown;
        m_HeroDataCurrent->m_SkinNameCode = nameCode;
    }
    if (anim) anim->SetSkin(shown);
    if (HeroEquipmentManager* equip = m_EquipManager.Get()) equip->SetSkin(shown);
    // The gun is drawn again after the body skin has changed. It takes its skin from
    // m_WeaponSkinName, which must therefore be up to date by now.
    UpdateWeaponImage(false);
}

void HeroController::ReloadSkin(const std::string& heroSkinName, const std::string& gunSkinName,
                                const std::string& heroSkinNameCode) {
    SetSkinName(heroSkinName, heroSkinNameCode);
    // Set before ReplaceSkin, because that call redraws the gun with this name. Set later, the old
    // gun skin would be equipped first.
    m_WeaponSkinName = gunSkinName;
    if (m_HeroDataCurrent) m_HeroDataCurrent->m_SkinWeaponName = gunSkinName;
    // The skin to show first, its name code second: the order ReplaceSkin takes them in, so the saved
    // skin keeps the skeleton skin's name and the name code stays a name code.
    ReplaceSkin(heroSkinName, heroSkinNameCode);
    ReplaceWeaponImage(m_CurrentWeapon, gunSkinName);
}

void HeroController::SetSkinName(const std::string& skinName, const std::string& skinNameCode) {
    m_SkinName = skinName;
    m_SkinNameCode = skinNameCode;
    if (m_HeroDataCurrent) {
        m_HeroDataCurrent->m_SkinName = skinName;
        m_HeroDataCurrent->m_SkinNameCode = skinNameCode;
    }
}

// Swaps the gun and its picture but loads no bullet templates and raises no update event;
// UpdateWeapon does that. With a null gun the current gun is cleared while the picture shown
// stays.
void HeroController::ReloadSkinWeapon(const std::shared_ptr<WeaponModel>& gun, const std::string& gunSkinName) {
    m_CurrentWeapon = gun ? gun->Clone() : nullptr;
    m_WeaponSkinName = gunSkinName;
    if (m_HeroDataCurrent) m_HeroDataCurrent->m_SkinWeaponName = gunSkinName;
    ReplaceWeaponImage(gun, gunSkinName);
}

// Reads the player's chosen skins again through DBHelper and applies both, the hero first and then
// the gun. Returns the controller itself so calls can be chained.
HeroController* HeroController::ReLoadSkinData() {
    const std::string heroCode = m_HeroDataCurrent ? m_HeroDataCurrent->m_NameCode : "";
    std::shared_ptr<DBSkin> heroSkin = heroCode.empty() ? nullptr : DBHelper::GetSkinByNameCode(DBHelper::GetUserSkin(heroCode));
    // No stored skin gives an empty name, which UpdateSkin turns into "skin_1" or "default". The
    // name code keeps its former value in that case.
    m_SkinName = heroSkin ? heroSkin->skin_name : "";
    if (heroSkin) m_SkinNameCode = heroSkin->name_code;
    UpdateSkin();
    const std::string gunCode = m_CurrentWeapon ? m_CurrentWeapon->m_NameCode : "";
    const std::string chosen = gunCode.empty() ? "" : DBHelper::GetUserSkin(gunCode);
    engine::LogInfo("Reload weapon skin:{} {}", gunCode, chosen);
    std::shared_ptr<DBSkin> gunSkin = chosen.empty() ? nullptr : DBHelper::GetSkinByNameCode(chosen);
    ReplaceWeaponImage(m_CurrentWeapon, gunSkin ? gunSkin->skin_name : "");
    return this;
}

// ---------------------------------------------------------------- the gun's picture

void HeroController::UpdateWeaponImage() { UpdateWeaponImage(true); }

void HeroController::UpdateWeaponImage(bool changeMainSkin) {
    HeroEquipmentManager* equip = m_EquipManager.Get();
    if (!equip || !m_CurrentWeapon) return;
    // The stored name may carry spaces, since ReplaceWeaponImage saves it untrimmed, so it is
    // trimmed again for the test. Only an empty name or "default" goes on to the gun's plain
    // picture.
    if (!Trim(m_WeaponSkinName).empty() && Trim(m_WeaponSkinName) != kDefaultSkin) {
        ReplaceWeaponImage(m_CurrentWeapon, m_WeaponSkinName);
        return;
    }
    m_WeaponImg = GameUtils::LoadWeaponSprite(m_CurrentWeapon->m_NameCode, true);
    auto asset = std::make_shared<EquipAsset>();
    asset->m_GearType = GearType::Weapon;
    asset->m_NameCode = m_CurrentWeapon->m_NameCode;
    asset->m_Sprite = m_WeaponImg;
    equip->Equip(asset, changeMainSkin);
}

void HeroController::ReplaceWeaponImage(const std::shared_ptr<WeaponModel>& gun, const std::string& skin) {
    if (!gun) return;
    const std::string trimmed = Trim(skin);
    // The picture is named after the gun, plus the skin if there is one. Gun "rifle" with " gold "
    // gives "rifle_gold"; with "default" or an empty skin it gives "rifle".
    const std::string picture =
        trimmed.empty() || trimmed == kDefaultSkin ? gun->m_NameCode : gun->m_NameCode + "_" + trimmed;
    // The names are saved before the equipment manager is checked, so the choice survives without
    // one. The skin parameter can refer to m_WeaponSkinName itself, so clearing that field before
    // these lines would lose the name.
    if (m_HeroDataCurrent) m_HeroDataCurrent->m_SkinWeaponName = skin;
    m_WeaponSkinName = skin;
    m_WeaponSpriteName = picture;
    HeroEquipmentManager* equip = m_EquipManager.Get();
    if (!equip) return;
    m_WeaponImg = GameUtils::LoadWeaponSprite(picture, true);
    auto asset = std::make_shared<EquipAsset>();
    asset->m_GearType = GearType::Weapon;
    // The asset keeps the gun's own code even when a skin picture is used, so the skin changes the
    // sprite and not the gun's identity.
    asset->m_NameCode = gun->m_NameCode;
    asset->m_Sprite = m_WeaponImg;
    equip->Equip(asset, true);
}

// The resource loaders of GameUtils: every path the game asks for is built here.
#include <algorithm>

#include "app/Constants.h"
#include "app/MyUtils.h"
#include "content/AssetBundleManager.h"
#include "content/GameUtils.h"

#include "hero/HeroModel.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Files.h"

namespace {
const AssetBundleManager* Bundles() {
    // The result may be null, in which case the loaders go straight to built-in content, so each
    // use has to test it.
    return AssetBundleManager::GetIfExists();
}

// Bundle lookups that only run with the bundle switch on.
const AssetBundleManager* GatedBundles() {
    // With the switch off this gives null, and callers behave as if no bundle manager existed.
    // Loaders that call Bundles() directly ignore the switch.
    return Constants::USE_ASSET_BUNDLE ? Bundles() : nullptr;
}
}  // namespace

GameUtils::SpritePtr GameUtils::LoadBuiltInSprite(const std::string& path) {
    // The path check comes before any file access, because names that arrive from data become part
    // of these paths.
    if (!engine::Resources::IsSafePath(path)) {
        engine::LogError("Refused sprite path outside the content root: {}", path);
        return nullptr;
    }
    // Testing for the file first turns a missing sprite into a quiet null. Callers use that to
    // probe for optional pictures and decide for themselves whether to log.
    if (!engine::FileExists(engine::Resources::FilePath(path, ".png"))) return nullptr;
    return engine::Sprite::Load(path);
}

// Works like LoadBuiltInSprite but looks for a .json file. Paths are passed without the extension,
// which is added only for the existence test.
GameUtils::TemplatePtr GameUtils::LoadBuiltInTemplate(const std::string& path) {
    if (!engine::Resources::IsSafePath(path)) {
        engine::LogError("Refused template path outside the content root: {}", path);
        return nullptr;
    }
    if (!engine::FileExists(engine::Resources::FilePath(path, ".json"))) return nullptr;
    return engine::Resources::Load<engine::ObjectTemplate>(path);
}

// The two arguments serve different sources: `fileName` is the key inside the bundles and `path`
// is the built-in location. Passing a full path as the first argument would miss the bundle
// picture.
GameUtils::SpritePtr GameUtils::LoadImage(const std::string& fileName, const std::string& path) {
    if (const AssetBundleManager* bundles = Bundles())
        if (auto sprite = bundles->LoadImageAsset(fileName)) return sprite;
    return LoadBuiltInSprite(path);
}

GameUtils::ClipPtr GameUtils::LoadAudio(const std::string& fileName, const std::string& path) {
    if (const AssetBundleManager* bundles = Bundles())
        if (auto clip = bundles->LoadAudioAsset(fileName)) return clip;
    // Unlike the sprite and template loaders, a refused path is not logged here, and there is no
    // file test before the load.
    if (!engine::Resources::IsSafePath(path)) return nullptr;
    return engine::AudioClip::Load(path);
}

// Follows the same order as LoadImage, so a template in a bundle replaces the built-in one of the
// same asset name.
GameUtils::TemplatePtr GameUtils::LoadPrefabUI(const std::string& assetName, const std::string& path) {
    if (const AssetBundleManager* bundles = Bundles())
        if (auto found = bundles->LoadUIAsset(assetName)) return found;
    return LoadBuiltInTemplate(path);
}

// --- sprites ---------------------------------------------------------------------------------------------

GameUtils::SpritePtr GameUtils::LoadImgPerk(const std::string& code) {
    const std::string path = "Images/Perk/" + code;
    auto sprite = LoadImage(code, path);
    // Logged only after both the bundle and the built-in file have missed; the caller still
    // receives null.
    if (!sprite) engine::LogError("Perk missing - {} - Path: {}", code, path);
    return sprite;
}

GameUtils::SpritePtr GameUtils::LoadHeroClassIcon(const std::string& heroClass) {
    // Class names are capitalised in code but lower case in the asset names: "Tanker" becomes
    // "ic_class_tanker".
    const std::string name = "ic_class_" + MyUtils::ToLower(heroClass);
    return LoadImage(name, "Images/IconClass/" + name);
}

GameUtils::SpritePtr GameUtils::LoadHeroBusyIcon(int status) {
    // Only 1 and 2 have an icon. Any other status leaves the name empty, and the path is then just
    // the folder.
    const std::string name = status == 1 ? "icon_hero_craft" : status == 2 ? "icon_hero_assign" : "";
    return LoadImage(name, "Images/Craft/" + name);
}

GameUtils::SpritePtr GameUtils::LoadButtonGreen(bool enabled) {
    const std::string name = enabled ? "btn_green" : "btn_disable_long";
    return LoadImage(name, "Images/UI/" + name);
}

// The mode does not affect the result; every mode shares the same pair of icons.
GameUtils::SpritePtr GameUtils::LoadIconMission(int /*mode*/, bool unlocked) {
    const std::string name = std::string("icon_mission_normal_") + (unlocked ? "active" : "inactive");
    return LoadImage(name, "Images/Missions/" + name);
}

GameUtils::SpritePtr GameUtils::LoadStar(bool active) {
    const std::string name = std::string("star_") + (active ? "active" : "inactive");
    return LoadImage(name, "Images/UI/" + name);
}

GameUtils::SpritePtr GameUtils::LoadHeroSkinAva(const std::string& skinNameCode) {
    return LoadImage(skinNameCode, "Images/Kestrun/Skin/" + skinNameCode);
}

GameUtils::SpritePtr GameUtils::LoadElementIcon(int element) {
    const std::string name = "ic_element_" + std::to_string(element);
    return LoadImage(name, "Images/Kestrun/Element/" + name);
}

GameUtils::SpritePtr GameUtils::LoadElementImg(int element) {
    const std::string name = "element_" + std::to_string(element);
    return LoadImage(name, "Images/Kestrun/Element/" + name);
}

GameUtils::SpritePtr GameUtils::LoadKeyIcon(const std::string& key) {
    const std::string name = "key_" + key;
    return LoadImage(name, "Images/Kestrun/Common/" + name);
}

// Reads built-in content only. The weapon helpers in the header end here too, so code "Bow" with
// skin "Red" looks for "Images/Equipment/Bow_Red".
GameUtils::SpritePtr GameUtils::LoadEquipmentImage(const std::string& code) {
    return LoadBuiltInSprite("Images/Equipment/" + code);
}

GameUtils::SpritePtr GameUtils::LoadDefaultEquipmentImage(const std::string& equipmentType) {
    return LoadBuiltInSprite("Images/Equipment/Default/" + equipmentType);
}

GameUtils::SpritePtr GameUtils::LoadDefaultEquipmentSmallIcon(const std::string& equipmentType) {
    return LoadBuiltInSprite("Images/Equipment/Default/ic_" + equipmentType);
}

GameUtils::SpritePtr GameUtils::LoadGearSprite(const std::string& heroClass, const std::string& code,
                                               const std::string& gearType) {
    // The hero class appears only in the built-in path. The bundle is asked for the bare code, so
    // one bundle picture serves every class.
    if (auto sprite = LoadImage(code, "Images/Gears/" + heroClass + "/" + code)) return sprite;
    return LoadDefaultGearSprite(gearType);
}

// The last step for gear sprites, and also the placeholder LoadGearImage shows while a remote
// picture loads. A miss is logged because nothing is tried after it.
GameUtils::SpritePtr GameUtils::LoadDefaultGearSprite(const std::string& gearType) {
    const std::string path = "Images/Gears/Default/" + gearType;
    auto sprite = LoadImage(gearType, path);
    if (!sprite) engine::LogError("Default Gear missing - {} - Path: {}", gearType, path);
    return sprite;
}

GameUtils::SpritePtr GameUtils::LoadEnemyGunSprite(const std::string& gunType, const std::string& code) {
    const std::string path = "Images/EnemyGun/" + gunType + "/" + code;
    if (auto sprite = LoadImage(code, path)) return sprite;
    // Logged before falling back, so a missing gun picture shows up in the log even when the
    // default hides it on screen.
    engine::LogError("Enemy gun missing - {} - {} - Path: {}", gunType, code, path);
    return LoadDefaultEnemyGun(gunType);
}

GameUtils::SpritePtr GameUtils::LoadDefaultEnemyGun(const std::string& gunType) {
    // The default sits in the type's own folder under the type's name: type "Rifle" gives
    // "Images/EnemyGun/Rifle/Rifle".
    return LoadBuiltInSprite("Images/EnemyGun/" + gunType + "/" + gunType);
}

// --- heroes ----------------------------------------------------------------------------------------------

std::string GameUtils::HeroPath(const std::string& heroClass, const std::string& heroNameCode,
                                const std::string& assetName) {
    return "Prefabs/GamePlay/Characters/Heroes/" + heroClass + "/" + heroNameCode + "/" + assetName;
}

GameUtils::SpritePtr GameUtils::LoadHeroAva(const std::string& heroClass, const std::string& heroNameCode) {
    // Without a name code there is no hero folder to search, so the placeholder is returned before
    // any path is built.
    if (heroNameCode.empty()) return LoadBuiltInSprite("Images/UI/unknown_hero_ava");
    const std::string name = "ic_hero_" + MyUtils::ToLower(heroNameCode);
    if (const AssetBundleManager* bundles = GatedBundles())
        if (auto sprite = bundles->LoadHeroImage(heroNameCode, name)) return sprite;
    // The folder keeps the hero code's spelling while the file name is lower case. Both matter on
    // a case-sensitive file system.
    return LoadBuiltInSprite(HeroPath(heroClass, heroNameCode, name));
}

GameUtils::SpritePtr GameUtils::LoadSkillSprite(const std::string& skillName, const std::string& skillClass,
                                                const std::string& heroNameCode) {
    // The skill name is used exactly as given, both as the bundle key and as the file name; unlike
    // the avatar name, it is neither lowered nor prefixed.
    if (const AssetBundleManager* bundles = Bundles())
        if (auto sprite = bundles->LoadHeroImage(heroNameCode, skillName)) return sprite;
    const std::string path = HeroPath(skillClass, heroNameCode, skillName);
    auto sprite = LoadBuiltInSprite(path);
    if (!sprite)
        engine::LogWarning("Icon skill not found:  HeroClass: {} - NameCode: {} - Path: {}", skillClass,
                           skillName, path);
    return sprite;
}

GameUtils::SpritePtr GameUtils::LoadPassiveSkillSprite(const std::string& heroClass,
                                                       const std::string& heroNameCode) {
    // Hero code "Nova" gives "icon_passive_nova", looked up in the hero's bundle first and then in
    // the hero's built-in folder.
    const std::string name = "icon_passive_" + MyUtils::ToLower(heroNameCode);
    if (const AssetBundleManager* bundles = Bundles())
        if (auto sprite = bundles->LoadHeroImage(heroNameCode, name)) return sprite;
    const std::string path = HeroPath(heroClass, heroNameCode, name);
    auto sprite = LoadBuiltInSprite(path);
    if (!sprite)
        engine::LogError("Icon passive missing -  HeroClass: {} - NameCode: {} - Path: {}", heroClass,
                         heroNameCode, path);
    return sprite;
}

GameUtils::TemplatePtr GameUtils::LoadHeroPose(const std::string& heroClass, const std::string& code) {
    const std::string name = "Anim" + code;
    const std::string path = "Prefabs/GamePlay/Characters/Heroes/" + heroClass + "/" + code + "/" + name;
    TemplatePtr found;
    if (const AssetBundleManager* bundles = Bundles()) found = bundles->LoadHeroAsset(code, name);
    if (!found) found = LoadBuiltInTemplate(path);
    // Written on every call, successful ones included, so this warning alone does not mean that
    // the pose is missing; read the SUCCESS or FAIL word.
    engine::LogWarning("Assetbundle: Hero pose - {} - {} - {} - Path: {}", heroClass, code,
                       found ? "SUCCESS" : "FAIL", path);
    return found;
}

GameUtils::HeroTemplate GameUtils::LoadPrefabShip() {
    std::shared_ptr<HeroModel> ship = CreatePenguinJetModel();
    // With both skin names empty the base path is used, ending in
    // "Heroes/Ship/PenguinJet/PenguinJet", and the skin flag stays false.
    return LoadPrefabHero("Ship", ship->m_NameCode, "", "", false, "");
}

GameUtils::HeroTemplate GameUtils::LoadPrefabHero(const std::string& heroClass,
                                                  const std::string& heroNameCode,
                                                  const std::string& modelSkin, std::string skinNameCode,
                                                  bool isOwner, const std::string& chosenSkin) {
    // The chosen skin applies only to the owner's hero and then replaces the skin passed in. For
    // other players' heroes `chosenSkin` is ignored. The parameter is taken by value, so the
    // caller's string is unchanged.
    if (!chosenSkin.empty() && isOwner) skinNameCode = chosenSkin;
    const std::string folder = "Prefabs/GamePlay/Characters/Heroes/" + heroClass + "/" + heroNameCode + "/";
    const std::string basePath = folder + heroNameCode;
    HeroTemplate result;
    std::string path = basePath;
    if (skinNameCode.empty()) {
        // The model's skin counts only when no other skin was given. Both "default" and an empty
        // string mean the base look, so neither sets the skin flag.
        if (modelSkin != "default" && !modelSkin.empty()) {
            path = folder + modelSkin;
            result.IS_SKIN_PREFAB = true;
        }
    } else {
        // A skin is a sibling of the base template in the hero's folder: hero "Nova" with skin
        // "Ice" gives ".../Nova/Ice" instead of ".../Nova/Nova".
        path = folder + skinNameCode;
        result.IS_SKIN_PREFAB = true;
    }
    if (const AssetBundleManager* bundles = GatedBundles())
        result.prefab = bundles->LoadHeroAsset(heroNameCode, heroNameCode);
    if (!result.prefab) result.prefab = LoadBuiltInTemplate(path);
    // A missing skin falls back to the base hero, so the player still gets a model. Comparing the
    // paths avoids a second lookup of a file that was just missed.
    if (!result.prefab && path != basePath) {
        result.prefab = LoadBuiltInTemplate(basePath);
        // The base template is not a skin, so the flag set above has to be cleared.
        result.IS_SKIN_PREFAB = false;
    }
    // Keeps the rule that a result without a template never claims to be a skin.
    if (!result.prefab) result.IS_SKIN_PREFAB = false;
    return result;
}

// --- enemies, maps and level objects ---------------------------------------------------------------------

GameUtils::TemplatePtr GameUtils::LoadPrefabZombie(const std::string& enemyClass) {
    // This bundle lookup obeys the bundle switch, while the boss loader below asks the bundles
    // whenever a manager exists.
    if (const AssetBundleManager* bundles = GatedBundles())
        if (auto found = bundles->LoadEnemyAsset(enemyClass)) return found;
    return LoadBuiltInTemplate("Prefabs/GamePlay/Characters/Enemy/" + enemyClass);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabBoss(const std::string& bossClass) {
    if (const AssetBundleManager* bundles = Bundles())
        if (auto found = bundles->LoadBossAsset(bossClass)) return found;
    return LoadBuiltInTemplate("Prefabs/GamePlay/Characters/Boss/" + bossClass);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabZombiePose(const std::string& enemyNameCode,
                                                       const std::string& bossClass) {
    // Both an empty class and the name "None" mark an ordinary enemy, so a caller can pass the
    // class name through without checking it first.
    const bool boss = !bossClass.empty() && bossClass != "None";
    // The two folder names differ in case, "boss" and "Enemy", and must match the content on a
    // case-sensitive file system. Only one of the two codes is used in a call.
    return LoadBuiltInTemplate("LevelDesign/CharacterPose/" +
                               (boss ? "boss/" + bossClass : "Enemy/" + enemyNameCode));
}

GameUtils::TemplatePtr GameUtils::LoadPrefabBossGroup(const std::string& bossClass) {
    // For boss "Ymir" this is "LevelDesign/Boss/Boss_Ymir". There is no bundle lookup and no
    // default, so an unknown boss gives null.
    return LoadBuiltInTemplate("LevelDesign/Boss/Boss_" + bossClass);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabTrap(const std::string& code) {
    // The trap code alone is the key in the level design bundle; the folder belongs to the
    // built-in path only.
    if (const AssetBundleManager* bundles = Bundles())
        if (auto found = bundles->LoadLevelDesignAsset(code)) return found;
    return LoadBuiltInTemplate("LevelDesign/Environment/Trap/" + code);
}

GameUtils::TemplatePtr GameUtils::LoadMapStory(const std::string& fullFilePath, int worldId, int roomNumber) {
    // Maps reverse the usual order: the built-in file wins, and a bundle map is used only when the
    // build has none at that path. Replacing an existing room through a bundle therefore has no
    // effect here.
    if (auto found = LoadBuiltInTemplate(fullFilePath)) return found;
    if (const AssetBundleManager* bundles = Bundles())
        if (auto found = bundles->LoadMap("StoryMode", worldId, roomNumber)) return found;
    engine::LogWarning("Map not found in Resources: {}", fullFilePath);
    // The last resort swaps in the world's default map, so the player may get a different room
    // from the one asked for. The warning above is the only sign of it, and the result can still
    // be null.
    return LoadMapDefault(worldId);
}

GameUtils::TemplatePtr GameUtils::LoadMapDefault(int world) {
    const std::string w = std::to_string(world);
    // World 3 gives "LevelDesign/Level/StoryMode/Act_3/A/Story_3_A_1".
    return LoadBuiltInTemplate("LevelDesign/Level/StoryMode/Act_" + w + "/A/Story_" + w + "_A_1");
}

GameUtils::TemplatePtr GameUtils::LoadCharacterTutorial(const std::string& name) {
    const std::string asset = "character_" + name;
    // The named character is tried in the bundles and then in built-in content. The default below
    // comes from built-in content only.
    if (auto found = LoadPrefabUI(asset, "Prefabs/UI/Tutorial/" + asset)) return found;
    return LoadBuiltInTemplate("Prefabs/UI/Tutorial/character_default");
}

// --- bullets and effects ---------------------------------------------------------------------------------

namespace {
// A weapon's asset from its bundle, else the built-in template at `path`; quiet when neither has it.
GameUtils::TemplatePtr FindWeaponAsset(const std::string& nameCode, const std::string& path) {
    // The bundle is searched by asset name alone, such as "bullet_tail_Laser", so the folder in
    // `path` has no influence on a bundle hit.
    if (const AssetBundleManager* bundles = GatedBundles())
        if (auto found = bundles->LoadWeaponAsset(nameCode)) return found;
    return GameUtils::LoadBuiltInTemplate(path);
}

// Hands its argument back unchanged, so it can wrap a lookup in a return statement. The path is
// used only for the message.
GameUtils::TemplatePtr WarnIfNoBullet(GameUtils::TemplatePtr found, const std::string& path) {
    if (!found) engine::LogWarning("Bullet not found in resources: {}", path);
    return found;
}
}  // namespace

GameUtils::TemplatePtr GameUtils::LoadPrefabBullet(const std::string& nameCode, const std::string& path) {
    // Differs from LoadPrefabGunEffect only in the warning: a missing bullet is reported, while a
    // missing effect stays quiet.
    return WarnIfNoBullet(FindWeaponAsset(nameCode, path), path);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabGunEffect(const std::string& nameCode, const std::string& path) {
    return FindWeaponAsset(nameCode, path);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabBulletBuckShot() {
    return LoadPrefabBullet("bullet_BuckShot", "Prefabs/GamePlay/Bullets/Special/bullet_BuckShot");
}

std::string GameUtils::BulletAssetName(const std::string& weaponCode, const std::string& positionType) {
    // The part stays empty for "main_bullet" and for any unknown position, so both give the main
    // bullet's name. Weapon "Laser" gives "bullet_Laser", and with "tail_bullet" it gives
    // "bullet_tail_Laser".
    std::string part;
    if (positionType == "tail_bullet") part = "_tail";
    if (positionType == "side_bullet") part = "_side";
    if (positionType == "frag_bullet") part = "_frag";
    return "bullet" + part + "_" + weaponCode;
}

GameUtils::TemplatePtr GameUtils::LoadPrefabBulletOfWeapon(const std::string& weaponCode,
                                                           const std::string& positionType) {
    // A weapon without a bullet of its own for this position fires the default one; only a missing
    // default is worth a warning.
    std::string path;
    // The weapon's own code must come first, since the first hit is returned. The position is kept
    // for the default as well, so a tail bullet falls back to "bullet_tail_Default", not to the
    // main bullet.
    for (const std::string& code : {weaponCode, std::string("Default")}) {
        const std::string name = BulletAssetName(code, positionType);
        path = "Prefabs/GamePlay/Bullets/" + code + "/" + name;
        if (auto found = FindWeaponAsset(name, path)) return found;
    }
    // Here `path` holds the default bullet's location, so the warning names the default and not
    // the weapon that was asked for.
    return WarnIfNoBullet(nullptr, path);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabCritBullet(const std::string& weaponCode,
                                                       const std::string& heroClass) {
    const std::string folder = "Prefabs/GamePlay/Weapon/GunEffect/" + heroClass + "/";
    // The weapon's own crit bullet sits in a subfolder named after the weapon, while the shared
    // "CritBullet" lies directly in the hero class folder. A miss here is quiet; only a missing
    // shared bullet is warned about.
    if (auto found = FindWeaponAsset("crit_" + weaponCode, folder + weaponCode + "/crit_" + weaponCode))
        return found;
    return LoadPrefabBullet("CritBullet", folder + "CritBullet");
}

namespace {
// Shared by the fire, impact and damage effects, which differ only in prefix. For "impact_" and
// "Laser" it tries "Laser/impact_Laser" and then "Default/impact_Default". Null means that neither
// exists, and nothing is logged.
GameUtils::TemplatePtr EffectWithDefault(const std::string& prefix, const std::string& weaponCode) {
    for (const std::string& code : {weaponCode, std::string("Default")}) {
        const std::string name = prefix + code;
        if (auto found =
                GameUtils::LoadPrefabGunEffect(name, "Prefabs/GamePlay/Bullets/" + code + "/" + name))
            return found;
    }
    return nullptr;
}
}  // namespace

GameUtils::TemplatePtr GameUtils::LoadPrefabBulletFireEffect(const std::string& weaponCode) {
    return EffectWithDefault("fire_", weaponCode);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabBulletFireEffectSpecial(const std::string& weaponCode,
                                                                    const std::string& heroClass) {
    const std::string name = "fire_" + weaponCode + "_special";
    // There is no default for special effects. Null tells the caller that this weapon has none for
    // this hero class.
    return LoadPrefabGunEffect(
        name, "Prefabs/GamePlay/Weapon/GunEffect/" + heroClass + "/" + weaponCode + "/special/" + name);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabBulletImpactEffect(const std::string& weaponCode) {
    return EffectWithDefault("impact_", weaponCode);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabBulletDamEffect(const std::string& weaponCode) {
    return EffectWithDefault("dam_", weaponCode);
}

GameUtils::TemplatePtr GameUtils::LoadPrefabEnemyBulletFireEffect(const std::string& gunType,
                                                                  const std::string& gunNameCode) {
    const std::string folder = "Prefabs/GamePlay/Characters/Enemy/Effect/EnemyGunEffect/" + gunType + "/";
    // Both attempts stay in the gun type's folder, so every gun type needs its own "fire_Default"
    // to have a built-in fallback.
    for (const std::string& code : {gunNameCode, std::string("Default")}) {
        const std::string name = "fire_" + code;
        if (auto found = LoadPrefabGunEffect(name, folder + name)) return found;
    }
    return nullptr;
}

std::string GameUtils::EnemyBulletPath(const std::string& gunType, const std::string& name) {
    // The "e_bullet_" prefix is added here, so callers pass the bare name: type "Rifle" and name
    // "Slow" end in "Rifle/e_bullet_Slow".
    return "Prefabs/GamePlay/Characters/Enemy/EnemyBullet/" + gunType + "/e_bullet_" + name;
}

GameUtils::TemplatePtr GameUtils::LoadPrefabEnemyBullet(const std::string& gunType, const std::string& name,
                                                        const std::string& fallbackName) {
    const std::string first = EnemyBulletPath(gunType, name);
    engine::LogInfo("Path: {}", first);
    // Enemy bullets are read from built-in content only, without a bundle lookup.
    if (auto found = LoadBuiltInTemplate(first)) return found;
    // The fallback is optional. Stopping on an empty name avoids a lookup of a bare "e_bullet_"
    // file.
    if (fallbackName.empty()) return nullptr;
    const std::string second = EnemyBulletPath(gunType, fallbackName);
    engine::LogInfo("Path: {}", second);
    // The fallback is searched under the same gun type, and a second miss returns null without a
    // warning, so the caller has to test for it.
    return LoadBuiltInTemplate(second);
}

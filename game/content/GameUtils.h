#pragma once
// Stat and power formulas, in-run EXP, the stamina cap, the playable world cap, boss acts, gun damage
// types and rarity colours.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "weapons/DamTypes.h"

namespace engine {
class GameObject;
}
class HeroModel;
class WeaponModel;
class ZombieModel;
class EnemyGunModel;
enum class HeroClass;


class GameUtils {
public:
    // The configured "calc_stats_func" of (base_stat, level, evolve); when it cannot be compiled or
    // evaluated, the default growth baseStat * 1.07^(level-1) * (1 + (evolve-1) * 0.09).
    static float CalcStat(float baseStat, int level, int evolve);
    static float CalcPowerItem(float basePower, int level, int evolve) {
        return CalcStat(basePower, level, evolve);
    }
    static float CalcTotalPower(float totalDmgPerShell, float rate, float reloadTime, int bullets);
    static float CalcDPS(float dmgPerShell, float rate) { return dmgPerShell * rate; }
    static float CalcCritDmg(float dmg, float crit) { return (crit / 100.0f + 1.0f) * dmg; }
    // A whole number from 0 to 99 is drawn; a crit when it is below the chance in percent, so a chance of 0
    // never crits and 100 always does.
    static bool CalcCanCritDmg(float critChance);
    static bool CalcCanCritDmg(float critChance, int draw) { return static_cast<float>(draw) < critChance; }
    static float CalcEnemyDetectRange(float weaponRange, float /*heroDetectRange*/) { return weaponRange; }
    // "core_xp_level_fn" of level (default "level*100"), cut toward zero.
    static float GetInGameEXPToLevelUp(int curLevel);
    // "stamina_max" (default 45) plus the battle-pass boost "energy_add", cut toward zero.
    static int GetMaxStamina();
    // The smaller of "max_world" (default 8) and 8.
    static int GetMaxWorldAvail();
    // The act of a boss by its BossClass name; 1 for any other name.
    static int GetActOfBoss(std::string_view bossClass);
    static DamType GetDamType(std::string_view weaponNameCode);
    static std::string GetColorCodeOfQuality(int rarity);
    static engine::Color GetColorOfQuality(int rarity);
    // White when the text is not a colour.
    static engine::Color GetColorFromHex(std::string_view hexCode);

    // --- resource loaders: a downloaded bundle first, the built-in resources second; a miss yields
    // nothing and never raises. Paths from outside resolve only inside the content root. ---
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    static SpritePtr LoadImage(const std::string& fileName, const std::string& path);
    static ClipPtr LoadAudio(const std::string& fileName, const std::string& path);
    static TemplatePtr LoadPrefabUI(const std::string& assetName, const std::string& path);
    // Built-in only: the sprite at assets/<path>.png, or nothing.
    static SpritePtr LoadBuiltInSprite(const std::string& path);
    // Built-in only: the template at assets/<path>.json, or nothing; an unsafe path is refused (logged).
    static TemplatePtr LoadBuiltInTemplate(const std::string& path);

    static SpritePtr LoadImgPerk(const std::string& code);
    static SpritePtr LoadHeroClassIcon(const std::string& heroClass);
    static SpritePtr LoadHeroClassSprite(const std::string& heroClass) {
        return LoadHeroClassIcon(heroClass);
    }
    static SpritePtr LoadHeroBusyIcon(int status);
    static SpritePtr LoadButtonGreen(bool enabled);
    static SpritePtr LoadIconMission(int mode, bool unlocked);
    static SpritePtr LoadStar(bool active);
    static SpritePtr LoadHeroSkinAva(const std::string& skinNameCode);
    static SpritePtr LoadElementIcon(int element);
    static SpritePtr LoadElementImg(int element);
    static SpritePtr LoadKeyIcon(const std::string& key);
    static SpritePtr LoadEquipmentImage(const std::string& code);
    static SpritePtr LoadWeaponImage(const std::string& code) { return LoadEquipmentImage(code); }
    static SpritePtr LoadWeaponSprite(const std::string& code, bool /*requireDefault*/) {
        return LoadEquipmentImage(code);
    }
    static SpritePtr LoadWeaponImageWithSkin(const std::string& code, const std::string& skin) {
        return LoadEquipmentImage(code + "_" + skin);
    }
    static SpritePtr LoadDefaultWeaponImage() { return LoadEquipmentImage("Default"); }
    static SpritePtr LoadDefaultEquipmentImage(const std::string& equipmentType);
    static SpritePtr LoadDefaultEquipmentSmallIcon(const std::string& equipmentType);
    // gearType: the GearType name (Weapon, Helmet, Gloves, Armor, Bag, Belt, Boots).
    static SpritePtr LoadGearSprite(const std::string& heroClass, const std::string& code,
                                    const std::string& gearType);
    static SpritePtr LoadDefaultGearSprite(const std::string& gearType);
    static SpritePtr LoadEnemyGunSprite(const std::string& gunType, const std::string& code);
    static SpritePtr LoadDefaultEnemyGun(const std::string& gunType);
    static SpritePtr LoadGearDemoImage(const std::string&) { return nullptr; }

    // "Prefabs/GamePlay/Characters/Heroes/{class}/{hero}/{asset}"
    static std::string HeroPath(const std::string& heroClass, const std::string& heroNameCode,
                                const std::string& assetName);
    // An empty hero name code stands for no hero: the unknown avatar at once.
    static SpritePtr LoadHeroAva(const std::string& heroClass, const std::string& heroNameCode);
    static SpritePtr LoadSkillSprite(const std::string& skillName, const std::string& skillClass,
                                     const std::string& heroNameCode);
    static SpritePtr LoadPassiveSkillSprite(const std::string& heroClass, const std::string& heroNameCode);
    static TemplatePtr LoadHeroPose(const std::string& heroClass, const std::string& code);

    struct HeroTemplate {
        TemplatePtr prefab;
        bool IS_SKIN_PREFAB = false;
    };
    // chosenSkin: the player's chosen skin for this hero (empty when none); modelSkin: the model's
    // m_SkinNameCode ("default" for none).
    static HeroTemplate LoadPrefabHero(const std::string& heroClass, const std::string& heroNameCode,
                                       const std::string& modelSkin, std::string skinNameCode, bool isOwner,
                                       const std::string& chosenSkin);
    // The jet craft of jet-race rooms: the hero template of the record CreatePenguinJetModel makes.
    static HeroTemplate LoadPrefabShip();
    static TemplatePtr LoadPrefabZombie(const std::string& enemyClass);
    static TemplatePtr LoadPrefabBoss(const std::string& bossClass);
    // bossClass "None" (or empty) loads the enemy pose.
    static TemplatePtr LoadPrefabZombiePose(const std::string& enemyNameCode, const std::string& bossClass);
    static TemplatePtr LoadPrefabEnemyGroup(const std::string& /*enemyClass*/) {
        return LoadBuiltInTemplate("LevelDesign/EnemyGroup");
    }
    static TemplatePtr LoadPrefabBossGroup(const std::string& bossClass);
    static TemplatePtr LoadPrefabTrap(const std::string& code);
    // fullFilePath: the room's map path; worldId and roomNumber name the bundle map.
    static TemplatePtr LoadMapStory(const std::string& fullFilePath, int worldId, int roomNumber);
    static TemplatePtr LoadMapDefault(int world);
    static TemplatePtr LoadPrefabItemPerk() { return LoadBuiltInTemplate("Prefabs/UI/Perk/ItemPerk"); }
    static TemplatePtr LoadCharacterTutorial(const std::string& name);
    static TemplatePtr LoadPrefabBullet(const std::string& nameCode, const std::string& path);
    static TemplatePtr LoadPrefabGunEffect(const std::string& nameCode, const std::string& path);
    static TemplatePtr LoadPrefabBulletBuckShot();
    // positionType: the BulletPositionType name (main_bullet, tail_bullet, side_bullet, frag_bullet).
    static std::string BulletAssetName(const std::string& weaponCode, const std::string& positionType);
    static TemplatePtr LoadPrefabBulletOfWeapon(const std::string& weaponCode,
                                                const std::string& positionType);
    static TemplatePtr LoadPrefabCritBullet(const std::string& weaponCode, const std::string& heroClass);
    static TemplatePtr LoadPrefabBulletFireEffect(const std::string& weaponCode);
    static TemplatePtr LoadPrefabBulletFireEffectSpecial(const std::string& weaponCode,
                                                         const std::string& heroClass);
    static TemplatePtr LoadPrefabBulletImpactEffect(const std::string& weaponCode);
    static TemplatePtr LoadPrefabBulletDamEffect(const std::string& weaponCode);
    static TemplatePtr LoadPrefabEnemyBulletFireEffect(const std::string& gunType,
                                                       const std::string& gunNameCode);
    static TemplatePtr LoadCartouche() {
        return LoadBuiltInTemplate("Prefabs/GamePlay/Weapon/Effect/Cartouche/cartouche_big");
    }
    static TemplatePtr LoadEnemyMarker() { return LoadBuiltInTemplate("Prefabs/GamePlay/Common/EnemyPos"); }
    static TemplatePtr LoadPortal() {
        return LoadBuiltInTemplate("Prefabs/GamePlay/Effect/PortalGate/Portal");
    }
    static std::string EnemyBulletPath(const std::string& gunType, const std::string& name);
    static TemplatePtr LoadPrefabEnemyBullet(const std::string& gunType, const std::string& name,
                                             const std::string& fallbackName = "");

    // --- pictures: a local one first, else the picture host through the image cache ---
    static void LoadImageOrUrl(engine::GameObject* target, const std::string& imageName,
                               const std::string& spriteLink, const std::string& url, SpritePtr defaultSprite,
                               std::function<void(bool)> callback);
    static std::string ImageUrl(const std::string& relative);  // host + "/images/" + relative
    static void LoadShopItemBg(engine::GameObject* target, const std::string& nameCode);
    static void LoadShopItemThumb(engine::GameObject* target, const std::string& nameCode) {
        LoadShopItemBg(target, nameCode);
    }
    static void LoadShopOfferIcon(engine::GameObject* target, const std::string& menuIcon);
    static void LoadShopOfferItemBG(engine::GameObject* target, const std::string& nameCode,
                                    const std::string& bgColor);
    static void LoadGearImage(engine::GameObject* target, const std::string& code,
                              const std::string& gearType);
    static void LoadWeaponImage(engine::GameObject* target, const std::string& code);
    static void LoadSurvivalImage(engine::GameObject* target, const std::string& name);
    static void LoadStrikeImage(engine::GameObject* target, const std::string& name);
    static void LoadChallengePackImage(engine::GameObject* target, const std::string& pack);
    static void LoadChallengeMissionImage(engine::GameObject* target, const std::string& pack, int num);
    static void LoadEventImage(engine::GameObject* target, const std::string& code);
    static void LoadEventShopImage(engine::GameObject* target, const std::string& code);
    static void LoadIconSpecial(engine::GameObject* target, const std::string& code);
    static void LoadHomeNoticeIcon(engine::GameObject* target, const std::string& imgName);
    static void LoadToken(engine::GameObject* target, const std::string& tokenName);
    static void LoadWeaponDemoImage(engine::GameObject* target, const std::string& code,
                                    std::function<void(bool)> callback);
    static void LoadCharacterImage(engine::GameObject* target, const std::string& code);

    // --- configuration records: the database first, then the built-in configuration ---
    // The weapon configuration named by the class ("Tanker", ...), else the built-in class default.
    static std::shared_ptr<WeaponModel> LoadDefaultWeapon(HeroClass heroClass);
    // "default_" + code, else "Default", else the built-in default.
    static std::shared_ptr<WeaponModel> LoadDefaultWeapon(const std::string& code);
    // A clone of the hero record of the built-in "Config/Heroes/" + code; nothing when it is missing.
    static std::shared_ptr<HeroModel> LoadHeroBaseConfig(const std::string& code);
    // A clone of the enemy record of the built-in "Config/Enemy/" + code; nothing when it is missing.
    static std::shared_ptr<ZombieModel> LoadZombieBaseConfig(const std::string& code);
    // A fresh gun record from the enemy weapon table; nothing for an empty or unknown code.
    static std::shared_ptr<EnemyGunModel> LoadEnemyGunModel(const std::string& code);
    // A fresh ship model: class Ship, name and name code "PenguinJet", defaults elsewhere.
    static std::shared_ptr<HeroModel> CreatePenguinJetModel();
    static std::string HeroClassName(HeroClass heroClass);

    // --- connectivity ---
    static void CheckInternetFlow(std::function<void()> nextAction, std::function<void()> retryAction);
    static void ShowPopupSyncDataFailFlow(std::function<void()> retryAction);

    // The generator behind the crit draw; seeded for deterministic runs.
    static std::mt19937& Random();
    static void SeedRandom(uint32_t seed) { Random().seed(seed); }
};

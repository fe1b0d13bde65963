#pragma once
// Everything the game knows about one hero: identity, progress, combat values, the stats equipment,
// talents and perks fill in, skills, skins and equipped items.
//
// A clone copies the fields and shares every list, the data block and the equipment objects with its
// source (the run's hero is a clone of the loaded hero), so the lists are held by shared pointer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hero/HeroClass.h"
#include "hero/HeroSkill.h"
#include "hero/HeroSkin.h"

struct DBHeroData;
class DBPlayerEquipment;
class WeaponModel;
class EquipmentModel;
class PerkModel;
class EquipmentStat;
class DBSkin;
namespace engine {
class Sprite;
}
enum class DamEffect : int32_t;

class HeroModel {
public:
    template <typename T>
    using SharedList = std::shared_ptr<std::vector<T>>;

    HeroModel();

    // Identity and progress.
    std::string m_PlayerHeroUId;
    int m_HeroConfigId = -1;
    HeroClass m_HeroClass = HeroClass::Tanker;
    int m_ElementType = 0;
    std::string m_Name;
    std::string m_NameCode;
    std::string m_Desc;
    std::string m_PassiveDesc;
    ItemRarity m_Rarity = ItemRarity::Common;
    bool m_IsUnlock = false;
    int m_Level = 0;
    int m_Evolve = 0;
    int m_HeroShard = 0;
    int m_BusyStatus = 0;
    float m_TotalPower = 0;
    float m_REvolve = 0;
    float m_RLevel = 0;
    float m_DEF = 0;
    int m_MaxBullet = 0;
    int arena_bot = 0;
    int m_ArenaBotHp = 0;
    int m_ArenaBotPower = 0;

    // Combat values.
    float m_HP = 0;
    float m_Dmg = 0;
    float m_DmgShow = 0;
    float m_Crit = 0;
    float m_CritChance = 0;
    float m_MoveSpeed = 0;
    float m_RangeDetect = 100;
    float m_CDReduce = 0;
    float m_ReloadReduce = 0;
    float m_Energy = 0;
    float m_EnergyRegen = 0;
    int m_JumpCount = 2;

    // Defence.
    float m_Stat_AOEArmor = 0;
    float m_Stat_Armor = 0;
    float m_Stat_MeleeArmor = 0;
    float m_Stat_DodgeChance = 0;
    float m_Stat_ReduceDmgAll = 0;
    float m_Stat_ReduceDmgMelee = 0;
    float m_Stat_ReduceDmgGunner = 0;
    float m_Stat_Invincible = 0;
    float m_Stat_Invincible_CD = 10;
    // Offence.
    float m_Stat_AOEDmg = 0;
    float m_Stat_AOEDmgDPS = 0;
    float m_Stat_FlameThrowerDmg = 0;
    float m_Stat_DamBerserk = 0;
    float m_Stat_FocusShot = 0;
    float m_Stat_HitMark = 0;
    float m_Stat_BonusDmgAll = 0;
    float m_Stat_BonusDmgMelee = 0;
    float m_Stat_BonusDmgGunner = 0;
    float m_Stat_BonusDmgFly = 0;
    float m_Stat_BonusDmgGround = 0;
    float m_Stat_KillFX_AOE_Electric = 0;
    float m_Stat_KillFX_AOE_Ice = 0;
    float m_Stat_KillFX_AOE_Poison = 0;
    float m_Stat_KillFX_AOE_Fire = 0;
    float m_Stat_KillFX_AOE = 0;
    // Healing and economy.
    float m_Stat_BonusHealing = 0;
    float m_Stat_Lifesteal = 0;
    float m_Stat_BandAid = 0;
    float m_Stat_BloodLustRate = 0;
    float m_Stat_BonusHealthKit = 0;
    float m_Stat_HealLevelUp = 0;
    float m_Stat_BonusEXP = 0;
    float m_Stat_BonusGold = 0;
    float m_Stat_GemDropChance = 0;
    float m_Stat_MaterialChance = 0;
    float m_Stat_ShopPriceReduce = 0;
    float m_Stat_BonusEquipment = 0;
    float m_Stat_BonusMaterial = 0;
    // Movement and companions.
    float m_Stat_SizeScale = 1;
    float m_Stat_WallHug = 0;
    float m_Stat_Adrenaline = 0;
    float m_Stat_Jetpack = 0;
    float m_Stat_EnemyBulletSpeed = 1;
    float m_Stat_DragonCompanionRate = 0;
    float m_Stat_SnowEyeDamRate = 0;
    float m_Stat_GambitChance = 0;
    float m_Stat_MerryXmasChance = 0;

    // Looks, skills and equipment.
    std::string m_SkinNameCode;
    std::string m_SkinName = "default";
    std::string m_SkinWeaponName;
    SharedList<HeroSkill> m_ListSkill;
    SharedList<HeroSkin> m_ListSkins;
    std::shared_ptr<DBPlayerEquipment> m_PlayerEquipment;
    std::shared_ptr<WeaponModel> m_Weapon;
    std::shared_ptr<EquipmentModel> m_Armor;
    std::shared_ptr<EquipmentModel> m_Gear1;
    std::shared_ptr<EquipmentModel> m_Gear2;
    SharedList<std::shared_ptr<EquipmentModel>> m_ListGear;
    SharedList<std::shared_ptr<PerkModel>> m_ListHeroPerks;
    SharedList<std::shared_ptr<PerkModel>> m_ListEquipmentPerks;
    std::shared_ptr<DBHeroData> m_Data;

    // Repairs: jump count at least 2, level at least 1, evolve within 1..5, energy 1000 and regen 100
    // when not positive, skins carry the hero's name, and a "default" skin exists (inserted first).
    // The class's default gun is loaded where a record is made without one (LoadDefaultGunIfMissing), not
    // on every copy, so cloning a hero never reaches for the database.
    void Normalize();
    // Member-by-member copy (lists shared), then Normalize on the copy.
    std::shared_ptr<HeroModel> Clone() const;

    // Reads the player's equipped-slots row and loads the worn gun (the config gun of the weapon item,
    // with the item's stats), armour and gears (m_Armor, m_Gear1, m_Gear2, m_ListGear) and the perks of
    // the worn weapon item, armour and gears. Only an unlocked hero wears anything; without a worn gun
    // the hero's default gun is loaded, and the gun's bullet speed takes the hero bullet-speed scale. The
    // gear and perk lists are replaced, never emptied in place, so clones sharing the old lists keep them.
    void LoadEquipments();
    // Appends the item's perks to m_ListEquipmentPerks; nothing for no item.
    void AddPerkEquipment(const EquipmentModel* item);
    // The config gun a weapon item names, or null (logged) when its config or gun row is missing.
    static std::shared_ptr<WeaponModel> EquippedGun(const EquipmentModel& item);

    // The playing hero, a new model; the receiver's own HP and damage stay. Loads the worn equipment,
    // then: star base values by evolution, growth by level, the worn armour's and gears' stats, the talent,
    // promotion and battle-pass boost stats, then the gun's damage. The result gets its own skill list and
    // data block, so the repository's cached row and any model sharing the receiver's lists are left
    // alone. Null (logged) without a gun, without a config row or with star tables too short for the
    // evolution.
    std::shared_ptr<HeroModel> CalcStats();
    // The class's default gun (the config gun named like the class, else the class's built-in gun) when
    // the record has none; a configuration that cannot be read leaves it unarmed, logged.
    void LoadDefaultGunIfMissing();
    // Adds one equipment, talent, promotion or boost stat.
    void ApplyStat(const EquipmentStat& stat);
    // A base stat raised by one stat: by its fraction when `requireOperator` and it is a percent stat,
    // else by its value.
    static float CalcStatSupport(float baseStat, const EquipmentStat& stat, bool requireOperator);
    // An in-run boost: atk_dmg raises damage and shown damage, every other type works as ApplyStat.
    void ApplyBoost(const EquipmentStat& stat);

    // The star position of an evolution: clamped into 1..5.
    static int StarIndex(int evolve);
    // Bounds-checked star-table reads of m_Data; nullopt when the block or the list is missing or short.
    std::optional<int> StarBaseHp(int index) const;
    std::optional<int> StarBaseDmg(int index) const;

    // Damage per second: damage x the gun's rate x bullets per shot; 0 without a gun.
    float GetDPS() const;
    // One over-time tick: a quarter of the damage, whatever the effect.
    float CalcDam_Effect(DamEffect effect) const;
    // The blast a kill sets off: damage x that element's kill-blast factor; a quarter for other effects.
    float CalcDam_Kill_AOEEffect(DamEffect effect) const;
    // Reloads the player's equipped-slots row and the hero's shards; builds a fresh hero from its config row.
    void ReloadHeroEquipment();
    void ReloadHeroShard();
    std::shared_ptr<HeroModel> GetHeroDataFromDB() const;

    int GetRarity() const { return static_cast<int>(m_Rarity); }
    // The hero icon: "ic_hero_" + lower-case name code, from the hero's bundle, else the resources.
    std::shared_ptr<const engine::Sprite> GetDefaultSprite() const;
    // The skin picture named by the skin row's name code, from the image bundle, else the resources.
    std::shared_ptr<const engine::Sprite> GetSpriteWithSkin(const DBSkin& skin) const;
    std::string GetName() const { return m_Name; }
    // The item type of the skin screens: a hero is 0.
    int GetItemType() const { return 0; }

private:
    void NormalizeSkins();
    float KillBlastFactor(DamEffect effect) const;
    // Star base values and growth into `result`; false when a star table is too short.
    bool ApplyStarStats(HeroModel& result, const DBHeroData& config) const;
};

// A small holder of a hero's name code, class and level.
enum class HeroNameCode { Hank = 0, Jenny = 1, Mia = 2, Rocket = 3, Lowkey = 4, Bob = 5, Skar = 6, Gunnar = 7, Riza = 8 };

class HeroData {
public:
    HeroNameCode m_NameCode = HeroNameCode::Hank;
    HeroClass m_Class = HeroClass::Assault;
    int m_Level = 0;
};

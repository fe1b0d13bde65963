/*
 * Turns a hero's saved state and its configuration into the numbers it plays with. CalcStats leads
 * the way: it loads the worn equipment into this model, puts the fields in range, then works on a
 * clone that gets its star and level base, the stats of gear, upgrades, promotions and battle
 * pass, and last the gun's damage. Because loading and normalizing change this model as well, the
 * call affects both the model and the result. Missing configuration, star entries or gun make it
 * return null, so callers must check the result.
 */
#include "hero/HeroModel.h"

#include <algorithm>

#include "app/GameConfigManager.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/HeroTables.h"
#include "engine/render/Sprite.h"
#include "engine/core/Log.h"
#include "hero/HeroModelQueries.h"
#include "liveops/BattlePassUtils.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/EquipmentStat.h"
#include "run_ui/PerkModel.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponModelQueries.h"

// The lists start out empty but never null, which lets code such as AddPerkEquipment and CalcStats
// dereference them without a check.
HeroModel::HeroModel()
    : m_ListSkill(std::make_shared<std::vector<HeroSkill>>()),
      m_ListSkins(std::make_shared<std::vector<HeroSkin>>()),
      m_ListGear(std::make_shared<std::vector<std::shared_ptr<EquipmentModel>>>()),
      m_ListHeroPerks(std::make_shared<std::vector<std::shared_ptr<PerkModel>>>()),
      m_ListEquipmentPerks(std::make_shared<std::vector<std::shared_ptr<PerkModel>>>()) {}

// Replaces values that are out of range and leaves good ones alone, so calling it twice does no
// harm. An evolve of 7 becomes 5 and one of 0 becomes 1; a jump count of 0 or 1 becomes 2.
void HeroModel::Normalize() {
    if (m_JumpCount <= 1) m_JumpCount = 2;
    if (m_Level <= 0) m_Level = 1;
    if (m_Evolve > 5) m_Evolve = 5;
    if (m_Evolve <= 0) m_Evolve = 1;
    if (m_Energy <= 0) m_Energy = 1000;
    if (m_EnergyRegen <= 0) m_EnergyRegen = 100;
    NormalizeSkins();
}

// The class's default gun; a configuration that cannot be read leaves the hero unarmed, logged.
void HeroModel::LoadDefaultGunIfMissing() {
    // A gun that is already set is kept, so this can be called repeatedly.
    if (m_Weapon) return;
    try {
        m_Weapon = GameUtils::LoadDefaultWeapon(m_HeroClass);
    } catch (const std::exception& e) {
        engine::LogError("Hero {}: the default gun could not be loaded: {}", m_NameCode, e.what());
    }
}

void HeroModel::NormalizeSkins() {
    if (!m_ListSkins) m_ListSkins = std::make_shared<std::vector<HeroSkin>>();
    // The owner's names are written into each skin again on every call, so the skins follow a hero
    // whose name or code has changed.
    for (HeroSkin& skin : *m_ListSkins) {
        skin.m_HeroName = m_Name;
        skin.m_HeroNameCode = m_NameCode;
    }
    bool hasDefault = std::any_of(m_ListSkins->begin(), m_ListSkins->end(),
                                  [](const HeroSkin& skin) { return skin.m_NameCode == "default"; });
    if (hasDefault) return;
    HeroSkin skin;
    skin.m_Name = "default";
    skin.m_NameCode = "default";
    skin.m_IsUnlock = true;
    skin.m_HeroName = m_Name;
    skin.m_HeroNameCode = m_NameCode;
    // The default skin goes to the front, which moves the other skins up by one; indexes and
    // references into the list taken before this call no longer hold.
    m_ListSkins->insert(m_ListSkins->begin(), skin);
}

std::shared_ptr<HeroModel> HeroModel::Clone() const {
    auto copy = std::make_shared<HeroModel>(*this);
    copy->Normalize();
    return copy;
}

// Limits the star to 1 to 5 without changing the model, so 0 reads as 1 and 9 as 5. StarBaseHp and
// StarBaseDmg do not apply it to the index they are given.
int HeroModel::StarIndex(int evolve) {
    return std::clamp(evolve, 1, 5);
}

std::optional<int> HeroModel::StarBaseHp(int index) const {
    if (!m_Data) return std::nullopt;
    return DBHeroData::At(m_Data->star_base_hp, index);
}

std::optional<int> HeroModel::StarBaseDmg(int index) const {
    if (!m_Data) return std::nullopt;
    return DBHeroData::At(m_Data->star_base_dmg, index);
}

float HeroModel::CalcStatSupport(float baseStat, const EquipmentStat& stat, bool requireOperator) {
    if (requireOperator && stat.m_Operator == ItemStatOperator::percent) return (stat.value + 1) * baseStat;
    return stat.value + baseStat;
}

void HeroModel::ApplyStat(const EquipmentStat& stat) {
    const float v = stat.value;
    switch (stat.m_StatType) {
        case ItemStatType::hp:
            // Only HP looks at the operator here; the other stats add their value as it is.
            // Percentages act on the HP reached so far, so order matters: 100 HP with +50 and then
            // 10 percent gives 165, the other way round 160.
            m_HP = stat.m_Operator == ItemStatOperator::percent ? m_HP * (1 + v) : m_HP + v;
            break;
        case ItemStatType::heal_level_up:
            m_Stat_HealLevelUp += v;
            break;
        case ItemStatType::heal_health_kit:
            m_Stat_BonusHealthKit += v;
            break;
        case ItemStatType::gold_drop:
            m_Stat_BonusGold += v;
            break;
        case ItemStatType::dodge:
            m_Stat_DodgeChance += v;
            break;
        case ItemStatType::re_dmg_all:
            m_Stat_ReduceDmgAll += v;
            break;
        case ItemStatType::re_dmg_melee:
            m_Stat_ReduceDmgMelee += v;
            break;
        case ItemStatType::re_dmg_gunner:
            m_Stat_ReduceDmgGunner += v;
            break;
        case ItemStatType::bonus_dmg_all:
            m_Stat_BonusDmgAll += v;
            break;
        case ItemStatType::bonus_dmg_melee:
            m_Stat_BonusDmgMelee += v;
            break;
        case ItemStatType::bonus_dmg_gunner:
            m_Stat_BonusDmgGunner += v;
            break;
        case ItemStatType::bonus_dmg_fly:
            m_Stat_BonusDmgFly += v;
            break;
        case ItemStatType::bonus_dmg_ground:
            m_Stat_BonusDmgGround += v;
            break;
        case ItemStatType::equipment_drop:
            m_Stat_BonusEquipment += v;
            break;
        case ItemStatType::material_drop:
            m_Stat_BonusMaterial += v;
            break;
        case ItemStatType::crit_chance:
            m_CritChance += v;
            break;
        // The gun's stats act through the gun; energy is carried.
        case ItemStatType::weapon_attack:
        case ItemStatType::weapon_rate:
        case ItemStatType::atk_dmg:
        case ItemStatType::energy_add:
            break;
    }
}

void HeroModel::ApplyBoost(const EquipmentStat& stat) {
    // ApplyStat deliberately ignores attack damage, so it is handled here and added to both the
    // real and the shown damage; other stats take the normal path.
    if (stat.m_StatType != ItemStatType::atk_dmg) return ApplyStat(stat);
    m_Dmg += stat.value;
    m_DmgShow += stat.value;
}

bool HeroModel::ApplyStarStats(HeroModel& result, const DBHeroData& config) const {
    const int star = StarIndex(m_Evolve);
    auto hp = DBHeroData::At(config.star_base_hp, star);
    auto dmg = DBHeroData::At(config.star_base_dmg, star);
    // The base values come from the configuration passed in, but the gain per level comes from
    // this hero's own data when it has some.
    const DBHeroData* own = m_Data ? m_Data.get() : &config;
    auto hpGain = DBHeroData::At(own->star_hp_gain, star);
    auto dmgGain = DBHeroData::At(own->star_dmg_gain, star);
    // All four entries are checked before anything is written, so on failure the result keeps its
    // earlier HP and damage.
    if (!hp || !dmg || !hpGain || !dmgGain) {
        engine::LogError("Hero {} star tables have no entry {}", m_NameCode, star);
        return false;
    }
    // Level 1 gets the bare base and each further level adds one gain: a base of 200 with a gain
    // of 15 at level 5 gives 200 + 15 * 4 = 260. Normalize must have run before, or a level of 0
    // would subtract a gain.
    result.m_HP = static_cast<float>(*hp) + static_cast<float>(*hpGain * (m_Level - 1));
    result.m_Dmg = static_cast<float>(*dmg) + static_cast<float>(*dmgGain * (m_Level - 1));
    return true;
}

void HeroModel::AddPerkEquipment(const EquipmentModel* item) {
    if (!item || !item->m_ListPerks) return;
    m_ListEquipmentPerks->insert(m_ListEquipmentPerks->end(), item->m_ListPerks->begin(),
                                 item->m_ListPerks->end());
}

void HeroModel::LoadEquipments() {
    // Everything worn is cleared first, so a slot that has become empty does not keep its old
    // item, and the perk list is made anew so that repeated loads do not pile up the same perks.
    m_Weapon.reset();
    m_Armor.reset();
    m_Gear1.reset();
    m_Gear2.reset();
    m_PlayerEquipment = DBHelper::GetPlayerEquipment();
    m_ListEquipmentPerks = std::make_shared<std::vector<std::shared_ptr<PerkModel>>>();
    m_ListGear = std::make_shared<std::vector<std::shared_ptr<EquipmentModel>>>();
    if (m_PlayerEquipment && m_IsUnlock) {
        auto weaponItem = DBHelper::GetPlayerEquipmentItemByUid(m_PlayerEquipment->weapon);
        if (weaponItem) m_Weapon = EquippedGun(*weaponItem);
        m_Armor = DBHelper::GetPlayerEquipmentItemByUid(m_PlayerEquipment->armor);
        m_Gear1 = DBHelper::GetPlayerEquipmentItemByUid(m_PlayerEquipment->gear1);
        m_Gear2 = DBHelper::GetPlayerEquipmentItemByUid(m_PlayerEquipment->gear2);
        // The weapon's perks are taken from the equipment item, not from the gun, so they count
        // even when EquippedGun finds no gun for it.
        for (const auto& item : {weaponItem, m_Armor, m_Gear1, m_Gear2}) AddPerkEquipment(item.get());
    }
    // The weapon is left out of the gear list: its stats go into the gun through LoadStat, and
    // CalcStats applies only what is in this list to the hero.
    for (const auto& item : {m_Armor, m_Gear1, m_Gear2})
        if (item) m_ListGear->push_back(item);
    // Reached by a locked hero, an empty weapon slot and an item whose gun is not configured
    // alike; each of them gets the default gun.
    if (!m_Weapon) m_Weapon = GameUtils::LoadDefaultWeapon(m_NameCode);
    if (!m_Weapon) return;
    m_Weapon->m_BulletSpeed *= GameConfigManager::getInstance().CF_SCALE_BULLET_SPEED_HERO;
}

// The config gun the equipped weapon item names, carrying the item's uid, level, rarity and stats.
std::shared_ptr<WeaponModel> HeroModel::EquippedGun(const EquipmentModel& item) {
    auto config = DBHelper::GetEquipmentByNameCode(item.m_NameCode);
    auto gun = config ? DBHelper::GetWeaponConfigByNameCode(config->weapon_code) : nullptr;
    if (!gun) {
        engine::LogWarning("Weapon model null");
        return nullptr;
    }
    gun->m_PlayerWeaponUId = item.m_Uid;
    gun->m_Level = item.m_Level;
    gun->m_Rarity = static_cast<ItemRarity>(item.m_Rarity);
    gun->LoadStat(item);
    return gun;
}

std::shared_ptr<HeroModel> HeroModel::CalcStats() {
    engine::LogInfo("Calc Stats");
    LoadEquipments();
    // This must come before the clone and ApplyStarStats, which read the level and evolve of this
    // model.
    Normalize();
    auto configRow = DBHelper::GetHeroConfigById(m_HeroConfigId);
    auto configHero = DBHelper::GetHeroFromConfig(configRow);
    if (!configHero || !configRow->data) {
        engine::LogError("Hero {} has no config row {}", m_NameCode, m_HeroConfigId);
        return nullptr;
    }
    if (!m_Weapon) {
        engine::LogError("Hero {} has no gun to compute its stats with", m_NameCode);
        return nullptr;
    }
    auto result = Clone();
    result->m_Data = configRow->data->Clone();
    // The skills are copied into a list of the result's own, so changing them there leaves the
    // configured hero untouched.
    result->m_ListSkill = std::make_shared<std::vector<HeroSkill>>(*configHero->m_ListSkill);
    if (!ApplyStarStats(*result, *configRow->data)) return nullptr;
    result->m_CDReduce = 0;
    result->m_ReloadReduce = 0;
    result->m_MaxBullet = 0;
    for (const auto& item : *m_ListGear)
        if (item->m_Stats)
            for (const EquipmentStat& stat : *item->m_Stats) result->ApplyStat(stat);
    for (const EquipmentStat& stat : DBHelper::GetListUpgradeStat()) result->ApplyStat(stat);
    for (const EquipmentStat& stat : DBHelper::GetHeroPromoStat(*this)) result->ApplyStat(stat);
    for (const EquipmentStat& stat : BattlePassUtils::GetBattlePassStat()) result->ApplyStat(stat);
    // The shown damage starts from the hero's own damage before the gun is added, because the gun
    // brings separate real and shown values. With a hero damage of 28 and a gun of 10 real and 100
    // shown, the result has 28 + 10 = 38 and 28 + 100 = 128.
    result->m_DmgShow = result->m_Dmg;
    result->m_Dmg += m_Weapon->m_Dmg;
    result->m_DmgShow += m_Weapon->m_DmgShow;
    result->m_MaxBullet = m_Weapon->m_Bullets;
    result->m_TotalPower = result->m_Dmg;
    result->m_Level = m_Level;
    result->m_Evolve = m_Evolve;
    // An arena bot's HP and power are given, not computed, so they replace the results above, on
    // this model as well as on the returned one. Its damage stays as computed.
    if (arena_bot == 1) {
        for (HeroModel* hero : {this, result.get()}) {
            hero->m_HP = static_cast<float>(m_ArenaBotHp);
            hero->m_TotalPower = static_cast<float>(m_ArenaBotPower);
        }
    }
    return result;
}

float HeroModel::GetDPS() const {
    if (!m_Weapon) return 0;
    // Damage per bullet times rate times bullets per shot: 30 damage at rate 2 with 3 bullets
    // gives 180. Critical hits and reloading are not counted.
    return m_Dmg * m_Weapon->m_Rate * static_cast<float>(m_Weapon->m_BulletsPerShot);
}

void HeroModel::ReloadHeroEquipment() {
    // Only the record of what is worn is refreshed; the loaded gun, armor and gears stay as they
    // are until LoadEquipments runs.
    m_PlayerEquipment = DBHelper::GetPlayerEquipment();
}

void HeroModel::ReloadHeroShard() {
    m_HeroShard = DBHelper::GetHeroShard(m_NameCode);
}

std::shared_ptr<HeroModel> HeroModel::GetHeroDataFromDB() const {
    // Builds a hero from the configuration row alone, without the level, equipment or other state
    // held in this model.
    return DBHelper::GetHeroFromConfig(DBHelper::GetHeroConfigById(m_HeroConfigId));
}

std::shared_ptr<const engine::Sprite> HeroModel::GetDefaultSprite() const {
    return GameUtils::LoadHeroAva(GameUtils::HeroClassName(m_HeroClass), m_NameCode);
}

std::shared_ptr<const engine::Sprite> HeroModel::GetSpriteWithSkin(const DBSkin& skin) const {
    return GameUtils::LoadImage(skin.name_code, "Images/Kestrun/Skin/" + skin.name_code);
}

// Row mappers: the play code never sees database rows, only the models built here.
#include <random>
#include <sstream>

#include "app/LanguageUtils.h"
#include "data/DBHelper.h"
#include "data/DataEvents.h"
#include "data/tables/HeroTables.h"
#include "data/tables/PerkTables.h"
#include "data/tables/WeaponTables.h"
#include "data/tables/WorldTables.h"
#include "engine/core/Log.h"
#include "engine/core/SharedRandom.h"
#include "hero/HeroModel.h"
#include "run/RoomModel.h"
#include "run_ui/PerkModel.h"
#include "weapons/WeaponModel.h"

namespace {
// Uniform in [min, max); the minimum itself when the maximum is not above it.
int DrawRange(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: (10, 13) draws 10, 11 or 12. It also
    // requires a lower bound not above the upper one, which the early return ensures.
    return std::uniform_int_distribution<int>(min, max - 1)(engine::SharedRandom());
}

// Copies the hero's name and code, so both must be set before the call. The skin is free and
// unlocked even when the hero is still locked.
HeroSkin DefaultSkin(const HeroModel& hero) {
    HeroSkin skin;
    skin.m_Name = "default";
    skin.m_NameCode = "default";
    skin.m_Price = 0;
    skin.m_IsUnlock = true;
    skin.m_ChargeNumber = 1;
    skin.m_HeroName = hero.m_Name;
    skin.m_HeroNameCode = hero.m_NameCode;
    return skin;
}

// Creates the list before any early return, so it is never null afterwards, only empty when the
// hero has no data or no perk is found. Reads m_Data, which must already be assigned.
void SetHeroPerks(HeroModel& hero) {
    hero.m_ListHeroPerks = std::make_shared<std::vector<std::shared_ptr<PerkModel>>>();
    if (!hero.m_Data) return;
    if (auto perk = DBHelper::GetPerkModelByNameCode(hero.m_Data->perk))
        hero.m_ListHeroPerks->push_back(perk);
}

// GetHeroSkillFromDB sees only the skill row, so the owner's name, code and class are added here
// from the hero row. Null skill rows are skipped.
void SetHeroSkills(HeroModel& hero, const DBHeroConfig& row) {
    hero.m_ListSkill = std::make_shared<std::vector<HeroSkill>>();
    for (const auto& skillRow : DBHelper::getListSkills(row.heroId)) {
        if (!skillRow) continue;
        HeroSkill skill = DBHelper::GetHeroSkillFromDB(*skillRow);
        skill.m_HeroName = row.hero_name;
        skill.m_HeroNameCode = row.hero_name_code;
        skill.m_Class = static_cast<HeroClass>(row.hero_class);
        hero.m_ListSkill->push_back(skill);
    }
}

// Initialising this constant runs the installer at program start without an explicit call; nothing
// reads the value.
[[maybe_unused]] const bool kMappersInstalled = [] {
    DBHelper::InstallModelMappers();
    return true;
}();
}  // namespace

void DBHelper::InstallModelMappers() {
    DataEvents::GetHeroFromPlayerHero() = [](const DBPlayerHero& row) {
        // Inside a member function this name means the DBHelper mapper, not the DataEvents
        // accessor assigned above. The mapper takes a shared pointer, so the referenced row is
        // copied into a new one.
        return GetHeroFromPlayerHero(std::make_shared<DBPlayerHero>(row));
    };
}

// Builds the hero as nobody owns it yet: locked, level 0, with star 0 stats. GetHeroFromPlayerHero
// starts from this result and overwrites what the player has changed, so a field added here
// reaches owned heroes too.
std::shared_ptr<HeroModel> DBHelper::GetHeroFromConfig(const std::shared_ptr<DBHeroConfig>& row) {
    if (!row) return nullptr;
    auto hero = std::make_shared<HeroModel>();
    hero->m_HeroConfigId = row->heroId;
    hero->m_Name = row->hero_name;
    hero->m_HeroClass = static_cast<HeroClass>(row->hero_class);
    hero->m_ElementType = row->element_type;
    hero->m_NameCode = row->hero_name_code;
    hero->m_Desc = row->desc;
    hero->m_PassiveDesc = row->passive_desc;
    hero->m_Crit = row->base_crit;
    hero->m_CritChance = row->crit_chance;
    hero->m_Data = row->data;
    // A missing star 0 entry gives 0 damage or health instead of failing; the owned-hero mapper is
    // stricter.
    hero->m_Dmg = static_cast<float>(hero->StarBaseDmg(0).value_or(0));
    hero->m_HP = static_cast<float>(hero->StarBaseHp(0).value_or(0));
    hero->m_MoveSpeed = row->base_move_speed;
    hero->m_RangeDetect = row->base_range_detect;
    hero->m_JumpCount = row->jump_count;
    hero->m_Rarity = static_cast<ItemRarity>(row->rarity);
    // Has to follow the name and code assignments above, because DefaultSkin reads them from the
    // hero. The list starts with exactly one skin.
    hero->m_ListSkins = std::make_shared<std::vector<HeroSkin>>(1, DefaultSkin(*hero));
    hero->m_Evolve = 0;
    hero->m_Level = 0;
    hero->m_IsUnlock = false;
    SetHeroPerks(*hero);
    SetHeroSkills(*hero, *row);
    hero->m_HeroShard = GetHeroShard(row->hero_name_code);
    return hero;
}

// Gives null for a null row, for a hero without a config model and for one whose star stats are
// missing, so callers must check the result.
std::shared_ptr<HeroModel> DBHelper::GetHeroFromPlayerHero(const std::shared_ptr<DBPlayerHero>& row) {
    if (!row) return nullptr;
    auto hero = GetHeroFromConfig(GetHeroConfigByNameCode(row->hero_name_code));
    if (!hero) return nullptr;
    hero->m_PlayerHeroUId = row->uid;
    hero->m_IsUnlock = true;
    hero->m_Level = row->level;
    hero->m_Evolve = row->evolve;
    hero->m_BusyStatus = row->busy_status;
    // Stats stop growing at star 5: an evolve of 7 reads entry 5, while m_Evolve keeps 7.
    int star = std::min(row->evolve, 5);
    auto dmg = hero->StarBaseDmg(star);
    auto hp = hero->StarBaseHp(star);
    // Both values are checked before either is written, so a hero never leaves here with the star
    // 0 stats of the config model in place of its own.
    if (!dmg || !hp) {
        engine::LogError("Hero {} star tables have no entry {}", row->hero_name_code, star);
        return nullptr;
    }
    hero->m_Dmg = static_cast<float>(*dmg);
    hero->m_HP = static_cast<float>(*hp);
    // Perks and shard count came with the config model: the owned hero shares its config's code.
    hero->m_PlayerEquipment = GetPlayerEquipment();
    return hero;
}

HeroSkill DBHelper::GetHeroSkillFromDB(const DBHeroSkill& row) {
    // The constructor arguments are placeholders; the name code and charge are replaced from the
    // row below.
    HeroSkill skill(HeroSkill::NameCode::Blink, 1);
    skill.m_Name = row.name;
    // An unknown name code becomes Blink without a log entry, so a misspelt row shows up as the
    // wrong skill, not as an error.
    skill.m_NameCode = HeroSkill::ParseNameCode(row.name_code).value_or(HeroSkill::NameCode::Blink);
    skill.m_CoolDown = row.cool_down;
    skill.m_Charge = static_cast<int>(row.charge);
    skill.m_RequireAim = row.require_aim;
    skill.m_RequireJoystick = row.require_joystick;
    if (row.data)
        for (const auto& [key, value] : *row.data) skill.m_SkillData[key] = value;
    skill.m_Desc = row.desc;
    // Uses find because operator[] would insert the missing key into the skill data. An absent key
    // counts as 0, as does a row without data.
    auto pvp = [&](const char* key) {
        auto it = skill.m_SkillData.find(key);
        return it == skill.m_SkillData.end() ? 0.0f : it->second;
    };
    skill.m_CoolDownPvPMin = pvp("cd_pvp_min");
    skill.m_CoolDownPvPMax = pvp("cd_pvp_max");
    // Kept last so that it works on the fields filled above.
    skill.Normalize();
    return skill;
}

// Maps a config row to a level 1 weapon. The constructor's arguments are only a start: damage and
// bullet speed are assigned again below along with the other columns.
std::shared_ptr<WeaponModel> DBHelper::GetWeaponFromDBConfig(const std::shared_ptr<DBWeaponConfig>& row) {
    if (!row) return nullptr;
    auto gun = std::make_shared<WeaponModel>("", false, row->bullet_speed, row->dmg, false, true, false,
                                             false, 1.0f, 100);
    gun->m_WeaponConfigId = row->weaponId;
    gun->m_Bullets = row->bullets;
    gun->m_Name = row->name;
    gun->m_Level = 1;
    gun->m_NameCode = row->name_code;
    gun->m_Dmg = row->dmg;
    gun->m_Stat_Pierce = row->piercing;
    gun->m_Range = row->range;
    gun->m_Rate = row->rate;
    gun->m_Reload = row->reload;
    gun->m_BulletSpeed = row->bullet_speed;
    gun->m_TimePrepare = 1;
    gun->m_KnockBack = row->knock_back;
    gun->m_HeroClass = static_cast<HeroClass>(row->hero_class);
    gun->m_BulletsPerShot = row->bullet_per_shot;
    gun->m_DeltaTimeBullet = row->delta_time_bullet;
    gun->m_PoseType = row->weapon_pose;
    gun->m_RRarity = row->r_rarity;
    gun->m_RLevel = row->r_level;
    gun->m_Accurency = row->accurency;
    gun->m_Rarity = static_cast<ItemRarity>(row->rarity);
    gun->m_SubRarity = row->sub_rarity;
    gun->m_BulletType = static_cast<WeaponModel::BulletType>(row->bullet_type);
    gun->m_BulletSize = static_cast<WeaponModel::BulletSize>(row->bullet_size);
    // An unreadable colour falls back to orange and does not reject the weapon.
    gun->m_BulletColor =
        WeaponModel::ParseBulletColor(row->bullet_color).value_or(WeaponModel::BulletColor::orange);
    // Optional block: without it these fields keep the values the constructor left. Some names
    // differ between row and model: dam_aoe fills m_IsAura, and pierce_auto_lock fills
    // m_Stat_BounceCheck.
    if (const auto& skill = row->skill_data) {
        gun->m_IsAura = skill->dam_aoe;
        gun->m_Stat_SplitAtImpact = skill->split_at_impact;
        gun->m_SubDamRatio = skill->sub_dam_ratio;
        gun->m_SubRange = skill->sub_range;
        gun->m_SubAccurency = skill->sub_accurency;
        gun->m_BulletsSub = skill->bullet_sub;
        gun->m_Stat_GroundReflect = skill->reflect_ground;
        gun->m_IsBoomAtShoot = skill->boom_at_shoot;
        gun->m_Stat_BoomAtImpact = skill->boom_at_impact;
        gun->m_Stat_BounceCheck = skill->pierce_auto_lock;
        gun->m_CountSpecialBullet = skill->count_special_bullet;
    }
    gun->m_BasePower = static_cast<float>(row->base_power);
    return gun;
}

std::shared_ptr<PerkModel> DBHelper::GetPerkModelFromDB(const std::shared_ptr<DBPerk>& row) {
    if (!row) return nullptr;
    auto perk = std::make_shared<PerkModel>();
    perk->m_Name = row->name;
    perk->m_NameCode = row->name_code;
    // The description comes from the localisation of the name code, looked up while mapping, not
    // from a column of the row.
    perk->m_Desc = LanguageUtils::GetLocalizeShort(row->name_code);
    perk->m_Category = ParsePerkCategory(row->category);
    perk->m_TargetObj = ParsePerkTargetObj(row->target);
    perk->m_StatType = ParsePerkStatType(row->stat_type);
    perk->m_StartCondition = ParsePerkCondition(row->trigger_cond);
    perk->m_EndCondition = ParsePerkCondition(row->end_cond);
    perk->m_Stacking = row->stacking;
    perk->m_PerkRequire = row->perk_require;
    perk->m_CharLV_Unlock = row->chlv_unlock;
    perk->m_AccLV_Unlock = row->acclv_unlock;
    perk->m_ActLV_Unlock = row->act_unlock;
    if (const auto& data = row->data) {
        perk->m_PerkExclude = data->perk_exclude;
        // The row stores these flags as numbers; only values above 0 count as set.
        perk->m_Angel = data->angel > 0;
        perk->m_Ads = data->ads > 0;
        perk->m_LevelUp = data->level_up > 0;
        perk->m_TrackId = data->trackid;
    }
    if (row->stats) {
        // The key equal to main_stat fills the main stat and every other key fills the single sub
        // stat, so with several others the last one visited stays. If no key matches, the main
        // stat keeps its default.
        for (const auto& [key, value] : *row->stats) {
            auto support = std::make_shared<PerkStatSupportModel>();
            support->m_SupportType = ParsePerkStatSupport(key);
            support->m_SupportValue = value;
            (key == row->main_stat ? perk->m_MainStat : perk->m_SubStat) = support;
        }
    }
    return perk;
}

// An empty code means no perk and skips the lookup, which lets SetHeroPerks and GetListPerks pass
// their texts on unchecked.
std::shared_ptr<PerkModel> DBHelper::GetPerkModelByNameCode(const std::string& nameCode) {
    if (nameCode.empty()) return nullptr;
    return GetPerkModelFromDB(GetDBPerkByNameCode(nameCode));
}

// Keeps the order of the text but drops empty pieces and codes without a perk, so the result can
// be shorter than the list. Pieces are not trimmed: "a, b" looks up "a" and " b".
std::vector<std::shared_ptr<PerkModel>> DBHelper::GetListPerks(const std::string& text) {
    std::vector<std::shared_ptr<PerkModel>> perks;
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ','))
        if (auto perk = GetPerkModelByNameCode(piece)) perks.push_back(perk);
    return perks;
}

// The rewards are rolled during mapping, so mapping the same row twice can give different gold and
// experience. Keep the model if the amounts must stay the same.
std::shared_ptr<RoomModel> DBHelper::CreateFromDBRoom(const DBRoom& row) {
    auto bucket = ParseLevelBucket(row.level_bucket);
    if (!bucket) {
        engine::LogError("Room {}_{} has an unknown level bucket \"{}\"", row.worldId, row.room_number,
                         row.level_bucket);
        return nullptr;
    }
    auto room = std::make_shared<RoomModel>();
    room->m_WorldID = row.worldId;
    room->m_RoomNumber = row.room_number;
    room->m_Ehpi = row.ehpi;
    room->m_Edmgi = row.edmgi;
    room->m_LevelBucket = *bucket;
    if (const auto& data = row.data) {
        // Each draw advances the shared generator, except where the maximum is not above the
        // minimum. Changing the order of these three lines changes the results for a given
        // generator state.
        room->m_DropGold = DrawRange(data->gold_min, data->gold_max);
        room->m_InGameEXP = DrawRange(data->core_xp_min, data->core_xp_max);
        room->m_AccountEXP = DrawRange(data->player_xp_min, data->player_xp_max);
        room->m_Reach = data->reach;
    }
    return room;
}

// The act id serves as the world id as well. Unlike a room's, the gold here is a fixed amount
// copied from the row, and without data it keeps the model's default.
std::shared_ptr<MissionStoryModeModel> DBHelper::GetMissionModelFromMissionConfig(
    const std::shared_ptr<DBMissionConfig>& row) {
    if (!row) return nullptr;
    auto mission = std::make_shared<MissionStoryModeModel>(row->act_ref_id, row->number);
    mission->m_WorldID = row->act_ref_id;
    mission->m_MissionId = row->missionId;
    mission->m_RoomNumber = row->number;
    mission->m_PowerRequire = row->power;
    mission->m_PowerRequireHard = row->power_hard;
    mission->m_EnemyDataVersion = row->data_version;
    if (row->data) mission->m_DropGold = row->data->drop_gold;
    return mission;
}

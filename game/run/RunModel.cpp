/*
 * Holds the data of a run: its room entries, the hero's changing stats and the player's equipment
 * snapshot. Static field tables tie JSON keys to members, while the stat record also has a
 * hand-written JSON form that leaves out unset values. Room entries are filled from room models,
 * and the run's Normalize then derives the gold total from them, so it has to run again after the
 * list changes.
 */
#include "run/RunModel.h"

#include <cmath>

#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/HeroTables.h"
#include "hero/HeroModel.h"
#include "progression/EquipmentModel.h"
#include "run/RoomModel.h"
#include "weapons/WeaponModel.h"

const JsonFields<RoomInRunModel>& RoomInRunModel::Fields() {
    using R = RoomInRunModel;
    // Built once, on the first call, and returned by reference afterwards.
    static const JsonFields<R> fields{
        {"act_number", &R::act_number}, {"room_number", &R::room_number}, {"edmgi", &R::edmgi},
        {"ehpi", &R::ehpi},           {"drop_gold", &R::drop_gold},     {"ingame_exp", &R::ingame_exp},
        {"account_exp", &R::account_exp}, {"file_name", &R::file_name}, {"file_path", &R::file_path},
        {"level_bucket", &R::level_bucket}, {"rewards", &R::rewards},
    };
    return fields;
}

// Rewards are not copied, so an entry that is filled again keeps the rewards it had.
void RoomInRunModel::GetDataFrom(const RoomModel& room) {
    act_number = room.m_WorldID;
    room_number = room.m_RoomNumber;
    edmgi = room.m_Edmgi;
    ehpi = room.m_Ehpi;
    drop_gold = room.m_DropGold;
    ingame_exp = room.m_InGameEXP;
    account_exp = room.m_AccountEXP;
    file_name = room.m_FileName;
    file_path = room.m_FilePath;
    // Stored as the bucket's name, not its number.
    level_bucket = LevelBucketName(room.m_LevelBucket);
}

const JsonFields<RunModelStatChange>& RunModelStatChange::Fields() {
    using R = RunModelStatChange;
    // ConvertToJSONObject repeats these keys by hand, so a new field has to be added in both
    // places.
    static const JsonFields<R> fields{
        {"hp", &R::hp},
        {"hp_max", &R::hp_max},
        {"dmg_start", &R::dmg_start},
        {"dmg_end", &R::dmg_end},
        {"level", &R::level},
        {"exp", &R::exp},
        {"collect_perks", &R::collect_perks},
        {"passive_perks", &R::passive_perks},
        {"endless_level", &R::endless_level},
        {"e_hp_scale", &R::e_hp_scale},
        {"e_dmg_scale", &R::e_dmg_scale},
        {"dodge", &R::dodge},
        {"list_hp_change_value", &R::list_hp_change_value},
        {"list_hp_change", &R::list_hp_change},
        {"list_dmg_change", &R::list_dmg_change},
        {"list_dmg_receive", &R::list_dmg_receive},
        {"wp_rate", &R::wp_rate},
        {"bullet_per_shot", &R::bullet_per_shot},
        {"crit_chance", &R::crit_chance},
    };
    return fields;
}

RunModelStatChange::RunModelStatChange() {
    constexpr size_t kHitsReserve = 256;  // the hero's hits over a run of several missions
    // Reserving up front spares reallocations while hits are recorded. Past 256 entries the
    // vectors simply grow, and a copy of this object need not keep the capacity.
    for (std::vector<float>* list :
         {&list_hp_change_value, &list_hp_change, &list_dmg_change, &list_dmg_receive})
        list->reserve(kHitsReserve);
}

void RunModelStatChange::Reset() {
    // Minus one marks health as unset, and ConvertToJSONObject then omits both keys. Level, EXP,
    // passive perks and the hit lists survive a reset.
    hp = -1;
    hp_max = -1;
    collect_perks.clear();
}

void RunModelStatChange::Normalize() {
    if (level <= 0) level = 1;
    if (exp < 0) exp = 0;
    // An empty history opens with the current value: hp 850 gives a list holding 850. The
    // emptiness test keeps repeated calls from adding it again, and an unset hp of -1 adds
    // nothing.
    if (list_hp_change.empty() && hp > 0) list_hp_change.push_back(static_cast<float>(hp));
    if (list_dmg_change.empty() && dmg_start > 0) list_dmg_change.push_back(static_cast<float>(dmg_start));
}

float RunModelStatChange::RoundScale(float value) {
    // Rounds to two decimals: 1.237 becomes 123.7, then 124, then 1.24. In the default rounding
    // mode ties go to the even number, so 0.125 gives 0.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

OrderedJson RunModelStatChange::ConvertToJSONObject() const {
    OrderedJson j = OrderedJson::object();
    // Zero health is a real value and is written, whereas a maximum of zero counts as unset and is
    // left out.
    if (hp >= 0) j["hp"] = hp;
    if (hp_max > 0) j["hp_max"] = hp_max;
    j["level"] = level;
    j["exp"] = exp;
    j["endless_level"] = endless_level;
    // Only the two enemy scales are rounded; the other floats are written unrounded.
    j["e_hp_scale"] = engine::json::detail::FloatToJsonDouble(RoundScale(e_hp_scale));
    j["e_dmg_scale"] = engine::json::detail::FloatToJsonDouble(RoundScale(e_dmg_scale));
    if (!collect_perks.empty()) j["collect_perks"] = collect_perks;
    if (!passive_perks.empty()) j["passive_perks"] = passive_perks;
    j["dmg_start"] = dmg_start;
    j["dmg_end"] = dmg_end;
    j["dodge"] = engine::json::detail::FloatToJsonDouble(dodge);
    j["wp_rate"] = engine::json::detail::FloatToJsonDouble(wp_rate);
    j["bullet_per_shot"] = engine::json::detail::FloatToJsonDouble(bullet_per_shot);
    j["crit_chance"] = engine::json::detail::FloatToJsonDouble(crit_chance);
    auto list = [&j](const char* key, const std::vector<float>& values) {
        // An empty list leaves its key out altogether, so readers must accept its absence.
        if (values.empty()) return;
        OrderedJson array = OrderedJson::array();
        for (float v : values) array.push_back(engine::json::detail::FloatToJsonDouble(v));
        j[key] = array;
    };
    list("list_hp_change_value", list_hp_change_value);
    list("list_hp_change", list_hp_change);
    list("list_dmg_change", list_dmg_change);
    list("list_dmg_receive", list_dmg_receive);
    return j;
}

namespace {
std::shared_ptr<LeaderBoardEquipmentData> EquipmentEntry(const std::shared_ptr<EquipmentModel>& item) {
    auto entry = std::make_shared<LeaderBoardEquipmentData>();
    // An empty slot gives a default entry, not null.
    if (!item) return entry;
    entry->name_code = item->m_NameCode;
    entry->level = item->m_Level;
    entry->rarity = item->m_Rarity;
    entry->base_stat = item->MainStatValue().value_or(0);
    return entry;
}
}  // namespace

std::shared_ptr<RunPlayerInfo> MakeRunPlayerInfo(const HeroModel* hero) {
    auto info = std::make_shared<RunPlayerInfo>();
    if (!hero) return info;
    auto gameData = DBHelper::GetGameData();
    info->level_account = gameData ? gameData->level : 0;
    // A reference, so the assignment below fills the slot inside info.
    auto& cur_hero = info->cur_hero;
    cur_hero = std::make_shared<LeaderBoardHeroData>();
    cur_hero->name_code = hero->m_NameCode;
    cur_hero->level = hero->m_Level;
    cur_hero->evolve = hero->m_Evolve;
    // A hero without a config row keeps the default base stats.
    if (auto config = DBHelper::GetHeroConfigByNameCode(hero->m_NameCode)) {
        cur_hero->base_dmg = config->base_dmg;
        cur_hero->base_hp = config->base_hp;
    }
    // The weapon is converted to an equipment model first so that it can share the helper with the
    // armor and gears; the null test must come before the dereference.
    info->weapon = EquipmentEntry(hero->m_Weapon ? EquipmentModel::FromWeapon(*hero->m_Weapon) : nullptr);
    info->armor = EquipmentEntry(hero->m_Armor);
    info->gear_1 = EquipmentEntry(hero->m_Gear1);
    info->gear_2 = EquipmentEntry(hero->m_Gear2);
    return info;
}

const JsonFields<RunModel>& RunModel::Fields() {
    using R = RunModel;
    static const JsonFields<R> fields{
        {"run_id", &R::run_id},
        {"world_id", &R::world_id},
        {"cur_room", &R::cur_room},
        {"client_data", &R::client_data},
        {"end_rewards", &R::end_rewards},
        {"list_room", &R::list_room},
        {"max_gold_drop", &R::max_gold_drop},
        {"addition_data", &R::addition_data},
        {"player_info", &R::player_info},
    };
    return fields;
}

void RunModel::Normalize() {
    // Cleared first so that repeated calls do not add up, which also discards any total read from
    // JSON. Rooms dropping 30, 45 and 25 give 100.
    max_gold_drop = 0;
    for (const RoomInRunModel& room : list_room) max_gold_drop += room.drop_gold;
    // After this call addition_data is not null, and an existing record is kept.
    if (!addition_data) addition_data = std::make_shared<RunModelStatChange>();
}

const RoomInRunModel* RunModel::RoomAt(int index) const {
    if (index < 0 || index >= static_cast<int>(list_room.size())) return nullptr;
    // The pointer refers into list_room, so it must not be held across a change that can
    // reallocate the list.
    return &list_room[static_cast<size_t>(index)];
}

/*
 * Turns a folder of JSON seed files, one per table, into typed rows, checks them and builds a
 * database file from them. Load reads all tables first, then gathers the codes they define into
 * m_Index, and then runs the row checks, because a row may refer to a table that is read later.
 * Problems pile up in m_Errors instead of stopping at the first, so one run shows the designer as
 * many as it can. BuildDatabase writes nothing unless that list is empty, and it builds into a
 * side file that replaces the target at the end.
 */
#include "data/tables/TableSeed.h"

#include "data/RewardString.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "data/AllTables.h"
#include "data/DBService.h"
#include "data/RowQuery.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace fs = std::filesystem;

// Leaves out the parts that are not set: a negative row means the whole file is meant. Rows are
// held from 0 and shown from 1, so row 0 with key 7 and field "type" in DBEnemy.json reads
// "DBEnemy.json: row 1 (key 7), field type: " and then the message.
std::string SeedError::ToString() const {
    std::string where = file;
    if (row >= 0) where += fmt::format(": row {}", row + 1);
    if (!id.empty()) where += fmt::format(" (key {})", id);
    if (!field.empty()) where += fmt::format(", field {}", field);
    return where + ": " + message;
}

namespace {

// Collects the problems of one row.
class RowReport {
public:
    // Keeps a reference to the caller's error list, which must outlive the report; the file name
    // and key are its own copies.
    RowReport(std::vector<SeedError>& errors, std::string file, int row, std::string id)
        : m_Errors(errors), m_File(std::move(file)), m_Row(row), m_Id(std::move(id)) {}

    void Error(const std::string& field, const std::string& message) {
        // An empty message means the value is good, so the result of a SeedRules check can be
        // passed in directly without a test at each call.
        if (!message.empty()) m_Errors.push_back({m_File, m_Row, m_Id, field, message});
    }

private:
    std::vector<SeedError>& m_Errors;
    std::string m_File;
    int m_Row;
    std::string m_Id;
};

// Tells whether a value is what a member holds when the seed gives null for it: null, "", false,
// 0, or an empty array or object.
bool IsDefaultValue(const OrderedJson& v) {
    if (v.is_null()) return true;
    if (v.is_string()) return v.get_ref<const std::string&>().empty();
    if (v.is_boolean()) return !v.get<bool>();
    if (v.is_number()) return v.get<double>() == 0;
    return v.empty();
}

// A decimal read into a float member does not come back exactly: 0.1 returns as about
// 0.1000000015, well inside the tolerance. The tolerance is 1e-6 up to a size of 1 and grows with
// `a` beyond that. A 2.5 that comes back as 2 is off by 0.5 against 0.0000025 and is reported.
bool SameNumber(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

// A date may be written back in another notation than the seed used, so texts that differ still
// match when both parse as dates and mean the same tick.
bool SameText(const std::string& a, const std::string& b) {
    if (a == b) return true;
    auto da = engine::DateTime::Parse(a);
    auto db = engine::DateTime::Parse(b);
    return da && db && da->Ticks() == db->Ticks();
}

// The empty path stands for the row itself, so a column gets its bare name and a nested field
// reads like "data.weapon2".
std::string JoinPath(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Every value the seed gives must come back when the row that read it is written again: a key that does not
// come back names no column or field, a value that comes back changed had the wrong type.
void CompareGiven(const OrderedJson& given, const OrderedJson& read, const std::string& path,
                  RowReport& report) {
    if (given.is_object()) {
        if (!read.is_object()) {
            report.Error(path, "should not be an object");
            return;
        }
        // Walks the given keys and not the ones read back, so a seed row may leave out columns:
        // what it omits keeps its default and is not reported.
        for (auto it = given.begin(); it != given.end(); ++it) {
            std::string field = JoinPath(path, it.key());
            auto back = read.find(it.key());
            if (back == read.end()) {
                // An empty path means the unknown key sits directly in the row, so it is a column;
                // deeper down it is a field of a JSON record.
                report.Error(field,
                             path.empty() ? "the table has no such column" : "the record has no such field");
                // The search goes on after an unknown key, so one misspelled name does not hide
                // the other problems of the row.
                continue;
            }
            CompareGiven(*it, *back, field, report);
        }
        return;
    }
    if (given.is_array()) {
        // The sizes must agree before the elements are compared, since the loop below indexes both
        // arrays by the same position.
        if (!read.is_array() || read.size() != given.size()) {
            report.Error(path, "has a value of the wrong type (array)");
            return;
        }
        for (size_t i = 0; i < given.size(); ++i)
            CompareGiven(given[i], read[i], fmt::format("{}[{}]", path, i), report);
        return;
    }
    // From here on the given value is a scalar. Both sides must be of the same kind, so the text
    // "5" for a number column fails even though it looks like the number. A given null is the
    // exception: it passes when the member came back with its default.
    bool same = false;
    if (given.is_null())
        same = IsDefaultValue(read);
    else if (given.is_number() && read.is_number())
        same = SameNumber(given.get<double>(), read.get<double>());
    else if (given.is_string() && read.is_string())
        same = SameText(given.get_ref<const std::string&>(), read.get_ref<const std::string&>());
    else if (given.is_boolean() && read.is_boolean())
        same = given == read;
    if (!same)
        report.Error(path,
                     fmt::format("has a value of the wrong type ({}: {})", given.type_name(), given.dump()));
}

void CheckStat(const std::shared_ptr<DBStat>& stat, const std::string& field, RowReport& report) {
    // A row without a stat is allowed; a stat that is present must name both a known type and a
    // known operator.
    if (!stat) return;
    report.Error(field + ".type", SeedRules::CheckName(stat->type, SeedRules::ItemStatTypeNames(), false));
    report.Error(field + ".op", SeedRules::CheckName(stat->op, SeedRules::ItemStatOperatorNames(), false));
}

void CheckNameOrEmpty(const std::string& text, const std::vector<std::string>& names, bool matchCase,
                      const std::string& field, RowReport& report) {
    // For optional columns: an empty text means "not set" and passes, where CheckName alone would
    // judge it against the list.
    if (!text.empty()) report.Error(field, SeedRules::CheckName(text, names, matchCase));
}

// Checks a comma-separated list of codes and reports each unknown one by itself; an empty list is
// fine.
void CheckCodes(const std::string& text, const std::set<std::string>& known, bool lowerCase,
                const std::string& what, const std::string& field, RowReport& report) {
    if (text.empty()) return;
    for (std::string code : SeedRules::Split(text, ',')) {
        // The perk codes in the index were stored through DBPerk::LookupKey, so the text must be
        // brought to the same form before the search. Pass `lowerCase` for that set; without it
        // the codes are compared as written.
        if (lowerCase) code = DBPerk::MakeLookupKey(code);
        if (!known.count(code)) report.Error(field, fmt::format("\"{}\" names no {}", code, what));
    }
}

// --- row checks: one overload per row class whose values carry more rules than their shape ---------------

void CheckRow(const DBHeroConfig& row, RowReport& report, const SeedIndex&) {
    // The return matters: the next check reads through `data`, which is null here.
    if (!row.data) {
        report.Error("data", "is missing; the hero's star tables are read from it");
        return;
    }
    report.Error("data", row.data->FindShortList());
}

void CheckRow(const DBHeroSkill& row, RowReport& report, const SeedIndex& index) {
    report.Error("name_code", SeedRules::CheckName(row.name_code, SeedRules::HeroSkillCodes(), true));
    // The reference goes to DBHeroConfig.heroId, not to that table's own key.
    if (!index.heroIds.count(row.hero_ref_id))
        report.Error("hero_ref_id", fmt::format("{} is the heroId of no hero", row.hero_ref_id));
}

void CheckRow(const DBHeroPromo& row, RowReport& report, const SeedIndex&) {
    CheckStat(row.stat, "stat", report);
}

void CheckRow(const DBUpgrade& row, RowReport& report, const SeedIndex&) {
    CheckStat(row.stat, "stat", report);
}

void CheckRow(const DBWeaponConfig& row, RowReport& report, const SeedIndex&) {
    report.Error("bullet_color", SeedRules::CheckName(row.bullet_color, SeedRules::BulletColorNames(), true));
}

void CheckRow(const DBEnemy& row, RowReport& report, const SeedIndex& index) {
    // The rank is compared without regard to case, so "boss" is exempt from the name list just as
    // "Boss" is.
    if (!EqualsIgnoreCase(row.type, "Boss"))
        report.Error("name_code", SeedRules::CheckName(row.name_code, SeedRules::EnemyNameCodes(), false));
    report.Error("enemy_class", SeedRules::CheckName(row.enemy_class, SeedRules::EnemyClassNames(), false));
    report.Error("type", SeedRules::CheckName(row.type, SeedRules::EnemyRankNames(), false));
    report.Error("move_type", SeedRules::CheckName(row.move_type, SeedRules::EnemyMoveTypeNames(), false));
    CheckNameOrEmpty(row.smove, SeedRules::EnemyMoveTypeNames(), false, "smove", report);
    report.Error("atk_type", SeedRules::CheckName(row.atk_type, SeedRules::AttackTypeNames(), false));
    // An enemy without a weapon or a drop is allowed, so for these columns an empty text is
    // skipped and any other text must match a row exactly, case included.
    if (!row.weapon.empty() && !index.enemyWeapons.count(row.weapon))
        report.Error("weapon", fmt::format("\"{}\" names no DBEnemyWeapon row", row.weapon));
    if (!row.drop.empty() && !index.boxIds.count(row.drop))
        report.Error("drop", fmt::format("\"{}\" names no gacha box", row.drop));
    // `data` may be null for an enemy; the tests run from left to right, so it is not read in that
    // case.
    if (row.data && !row.data->weapon2.empty() && !index.enemyWeapons.count(row.data->weapon2))
        report.Error("data.weapon2", fmt::format("\"{}\" names no DBEnemyWeapon row", row.data->weapon2));
}

void CheckRow(const DBEnemyWeapon& row, RowReport& report, const SeedIndex&) {
    if (!row.data) {
        report.Error("data", "is missing; the enemy gun is built from it");
        return;
    }
    // An empty gun_type passes, while fire_type goes to CheckName even when it is empty.
    CheckNameOrEmpty(row.data->gun_type, SeedRules::EnemyGunTypeNames(), false, "data.gun_type", report);
    report.Error("data.fire_type",
                 SeedRules::CheckName(row.data->fire_type, SeedRules::FireTypeNames(), false));
}

void CheckRow(const DBWorldConfig& row, RowReport& report, const SeedIndex&) {
    report.Error("type", SeedRules::CheckName(row.type, SeedRules::WorldTypeNames(), true));
}

void CheckRow(const DBRoom& row, RowReport& report, const SeedIndex& index) {
    report.Error("level_bucket",
                 SeedRules::CheckName(row.level_bucket, SeedRules::LevelBucketNames(), false));
    // No return is needed here, unlike in the checks that go on to read `data`: the box list is a
    // column of its own.
    if (!row.data) report.Error("data", "is missing; the room's gold and experience are drawn from it");
    if (row.gachabox)
        for (const std::string& box : *row.gachabox)
            if (!index.boxIds.count(box))
                report.Error("gachabox", fmt::format("\"{}\" names no gacha box", box));
}

void CheckRow(const DBPerk& row, RowReport& report, const SeedIndex& index) {
    report.Error("category", SeedRules::CheckName(row.category, SeedRules::PerkCategoryNames(), false));
    report.Error("target", SeedRules::CheckName(row.target, SeedRules::PerkTargetNames(), false));
    report.Error("stat_type", SeedRules::CheckName(row.stat_type, SeedRules::PerkStatTypeNames(), false));
    CheckNameOrEmpty(row.trigger_cond, SeedRules::PerkConditionNames(), false, "trigger_cond", report);
    CheckNameOrEmpty(row.end_cond, SeedRules::PerkConditionNames(), false, "end_cond", report);
    if (row.stats)
        for (const auto& [name, value] : *row.stats) {
            // The value is judged against its scale only once the name is known, so a misspelled
            // stat gives one message about its name and not a second one about its value.
            const std::string known = SeedRules::CheckName(name, SeedRules::PerkStatSupportNames(), false);
            report.Error("stats." + name, known.empty() ? SeedRules::CheckPerkStatValue(name, value) : known);
        }
    // The main stat must be among the row's own stats. A row that names one but has no stats at
    // all is reported too.
    if (!row.main_stat.empty() && !(row.stats && row.stats->Contains(row.main_stat)))
        report.Error("main_stat", fmt::format("\"{}\" is no key of stats", row.main_stat));
    CheckCodes(row.perk_require, index.perkCodes, true, "perk", "perk_require", report);
    if (row.data)
        CheckCodes(row.data->perk_exclude, index.perkCodes, true, "perk", "data.perk_exclude", report);
}

void CheckRow(const DBPerkChance& row, RowReport& report, const SeedIndex& index) {
    // The perk's code is brought to lookup form first, so its case in the chance table need not
    // match the perk table.
    if (!index.perkCodes.count(DBPerk::MakeLookupKey(row.perk)))
        report.Error("perk", fmt::format("\"{}\" names no perk", row.perk));
}

void CheckRow(const DBEquipment& row, RowReport& report, const SeedIndex& index) {
    report.Error("type", SeedRules::CheckName(row.type, SeedRules::EquipmentTypeNames(), false));
    // CheckStat takes a shared pointer because other rows hold their stat that way, so each list
    // element is copied into one. The index in the field name starts at 0, unlike the row numbers
    // in the messages.
    if (row.stats)
        for (size_t i = 0; i < row.stats->size(); ++i)
            CheckStat(std::make_shared<DBStat>((*row.stats)[i]), fmt::format("stats[{}]", i), report);
    CheckCodes(row.perks, index.perkCodes, true, "perk", "perks", report);
}

void CheckRow(const DBGachaBox& row, RowReport& report, const SeedIndex& index) {
    report.Error("item", SeedRules::CheckBoxItem(row.item, index));
}

void CheckRow(const DBShopItem& row, RowReport& report, const SeedIndex& index) {
    // An item may go without a box; a box that is named must exist in DBGachaBox.
    if (!row.box.empty() && !index.boxIds.count(row.box))
        report.Error("box", fmt::format("\"{}\" names no gacha box", row.box));
}

void CheckRow(const DBBattlePassReward& row, RowReport& report, const SeedIndex& index) {
    // Either side of a reward row may be empty, so each is checked only when it holds a text.
    if (!row.box_normal.empty()) report.Error("box_normal", SeedRules::CheckReward(row.box_normal, index));
    if (!row.box_bp.empty()) report.Error("box_bp", SeedRules::CheckReward(row.box_bp, index));
}

void CheckRow(const DBAchievement& row, RowReport& report, const SeedIndex& index) {
    // What the gachabox text means depends on the achievement's type, so the order of the cases
    // below matters: event worlds, then other worlds, then pass tasks, then everything else as a
    // plain reward.
    if (row.gachabox.empty()) return;
    // An event dungeon's achievement ("World" + the event's world) pays one reward item, as its claim
    // reads it; a story world's opens a gacha box.
    const bool eventWorld = row.type.rfind("World", 0) == 0 &&
                            index.eventWorlds.count(RewardString::ReadInt(row.type.substr(5)).value_or(-1)) > 0;
    // For "World12" the text after the five letters reads as 12, and the row counts as an event's
    // if some event has worldId 12. A suffix that is no number becomes -1. The prefix is tested
    // first, which also keeps substr(5) within the text.
    if (eventWorld) {
        report.Error("gachabox", SeedRules::CheckReward(row.gachabox, index));
        return;
    }
    // Event worlds have already returned, so a "World" type that arrives here must name a box.
    if (row.type.rfind("World", 0) == 0) {
        if (!index.boxIds.count(row.gachabox))
            report.Error("gachabox", fmt::format("\"{}\" names no gacha box", row.gachabox));
        return;
    }
    // A battle-pass task's reward is its token count, granted by the pass itself, not a reward string.
    if (row.type == "PassDaily" || row.type == "PassSeason") {
        // The prefix is nine characters long, so "bp_token:5" leaves "5" and passes. "bp_token:0"
        // and a count that cannot be read both end as 0 and are refused.
        bool tokens = row.gachabox.rfind("bp_token:", 0) == 0 &&
                      RewardString::ReadInt(row.gachabox.substr(9)).value_or(0) > 0;
        if (!tokens) report.Error("gachabox", fmt::format("\"{}\" is no \"bp_token:count\"", row.gachabox));
        return;
    }
    report.Error("gachabox", SeedRules::CheckReward(row.gachabox, index));
}

void CheckRow(const DBDailyGift& row, RowReport& report, const SeedIndex& index) {
    // Daily gifts separate their rewards with ";" while purchase rewards use ",", so a list cannot
    // be moved from one table to the other unchanged.
    report.Error("rewards", SeedRules::CheckRewardList(row.rewards, ';', index));
}

void CheckRow(const DbPurchaseReward& row, RowReport& report, const SeedIndex& index) {
    report.Error("reward_list", SeedRules::CheckRewardList(row.reward_list, ',', index));
}

void CheckRow(const DBAdBoost& row, RowReport& report, const SeedIndex&) {
    if (!row.e_worlds || row.e_worlds->empty()) report.Error("e_worlds", "needs at least one amount");
    // "life" is accepted besides the item stat names; any other text must be one of them.
    if (row.stat != "life")
        report.Error("stat", SeedRules::CheckName(row.stat, SeedRules::ItemStatTypeNames(), false));
}

void CheckRow(const DBGameConfig& row, RowReport& report, const SeedIndex& index) {
    // A null pointer means the setting is no formula. A setting that is neither a formula nor a
    // reward gets no check of its value here.
    if (const auto* variables = SeedRules::FormulaVariables(row.name))
        report.Error("value", SeedRules::CheckFormula(row.value, *variables));
    if (SeedRules::IsRewardConfig(row.name))
        report.Error("value", SeedRules::CheckRewardList(row.value, ';', index));
}

// Gives a row's key as text for messages and for finding repeats: an integer key 7 becomes "7", a
// text key stays as it is. A table without a key column, or a key of another kind, gives "".
template <typename T>
std::string KeyTextOf(const T& row) {
    const DBTable<T>& table = T::Table();
    if (!table.HasKey()) return {};
    DbValue key = table.KeyColumn().toDb(row);
    if (const auto* i = std::get_if<int64_t>(&key)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&key)) return *s;
    return {};
}

std::string ReadFile(const fs::path& path) {
    // Read as binary so that the bytes reach the parser unchanged. A file that cannot be opened
    // gives an empty text here and no error of its own.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TableSeed::TableSeed(std::string seedDir) : m_Dir(std::move(seedDir)) {}

template <typename T>
void TableSeed::LoadTable() {
    const DBTable<T>& table = T::Table();
    std::string file = table.Name() + ".json";
    fs::path path = fs::path(m_Dir) / file;
    // A table without a seed file is no problem; it gets no entry in m_Rows.
    if (!fs::exists(path)) return;

    std::string error;
    auto parsed = ParseJsonText(ReadFile(path), &error);
    if (!parsed) {
        m_Errors.push_back({file, -1, {}, {}, "is not valid JSON: " + error});
        return;
    }
    if (!parsed->is_array()) {
        m_Errors.push_back({file, -1, {}, {}, "should hold an array of rows"});
        return;
    }
    // Rows of a table without a key column are still expected to give an "id", and getId supplies
    // the text that is compared for repeats.
    std::string keyName = table.HasKey() ? table.KeyColumn().name : "id";
    std::map<std::string, int> seenKeys;
    RowList<T> rows;
    for (size_t i = 0; i < parsed->size(); ++i) {
        const OrderedJson& given = (*parsed)[i];
        int position = static_cast<int>(i);
        if (!given.is_object()) {
            m_Errors.push_back({file, position, {}, {}, "should be an object"});
            // Such an entry has nothing to read into a row, so it is reported and left out of the
            // list.
            continue;
        }
        auto row = std::make_shared<T>();
        table.FromJson(given, *row, JsonNullMode::Keep);
        bool hasKey = given.contains(keyName);
        std::string key = table.HasKey() ? KeyTextOf(*row) : row->getId();
        // The key is shown in messages only if the seed gave one; otherwise it would be the
        // member's default, which the designer never wrote.
        RowReport report(m_Errors, file, position, hasKey ? key : std::string());
        if (!hasKey) report.Error(keyName, "the key is missing");
        // The row is written back and compared with its source, which finds misspelled names and
        // wrong types without a separate schema. Nulls are kept in the writing because
        // CompareGiven takes an absent key for an unknown column.
        CompareGiven(given, table.ToJson(*row, JsonNullMode::Keep), "", report);
        // emplace leaves an existing entry alone, so a repeat is always traced to the first
        // holder: with the keys 5, 8, 5, 5 both later rows say they repeat row 1.
        auto [seen, fresh] = seenKeys.emplace(key, position);
        if (hasKey && !fresh)
            report.Error(keyName, fmt::format("repeats the key of row {}", seen->second + 1));
        // A row with problems is kept as well, so that its code still enters the index and rows
        // referring to it are not reported for a missing target.
        rows.push_back(std::move(row));
    }
    m_Rows[table.Name()] = std::move(rows);
}

template <typename T>
void TableSeed::CheckTable() {
    // Tests at compile time whether a CheckRow overload accepts this row class; a table without
    // one compiles to nothing. An overload whose parameters do not fit these three arguments is
    // therefore passed over silently, and its rules never run.
    if constexpr (requires(const T& row, RowReport& report, const SeedIndex& index) {
                      CheckRow(row, report, index);
                  }) {
        const RowList<T>& rows = Rows<T>();
        std::string file = T::Table().Name() + ".json";
        for (size_t i = 0; i < rows.size(); ++i) {
            RowReport report(m_Errors, file, static_cast<int>(i), KeyTextOf(*rows[i]));
            CheckRow(*rows[i], report, m_Index);
        }
    }
}

void TableSeed::BuildIndex() {
    // Starts from empty sets, so codes from an earlier Load do not linger. A table without rows
    // leaves its set empty, and references to it are then reported.
    m_Index = SeedIndex{};
    for (const auto& row : Rows<DBGachaBox>()) m_Index.boxIds.insert(row->boxId);
    for (const auto& row : Rows<DBEquipment>()) m_Index.equipmentCodes.insert(row->name_code);
    for (const auto& row : Rows<DBMerchantShop>()) m_Index.merchantIds.insert(row->merchant_id);
    for (const auto& row : Rows<DBEnemyWeapon>()) m_Index.enemyWeapons.insert(row->name_code);
    for (const auto& row : Rows<DBEvent>()) m_Index.eventWorlds.insert(row->worldId);
    // Perks go in under their lookup form and not their raw name_code; CheckCodes and the perk
    // chance check convert their texts the same way.
    for (const auto& row : Rows<DBPerk>()) m_Index.perkCodes.insert(row->LookupKey());
    for (const auto& row : Rows<DBHeroConfig>()) {
        m_Index.heroIds.insert(row->heroId);
        m_Index.heroCodes.insert(row->hero_name_code);
    }
}

void TableSeed::CheckUnknownFiles() {
    std::set<std::string> names;
    ForEachTable([&names]<typename T>() { names.insert(T::Table().Name()); });
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(m_Dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        // LoadTable opens just the names it expects, so a misspelled file name would otherwise
        // pass unnoticed and its table would stay empty.
        if (!names.count(stem))
            m_Errors.push_back(
                {entry.path().filename().string(), -1, {}, {}, "names no table of the database"});
    }
}

// The levels a player can reach must each have a row: the level-up rule walks them one by one.
static void CheckPlayerLevels(const RowList<DBPlayerLevel>& rows, std::vector<SeedError>& errors) {
    // The set sorts the levels and folds repeats, so its first and last elements are the lowest
    // and highest level given.
    std::set<int> levels;
    for (const auto& row : rows) levels.insert(row->level);
    // An empty set has no first or last element to read, so the loop below must not be reached.
    if (levels.empty()) return;
    // Finds gaps between the lowest and highest level: 1, 2 and 5 give messages for 3 and 4. The
    // highest is known to exist, so the loop stops before it.
    for (int level = *levels.begin(); level < *levels.rbegin(); ++level)
        if (!levels.count(level))
            errors.push_back(
                {"DBPlayerLevel.json", -1, {}, "level", fmt::format("no row for level {}", level)});
}

std::vector<SeedError> TableSeed::Load() {
    // Both are cleared so that a second Load on the same object starts afresh.
    m_Errors.clear();
    m_Rows.clear();
    if (!fs::is_directory(m_Dir)) {
        m_Errors.push_back({m_Dir, -1, {}, {}, "is not a folder of seed files"});
        return m_Errors;
    }
    CheckUnknownFiles();
    ForEachTable([this]<typename T>() { LoadTable<T>(); });
    BuildIndex();
    // Runs as a second pass over the tables because the checks look codes up in the index just
    // built.
    ForEachTable([this]<typename T>() { CheckTable<T>(); });
    CheckPlayerLevels(Rows<DBPlayerLevel>(), m_Errors);
    return m_Errors;
}

void TableSeed::WriteTo(DBService& service) const {
    ForEachTable([this, &service]<typename T>() {
        const RowList<T>& rows = Rows<T>();
        // A table without seed rows is not touched at all, so this call does not empty a table
        // that the service already holds.
        if (!rows.empty()) service.ReplaceItems<T>(&rows);
    });
}

// An unknown table name gives 0, the same answer as a table without rows.
size_t TableSeed::RowCount(const std::string& table) const {
    size_t count = 0;
    ForEachTable([&]<typename T>() {
        if (T::Table().Name() == table) count = Rows<T>().size();
    });
    return count;
}

bool TableSeed::BuildDatabase(const std::string& seedDir, const std::string& outPath,
                              std::vector<SeedError>* errors) {
    TableSeed seed(seedDir);
    std::vector<SeedError> problems = seed.Load();
    // Replaces whatever the caller's list held; problems met later in the build are added behind
    // these.
    if (errors) *errors = problems;
    if (!problems.empty()) return false;

    // Built beside the target and moved over it at the end, so a failed build never leaves half a file.
    fs::path out = fs::absolute(outPath);
    // The side file lies in the target's own folder, which keeps the final rename within one file
    // system.
    fs::path part = out;
    part += ".part";
    std::error_code ec;
    auto removePart = [&part, &ec] {
        // SQLite may leave these companion files beside a database, so they go together with it. A
        // file that does not exist is no error for remove, and other failures are ignored.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(part.string() + suffix, ec);
    };
    // Clears what an interrupted build may have left, so that the service starts on a new file and
    // not on old content.
    removePart();
    fs::create_directories(out.parent_path(), ec);

    std::string previousDataPath = engine::DataPath();
    // The service is given a bare file name below, so the data path, which is shared by the whole
    // program, points at the output folder during the build and is set back afterwards.
    engine::SetDataPath(part.parent_path().string());
    bool ok = true;
    try {
        DBService service;
        // A fresh database: no earlier shipped copy is taken in.
        service.InitFreshDB(part.filename().string());
        seed.WriteTo(service);
        // The shipped file stands alone: no write-ahead log beside it (the game turns WAL on when it opens).
        service.GetConnection().Execute("PRAGMA journal_mode=DELETE");
        // The database must be closed before the file is moved, and the rename below relies on
        // that.
        service.Close();
    } catch (const DBError& e) {
        engine::LogError("dbbuild: {}: {}", out.string(), e.what());
        if (errors) errors->push_back({out.filename().string(), -1, {}, {}, e.what()});
        ok = false;
    }
    engine::SetDataPath(previousDataPath);
    if (ok) {
        // Companion files of the previous database must go before the new one takes its name:
        // SQLite would otherwise find a log beside the new file that belongs to the old one.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(out.string() + suffix, ec);
        // Replaces an existing target. Until this line the earlier database file itself is
        // untouched, so a failure while building leaves it in place.
        fs::rename(part, out, ec);
        if (ec) {
            if (errors)
                errors->push_back(
                    {out.filename().string(), -1, {}, {}, "cannot be written: " + ec.message()});
            ok = false;
        }
    }
    // After a successful rename the side file no longer exists and this finds at most stray
    // companions; after a failure it drops the partial database.
    removePart();
    return ok;
}

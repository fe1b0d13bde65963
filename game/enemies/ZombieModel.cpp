/*
 * Turns the enemy table's texts into enumeration values and back, and makes normalised copies of
 * an enemy record. The parsers share one search over a list of names and a parallel list of
 * numbers, and differ in the lists they pass. Name codes have their numbers computed once from the
 * listed names, and one table serves both directions. Cloning a record also settles whether it
 * counts as a boss, which decides the name it reports.
 */
#include "enemies/ZombieModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "data/tables/EnemyTables.h"

namespace {
std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An index found in names reads values, so the two must run in parallel; a duplicate name resolves
// to its first entry. "ELITE" among the ranks matches index 2 and gives 2.
template <typename E, typename Names, typename Values>
E ParseByName(const std::string& text, const Names& names, const Values& values) {
    const std::string lower = Lower(text);
    for (size_t i = 0; i < names.size(); ++i)
        if (Lower(names[i]) == lower) return static_cast<E>(values[i]);
    return static_cast<E>(0);
}

// Listed position, except the two late round flyers that take fixed values, the unused 39 and None.
std::vector<int> NameCodeValues() {
    const std::vector<std::string>& names = EnemyNameCodeTexts();
    std::vector<int> values(names.size());
    int next = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name == "fly_round_3_0_1")
            values[i] = 601;
        else if (name == "fly_round_4_0_1")
            values[i] = 602;
        else if (name == "None")
            values[i] = 10000;
        else {
            // The fixed names do not advance next, so they leave no gap. The first 39 ordinary
            // names get 0 to 38 and the fortieth gets 40.
            if (next == 39) ++next;
            values[i] = next++;
        }
    }
    return values;
}

const std::vector<int>& NameCodeValueTable() {
    static const std::vector<int> values = NameCodeValues();
    return values;
}

constexpr std::array<const char*, 16> kBossNames{
    "None",    "Mantys",     "EvilMech",   "Destroyer", "BigSharky", "Sheriff", "TheHeart",  "PiratesCaptain",
    "PyroBat", "Demolisher", "Devastator", "Gremlin",   "Ymir",      "Frank",   "Bulldozer", "Garm"};
}  // namespace

EnemyNameCode ParseEnemyNameCode(const std::string& text) {
    return ParseByName<EnemyNameCode>(text, EnemyNameCodeTexts(), NameCodeValueTable());
}

// Searches by value because a code is not an index, as 601 shows. A code with no entry gives an
// empty text.
std::string EnemyNameCodeText(EnemyNameCode code) {
    const auto& values = NameCodeValueTable();
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == static_cast<int>(code)) return EnemyNameCodeTexts()[i];
    return "";
}

EnemyRank ParseEnemyRank(const std::string& text) {
    return ParseByName<EnemyRank>(text, std::array<const char*, 3>{"Mob", "Boss", "Elite"},
                                  std::array<int, 3>{0, 1, 2});
}

EnemyClass ParseEnemyClass(const std::string& text) {
    return ParseByName<EnemyClass>(
        text,
        std::array<const char*, 11>{"none", "beholder", "chest", "fly", "fly_aim", "fly_round", "gun",
                                    "poggy", "plant", "turtle", "spider"},
        std::array<int, 11>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

AttackType ParseAttackType(const std::string& text) {
    return ParseByName<AttackType>(text, std::array<const char*, 2>{"Melee", "Gunner"},
                                   std::array<int, 2>{0, 1});
}

std::string BossClassText(BossClass bossClass) {
    int value = static_cast<int>(bossClass);
    return value >= 0 && value < static_cast<int>(kBossNames.size()) ? kBossNames[static_cast<size_t>(value)]
                                                                     : "";
}

ZombieModel::EnemyMoveType ZombieModel::ParseMoveType(const std::string& text) {
    return ParseByName<EnemyMoveType>(
        text,
        std::array<const char*, 11>{"Stable", "RunPatrol", "Fly45", "Float", "RunChase", "FlyChase", "Dash",
                                    "Dive", "Jump", "Tele", "Fly90"},
        std::array<int, 11>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

void ZombieModel::Normalize() {
    // A name code other than None wins over a boss class.
    if (m_EnemyNameCode != EnemyNameCode::None) m_BossClass = BossClass::None;
}

std::shared_ptr<ZombieModel> ZombieModel::Clone() const {
    auto copy = std::make_shared<ZombieModel>(*this);
    copy->Normalize();
    return copy;
}

// IsBoss looks at the boss class alone, so a record with both a name code and a boss class reports
// the boss name until it is normalised.
std::string ZombieModel::GetEnemyClass() const {
    return IsBoss() ? BossClassText(m_BossClass) : EnemyNameCodeText(m_EnemyNameCode);
}

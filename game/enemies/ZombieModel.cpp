#include "enemies/ZombieModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <typename E, size_t N>
E ParseByName(const std::string& text, const std::array<const char*, N>& names,
              const std::array<int, N>& values) {
    const std::string lower = Lower(text);
    for (size_t i = 0; i < N; ++i)
        if (Lower(names[i]) == lower) return static_cast<E>(values[i]);
    return static_cast<E>(0);
}

constexpr std::array<const char*, 86> kNameCodes{"beholder",
                                                 "chest_hp_1_0_0",
                                                 "fly_3_0_3",
                                                 "fly_aim_1_0_2",
                                                 "fly_aim_2_0_3",
                                                 "fly_round_1_0_1",
                                                 "fly_round_2_1_1",
                                                 "fly_round_3_0_1",
                                                 "fly_round_4_0_1",
                                                 "gun_1_1_1",
                                                 "gun_2_1_2",
                                                 "gun_3_2_1",
                                                 "gun_4_3_1",
                                                 "gun_5_1_3",
                                                 "gun_6_1_4",
                                                 "gun_7_4_1",
                                                 "poggy_1_0_0",
                                                 "poggy_2_1_1",
                                                 "poggy_tut_0_0",
                                                 "fly_4_0_0",
                                                 "gun_9_2_3",
                                                 "gun_10_2_4",
                                                 "gun_11_3_2",
                                                 "gun_12_1_5",
                                                 "poggy_boss_1",
                                                 "poggy_boss_2",
                                                 "hover_boss",
                                                 "tele_boss",
                                                 "curve_boss",
                                                 "poggy_3_0_0",
                                                 "fly_aim_3_0_8",
                                                 "fly_aim_4_0_9",
                                                 "poggy_4_0_10",
                                                 "gun_13_1_7",
                                                 "gun_14_1_8",
                                                 "fly_round_5_0_5",
                                                 "fly_aim_5_0_6",
                                                 "gun_15_1_7",
                                                 "poggy_boss_3_A",
                                                 "poggy_boss_3_B",
                                                 "poggy_boss_3_C",
                                                 "beholder_exploding",
                                                 "EnemyDivBossATower",
                                                 "EnemyFloaterBossTower",
                                                 "EnemyExplodingBossMini",
                                                 "fly_round_6_0_11",
                                                 "mushroom_mine",
                                                 "plant_1_0_12",
                                                 "plant_2_0_13",
                                                 "fly_aim_6_0_14",
                                                 "gun_shell_1_1_9",
                                                 "gun_shell_2_1_10",
                                                 "gun_shell_3_3_5",
                                                 "turtle_1_0_0",
                                                 "turtle_2_0_0",
                                                 "turtle_3_0_0",
                                                 "plant_boss_3_0_15",
                                                 "plant_4_0_16",
                                                 "turtle_boss_1_0_0",
                                                 "ice_shard_1_0_0",
                                                 "ice_block_1_0_0",
                                                 "gun_16_1_11",
                                                 "yeti_1_1_12",
                                                 "yeti_2_1_13",
                                                 "yeti_3_1_14",
                                                 "yeti_4_0_17",
                                                 "cloud_boss_mini",
                                                 "turtlrex",
                                                 "ice_block_boss_1",
                                                 "turtle_5_0_18",
                                                 "gun_17_3_3",
                                                 "cloud_boss",
                                                 "fly_aim_7_0_19",
                                                 "snake_mecha_boss",
                                                 "poggy_mecha_boss",
                                                 "gun_mecha_boss",
                                                 "spider_1_0_0",
                                                 "spider_2_0_0",
                                                 "spider_3_0_0",
                                                 "blood_mother",
                                                 "snake_1_0_0",
                                                 "gun_21_1_18",
                                                 "gun_22_1_19",
                                                 "gun_23_1_20",
                                                 "gun_24_1_22",
                                                 "None"};

// Listed position, except the two late round flyers that take fixed values, the unused 39 and None.
std::array<int, 86> NameCodeValues() {
    std::array<int, 86> values{};
    int next = 0;
    for (size_t i = 0; i < kNameCodes.size(); ++i) {
        const std::string name = kNameCodes[i];
        if (name == "fly_round_3_0_1")
            values[i] = 601;
        else if (name == "fly_round_4_0_1")
            values[i] = 602;
        else if (name == "None")
            values[i] = 10000;
        else {
            if (next == 39) ++next;
            values[i] = next++;
        }
    }
    return values;
}

const std::array<int, 86>& NameCodeValueTable() {
    static const std::array<int, 86> values = NameCodeValues();
    return values;
}

constexpr std::array<const char*, 16> kBossNames{
    "None",    "Mantys",     "EvilMech",   "Destroyer", "BigSharky", "Sheriff", "TheHeart",  "PiratesCaptain",
    "PyroBat", "Demolisher", "Devastator", "Gremlin",   "Ymir",      "Frank",   "Bulldozer", "Garm"};
}  // namespace

const std::vector<std::string>& EnemyNameCodeTexts() {
    static const std::vector<std::string> texts(kNameCodes.begin(), kNameCodes.end());
    return texts;
}

EnemyNameCode ParseEnemyNameCode(const std::string& text) {
    return ParseByName<EnemyNameCode>(text, kNameCodes, NameCodeValueTable());
}

std::string EnemyNameCodeText(EnemyNameCode code) {
    const auto& values = NameCodeValueTable();
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == static_cast<int>(code)) return kNameCodes[i];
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
    if (m_EnemyNameCode != EnemyNameCode::None) m_BossClass = BossClass::None;
}

std::shared_ptr<ZombieModel> ZombieModel::Clone() const {
    auto copy = std::make_shared<ZombieModel>(*this);
    copy->Normalize();
    return copy;
}

std::string ZombieModel::GetEnemyClass() const {
    return IsBoss() ? BossClassText(m_BossClass) : EnemyNameCodeText(m_EnemyNameCode);
}

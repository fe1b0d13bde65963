/*
 * Turns the texts of the perk database into enum values and works out how likely a perk is to be
 * drawn. The four parsers each hold a table of names and share one case-insensitive search, so
 * they differ only in their table and in what the value 0 means for their enum. The draw weight is
 * looked up by the perk's name code, first in the chance rows and then in the season's data.
 */
#include "run_ui/PerkModel.h"

#include "data/DBHelper.h"
#include "data/tables/PerkTables.h"
#include "liveops/BLSeason.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace {
// The sizes are compared first because std::equal takes the length from the first range alone and
// would read past the end of a shorter second text. The casts to unsigned char are needed since
// std::tolower is undefined for negative char values, which bytes outside ASCII can be.
bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Searches in table order and returns at the first match. The fallback is the enumerator numbered
// 0, which is not "none" in the enums where none is -1.
template <typename E>
E ParseByName(const std::string& text, const std::vector<std::pair<const char*, E>>& names) {
    for (const auto& [name, value] : names)
        if (EqualsIgnoreCase(text, name)) return value;
    return static_cast<E>(0);
}
}  // namespace

// The table is built once, on the first call. An empty or unknown text gives additional_bullet,
// the value 0; only the text "none" gives none. "Pet" and "PET" both give pet.
PerkCategory ParsePerkCategory(const std::string& text) {
    using C = PerkCategory;
    static const std::vector<std::pair<const char*, C>> names{{"none", C::none},
                                                              {"additional_bullet", C::additional_bullet},
                                                              {"critical_hit", C::critical_hit},
                                                              {"defense", C::defense},
                                                              {"elemental", C::elemental},
                                                              {"health", C::health},
                                                              {"hit_scan", C::hit_scan},
                                                              {"kill_skill", C::kill_skill},
                                                              {"multi_hit", C::multi_hit},
                                                              {"offense", C::offense},
                                                              {"pet", C::pet},
                                                              {"special", C::special},
                                                              {"wall_hit", C::wall_hit}};
    return ParseByName(text, names);
}

// An unknown target falls back to Hero.
PerkTargetObj ParsePerkTargetObj(const std::string& text) {
    using T = PerkTargetObj;
    static const std::vector<std::pair<const char*, T>> names{
        {"Hero", T::Hero}, {"Enemy", T::Enemy}, {"Bullet", T::Bullet}, {"World", T::World}};
    return ParseByName(text, names);
}

// Each name carries its own enumerator, so the order of the pairs has no effect on the result. A
// new stat type needs an entry here as well as in the enum, or its text is read as bullet_effect.
PerkStatType ParsePerkStatType(const std::string& text) {
    using S = PerkStatType;
    static const std::vector<std::pair<const char*, S>> names{{"bullet_effect", S::bullet_effect},
                                                              {"enemy_dead", S::enemy_dead},
                                                              {"direct_bullet", S::direct_bullet},
                                                              {"effect", S::effect},
                                                              {"enemy_stat", S::enemy_stat},
                                                              {"fragment_bullet", S::fragment_bullet},
                                                              {"hitted_effect", S::hitted_effect},
                                                              {"main_bullet", S::main_bullet},
                                                              {"side_bullet", S::side_bullet},
                                                              {"special", S::special},
                                                              {"hero_stat", S::hero_stat},
                                                              {"tail_bullet", S::tail_bullet},
                                                              {"wall_hit_effect", S::wall_hit_effect},
                                                              {"spread_bullet", S::spread_bullet}};
    return ParseByName(text, names);
}

// A condition left empty in a row becomes hp_percent, not none, so a perk without a condition has
// to spell out "none".
PerkCondition ParsePerkCondition(const std::string& text) {
    using P = PerkCondition;
    static const std::vector<std::pair<const char*, P>> names{{"none", P::none},
                                                              {"hp_percent", P::hp_percent},
                                                              {"hp_lost_percent", P::hp_lost_percent},
                                                              {"hero_attack", P::hero_attack},
                                                              {"hero_not_move", P::hero_not_move},
                                                              {"enemy_dead", P::enemy_dead},
                                                              {"enemy_hitted", P::enemy_hitted},
                                                              {"fall_start", P::fall_start},
                                                              {"jump_start", P::jump_start},
                                                              {"room_clear", P::room_clear},
                                                              {"wall_hitted", P::wall_hitted}};
    return ParseByName(text, names);
}

// A chance row does not settle the matter by existing: a weight of 0 or less falls through to the
// season just as a missing row does. A row weight of 0 with a season weight of 30 gives 30, while
// a row weight of 10 gives 10 and the season is not asked.
int PerkModel::GetPerkChance(int worldId) const {
    if (auto row = DBHelper::GetPerkChance(m_NameCode)) {
        int weight = row->WeightForWorld(worldId);
        if (weight > 0) return weight;
    }
    return BLSeason::PerkWeight(m_NameCode);
}

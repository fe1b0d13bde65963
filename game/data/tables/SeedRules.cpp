/*
 * Checks the values of seed rows against fixed vocabularies, value ranges and the codes collected
 * in a SeedIndex. Each Check function returns an empty string when the value is fine and otherwise
 * a sentence describing the first problem, so callers test for emptiness. The name lists are in
 * the form CheckName takes. CheckRewardList splits its text and passes each piece to CheckReward,
 * while FormulaVariables supplies the variable names that CheckFormula compiles against. The index
 * must already hold the equipment, hero, merchant and box codes before rewards or box items are
 * checked, or valid references are reported as unknown.
 */
#include "data/tables/SeedRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "data/RewardString.h"
#include "data/RowQuery.h"
#include "data/tables/EnemyTables.h"
#include "engine/platform/Expression.h"

namespace {

using Names = std::vector<std::string>;

// Item names a gacha box row may give besides the reward-text names.
const Names& BoxOnlyItemNames() {
    // CheckBoxItem compares these with exact case. The bare "Shard" passes through this list; a
    // text starting with "Shard_" is accepted there by its prefix instead.
    static const Names names{"Spin", "EventItem", "ComponentRainbow", "Shard", "Skin", "AdBoostReward"};
    return names;
}

// Linear search with exact, case-sensitive comparison, unlike CheckName, which can ignore case.
bool Contains(const Names& names, std::string_view text) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

}  // namespace

// Like the lists below, this is built on the first call and returned by reference, so callers can
// keep the reference without copying. The order here is the order in which CheckName prints the
// expected names.
const Names& SeedRules::LevelBucketNames() {
    static const Names names{"None", "Start", "Angel", "TUT1",   "TUT2", "TUT3",  "TUT4",  "TUT5",
                             "A",    "AEasy", "ABoss", "AChest", "B",    "BEasy", "BBoss", "BChest",
                             "C",    "CEasy", "CBoss", "CChest", "D",    "Easy",  "Boss",  "Chest"};
    return names;
}

const Names& SeedRules::HeroSkillCodes() {
    static const Names names{
        "Blink",          "SilentSlash", "Melt",         "MegaBullet",          "Grenade",
        "RocketLauncher", "KiBarrier",   "KirinFist",    "RocketLauncher_Ship", "IonShield_Ship",
        "TrickKnife",     "Retreat",     "EnterSandman", "SmashingSolo",        "BerserkerRage",
        "Punish",         "FlashBang",   "Chakram",      "SplitShot",           "Hawkeye"};
    return names;
}

const Names& SeedRules::BulletColorNames() {
    static const Names names{"orange",      "green",       "blue",        "pink",
                             "purple",      "yellow",      "turquoise",   "red",
                             "blue_yellow", "pink_yellow", "purple_blue", "turquoise_pink"};
    return names;
}

// Forwards to the enemy tables' own list, so the seed check and those tables share one set of
// codes and a new enemy code needs no second entry here.
const Names& SeedRules::EnemyNameCodes() {
    return EnemyNameCodeTexts();
}

const Names& SeedRules::EnemyClassNames() {
    static const Names names{"none", "beholder", "chest", "fly",    "fly_aim", "fly_round",
                             "gun",  "poggy",    "plant", "turtle", "spider"};
    return names;
}

const Names& SeedRules::EnemyRankNames() {
    static const Names names{"Mob", "Boss", "Elite"};
    return names;
}

const Names& SeedRules::EnemyMoveTypeNames() {
    static const Names names{"Stable", "RunPatrol", "Fly45", "Float", "RunChase", "FlyChase",
                             "Dash",   "Dive",      "Jump",  "Tele",  "Fly90"};
    return names;
}

const Names& SeedRules::AttackTypeNames() {
    static const Names names{"Melee", "Gunner"};
    return names;
}

// "None" is an ordinary entry: a row states the absence of a gun by that word, since an empty text
// matches no entry and is refused by CheckName.
const Names& SeedRules::EnemyGunTypeNames() {
    static const Names names{"None", "Default", "Rifle", "Sniper", "Rocket"};
    return names;
}

const Names& SeedRules::FireTypeNames() {
    static const Names names{"None", "AimShot", "RoundShot", "Throw"};
    return names;
}

const Names& SeedRules::PerkCategoryNames() {
    static const Names names{"none",   "additional_bullet", "critical_hit", "defense",   "elemental",
                             "health", "hit_scan",          "kill_skill",   "multi_hit", "offense",
                             "pet",    "special",           "wall_hit"};
    return names;
}

const Names& SeedRules::PerkTargetNames() {
    static const Names names{"Hero", "Enemy", "Bullet", "World"};
    return names;
}

const Names& SeedRules::PerkStatTypeNames() {
    static const Names names{"bullet_effect",   "enemy_dead",      "direct_bullet", "effect",
                             "enemy_stat",      "fragment_bullet", "hitted_effect", "main_bullet",
                             "side_bullet",     "special",         "hero_stat",     "tail_bullet",
                             "wall_hit_effect", "spread_bullet"};
    return names;
}

const Names& SeedRules::PerkConditionNames() {
    static const Names names{"none",          "hp_percent", "hp_lost_percent", "hero_attack",
                             "hero_not_move", "enemy_dead", "enemy_hitted",    "fall_start",
                             "jump_start",    "room_clear", "wall_hitted"};
    return names;
}

// Being listed here only makes a name valid; what its value may be is decided separately by
// PerkScaleOf. "none" and "gold_drop_amount", for instance, belong to no scale, so
// CheckPerkStatValue reports them as changing nothing. A new stat kind that takes effect needs an
// entry in both places.
const Names& SeedRules::PerkStatSupportNames() {
    static const Names names{"none",
                             "angle_velocity",
                             "aoe_1_damage",
                             "aoe_2_damage_over_time",
                             "aoe_armor",
                             "armor",
                             "attack_damage",
                             "attack_rate",
                             "bonus_exp",
                             "bonus_healing",
                             "boom_at_impact",
                             "bounce_check",
                             "bullet_speed",
                             "crit_chance",
                             "current_hp",
                             "current_speed",
                             "damage_per_hit_count",
                             "back_shot",
                             "vertical_shot",
                             "dodge_chance",
                             "effect_aoe_electric",
                             "effect_aoe_fire",
                             "effect_aoe_frag",
                             "effect_aoe_poinson",
                             "frag_damage",
                             "gem_drop_chance",
                             "gold_drop_amount",
                             "gravity_scale_jump",
                             "ground_reflect",
                             "head_shot_chance",
                             "hit_mark_chance",
                             "hp_max",
                             "jump_count",
                             "jump_height",
                             "main_bullet_count",
                             "move_speed",
                             "piercing",
                             "shop_price_reduce",
                             "side_bullet_count",
                             "bullet_size_overtime",
                             "size_scale",
                             "stealth_duration",
                             "wall_hug",
                             "life_steal",
                             "flame_thrower",
                             "boomerang_bullet",
                             "enemy_bullet_speed",
                             "bullet_electric",
                             "bullet_fire",
                             "bullet_ice",
                             "bullet_poison",
                             "kill_aoe_electric",
                             "kill_aoe_fire",
                             "kill_aoe_ice",
                             "kill_aoe_poison",
                             "kill_aoe_normal",
                             "bullet_normal",
                             "snow_ball_effect",
                             "focus_shot",
                             "hit_mark",
                             "more_coin",
                             "shrapnel_shot",
                             "Shrapnel_pierce",
                             "Shrapnel_bounce",
                             "melee_armor",
                             "adrenaline",
                             "jetpack",
                             "band_aid",
                             "venom_shot",
                             "sustained_fire",
                             "toxic_shot",
                             "stress_shot",
                             "napalm_shot",
                             "power_tripper",
                             "absorb",
                             "acid_shot",
                             "wrath",
                             "gutsy_shot",
                             "revenge",
                             "personal_shield",
                             "aura_shield",
                             "side_bullet_count_2",
                             "sisu",
                             "titan_mode",
                             "material_chance",
                             "freeze_shot",
                             "turtle",
                             "homing_shot",
                             "gambit",
                             "bloodlust",
                             "dragoncompanion",
                             "snoweye",
                             "merryxmas",
                             "firecracker",
                             "glaciershot",
                             "bullet_aoe_electric",
                             "crit_value",
                             "tail_bullet_count",
                             "spread_bullet_count",
                             "dam_berserk",
                             "dam_short_range",
                             "split_at_impact",
                             "frag_count",
                             "gravity_scale_fall_after_jump"};
    return names;
}

// Separate from the perk stat names even where a word such as "crit_chance" occurs in both: a name
// valid for a perk need not be valid for an item.
const Names& SeedRules::ItemStatTypeNames() {
    static const Names names{"hp",
                             "heal_level_up",
                             "heal_health_kit",
                             "gold_drop",
                             "weapon_attack",
                             "weapon_rate",
                             "atk_dmg",
                             "dodge",
                             "re_dmg_all",
                             "re_dmg_melee",
                             "re_dmg_gunner",
                             "bonus_dmg_all",
                             "bonus_dmg_melee",
                             "bonus_dmg_gunner",
                             "bonus_dmg_fly",
                             "bonus_dmg_ground",
                             "equipment_drop",
                             "material_drop",
                             "energy_add",
                             "crit_chance"};
    return names;
}

const Names& SeedRules::ItemStatOperatorNames() {
    static const Names names{"add", "percent"};
    return names;
}

const Names& SeedRules::EquipmentTypeNames() {
    static const Names names{"armor", "weapon", "gear"};
    return names;
}

const Names& SeedRules::WorldTypeNames() {
    static const Names names{"story", "endless", "event"};
    return names;
}

namespace {

// How a perk application reads a stat kind's value, and so the values that make sense for it.
enum class PerkScale { Share, Change, Factor, Count, Switch, Amount, Inert };

// Finds the scale by searching the groups in order, ignoring case, so "Armor" and "armor" give the
// same answer. The first match wins, so a name should stand in one group only.
PerkScale PerkScaleOf(const std::string& name) {
    // Moving a name between groups changes which numbers the seed may hold: 0.2 is a fifth of the
    // original under Factor but a 20% increase under Change.
    static const std::vector<std::pair<PerkScale, std::vector<std::string>>> kScales{
        // Added to a chance or a share of a whole: armour takes a share of a hit, 1 would be all of it.
        {PerkScale::Share,
         {"aoe_armor", "armor", "crit_chance", "current_hp", "dodge_chance", "gem_drop_chance", "life_steal",
          "head_shot_chance", "melee_armor", "band_aid", "absorb", "turtle", "freeze_shot", "shop_price_reduce",
          "adrenaline", "bloodlust"}},
        // Multiplies by (1 + v) or adds to a bonus that does; above -1, a tenfold at most.
        {PerkScale::Change,
         {"aoe_1_damage", "aoe_2_damage_over_time", "attack_damage", "attack_rate", "bonus_exp", "bonus_healing",
          "hp_max", "move_speed", "more_coin", "bullet_speed", "power_tripper", "wrath", "gutsy_shot",
          "stress_shot", "dam_berserk", "focus_shot", "snoweye", "dragoncompanion", "flame_thrower",
          "bullet_fire", "bullet_ice", "bullet_poison", "bullet_electric", "napalm_shot", "venom_shot",
          "toxic_shot", "kill_aoe_electric", "kill_aoe_fire", "kill_aoe_ice", "kill_aoe_poison",
          "kill_aoe_normal", "crit_value", "bullet_aoe_electric", "frag_damage", "dam_short_range",
          "snow_ball_effect", "bullet_size_overtime"}},
        // Multiplies by v or sets a scale: above 0.
        {PerkScale::Factor,
         {"gravity_scale_jump", "gravity_scale_fall_after_jump", "jump_height", "size_scale", "enemy_bullet_speed"}},
        // Truncated to a whole number of bullets, bounces, jumps, kills or rooms.
        {PerkScale::Count,
         {"jump_count", "bounce_check", "ground_reflect", "main_bullet_count", "piercing", "side_bullet_count",
          "side_bullet_count_2", "tail_bullet_count", "spread_bullet_count", "shrapnel_shot", "Shrapnel_pierce",
          "Shrapnel_bounce", "frag_count", "aura_shield", "sisu", "acid_shot", "hit_mark"}},
        // Switches an effect on; a value of 0 would leave it off.
        {PerkScale::Switch,
         {"boom_at_impact", "back_shot", "vertical_shot", "boomerang_bullet", "split_at_impact", "revenge",
          "titan_mode", "homing_shot", "gambit", "merryxmas", "firecracker", "glaciershot"}},
        // Seconds or degrees.
        {PerkScale::Amount, {"personal_shield", "stealth_duration", "wall_hug", "jetpack", "sustained_fire",
                             "angle_velocity"}},
    };
    for (const auto& [scale, names] : kScales)
        for (const std::string& known : names)
            if (EqualsIgnoreCase(known, name)) return scale;
    // Reached by known stats without a scale and by unknown names alike; telling these apart is
    // left to CheckName with the stat name list.
    return PerkScale::Inert;
}

}  // namespace

// Judges a value by the scale of its stat, without checking that the name itself is in
// PerkStatSupportNames().
std::string SeedRules::CheckPerkStatValue(const std::string& name, float value) {
    // Must come before the range tests: every comparison with NaN by < or > is false, so NaN would
    // slip through most of them, and infinity would pass the Switch test, which has no upper
    // limit.
    if (!std::isfinite(value)) return fmt::format("{} is no number", name);
    switch (PerkScaleOf(name)) {
        case PerkScale::Share:
            // Both ends are allowed, and negative values stand for a reduction. A chance of 15% is
            // written 0.15; writing 15 is refused.
            if (value < -1 || value > 1)
                return fmt::format("{} is a share of a whole (0 to 1); {} is off that scale", name, value);
            return {};
        case PerkScale::Change:
            // The value -1 is excluded because 1 + (-1) = 0 would wipe out the stat altogether. A
            // value of -0.3 passes and leaves 0.7 of the original.
            if (value <= -1 || value > 10)
                return fmt::format("{} multiplies by (1 + value), above -1 and at most 10; {} is off that scale",
                                   name, value);
            return {};
        case PerkScale::Factor:
            // Here 1 means unchanged and 0.5 means half; 0 is refused since it would cancel
            // whatever it multiplies.
            if (value <= 0 || value > 10)
                return fmt::format("{} is a factor above 0 and at most 10; {} is off that scale", name, value);
            return {};
        case PerkScale::Count:
            // Comparing with the truncated value rejects fractions, which the game would silently
            // cut off: 2.5 truncates to 2 and is refused, while 2 and 0 pass.
            if (value < 0 || value > 100 || value != std::trunc(value))
                return fmt::format("{} is a whole count from 0 to 100; {} is not", name, value);
            return {};
        case PerkScale::Switch:
            // Only the sign matters for a switch, so there is no upper limit.
            if (value <= 0) return fmt::format("{} switches an effect on with a value above 0; {} leaves it off", name, value);
            return {};
        case PerkScale::Amount:
            if (value <= 0 || value > 1000)
                return fmt::format("{} is an amount above 0 and at most 1000; {} is off that scale", name, value);
            return {};
        // The other cases all return, so only Inert gets to the message after the switch.
        case PerkScale::Inert: break;
    }
    return fmt::format("{} changes nothing in a run", name);
}

// Returns on the first match, by exact text when `matchCase` is set and otherwise ignoring case.
// The text is not trimmed, so a stray space makes a name fail, and an empty `names` list refuses
// everything.
std::string SeedRules::CheckName(const std::string& text, const Names& names, bool matchCase) {
    for (const std::string& name : names)
        if (matchCase ? name == text : EqualsIgnoreCase(name, text)) return {};
    return fmt::format("\"{}\" names no value (expected one of {})", text, fmt::join(names, ", "));
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b", "a," gives "a" and "", and an empty text gives
// one empty piece. The pieces are copies, so they don't depend on the lifetime of `text`.
std::vector<std::string> SeedRules::Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // No separator is left, so the rest is the last piece; this is the loop's only way
            // out.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        // After a trailing separator `start` equals the text's length, which find and substr both
        // accept; the next turn then adds an empty piece and returns.
        start = at + 1;
    }
}

// Checks one reward text by parsing it, then checks against the index what the parser is not
// given. The parser gets equipment codes through the callback, but hero codes have to be looked up
// afterwards.
std::string SeedRules::CheckReward(const std::string& text, const SeedIndex& index) {
    // The game's own reward-string reader decides the format; the seed is held to it strictly.
    auto isEquipment = [&index](const std::string& code) { return index.equipmentCodes.count(code) > 0; };
    // Tested before the item, so that the parser's own, more specific explanation is preferred;
    // the general message covers a parse that yields neither an item nor a reason.
    std::string problem;
    std::optional<RewardStringItem> item = RewardString::ParseItem(text, isEquipment, &problem);
    if (!problem.empty()) return problem;
    if (!item) return fmt::format("\"{}\" is no reward item", text);
    // Only a shard that names a hero is looked up; one with an empty hero field passes.
    bool shardOfNoHero = item->form == RewardStringItem::Form::Shard && !item->hero.empty() &&
                         !index.heroCodes.count(item->hero);
    if (shardOfNoHero) return fmt::format("\"{}\" names no hero \"{}\"", text, item->hero);
    return {};
}

// Reports the first bad reward only, so a list with several mistakes shows them one at a time as
// they are corrected.
std::string SeedRules::CheckRewardList(const std::string& text, char separator, const SeedIndex& index) {
    // Split turns an empty text into one empty piece, so the empty list is caught here to get its
    // own message.
    if (text.empty()) return "the reward list is empty";
    for (const std::string& reward : Split(text, separator)) {
        // Because Split keeps empty pieces, a doubled or trailing separator sends an empty text to
        // CheckReward instead of being skipped.
        std::string problem = CheckReward(reward, index);
        if (!problem.empty()) return problem;
    }
    return {};
}

// Returns null when the setting is not a formula, so callers must test the pointer before passing
// the list to CheckFormula. Otherwise it points into a static map that is never changed, and stays
// valid while the program runs.
const std::vector<std::string>* SeedRules::FormulaVariables(const std::string& configName) {
    // The names are what a formula's text may refer to. Their order matters as well, since
    // Evaluate takes the values as a plain list without names: for "calc_stats_func" that is
    // base_stat, then level, then evolve.
    static const std::map<std::string, std::vector<std::string>> formulas{
        {"player_level_up_func", {"player_level"}},
        {"calc_stats_func", {"base_stat", "level", "evolve"}},
        {"core_xp_level_fn", {"level"}},
        {"home_ads_ruby", {"player_level"}},
        {"max_gold_ads", {"player_level"}},
        {"ruby_claim_all_perk", {"count"}},
        {"revive_ruby", {"act_index"}},
        {"endless_enemy_hp_scale", {"floor_level"}},
        {"endless_enemy_dmg_scale", {"floor_level"}},
    };
    auto it = formulas.find(configName);
    return it == formulas.end() ? nullptr : &it->second;
}

// Marks the settings whose value is reward text; the name must match exactly, including case.
bool SeedRules::IsRewardConfig(const std::string& configName) {
    return configName == "comeback_reward" || configName == "cf_endless_reward";
}

// Compiles the formula and runs it once. An ExpressionError from either step becomes the returned
// problem; an exception of another type passes on to the caller.
std::string SeedRules::CheckFormula(const std::string& text, const std::vector<std::string>& variables) {
    try {
        engine::Expression formula = engine::Expression::Compile(text, variables);
        // A trial run with every variable set to 1, one value for each name, so three variables
        // get {1, 1, 1}. The result is discarded; the run only has to finish without an error.
        formula.Evaluate(std::vector<double>(variables.size(), 1.0));
        return {};
    } catch (const engine::ExpressionError& e) {
        return fmt::format("formula \"{}\" does not compile with variables ({}): {}", text,
                           fmt::join(variables, ", "), e.what());
    }
}

// Accepts an item if any one of several sources knows it, going from fixed names through prefixes
// to the index. All comparisons respect case.
std::string SeedRules::CheckBoxItem(const std::string& item, const SeedIndex& index) {
    if (item.empty()) return "the box entry gives nothing (empty item)";
    if (Contains(RewardString::CountNames(), item) || Contains(RewardString::TypedEquipmentNames(), item) ||
        Contains(BoxOnlyItemNames(), item))
        return {};
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    // Whatever follows the prefix is not examined here, so the hero of a "Shard_" item is not
    // looked up as CheckReward does.
    if (item.rfind("Shard_", 0) == 0 || item.rfind("bp_boost", 0) == 0) return {};
    // A box entry may lead to a merchant or another box as well as to equipment, so all three sets
    // of codes count as valid targets.
    if (index.equipmentCodes.count(item) || index.merchantIds.count(item) || index.boxIds.count(item))
        return {};
    return fmt::format("\"{}\" names no reward item, equipment, merchant or box", item);
}

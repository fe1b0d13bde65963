#pragma once
// What the designer's seed of the configuration tables must satisfy beyond its shape: enum texts that name a
// value, reward texts that parse, formulas that compile, references to rows that exist. Each check answers
// an empty text when the value is good, else the problem in words.
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The codes a seed may refer to, gathered from every seed table before the rows are checked.
struct SeedIndex {
    std::set<std::string> boxIds;          // DBGachaBox.boxId
    std::set<std::string> equipmentCodes;  // DBEquipment.name_code
    std::set<std::string> merchantIds;     // DBMerchantShop.merchant_id
    std::set<std::string> enemyWeapons;    // DBEnemyWeapon.name_code
    std::set<std::string> perkCodes;       // DBPerk.name_code in lower case
    std::set<int> heroIds;                 // DBHeroConfig.heroId
    std::set<std::string> heroCodes;       // DBHeroConfig.hero_name_code
    std::set<int> eventWorlds;             // DBEvent.worldId
};

class SeedRules {
public:
    // The value lists the game parses these columns with (the names, in value order).
    static const std::vector<std::string>& LevelBucketNames();
    static const std::vector<std::string>& HeroSkillCodes();    // matched with case
    static const std::vector<std::string>& BulletColorNames();  // matched with case
    // The enemy codes of the mob and elite rows; boss rows carry their boss class name instead.
    static const std::vector<std::string>& EnemyNameCodes();
    static const std::vector<std::string>& EnemyClassNames();
    static const std::vector<std::string>& EnemyRankNames();
    static const std::vector<std::string>& EnemyMoveTypeNames();
    static const std::vector<std::string>& AttackTypeNames();
    static const std::vector<std::string>& EnemyGunTypeNames();
    static const std::vector<std::string>& FireTypeNames();
    static const std::vector<std::string>& PerkCategoryNames();
    static const std::vector<std::string>& PerkTargetNames();
    static const std::vector<std::string>& PerkStatTypeNames();
    static const std::vector<std::string>& PerkConditionNames();
    static const std::vector<std::string>& PerkStatSupportNames();
    static const std::vector<std::string>& ItemStatTypeNames();
    static const std::vector<std::string>& ItemStatOperatorNames();
    static const std::vector<std::string>& EquipmentTypeNames();
    static const std::vector<std::string>& WorldTypeNames();  // matched with case

    // "" when `value` fits the scale of the perk stat kind `name` (ignoring case): a chance or share on a
    // 0-1 scale, a change that multiplies by (1 + v), a factor, a whole count, an on-switch, an amount; a
    // kind that no application reads, or a value off its scale, is the problem in words.
    static std::string CheckPerkStatValue(const std::string& name, float value);

    // "" when `text` is one of `names` (ignoring case unless `matchCase`), else the problem.
    static std::string CheckName(const std::string& text, const std::vector<std::string>& names,
                                 bool matchCase);

    // One reward: a name followed by its fields, joined by ":" (Ruby:100, Shard:5:hero, Weapon:2:1,
    // <equipment code>:rarity:count, bp_boost/stat:percent).
    static std::string CheckReward(const std::string& text, const SeedIndex& index);
    // Rewards joined by `separator`; an empty list is a problem.
    static std::string CheckRewardList(const std::string& text, char separator, const SeedIndex& index);

    // The variables a configuration formula is compiled with; empty when `configName` is no formula.
    static const std::vector<std::string>* FormulaVariables(const std::string& configName);
    // The configuration names whose value is a reward text.
    static bool IsRewardConfig(const std::string& configName);
    static std::string CheckFormula(const std::string& text, const std::vector<std::string>& variables);

    // What a gacha box row's `item` may name: a reward item, "Shard_<hero>", an equipment, a merchant,
    // "AdBoostReward" or another box.
    static std::string CheckBoxItem(const std::string& item, const SeedIndex& index);

    static std::vector<std::string> Split(std::string_view text, char separator);
};

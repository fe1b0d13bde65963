#pragma once
// What a hero needs next and why an action is refused: unlocking it from shards, levelling it up with
// gold, elements (the rainbow element standing in for any) and medals, and evolving it with shards. The
// records are rebuilt from the cached rows on every refresh and click; nothing stores them.
#include <cstdint>

class HeroModel;
class DBGameData;

enum class HeroStatus : int { Unlock = 0, LevelUp = 1, MaxLevel = 2 };

struct HeroLevelUpStatus {
    HeroStatus hero_status = HeroStatus::Unlock;
    int shard_require = 0;  // shards needed to unlock; 0 except for Unlock
    int current_shard = 0;  // the player's shards of the hero; 0 except for Unlock
    int gold_require = 0;
    int element_require = 0;
    int element_need = 0;  // own elements that a level-up spends
    int medal_require = 0;
    int element_rainbow_need = 0;  // rainbow elements that make up for missing own elements
    int error_code = 0;
    int current_element = 0;  // the player's count of the hero's own element
    bool can_upgrade = false;
};

struct HeroEvolveStatus {
    bool isLock = false;
    bool can_evolve = false;
    int error_code = 0;
    int need_shard = 0;
    int current_evolve = 0;  // the index into the evolve-shard list
    int current_shard = 0;
};

// What the level-up tab's bar shows: elements (own plus rainbow) when the level needs any, else medals
// when it needs those, else the own-element count.
struct HeroLevelUpProgress {
    enum class Kind { Element, Medal };
    Kind kind = Kind::Element;
    int current = 0;
    int required = 0;
};

class HeroUpgradeRules {
public:
    static constexpr int kDefaultMaxLevel = 80;
    static constexpr int kMaxEvolve = 5;

    static HeroLevelUpStatus CheckLevelUpStatus(const HeroModel& hero);
    static HeroEvolveStatus CheckEvolveStatus(const HeroModel& hero);
    // The level cap: config "hero_max_level", 80 when not set.
    static int MaxLevel();
    // The hero card's badge: a locked hero with enough shards, or one that can level up or evolve.
    static bool ShouldShowNotice(const HeroModel& hero);
    static HeroLevelUpProgress LevelUpProgress(const HeroLevelUpStatus& status, const HeroModel& hero);

    // The player's balances the rules read; 0 without game data.
    static int64_t Gold(const DBGameData* gameData);
    static int Medals(const DBGameData* gameData);
    // Own elements of `elementType`; rainbow elements, which count as none for a rainbow hero (its own
    // elements already are rainbow ones).
    static int OwnElements(const DBGameData* gameData, int elementType);
    static int RainbowElements(const DBGameData* gameData, int elementType);

private:
    static HeroLevelUpStatus UnlockStatus(const HeroModel& hero);
};

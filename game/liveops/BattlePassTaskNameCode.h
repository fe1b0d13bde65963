/*
 * Supplies string constants only: there is no state and no logic, and the members are used without
 * an instance. The text is what gets matched against table data, so renaming an identifier is
 * harmless while changing its string breaks the match with an achievement's `variable`.
 */
#pragma once
// The task names under which game events are reported to the task recorder. Each constant's text is its
// own name; an achievement's `variable` names the task it counts.

class BattlePassTaskNameCode {
public:
    // These are plain char pointers, so == between two of them compares addresses. Compare through
    // std::string or another text comparison.
    static constexpr const char* KillEnemy = "KillEnemy";
    static constexpr const char* ClearWorldAnyEvent = "ClearWorldAnyEvent";
    static constexpr const char* PlayRun = "PlayRun";
    static constexpr const char* KillBoss = "KillBoss";
    static constexpr const char* KillEnemyAnyEvent = "KillEnemyAnyEvent";
    static constexpr const char* KillEnemyNoDamage = "KillEnemyNoDamage";
    static constexpr const char* PlayEvent = "PlayEvent";
    static constexpr const char* KillBossNoDamageWorld1 = "KillBossNoDamageWorld1";
    // The HPAbove50P names exist for worlds 2 and 3 only, while the MaxHits and KillBossNoDamage
    // names cover worlds 1 to 4. A name assembled from a prefix and a world number may therefore
    // match no constant here.
    static constexpr const char* ClearWorldHPAbove50PWorld2 = "ClearWorldHPAbove50PWorld2";
    static constexpr const char* ClearRoomsNoDamage = "ClearRoomsNoDamage";
    static constexpr const char* ClearWorldMaxHitsWorld1 = "ClearWorldMaxHitsWorld1";
    static constexpr const char* CharacterPromote = "CharacterPromote";
    static constexpr const char* ClearWorldEventToxicDungeon = "ClearWorldEventToxicDungeon";
    static constexpr const char* ClearWorldEventFireDungeon = "ClearWorldEventFireDungeon";
    static constexpr const char* ClearWorldEventIronDungeon = "ClearWorldEventIronDungeon";
    static constexpr const char* KillBossNoDamageWorld2 = "KillBossNoDamageWorld2";
    static constexpr const char* ClearWorldHPAbove50PWorld3 = "ClearWorldHPAbove50PWorld3";
    static constexpr const char* KillBossAnyEvent = "KillBossAnyEvent";
    static constexpr const char* ClearWorldEventIceDungeon = "ClearWorldEventIceDungeon";
    static constexpr const char* ClearWorldMaxHitsWorld2 = "ClearWorldMaxHitsWorld2";
    static constexpr const char* KillBossEventBossDungeon = "KillBossEventBossDungeon";
    static constexpr const char* ClearWorldMaxHitsWorld3 = "ClearWorldMaxHitsWorld3";
    static constexpr const char* KillBossNoDamageWorld3 = "KillBossNoDamageWorld3";
    static constexpr const char* KillBossNoDamageWorld4 = "KillBossNoDamageWorld4";
    static constexpr const char* ClearWorldMaxHitsWorld4 = "ClearWorldMaxHitsWorld4";
    static constexpr const char* KillBossWeekendDungeon20 = "KillBossWeekendDungeon20";
};

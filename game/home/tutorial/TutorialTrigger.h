#pragma once
// Starts tutorials at moments of play: a moment builds its trigger string and the tutorial whose trigger
// column equals it (lower-cased) starts, unless tutorials are off or that tutorial is done. Also keeps two
// pending trigger strings a finished mission may leave for the next home visit and mission scene.
// Each operation answers true when a tutorial was started. Main thread only.
#include <string>

class RoomModel;

class TutorialTrigger {
public:
    static inline std::string pending_home_trigger;
    static inline std::string pending_mission_scene_trigger;

    static constexpr const char* TRIGGER_FIRST_DROP = "trigger_first_drop";
    static constexpr const char* TRIGGER_UNLOCK_HERO = "tut_unlock_hero";
    static constexpr const char* TRIGGER_SKIN = "trigger_skin";
    static constexpr const char* TRIGGER_BATTLE_PASS = "trigger_battle_pass";

    // The single road to a start.
    static bool Trigger(const std::string& triggerOrigin);
    // True when a tutorial has this trigger and is done; false when none has it.
    static bool IsTutorialOpened(const std::string& triggerOrigin);

    static bool TriggerHome();
    static bool TriggerMissionScene();
    static bool TriggerSceneToHome(const std::string& sceneName, int playerLevel);
    static bool TriggerSurvivalLoadDone(int playerLevel);
    static bool TriggerStrikeLoadDone(int playerLevel);
    static bool TriggerAssignmentLoadDone(int playerLevel);
    static bool TriggerUnlockRoom(int roomId, int justUnlockRoom);

    // Story missions only: replaces both pending strings.
    static void SaveHomeRewardTrigger(const RoomModel* missionModel);
    // action + "_" + world + "_" + room + "_" + mode, story missions only.
    static bool TriggerActionOnMission(const std::string& action, const RoomModel* missionModel);
    static bool TriggerStartMission(const RoomModel* missionModel);
    static bool TriggerEndMission(const RoomModel* missionModel);
    static bool TriggerGetReward(const RoomModel* missionModel);
    static bool TriggerToxicCloud(const RoomModel* missionModel);
    static bool TriggerFirstWave(const RoomModel* missionModel);
    static bool TriggerMeetBoss(const std::string& boss, const RoomModel* missionModel);
    static bool TriggerKillBoss(const std::string& boss, const RoomModel* missionModel);
    static bool TriggerZone(const std::string& zone, const RoomModel* missionModel);

    // "<world>_<room>_<normal|hard>" of a story mission; "" for any other record or none.
    static std::string MissionSuffix(const RoomModel* missionModel);

private:
    static bool FirePending(std::string& pending);
};

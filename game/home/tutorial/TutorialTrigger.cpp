/*
 * Turns game events into trigger names and starts the tutorial that the table lists under that
 * name. The event methods build a string from a scene, level, room or mission and hand it to
 * Trigger, which checks the on/off setting and the done mark before it asks TutorialMgr to start.
 * Rewards are different: their triggers are stored as pending strings and fired later by
 * TriggerHome and TriggerMissionScene.
 */
#include "home/tutorial/TutorialTrigger.h"

#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBTutorial.h"
#include "home/tutorial/TutorialMgr.h"
#include "run/RoomModel.h"

bool TutorialTrigger::Trigger(const std::string& triggerOrigin) {
    // The default is 0, so tutorials stay off until a positive value has been stored.
    if (GamePlayerPrefs::GetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0) <= 0) return false;
    SimpleLog::Log("Trigger tut ", triggerOrigin);
    // Names are lowered before the lookup, so callers may pass scene or boss names in any case.
    auto tutorial = DBHelper::GetTutorialByTrigger(MyUtils::ToLower(triggerOrigin));
    if (!tutorial || TutorialMgr::IsTutorialOpened(tutorial->name_code)) return false;
    // Can still be false, for instance while another tutorial is running.
    return TutorialMgr::ShowTutorial(tutorial->name_code, false);
}

bool TutorialTrigger::IsTutorialOpened(const std::string& triggerOrigin) {
    auto tutorial = DBHelper::GetTutorialByTrigger(MyUtils::ToLower(triggerOrigin));
    // A trigger without a tutorial gives false, the same answer as one whose tutorial is still
    // open to be shown.
    return tutorial && TutorialMgr::IsTutorialOpened(tutorial->name_code);
}

bool TutorialTrigger::FirePending(std::string& pending) {
    if (pending.empty()) return false;
    // The pending name is taken out before it fires, so it is used up even if Trigger refuses it,
    // and a name stored while it fires is not wiped. The explicit clear is needed because a
    // moved-from string has no guaranteed content.
    const std::string trigger = std::move(pending);
    pending.clear();
    return Trigger(trigger);
}

bool TutorialTrigger::TriggerHome() {
    SimpleLog::Log("Tutorial ", pending_home_trigger);
    return FirePending(pending_home_trigger);
}

bool TutorialTrigger::TriggerMissionScene() {
    SimpleLog::Log("Pending mission trigger ", pending_mission_scene_trigger);
    return FirePending(pending_mission_scene_trigger);
}

bool TutorialTrigger::TriggerSceneToHome(const std::string& sceneName, int playerLevel) {
    SimpleLog::Log("Trigger home ", sceneName, " ", playerLevel);
    if (sceneName.empty()) return false;
    // Scene "Survival" at level 3 gives "Survival_to_home_3", looked up as "survival_to_home_3".
    const std::string trigger = sceneName + "_to_home_" + std::to_string(playerLevel);
    SimpleLog::Log("Check trigger tutorial:>", trigger);
    return Trigger(trigger);
}

bool TutorialTrigger::TriggerSurvivalLoadDone(int playerLevel) {
    return Trigger("survival_load_" + std::to_string(playerLevel));
}

bool TutorialTrigger::TriggerStrikeLoadDone(int playerLevel) {
    return Trigger("strike_load_" + std::to_string(playerLevel));
}

bool TutorialTrigger::TriggerAssignmentLoadDone(int playerLevel) {
    return Trigger("assignment_load_" + std::to_string(playerLevel));
}

bool TutorialTrigger::TriggerUnlockRoom(int roomId, int justUnlockRoom) {
    // Only the room that was just unlocked fires; room 4 with justUnlockRoom 4 gives
    // "open_unlock_room_4".
    if (roomId != justUnlockRoom) return false;
    SimpleLog::Log("Trigger tut unlockroom:", roomId);
    return Trigger("open_unlock_room_" + std::to_string(roomId));
}

std::string TutorialTrigger::MissionSuffix(const RoomModel* missionModel) {
    // Gives null for a null pointer as well as for other kinds of room. The empty suffix then
    // tells callers that there is no story mission to name.
    const auto* mission = dynamic_cast<const MissionStoryModeModel*>(missionModel);
    if (!mission) return "";
    const char* mode = mission->m_Difficulty == MissionDifficulty::Hard ? "hard" : "normal";
    // World 1, room 3 on Hard gives "1_3_hard"; every other difficulty is written as "normal".
    return std::to_string(mission->m_WorldID) + "_" + std::to_string(mission->m_RoomNumber) + "_" + mode;
}

void TutorialTrigger::SaveHomeRewardTrigger(const RoomModel* missionModel) {
    const std::string suffix = MissionSuffix(missionModel);
    if (suffix.empty()) return;
    // One mission sets both names, each used up separately by its own scene. They replace names
    // not yet fired, while a room that is not a story mission leaves those untouched.
    pending_home_trigger = "home_get_reward_" + suffix;
    pending_mission_scene_trigger = "mission_get_reward_" + suffix;
}

bool TutorialTrigger::TriggerActionOnMission(const std::string& action, const RoomModel* missionModel) {
    const std::string suffix = MissionSuffix(missionModel);
    if (suffix.empty()) return false;
    // "start_mission" with the suffix above becomes "start_mission_1_3_hard".
    return Trigger(action + "_" + suffix);
}

bool TutorialTrigger::TriggerStartMission(const RoomModel* missionModel) {
    return TriggerActionOnMission("start_mission", missionModel);
}

bool TutorialTrigger::TriggerEndMission(const RoomModel* missionModel) {
    return TriggerActionOnMission("end_mission", missionModel);
}

bool TutorialTrigger::TriggerGetReward(const RoomModel* missionModel) {
    return TriggerActionOnMission("get_reward", missionModel);
}

bool TutorialTrigger::TriggerToxicCloud(const RoomModel* missionModel) {
    return TriggerActionOnMission("toxic_cloud", missionModel);
}

bool TutorialTrigger::TriggerFirstWave(const RoomModel* missionModel) {
    return TriggerActionOnMission("first_wave", missionModel);
}

bool TutorialTrigger::TriggerMeetBoss(const std::string& boss, const RoomModel* missionModel) {
    // The boss name goes between action and mission: "Golem" in world 1, room 3 on normal is
    // looked up as "meet_boss_golem_1_3_normal".
    return TriggerActionOnMission("meet_boss_" + boss, missionModel);
}

bool TutorialTrigger::TriggerKillBoss(const std::string& boss, const RoomModel* missionModel) {
    // The prefix here is "kill_" without "boss", so table entries for kills must be named that
    // way.
    return TriggerActionOnMission("kill_" + boss, missionModel);
}

bool TutorialTrigger::TriggerZone(const std::string& zone, const RoomModel* missionModel) {
    return TriggerActionOnMission("zone_" + zone, missionModel);
}

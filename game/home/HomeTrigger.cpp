/*
 * Decides what the home screen shows by itself after the player returns to it. A pass reloads the
 * player data, then tries the steps in a fixed order and stops at the first one that opens
 * something; its key is marked in checkPopup, so a later pass skips it and gets further down the
 * list. Tutorials come last and depend on the scene the player came from. The popups themselves
 * are reached through HomeLinks and the popup singletons.
 */
#include "home/HomeTrigger.h"

#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/PopupLoading.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/WorldTables.h"
#include "engine/core/Log.h"
#include "home/HomeLinks.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "home/WorldPopups.h"
#include "liveops/AchievementUtils.h"
#include "net/APIHelper.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "services/MVGameLog.h"

// Uses find because this method is const and a lookup should not add an entry; a key that was
// never marked counts as not shown.
bool HomeTrigger::HasShowPopup(const std::string& key) const {
    auto it = checkPopup.find(key);
    return it != checkPopup.end() && it->second;
}

void HomeTrigger::TriggerHomeScene(engine::GameObject* offerMgr, const std::string& from_scene) {
    if (UIHeader* header = UIHeader::GetIfExists()) header->CheckMail();
    PopupLoading::Show("Loading");
    engine::Handle<HomeTrigger> self(this);
    // The reply arrives later, so the lambda keeps its own copy of from_scene and a handle that is
    // tested before use, in case this component is gone by then. Loading is hidden before the
    // checks, so it also closes when the reload fails.
    APIHelper::LoadPlayerData([self, offerMgr, from_scene](bool ok, int, auto) {
        PopupLoading::Hide();
        // A failed reload has shown its own error (131); the pass ends there.
        if (!ok || !self) return;
        self->DoTriggerHomeScene(offerMgr, from_scene);
    });
}

// Marks the key only if the popup really opened, so a step that had nothing to show is asked again
// on the next pass. Callers test HasShowPopup first, and the short-circuit then keeps a marked
// step's link from being called at all.
bool HomeTrigger::TryStep(const char* key, bool opened) {
    if (!opened) return false;
    SetPopupShow(key);
    return true;
}

// Returns true when a step has taken this pass and false when nothing opened. The order of the
// lines is the priority of the popups.
bool HomeTrigger::DoTriggerHomeScene(engine::GameObject* offerMgr, const std::string& from_scene) {
    auto gameData = DBHelper::GetGameData();
    int level = gameData ? gameData->level : 1;
    HomeLinks& links = HomeLinks::Get();
    // The weekly gift is asked every pass and never marked: it only closes its popup today.
    if (!HasShowPopup(KEY_DAILY_GIFT)) links.weeklyGiftCheckAndShow(false);
    // A stored flag above 0 means that a new world awaits its announcement. OnRateClose sets it
    // back to 0, so the announcement is not repeated after a restart.
    if (!HasShowPopup(KEY_UNLOCK_NEW_WORLD) && GamePlayerPrefs::GetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0) > 0) {
        SetPopupShow(KEY_UNLOCK_NEW_WORLD);
        PopupRate::CheckShow();
        OnRateClose();
        return true;
    }
    if (!HasShowPopup(KEY_COMEBACK) && TryStep(KEY_COMEBACK, links.comebackGiftCheck())) return true;
    if (!HasShowPopup(KEY_ENDLESS_REWARD) && TryStep(KEY_ENDLESS_REWARD, links.endlessRewardCheck())) return true;
    // The key includes the level, for example home_notice_4 at level 4.
    if (!HasShowPopup(KEY_HOME_NOTICE) &&
        TryStep(KEY_HOME_NOTICE, links.homeNoticeTrigger("home_notice_" + std::to_string(level))))
        return true;
    if (!HasShowPopup(KEY_START_CHEST) && TryStep(KEY_START_CHEST, links.startChestCheck())) return true;
    if (!HasShowPopup(KEY_OFFER) && TryStep(KEY_OFFER, links.triggerOffer(offerMgr))) return true;
    if (HasShowPopup(KEY_TUTORIAL)) return false;
    return TriggerTutorialStep(from_scene, level);
}

bool HomeTrigger::TriggerTutorialStep(const std::string& from_scene, int level) {
    HomeLinks& links = HomeLinks::Get();
    bool started = false;
    // Returning from a mission after the first drop has its own tutorials. All other cases,
    // including a mission before that drop, go to the scene trigger below.
    if (UserData::GetDataInt(UserData::FIRST_DROP_FINISH, 0) >= 1 && from_scene == "mission") {
        started = links.triggerTutorial("trigger_first_drop");
        if (!started) {
            started = level >= 4 && links.isTutorialOpened("Equipment") && !links.isTutorialOpened("Hero") &&
                      links.triggerTutorial("tut_unlock_hero");
        }
    } else {
        started = links.triggerSceneToHome(from_scene, level);
        // A level 2 player with no upgrade and the Upgrades tutorial unopened is treated as coming
        // from a mission, whatever the real scene was.
        if (!started && level == 2 && UserData::GetUpgradeNumber() <= 0 && !links.isTutorialOpened("Upgrades"))
            started = links.triggerSceneToHome("mission", 2);
        if (!started) started = TriggerTutSkin(from_scene);
    }
    // Cleared after the last use of the scene name and whether or not a tutorial started, so the
    // same return is not handled twice.
    SceneHome::FROM_SCENE.clear();
    if (!started) return false;
    SetPopupShow(KEY_TUTORIAL);
    return true;
}

void HomeTrigger::OnRateClose() {
    auto world = DBHelper::GetWorldByIndex(UserData::GetCurWorldID());
    // If the last available world is 5, index 6 is only logged, while index 5 goes on to the
    // popup.
    if (world && world->type == "story" && world->index > GameUtils::GetMaxWorldAvail()) {
        // Nothing new is open: the world after the last one with rooms is not announced.
        engine::LogInfo("new world popup: world {} has no rooms; not shown", world->index);
    } else if (world && world->type == "story") {
        if (PopupUnlockWorld* popup = PopupUnlockWorld::getInstance()) popup->Show(world);
    } else if (world && world->type == "endless") {
        HomeLinks::Get().openTowerInfo();
    } else {
        // Also reached when the row exists but its type is neither story nor endless.
        engine::LogWarning("new world popup: no world row for the current world");
    }
    GamePlayerPrefs::SetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0);
}

bool HomeTrigger::TriggerTutSkin(const std::string&) {
    HomeLinks& links = HomeLinks::Get();
    if (!links.isTutorialOpened("Equipment") || !GameConfigManager::IsUnlockHeroList() ||
        DBHelper::GetUserPropertyInt("got_reward_skin", 0) <= 0)
        return false;
    // Stored as soon as the conditions hold, before the tutorial is tried, so the property stays
    // set even if trigger_skin does not start.
    DBHelper::SetUserProperty("show_skin_button", "1");
    MVGameLog::LogUnlockSkin(DBHelper::GetGameData().get());
    return links.triggerTutorial("trigger_skin");
}

bool HomeTrigger::DailyLoginCheck() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) return false;
    // The stored reset time is one day ahead of the server time. On day 10 at 09:00 next is day 11
    // at 09:00; a stored day 10 marks a login and saves day 11. Later on day 10 the dates are
    // equal, and on day 11 next becomes day 12 and marks again.
    engine::DateTime next = GameDataManager::getInstance()->m_ServerTime.AddDays(1);
    // Zero ticks means that no reset was stored yet; today's date then stands in for it.
    engine::DateTime last = gameData->daily_reset_time.Ticks() == 0 ? engine::DateTime::Today()
                                                                    : gameData->daily_reset_time;
    bool markLogin = false;
    if (next.Date() > last.Date()) {
        // The previous completion has to be cleared before the new login is recorded.
        AchievementUtils::ResetAchievementComplete("Login");
        markLogin = true;
    } else if (next == last && !AchievementUtils::GetAchievementComplete("Login") &&
               !AchievementUtils::CheckAchievementSuccess("Login")) {
        markLogin = true;
    }
    if (!markLogin) return false;
    DBHelper::SetUserProperty("Login", "1");
    gameData->daily_reset_time = next;
    DBHelper::SaveGameData(gameData);
    return false;
}

// Counts from the local date, unlike DailyLoginCheck, which starts from the server time.
engine::DateTime HomeTrigger::GetNextDay() const { return engine::DateTime::Today().AddDays(1); }

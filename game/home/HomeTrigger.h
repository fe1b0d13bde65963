#pragma once
// The ordered home popup chain: each pass starts at most one candidate (new world, comeback, endless
// reward, notice, start chest, offer, home tutorial), each at most once per build of the home screen.
// Every popup of the chain posts a close event that the home scene turns into the next pass.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"


class HomeTrigger : public engine::Component {
public:
    static constexpr const char* KEY_DAILY_GIFT = "daily_gift";
    static constexpr const char* KEY_UNLOCK_NEW_WORLD = "unlock_new_world";
    static constexpr const char* KEY_COMEBACK = "comeback";
    static constexpr const char* KEY_ENDLESS_REWARD = "endless_reward";
    static constexpr const char* KEY_HOME_NOTICE = "home_notice";
    static constexpr const char* KEY_START_CHEST = "start_chest";
    static constexpr const char* KEY_OFFER = "offer";
    static constexpr const char* KEY_TUTORIAL = "tutorial";

    std::map<std::string, bool> checkPopup;

    void Reset() { checkPopup.clear(); }
    bool HasShowPopup(const std::string& key) const;
    void SetPopupShow(const std::string& key) { checkPopup[key] = true; }
    // Reloads the player data, then runs one pass of the chain.
    void TriggerHomeScene(engine::GameObject* offerMgr, const std::string& from_scene);
    // One pass; true when a popup or tutorial was started.
    bool DoTriggerHomeScene(engine::GameObject* offerMgr, const std::string& from_scene);
    void OnRateClose();
    bool TriggerTutSkin(const std::string& from_scene);
    // Marks the daily login on the first reload of a server day; always answers false.
    bool DailyLoginCheck();
    engine::DateTime GetNextDay() const;

private:
    bool TryStep(const char* key, bool opened);
    bool TriggerTutorialStep(const std::string& from_scene, int level);
};

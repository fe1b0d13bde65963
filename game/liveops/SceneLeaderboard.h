#pragma once
// The endless league: the league cycle key and rank rewards (LeagueUtils), the server's season, ranking and
// jackpot records, and the leaderboard scene with its four tabs (ranking, last season, rank rewards, rules)
// that asks for the season info every 5 s of real time while it exists.
#include <memory>
#include <string>
#include <vector>

#include "app/MyScene.h"
#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ReplyJson.h"

class ButtonTabHolder;
namespace engine {
class ObjectTemplate;
}

enum class EndlessSeasonStatus { End = 0, Running = 1 };

struct InfoEndlessTimeframe {
    int timeframe = 0;
    int status = 0;
    int remain = 0;  // minutes left in the current state
    EndlessSeasonStatus seasonStatus = EndlessSeasonStatus::End;
    void Normalize() { seasonStatus = status == 1 ? EndlessSeasonStatus::Running : EndlessSeasonStatus::End; }
};

struct LeaderBoardRewardModel {
    std::string top;
    float step = 0;
    float hero = 0;
};

struct EndlessInfoModel {
    std::shared_ptr<InfoEndlessTimeframe> timeframe = std::make_shared<InfoEndlessTimeframe>();
    std::shared_ptr<std::vector<LeaderBoardRewardModel>> reward =
        std::make_shared<std::vector<LeaderBoardRewardModel>>();
    int reward_pool = 0;
    // A reply's fields; members of the wrong kind keep their defaults.
    static std::shared_ptr<EndlessInfoModel> Parse(const OrderedJson& json);
    std::shared_ptr<EndlessInfoModel> Clone() const;
};

struct LeaderBoardUserRow {
    std::string playerUid, username;
    int floor = 0, room = 0, score = 0;
};

struct EndlessTopModel {
    std::vector<LeaderBoardUserRow> top, last_season;
    int my_rank = -1;
    int my_floor = 0, my_room = 0;
    static std::shared_ptr<EndlessTopModel> Parse(const OrderedJson& json);
};

class LeagueUtils {
public:
    // "endless_" + the index of the current cycle of the "endless" league row (negative before its start).
    static std::string GetEndlessTimeFrame();
    static std::string GetEndlessTimeFrame(const engine::DateTime& nowUtc);
    // The reward string of a 0-based rank; empty past the list.
    static std::string GetEndlessReward(int rank);
    // Asks the server for the player's rank and keeps rank + 1 in "pref_rank_endless_reward".
    static void LoadRankEndless();
    // "End in: " or the ended text, then the time left (by minutes below an hour).
    static std::string TimeText(const InfoEndlessTimeframe& frame);
};

class LeaderBoardItem : public engine::Component {
public:
    engine::Handle<engine::Text> txtIndex, txtName, txtFloor;
    engine::Handle<engine::Image> headerImg;
    void SetItem(int rank, const LeaderBoardUserRow& user);
};

class LeaderBoardRewardItem : public engine::Component {
public:
    engine::Handle<engine::Text> m_LbRankRange, m_LbStep, m_LbHero;
    void SetItem(const LeaderBoardRewardModel& model);
};

class LayoutLeardBoardReward : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_PanelReward;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabReward;
    void LoadRewards();
};

// The jackpot on other screens: the cached reward pool counted up over 1 s (cleared at 0), asking for the
// season info every 5 s of real time while its object exists.
class LabelJackpot : public engine::Component {
public:
    void Start() override;
    void UpdateUI();

private:
    engine::Routine RefreshInfo();
};

// Counts a label up to the reward pool over 1 s, or clears it when the pool is 0 or less.
void ShowJackpot(engine::GameObject* label, int pool);

// The season reward of the endless league: the reward string of `rewardBox`, taken with one tap. The home
// popup chain asks `CheckShowReward`, which answers no, so the game does not show it.
class PopupRewardEndless : public SingletonPopup<PopupRewardEndless> {
    ENGINE_METHODS(PopupRewardEndless, engine::Component, {"ClickReceive", &PopupRewardEndless::ClickReceive},
                   {"ClosePopup", &PopupRewardEndless::ClosePopup})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/LeaderBoard/PopupRewardEndless";
    static inline std::string rewardBox;
    engine::Handle<engine::GameObject> itemGachaBox;

    static PopupRewardEndless* getInstance();
    static bool CheckShowReward() { return false; }
    void Show() override;
    void ClickReceive();
    void ClosePopup();
};

// What the endless tower is, shown once after a new world opened when the current world is the tower.
class PopupTowerInfo : public SingletonPopup<PopupTowerInfo> {
    ENGINE_METHODS(PopupTowerInfo, engine::Component, {"Close", &PopupTowerInfo::Close})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/LeaderBoard/PopupTowerInfo";
    static PopupTowerInfo* getInstance();
    static bool CheckShow();
    void Close();
};

class SceneLeaderboard : public MyScene {
    ENGINE_METHODS(SceneLeaderboard, MyScene, {"ClickBack", &SceneLeaderboard::ClickBack})
public:
    enum Tab { TabLeaderboard = 0, TabLastSeason = 1, TabReward = 2, TabRule = 3 };

    engine::Handle<ButtonTabHolder> m_ButtonTabHolder;
    engine::Handle<engine::GameObject> m_ListTop, m_ListLastSeason;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabItem;
    engine::Handle<engine::Text> txtBoardId, txtBoardTime, txtMyRank, txtScore, m_LbJackpot, m_LbRuleEndless;
    engine::Handle<LayoutLeardBoardReward> m_LayoutLeaderboardReward;
    engine::Handle<engine::GameObject> m_LayoutLeaderboard, m_LayoutLastSeason, m_LayoutRule, m_LayoutMyRank;
    engine::Handle<engine::GameObject> m_BtnTabLeaderboard, m_BtnTabLastSeason;
    std::shared_ptr<EndlessInfoModel> m_EndlessInfoData = std::make_shared<EndlessInfoModel>();
    std::shared_ptr<EndlessTopModel> m_EndlessTopData;
    Tab m_CurTab = TabLeaderboard;

    static void Open();
    void Start() override;
    void ShowTab(int tab);
    void LoadLeaderboard();
    void ClickBack();

private:
    void ShowTop();
    void FillList(engine::GameObject* list, const std::vector<LeaderBoardUserRow>& users);
    void RefreshTime();
    engine::Routine RefreshInfo();
};

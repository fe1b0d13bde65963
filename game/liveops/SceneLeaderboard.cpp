/*
 * Shows the endless tower's ranking, last season, rewards and rules, with the season countdown and
 * the jackpot, and holds the popups for the season reward and the tower. Server answers come as
 * JSON and are parsed into records that tolerate missing fields; lists and labels are drawn from
 * those. The ranking is requested once when the scene starts, while the season information is
 * polled by a coroutine, and the jackpot label has a polling loop of its own. The reward list and
 * the jackpot label read the season information from the application's shared cache. Ranks count
 * from 0 in the data and gain 1 when shown.
 */
#include "liveops/SceneLeaderboard.h"

#include <cmath>

#include "app/GamePlayerPrefs.h"
#include "app/GameConfigManager.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "app/StartupCheck.h"
#include "data/DBHelper.h"
#include "data/tables/EventTables.h"
#include "data/tables/WorldTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/platform/Invariant.h"
#include "home/HubUi.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "home/ui_kit/CountFX.h"
#include "home/ui_kit/TabWidgets.h"
#include "app/GameEvent.h"
#include "app/NotificationCenter.h"
#include "economy/GachaManager.h"
#include "economy/OfferMgr.h"
#include "home/HomeLinks.h"
#include "net/APIHelper.h"
#include "rules/OfflineLogic.h"
#include "rules/UserData.h"

namespace {
// Used by both polling loops, so the scene and the jackpot label ask at the same rate.
constexpr float kInfoSeconds = 5.0f;

// A missing field or one that is not a number gives the fallback instead of an exception. Callers
// choose a fallback that cannot be taken for a real value, as with my_rank.
int IntOf(const OrderedJson& json, const char* name, int fallback = 0) {
    auto it = json.find(name);
    return it != json.end() && it->is_number() ? it->get<int>() : fallback;
}

float FloatOf(const OrderedJson& json, const char* name) {
    auto it = json.find(name);
    return it != json.end() && it->is_number() ? it->get<float>() : 0.0f;
}

// Numbers are accepted as text, so a field sent as 1 and one sent as "1" both give "1". Other
// kinds, such as null, give an empty string.
std::string TextOf(const OrderedJson& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    return it->is_number() ? it->dump() : "";
}

// Keeps the order of the answer, because a row's position is later used as its rank. Rows that are
// not objects are left out, which moves the following ones up.
std::vector<LeaderBoardUserRow> UsersOf(const OrderedJson& json, const char* name) {
    std::vector<LeaderBoardUserRow> users;
    auto it = json.find(name);
    if (it == json.end() || !it->is_array()) return users;
    for (const auto& row : *it) {
        if (!row.is_object()) continue;
        users.push_back({TextOf(row, "playerUid"), TextOf(row, "username"), IntOf(row, "floor"), IntOf(row, "room"),
                         IntOf(row, "score")});
    }
    return users;
}

std::string FloorRoom(int floor, int room) {
    return "Floor " + std::to_string(floor) + ", Room " + std::to_string(room);
}

void Shown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The pointer is borrowed and may be null, so callers fetch it anew and test it each time instead
// of keeping it.
LeaderBoardModel* SharedCache() {
    ApplicationManager* app = ApplicationManager::getInstance();
    return app ? app->m_LeaderBoardData.get() : nullptr;
}
}  // namespace

// --- records -------------------------------------------------------------------------------------------

std::shared_ptr<EndlessInfoModel> EndlessInfoModel::Parse(const OrderedJson& json) {
    // Parse returns a record in every case: an answer that is not an object gives the default one,
    // so callers need not test the pointer.
    auto info = std::make_shared<EndlessInfoModel>();
    if (!json.is_object()) return info;
    // The object and one of its own fields share a name, so the inner lookup goes through *frame
    // and not through json.
    if (auto frame = json.find("timeframe"); frame != json.end() && frame->is_object()) {
        info->timeframe->timeframe = IntOf(*frame, "timeframe");
        info->timeframe->status = IntOf(*frame, "status");
        info->timeframe->remain = IntOf(*frame, "remain");
    }
    if (auto list = json.find("reward"); list != json.end() && list->is_array())
        for (const auto& row : *list)
            if (row.is_object()) info->reward->push_back({TextOf(row, "top"), FloatOf(row, "step"), FloatOf(row, "hero")});
    info->reward_pool = IntOf(json, "reward_pool");
    // Comes after the status and remaining time are read, and also runs when the answer has no
    // timeframe. TimeText reads seasonStatus, which is not assigned in this method.
    info->timeframe->Normalize();
    return info;
}

std::shared_ptr<EndlessInfoModel> EndlessInfoModel::Clone() const {
    auto copy = std::make_shared<EndlessInfoModel>(*this);
    if (copy->timeframe) copy->timeframe->Normalize();
    return copy;
}

std::shared_ptr<EndlessTopModel> EndlessTopModel::Parse(const OrderedJson& json) {
    auto top = std::make_shared<EndlessTopModel>();
    if (!json.is_object()) return top;
    top->top = UsersOf(json, "top");
    top->last_season = UsersOf(json, "last_season");
    // -1 means unranked. The usual fallback of 0 would turn a missing field into first place.
    top->my_rank = IntOf(json, "my_rank", -1);
    top->my_floor = IntOf(json, "my_floor");
    top->my_room = IntOf(json, "my_room");
    return top;
}

// --- league rules --------------------------------------------------------------------------------------

std::string LeagueUtils::GetEndlessTimeFrame() { return GetEndlessTimeFrame(engine::DateTime::UtcNow()); }

// Names the cycle a moment falls in by counting whole cycles since the start date. With 7 days a
// cycle has 10080 minutes, so 15000 minutes after the start give 1.49 and the key endless_1. A
// moment before the start gives endless_-1, because floor rounds down where a plain cast would
// give 0.
std::string LeagueUtils::GetEndlessTimeFrame(const engine::DateTime& nowUtc) {
    auto cycle = DBHelper::GetLeagueCycle("endless");
    // Also keeps a duration of 0 out of the division below.
    if (!cycle || cycle->duration <= 0) {
        engine::LogError("league: no \"endless\" cycle with a duration; the cycle key is endless_0");
        return "endless_0";
    }
    const float minutes = static_cast<float>((nowUtc - cycle->start_date).TotalMinutes());
    const float cycleMinutes = static_cast<float>(cycle->duration * 1440);
    return "endless_" + std::to_string(static_cast<int>(std::floor(minutes / cycleMinutes)));
}

// Picks one entry of the comma-separated rewards by rank, counted from 0. For "a,b,c" and rank 1
// the loop moves from past the first comma, and the result is "b". For rank 2 no comma follows, so
// the length is huge and substr stops at the end with "c". Rank 3 runs out of commas and gives an
// empty string.
std::string LeagueUtils::GetEndlessReward(int rank) {
    auto cycle = DBHelper::GetLeagueCycle("endless");
    if (!cycle || rank < 0) return "";
    size_t from = 0;
    for (int i = 0; i < rank; ++i) {
        from = cycle->rewards.find(',', from);
        if (from == std::string::npos) return "";
        ++from;
    }
    return cycle->rewards.substr(from, cycle->rewards.find(',', from) - from);
}

void LeagueUtils::LoadRankEndless() {
    APIHelper::GetEndlessRank([](bool ok, int, auto reply) {
        // A failed request or a negative rank leaves the stored value as it is.
        if (!ok || !reply || !reply->data || reply->data->rank < 0) return;
        // Stored counting from 1, so first place, rank 0, is written as 1.
        GamePlayerPrefs::SetInt("pref_rank_endless_reward", reply->data->rank + 1);
    });
}

std::string LeagueUtils::TimeText(const InfoEndlessTimeframe& frame) {
    std::string text = frame.seasonStatus == EndlessSeasonStatus::Running
                           ? "End in: "
                           : "The current season has ended. The new season will start in: ";
    // remain is in minutes: 60 and more use the day or hour format, 59 and less the minute format.
    return text + (frame.remain >= 60 ? MyUtils::FormatTimeDayOrHour(frame.remain)
                                      : MyUtils::FormatTimeMinutes(frame.remain));
}

// --- rows ----------------------------------------------------------------------------------------------

void LeaderBoardItem::SetItem(int rank, const LeaderBoardUserRow& user) {
    hub::SetLabel(txtIndex, std::to_string(rank + 1));
    hub::SetLabel(txtName, user.username);
    hub::SetLabel(txtFloor, FloorRoom(user.floor, user.room));
    static const char* const kPlaceColours[] = {"eb9b00", "abc8d2", "e66e17"};
    // Ranks 0 to 2 have a colour each and the others share one. The range test comes first, as it
    // keeps the index inside the array.
    if (headerImg) headerImg->SetColor(MyUtils::ParseColor(rank >= 0 && rank < 3 ? kPlaceColours[rank] : "20ccfc"));
}

void LeaderBoardRewardItem::SetItem(const LeaderBoardRewardModel& model) {
    hub::SetLabel(m_LbRankRange, "TOP " + model.top);
    hub::SetLabel(m_LbStep, engine::FormatFloat(model.step));
    hub::SetLabel(m_LbHero, engine::FormatFloat(model.hero));
}

// Rebuilds the rows from the cached answer. The panel is emptied before the cache is tested, so
// without cached information it stays empty. RefreshInfo calls this after each good answer.
void LayoutLeardBoardReward::LoadRewards() {
    if (!m_PanelReward) return;
    MyUtils::RemoveAllChildrenObject(m_PanelReward->GetTransform());
    LeaderBoardModel* cache = SharedCache();
    if (!cache || !cache->m_EndlessInfoData || !cache->m_EndlessInfoData->data || !m_PrefabReward) return;
    auto info = EndlessInfoModel::Parse(cache->m_EndlessInfoData->data->json);
    for (const auto& model : *info->reward) {
        engine::GameObject* row = engine::Instantiate(m_PrefabReward, m_PanelReward->GetTransform());
        if (auto* item = row ? row->GetComponent<LeaderBoardRewardItem>() : nullptr) item->SetItem(model);
    }
}

// --- the scene -----------------------------------------------------------------------------------------

void SceneLeaderboard::Open() { SceneConfig::LoadScene(SceneConfig::SCENE_LEADER_BOARD, true); }

void SceneLeaderboard::ClickBack() { SceneHome::Open("leader_board"); }

void SceneLeaderboard::Start() {
    MyScene::Start();
    if (UIHeader* header = UIHeader::getInstance()) {
        header->Show();
        header->ShowOnlyMoney();
        header->ShowTitle(HeaderTitleModel("LEADER BOARD", [] { SceneHome::Open("leaderboard"); }));
    }
    engine::Handle<SceneLeaderboard> self(this);
    const bool canPlay = DBHelper::CanPlayEndless();
    hub::SetShown(m_LayoutMyRank, canPlay);
    int first = TabLeaderboard;
    if (m_ButtonTabHolder) {
        m_ButtonTabHolder->OnTabSelected = [self](int tab) {
            if (self) self->ShowTab(tab);
        };
        const bool rewardTab = DBHelper::EnableEndlessReward();
        m_ButtonTabHolder->GetGameObject()->SetActive(rewardTab);
        // With the tab bar on, a player who cannot play the endless mode loses the leaderboard and
        // last-season tabs, so the reward tab opens first. With the bar off, the leaderboard stays
        // the first tab.
        if (rewardTab) {
            hub::SetShown(m_BtnTabLeaderboard, canPlay);
            hub::SetShown(m_BtnTabLastSeason, canPlay);
            first = canPlay ? TabLeaderboard : TabReward;
        }
        m_ButtonTabHolder->SetTab(first);
    }
    // Called directly as well, because without a tab holder nothing else would choose a layout.
    ShowTab(first);
    LoadLeaderboard();
    const std::string rule = DBHelper::GetConfigString("cf_msg_rule_endless", "");
    // An empty setting leaves the text that the label already has.
    if (!rule.empty()) hub::SetLabel(m_LbRuleEndless, rule);
}

// Switches layouts without loading anything; the lists are filled by the answers whichever tab is
// open. A number that matches no tab hides all four layouts.
void SceneLeaderboard::ShowTab(int tab) {
    m_CurTab = static_cast<Tab>(tab);
    hub::SetShown(m_LayoutLeaderboard, tab == TabLeaderboard);
    hub::SetShown(m_LayoutLastSeason, tab == TabLastSeason);
    if (m_LayoutLeaderboardReward) Shown(m_LayoutLeaderboardReward->GetGameObject(), tab == TabReward);
    hub::SetShown(m_LayoutRule, tab == TabRule);
}

void SceneLeaderboard::LoadLeaderboard() {
    if (auto world = DBHelper::GetWorldByIndex(1000))
        hub::SetLabel(txtBoardId, LanguageUtils::GetLocalizeString("world_" + std::to_string(world->index), "Endless Tower"));
    // Hidden until the first season information arrives, as RefreshInfo shows it together with the
    // pool.
    hub::SetShown(m_LbJackpot, false);
    RefreshTime();
    hub::SetLabel(txtScore, "");
    hub::SetLabel(txtMyRank, "");
    PopupLoading::Show("Loading");
    engine::Handle<SceneLeaderboard> self(this);
    APIHelper::GetEndlessTop([self](bool ok, int, auto reply) {
        PopupLoading::Hide();
        if (!ok || !reply || !reply->data || !self) return;
        self->m_EndlessTopData = EndlessTopModel::Parse(reply->data->json);
        self->ShowTop();
    });
    // Does not wait for the ranking, so the countdown and jackpot appear even if that request
    // fails. Each call starts a further loop that lasts as long as the scene, so LoadLeaderboard
    // should run once per scene.
    StartCoroutine(RefreshInfo());
}

// The row's index is passed on as its rank, so users must come sorted from first place down.
// Without a list or template nothing is cleared.
void SceneLeaderboard::FillList(engine::GameObject* list, const std::vector<LeaderBoardUserRow>& users) {
    if (!list || !m_PrefabItem) return;
    MyUtils::RemoveAllChildrenObject(list->GetTransform());
    for (size_t i = 0; i < users.size(); ++i) {
        engine::GameObject* row = engine::Instantiate(m_PrefabItem, list->GetTransform());
        if (auto* item = row ? row->GetComponent<LeaderBoardItem>() : nullptr) item->SetItem(static_cast<int>(i), users[i]);
    }
}

void SceneLeaderboard::ShowTop() {
    const bool canPlay = DBHelper::CanPlayEndless();
    hub::SetShown(m_LayoutMyRank, canPlay);
    // A player who cannot play the endless mode gets no lists filled either, only the hidden rank
    // line.
    if (!canPlay || !m_EndlessTopData) return;
    const EndlessTopModel& top = *m_EndlessTopData;
    FillList(m_ListTop.Get(), top.top);
    FillList(m_ListLastSeason.Get(), top.last_season);
    // Three cases. Unranked shows "--" with the player's own floor and room. A rank inside the
    // list takes both from that row: my_rank 4 of 50 rows shows "5" and row 4's floor. A rank
    // beyond the list shows the number with the floor from the local user data, without a room.
    if (top.my_rank < 0) {
        hub::SetLabel(txtScore, FloorRoom(top.my_floor, top.my_room));
        hub::SetLabel(txtMyRank, "--");
    } else if (top.my_rank < static_cast<int>(top.top.size())) {
        const auto& mine = top.top[static_cast<size_t>(top.my_rank)];
        hub::SetLabel(txtMyRank, std::to_string(top.my_rank + 1));
        hub::SetLabel(txtScore, FloorRoom(mine.floor, mine.room));
    } else {
        hub::SetLabel(txtMyRank, std::to_string(top.my_rank + 1));
        hub::SetLabel(txtScore, "Floor " + std::to_string(UserData::GetEndlessLevel()));
    }
}

void SceneLeaderboard::RefreshTime() {
    if (!txtBoardTime) return;
    // Without season information the line is hidden, so an old or empty countdown is not seen
    // during the first load.
    hub::SetShown(txtBoardTime, m_EndlessInfoData != nullptr);
    if (m_EndlessInfoData && m_EndlessInfoData->timeframe) txtBoardTime->SetText(LeagueUtils::TimeText(*m_EndlessInfoData->timeframe));
}

// One pass every 5 s of real time while the scene lives, whether or not the answers arrive.
engine::Routine SceneLeaderboard::RefreshInfo() {
    // The handle lives in the coroutine's frame and is tested again after every wait, which ends
    // the loop once the scene is gone.
    engine::Handle<SceneLeaderboard> self(this);
    while (self) {
        APIHelper::GetEndlessInfo([self](bool ok, int, auto reply) {
            if (!ok || !reply || !reply->data || !self) return;
            LeaderBoardModel* cache = SharedCache();
            // Prefers the cached answer, so the scene draws from the same source as the reward
            // list and the jackpot label. The reply is used when the cache holds none, and its
            // data also stands in when the cached answer has no data.
            const auto& cached = cache && cache->m_EndlessInfoData ? cache->m_EndlessInfoData : reply;
            self->m_EndlessInfoData = EndlessInfoModel::Parse(cached->data ? cached->data->json : reply->data->json)->Clone();
            self->RefreshTime();
            hub::SetShown(self->m_LbJackpot, true);
            if (self->m_LbJackpot) ShowJackpot(self->m_LbJackpot->GetGameObject(), self->m_EndlessInfoData->reward_pool);
            if (self->m_LayoutLeaderboardReward) self->m_LayoutLeaderboardReward->LoadRewards();
        });
        co_await engine::WaitForSecondsRealtime(kInfoSeconds);
    }
}

// --- the jackpot label ---------------------------------------------------------------------------------

void ShowJackpot(engine::GameObject* label, int pool) {
    if (!label) return;
    // An empty pool blanks the text instead of counting to 0.
    if (pool <= 0) {
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText("");
        return;
    }
    auto* counter = label->GetComponent<CountingLabel>();
    // The counter component is added on first use and found again on later polls, so the label
    // does not collect one per call.
    if (!counter) counter = label->AddComponent<CountingLabel>();
    counter->CountTo(pool, 1.0f, nullptr);
}

void LabelJackpot::Start() {
    // Draws what the cache already holds, so the label need not wait for the first answer.
    UpdateUI();
    StartCoroutine(RefreshInfo());
}

void LabelJackpot::UpdateUI() {
    LeaderBoardModel* cache = SharedCache();
    if (!cache || !cache->m_EndlessInfoData || !cache->m_EndlessInfoData->data) {
        ShowJackpot(GetGameObject(), 0);
        return;
    }
    ShowJackpot(GetGameObject(), EndlessInfoModel::Parse(cache->m_EndlessInfoData->data->json)->reward_pool);
}

// The reply itself is ignored: UpdateUI reads the shared cache, so this relies on GetEndlessInfo
// having stored the answer there by the time the callback runs.
engine::Routine LabelJackpot::RefreshInfo() {
    engine::Handle<LabelJackpot> self(this);
    while (self) {
        APIHelper::GetEndlessInfo([self](bool ok, int, auto) {
            if (ok && self) self->UpdateUI();
        });
        co_await engine::WaitForSecondsRealtime(kInfoSeconds);
    }
}

// --- the season reward and the tower information -------------------------------------------------------

PopupRewardEndless* PopupRewardEndless::getInstance() {
    return SingletonPopup<PopupRewardEndless>::getInstance(kTemplatePath, "PopupRewardEndless");
}

// rewardBox must be set before this call, since the icon is drawn from it here and ClickReceive
// later claims the same string.
void PopupRewardEndless::Show() {
    SingletonPopup<PopupRewardEndless>::Show();
    if (itemGachaBox) OfferMgr::Show(GachaManager::GetBPOffer(rewardBox).get(), itemGachaBox->GetTransform(), false, nullptr);
}

void PopupRewardEndless::ClickReceive() {
    auto response = OfflineLogic::GetEndlessRewardString(rewardBox, "endless_season_reward");
    // A refused claim just closes the popup; the stored rank is not reset.
    if (!response || response->success != 1) {
        ClosePopup();
        return;
    }
    engine::Handle<PopupRewardEndless> self(this);
    // The money update and the reset of the stored rank wait for the reward display's callback.
    // Neither depends on the popup, so both happen even if it is gone by then; only closing it
    // needs the handle.
    HomeLinks::Get().showReward(response->data, [self] {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameConstants::GameEvent::UPDATE_MONEY);
        GamePlayerPrefs::SetInt(GamePlayerPrefs::RANK_ENDLESS_REWARD, -1);
        if (self) self->ClosePopup();
    });
}

// Used after a refused claim as well as a granted one, so observers of OnCloseEndlessReward cannot
// take it as proof that a reward was given.
void PopupRewardEndless::ClosePopup() {
    RemovePopup();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnCloseEndlessReward");
}

PopupTowerInfo* PopupTowerInfo::getInstance() {
    return SingletonPopup<PopupTowerInfo>::getInstance(kTemplatePath, "PopupTowerInfo");
}

// True when the new-world preference is above 0 and the player's current world is of the endless
// type. The preference is read and not reset here, so repeated calls give the same answer until
// something else changes it.
bool PopupTowerInfo::CheckShow() {
    if (GamePlayerPrefs::GetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0) <= 0) return false;
    auto world = DBHelper::GetWorldByIndex(UserData::GetCurWorldID());
    return world && world->type == "endless";
}

void PopupTowerInfo::Close() {
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnClosePopupEndlessTower");
    RemovePopup();
}

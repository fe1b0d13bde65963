// The live-operations screens on their real templates: a task advanced by a run and claimed once on the
// battle-pass popup, the premium pass bought through the store link, the leaderboard's rank and its 5 s
// season polling, the jackpot label, the season event's check-in, milestones, spins and shop limits, and
// the refund of an interrupted event run.
#include "game/home/HomeTestEnv.h"

#include "BattlePassRows.h"
#include "app/StartupCheck.h"
#include "home/ui_kit/SmallWidgets.h"
#include "data/DataEvents.h"
#include "data/tables/DBGameData.h"
#include "data/tables/EventTables.h"
#include "data/tables/SeasonEventTables.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "home/CurrencyPopups.h"
#include "liveops/AchievementUtils.h"
#include "liveops/BattlePassPurchase.h"
#include "liveops/BattlePassScreens.h"
#include "liveops/BattlePassUtils.h"
#include "liveops/LiveOpsComponents.h"
#include "liveops/SceneEvent.h"
#include "liveops/SceneLeaderboard.h"
#include "liveops/SeasonEventScreens.h"

namespace {

using bptest::Utc;

// Shared base of the screen tests. It runs them on the Home environment with the live-ops
// components registered and the clock fixed, so popups built from templates find their scripts and
// every period key stays the same within a test.
class LiveOpsScreensTest : public HomeTestEnv {
protected:
    // The base set-up comes first because the player record changed below comes from it.
    void SetUp() override {
        HomeTestEnv::SetUp();
        RegisterLiveOpsComponents();
        m_Game->level = 10;
    }
    // BestWorld is a hook that outlives the test object, so it is cleared here; otherwise the
    // lambda of one test would still answer in the next.
    void TearDown() override {
        DataEvents::BestWorld() = nullptr;
        HomeTestEnv::TearDown();
    }

    // An empty handle gives a marker text, so a missing label fails the comparison with a readable
    // value and is not dereferenced.
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text ? text->GetText() : "<none>"; }
    template <typename T>
    static bool IsShown(const engine::Handle<T>& part) {
        // A missing part counts as hidden. For a component the flag of its game object is read,
        // and activeSelf ignores the parents, so a part can count as shown inside a hidden panel.
        if (!part) return false;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return part->activeSelf();
        else
            return part->GetGameObject()->activeSelf();
    }
    // The player's record in a game-data push ("db_data" or "data", as an object or its JSON text).
    static nlohmann::json PushedRecord(const nlohmann::json& body) {
        // "db_data" wins when both keys are present, and a body with neither gives an empty
        // object. Text is parsed without exceptions, so broken JSON comes back as a discarded
        // value.
        const char* key = body.contains("db_data") ? "db_data" : "data";
        if (!body.contains(key)) return nlohmann::json::object();
        const auto& value = body[key];
        return value.is_string() ? nlohmann::json::parse(value.get<std::string>(), nullptr, false) : value;
    }
    // Each frame advances 0.02 s, so 50 frames make one second; the waits in the tests below are
    // counted this way.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::Instance().Frame(0.02f);
    }

    // Season 1 runs through May 2024 with one daily task measured by won event runs, worth 20 tokens,
    // and a two-row track whose second row needs 20 tokens.
    void PassSeason(std::shared_ptr<OfferData> pack = nullptr) {
        // The pack is what buying the premium pass grants; tests that do not buy it leave it null.
        bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1), 1, std::move(pack));
        bptest::AddAchievement({.id = "bp_play_event", .gachabox = "bp_token:20", .variable = "PlayEvent"});
        bptest::AddTask(1, "daily", "bp_play_event");
        bptest::AddReward(1, 1, 0, "Gold:200", "Ruby:20");
        bptest::AddReward(1, 2, 20, "Gold:300", "Ruby:30");
        bptest::SetConfig("num_bp_daily_task", "1");
        // This must follow the rows and the config above, because the reset starts the season and
        // draws the daily set from them.
        BattlePassUtils::CheckAndResetBattlePass();
        // The daily set belongs to this period, so a claim does not redraw it.
        m_Game->data->bp_daily_frame = BattlePassUtils::GetCurrentBPTaskFrame("daily");
    }

    // Noon on 10 May 2024 lies inside season 1, and a clock that stands still keeps the daily
    // frame from changing halfway through a test.
    bptest::FixedClock m_Utc{Utc(2024, 5, 10, 12)};
};

// --- battle pass -------------------------------------------------------------------------------------

TEST_F(LiveOpsScreensTest, ATaskAdvancedByAWonRunIsClaimedOnceOnTheTaskTab) {
    PassSeason();
    // The progress is recorded before the popup opens, so the task item is already claimable when
    // the tab is first built.
    AchievementUtils::RecordAchievement(std::vector<TaskModel>{TaskModel(BattlePassTaskNameCode::PlayEvent, 1)});
    PopupBattlePass* popup = PopupBattlePass::getInstance();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    EXPECT_TRUE(IsShown(popup->panelReward));
    // Tab 1 is the task tab; the popup opens on the reward panel.
    popup->OnTabSelected(1);
    ASSERT_TRUE(IsShown(popup->panelMission));
    // Items are grouped by the period of their task, and the config allows one daily task, so
    // exactly one item is expected.
    auto& daily = popup->panelMission->existingItems["daily"];
    ASSERT_EQ(daily.size(), 1u);
    BPTaskItem* task = daily[0].Get();
    EXPECT_TRUE(task->_canClaim);
    EXPECT_TRUE(IsShown(task->layoutClickClaim));
    EXPECT_EQ(TextOf(task->fillBar->displayText), "1/1");

    // The claim has to reach three places: the record gets the 20 tokens, the achievement is
    // marked complete, and the open popup refreshes its token count and the item's icon.
    task->ClickClaim();
    EXPECT_EQ(m_Game->data->bp_token, 20);
    EXPECT_TRUE(AchievementUtils::GetAchievementComplete("bp_play_event"));
    EXPECT_TRUE(Asked("reward"));
    EXPECT_EQ(TextOf(popup->currentToken->txtCount), "20");
    EXPECT_FALSE(task->_canClaim);
    EXPECT_TRUE(IsShown(task->icon_claimed));

    task->ClickClaim();  // claimed: the button is gone and a stray tap grants nothing
    EXPECT_EQ(m_Game->data->bp_token, 20);
}

// A claim after which the daily set is redrawn sends the new set to the server.
TEST_F(LiveOpsScreensTest, ARedrawAfterATaskClaimIsPushed) {
    PassSeason();
    m_Game->data->bp_daily_frame = "h_0";  // an earlier period: the claim lets the next check draw
    AchievementUtils::RecordAchievement(std::vector<TaskModel>{TaskModel(BattlePassTaskNameCode::PlayEvent, 1)});
    PopupBattlePass* popup = PopupBattlePass::getInstance();
    popup->Show();
    popup->OnTabSelected(1);
    popup->panelMission->existingItems["daily"][0]->ClickClaim();
    EXPECT_EQ(m_Game->data->bp_daily_frame, BattlePassUtils::GetCurrentBPTaskFrame("daily"));
    // The claim may send more than one update, so all requests are searched for one that has both
    // the reset source and the new frame.
    bool pushed = false;
    for (const auto& request : m_Net.requests)
        if (request.url.find("/v2/game_data/update_game_data") != std::string::npos)
            pushed = pushed || (BodyOf(request)["asset_source"] == "battle_pass_reset" &&
                                PushedRecord(BodyOf(request))["bp_daily_frame"] == m_Game->data->bp_daily_frame.value_or(""));
    EXPECT_TRUE(pushed);
}

// The completion toast lists each newly done task once and closes itself 3 s later.
TEST_F(LiveOpsScreensTest, TheCompletionToastListsATaskOnceAndClosesAfterThreeSeconds) {
    PassSeason();
    PopupAchievementComplete* toast = PopupAchievementComplete::getInstance();
    ASSERT_NE(toast, nullptr);
    // The first showing lists the task. The second gets the same code but lists nothing, since the
    // task has already been announced, and the item of the first showing must be gone from the
    // holder as well.
    for (size_t expected : {1u, 0u}) {
        toast->Show({"bp_play_event"});
        EXPECT_TRUE(toast->GetGameObject()->activeSelf());
        EXPECT_EQ(toast->holder->GetComponentsInChildren<AchievementCompleteItem>(true).size(), expected);
        // Showing the toast is what marks the task as announced, so the check already fails while
        // the toast is still open.
        EXPECT_FALSE(AchievementUtils::CanNoti("bp_play_event"));
        for (int i = 0; i < 140; ++i) Frames(1);  // 2.8 s
        EXPECT_TRUE(toast->GetGameObject()->activeSelf());
        // These 20 frames bring the total to 3.2 s, past the 3 s limit, while the check before
        // them at 2.8 s still finds the toast open.
        for (int i = 0; i < 20; ++i) Frames(1);
        EXPECT_FALSE(toast->GetGameObject()->activeSelf());
    }
}

TEST_F(LiveOpsScreensTest, PremiumIsBoughtThroughTheStoreAndAFailedPurchaseChangesNothing) {
    auto pack = std::make_shared<OfferData>();
    pack->ruby = 300;
    pack->bp_boost = {{"hp", 0.1f}};
    PassSeason(pack);
    // The failed purchase runs first on the same player, so anything it wrongly granted would show
    // up in its own checks or in those of the paid round.
    for (bool paid : {false, true}) {
        HomeLinks::Get().storePrice = [](const std::string&) { return std::string("$4.99"); };
        HomeLinks::Get().storeBuy = [paid](const std::string& iap, std::function<void(bool, const PurchaseItemData&)> done) {
            PurchaseItemData record;
            record.iap_id = iap;
            record.receipt = "receipt-1";
            done(paid, record);
        };
        // The balance is read anew in each round, and the expected gain of 300 is the ruby amount
        // of the pack.
        const int rubyBefore = static_cast<int>(m_Game->ruby);
        PopupBattlePass* pass = PopupBattlePass::getInstance();
        pass->Show();
        EXPECT_FALSE(IsShown(pass->bp_claimed));
        pass->ClickPurchase();
        PopupPurchaseBP* purchase = PopupPurchaseBP::getInstance();
        ASSERT_NE(purchase, nullptr);
        EXPECT_EQ(TextOf(purchase->txtPrice), "$4.99");
        EXPECT_EQ(purchase->iap_id, "vq_bp");
        purchase->ClickPurchase();
        Frames(2);
        // All four checks follow the paid flag: ownership, the rubies, the claimed mark on the
        // pass and the switch to the task tab.
        EXPECT_EQ(BattlePassUtils::IsPurchasedBP(), paid) << paid;
        EXPECT_EQ(static_cast<int>(m_Game->ruby), rubyBefore + (paid ? 300 : 0)) << paid;
        EXPECT_EQ(IsShown(pass->bp_claimed), paid) << paid;
        // Bought, the popup has switched to the task tab for the new track.
        EXPECT_EQ(IsShown(pass->panelMission), paid) << paid;
    }
    // The premium side of the first row is now claimable once.
    auto row = DBHelper::GetListBPReward(1).front();
    // The first row needs 0 tokens, so owning the premium pass is enough to make its premium side
    // claimable.
    EXPECT_TRUE(BattlePassUtils::CanClaimPremium(row.get()));
    PopupBattlePass::getInstance()->panelReward->ClickClaim(row, BPRewardType::Premium, "");
    EXPECT_TRUE(BattlePassUtils::IsClaim(*row, BPRewardType::Premium));
    EXPECT_FALSE(BattlePassUtils::CanClaimPremium(row.get()));
}

TEST_F(LiveOpsScreensTest, TheHomeButtonShowsFromTheShowLevelWithProgressToTheNextRow) {
    PassSeason();
    // Five tokens lie between the first row at 0 and the second at 20, so the button has partial
    // progress to show.
    m_Game->data->bp_token = 5;
    engine::GameObject* object = engine::GameObject::Create("BtnBattlePass");
    ButtonBattlePass* button = object->AddComponent<ButtonBattlePass>();
    struct Case {
        int level, taps;
        bool shown;
    };
    // Level 3 hides the button even with a tap. Level 4 needs at least one recorded tap on play,
    // and at level 9 the button shows without any.
    for (const Case& c : {Case{3, 1, false}, Case{4, 0, false}, Case{4, 1, true}, Case{9, 0, true}}) {
        m_Game->level = c.level;
        GamePlayerPrefs::SetInt("pref_click_play_count_4", c.taps);
        // The object is switched on before each case, so a hidden result comes from UpdateNoti and
        // a shown one is not spoiled by the case before.
        object->SetActive(true);
        button->UpdateNoti();
        EXPECT_EQ(object->activeSelf(), c.shown) << c.level << " " << c.taps;
    }
}

// A season reset at Home goes to the server at once, so the next load of the player's data keeps it; a
// Home load that changes nothing sends nothing.
TEST_F(LiveOpsScreensTest, ABattlePassResetAtHomeIsPushedAndAnUnchangedPassIsNot) {
    // The rows are added by hand because PassSeason runs the reset itself, which would leave
    // nothing for the first Home load to change.
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddAchievement({.id = "bp_play_event", .gachabox = "bp_token:20", .variable = "PlayEvent"});
    bptest::AddTask(1, "daily", "bp_play_event");
    bptest::SetConfig("num_bp_daily_task", "1");
    engine::GameObject* object = engine::GameObject::Create("Home");
    SceneHome* scene = object->AddComponent<SceneHome>();
    for (int load = 0; load < 3; ++load) {
        // Only the difference is checked, so updates sent by earlier loads do not count toward
        // this one.
        const size_t sent = RequestsTo("/v2/game_data/update_game_data");
        scene->OnLoadHomeDataFinish();
        const size_t pushed = RequestsTo("/v2/game_data/update_game_data") - sent;
        // The first load starts season 1 and draws its set; the second stores the day's key (the first
        // reset leaves it unset); from then on the pass stays as it is.
        EXPECT_EQ(pushed, load < 2 ? 1u : 0u) << load;
        // Without a push the last request would belong to an earlier load, so its body is read
        // only after a load that sent one.
        if (pushed == 0) continue;
        auto body = BodyOf(m_Net.requests.back());
        const auto pass = PushedRecord(body);
        EXPECT_EQ(pass["bp_season"], 1) << load;
        EXPECT_EQ(pass["bp_daily_tasks"], nlohmann::json::array({"bp_play_event"})) << load;
        EXPECT_EQ(body["asset_source"], "battle_pass_reset");
    }
}

// --- leaderboard ---------------------------------------------------------------------------------------

class LeaderboardScreenTest : public LiveOpsScreensTest {
protected:
    // Builds the scene without its template. The labels, the list and the row prefab are assigned
    // right after the component is added and before any frame runs, and the server replies have to
    // be queued before that first frame too.
    SceneLeaderboard* MakeScene() {
        engine::GameObject* object = engine::GameObject::Create("SceneLeaderboard");
        auto* scene = object->AddComponent<SceneLeaderboard>();
        auto label = [object](const char* name) {
            return engine::GameObject::Create(name, object->GetTransform())->AddComponent<engine::Text>();
        };
        scene->txtMyRank = label("MyRank");
        scene->txtScore = label("Score");
        scene->txtBoardTime = label("Time");
        scene->m_LbJackpot = label("Jackpot");
        scene->m_LayoutMyRank = engine::GameObject::Create("MyRankLayout", object->GetTransform());
        scene->m_ListTop = engine::GameObject::Create("Top", object->GetTransform());
        scene->m_PrefabItem = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/UI/LeaderBoard/LeaderBoardItem");
        return scene;
    }
    // A running season with two reward steps and a pool of 5300. Its remain value only has to give
    // a running time text, so the test checks the prefix alone.
    static constexpr const char* kInfo =
        R"({"success":1,"data":{"timeframe":{"timeframe":3,"status":1,"remain":59},)"
        R"("reward":[{"top":"1","step":500,"hero":0},{"top":"2","step":300,"hero":0}],"reward_pool":5300}})";
};

TEST_F(LeaderboardScreenTest, TheAccountsRankAndTheSeasonInfoPolledEveryFiveSeconds) {
    DataEvents::BestWorld() = [] { return 99; };
    // The ranking reply is queued first and three info replies follow. The test expects two polls,
    // so a third, unwanted one would still get an answer and be seen in the request count.
    m_Net.Reply(200, R"({"success":1,"data":{"top":[{"playerUid":"a","username":"Zed","floor":4,"room":2},)"
                     R"({"playerUid":"player-1","username":"Ann","floor":3,"room":5}],"last_season":[],)"
                     R"("my_rank":1,"my_floor":3,"my_room":5}})");
    for (int i = 0; i < 3; ++i) m_Net.Reply(200, kInfo);
    SceneLeaderboard* scene = MakeScene();
    Frames(1);
    // The server's rank is zero-based, so my_rank 1 is shown as 2. The reply arrives
    // asynchronously, hence the pumping until the label changes.
    ASSERT_TRUE(PumpUntil([&] { return TextOf(scene->txtMyRank) == "2"; }));
    EXPECT_EQ(TextOf(scene->txtScore), "Floor 3, Room 5");
    EXPECT_EQ(scene->m_ListTop->GetTransform()->ChildCount(), 2);
    PumpFor(0.05);
    Frames(2);
    EXPECT_EQ(scene->m_EndlessInfoData->reward_pool, 5300);
    EXPECT_EQ(TextOf(scene->txtBoardTime).rfind("End in: ", 0), 0u);
    // Exactly one info request has gone out by now, which is the base for the count after the
    // interval.
    EXPECT_EQ(RequestsTo("/v2/endless/get_info"), 1u);
    // 250 frames of 0.02 s make the 5 s interval, and the short pump after them lets the second
    // reply come in.
    for (int i = 0; i < 250; ++i) Frames(1);  // 5 s of real time
    PumpFor(0.05);
    EXPECT_EQ(RequestsTo("/v2/endless/get_info"), 2u);
    engine::Destroy(scene->GetGameObject());
    // 300 frames are 6 s, longer than one interval, so a poll still alive after the scene is
    // destroyed would raise the count to 3.
    for (int i = 0; i < 300; ++i) Frames(1);
    EXPECT_EQ(RequestsTo("/v2/endless/get_info"), 2u);  // the chain ends with the scene
}

TEST_F(LeaderboardScreenTest, RankTextsFollowWhereTheAccountStands) {
    DataEvents::BestWorld() = [] { return 99; };
    struct Case {
        int rank;
        const char* myRank;
        std::string score;
    };
    // Rank -1 shows "--" with the reply's own floor 7 and room 3. Rank 0 is inside the one-row
    // list, so floor 4 and room 2 come from that row. Rank 5 is outside the list and falls back to
    // the locally stored endless level, without a room.
    for (const Case& c : {Case{-1, "--", "Floor 7, Room 3"}, Case{0, "1", "Floor 4, Room 2"},
                          Case{5, "6", "Floor " + std::to_string(UserData::GetEndlessLevel())}}) {
        m_Net.Reply(200, R"({"success":1,"data":{"top":[{"playerUid":"a","username":"Zed","floor":4,"room":2}],)"
                         R"("last_season":[],"my_rank":)" + std::to_string(c.rank) + R"(,"my_floor":7,"my_room":3}})");
        SceneLeaderboard* scene = MakeScene();
        Frames(1);
        ASSERT_TRUE(PumpUntil([&] { return TextOf(scene->txtMyRank) == c.myRank; })) << c.rank;
        EXPECT_EQ(TextOf(scene->txtScore), c.score) << c.rank;
        // The scene is destroyed and given a frame to go away, so it cannot take the reply meant
        // for the next case.
        engine::Destroy(scene->GetGameObject());
        Frames(1);
        // Replies nobody asked for are dropped, or the next scene would be served an old one
        // first.
        m_Net.replies.clear();
    }
}

TEST_F(LeaderboardScreenTest, JackpotLabelCountsThePoolAndClearsItsTextAtZero) {
    engine::GameObject* object = engine::GameObject::Create("LbJackpot");
    auto* text = object->AddComponent<engine::Text>();
    // The label starts with a leftover text, so an empty result proves that UpdateUI cleared it.
    text->SetText("old");
    // With no season info at all there is no pool to show, and the label must cope with the null
    // pointer.
    ApplicationManager::getInstance()->m_LeaderBoardData->m_EndlessInfoData = nullptr;
    auto* label = object->AddComponent<LabelJackpot>();
    label->UpdateUI();
    EXPECT_EQ(text->GetText(), "");
    auto info = std::make_shared<DataServices::API::Response::GetEndlessInfoResponse>();
    info->data->json = OrderedJson::parse(R"({"reward_pool":5300})");
    ApplicationManager::getInstance()->m_LeaderBoardData->m_EndlessInfoData = info;
    label->UpdateUI();
    // The number counts up over several frames; 80 frames give it 1.6 s to arrive at the full
    // 5300.
    for (int i = 0; i < 80; ++i) Frames(1);
    EXPECT_EQ(text->GetText(), "5300");
}

TEST_F(LeaderboardScreenTest, TheTowerInformationFollowsANewWorldOnlyWhenTheCurrentWorldIsTheTower) {
    AddWorld(1, 1);
    AddWorld(2, 1000, "endless");
    UserData::SetDataInt(UserData::BEST_WORLD, 99);  // every story world done: the tower is the current world
    struct Case {
        int unlocked, world;
        bool shown;
    };
    // Both conditions are needed: the flag for a newly unlocked world and the tower, world 1000,
    // as the saved current world. The last two cases each take one of them away.
    for (const Case& c : {Case{1, 1000, true}, Case{0, 1000, false}, Case{1, 1, false}}) {
        GamePlayerPrefs::SetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, c.unlocked);
        UserData::SaveCurWorldID(c.world);
        EXPECT_EQ(PopupTowerInfo::CheckShow(), c.shown) << c.unlocked << " " << c.world;
    }
    EXPECT_FALSE(PopupRewardEndless::CheckShowReward());
    PopupTowerInfo* popup = PopupTowerInfo::getInstance();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    popup->Close();
    // The instance is checked one frame after Close, when the popup must be gone and its handle
    // must read as empty.
    Frames(1);
    EXPECT_FALSE(static_cast<bool>(PopupTowerInfo::instance));
}

// --- season event --------------------------------------------------------------------------------------

class SeasonEventScreenTest : public LiveOpsScreensTest {
protected:
    // Seeds a complete small event on top of the base set-up: five check-in days, one milestone,
    // three wheel cells and one shop article. The rows have to exist before Open, since the popup
    // builds its cells from them.
    void SetUp() override {
        LiveOpsScreensTest::SetUp();
        // Day 3 of the event (started 7 March at midnight; the server says 10 March, noon).
        auto config = std::make_shared<DBSeasonEventConfig>();
        config->id = 1;
        config->event_code = "WinterFest";
        config->event_name = "Winter Festival";
        config->start_date = "2026-03-07 00:00:00";
        config->end_date = "2026-03-20 23:59:59";
        config->show_date = "2026-03-06 00:00:00";
        config->hide_date = "2026-03-22 00:00:00";
        config->data = std::make_shared<SeasonEventConfigData>();
        config->data->currency1 = "Snowflake:1";
        config->data->bl_public = 1;
        DBHelper::AddNewItem(config);
        for (int day = 1; day <= 5; ++day) AddReward(day, 0, "Gold:10", day);
        // For a milestone the day field is the number of check-ins it needs, here 3, and not a
        // calendar day.
        AddReward(101, 1, "Ruby:50,KeyGold:2", 3);
        // The three cells have equal rates, so any of them may win; the spin test therefore counts
        // prizes and does not name one.
        for (int id = 1; id <= 3; ++id) {
            auto cell = std::make_shared<DBSeasonSpinItem>();
            cell->id = id;
            cell->item = "Gold:" + std::to_string(id * 100);
            cell->rate = 1000;
            cell->data = std::make_shared<SeasonSpinItemData>();
            cell->data->id = id;
            DBHelper::AddNewItem(cell);
        }
        // The article costs 50 event items, gives 30 rubies and sells once. Its item_code "7" is
        // the key under which the purchase is counted.
        auto article = std::make_shared<DBSeasonShopItem>();
        article->id = 1;
        article->item_code = "7";
        article->item_name = "Ruby";
        article->price = 50;
        article->value = 30;
        article->data = std::make_shared<SeasonShopItemData>();
        article->data->limit = 1;
        DBHelper::AddNewItem(article);
    }
    // Type 0 is a check-in day and type 1 a milestone. The id is also used as reward_id, the key
    // under which the player's record marks the reward as taken.
    static void AddReward(int id, int type, const std::string& reward, int day) {
        auto row = std::make_shared<DBSeasonEventReward>();
        row->id = id;
        row->reward_id = id;
        row->type = type;
        row->item_reward = reward;
        row->day = day;
        row->data = std::make_shared<SeasonRewardData>();
        DBHelper::AddNewItem(row);
    }
    // Build runs only when the popup has not been built yet, so its cells are not created twice;
    // Show follows in both cases.
    PopupEventController* Open() {
        PopupEventController* popup = PopupEventController::getInstance();
        if (!popup->_built) popup->Build();
        popup->Show();
        return popup;
    }
    template <typename T>
    static std::vector<T*> Cells(const engine::Handle<engine::GameObject>& holder) {
        return holder ? holder->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
};

TEST_F(SeasonEventScreenTest, TodayIsFreeAMissedDayCostsRubyAndTheThirdCheckInOpensItsMilestone) {
    PopupEventController* popup = Open();
    ASSERT_TRUE(popup->_built);
    auto days = Cells<ItemEventLoginReward>(popup->_GroupDailyLogin);
    ASSERT_EQ(days.size(), 5u);
    auto data = popup->_data;
    m_Game->ruby = 100;
    struct Tap {
        int day;
        int rubyBefore, rubyAfter, checkIns;
    };
    // Day 4 is today's cell; days 1 to 3 were missed; day 5 is locked.
    for (const Tap& t : {Tap{5, 100, 100, 0}, Tap{4, 100, 100, 1}, Tap{4, 100, 100, 1}, Tap{1, 100, 100, 1},
                         Tap{1, 200, 50, 2}, Tap{2, 150, 0, 3}}) {
        // The balance is set anew for each tap, but the check-ins add up. Locked day 5 and the
        // second tap on day 4 change nothing. A missed day costs 150: with 100 rubies it fails,
        // with 200 it leaves 50, and with exactly 150 it leaves 0.
        m_Game->ruby = t.rubyBefore;
        days[static_cast<size_t>(t.day - 1)]->TouchTrigger();
        EXPECT_EQ(static_cast<int>(m_Game->ruby), t.rubyAfter) << "day " << t.day;
        EXPECT_EQ(data->login_count, t.checkIns) << "day " << t.day;
    }
    // Today's check-in is stored under the reward_id of its row, which is 4 for day 4.
    EXPECT_EQ((*data->completed_daily_id)[4], 1);
    EXPECT_NE(PopupBuyRuby::instance.Get(), nullptr);  // asked for rubies once, for the 100-ruby tap

    auto points = Cells<LoginCheckPoint>(popup->_GroupCheckPoint);
    ASSERT_EQ(points.size(), 5u);
    // The third of the five points stands for three check-ins, the count just reached, and is the
    // one with a seeded milestone row.
    LoginCheckPoint* milestone = points[2];
    ASSERT_NE(milestone->_milestone, nullptr);
    // Starting from zero, the 50 rubies can come only from the milestone. The second touch must
    // leave both the mark and the balance as they are.
    m_Game->ruby = 0;
    milestone->TriggerTouch();
    EXPECT_EQ((*data->daily_login_check_point)[101], 1);
    EXPECT_EQ(static_cast<int>(m_Game->ruby), 50);
    milestone->TriggerTouch();
    EXPECT_EQ(static_cast<int>(m_Game->ruby), 50);
}

TEST_F(SeasonEventScreenTest, TheFirstSpinOfTheDayIsFreeAndTheNextFollowsTheLadder) {
    PopupEventController* popup = Open();
    ASSERT_TRUE(popup->_built);
    auto data = popup->_data;
    EXPECT_EQ(data->free_spin_exist, 1);
    EXPECT_EQ(TextOf(popup->txtSpinPrice), "Free");
    // 60 rubies cover the free spin and the second one at 50, leaving 10. The third costs 100, so
    // neither the balance nor the roll count moves.
    m_Game->ruby = 60;
    struct Roll {
        int rubyAfter, rolls;
    };
    for (const Roll& r : {Roll{60, 1}, Roll{10, 2}, Roll{10, 2}}) {
        popup->ActivateSpin();
        // The wait is capped at 300 frames, or 6 s, so a wheel that never stops fails the next
        // check and does not hang the test.
        for (int i = 0; i < 300 && popup->_spinning; ++i) Frames(1);
        EXPECT_FALSE(popup->_spinning);
        EXPECT_EQ(static_cast<int>(m_Game->ruby), r.rubyAfter) << r.rolls;
        EXPECT_EQ(data->spin_time, r.rolls);
    }
    int won = 0;
    // The flags are 1 for a prize won today and 0 otherwise, so their sum is the number of
    // different prizes won.
    for (const auto& [id, flag] : *data->item_spin_check) won += flag;
    EXPECT_EQ(won, 2);  // each prize is won once a day; the third roll could not be paid
}

TEST_F(SeasonEventScreenTest, AShopArticleSellsUpToItsLimitForEventItems) {
    PopupEventController* popup = Open();
    auto articles = Cells<ShopEventItem>(popup->_GroupShop);
    ASSERT_EQ(articles.size(), 1u);
    auto data = popup->_data;
    // 120 event items would pay for two purchases at 50. The second tap is therefore stopped by
    // the limit and not by the price, and 70 remain.
    data->event_item = 120;
    m_Game->ruby = 0;
    articles[0]->TouchTrigger();
    articles[0]->TouchTrigger();
    EXPECT_EQ(data->event_item, 70);
    EXPECT_EQ((*data->item_shop_check)[7], 1);
    EXPECT_EQ(static_cast<int>(m_Game->ruby), 30);
    EXPECT_TRUE(IsShown(articles[0]->imgBlock));
    EXPECT_EQ(TextOf(articles[0]->txtRemain), "0 times left");
    // The purchase reached the server with the record: a later load of the player's data keeps it.
    ASSERT_GE(RequestsTo("/v2/game_data/update_game_data"), 1u);
    bool sent = false;
    // Several updates may have been sent, so one whose record holds the reduced count of 70 is
    // enough. The default of -1 keeps a record without the field from matching.
    for (const auto& request : m_Net.requests) {
        if (request.url.find("/v2/game_data/update_game_data") == std::string::npos) continue;
        const auto record = PushedRecord(BodyOf(request));
        if (record.contains("season_event_data") && record["season_event_data"].is_object())
            sent = sent || record["season_event_data"].value("event_item", -1) == 70;
    }
    EXPECT_TRUE(sent);
}

// --- event dungeons ------------------------------------------------------------------------------------

TEST_F(LiveOpsScreensTest, RefundOfAClosedEventRunGivesBackRubiesRevivesAndStaminaUpToTheMaximum) {
    DBEvent event;
    event.name_code = "FireDungeon";
    event.stamina = 5;
    m_Game->ruby = 10;
    m_Game->revive = 1;
    m_Game->stamina->type = 1;
    m_Game->stamina->value = 43;
    // The rubies go from 10 to 40 and the revives from 1 to 3. Stamina would reach 43 + 5 = 48 but
    // stops at the maximum of 45.
    EXPECT_EQ(PopupRefundEvent::Refund(30, 2, &event), 2);
    EXPECT_EQ(static_cast<int>(m_Game->ruby), 40);
    EXPECT_EQ(m_Game->revive, 3);
    EXPECT_EQ(m_Game->stamina->value, 45);
}

TEST_F(LiveOpsScreensTest, TheRefundPopupsOkGivesBackAndPushesTheRefund) {
    GameDataManager* run = GameDataManager::getInstance();
    // The run is marked as a saved one that was interrupted, with 30 rubies and one revive spent
    // in it; these are the amounts the popup refunds.
    run->IS_PLAY_SAVED_MISSION = true;
    run->m_ReviveRuby = 30;
    run->m_ReviveCount = 1;
    m_Game->ruby = 0;
    PopupRefundEvent* popup = PopupRefundEvent::getInstance();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    // Counted after Show, so the single extra request below must come from the OK button.
    const size_t sent = RequestsTo("/v2/game_data/update_game_data");
    popup->ClickOK();
    // The flag is dropped along with the refund, so the same run is no longer marked as one to
    // give back.
    EXPECT_FALSE(run->IS_PLAY_SAVED_MISSION);
    EXPECT_EQ(static_cast<int>(m_Game->ruby), 30);
    ASSERT_EQ(RequestsTo("/v2/game_data/update_game_data"), sent + 1);
    EXPECT_EQ(BodyOf(m_Net.requests.back())["ruby"], 30);
    // The run manager is a shared instance, so its amounts are cleared by hand to keep them out of
    // the tests that follow.
    run->m_ReviveRuby = 0;
    run->m_ReviveCount = 0;
}

}  // namespace

// Advert display rules (retries, pacing, counters and their events) over the failing mediation front,
// and the mediation wrapper whose SDK events arrive on SDK threads and are answered on the main thread.
#include <sstream>
#include <thread>

#include "ServicesTestEnv.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBMediation.h"
#include "services/ads/AdMediationMgr.h"
#include "services/ads/IronSrcController.h"
#include "services/ads/MainThreadExecutor.h"
#include "services/device/GameTime.h"

namespace {

using GP = GamePlayerPrefs;

// Fixture for the display rules. It swaps the advert UI hooks for recorders, so a test can read
// from m_Ui which loading, hide and toast calls were made and in what order.
class AdsTest : public ServicesTestEnv {
protected:
    void SetUp() override {
        ServicesTestEnv::SetUp();
        // The hooks capture this fixture's pointer. GoogleTest builds a new fixture object for
        // each test, so they have to be assigned again in every SetUp.
        AdUiHooks& hooks = MVAdUtils::UiHooks();
        hooks.showLoading = [this](const std::string&) { m_Ui.push_back("loading"); };
        // The delay argument is ignored, so the entry reads loading2s whatever delay was asked
        // for.
        hooks.showLoadingWithDelay = [this](const std::string&, float) { m_Ui.push_back("loading2s"); };
        hooks.hideLoading = [this] { m_Ui.push_back("hide"); };
        hooks.showNoInternetToast = [this](const std::string& code) { m_Ui.push_back("toast:" + code); };
        hooks.canShowInterReward = [] { return false; };
    }
    // The analytics events in the order they were handed over (the diagnostic hook runs on the caller).
    std::vector<std::string> HandedOver() {
        // Rebuilds the event sequence from the log text instead of the recorded events, because
        // the order of the hand-over is what these tests check.
        std::vector<std::string> names;
        std::istringstream lines(LogText());
        std::string line;
        while (std::getline(lines, line)) {
            size_t at = line.find("event ");
            // Lines with "Ad event " also contain "event " and would add false entries, so they
            // are skipped. A "last event:" line has a colon in that place and does not match at
            // all.
            if (at == std::string::npos || line.find("Ad event ") != std::string::npos) continue;
            // The 6 is the length of "event ". The name ends at the next blank; if there is none,
            // find returns npos and substr keeps the rest of the line.
            std::string rest = line.substr(at + 6);
            names.push_back(rest.substr(0, rest.find(' ')));
        }
        return names;
    }
    // Stores room 3, which InterstitialPacingRules shows to pass the room gate while 2 is refused.
    // The app start is set to the test clock's present time, so no minutes have passed since it.
    void PassRoomGate() {
        GP::SetInt(GP::PREF_INTER_MIN_ROOM, 3);
        GameTime::SetStartGameTime(m_Now);
    }
    // Filled by the hooks in call order. A test that runs several cases has to clear it between
    // them.
    std::vector<std::string> m_Ui;
};

// With the default settings one retry follows the first failure. The sequence is click (Ad1),
// failed attempt (Ad4), retry (Rd), failed attempt (Ad4) and final failure (Ad3), and the caller
// gets a single false at the end.
TEST_F(AdsTest, RewardedRequestOnlineRetriesThenFailsOnce) {
    std::vector<bool> answers;
    MVAdUtils::ShowAds(
        "shop", [&](bool ok) { answers.push_back(ok); }, nullptr);
    EXPECT_TRUE(answers.empty());  // the retry waits 2 s of real time
    // Enough frames to outlast the retry wait; with fewer, the answer and the last two events
    // would still be outstanding.
    Frames(25);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(HandedOver(), (std::vector<std::string>{"Ad1", "Ad4", "Rd", "Ad4", "Ad3"}));
    // The default of -1 tells a missing key from a stored value, so 1 proves that the failed
    // request wrote the preference.
    EXPECT_EQ(GP::GetInt(GP::PREF_CHECK_INTERS_FINISH, -1), 1);
    auto fail = Events("Ad3");
    // A fatal check, because the lines below index the first element.
    ASSERT_EQ(fail.size(), 1u);
    // std::get throws if the parameter holds another type, so this checks that the flag travels as
    // an integer as well as its value.
    EXPECT_EQ(std::get<int64_t>(Param(fail[0], "internet")->value), 1);
    EXPECT_EQ(std::get<int64_t>(Param(fail[0], "mediation")->value), 1);
    EXPECT_EQ(std::get<std::string>(Param(fail[0], "button_name")->value), "shop");
    EXPECT_EQ(m_Ui.front(), "loading");
}

TEST_F(AdsTest, RewardedRequestOfflineAndWithoutRetries) {
    struct Case {
        const char* what;
        bool online;
        int retries;
        std::vector<std::string> events;
        bool toast;
    };
    // Offline, the one permitted retry is not used: there is neither Rd nor Ad3, and the toast
    // appears instead. Online with zero retries, Ad3 follows the first Ad4 directly, with no Rd
    // and no toast.
    const Case cases[] = {
        {"offline", false, 1, {"Ad1", "Ad4"}, true},
        {"no retries", true, 0, {"Ad1", "Ad4", "Ad3"}, false},
    };
    for (const Case& c : cases) {
        // HandedOver reads the whole log, so each case needs an empty one. The file is detached
        // before it is removed and attached again afterwards; otherwise the second case would also
        // list the events of the first.
        engine::SetLogFile("");
        std::filesystem::remove(LogPath());
        engine::SetLogFile(LogPath());
        m_Ui.clear();
        engine::SetInternetReachable(c.online);
        // Starts from the full default set and changes one key, so the other remote values stay as
        // the code under test expects them.
        RemoteDefaults defaults = MyFirebase::LoadDefaultData();
        defaults[MyFirebase::RETRY_AD_TIME] = c.retries;
        MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
        int calls = 0;
        // Starts as true, so a false afterwards can only have come from the callback.
        bool result = true;
        MVAdUtils::ShowAds(
            "stamina", [&](bool ok) { ++calls, result = ok; }, nullptr);
        Frames(30);
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(HandedOver(), c.events) << c.what;
        EXPECT_EQ(std::count(m_Ui.begin(), m_Ui.end(), "toast:no_internet"), c.toast ? 1 : 0) << c.what;
    }
}

TEST_F(AdsTest, AwaitableRewardedRequestCompletes) {
    engine::SetInternetReachable(false);
    // Offline the request needs no retry wait, which is why two frames are enough for the task to
    // finish.
    engine::Task<bool> task = MVAdUtils::ShowAdsAsync("home", nullptr);
    Frames(2);
    // Stops the test here if the task is still running, so that GetResult is asked only of a
    // finished one.
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.GetResult());
}

TEST_F(AdsTest, InterstitialPacingRules) {
    OpenDb();
    DBHelper::SavePlayerId("p");
    auto data = std::make_shared<DBGameData>();
    data->playerUid = "p";
    // The row carries the same id as the saved player, which ties the creation time set below to
    // the current player.
    data->data = std::make_shared<DBUserProperty>();
    data->data->init_time = m_Now.Add(-engine::TimeSpan::FromMinutes(10));
    DBHelper::ReplaceGameData(data);
    struct Case {
        const char* what;
        int minRoom;
        double sinceReward;
        double sinceClose;
        double minutesSinceStart;
        double minutesSinceCreation;
        bool pass;
    };
    // The second row passes every rule, and each other row changes one value of it, so a refusal
    // points at a single rule. The since values are in seconds: 1e6 is about eleven and a half
    // days, meaning long ago.
    const Case cases[] = {
        {"room gate", 2, 1e6, 1e6, 10, 10, false},
        {"everything passed", 3, 1e6, 1e6, 10, 10, true},
        {"closed 30 s ago", 3, 1e6, 30, 10, 10, false},
        {"first minutes of the app start", 3, 1e6, 1e6, 1, 10, false},
        {"game data 2 minutes old", 3, 1e6, 1e6, 10, 2, false},
    };
    for (const Case& c : cases) {
        GP::SetInt(GP::PREF_INTER_MIN_ROOM, c.minRoom);
        // Read once, so that both stored stamps are measured from the same instant.
        double now = MyUtils::GetCurrentTimeInSeconds();
        GP::SetDouble(GP::PREF_WATCH_REWARD_TIME, now - c.sinceReward);
        GP::SetDouble(GP::PREF_INTERS_LAST_CLOSE_TIME, now - c.sinceClose);
        GameTime::SetStartGameTime(m_Now.Add(-engine::TimeSpan::FromMinutes(c.minutesSinceStart)));
        // The object already handed to ReplaceGameData is changed in place without another save.
        // The last case differs from the passing one in this value alone, so the pace check has to
        // see the change.
        data->data->init_time = m_Now.Add(-engine::TimeSpan::FromMinutes(c.minutesSinceCreation));
        EXPECT_EQ(MVAdUtils::CheckInterPace(), c.pass) << c.what;
    }
}

TEST_F(AdsTest, AndroidVersionSwitch) {
    // The level is the number after "API-", and text behind the digits is ignored. Without that
    // marker, or with a letter in place of the first digit, the result is 0.
    const std::pair<const char*, int> versions[] = {
        {"Android OS 8.1.0 / API-27 (OPM1)", 27}, {"Android OS 9 / API-28", 28}, {"Linux", 0}, {"API-x1", 0}};
    for (const auto& [text, level] : versions) {
        MVAdUtils::SetOperatingSystemDescription(text);
        EXPECT_EQ(MVAdUtils::GetAndroidSDKVersion(), level) << text;
    }
    RemoteDefaults defaults = MyFirebase::LoadDefaultData();
    defaults[MyFirebase::DISABLE_INTER_SDK27] = 1;
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    MVAdUtils::SetOperatingSystemDescription("API-27");
    EXPECT_TRUE(MVAdUtils::ShouldDisableAds());
    // With the room at its passing value, the refusal below does not come from the room gate.
    PassRoomGate();
    int calls = 0;
    // Success adds 10 and failure adds 1, so a total of 1 means exactly one answer and that it was
    // false. No frame is run in between, so the answer must come before the call returns.
    MVAdUtils::ShowInterstitialOpenGame("open", [&](bool ok) { calls += ok ? 10 : 1; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(HandedOver().empty());  // no event logged
    // The setting is still on here, which shows that it does not reach level 28.
    MVAdUtils::SetOperatingSystemDescription("API-28");
    EXPECT_FALSE(MVAdUtils::ShouldDisableAds());
}

TEST_F(AdsTest, InterstitialAttemptsFailAndAnswerOnce) {
    RemoteDefaults defaults = MyFirebase::LoadDefaultData();
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    // This line and the set-up below open every gate for the first attempt: app start and game
    // data are an hour old, the room is 3 and the last close lies at zero. A closed gate would end
    // the test before any inter_show.
    GameTime::SetStartGameTime(m_Now.Add(-engine::TimeSpan::FromMinutes(60)));
    GP::SetInt(GP::PREF_INTER_MIN_ROOM, 3);
    GP::SetDouble(GP::PREF_INTERS_LAST_CLOSE_TIME, 0);
    OpenDb();
    DBHelper::SavePlayerId("p");
    auto data = std::make_shared<DBGameData>();
    data->playerUid = "p";
    data->data = std::make_shared<DBUserProperty>();
    data->data->init_time = m_Now.Add(-engine::TimeSpan::FromMinutes(60));
    DBHelper::ReplaceGameData(data);
    std::vector<bool> answers;
    MVAdUtils::ShowInterstitial("storymode_complete", [&](bool ok) { answers.push_back(ok); });
    Frames(30);
    EXPECT_TRUE(answers.empty());  // the loop also waits after its last failed attempt
    // There are two waits, one after each attempt. The first 30 frames do not reach the end of the
    // second one, and these 20 more do.
    Frames(20);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // the first attempt stamps the close time, so the retry is refused by the pace rule
    EXPECT_EQ(HandedOver(), (std::vector<std::string>{"inter_show", "Rd", "inter_fail"}));
    EXPECT_EQ(GP::GetInt(GP::PREF_CHECK_INTERS_FINISH, -1), 1);
}

TEST_F(AdsTest, WonRunAndEndRoomCounters) {
    RemoteDefaults defaults = MyFirebase::LoadDefaultData();
    // Both settings are intervals: a value of 2 lets every second count through.
    defaults[MyFirebase::USER_SEGMENT_FILTER()] =
        std::string(R"({"configs": {"default": {"inters": {"end_game": 2, "end_room": 2}}}})");
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    std::vector<bool> wins;
    // The counter moves before the check, so the calls see 1, 2, 3 and 4, and only the even ones
    // pass. Refused wins count too, which is why the stored total is 4 afterwards.
    for (int i = 0; i < 4; ++i) wins.push_back(MVAdUtils::CheckShowAdEndGameWin());
    EXPECT_EQ(wins, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(GP::GetInt(MVAdUtils::PREF_END_GAME_WIN_COUNT, 0), 4);

    OpenDb();
    auto row = std::make_shared<DBMediation>();
    row->placement = MediationUtils::InterstitialRoomEnd;
    // A cap of 1 leaves the first checks to the interval rule, because nothing has been counted
    // for the placement yet. The single IncreaseCount below then uses the cap up.
    row->cap = 1;
    row->pace = 1440;
    row->chance = 10000;
    DBHelper::AddNewItem(row);
    EXPECT_FALSE(MediationUtils::CheckShowAdEndRoom(2));  // the first advance of an app start: count 1
    // The second advance brings the count to 2, a multiple of the configured end_room value.
    EXPECT_TRUE(MediationUtils::CheckShowAdEndRoom(2));
    EXPECT_FALSE(MediationUtils::CheckShowAdEndRoom(3));  // count 3 is not a multiple of 2
    MediationUtils::IncreaseCount(MediationUtils::InterstitialRoomEnd);
    EXPECT_FALSE(MediationUtils::CheckShowAdEndRoom(4));  // capped in this frame
    EXPECT_FALSE(MediationUtils::CheckShowAdEndRoom(1));
}

TEST_F(AdsTest, PlacementCountersFollowTheirTimeFrames) {
    OpenDb();
    DBHelper::SavePlayerId("p");
    auto data = std::make_shared<DBGameData>();
    data->playerUid = "p";
    data->data = std::make_shared<DBUserProperty>();
    // Time frames are counted from the creation of the game data, so setting it to the present
    // places the test at the start of frame 0.
    data->data->init_time = m_Now;
    DBHelper::ReplaceGameData(data);
    auto row = std::make_shared<DBMediation>();
    row->placement = MediationUtils::RewardHiddenTreasure;
    row->cap = 2;
    row->pace = 1440;
    row->chance = 10000;
    DBHelper::AddNewItem(row);
    const std::string p = MediationUtils::RewardHiddenTreasure;
    EXPECT_EQ(MediationUtils::GetMediationCount(p), 0);
    MediationUtils::IncreaseCount(p);
    MediationUtils::IncreaseCount(p);
    EXPECT_EQ(MediationUtils::GetMediationCount(p), 2);
    EXPECT_FALSE(MediationUtils::CheckShowAdBox(p));  // at the cap
    // The done flag is set by placement name but read through the row, and both must lead to the
    // same stored state.
    MediationUtils::SetMediationDone(p);
    EXPECT_TRUE(MediationUtils::GetMediationDone(*row));
    // The pace is in minutes and the clock moves in seconds: 1440 * 60 = 86400 seconds is exactly
    // one frame, so the index goes from 0 to 1. Both the done flag and the count belong to a frame
    // and start afresh.
    Advance(1440 * 60);  // the next frame
    EXPECT_FALSE(MediationUtils::GetMediationDone(*row));
    EXPECT_EQ(MediationUtils::GetMediationCount(p), 0);
    EXPECT_EQ(GP::GetString("MEDIATION_RewardHiddenTreasure_FRAME", ""), "game_time_1");
    EXPECT_TRUE(MediationUtils::CheckShowAdBox(p));
    // a placement without a row is refused, logged once per ask
    EXPECT_FALSE(MediationUtils::CheckShowAdBox("Unknown"));
    EXPECT_NE(LogText().find("no row for the placement Unknown"), std::string::npos);
}

TEST_F(AdsTest, MediationFrontAnswersFailureAtOnce) {
    using ExternalModules::AdMediation::AdMediationMgr;
    int calls = 0;
    EXPECT_FALSE(AdMediationMgr::ShowMdRewardVideo(
        "p", [&](bool ok) { calls += ok ? 10 : 1; }, nullptr));
    EXPECT_FALSE(AdMediationMgr::ShowMdInterstitial("p", [&](bool ok) { calls += ok ? 10 : 1; }));
    // Two failures of 1 each: both callbacks ran once, before their calls returned, and neither
    // reported success.
    EXPECT_EQ(calls, 2);
    // The callback is optional; without one the return value is the only answer.
    EXPECT_FALSE(AdMediationMgr::ShowMdRewardVideo("p", nullptr, nullptr));
    EXPECT_EQ(AdMediationMgr::GetMediationType(), 1);
}

// --- the main-thread queue and the SDK wrapper -----------------------------------------------------------

TEST_F(AdsTest, QueueRunsWorkerActionsOnTheMainThreadInOrderDespiteAFailure) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Neither vector needs a lock: the workers only queue the actions, and the actions that touch
    // the vectors run on the main thread.
    std::vector<std::string> ran;
    std::vector<std::thread::id> where;
    std::thread a([&] {
        MainThreadExecutor::ExecuteInUpdate(
            [&] { ran.push_back("a"), where.push_back(std::this_thread::get_id()); });
    });
    // Joining the first worker before starting the second fixes the queue order; otherwise a and b
    // could arrive either way round.
    a.join();
    std::thread b([&] {
        // The exception must be caught per action: the next one still has to run, and the message
        // has to reach the log.
        MainThreadExecutor::ExecuteInUpdate([] { throw std::runtime_error("broken action"); });
        MainThreadExecutor::ExecuteInUpdate(
            [&] { ran.push_back("b"), where.push_back(std::this_thread::get_id()); });
        // The second argument is asked before the action runs; when it returns false, the action
        // is dropped.
        MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back("dead"); }, [] { return false; });
    });
    b.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(MainThreadExecutor::IsQueueEmpty());
    // Four actions were queued, but only a and b count. The one that threw and the one that was
    // dropped are left out, yet the queue is empty afterwards.
    EXPECT_EQ(MainThreadExecutor::RunQueued(), 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    for (auto id : where) EXPECT_EQ(id, mainThread);
    EXPECT_TRUE(MainThreadExecutor::IsQueueEmpty());
    EXPECT_EQ(MainThreadExecutor::RunQueued(), 0);
    EXPECT_NE(LogText().find("broken action"), std::string::npos);
}

// Adds the initialised mediation wrapper to the advert fixture, so its tests can raise SDK events
// and then run frames to let the answers through.
class MediationWrapperTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        ExternalModules::AdMediation::AdMediationMgr::InitAds();
        // The tests below wait for answers that come through this executor. A fatal failure in
        // SetUp keeps GoogleTest from running the test body.
        ASSERT_TRUE(MainThreadExecutor::IsActive());
    }
    IronSrcMediation& Mediation() { return IronSrcMediation::getInstance(); }
};

TEST_F(MediationWrapperTest, SetUpHappensOnce) {
    int inits = LocalAdSdk::InitCount();
    EXPECT_EQ(inits, 3);  // rewarded, interstitial, banner
    ExternalModules::AdMediation::AdMediationMgr::InitAds();
    EXPECT_EQ(LocalAdSdk::InitCount(), inits);
}

TEST_F(MediationWrapperTest, RewardedAnswersAfterTheWaitWithTheRewardFlag) {
    struct Case {
        const char* what;
        bool grant;
        bool lateReward;
        bool expected;
    };
    const Case cases[] = {
        {"closed without reward", false, false, false},
        {"rewarded", true, false, true},
        {"reward within the wait", false, true, true},
    };
    for (const Case& c : cases) {
        // The flags say whether a rewarded video is ready, whether an interstitial is ready, and
        // whether watching the video grants the reward.
        LocalAdSdk::SetInventory(true, false, c.grant);
        std::vector<bool> answers;
        std::thread::id answeredOn;
        EXPECT_TRUE(Mediation().ShowVideo("loc", [&](bool ok) {
            answers.push_back(ok);
            answeredOn = std::this_thread::get_id();
        }));
        EXPECT_TRUE(answers.empty()) << c.what;  // SDK events are only queued
        // One frame handles the queued SDK events, including the close that starts the wait.
        Frames(1);
        // Here the reward arrives after the close. It still counts, because the flag is read when
        // the wait ends and not when the video closes.
        if (c.lateReward) LocalAdSdk::RaiseOnSdkThread(LocalAdSdk::Rewarded().rewarded);
        EXPECT_TRUE(answers.empty()) << c.what;  // the 0.3 s wait
        Frames(5);
        EXPECT_EQ(answers, (std::vector<bool>{c.expected})) << c.what;
        EXPECT_EQ(answeredOn, std::this_thread::get_id()) << c.what;
    }
}

// A newer request displaces an unanswered one. The first caller gets false although the reward is
// granted, and the result of the video goes to the second.
TEST_F(MediationWrapperTest, EveryShowIsAnsweredExactlyOnce) {
    LocalAdSdk::SetInventory(true, false, true);
    std::vector<std::string> answers;
    Mediation().ShowVideo("first",
                          [&](bool ok) { answers.push_back(std::string("first:") + (ok ? "1" : "0")); });
    // a second request before the first's close routine has answered
    Mediation().ShowVideo("second",
                          [&](bool ok) { answers.push_back(std::string("second:") + (ok ? "1" : "0")); });
    Frames(8);
    // Both requests are answered by now, so this event has no one left to tell and must not add a
    // third entry.
    LocalAdSdk::RaiseOnSdkThread([] { LocalAdSdk::Rewarded().showFailed("late failure"); });
    Frames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"first:0", "second:1"}));

    LocalAdSdk::SetInventory(false, false, false);
    int calls = 0;
    EXPECT_FALSE(Mediation().ShowVideo("none", [&](bool) { ++calls; }));
    Frames(3);
    EXPECT_EQ(calls, 0);  // no video: the result answers, the callback never runs
}

TEST_F(MediationWrapperTest, InterstitialAnswersThroughTheQueue) {
    std::vector<bool> answers;
    // Unlike ShowVideo, which leaves the callback alone when nothing is ready, this call both
    // returns false and runs the callback.
    EXPECT_FALSE(Mediation().ShowInterstitial("a", [&](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(answers, (std::vector<bool>{false}));  // nothing ready: answered at once
    LocalAdSdk::SetInventory(false, true, false);
    EXPECT_TRUE(Mediation().CheckReloadInterstitial());
    EXPECT_TRUE(Mediation().ShowInterstitial("b", [&](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(answers.size(), 1u);
    // A single frame is enough, since an interstitial has no reward to wait for after its close.
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(MediationWrapperTest, ControllerForNetworkFourOnly) {
    // A network without a controller gives a null pointer, which callers have to check before use.
    EXPECT_EQ(AdNetworkMgr::GetAdController(MyAdType::ADTYPE_ADMOB), nullptr);
    IAdController* controller = AdNetworkMgr::GetAdController(MyAdType::ADTYPE_IRONSRC);
    ASSERT_NE(controller, nullptr);
    Frames(1);  // its start subscribes to the SDK
    LocalAdSdk::SetInventory(false, false, false);
    std::vector<bool> answers;
    MyAdType type{MyAdType::ADTYPE_IRONSRC, 1, "", "irs"};
    // The two calls differ when nothing is ready. The rewarded one returns false and drops the
    // callback, while the interstitial one returns true and sends false through the queue, so only
    // one answer arrives.
    EXPECT_FALSE(controller->ShowRewardedVideo(type, [&](bool ok) { answers.push_back(ok); }));
    EXPECT_TRUE(controller->ShowInterstitial(type, [&](bool ok) { answers.push_back(ok); }));
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(type.GetNetWorkName(), "ironsrc");
    EXPECT_EQ((MyAdType{9, 0, "", ""}.GetNetWorkName()), "null");
    // The result is the second value minus the first, in thousandths: (2.25 - 1.5) * 1000 = 750.
    // It is positive when the second entry has the larger value.
    EXPECT_EQ(CompareAdType().Compare(MyAdType{0, 1.5f, "", ""}, MyAdType{0, 2.25f, "", ""}), 750);
}

}  // namespace

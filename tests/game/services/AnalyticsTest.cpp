// The analytics facade: the vocabulary, the road of one event (worker send, trail, attribution,
// conversion count), typed parameters, user properties and the local event log.
#include <thread>

#include "ServicesTestEnv.h"
#include "app/GameConstants.h"
#include "app/GamePlayerPrefs.h"
#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "services/analytics/ConversionLogCheck.h"
#include "services/ua/PurchaseItemData.h"

namespace {

// Adds nothing to the shared environment. The tests read what was sent through its Events,
// Properties, LogText and m_Attribution.
class AnalyticsTest : public ServicesTestEnv {};

TEST_F(AnalyticsTest, EventTableSendsItsShortNames) {
    // Pins the size of the vocabulary, so adding or removing an event name means changing this
    // number too.
    EXPECT_EQ(MVGameLogCode::AllNames().size(), 142u);
    struct Case {
        const char* sent;
        const char* expected;
    };
    // The text that is sent often differs from the constant's name: ad_button_click goes out as
    // Ad1, and hero_die_ loses its underscore. The sent text is what receivers see, so it is fixed
    // here letter by letter.
    const Case cases[] = {
        {MVGameLogCode::room_start, "room_start"},
        {MVGameLogCode::hero_die_, "hero_die"},
        {MVGameLogCode::ad_button_click, "Ad1"},
        {MVGameLogCode::ad_got_reward, "AdA"},
        {MVGameLogCode::ad_skip, "Ad4"},
        {MVGameLogCode::ad_fail, "Ad3"},
        {MVGameLogCode::retry_ad, "Rd"},
        {MVGameLogCode::in_app_purchase, "iap"},
        {MVGameLogCode::chest_shop_ruby, "_shop_ruby"},
        {MVGameLogCode::receive_endess_reward, "endress_reward"},
        {MVGameLogCode::bp_bypass, "bp_pass"},
        {MVGameLogCode::finish_check_bundle_2, "CBf2"},
        {MVGameLogCode::ad_interstitial_show, "inter_show"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.sent, c.expected);
    EXPECT_EQ(MVGameLogCode::RoomStage(4), "stage_4_start");
}

// GetAdjustToken has three kinds of result: no value for an event that may be forwarded but has no
// token, an empty string for one that may not be forwarded, and the token itself.
TEST_F(AnalyticsTest, OnlyThePurchaseEventHasAnAttributionToken) {
    auto config = GameConstants::BuildConfigs::NullableInstance();
    // The build configuration may be absent or hold no token, and then the purchase check below is
    // skipped instead of failing.
    bool hasToken = config && !config->m_AttributionPurchaseToken.empty();
    EXPECT_EQ(MVGameLogCode::GetAdjustToken("room_start"),
              std::optional<std::string>());  // forwardable, no token
    EXPECT_EQ(MVGameLogCode::GetAdjustToken("scene_shop"),
              std::optional<std::string>(""));  // not forwardable
    if (hasToken) {
        EXPECT_EQ(*MVGameLogCode::GetAdjustToken("iap"), config->m_AttributionPurchaseToken);
    }
}

TEST_F(AnalyticsTest, UserPropertyGateDropsWhatIsNotEnabled) {
    // The gate is a list of permitted keys, so a key that is not in it is dropped without an
    // error.
    EXPECT_EQ(UserProperty::ENABLE_PROPERTIES.size(), 20u);
    const std::pair<const char*, bool> cases[] = {
        {"gold", true},        {"user_segment", true}, {"last_perks", true},   {"provider_id", true},
        {"last_event", false}, {"ruby", false},        {"zone_status", false}, {"network", false},
    };
    for (const auto& [key, sent] : cases) MVGameLog::SetFirebaseUserProperty(key, "v");
    auto props = Properties();
    for (const auto& [key, sent] : cases) {
        // Looks for the key and not its value, because a refused property must be missing
        // altogether and not sent empty.
        bool found = std::any_of(props.begin(), props.end(), [&](const auto& p) { return p.first == key; });
        EXPECT_EQ(found, sent) << key;
    }
}

// BuildTrail walks from the newest name back to the oldest and stops at the first one that is
// empty or does not fit. The names kept are joined oldest first.
TEST_F(AnalyticsTest, TrailKeepsTheNewestNamesBelowTheLengthLimit) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::string trail;
    };
    const std::string n35(35, 'x');
    const std::string n20(20, 'a'), n21(21, 'd'), n14(14, 'b');
    // The cases agree with a check that counts one separator for each name, even the newest: a
    // lone name of 35 comes to 36 and is refused, while 14 + 1 + 20 = 35 is kept. In the third
    // case "x" would fit, but the walk has already ended at the name of 21.
    const Case cases[] = {
        {"three names, newest last", {"a", "b", "c"}, "a|b|c"},
        {"a 35-character name alone does not fit", {n35}, ""},
        {"14+21+1 = 36 stops the walk before a short older name", {"x", n21, n14}, n14},
        {"20+1+14 = 35 fits", {n20, n14}, n20 + "|" + n14},
        {"the walk stops at an empty name", {"a", "", "c"}, "c"},
        {"nothing logged", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MVGameLog::BuildTrail(c.names), c.trail) << c.what;
}

TEST_F(AnalyticsTest, BaseLogSendsOnAWorkerAndTrailsTheNewestNames) {
    // With a limit of 3, the six events below push out e1 to e3, which shows that the oldest names
    // go first.
    MVGameLog::MAX_LAST_EVENT = 3;
    for (const char* name : {"e1", "e2", "e3", "e4", "e5", "e6"}) {
        MVGameLog::LogEvent(name, nullptr);
        MVGameLog::Flush();  // sends may overlap; one at a time keeps the trail order fixed here
    }
    EXPECT_EQ(MVGameLog::BuildTrail(), "e4|e5|e6");
    // never trailed, still sent
    for (const char* name : {"lt", "Sa", "asset_change"}) MVGameLog::LogEvent(name, nullptr);
    // The sends run on workers, so they must be finished before the trail and the records are
    // compared.
    MVGameLog::Flush();
    EXPECT_EQ(MVGameLog::BuildTrail(), "e4|e5|e6");
    EXPECT_EQ(Events("lt").size(), 1u);
    EXPECT_EQ(Events("asset_change").size(), 1u);
    EXPECT_NE(LogText().find("last event: e4|e5|e6"), std::string::npos);
}

TEST_F(AnalyticsTest, ParametersKeepTheirTypes) {
    // The two floats are exact in binary, so they can be compared after widening to double without
    // rounding.
    RoomLogInfo room{2, 5, "Hard", "map_2_5", 1.5f, 2.0f};
    HeroLogInfo hero;
    hero.hpStart = 100;
    MVGameLog::LogRoomStart(room, hero);
    auto events = Events("room_start");
    ASSERT_EQ(events.size(), 1u);
    const AnalyticsRecord& e = events[0];
    std::vector<std::string> names;
    for (const auto& p : e.params) names.push_back(p.name);
    // Comparing vectors fixes the order of the parameters as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"world", "room", "room_type", "room_id", "edmgi", "ehpi",
                                               "map", "hp_start"}));
    // Integers arrive as 64-bit and floats as double. std::get throws on any other type, so a
    // changed conversion fails here.
    EXPECT_EQ(std::get<int64_t>(Param(e, "world")->value), 2);
    EXPECT_EQ(std::get<std::string>(Param(e, "room_type")->value), "Hard");  // the bucket's name
    EXPECT_DOUBLE_EQ(std::get<double>(Param(e, "edmgi")->value), 1.5);
    EXPECT_DOUBLE_EQ(std::get<double>(Param(e, "hp_start")->value), 100);
}

TEST_F(AnalyticsTest, MissionDataSplitsTrackedPerksIntoThreeGroups) {
    std::vector<std::string> ids;
    // The zero in front of single digits gives every id the same length, from p00 to p64.
    for (int i = 0; i < 65; ++i) ids.push_back("p" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    ids.push_back("");  // a perk without a tracking id is left out
    // The ids are captured by copy, so the provider does not depend on this local vector.
    MVGameLog::SetRunContextProvider([ids] { return RunLogContext{true, 3, ids}; });
    LogData data = MVGameLog::GetMissionData(RoomLogInfo{1, 1, "Normal", "m", 1, 1});
    // Counts the ids in a comma-separated value, so 30 ids have 29 commas. A missing key gives -1,
    // which cannot be mistaken for a group with one id.
    auto count = [&](const char* key) {
        const LogValue* v = data.Find(key);
        if (!v) return -1;
        std::string text = std::get<std::string>(*v);
        return int(std::count(text.begin(), text.end(), ',')) + 1;
    };
    EXPECT_EQ(count("perk1"), 30);
    EXPECT_EQ(count("perk2"), 30);
    // 65 ids fill two groups of 30 and leave 5. If the empty id were kept, this would be 6.
    EXPECT_EQ(count("perk3"), 5);
    EXPECT_EQ(std::get<int32_t>(*data.Find("room_diff")), 3);

    // Without a run the keys are left out altogether, not sent with empty values.
    MVGameLog::SetRunContextProvider([] { return RunLogContext{}; });
    LogData none = MVGameLog::GetMissionData(RoomLogInfo{});
    EXPECT_FALSE(none.Has("perk1") || none.Has("perk2") || none.Has("perk3") || none.Has("room_diff"));
}

TEST_F(AnalyticsTest, NamedEventsTable) {
    struct Case {
        const char* what;
        std::function<void()> log;
        std::string event;
        std::vector<std::string> params;
    };
    OfferData offer;
    offer.gold = 50;
    offer.ruby = 3;
    // Each row makes one call and gives the event it must produce with the exact parameter list;
    // an empty list means that no parameters are sent. The tutorial events build their name from a
    // prefix and the tutorial's name: "t1" + "first".
    const Case cases[] = {
        {"home start", [] { MVGameLog::LogClickHomeStart(); }, "button_play_click", {}},
        {"show shop", [] { MVGameLog::LogShowShop(); }, "scene_shop", {}},
        {"tutorial start", [] { MVGameLog::LogTutorialStart("first", 0); }, "t1first", {"tutorial_name"}},
        {"tutorial complete",
         [] { MVGameLog::LogTutorialComplete("first", 2.5f); },
         "t4first",
         {"tutorial_name", "tutorial_time"}},
        {"ad retry", [] { MVGameLog::LogAdRetry(2); }, "Rd", {"retry_time"}},
        {"watch ad reward",
         [&] { MVGameLog::LogWatchAdReward("home", &offer); },
         "Ad",
         {"ad_location", "gold_receive", "ruby_receive"}},
        {"ad event",
         [] {
             // The caller's extra entries follow the event's own button_name and do not replace
             // it.
             LogData extra{{"mediation", 1}};
             MVGameLog::LogAdEvent("Ad1", "shop", &extra);
         },
         "Ad1",
         {"button_name", "mediation"}},
        {"bypass", [] { MVGameLog::LogByPassBP(1, 200, 30); }, "bp_pass", {"index", "price", "next_token"}},
        {"best room",
         [] { MVGameLog::LogChangeBestRoom(1, 4, 104); },
         "change_best_room",
         {"room", "world", "best_room"}},
        {"load config", [] { MVGameLog::LogLoadConfig(false); }, "cff", {}},
    };
    for (const Case& c : cases) {
        // Without this, records of earlier rows would stay, and the check for exactly one event
        // could count them.
        ClearRecords();
        c.log();
        auto events = Events(c.event);
        ASSERT_EQ(events.size(), 1u) << c.what;
        std::vector<std::string> names;
        for (const auto& p : events[0].params) names.push_back(p.name);
        EXPECT_EQ(names, c.params) << c.what;
    }
    ClearRecords();
    MVGameLog::LogTutorialSkip("boss");
    auto props = Properties();
    // The skip must not send tut_status as a user property, so the whole list is searched for it.
    EXPECT_TRUE(
        std::none_of(props.begin(), props.end(), [](const auto& p) { return p.first == "tut_status"; }));
}

TEST_F(AnalyticsTest, ZoneStatusTextAndItsGate) {
    RoomLogInfo room{2, 5, "", "", 1, 1};
    // World 2, room 5 and the number 3 are joined with underscores, then the flags are added: two
    // true flags give l and f, two false ones only s.
    EXPECT_EQ(MVGameLog::ZoneStatusText(room, 3, true, true), "2_5_3_l_f");
    EXPECT_EQ(MVGameLog::ZoneStatusText(room, 1, false, false), "2_5_1_s");
    MVGameLog::SetZoneStatus(room, 3, true, true);
    EXPECT_TRUE(Properties().empty());  // zone_status is not an enabled property
}

TEST_F(AnalyticsTest, AValueLessEntryDropsOnlyThatEvent) {
    LogData broken{{"a", 1}};
    // An entry with a key but no value makes the whole event unsendable, although "a" is valid.
    // The next event must not be affected.
    broken.SetNull("b");
    MVGameLog::LogEvent("broken", &broken);
    MVGameLog::LogEvent("fine", nullptr);
    EXPECT_TRUE(Events("broken").empty());
    EXPECT_EQ(Events("fine").size(), 1u);
}

TEST_F(AnalyticsTest, StaminaBoughtWithMoneyGoesTheRoadOfAPurchase) {
    UANetwork::SetBaseUrl("");  // no server: the record is cached
    PurchaseItemData purchase{"stamina_pack", "secret-receipt", 0.99, "USD", "T-1"};
    std::string updated;
    MVGameLog::SetPurchaseRewardUpdater([&](const std::string& iap) { updated = iap; });
    // With a purchase attached, one call has to do several things: log the stamina event, run the
    // reward updater, cache the purchase record and forward an iap event for attribution.
    MVGameLog::BuyStamina("usd", &purchase);
    engine::MainThreadExecutor::Instance().RunPending();  // the advertising id arrives on the main thread
    EXPECT_EQ(Events("stamina_buy").size(), 1u);
    EXPECT_EQ(updated, "stamina_pack");
    EXPECT_EQ(UANetwork::CachedIds(), (std::vector<std::string>{"T-1"}));
    auto config = GameConstants::BuildConfigs::NullableInstance();
    // Attribution needs a token from the build configuration; without one, the two attribution
    // checks are left out.
    if (config && !config->m_AttributionPurchaseToken.empty()) {
        ASSERT_EQ(m_Attribution.size(), 1u);
        EXPECT_EQ(m_Attribution[0].name, "iap");
        EXPECT_EQ(m_Attribution[0].transactionId, "T-1");
    }
    // Emptied so that anything forwarded by the second purchase would show up. The event records
    // are not cleared, so the count below is 2.
    m_Attribution.clear();
    MVGameLog::BuyStamina("ruby", nullptr);
    EXPECT_EQ(Events("stamina_buy").size(), 2u);
    EXPECT_TRUE(m_Attribution.empty());  // forwarded, but no token exists for it
    // The receipt must never reach the log text, whichever step handles it.
    EXPECT_EQ(LogText().find("secret-receipt"), std::string::npos);
}

TEST_F(AnalyticsTest, ConversionCountsLogNumberedEventsAtTheirThresholds) {
    // Each list names the counts at which a numbered event is due: the second and third reroll_ad
    // give reroll_ad_x2 and reroll_ad_x3, and the other three logs give none.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"reroll_ad", {2, 3}},
        {"revive_gem", {2, 3, 4}},
        {"merchant_buy", {2}},
    };
    for (const auto& [name, numbered] : cases) {
        for (int i = 1; i <= 5; ++i) MVGameLog::LogEvent(name, nullptr);
        // All five numbers are checked, so a numbered event at a count outside the list fails as
        // well as a missing one.
        for (int i = 1; i <= 5; ++i) {
            bool expected = std::find(numbered.begin(), numbered.end(), i) != numbered.end();
            EXPECT_EQ(Events(std::string(name) + "_x" + std::to_string(i)).size(), expected ? 1u : 0u)
                << name << i;
        }
        // The counter keeps rising after the last threshold; if it stopped there, merchant_buy
        // would stay at 2.
        EXPECT_EQ(GamePlayerPrefs::GetInt(ConversionLogCheck::CounterKey(name), 0), 5) << name;
    }
    // raw sends and unlisted names are never counted; numbered events are not counted again
    MVGameLog::LogRawEvent("reroll_ad", nullptr);
    MVGameLog::LogEvent("room_start", nullptr);
    EXPECT_EQ(GamePlayerPrefs::GetInt("log_reroll_ad", 0), 5);
    EXPECT_FALSE(GamePlayerPrefs::HasKey("log_room_start"));
    EXPECT_FALSE(GamePlayerPrefs::HasKey("log_reroll_ad_x2"));
}

TEST_F(AnalyticsTest, PlayerPropertySetAndUserData) {
    OpenDb();
    auto player = std::make_shared<DBPlayer>();
    player->uid = "player-7";
    player->username = "ann";
    auto data = std::make_shared<DBGameData>();
    data->gold = 120;
    data->level = 4;
    data->data = std::make_shared<DBUserProperty>();
    data->data->gold_spent = 30;
    MVGameLog::SetFirebaseUserProperty(player, data);
    auto props = Properties();
    // Insertion into a map keeps the first value for a repeated key, so a later duplicate would
    // not show here.
    std::map<std::string, std::string> sent(props.begin(), props.end());
    EXPECT_EQ(sent["player_id"], "player-7");
    EXPECT_EQ(sent["gold"], "120");
    EXPECT_EQ(sent["gold_spent"], "30");
    EXPECT_EQ(sent["version_code"], "39");
    EXPECT_EQ(sent["user_segment"], "reward");  // not logged in to the game server
    // Uses count, because operator[] would insert an empty entry for a missing key.
    EXPECT_FALSE(sent.count("ruby"));
    // The segment is also written back to the game data that was passed in, not only sent as a
    // property.
    EXPECT_EQ(data->data->user_segment, "reward");

    LogParams user = MVGameLog::GetUserData(player.get(), data.get());
    EXPECT_EQ(*user.Find("username"), "ann");
    // A field that was never set is still present, as the text of its default value.
    EXPECT_EQ(*user.Find("login_day_count"), "0");
    // Without a player the result is empty, even though game data is given.
    EXPECT_TRUE(MVGameLog::GetUserData(nullptr, data.get()).Empty());
}

TEST_F(AnalyticsTest, EventsReachTheLocalEventLogAsJsonLines) {
    LogData data{{"time_elapse", 1.25f}};
    MVGameLog::LogEvent("load_flash_screen", &data);
    LogParams text;
    text.Set("type", "gold");
    MVGameLog::DoLogFirebase("asset_change", text);
    // The file is read directly below, so the worker sends have to be finished first.
    MVGameLog::Flush();
    std::ifstream in(AnalyticsBackend::EventLogPath());
    std::string line;
    bool flash = false, asset = false;
    while (std::getline(in, line)) {
        // A line that is not valid JSON throws and fails the test, so every line is checked, not
        // only the two that are searched for.
        auto j = nlohmann::json::parse(line);
        // A record without an event name gives an empty string instead of throwing, so other kinds
        // of lines are passed over. 1.25 is exact in binary, so the float can be compared with ==
        // after the round trip.
        if (j.value("event", "") == "load_flash_screen")
            flash = j["params"]["time_elapse"].get<double>() == 1.25;
        if (j.value("event", "") == "asset_change") asset = j["params"]["type"] == "gold";
    }
    EXPECT_TRUE(flash);
    EXPECT_TRUE(asset);
}

// The event log stays open between records: each record is in the file as its call returns, and a new
// data folder gets its own log from the next record on.
TEST_F(AnalyticsTest, EachRecordIsInTheEventLogOfTheDataFolderAtOnce) {
    // Copied now, because EventLogPath follows the data folder and gives another path after the
    // switch below.
    const std::string firstLog = AnalyticsBackend::EventLogPath();
    AnalyticsBackend::LogEvent("first", {});
    // Read straight after the call with no flush, so the record must have left any stream buffer
    // by then.
    EXPECT_NE(ReadFile(firstLog).find("\"event\":\"first\""), std::string::npos);
    const std::filesystem::path other = m_Dir / "other";
    std::filesystem::create_directories(other);
    engine::SetDataPath(other.string());
    // Setting the user id writes a record of its own, which serves here as the first one in the
    // new folder.
    AnalyticsBackend::SetUserId("ann");
    const std::string otherLog = ReadFile(AnalyticsBackend::EventLogPath());
    EXPECT_NE(otherLog.find("\"user_id\":\"ann\""), std::string::npos);
    // The two logs must stay apart: the old record is not carried over, and the new one does not
    // land in the old file.
    EXPECT_EQ(otherLog.find("first"), std::string::npos);
    EXPECT_EQ(ReadFile(firstLog).find("ann"), std::string::npos);
}

TEST_F(AnalyticsTest, SendsFromManyThreadsAllArrive) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            // 4 threads with 25 events each make 100. The typed null in the call picks the LogData
            // overload, which a bare nullptr would not name.
            for (int i = 0; i < 25; ++i)
                MVGameLog::FirebaseLogEvent("burst", static_cast<const LogData*>(nullptr));
        });
    // All senders must have ended before the records are counted.
    for (auto& t : threads) t.join();
    for (int i = 0; i < 20; ++i) MVGameLog::BaseLog2("worker", nullptr, false, false);
    EXPECT_EQ(Events("burst").size(), 100u);
    EXPECT_EQ(Events("worker").size(), 20u);
}

}  // namespace

// The cached game-data row, its coalesced write, the wipe and the currency changes.
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "data/DBHelper.h"
#include "data/DataEvents.h"
#include "services/MVGameLog.h"

namespace {

// Holds its own copies of the name and parameters, so a test can look at an event after the sink
// call has returned.
struct Captured {
    std::string name;
    LogParams params;
};

}  // namespace

// Fixture for tests that need a row, a player id and the event log. Time stands still until a test
// sets m_Now and calls DBHelper::Tick, so delays are stepped through without waiting.
class GameDataTest : public DataTestEnv {
protected:
    // The database must be open and the player id set before a test calls StoreRow, because
    // GetGameData looks for the row of the current player.
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        DBHelper::SavePlayerId("player-1");
        MVGameLog::SetSink([this](const std::string& name, const LogParams& params) {
            m_Events.push_back({name, params});
        });
    }
    void TearDown() override {
        // Flushing comes before the sink is removed, so events still held back reach this fixture
        // and not the next test's.
        MVGameLog::Flush();
        // The sink captured this, so it has to go before the fixture is destroyed.
        MVGameLog::SetSink(nullptr);
        DataTestEnv::TearDown();
    }

    // Inserts the row directly, then returns what GetGameData answers. Tests change that object;
    // the stored gold stays as inserted until a save reaches the database. A negative amount goes
    // in as given and is corrected on reading.
    std::shared_ptr<DBGameData> StoreRow(int64_t gold = 100) {
        auto row = std::make_shared<DBGameData>();
        row->uid = "row-1";
        row->playerUid = "player-1";
        row->gold = gold;
        row->level = 3;
        // Set here so that tests can use data->data without a null check.
        row->data = std::make_shared<DBUserProperty>();
        DBHelper::DB().AddNewItem(row);
        return DBHelper::GetGameData();
    }

    // Reads the table and not the cached row, so a change still waiting for its write is not seen.
    // The answer -1 stands for an empty table; no test here stores that amount.
    int64_t StoredGold() {
        auto rows = DBHelper::DB().GetList<DBGameData>();
        return rows.empty() ? -1 : rows[0]->gold;
    }

    // The pointers lead into m_Events and go stale when another event arrives or the vector is
    // cleared, so call this again after further logging.
    std::vector<const Captured*> Events(const std::string& name) const {
        std::vector<const Captured*> found;
        for (const Captured& e : m_Events)
            if (e.name == name) found.push_back(&e);
        return found;
    }

    std::vector<Captured> m_Events;
};

// The delay counts from the first request and later ones don't extend it. The tenth request comes
// at 0.45 s; if it restarted the delay, the write would fall at 1.45 s and the check at 1.0 s
// would still find 100.
TEST_F(GameDataTest, ManySaveRequestsMakeOneWriteAfterOneSecond) {
    auto data = StoreRow();
    for (int i = 1; i <= 10; ++i) {
        data->gold = 100 + i;
        DBHelper::SaveGameData(data);
        m_Now += 0.05;
        DBHelper::Tick();
    }
    EXPECT_EQ(StoredGold(), 100);  // 0.5 s after the first request: nothing written yet
    // Set outright, since ten additions of 0.05 need not give exactly 0.5 in floating point.
    m_Now = 0.99;
    DBHelper::Tick();
    EXPECT_EQ(StoredGold(), 100);
    m_Now = 1.0;
    DBHelper::Tick();
    EXPECT_EQ(StoredGold(), 110);  // the state after the tenth change
    EXPECT_FALSE(DBHelper::IsSavePending());

    data->gold = 5;
    DBHelper::SaveGameData(data);  // a request after the write schedules a new one
    EXPECT_TRUE(DBHelper::IsSavePending());
    // The new request was made at 1.0, so its own second ends here.
    m_Now = 2.0;
    DBHelper::Tick();
    EXPECT_EQ(StoredGold(), 5);
}

TEST_F(GameDataTest, SceneChangeAndBackgroundWriteAtOnce) {
    auto data = StoreRow();
    data->gold = 7;
    DBHelper::SaveGameData(data);
    DBHelper::OnSceneChange();
    EXPECT_EQ(StoredGold(), 7);
    // No SaveGameData follows this change, yet the pause writes 8: the hook stores the current row
    // even when no request is pending.
    data->gold = 8;
    DBHelper::OnApplicationPause();
    EXPECT_EQ(StoredGold(), 8);
}

TEST_F(GameDataTest, SavingAnotherObjectMakesItCurrent) {
    StoreRow();
    // A separate object with the same uid, so saving it overwrites the stored row and does not add
    // a second one.
    auto other = std::make_shared<DBGameData>();
    other->uid = "row-1";
    other->playerUid = "player-1";
    other->gold = 999;
    DBHelper::SaveGameData(other);
    EXPECT_EQ(DBHelper::GetGameData(), other);
    DBHelper::SaveGameData(nullptr);  // logged, ignored
    EXPECT_EQ(DBHelper::GetGameData(), other);
    // The null save in between neither replaced the current row nor cancelled the write that was
    // waiting for other.
    m_Now = 1;
    DBHelper::Tick();
    EXPECT_EQ(StoredGold(), 999);
}

TEST_F(GameDataTest, GameDataFollowsThePlayerIdAndIsNormalised) {
    // The stored row holds -5. Reading it gives 0 and leaves a line in the log.
    auto data = StoreRow(-5);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gold, 0);
    EXPECT_NE(LogText().find("negative gold"), std::string::npos);
    // No row belongs to player-2, so the answer is null and not the row cached for player-1. Going
    // back to the first id finds that row again.
    DBHelper::SavePlayerId("player-2");
    EXPECT_EQ(DBHelper::GetGameData(), nullptr);
    DBHelper::SavePlayerId("player-1");
    EXPECT_EQ(DBHelper::GetGameData()->uid, "row-1");
}

TEST_F(GameDataTest, NullStaminaSurvivesNormalise) {
    auto row = std::make_shared<DBGameData>();
    row->uid = "r";
    row->playerUid = "player-1";
    // Normalising does not fill in a missing stamina record, so code that uses the row must be
    // ready for null here.
    row->stamina = nullptr;
    DBHelper::DB().AddNewItem(row);
    auto data = DBHelper::GetGameData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->stamina, nullptr);
}

// The mended fault: the wipe drops the cached rows and the pending write, so the wiped row never comes back.
TEST_F(GameDataTest, WipeCancelsThePendingWrite) {
    auto data = StoreRow();
    DBHelper::SaveGameData(data);
    auto player = std::make_shared<DBPlayer>();
    player->uid = "player-1";
    // A player row is saved as well, so the null answer from GetPlayer at the end shows that the
    // wipe covers both kinds of row.
    DBHelper::SavePlayer(player);
    DBHelper::ClearAllPlayerData();
    EXPECT_FALSE(DBHelper::IsSavePending());
    // Tries both ways a leftover write could happen: the delay running out, and the immediate
    // write on a scene change.
    m_Now = 5;
    DBHelper::Tick();
    DBHelper::OnSceneChange();
    EXPECT_TRUE(DBHelper::DB().GetList<DBGameData>().empty());
    EXPECT_EQ(DBHelper::GetGameData(), nullptr);
    EXPECT_EQ(DBHelper::GetPlayer(), nullptr);
}

// The mended fault: a failed write is logged, reported as failed and written by the next save.
TEST_F(GameDataTest, FailedWriteIsReportedAndRetried) {
    auto data = StoreRow();
    data->gold = 42;
    DBHelper::SaveGameData(data);
    // With its table gone the write must fail, while the row in memory keeps its 42.
    DBHelper::DB().GetConnection().Execute("DROP TABLE DBGameData");
    m_Now = 1;
    DBHelper::Tick();
    EXPECT_TRUE(DBHelper::IsGameDataDirty());
    EXPECT_NE(LogText().find("PersitGameData: write failed"), std::string::npos);
    // A direct call returns the failure to its caller, while the one made through Tick shows it by
    // the dirty flag and the log.
    EXPECT_FALSE(DBHelper::PersitGameData());

    OpenDb();  // the opening sequence creates the missing table again
    // The recreated table has no rows, so the 42 found below was put there by this save. It was
    // requested at 1 and falls due at 2.
    DBHelper::SaveGameData(data);
    m_Now = 2;
    DBHelper::Tick();
    EXPECT_FALSE(DBHelper::IsGameDataDirty());
    EXPECT_EQ(StoredGold(), 42);
}

TEST_F(GameDataTest, DecreaseGoldUpdatesTotalsAndReportsAssetChange) {
    // Starts with 100 held and 50 spent. After spending 30 it is 70 held and 80 spent, and
    // total_gold is their sum, 150. Spending moves gold between the two parts and leaves the total
    // alone.
    auto data = StoreRow(100);
    data->data->gold_spent = 50;
    std::string changed;
    // The handler refers to the local variable changed and is kept in shared state, so an empty
    // one takes its place before this test returns.
    DataEvents::OnCurrencyChanged() = [&](const std::string& currency, const DBGameData&) {
        changed = currency;
    };
    ASSERT_TRUE(DBHelper::DecreaseGold(*data, 30, "shop"));
    EXPECT_EQ(data->gold, 70);
    EXPECT_EQ(data->data->gold_spent, 80);
    EXPECT_EQ(data->total_gold, 150);
    EXPECT_EQ(changed, "gold");
    DataEvents::OnCurrencyChanged() = [](const std::string&, const DBGameData&) {};

    auto events = Events("asset_change");
    ASSERT_EQ(events.size(), 1u);
    // Compared as a list, so the order of the parameters counts as well as their values. Numbers
    // are sent as text.
    const std::vector<LogParams::Entry> expected{
        {"type", "gold"},       {"location", "shop"},  {"value_type", "decrease"},
        {"gold", "70"},         {"ruby", "0"},         {"level", "3"},
        {"value_change", "30"}, {"value_after", "70"}, {"value_before", "100"}};
    EXPECT_EQ(events[0]->params.Entries(), expected);
    EXPECT_EQ(StoredGold(), 100);  // currency changes never save by themselves

    // Other user_property events may be sent too, so it is enough that one of them carries gold
    // with the new balance.
    bool goldProperty = false;
    for (const auto* e : Events("user_property"))
        goldProperty = goldProperty || (*e->params.Find("key") == "gold" && *e->params.Find("value") == "70");
    EXPECT_TRUE(goldProperty);
}

TEST_F(GameDataTest, CurrencyChangesTable) {
    // The last four fields are what is expected after op has run on a row with 100 gold and 10
    // ruby. For the refusals op negates the result, so true means in each case that the call
    // behaved as expected.
    struct Case {
        const char* name;
        std::function<bool(DBGameData&)> op;
        int64_t gold, ruby;
        int bpToken;
        size_t events;
    };
    // The limits are tried from both sides: taking 10 of 10 ruby is allowed and leaves 0, taking
    // 11 is refused.
    const Case cases[] = {
        {"increase gold",
         [](DBGameData& d) {
             DBHelper::IncreaseGold(d, 25, "room");
             return true;
         },
         125, 10, 0, 1},
        {"increase ruby",
         [](DBGameData& d) {
             DBHelper::IncreaseRuby(d, 5, "mail");
             return true;
         },
         100, 15, 0, 1},
        {"decrease ruby", [](DBGameData& d) { return DBHelper::DecreaseRuby(d, 10, "revive"); }, 100, 0, 0,
         1},
        {"bp token 0 does nothing",
         [](DBGameData& d) {
             DBHelper::IncreaseBPToken(d, 0, "x");
             return true;
         },
         100, 10, 0, 0},
        {"bp token 4",
         [](DBGameData& d) {
             // The row starts without a data record, so reaching 4 means the call created one.
             DBHelper::IncreaseBPToken(d, 4, "x");
             return true;
         },
         100, 10, 4, 1},
        // refused: the balance is never driven below zero, and nothing is reported
        {"gold below zero", [](DBGameData& d) { return !DBHelper::DecreaseGold(d, 101, "shop"); }, 100, 10, 0,
         0},
        {"ruby below zero", [](DBGameData& d) { return !DBHelper::DecreaseRuby(d, 11, "shop"); }, 100, 10, 0,
         0},
        {"negative decrease", [](DBGameData& d) { return !DBHelper::DecreaseGold(d, -5, "shop"); }, 100, 10,
         0, 0},
    };
    for (const Case& c : cases) {
        // Without this the events of earlier cases would be counted again.
        m_Events.clear();
        DBGameData d;
        d.gold = 100;
        d.ruby = 10;
        EXPECT_TRUE(c.op(d)) << c.name;
        MVGameLog::Flush();
        EXPECT_EQ(d.gold, c.gold) << c.name;
        EXPECT_EQ(d.ruby, c.ruby) << c.name;
        // A row that still has no data record counts as 0 tokens.
        EXPECT_EQ(d.data ? d.data->bp_token : 0, c.bpToken) << c.name;
        EXPECT_EQ(Events("asset_change").size(), c.events) << c.name;
    }
    EXPECT_NE(LogText().find("DecreaseGold refused"), std::string::npos);
}

TEST_F(GameDataTest, ResetBPTokenReportsTheOldValue) {
    DBGameData d;
    d.data = std::make_shared<DBUserProperty>();
    d.data->bp_token = 9;
    // The old value has to be taken before the token count is cleared, or the event could not
    // report 9.
    DBHelper::ResetBPToken(d, "season_end");
    MVGameLog::Flush();
    EXPECT_EQ(d.data->bp_token, 0);
    auto events = Events("asset_change");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(*events[0]->params.Find("value_before"), "9");
    EXPECT_EQ(*events[0]->params.Find("value_after"), "0");
    EXPECT_EQ(*events[0]->params.Find("value_type"), "increase");
}

TEST_F(GameDataTest, ExtraParametersStayAndAreSent) {
    DBGameData d;
    LogParams extra;
    extra.Set("room", "3");
    // The caller's parameter comes first and the nine standard ones follow, which makes ten
    // entries.
    DBHelper::IncreaseGold(d, 1, "drop", &extra);
    auto events = Events("asset_change");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->params.Entries().front(), (LogParams::Entry{"room", "3"}));
    EXPECT_EQ(events[0]->params.Entries().size(), 10u);
}

TEST_F(GameDataTest, UserPropertyAccessors) {
    auto data = StoreRow();
    // The property was never set, so the caller's default comes back.
    EXPECT_EQ(DBHelper::GetUserProperty("best_world", "1"), "1");
    DBHelper::SetUserProperty("best_world", "");
    EXPECT_EQ(DBHelper::GetUserProperty("best_world", "1"), "1");  // empty text reads as the default
    EXPECT_TRUE(DBHelper::IsSavePending());
    DBHelper::SetUserProperty("best_world", "4");
    EXPECT_EQ(DBHelper::GetUserPropertyInt("best_world", 1), 4);
    // The whole text has to be a number. The leading 4 is not used, and the default 7 comes back.
    DBHelper::SetUserProperty("bad", "4x");
    EXPECT_EQ(DBHelper::GetUserPropertyInt("bad", 7), 7);
    DBHelper::ClearUserProperty("best_world");
    EXPECT_EQ(DBHelper::GetUserProperty("best_world", "d"), "d");

    DBHelper::SetSkinShard("ninja", 12);
    DBHelper::SetSkinUnlocked("ninja");
    EXPECT_EQ(DBHelper::GetSkinShard("ninja"), 12);
    EXPECT_TRUE(DBHelper::IsSkinUnlocked("ninja"));
    EXPECT_FALSE(DBHelper::IsSkinUnlocked("pirate"));
    // Skin unlocks are kept as ordinary user properties: the skin's name between "skin_" and
    // "_ul", with "1" for unlocked. Changing this form would lose unlocks already stored.
    EXPECT_EQ(DBHelper::GetUserProperty("skin_ninja_ul", ""), "1");

    EXPECT_EQ(DBHelper::GetHeroShard("Hank"), 0);
    DBHelper::SetHeroShard("Hank", 3);
    EXPECT_EQ(DBHelper::GetHeroShard("Hank"), 3);
    DBHelper::SetUserSkin("Hank", "HankGold");
    EXPECT_EQ(DBHelper::GetUserSkin("Hank"), "HankGold");
    DBHelper::ClearSkin("Hank");
    EXPECT_EQ(DBHelper::GetUserSkin("Hank"), "");
    EXPECT_EQ(DBHelper::GetUserCustom("k", "none"), "none");
    DBHelper::SetUserCustom("k", "");
    EXPECT_EQ(DBHelper::GetUserCustom("k", "none"), "");  // custom answers stored empty text

    // The flag is part of what identifies an offer, so a time stored under true is not found under
    // false. Note that the getter takes the flag first and the setter takes the name first.
    EXPECT_FALSE(DBHelper::GetOfferStartTime(true, "fuse1"));
    engine::DateTime t(2026, 1, 2, 3, 4, 5);
    DBHelper::SetOfferStartTime("fuse1", true, t);
    EXPECT_EQ(*DBHelper::GetOfferStartTime(true, "fuse1"), t);
    EXPECT_FALSE(DBHelper::GetOfferStartTime(false, "fuse1"));
    DBHelper::ClearFuseTime();
    EXPECT_FALSE(DBHelper::GetOfferStartTime(true, "fuse1"));

    // The first call creates the gift record with its check map, the second returns the same
    // object.
    auto gift = DBHelper::GetPlayerDailyGift();
    ASSERT_TRUE(gift && gift->check);
    EXPECT_EQ(DBHelper::GetPlayerDailyGift(), gift);
}

TEST_F(GameDataTest, FirstChestTimeDependsOnRemoteConfiguration) {
    StoreRow();
    engine::DateTime now(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Local);
    // The clock is frozen, so equality with Now() can be exact. The override has to answer in
    // universal time, hence the conversion from the local value.
    engine::DateTime::SetClockOverride([now] { return now.ToUniversalTime(); });
    // With the default configuration, a chest that has no stored time gets one ten days in the
    // past.
    engine::DateTime first = DBHelper::GetChestTime("SilverChest");
    EXPECT_NEAR((engine::DateTime::Now() - first).TotalDays(), 10.0, 1e-6);
    EXPECT_EQ(DBHelper::GetChestTime("SilverChest"), first);  // remembered

    // A configured value of 0 makes the first time equal to now. GoldChest is used because the
    // time of SilverChest is already stored.
    DataEvents::RemoteConfigInt() = [](const std::string&, int) { return 0; };
    EXPECT_EQ(DBHelper::GetChestTime("GoldChest"), engine::DateTime::Now());
    DataEvents::RemoteConfigInt() = [](const std::string&, int def) { return def; };
    engine::DateTime::SetClockOverride(nullptr);
}

TEST_F(GameDataTest, HeroStatsAreStoredAndSaved) {
    auto data = StoreRow();
    // The pair holds the total first and the best hero second. Fractions are cut off, not rounded:
    // 1234.9 is stored as 1234.
    DataEvents::HeroTotalPower() = [] { return std::pair<float, float>{1234.9f, 700.5f}; };
    DBHelper::UpdateHeroStats();
    EXPECT_EQ(data->total_power, 1234);
    EXPECT_EQ(data->best_hero, 700);
    EXPECT_TRUE(DBHelper::IsSavePending());
    DataEvents::HeroTotalPower() = [] { return std::pair<float, float>{0, 0}; };
}

TEST_F(GameDataTest, PlayerIdsAndPlayerRow) {
    std::string id = DBHelper::CreateNewPlayerId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(DBHelper::GetPlayerId(), id);
    // A new id has no player row yet; creating the id does not create one.
    EXPECT_EQ(DBHelper::GetPlayer(), nullptr);
    auto player = std::make_shared<DBPlayer>();
    player->uid = id;
    DBHelper::SavePlayer(player);
    // No Tick comes before this, yet the row is found afterwards: a player row does not wait for
    // the delayed write that game data uses.
    DBHelper::ResetForTests();
    ASSERT_TRUE(DBHelper::GetPlayer());
    EXPECT_EQ(DBHelper::GetPlayer()->uid, id);
}

TEST_F(GameDataTest, ReplaceGameDataMakesTheTableHoldOneRow) {
    StoreRow();
    auto fromServer = std::make_shared<DBGameData>();
    // The uid differs from the stored "row-1", so a plain save by key would leave two rows. The
    // old one has to be removed.
    fromServer->uid = "server-row";
    fromServer->playerUid = "player-1";
    fromServer->gold = 77;
    DBHelper::ReplaceGameData(fromServer);
    auto rows = DBHelper::DB().GetList<DBGameData>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->uid, "server-row");
    EXPECT_EQ(DBHelper::GetGameData(), fromServer);
}

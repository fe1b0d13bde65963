// Season-event settings, leaderboard entries and the mission model read from the database.
#include "QueryFixture.h"
#include "data/tables/LeaderBoardTables.h"
#include "data/tables/SeasonEventTables.h"
#include "liveops/SeasonEventConfigModel.h"
#include "liveops/SeasonEventQueries.h"
#include "run/RoomModel.h"
#include "run/RoomModelQueries.h"

namespace {

// Only the start date has a default, so a test can pass unreadable text for it while the other
// dates stay valid. The show date has no time part, which covers the second accepted date form.
std::shared_ptr<DBSeasonEventConfig> SeasonConfig(int id, const std::string& code,
                                                  const std::string& currency,
                                                  const std::string& start = "2024-10-01 00:00:00") {
    auto row = std::make_shared<DBSeasonEventConfig>();
    row->id = id;
    row->event_code = code;
    row->event_name = code + " name";
    row->rule = "rules";
    row->start_date = start;
    row->end_date = "2024-11-01 12:30:00";
    row->show_date = "2024-09-30";
    row->hide_date = "2024-11-02 00:00:00";
    row->data = std::make_shared<SeasonEventConfigData>();
    row->data->currency1 = currency;
    return row;
}

TEST_F(QueryTest, EventInfoOfTheFirstRowWithTheCode) {
    // Both rows share the code and differ in currency. The values Pumpkin and 2.5 prove that the
    // first row is used and that the rows are not merged.
    Seed<DBSeasonEventConfig>(
        {SeasonConfig(1, "Halloween", "Pumpkin:2.5"), SeasonConfig(2, "Halloween", "Bat:9")});
    auto info = DBHelper::GetEventInfo("Halloween");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->EventCode, "Halloween");
    EXPECT_EQ(info->EventName, "Halloween name");
    EXPECT_EQ(info->Rule, "rules");
    // The raw currency text is kept beside its two parts: what stands before the colon becomes the
    // name and what follows becomes the rate.
    EXPECT_EQ(info->Currency1, "Pumpkin:2.5");
    EXPECT_EQ(info->CurrencyName, "Pumpkin");
    EXPECT_FLOAT_EQ(info->Rate, 2.5f);
    EXPECT_EQ(info->StartDate, engine::DateTime(2024, 10, 1));
    EXPECT_EQ(info->EndDate, engine::DateTime(2024, 11, 1, 12, 30, 0));
    // A date without a time is read as midnight of that day.
    EXPECT_EQ(info->ShowDate, engine::DateTime(2024, 9, 30));
    EXPECT_EQ(DBHelper::GetEventInfo("Xmas"), nullptr);
    // A null row gives a null model, so a failed row lookup can be passed straight on.
    EXPECT_EQ(DBHelper::GetEventHalloweenInfo(nullptr), nullptr);
}

TEST_F(QueryTest, EventInfoWithUnreadableValuesIsLoggedAndLeftEmpty) {
    // Two values are bad at once: the currency has no colon and so no rate, and the start date is
    // plain text. Neither stops the model from being built.
    Seed<DBSeasonEventConfig>({SeasonConfig(1, "Halloween", "Pumpkin", "someday")});
    auto info = DBHelper::GetEventInfo("Halloween");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->CurrencyName, "Pumpkin");
    // A missing rate becomes 0, so code that multiplies or divides by Rate must expect zero. The
    // unreadable date likewise stays at the default DateTime, and each problem leaves its own log
    // entry with the offending text.
    EXPECT_EQ(info->Rate, 0.0f);
    EXPECT_EQ(info->StartDate, engine::DateTime());
    EXPECT_NE(LogText().find("start_date \"someday\" is no date"), std::string::npos);
    EXPECT_NE(LogText().find("currency \"Pumpkin\" has no rate"), std::string::npos);
}

TEST_F(QueryTest, LeaderBoardWithoutItsTableIsEmpty) {
    // The table is not created here, and the query answers with an empty list instead of failing.
    EXPECT_TRUE(DBHelper::GetLeaderBoard().empty());
}

TEST_F(QueryTest, LeaderBoardEntriesAreReadWhenTheFileHoldsTheTable) {
    DBService& db = DBService::getInstance();
    // The table has to be created before the insert, since the leaderboard table is not among
    // those the test can count on.
    db.EnsureTable<DBLeaderBoardUser>();
    auto entry = std::make_shared<DBLeaderBoardUser>();
    entry->id = 1;
    entry->playerUid = "p1";
    entry->username = "Ann";
    entry->league = "endless";
    entry->time_frame = "endless_4";
    entry->floor = 2;
    entry->room = 5;
    entry->score = 65;
    db.AddNewItem(entry);
    auto rows = DBHelper::GetLeaderBoard();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->username, "Ann");
    EXPECT_EQ(rows[0]->score, 65);
    ASSERT_TRUE(rows[0]->player_info);  // every entry carries a snapshot, empty when new
}

// This needs no database, so it is a plain TEST: the table description alone converts the record
// to JSON and back.
TEST(LeaderBoardRecord, SnapshotTravelsInTheEntryJson) {
    DBLeaderBoardUser entry;
    entry.playerUid = "p1";
    // A new entry already owns an empty snapshot, which is why player_info can be written to at
    // once, while the hero inside it is assigned before use.
    entry.player_info->level_account = 7;
    entry.player_info->cur_hero = std::make_shared<LeaderBoardHeroData>();
    entry.player_info->cur_hero->name_code = "Hank";
    entry.player_info->cur_hero->base_dmg = 12.5f;
    OrderedJson json = DBLeaderBoardUser::Table().ToJson(entry, JsonNullMode::Keep);
    EXPECT_EQ(json["player_info"]["level_account"], 7);
    EXPECT_EQ(json["player_info"]["cur_hero"]["name_code"], "Hank");

    // Reading into a second, new entry makes sure the checked values come from the JSON and not
    // from the object that was written.
    DBLeaderBoardUser back;
    DBLeaderBoardUser::Table().FromJson(json, back, JsonNullMode::Keep);
    // Both pointers are asserted first because the next check goes through them. The value 12.5
    // has an exact binary form, so the round trip adds no rounding.
    ASSERT_TRUE(back.player_info && back.player_info->cur_hero);
    EXPECT_FLOAT_EQ(back.player_info->cur_hero->base_dmg, 12.5f);
}

TEST_F(QueryTest, MissionModelByActAndNumberComesFromTheDatabase) {
    auto mission = [](int id, int act, int number) {
        auto row = std::make_shared<DBMissionConfig>();
        row->id = id;
        // The mission id is ten times the row id, so mixing up the two columns would show: row 2
        // must answer 20, not 2.
        row->missionId = id * 10;
        row->act_ref_id = act;
        row->number = number;
        return row;
    };
    Seed<DBMissionConfig>({mission(1, 1, 1), mission(2, 1, 2)});
    // A change made only to the cached row is not what the database answers.
    DBHelper::GetMissionConfigByActAndNum(1, 2)->missionId = 999;
    auto model = DBHelper::GetMissionModelByActAndNum(1, 2);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->m_MissionId, 20);
    // No seeded row has act 3, and the missing row comes back as a null model.
    EXPECT_EQ(DBHelper::GetMissionModelByActAndNum(3, 1), nullptr);
}

}  // namespace

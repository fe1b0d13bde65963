// The season re-skin: who sees the season, whose record is valid, the season texts with their dates and
// the word substitutions applied over a UI tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/tables/DBGameData.h"
#include "data/tables/SeasonEventTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/queries/QueryFixture.h"
#include "liveops/BLSeason.h"
#include "liveops/EventUtils.h"

namespace {

// Each scenario is one season row, one player record, a texts file and a fixed clock, all put in
// place by Season(), and the tests then ask BLSeason what it makes of them. Season() has to run
// before the BLSeason calls of a test, and a test calls it again to switch scenario. The clock
// reads m_Now, so assigning that field moves time without another Season() call. The tree tests
// build labels with AddText, run ApplyTexts on the root and read the labels back. The parser test
// works on plain strings and needs none of this state.
class SeasonReskinTest : public QueryTest {
protected:
    void TearDown() override {
        // The clock lambda captures this fixture, so it has to go before the fixture does; a later
        // call would read a dead m_Now.
        EventUtils::SetServerClock(nullptr);
        for (engine::GameObject* object : m_Objects) engine::Destroy(object);
        QueryTest::TearDown();
    }

    void WriteAsset(const std::string& path, const std::string& text) {
        // The stream does not create folders, so they are made first. The stream is a temporary
        // that closes at the end of its statement, so the text is on disk before a test reads it.
        std::filesystem::path file = m_Dir / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The custom season "Frostival", 24 Dec 2026 to 7 Jan 2027, hidden after 9 Jan.
    void Season(const std::string& code, bool isPublic, bool tester, const std::string& now) {
        auto row = std::make_shared<DBSeasonEventConfig>();
        row->id = 1;
        row->event_code = code;
        row->event_name = "Frost";
        row->start_date = "2026-12-24 00:00:00";
        row->end_date = "2027-01-07 23:59:59";
        row->hide_date = "2027-01-09 00:00:00";
        row->data = std::make_shared<SeasonEventConfigData>();
        row->data->currency1 = "Snow:1";
        row->data->bl_public = isPublic ? 1 : 0;
        Seed<DBSeasonEventConfig>({row});
        auto gameData = std::make_shared<DBGameData>();
        gameData->data = std::make_shared<DBUserProperty>();
        gameData->data->bl_tester = tester ? 1 : 0;
        DBHelper::ReplaceGameData(gameData);
        // The folder is the event code in lower case. This Frostival file is written whatever code
        // is passed, so a test of another code writes its own.
        WriteAsset("blseason/frostival/texts.txt",
                   "title = Frost party\nwhen=From {start} to {end}\nsub:Candy=Snowflake\nsub: cat= dog\n");
        m_Now = *engine::DateTime::Parse(now);
        // Capturing the fixture instead of the time lets later assignments to m_Now take effect at
        // once.
        EventUtils::SetServerClock([this] { return m_Now; });
    }

    // A label without a parent becomes a root that TearDown destroys; one with a parent hangs
    // below it and is not listed.
    engine::Text* AddText(engine::GameObject* parent, const std::string& value, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create("Label");
        if (parent) object->GetTransform()->SetParent(parent->GetTransform());
        else m_Objects.push_back(object);
        object->SetActive(active);
        auto* text = object->AddComponent<engine::Text>();
        text->SetText(value);
        return text;
    }

    engine::DateTime m_Now;
    std::vector<engine::GameObject*> m_Objects;
};

TEST(SeasonTextsTest, KeysTrimmedValuesKeptAndSubstitutionsInOrder) {
    SeasonTexts parsed = BLSeason::Parse(
        "# comment\n  greeting  =  hello\\nthere\r\n=nokey\nnoequals\nsub:Candy=Snow\nsub: cat= dog\nsub:Candy=Ice\n"
        "greeting=later wins\n");
    // Only "greeting" survives: the comment line, the line with an empty key and the line without
    // "=" give no entry, and the repeated key keeps its last value.
    EXPECT_EQ(parsed.texts.size(), 1u);
    EXPECT_EQ(parsed.texts["greeting"], "later wins");
    EXPECT_EQ(BLSeason::Parse("k =  two\\nlines").texts["k"], "  two\nlines");
    // Substitutions are a list, not a map, so both Candy pairs are kept in file order.
    ASSERT_EQ(parsed.substitutions.size(), 3u);
    // The space after "sub:" belongs to the pattern, unlike the spaces around a text key.
    EXPECT_EQ(parsed.substitutions[1].first, " cat");
    // The first pair turns Candy into Snow, so the third finds nothing left to replace. Matching
    // is by substring: " cat" also hits the start of " category" and gives " dogegory".
    EXPECT_EQ(BLSeason::Substitute("Candy for the cat and the category", parsed.substitutions),
              "Snow for the dog and the dogegory");
}

TEST_F(SeasonReskinTest, PublicSeasonIsOnUntilItsHideDateAndTestersSeeItUnpublished) {
    Season("Frostival", true, false, "2026-12-28 12:00:00");
    EXPECT_TRUE(BLSeason::IsCustom());
    EXPECT_TRUE(BLSeason::IsOn());
    EXPECT_TRUE(BLSeason::IsRunning());
    // 8 January lies between the end (7 January 23:59:59) and the hide date (9 January 00:00), so
    // the season is no longer running but still on.
    m_Now = *engine::DateTime::Parse("2027-01-08 12:00:00");
    EXPECT_FALSE(BLSeason::IsRunning());
    EXPECT_TRUE(BLSeason::IsOn());
    m_Now = *engine::DateTime::Parse("2027-01-10 00:00:00");
    EXPECT_TRUE(BLSeason::IsPastHide());
    EXPECT_FALSE(BLSeason::IsOn());
    EXPECT_EQ(BLSeason::Text("title", "none"), " Frost party");  // texts stay past the hide date, value as written

    Season("Frostival", false, true, "2026-12-28 12:00:00");
    EXPECT_TRUE(BLSeason::IsOn());
    Season("Frostival", false, false, "2026-12-28 12:00:00");
    EXPECT_FALSE(BLSeason::IsOn());
}

TEST_F(SeasonReskinTest, RecordsOfAnotherCodeAreReplacedWithTheirItemsAsGold) {
    Season("Frostival", true, false, "2026-12-28 12:00:00");
    SeasonEventData other;
    EXPECT_TRUE(BLSeason::IsOtherEvent(&other));  // an empty code is the default one
    EXPECT_FALSE(BLSeason::IsOtherEvent(nullptr));
    auto gameData = DBHelper::GetGameData();
    gameData->data->season_event_data = std::make_shared<SeasonEventData>(other);
    gameData->data->season_event_data->bl_event_code = "Halloween";
    gameData->data->season_event_data->event_item = 7;
    const int64_t goldBefore = gameData->gold;
    BLSeason::MigrateData();
    ASSERT_TRUE(gameData->data->season_event_data);
    EXPECT_FALSE(BLSeason::IsOtherEvent(gameData->data->season_event_data.get()));
    EXPECT_EQ(gameData->data->season_event_data->event_item, 0);
    // Seven items at 5 gold each make 35.
    EXPECT_EQ(gameData->gold, goldBefore + 35);
    BLSeason::MigrateData();  // a record of this code stays
    EXPECT_EQ(gameData->gold, goldBefore + 35);
}

TEST_F(SeasonReskinTest, TextsFillTheirDatesAndTheDefaultSeasonChangesNothing) {
    Season("Frostival", true, false, "2026-12-28 12:00:00");
    // The dates come from the row's start_date and end_date, written as day/month/year without the
    // time.
    EXPECT_EQ(BLSeason::Localize("when").value_or(""), "From 24/12/2026 to 07/01/2027");
    EXPECT_FALSE(BLSeason::Localize("missing").has_value());
    EXPECT_FALSE(BLSeason::Localize("").has_value());
    Season("Halloween", true, false, "2026-12-28 12:00:00");
    // The file exists and has a title, so the missing result below comes from the season code and
    // not from a missing file.
    WriteAsset("blseason/halloween/texts.txt", "title=Spooky\nsub:Candy=Bone\n");
    EXPECT_FALSE(BLSeason::Localize("title").has_value());
    engine::Text* label = AddText(nullptr, "Candy shop");
    BLSeason::ApplyTexts(label->GetGameObject());
    EXPECT_EQ(label->GetText(), "Candy shop");
}

TEST_F(SeasonReskinTest, SubstitutionsReachEveryTextOfTheTreeInactiveOnesToo) {
    Season("Frostival", true, false, "2026-12-28 12:00:00");
    engine::Text* root = AddText(nullptr, "Candy shop");
    engine::Text* hidden = AddText(root->GetGameObject(), "Spend candy on the cat", false);
    // This label sits below the inactive one, so the walk has to continue through inactive
    // objects, and an empty text has to stay empty.
    engine::Text* empty = AddText(hidden->GetGameObject(), "");
    BLSeason::ApplyTexts(root->GetGameObject());
    EXPECT_EQ(root->GetText(), "Snowflake shop");
    EXPECT_EQ(hidden->GetText(), "Spend candy on the dog");  // "sub:Candy" is case-sensitive
    EXPECT_EQ(empty->GetText(), "");
}

}  // namespace

// The perk record: effect kinds read from their database names, the rows' stats, draw weights by world with
// the season fallback, the built-in perk assets and the head-shot ramp.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "content/BuiltInConfig.h"
#include "data/tables/DBGameData.h"
#include "data/tables/SeasonEventTables.h"
#include "game/data/queries/QueryFixture.h"
#include "liveops/BLSeason.h"
#include "liveops/EventUtils.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkModelQueries.h"

namespace {

// Adds the season side to the query fixture: asset files, weight rows and a server clock that can
// be set. The clock is a static hook, so TearDown clears it before the base class cleans up.
class PerkModelTest : public QueryTest {
protected:
    void TearDown() override {
        EventUtils::SetServerClock(nullptr);
        QueryTest::TearDown();
    }

    void WriteAsset(const std::string& path, const std::string& text) {
        std::filesystem::path file = m_Dir / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    static std::shared_ptr<DBPerkChance> Chance(const std::string& perk, std::vector<std::pair<std::string, int>> w) {
        auto row = std::make_shared<DBPerkChance>();
        row->id = 1;
        row->perk = perk;
        row->data = OrderedMap<int>{};
        // Worlds are text keys, with "0" standing for every world.
        for (const auto& [world, weight] : w) row->data->Set(world, weight);
        return row;
    }

    // A custom season "Winter" from 2026-01-01 to 2026-12-31 with its perk weights file.
    void CustomSeason(bool isPublic, bool tester) {
        auto row = std::make_shared<DBSeasonEventConfig>();
        row->id = 1;
        row->event_code = "Winter";
        row->start_date = "2026-01-01 00:00:00";
        row->end_date = "2026-12-31 23:59:59";
        row->data = std::make_shared<SeasonEventConfigData>();
        // Public and tester are separate switches, and either one is enough for the season to be
        // seen.
        row->data->bl_public = isPublic ? 1 : 0;
        Seed<DBSeasonEventConfig>({row});
        auto gameData = std::make_shared<DBGameData>();
        gameData->data = std::make_shared<DBUserProperty>();
        gameData->data->bl_tester = tester ? 1 : 0;
        DBHelper::ReplaceGameData(gameData);
        // The folder name is the event code in lower case. Weights are keyed by "perk:" plus the
        // perk code, and "twelve" is there to give a value that is not a number.
        WriteAsset("blseason/winter/texts.txt", "perk:Frost = 12\nperk:Bad=twelve\n");
        EventUtils::SetServerClock([] { return *engine::DateTime::Parse("2026-06-01 12:00:00"); });
    }
};

// An unknown or empty name gives the enumerator of value zero, angle_velocity, and not none, which
// has to be written out. "hp_maxx" shows that a matching beginning is not enough.
TEST(PerkStatSupportNames, ParseIgnoringCaseAndFallBackToValueZero) {
    struct Case {
        const char* text;
        PerkStatSupport expected;
    };
    for (const Case& c : {Case{"hp_max", PerkStatSupport::hp_max}, Case{"HP_MAX", PerkStatSupport::hp_max},
                          Case{"shrapnel_BOUNCE", PerkStatSupport::Shrapnel_bounce},
                          Case{"bullet_aoe_electric", PerkStatSupport::bullet_aoe_electric},
                          Case{"gravity_scale_fall_after_jump", PerkStatSupport::gravity_scale_fall_after_jump},
                          Case{"none", PerkStatSupport::none}, Case{"", PerkStatSupport::angle_velocity},
                          Case{"hp_maxx", PerkStatSupport::angle_velocity}}) {
        EXPECT_EQ(ParsePerkStatSupport(c.text), c.expected) << c.text;
    }
    // Perk assets may store a kind as a plain number, as the sub stat 13 in the asset test does,
    // so the numeric values must not shift.
    EXPECT_EQ(static_cast<int>(PerkStatSupport::frag_count), 230001);
    EXPECT_STREQ(PerkStatSupportName(PerkStatSupport::Shrapnel_pierce), "Shrapnel_pierce");
    EXPECT_EQ(ParsePerkStatSupport(PerkStatSupportName(PerkStatSupport::glaciershot)), PerkStatSupport::glaciershot);
}

// With main_stat "hp_max" that key becomes the main stat and armor the sub stat. With "HP_MAX" no
// key matches, so both go to the sub stat in turn and the later one, armor, is what remains.
TEST_F(PerkModelTest, MainStatMatchesItsKeyExactlyElseEveryKeyFallsToTheSubStat) {
    auto row = Perk(1, "Tank");
    row->stats = OrderedMap<float>{};
    row->stats->Set("hp_max", 0.1f);
    row->stats->Set("armor", 2);
    row->main_stat = "hp_max";
    auto perk = DBHelper::GetPerkModelFromDB(row);
    ASSERT_TRUE(perk->m_MainStat && perk->m_SubStat);
    EXPECT_EQ(perk->m_MainStat->m_SupportType, PerkStatSupport::hp_max);
    EXPECT_FLOAT_EQ(perk->m_MainStat->m_SupportValue, 0.1f);
    EXPECT_EQ(perk->m_SubStat->m_SupportType, PerkStatSupport::armor);

    row->main_stat = "HP_MAX";
    perk = DBHelper::GetPerkModelFromDB(row);
    EXPECT_EQ(perk->m_MainStat, nullptr);
    ASSERT_TRUE(perk->m_SubStat);
    EXPECT_EQ(perk->m_SubStat->m_SupportType, PerkStatSupport::armor);
}

// The copy is shallow. Setting its stacking to 5 leaves the original at 1, but both point to the
// same stat object, so editing a stat through one would show in the other.
TEST_F(PerkModelTest, CloneSharesStatsButNotFields) {
    PerkModel perk;
    perk.m_NameCode = "Tank";
    perk.m_MainStat = std::make_shared<PerkStatSupportModel>();
    auto copy = perk.Clone();
    copy->m_Stacking = 5;
    EXPECT_EQ(perk.m_Stacking, 1);
    EXPECT_EQ(copy->m_MainStat, perk.m_MainStat);
}

// A weight of zero or less counts as missing and passes the question on. In world 3, A has 0 and
// so takes the 5 of every world, while B keeps its own 7. C falls from 0 to -2 and ends at 0,
// since no season is seeded here.
TEST_F(PerkModelTest, WeightOfTheWorldElseOfEveryWorldElseOfTheSeason) {
    Seed<DBPerkChance>({Chance("A", {{"3", 0}, {"0", 5}}), Chance("B", {{"3", 7}, {"0", 5}}),
                        Chance("C", {{"3", 0}, {"0", -2}}), Chance("Frost", {{"0", 0}})});
    struct Case {
        const char* perk;
        int world;
        int expected;
    };
    for (const Case& c : {Case{"A", 3, 5}, Case{"B", 3, 7}, Case{"B", 1, 5}, Case{"C", 3, 0}, Case{"Frost", 3, 0},
                          Case{"NoRow", 3, 0}}) {
        PerkModel perk;
        perk.m_NameCode = c.perk;
        EXPECT_EQ(perk.GetPerkChance(c.world), c.expected) << c.perk << " in world " << c.world;
    }
}

// No weight row is stored for Frost, so the 12 can come only from the season's text file.
TEST_F(PerkModelTest, SeasonWeightOnlyForACustomSeasonThatIsSeen) {
    struct Case {
        bool isPublic;
        bool tester;
        int expected;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 12}, Case{false, true, 12}}) {
        CustomSeason(c.isPublic, c.tester);
        PerkModel perk;
        perk.m_NameCode = "Frost";
        EXPECT_EQ(perk.GetPerkChance(1), c.expected) << "public " << c.isPublic << " tester " << c.tester;
    }
    // The last case above left the season visible to a tester, so these zeros come from the bad
    // and the missing entry and not from a hidden season.
    EXPECT_EQ(BLSeason::PerkWeight("Bad"), 0);
    EXPECT_EQ(BLSeason::PerkWeight("Missing"), 0);
    // A public season outside its dates is not seen.
    CustomSeason(true, false);
    // Set after CustomSeason, which installs its own clock in June 2026. The new time lies two
    // days after the season's last day.
    EventUtils::SetServerClock([] { return *engine::DateTime::Parse("2027-01-02 00:00:00"); });
    EXPECT_EQ(BLSeason::PerkWeight("Frost"), 0);
}

// Keys are trimmed but values keep their leading space, and a repeated key takes the last value,
// so "title" ends as " later". Only the first equals sign splits, giving "a=b" for "title2". The
// comment, the line without an equals sign, the one without a key and the "sub:" line add nothing,
// which leaves two entries.
TEST(SeasonTexts, LinesAreKeyedTrimmedAndSkippedAsWritten) {
    auto texts = BLSeason::ParseTexts(
        "# comment\n\n  title  = Snow\\nDay\r\nno equals here\n=lost\nsub:Pumpkin=Snowman\ntitle2=a=b\n"
        "title= later\n");
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts["title"], " later");
    EXPECT_EQ(texts["title2"], "a=b");
    // The text holds a backslash and the letter n as two characters, and the parser turns them
    // into a real line break.
    EXPECT_EQ(BLSeason::ParseTexts("k= Snow\\nDay")["k"], " Snow\nDay");
}

// A stat kind may be given by name or by number, and both forms are used here.
TEST_F(PerkModelTest, BuiltInPerkAssetCarriesEveryFieldItSets) {
    WriteAsset("Config/Perk/PerkSpark.json", R"({"type": "PerkConfig", "perkData": {
        "m_Name": "Spark", "m_NameCode": "PerkSpark", "m_IsInstant": true, "m_Stacking": 2,
        "m_Category": "elemental", "m_StartCondition": "none", "m_LevelUp": true,
        "m_MainStat": {"m_SupportType": "bullet_electric", "m_SupportValue": 0.5},
        "m_SubStat": {"m_SupportType": 13, "m_SupportValue": 0.1}, "m_Bogus": 1}})");
    auto config = PerkConfig::Load("Config/Perk/PerkSpark");
    ASSERT_TRUE(config && config->perkData);
    const PerkModel& perk = *config->perkData;
    EXPECT_EQ(perk.m_NameCode, "PerkSpark");
    EXPECT_TRUE(perk.m_IsInstant);
    EXPECT_TRUE(perk.m_LevelUp);
    EXPECT_EQ(perk.m_Stacking, 2);
    EXPECT_EQ(perk.m_Category, PerkCategory::elemental);
    EXPECT_EQ(perk.m_StartCondition, PerkCondition::none);
    ASSERT_TRUE(perk.m_MainStat && perk.m_SubStat);
    EXPECT_EQ(perk.m_MainStat->m_SupportType, PerkStatSupport::bullet_electric);
    EXPECT_FLOAT_EQ(perk.m_MainStat->m_SupportValue, 0.5f);
    EXPECT_EQ(perk.m_SubStat->m_SupportType, PerkStatSupport::current_hp);
    // An unknown member is reported in the log while the rest of the asset still loads.
    EXPECT_NE(LogText().find("m_Bogus"), std::string::npos);
    EXPECT_EQ(PerkConfig::Load("Config/Perk/Nope"), nullptr);
}

TEST(HeadShotRamp, RisesFromTheMinimumToAHundredAndStaysFiniteForCertainShots) {
    // The checked points fit 1 + 99 * ((x - 1) / 4)^2. At x = 3 that is 1 + 99 * 0.25 = 25.75, and
    // at x = 5 it is 100. Beyond the last shot the curve keeps rising and is not capped.
    ParabolEquation ramp(1, 5);
    EXPECT_FLOAT_EQ(ramp.CalculateEquation(1), 1);
    EXPECT_FLOAT_EQ(ramp.CalculateEquation(3), 25.75f);
    EXPECT_FLOAT_EQ(ramp.CalculateEquation(5), 100);
    EXPECT_GT(ramp.CalculateEquation(6), 100);
    // A head-shot chance of 1 (or more, once stacked) gives maxShot 1 (or less): every hit is a head shot.
    for (float maxShot : {1.0f, 0.5f}) {
        // A last shot of 1 leaves no distance between the first and the last shot, so dividing by
        // it would give infinity or not-a-number, and 0.5 makes it negative. Both must give a flat
        // 100.
        ParabolEquation certain(1, maxShot);
        for (float x : {1.0f, 2.0f, 10.0f}) {
            EXPECT_TRUE(std::isfinite(certain.CalculateEquation(x))) << maxShot;
            EXPECT_FLOAT_EQ(certain.CalculateEquation(x), 100) << maxShot;
        }
    }
}

}  // namespace

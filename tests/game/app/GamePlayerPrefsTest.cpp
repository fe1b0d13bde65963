/*
 * Checks what the preference functions store and how they read it back, including missing,
 * malformed and repeated values. A test writes through Prefs, then looks in one of three places:
 * the store in memory, a second store loaded from the same file, or the cached game-data row where
 * mail rewards and deletions are kept. SetUp must open a new file before Prefs is used, since the
 * functions work on one shared store. Time stands still at m_Now until a test moves it, so elapsed
 * seconds are exact.
 */
#include "app/GamePlayerPrefs.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Prefs = GamePlayerPrefs;

// A fresh preference file in a temporary folder, a fixed clock, and no cached game data.
class GamePlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X characters, so the pattern must be a
        // writable string and not a constant.
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        m_Folder = ::mkdtemp(pattern.data());
        engine::PreferenceStore::Instance().Open(PrefsFile());
        // The clock reads m_Now through this fixture at the time of the call, so a test moves time
        // by assigning to m_Now. TearDown takes the override away before the fixture is gone.
        DateTime::SetClockOverride([this] { return m_Now; });
        DBHelper::ResetForTests();
    }
    void TearDown() override {
        DateTime::SetClockOverride(nullptr);
        DBHelper::ResetForTests();
        std::filesystem::remove_all(m_Folder);
    }
    std::string PrefsFile() const { return m_Folder + "/prefs.json"; }

    // What a restarted app would read: the file on disk, not the store in memory.
    std::unique_ptr<engine::PreferenceStore> Reopened() const {
        auto store = std::make_unique<engine::PreferenceStore>();
        store->Open(PrefsFile());
        return store;
    }

    // A cached game-data row for the current player, as the repository holds it.
    std::shared_ptr<DBGameData> UseGameData(const std::string& rewards, const std::string& deletes) {
        // This id and the row's playerUid must be the same, or the row would not belong to the
        // current player.
        engine::PreferenceStore::Instance().SetString(DBHelper::PREF_GAME_PLAYER_ID, "player-1");
        auto row = std::make_shared<DBGameData>();
        row->playerUid = "player-1";
        row->data = std::make_shared<DBUserProperty>();
        row->data->mail_rewards = rewards;
        row->data->mail_delete = deletes;
        // The cache keeps this very row and not a copy, which is why tests can see what Prefs
        // changed through the returned pointer.
        DBHelper::SaveGameData(row);
        return row;
    }

    std::string m_Folder;
    DateTime m_Now = DateTime(2025, 3, 10, 8, 0, 0, DateTimeKind::Utc);
};

TEST_F(GamePlayerPrefsTest, FreshInstallDefaults) {
    EXPECT_EQ(Prefs::GetLocalize(), "en");
    EXPECT_EQ(Prefs::GetConfigFPS(), 60);
    EXPECT_EQ(Prefs::GetCurMissionID(), 1);
    EXPECT_EQ(Prefs::GetCurHeroID(), "");
    EXPECT_EQ(Prefs::GetOpenGameCount(), 0);
    EXPECT_EQ(Prefs::GetAdsConfig(), "");
    EXPECT_EQ(Prefs::GetOneSignalId(), "");
    EXPECT_FALSE(Prefs::IsSaveOneSignalId());
    EXPECT_FALSE(Prefs::IsWatchedIntro());
    // True although nothing is stored, while the other yes-or-no settings start as false.
    EXPECT_TRUE(Prefs::IsShouldReloadPlayerData());
    EXPECT_FALSE(Prefs::GetDate(Prefs::PREF_LAST_PLAY_TIME).has_value());
}

TEST_F(GamePlayerPrefsTest, EverySetterSavesAtOnce) {
    // One row for a setter: the call, the key it should write and the value expected on disk. The
    // flag isText picks which expected value counts. The lambdas capture nothing, so they convert
    // to plain function pointers.
    struct Case {
        const char* name;
        void (*write)();
        const char* key;
        std::string expectedText;  // for text keys
        int expectedInt;           // for int keys
        bool isText;
    };
    const Case cases[] = {
        {"SetInt", [] { Prefs::SetInt("k_int", 5); }, "k_int", "", 5, false},
        {"SetString", [] { Prefs::SetString("k_text", "v"); }, "k_text", "v", 0, true},
        {"SetDouble", [] { Prefs::SetDouble(Prefs::PREF_TIME_PAUSE_GAME, 1.5); }, Prefs::PREF_TIME_PAUSE_GAME,
         "1.5", 0, true},
        {"SaveCurHeroID", [] { Prefs::SaveCurHeroID("hero-uid"); }, Prefs::PREF_CUR_HERO, "hero-uid", 0,
         true},
        {"SaveCurMissionID", [] { Prefs::SaveCurMissionID(4); }, Prefs::PREF_CUR_MISSION, "", 4, false},
        {"SetConfigFPS", [] { Prefs::SetConfigFPS(30); }, Prefs::PREF_CONFIG_FPS, "", 30, false},
        {"SaveOneSignalId", [] { Prefs::SaveOneSignalId("push"); }, Prefs::PREF_ONE_SIGNAL_ID, "push", 0,
         true},
        {"SetSaveOneSignalId", [] { Prefs::SetSaveOneSignalId(true); }, Prefs::PREF_IS_SAVE_ONE_SIGNAL_ID, "",
         1, false},
        {"SaveAdsConfig", [] { Prefs::SaveAdsConfig("{}"); }, Prefs::PREF_ADS_CONFIG, "{}", 0, true},
        {"SaveLocalize", [] { Prefs::SaveLocalize("vi"); }, Prefs::PREF_MY_LOCALIZE, "vi", 0, true},
        {"SetWatchedIntro", [] { Prefs::SetWatchedIntro(); }, Prefs::PREF_WATCHED_INTRO, "", 1, false},
        {"SetReloadPlayerData", [] { Prefs::SetReloadPlayerData(true); },
         Prefs::PREF_SHOULD_RELOAD_PLAYER_DATA, "", 1, false},
        {"IncreaseOpenGameCount", [] { Prefs::IncreaseOpenGameCount(); }, Prefs::PREF_OPEN_GAME_COUNT, "", 1,
         false},
        {"IncreasePlayCountLevel", [] { Prefs::IncreasePlayCountLevel(7); }, "pref_click_play_count_7", "", 1,
         false},
        {"SetMailRead", [] { Prefs::SetMailRead(3); }, Prefs::MAIL_READ, ",3", 0, true},
        {"SetGearImageCacheOk", [] { Prefs::SetGearImageCacheOk("g1"); }, Prefs::PREFT_LOAD_CACHE_GEARS,
         ",g1", 0, true},
    };
    for (const Case& c : cases) {
        c.write();
        // Opened again for each row, because a store reads its file when it is opened and would
        // not see later writes.
        auto disk = Reopened();
        if (c.isText) {
            // The fallbacks "<missing>" and -99 match no expected value, so a key that was not
            // written fails the check rather than passing as a default.
            EXPECT_EQ(disk->GetString(c.key, "<missing>"), c.expectedText) << c.name;
        } else {
            EXPECT_EQ(disk->GetInt(c.key, -99), c.expectedInt) << c.name;
        }
    }
    Prefs::DeleteKey("k_int");
    EXPECT_FALSE(Reopened()->HasKey("k_int")) << "DeleteKey saves too";
}

TEST_F(GamePlayerPrefsTest, TypedPairsReadBackWhatTheyWrite) {
    Prefs::SaveCurHeroID("h-9");
    Prefs::SaveLocalize("de");
    Prefs::SetConfigFPS(30);
    Prefs::SetSaveOneSignalId(true);
    Prefs::SetWatchedIntro();
    EXPECT_EQ(Prefs::GetCurHeroID(), "h-9");
    EXPECT_EQ(Prefs::GetLocalize(), "de");
    EXPECT_EQ(Prefs::GetConfigFPS(), 30);
    EXPECT_TRUE(Prefs::IsSaveOneSignalId());
    EXPECT_TRUE(Prefs::IsWatchedIntro());
    Prefs::SetSaveOneSignalId(false);
    EXPECT_FALSE(Prefs::IsSaveOneSignalId());
    Prefs::SetInt(Prefs::PREF_WATCHED_INTRO, 2);
    EXPECT_TRUE(Prefs::IsWatchedIntro()) << "any value above 0 reads as yes";
    // Writes the value that would read as no if the flag had any effect.
    Prefs::SetReloadPlayerData(false);
    EXPECT_TRUE(Prefs::IsShouldReloadPlayerData()) << "the stored flag is never read";
}

TEST_F(GamePlayerPrefsTest, DoublesAreInvariantText) {
    // The fallback applies only to a missing key. A key that is present but unreadable gives 0, so
    // the cases below pass 5 as the fallback to tell the two apart.
    EXPECT_EQ(Prefs::GetDouble("missing", 5), 5);
    struct Case {
        const char* stored;
        double value;
    };
    // Only a point separates decimals: "1,5" gives 0, not 1.5 or 15, whatever the language of the
    // device.
    const Case cases[] = {{"abc", 0},     {"", 0},    {"1,5", 0},
                          {"2.25", 2.25}, {"-3", -3}, {"1700000000.5", 1700000000.5}};
    for (const Case& c : cases) {
        Prefs::SetString("d", c.stored);
        EXPECT_EQ(Prefs::GetDouble("d", 5), c.value) << c.stored;
    }
    // The fraction .125 is exact in binary, so the comparison can be exact too. The text must keep
    // all 13 digits; six significant digits would lose the seconds.
    Prefs::SetDouble("d", 1741593600.125);
    EXPECT_EQ(Prefs::GetString("d"), "1741593600.125");
    EXPECT_EQ(Prefs::GetDouble("d"), 1741593600.125);
    Prefs::SetInt("as_int", 4);
    EXPECT_EQ(Prefs::GetDouble("as_int", 5), 0) << "a value that is not decimal text reads as 0";
}

TEST_F(GamePlayerPrefsTest, DatesAreBinaryTextAndLocalTimesAreNegative) {
    // A local time sets the top bit of its binary form, so the stored number is negative. The kind
    // is thus part of the text, and the value comes back as local without a second key.
    DateTime local = DateTime::Now();
    Prefs::SetDate(Prefs::PREF_LAST_PLAY_TIME, local);
    std::string text = Prefs::GetString(Prefs::PREF_LAST_PLAY_TIME);
    EXPECT_EQ(text, std::to_string(local.ToBinary()));
    EXPECT_EQ(text[0], '-');
    auto back = Prefs::GetDate(Prefs::PREF_LAST_PLAY_TIME);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ToUniversalTime(), m_Now) << "the same instant";
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);

    DateTime utc(2025, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    Prefs::SetDate(Prefs::PREF_LAST_OPEN_GAME, utc);
    EXPECT_EQ(Prefs::GetDate(Prefs::PREF_LAST_OPEN_GAME), utc);
    EXPECT_EQ(Prefs::GetDate(Prefs::PREF_LAST_OPEN_GAME)->Kind(), DateTimeKind::Utc);

    // Text that is not a number, and empty text, both give no value instead of some default date.
    Prefs::SetString("broken_date", "not a number");
    EXPECT_FALSE(Prefs::GetDate("broken_date").has_value());
    Prefs::SetString("empty_date", "");
    EXPECT_FALSE(Prefs::GetDate("empty_date").has_value());
}

TEST_F(GamePlayerPrefsTest, DateSurvivesATimeZoneChange) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may overwrite the text that getenv points to. Below, "old" is used
    // only to tell whether TZ was set.
    std::string saved = old ? old : "";
    ::setenv("TZ", "UTC-7", 1);
    ::tzset();
    // In TZ strings the sign is reversed: "UTC-7" is seven hours ahead of UTC, so 08:00 UTC is
    // stored as 15:00 local time. "UTC+5" is five hours behind, and the same instant then reads as
    // 03:00.
    Prefs::SetLastTimeNow(Prefs::PREF_LAST_PLAY_TIME);
    ::setenv("TZ", "UTC+5", 1);
    ::tzset();
    auto back = Prefs::GetDate(Prefs::PREF_LAST_PLAY_TIME);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ToUniversalTime(), m_Now);
    EXPECT_EQ(back->Hour(), 3) << "shown in the new local time";
    // The elapsed time compares instants; comparing the hours shown, 15 and 3, would give a gap of
    // twelve hours.
    EXPECT_EQ(Prefs::CheckLastTime(Prefs::PREF_LAST_PLAY_TIME), 0);
    // A variable that was not set before is removed again, not left set to empty text. tzset then
    // makes the C library take up the change.
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST_F(GamePlayerPrefsTest, CheckLastTimeCountsWholeSecondsFromTheStoredTime) {
    const char* key = Prefs::LAST_TIME_STAMINA_ADS;
    EXPECT_EQ(Prefs::CheckLastTime(key), -1) << "never written";
    Prefs::SetLastTimeNow(key);
    EXPECT_EQ(Prefs::CheckLastTime(key), 0);
    m_Now = m_Now.AddSeconds(90.9);
    EXPECT_EQ(Prefs::CheckLastTime(key), 90) << "cut toward zero";
    // The clock is now 90.9 - 200 = -109.1 seconds from the stored time. Cutting toward zero gives
    // -109, where rounding down would give -110.
    m_Now = m_Now.AddSeconds(-200);
    EXPECT_EQ(Prefs::CheckLastTime(key), -109) << "negative when the stored time is ahead of the clock";
    // A stored "0" parses as a number but counts as no time, so it gets the same -1 as a missing
    // key or unreadable text.
    Prefs::SetString(key, "0");
    EXPECT_EQ(Prefs::CheckLastTime(key), -1);
    Prefs::SetString(key, "garbage");
    EXPECT_EQ(Prefs::CheckLastTime(key), -1);
}

TEST_F(GamePlayerPrefsTest, CommaListsStartWithACommaAndHoldEachItemOnce) {
    Prefs::SetMailRead(12);
    EXPECT_EQ(Prefs::GetString(Prefs::MAIL_READ), ",12");
    Prefs::SetMailRead(12);
    EXPECT_EQ(Prefs::GetString(Prefs::MAIL_READ), ",12");
    Prefs::SetMailRead(15);
    EXPECT_EQ(Prefs::GetString(Prefs::MAIL_READ), ",12,15");

    struct Case {
        int id;
        bool read;
    };
    // Items are matched whole. 1, 2 and 5 are digits inside "12" and "15", and 121 begins with 12,
    // yet none of them is in the list; a plain text search would report the first three as read.
    const Case cases[] = {{12, true}, {15, true}, {1, false}, {2, false}, {121, false}, {5, false}};
    for (const Case& c : cases) EXPECT_EQ(Prefs::IsMailRead(c.id), c.read) << c.id;

    EXPECT_FALSE(Prefs::IsGearImageCache("g"));
    Prefs::SetGearImageCacheOk("g");
    EXPECT_TRUE(Prefs::IsGearImageCache("g"));
    // The same rule for text items: with "g" stored, "g2" is still absent.
    EXPECT_FALSE(Prefs::IsInList(Prefs::PREFT_LOAD_CACHE_GEARS, "g2"));
}

TEST_F(GamePlayerPrefsTest, MailFlagsLiveInTheGameDataRow) {
    // The row's lists are written without the leading comma of the preference lists, so the first
    // item must be found with nothing in front of it.
    auto row = UseGameData("12,21", "");
    EXPECT_FALSE(Prefs::IsMailRewardReceive(1));
    EXPECT_FALSE(Prefs::IsMailRewardReceive(2));
    EXPECT_TRUE(Prefs::IsMailRewardReceive(21));
    EXPECT_FALSE(Prefs::IsMailDelete(12)) << "an empty field holds nothing";

    Prefs::SetMailDelete(7);
    EXPECT_EQ(row->data->mail_delete, "7") << "the first id has no leading comma";
    Prefs::SetMailDelete(8);
    // Adding 7 a second time changes nothing, even though it is the first item and has no comma
    // before it.
    Prefs::SetMailDelete(7);
    EXPECT_EQ(row->data->mail_delete, "7,8");
    EXPECT_TRUE(Prefs::IsMailDelete(8));

    Prefs::SetMailRewardReceive(1);
    EXPECT_EQ(row->data->mail_rewards, "12,21,1");
    EXPECT_TRUE(DBHelper::IsSavePending()) << "saved with the row's delayed write";
    EXPECT_FALSE(Reopened()->HasKey("mail_rewards")) << "not a preference";
}

TEST_F(GamePlayerPrefsTest, MailFlagsCreateMissingUserProperties) {
    auto row = UseGameData("", "");
    // The row is cached but its property object is gone. Merely asking about a mail creates that
    // object, so a read can change the row.
    row->data.reset();
    EXPECT_FALSE(Prefs::IsMailRewardReceive(3));
    ASSERT_NE(row->data, nullptr);
    Prefs::SetMailRewardReceive(3);
    EXPECT_EQ(row->data->mail_rewards, "3");
}

TEST_F(GamePlayerPrefsTest, CountersAddOne) {
    Prefs::IncreaseOpenGameCount();
    Prefs::IncreaseOpenGameCount();
    EXPECT_EQ(Prefs::GetOpenGameCount(), 2);
    Prefs::IncreasePlayCountLevel(3);
    Prefs::IncreasePlayCountLevel(3);
    // The level number becomes part of the key, so levels count apart: 3 ends at 2, 4 at 1, and 5,
    // which was not increased, reads 0.
    Prefs::IncreasePlayCountLevel(4);
    EXPECT_EQ(Prefs::GetPlayCountLevel(3), 2);
    EXPECT_EQ(Prefs::GetPlayCountLevel(4), 1);
    EXPECT_EQ(Prefs::GetPlayCountLevel(5), 0);
    EXPECT_EQ(Prefs::GetInt("pref_click_play_count_3"), 2);
    EXPECT_EQ(Prefs::GetInt(Prefs::CLICK_PLAY_COUNT), 0) << "the per-level counters are separate keys";
}

}  // namespace

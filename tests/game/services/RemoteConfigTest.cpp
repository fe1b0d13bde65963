// Remote configuration: the local defaults, the typed getters and their missing-key answers, and the
// optional override file fetched on a worker thread and activated on the main thread.
#include <chrono>
#include <thread>

#include "ServicesTestEnv.h"
#include "engine/platform/Files.h"

namespace {

// Checks the lookup order of remote values: an activated override first, then the local default,
// then the answer for a missing key. The base fixture has already loaded the defaults, so getters
// work without any initialisation. Tests with an override write the file first, run the
// asynchronous initialisation while pumping the main-thread queue, and see the new values once
// they are activated. Log text is read back where a warning is part of the expected behaviour.
class RemoteConfigTest : public ServicesTestEnv {
protected:
    // Runs InitAsync to its end, pumping the main-thread queue the worker completes through.
    void InitAndActivate() {
        engine::Task<void> task = MyFirebase::InitAsync();
        // Polls instead of blocking, because this same thread has to run the queue for the task to
        // finish. 200 rounds with a 2 ms sleep bound the wait at roughly 0.4 s or a little more.
        for (int i = 0; i < 200 && !task.IsDone(); ++i) {
            engine::MainThreadExecutor::Instance().RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves this helper but not the calling test, which then carries on with
        // its own checks.
        ASSERT_TRUE(task.IsDone());
        task.GetResult();
        // With the backend unavailable nothing is activated, so the getters keep answering from
        // the local store.
        if (MyFirebase::m_FirebaseAvailable) MyFirebase::ActivateFetched();
    }
    // Call this before InitAsync, which is what reads the file from the test's data folder.
    void WriteOverride(const std::string& text) {
        ASSERT_TRUE(engine::WriteTextFile((m_Dir / MyFirebase::kOverrideFile).string(), text));
    }
};

TEST_F(RemoteConfigTest, LocalDefaultsAnswerTheTypedGetters) {
    struct Case {
        const char* key;
        int intDefault;
        int expected;
    };
    // Where a stored value exists, the call-site default differs from it, so a match proves the
    // store was read: request_time_out passes 99 and expects 15. In the last two rows both are
    // equal, because there the call-site default is the expected answer.
    const Case ints[] = {
        {"request_time_out", 99, 15},     {"log_last_event", 99, 3}, {"update_time_out", 99, 5},
        {"disable_exit_first_run", 1, 0},  // the local default wins over the call-site default
        {"sync_max_retry", 0, 5},         {"chest_open_type", 0, 1}, {"android_version", 0, 39},
        {"cf_merge_tut_to_main", 1, 1},  // no entry anywhere: the call-site default, with a warning
        {"ad_close_wait", 7, 7},         // 1.5 does not read as a whole number
    };
    for (const Case& c : ints)
        EXPECT_EQ(MyFirebase::GetRemoteConfigInt(c.key, c.intDefault), c.expected) << c.key;
    // The key that failed as a whole number reads correctly here, so the same entry can serve one
    // getter and not another.
    EXPECT_FLOAT_EQ(MyFirebase::GetRemoteConfigFloat("ad_close_wait", 0), 1.5f);
    EXPECT_FLOAT_EQ(MyFirebase::GetRemoteConfigFloat("irs_rv_wait", 0), 0.3f);
    EXPECT_EQ(MyFirebase::GetRemoteConfigString("server_maintain_msg", "x"), "Hello");
    // Unlike the number getters, the text getter ignores the call-site default for a missing key:
    // "Hero" is passed and an empty string comes back.
    EXPECT_EQ(MyFirebase::GetRemoteConfigString("shop_lock_hero_tut", "Hero"),
              "");  // a text key nowhere is empty
    EXPECT_EQ(MyFirebase::GetRemoteConfigString("perk_2nd_angel", ""), "PerkHeal");
    std::string log = LogText();
    EXPECT_NE(log.find("RemoteConfig: key not found cf_merge_tut_to_main"), std::string::npos);
    // The entry exists, yet a value that cannot be read as an int is logged with the same wording
    // as a missing key.
    EXPECT_NE(log.find("RemoteConfig: key not found ad_close_wait"), std::string::npos);
}

TEST_F(RemoteConfigTest, ConfigSetNameLanguagesAndTestPrefix) {
    EXPECT_EQ(MyFirebase::GetConfigSetName(), "update_39");
    EXPECT_EQ(MyFirebase::GetEnableLanguages(), (std::vector<std::string>{"en"}));
    EXPECT_FALSE(MyFirebase::IsChooseReward());
    EXPECT_EQ(MyFirebase::LANGUAGE_ENABLE(), "language_enable");
    // The flag is global and is read when a key name is built, so the same calls return prefixed
    // names from here on. It is switched back at the end.
    Constants::TEST_MODE = true;
    EXPECT_EQ(MyFirebase::GetTestPrefix(), "test_");
    EXPECT_EQ(MyFirebase::USER_SEGMENT_FILTER(), "test_user_segment_filter");
    EXPECT_EQ(MyFirebase::KEY_ADS_CONFIG(), "test_ad_config_android");
    Constants::TEST_MODE = false;
}

TEST_F(RemoteConfigTest, OverrideFileIsFetchedThenActivated) {
    // Mixes a number, texts, a fraction and a boolean, to show that each JSON type can be read
    // back; the boolean arrives as the text "true".
    WriteOverride(R"({"request_time_out": 30, "language_enable": "en,de", "configset_android_39": "set_b",
                      "ad_close_wait": 2.5, "new_flag": true})");
    InitAndActivate();
    EXPECT_TRUE(MyFirebase::m_FirebaseAvailable);
    EXPECT_EQ(MyFirebase::GetRemoteConfigInt("request_time_out", 15), 30);
    EXPECT_EQ(MyFirebase::GetRemoteConfigInt("update_time_out", 0), 5);  // not overridden: the default
    EXPECT_EQ(MyFirebase::GetEnableLanguages(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(MyFirebase::GetConfigSetName(), "set_b");
    EXPECT_FLOAT_EQ(MyFirebase::GetRemoteConfigFloat("ad_close_wait", 0), 2.5f);
    EXPECT_EQ(MyFirebase::GetRemoteConfigString("new_flag", ""), "true");
    EXPECT_EQ(MyFirebase::GetRemoteConfigString("missing_text", "d"), "");
    EXPECT_EQ(MyFirebase::GetRemoteConfigInt("missing_number", 8), 8);
}

TEST_F(RemoteConfigTest, FetchedValuesWaitForActivation) {
    WriteOverride(R"({"request_time_out": 30})");
    // The steps of InitAndActivate are repeated here without the activation, so the state between
    // fetch and activation can be observed.
    engine::Task<void> task = MyFirebase::InitAsync();
    for (int i = 0; i < 200 && !task.IsDone(); ++i) {
        engine::MainThreadExecutor::Instance().RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(task.IsDone());
    // The task is done and the file holds 30, but the default 15 still answers until
    // ActivateFetched runs.
    EXPECT_EQ(MyFirebase::GetRemoteConfigInt("request_time_out", 0), 15);
    MyFirebase::ActivateFetched();
    EXPECT_EQ(MyFirebase::GetRemoteConfigInt("request_time_out", 0), 30);
}

TEST_F(RemoteConfigTest, BrokenOverrideFileKeepsTheDefaults) {
    WriteOverride("{ not json");
    // Initialisation must still complete with an unreadable file; the failure shows in the log and
    // not as an unfinished task.
    InitAndActivate();
    EXPECT_EQ(MyFirebase::GetRemoteConfigInt("request_time_out", 0), 15);
    EXPECT_NE(LogText().find("RemoteConfig: cannot read"), std::string::npos);
}

TEST_F(RemoteConfigTest, UnavailableBackendLeavesTheLocalStore) {
    // Has to be set before InitAsync runs. A valid override is written as well, so the unchanged
    // 15 comes from the unavailable backend and not from a missing file.
    MyFirebase::SetBackendAvailableForTests(false);
    WriteOverride(R"({"request_time_out": 30})");
    InitAndActivate();
    EXPECT_FALSE(MyFirebase::m_FirebaseAvailable);
    EXPECT_EQ(MyFirebase::GetRemoteConfigInt("request_time_out", 0), 15);
    EXPECT_NE(LogText().find("backend not available, status 7"), std::string::npos);
}

TEST_F(RemoteConfigTest, SecretsAreNeverListed) {
    // The key goes in before LoadDefaultData, because the defaults table built there carries it
    // under appsflyer_key.
    MyFirebase::SetSecondAttributionKey("abcdefghijklmnopqrstuv");
    RemoteDefaults defaults = MyFirebase::LoadDefaultData();
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    EXPECT_EQ(MyFirebase::GetRemoteConfigString("appsflyer_key", ""), "abcdefghijklmnopqrstuv");
    MyFirebase::TestFetchAllValues();
    std::string log = LogText();
    EXPECT_NE(log.find("RemoteConfig: request_time_out - 15"), std::string::npos);
    EXPECT_NE(log.find("RemoteConfig: appsflyer_key - (set)"), std::string::npos);
    // The getter above still returns the real value; the listing alone replaces it with "(set)",
    // so the text must not occur anywhere in the log.
    EXPECT_EQ(log.find("abcdefghijklmnopqrstuv"), std::string::npos);
    MyFirebase::SetSecondAttributionKey("");
}

}  // namespace

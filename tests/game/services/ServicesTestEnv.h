/*
 * Gives each test an isolated world and takes it down again afterwards. SetUp creates a unique
 * folder, points the engine, preferences and log into it, fixes the clock, resets the static
 * services and then installs recorders that copy their output into the fixture's lists. Tests act
 * on the services and read those lists through helpers that first wait for worker sends to finish.
 * TearDown detaches everything that refers to the fixture before the folder is deleted.
 */
#pragma once
// A temporary data folder with its own database, preferences and log, a fixed clock, a fresh engine,
// and every service's static state reset; analytics records, breadcrumbs and attribution events are
// captured for the test to read.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "DataConnections.h"
#include "app/Constants.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadExecutor.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "services/MVGameLog.h"
#include "services/ads/LocalAdSdk.h"
#include "services/ads/MVAdUtils.h"
#include "services/analytics/AnalyticsBackend.h"
#include "services/analytics/CrashReport.h"
#include "services/remote_config/MyFirebase.h"
#include "services/segments/UserSegmentUtils.h"
#include "services/ua/MyAdjust.h"
#include "services/ua/TessaryGameUA.h"

// A derived fixture that overrides SetUp must call this one first, since its own resets and hooks
// build on the state prepared here.
class ServicesTestEnv : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDataConnections();
        static std::atomic<int> counter{0};
        // The process id keeps test programs running in parallel apart, and the counter separates
        // the tests within one process.
        m_Dir = std::filesystem::temp_directory_path() /
                ("rqm_services_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        engine::Engine::Instance().Reset();
        engine::SetDataPath(m_Dir.string());
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        engine::Resources::ClearCache();
        engine::PreferenceStore::Instance().Open((m_Dir / "prefs.json").string());
        engine::SetLogFile(LogPath());
        engine::SetInternetReachable(true);
        m_Now = engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc);
        // The clock reads m_Now at each call, so Advance is visible immediately. It captures the
        // fixture and is therefore removed in TearDown.
        engine::DateTime::SetClockOverride([this] { return m_Now; });
        // These services keep static state that outlives a fixture, so without the resets one
        // test's values would reach the next.
        DBHelper::ResetForTests();
        MVGameLog::ResetForTests();
        MyFirebase::ResetForTests();
        UserSegmentUtils::ResetForTests();
        MyAdjust::ResetForTests();
        UANetwork::ResetForTests();
        LocalAdSdk::ResetForTests();
        MVAdUtils::ResetForTests();
        Constants::TEST_MODE = false;
        // Must follow MyFirebase::ResetForTests, or the defaults loaded here would be dropped
        // again.
        MyFirebase::getInstance();  // the defaults table, as at start-up
        AnalyticsBackend::SetRecorder([this](const AnalyticsRecord& r) {
            // Records can arrive from a worker thread while the test thread reads the list.
            std::lock_guard lock(m_Mutex);
            m_Records.push_back(r);
        });
        CrashReport::SetRecorder([this](const Breadcrumb& b) { m_Crumbs.push_back(b); });
        MyAdjust::SetRecorder([this](const AttributionEvent& e) { m_Attribution.push_back(e); });
    }

    void TearDown() override {
        // Flushes while the recorders are still installed, so late sends land in a live fixture.
        // The recorders capture the fixture and are cleared next.
        MVGameLog::Flush();
        AnalyticsBackend::SetRecorder(nullptr);
        CrashReport::SetRecorder(nullptr);
        MyAdjust::SetRecorder(nullptr);
        engine::MainThreadExecutor::Instance().RunPending();
        engine::Engine::Instance().Reset();
        engine::DateTime::SetClockOverride(nullptr);
        DBHelper::ResetForTests();
        // The database and, below, the log file are released before their folder is removed.
        DBService::getInstance().Close();
        MyFirebase::ResetForTests();
        engine::SetLogFile("");
        // With an error code the removal reports failure without throwing, so a file still in use
        // does not break the tear-down.
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

    void OpenDb() {
        // Names a file that the fresh folder does not contain, so the database starts without
        // packaged content.
        DBService::SetPackagedDatabasePath((m_Dir / "missing_packaged.db").string());
        DBService::getInstance().InitDB(DBService::DB_FILE_NAME);
    }

    std::string LogPath() const { return (m_Dir / "test.log").string(); }
    // A file that cannot be opened yields an empty string, so a check that some text is absent
    // also passes when there is no file.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string LogText() const { return ReadFile(LogPath()); }

    // Events the backend received, by name, after every worker send finished.
    std::vector<AnalyticsRecord> Events(const std::string& name = "") {
        // Flushing has to come before the lock: a worker send ends in the recorder, which takes
        // the same mutex, and waiting for it while holding the lock would never end.
        MVGameLog::Flush();
        std::lock_guard lock(m_Mutex);
        std::vector<AnalyticsRecord> found;
        for (const AnalyticsRecord& r : m_Records)
            if (r.kind == AnalyticsRecord::Kind::Event && (name.empty() || r.name == name))
                found.push_back(r);
        return found;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        // Names keep their order of arrival, with repeats, so tests can compare whole sequences.
        for (const AnalyticsRecord& r : Events()) names.push_back(r.name);
        return names;
    }
    std::vector<std::pair<std::string, std::string>> Properties() {
        MVGameLog::Flush();
        std::lock_guard lock(m_Mutex);
        std::vector<std::pair<std::string, std::string>> found;
        for (const AnalyticsRecord& r : m_Records)
            if (r.kind == AnalyticsRecord::Kind::UserProperty) found.emplace_back(r.name, r.value);
        return found;
    }
    // Returns the first match or null. The pointer refers into the record passed in, so that
    // record must stay alive while it is used.
    static const AnalyticsParameter* Param(const AnalyticsRecord& r, const std::string& name) {
        for (const AnalyticsParameter& p : r.params)
            if (p.name == name) return &p;
        return nullptr;
    }
    // Pending sends are flushed first, so they cannot turn up after the clearing. Breadcrumbs and
    // attribution events are kept.
    void ClearRecords() {
        MVGameLog::Flush();
        std::lock_guard lock(m_Mutex);
        m_Records.clear();
    }

    // Runs frames of 0.1 s real time, draining both main-thread queues.
    void Frames(int count) {
        // Ten frames make one second of engine time; m_Now does not move with them.
        for (int i = 0; i < count; ++i) engine::Engine::Instance().Frame(0.1f);
    }
    // Moves the date clock without running a frame, so engine timers do not advance.
    void Advance(double seconds) { m_Now = m_Now.Add(engine::TimeSpan::FromSeconds(seconds)); }

    std::filesystem::path m_Dir;
    engine::DateTime m_Now;
    // Guards m_Records, which worker threads may append to.
    std::mutex m_Mutex;
    std::vector<AnalyticsRecord> m_Records;
    std::vector<Breadcrumb> m_Crumbs;
    std::vector<AttributionEvent> m_Attribution;
};

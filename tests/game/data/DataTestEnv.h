/*
 * Isolates tests that share process-wide state. SetUp points the engine paths, preferences and log
 * at a new folder and replaces the clock with m_Now, which a test moves by hand. It does not call
 * OpenDb, so a test or derived fixture does that when it needs the database. TearDown closes the
 * database and the log before deleting the folder that holds them.
 */
#pragma once
// A temporary data folder with its own database, preferences and log file, and the repository's static
// state reset, for each test.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DataConnections.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/PreferenceStore.h"

class DataTestEnv : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDataConnections();
        static std::atomic<int> counter{0};
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one.
        m_Dir = std::filesystem::temp_directory_path() /
                ("rqm_data_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir / "assets");
        engine::SetDataPath(m_Dir.string());
        engine::SetAssetsPath((m_Dir / "assets").string());
        DBService::SetPackagedDatabasePath((m_Dir / "assets" / "rqm_database.db").string());
        engine::PreferenceStore::Instance().Open((m_Dir / "prefs.json").string());
        engine::SetLogFile(LogPath());
        DBHelper::ResetForTests();
        m_Now = 0;
        DBHelper::SetRealTimeClock([this] { return m_Now; });
    }

    void TearDown() override {
        DBHelper::ResetForTests();
        DBService::getInstance().Close();
        engine::SetLogFile("");
        // With an error code, a failed delete does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

    // The shared service opened on this test's folder.
    DBService& OpenDb() {
        DBService& db = DBService::getInstance();
        db.InitDB(DBService::DB_FILE_NAME);
        return db;
    }

    std::string LogPath() const { return (m_Dir / "test.log").string(); }
    std::string LogText() const {
        // Reads the file again on each call; a missing file gives an empty text.
        std::ifstream in(LogPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string DbPath() const { return (m_Dir / "rqm_database.db").string(); }

    std::filesystem::path m_Dir;
    double m_Now = 0;
};

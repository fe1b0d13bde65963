/*
 * Runs each derived test in a fresh folder and puts the global data path back afterwards. SetUp
 * redirects the path before Db() opens a database on first use, and TearDown closes that database
 * before deleting the folder.
 */
#pragma once
// A temporary folder per test, with a database service of the test's own opened inside it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/DBService.h"
#include "engine/core/Paths.h"

class TableTestDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, the counter keeps tests within one process
        // apart.
        static std::atomic<int> counter{0};
        m_Dir = std::filesystem::temp_directory_path() /
                ("rqm_tables_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        m_PreviousDataPath = engine::DataPath();
        engine::SetDataPath(m_Dir.string());
        // SetUp creates no such file in the emptied folder.
        DBService::SetPackagedDatabasePath((m_Dir / "no_shipped_copy.db").string());
    }

    void TearDown() override {
        // Still null when the test never called Db().
        if (m_Db) m_Db->Close();
        m_Db.reset();
        engine::SetDataPath(m_PreviousDataPath);
        // With an error code passed, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

    DBService& Db() {
        if (!m_Db) {
            m_Db = std::make_unique<DBService>();
            m_Db->InitDB("tables_test.db");
        }
        return *m_Db;
    }

    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path m_Dir;
    std::string m_PreviousDataPath;
    std::unique_ptr<DBService> m_Db;
};

#pragma once
// A test on the shipped database in a scratch data folder of its own, for the scenes that play with the
// game's real rows (guns, heroes, enemies).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/DBHelper.h"
#include "data/DBService.h"

namespace arenatest {

class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        m_Data = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Data);
        std::filesystem::create_directories(m_Data);
        DBService::SetPackagedDatabasePath(std::string(GAME_BUILD_DIR) + "/rqm_database.db");
        DBHelper::ResetForTests();
    }
    void TearDown() override {
        DBHelper::ResetForTests();
        std::filesystem::remove_all(m_Data);
    }
    std::filesystem::path m_Data;
};

}  // namespace arenatest

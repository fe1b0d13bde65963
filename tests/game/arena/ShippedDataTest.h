#pragma once
// A test on the shipped database in a scratch data folder of its own, for the scenes that play with the
// game's real rows (guns, heroes, enemies). `Base` is the gtest fixture it extends (a parameterised one too).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/DBHelper.h"
#include "data/DBService.h"

namespace arenatest {

template <typename Base = ::testing::Test>
class ShippedData : public Base {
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

using ShippedDataTest = ShippedData<>;

}  // namespace arenatest

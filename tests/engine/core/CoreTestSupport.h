/*
 * Resets the engine, object pool and resource cache, all shared by the whole process, before and
 * after each test, so that no test sees what another left behind. Log lines go from the listener
 * into a list under a mutex, and tests read copies of it. A derived fixture with its own SetUp
 * must call this one.
 */
#pragma once
// Shared fixture of the core tests: a fresh engine, a private assets folder and a log capture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace coretest {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Instance().Reset();
        engine::ObjectPool::Instance().Clear();
        engine::Resources::ClearCache();
        // The process id keeps test programs running side by side out of each other's folders, and
        // the test name separates tests within one process.
        m_Assets = std::filesystem::temp_directory_path() /
                   ("core-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Assets);
        std::filesystem::create_directories(m_Assets);
        engine::SetAssetsPath(m_Assets.string());
        engine::SetLogToStderr(false);
        engine::SetLogListener([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(m_LogMutex);
            // Info lines are dropped here, and the text is copied because the view need not
            // outlive the call.
            if (level != engine::LogLevel::Info) m_Log.emplace_back(text);
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture does.
        engine::SetLogListener({});
        engine::Engine::Instance().Reset();
        engine::ObjectPool::Instance().Clear();
        engine::Resources::ClearCache();
        std::filesystem::remove_all(m_Assets);
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        auto file = m_Assets / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Warnings and errors logged so far.
    std::vector<std::string> Logged() {
        std::lock_guard lock(m_LogMutex);
        return m_Log;
    }
    // Counts lines, not occurrences: a line holding the part twice adds 1. It walks a copy, so the
    // mutex is free during the search.
    int LoggedContaining(const std::string& part) {
        int n = 0;
        for (const auto& line : Logged()) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    void ClearLog() {
        std::lock_guard lock(m_LogMutex);
        m_Log.clear();
    }
    static void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) engine::Engine::Instance().Frame(dt);
    }

    std::filesystem::path m_Assets;
    std::mutex m_LogMutex;
    std::vector<std::string> m_Log;
};

// Records hook calls into a shared list as "<tag>.<Hook>".
struct HookLog {
    std::vector<std::string> calls;
    void Add(const std::string& s) { calls.push_back(s); }
    void Clear() { calls.clear(); }
};

}  // namespace coretest

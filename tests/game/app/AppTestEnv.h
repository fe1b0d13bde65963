/*
 * Builds picture and sound bytes in memory and gives each test an engine that reads and writes
 * just inside a temporary folder. SetUp points the asset, data, preference and database paths into
 * that folder before it resets the engine, so nothing started by the reset can see the shipped
 * files. A test then writes its assets, opens the database if it needs one, and drives the engine
 * with the stepping helpers. Warnings and errors gather in a list behind a mutex, which tests
 * search by text. TearDown detaches the log and closes the database before it deletes the folder.
 */
#pragma once
// A fresh engine with its runtime (tweens, sprite and clip loaders), the shell's components registered,
// a private assets and data folder, preferences, a log capture and the repository reset, for each test.
// Helpers write templates, scenes, sounds and PNG pictures into the private assets folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DataConnections.h"
#include "app/AppComponents.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/tween/TweenManager.h"

namespace apptest {

// PNG bytes of a w x h opaque picture (stored deflate blocks; no compression needed for tests).
inline std::string MakePng(uint32_t w, uint32_t h) {
    // The checksum is worked out bit by bit without a table. The term 0u - (crc & 1u) is all ones
    // when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
    auto crc32 = [](const std::string& data) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char c : data) {
            crc ^= c;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    };
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    };
    // The length counts the data alone, while the checksum covers the type and the data.
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
    };
    std::string raw;
    for (uint32_t y = 0; y < h; ++y) {
        // Each row starts with filter byte 0, meaning unfiltered, so raw holds h * (1 + 4 * w)
        // bytes: 18 for a 2 x 2 picture.
        raw += '\0';
        for (uint32_t x = 0; x < w; ++x) raw += std::string{char(200), char(80), char(40), char(255)};
    }
    std::string z = "\x78\x01";
    size_t pos = 0;
    do {
        // A stored block keeps its length in 16 bits, so longer data is split. 100000 bytes become
        // a block of 65535 and a last one of 34465.
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // The low bit marks the final block and the zero bits above it mean stored. The length
        // follows with its low byte first, then its complement, which a decoder compares with it.
        z += char(last ? 1 : 0);
        z += char(n & 0xFF);
        z += char(n >> 8);
        z += char(~n & 0xFF);
        z += char((~n >> 8) & 0xFF);
        z += raw.substr(pos, n);
        pos += n;
    } while (pos < raw.size());
    // This is the Adler-32 sum that closes a zlib stream. It runs over the uncompressed bytes, not
    // over the blocks, and is stored high byte first.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    z += be32((b << 16) | a);
    // After the size come 8 bits for each channel and colour type 6, which is RGBA and matches the
    // four bytes written for each pixel.
    std::string ihdr = be32(w) + be32(h) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

// A mono 16-bit WAV of silence lasting `seconds`.
inline std::string MakeWav(double seconds) {
    const uint32_t rate = 8000;
    // The fraction of a sample is cut off. Half a second gives 4000 samples, which is 8000 bytes
    // of data.
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    auto le32 = [](uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    };
    auto le16 = [](uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    const uint32_t dataSize = samples * 2;
    // The RIFF size leaves out its own 8-byte start, so it is the 44-byte header less 8, plus the
    // data. The format fields say PCM, one channel, two bytes for each sample.
    return "RIFF" + le32(36 + dataSize) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
           le32(rate * 2) + le16(2) + le16(16) + "data" + le32(dataSize) + std::string(dataSize, '\0');
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDataConnections();
        static std::atomic<int> counter{0};
        // The process id separates test processes and the counter separates the tests within one,
        // so no two running tests share a folder. Anything left under the same name by an earlier
        // process is removed first.
        m_Dir = std::filesystem::temp_directory_path() /
                ("rqm_app_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir / "assets");
        std::filesystem::create_directories(m_Dir / "data");
        engine::SetAssetsPath((m_Dir / "assets").string());
        engine::SetDataPath((m_Dir / "data").string());
        engine::PreferenceStore::Instance().Open((m_Dir / "data" / "prefs.json").string());
        DBService::SetPackagedDatabasePath((m_Dir / "assets" / "rqm_database.db").string());
        DBHelper::ResetForTests();
        // The clock stands still at 0, so results that depend on it do not vary from run to run.
        DBHelper::SetRealTimeClock([] { return 0.0; });
        ResetEngine();
        engine::SetInternetReachable(true);
        engine::SetLogToStderr(false);
        engine::SetLogListener([this](engine::LogLevel level, std::string_view text) {
            // The lock keeps the list whole when a line is logged from a thread other than the
            // test's.
            std::lock_guard lock(m_LogMutex);
            if (level != engine::LogLevel::Info) m_Log.emplace_back(text);
        });
    }

    void TearDown() override {
        // The listener captures this fixture, so it goes first; whatever the rest of the teardown
        // logs is not recorded.
        engine::SetLogListener({});
        ResetEngine();
        DBHelper::ResetForTests();
        DBService::getInstance().Close();
        engine::SetInternetReachable(true);
        std::error_code ec;
        // Passing an error code keeps a failed delete from throwing out of the teardown.
        std::filesystem::remove_all(m_Dir, ec);
    }

    // Runs in both SetUp and TearDown, so a test neither inherits nor leaves behind objects,
    // tweens, pooled items, cached assets or a changed time scale. The runtime and the app
    // components are installed last, after everything has been cleared.
    void ResetEngine() {
        engine::Engine::Instance().Reset();
        engine::TweenManager::Instance().KillAll();
        engine::ObjectPool::Instance().Clear();
        engine::Resources::ClearCache();
        engine::AudioClip::ClearCache();
        engine::Sprite::ClearCache();
        engine::Time::SetTimeScale(1);
        engine::InstallEngineRuntime(nullptr);
        RegisterAppComponents();
    }

    void WriteAsset(const std::string& relative, const std::string& bytes) {
        auto file = m_Dir / "assets" / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps picture and sound bytes free of newline translation, and the temporary
        // stream closes the file before the call returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A folder of the shipped assets copied into the test's own assets (nothing when it is not shipped).
    void CopyShippedAssets(const std::string& relative) {
        const auto from = std::filesystem::path(GAME_ASSETS_DIR) / relative;
        if (!std::filesystem::exists(from)) return;
        const auto to = m_Dir / "assets" / relative;
        std::filesystem::create_directories(to);
        // Existing files are overwritten, so a test that wants its own version of a shipped file
        // must write it after this copy.
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive |
                                            std::filesystem::copy_options::overwrite_existing);
    }
    void WriteEmptyScene(const std::string& name) {
        WriteAsset("Scenes/" + name + ".json", "{\"objects\": []}");
    }

    void OpenDb() { DBService::getInstance().InitDB(DBService::DB_FILE_NAME); }

    // Steps frames of `dt` real seconds.
    void Step(float seconds, float dt = 0.02f) {
        // The small margin stops rounding in the summed time from adding a frame: 0.1 s at 0.02 s
        // is five frames. A length that is not a multiple is rounded up, so 0.05 s takes three.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine::Engine::Instance().Frame(dt);
    }
    // Steps frames until `done` holds or `maxFrames` have passed; answers whether it held. Waits a little
    // between frames so loopback HTTP replies can arrive.
    template <typename Pred>
    bool StepUntil(Pred done, int maxFrames = 400) {
        // The condition is tested before the first frame and more than once in each round, so it
        // must have no side effects. At the default limit the pauses alone allow about two real
        // seconds of waiting.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine::Engine::Instance().Frame(0.02f);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    bool LogContains(const std::string& part) {
        std::lock_guard lock(m_LogMutex);
        for (const auto& line : m_Log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path m_Dir;
    // Guards m_Log, so a test that reads the list directly while other threads may log has to hold
    // it too.
    std::mutex m_LogMutex;
    std::vector<std::string> m_Log;
};

}  // namespace apptest

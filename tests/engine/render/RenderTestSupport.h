/*
 * Lets a render test run without a display, compare pixels and check what was logged. A test sets
 * the drivers before SDL starts, draws, then passes the pixels it reads back through PixelAt to
 * Near, whose failure message shows both colours. LogCapture redirects the engine log through a
 * process-wide call, so keep one capture alive at a time.
 */
#pragma once
// Shared pieces of the render tests: a headless SDL set-up, pixel reads and a log capture.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace rendertest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Keeps a direct run of the test binary as headless as the CTest one.
inline void UseDummyDrivers() {
    // The last argument 0 keeps a driver the environment already names, so a run can still choose
    // another one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
}

inline Rgba PixelAt(const std::vector<std::uint8_t>& rgba, engine::Size2i size, int x, int y) {
    // Four bytes a pixel, row after row: in a 128-wide image (2, 3) starts at (3 * 128 + 2) * 4 =
    // 1544. Nothing checks the range here, so x and y must lie inside size.
    size_t i = (static_cast<size_t>(y) * size.w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

inline Rgba ReadPixel(engine::RenderDevice& device, int x, int y) {
    std::vector<std::uint8_t> rgba;
    engine::Size2i size;
    EXPECT_TRUE(device.ReadLastFrame(rgba, size));
    // Outside the frame the result is all zero, the same as a transparent black pixel.
    if (x < 0 || y < 0 || x >= size.w || y >= size.h) return {};
    return PixelAt(rgba, size, x, y);
}

inline ::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 2) {
    auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure() << "pixel (" << actual.r << "," << actual.g << "," << actual.b
                                             << "," << actual.a << ") expected (" << expected.r << ","
                                             << expected.g << "," << expected.b << "," << expected.a << ")";
    }
    return ::testing::AssertionSuccess();
}

inline std::filesystem::path TempFolder(const std::string& name) {
    auto path =
        std::filesystem::temp_directory_path() / ("engine_render_" + name + "_" + std::to_string(getpid()));
    // Clears what an earlier call with the same name left, in this process or in one that had the
    // same id.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// Sends the engine log to a file for the object's lifetime and reads it back.
class LogCapture {
public:
    explicit LogCapture(const std::string& name) : m_Path(TempFolder(name) / "log.txt") {
        engine::SetLogFile(m_Path.string());
    }
    ~LogCapture() { engine::SetLogFile(""); }
    std::vector<std::string> Lines() const {
        std::ifstream in(m_Path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    int CountContaining(const std::string& text) const {
        int count = 0;
        // A line counts once, however often the text occurs in it.
        for (const auto& line : Lines()) count += line.find(text) != std::string::npos;
        return count;
    }

private:
    std::filesystem::path m_Path;
};

}  // namespace rendertest

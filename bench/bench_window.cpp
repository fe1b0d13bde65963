// bench_window: the developer arena drawn in a real window by SDL's software renderer (under a private
// Xvfb display when there is no display), as a player without a GPU driver sees it. Two rooms: TestArena
// as it is, and the heavy arena (100 enemies and 600 bullets in the air). Each is left to settle, then its
// frames are stepped as fast as they go, with no frame pacer, and timed over their wall time; a frame is
// everything the game does in one, its drawing and its present included.
// Lines: "window TestArena fps: F" and "window heavy arena fps: F", with min / median / max of the runs.
// `--screenshot-dir DIR` also writes the last frame of each room there (window_TestArena.png,
// window_heavy.png), to look at what was timed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/ArenaHarness.h"
#include "bench/Crowd.h"
#include "bench/PrivateDisplay.h"
#include "engine/render/SdlWindowDevice.h"

namespace {

constexpr int kSettleFrames = 180;
constexpr int kTimedFrames = 300;
constexpr int kRuns = 3;

struct Figures {
    std::vector<double> fps;
    void Print(const char* room) {
        std::sort(fps.begin(), fps.end());
        if (fps.empty()) return;
        std::printf("window %s fps: %.1f (min %.1f, median %.1f, max %.1f over %zu runs of %d frames)\n", room,
                    fps[fps.size() / 2], fps.front(), fps[fps.size() / 2], fps.back(), fps.size(), kTimedFrames);
    }
};

// Frames a second over kTimedFrames frames stepped back to back.
double TimeFrames(arena::ArenaHarness& arena, HeroController* hero, bool heavy) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < kTimedFrames; ++i) {
        if (heavy) bench::TopUpBullets(*hero, bench::kBullets);
        arena.Frame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds > 0 ? kTimedFrames / seconds : 0;
}

// One room in a fresh window; false when the window or the arena could not be made.
bool MeasureRoom(const std::filesystem::path& data, bool heavy, Figures& figures,
                 const std::filesystem::path& screenshotDir) {
    auto device = engine::SdlWindowDevice::Create(1280, 720, "bench_window");
    if (!device) return false;
    if (!device->IsSoftware()) std::fprintf(stderr, "bench_window: the window did not get the software renderer\n");
    engine::SdlWindowDevice* window = device.get();
    arena::ArenaHarness arena(GAME_ASSETS_DIR, data.string(), std::move(device));
    if (!arena.LoadArena()) return false;
    arena.Frames(60);
    ArenaDirector* director = arena::ArenaHarness::Director();
    HeroController* hero = director ? director->GetHero() : nullptr;
    if (!hero || !hero->m_PrefabMainBullet) return false;
    if (heavy) bench::SpawnCrowd(*director);
    arena.Frames(kSettleFrames);
    for (int run = 0; run < kRuns; ++run) figures.fps.push_back(TimeFrames(arena, hero, heavy));
    if (!screenshotDir.empty()) {
        const auto file = screenshotDir / (heavy ? "window_heavy.png" : "window_TestArena.png");
        if (!window->CaptureToPng(file.string())) std::fprintf(stderr, "bench_window: cannot write %s\n", file.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path screenshotDir;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--screenshot-dir" && i + 1 < argc) {
            screenshotDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_window [--screenshot-dir DIR]\n");
            return 2;
        }
    }
    bench::PrivateDisplay display;
    unsetenv("SDL_VIDEODRIVER");  // a real window, not the dummy driver tests use
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::SetLogToStderr(false);
    const auto data = std::filesystem::temp_directory_path() / ("bench_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Figures arenaFigures, heavyFigures;
    const bool ok = MeasureRoom(data, false, arenaFigures, screenshotDir) && MeasureRoom(data, true, heavyFigures, screenshotDir);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (!ok) {
        std::fprintf(stderr, "bench_window: no window, no arena, or no armed hero\n");
        return 1;
    }
    arenaFigures.Print("TestArena");
    heavyFigures.Print("heavy arena");
    return 0;
}

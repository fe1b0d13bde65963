// build/tools/playbot: plays the game the way a player would, through the keys and the pointer, with
// the game's own frame loop and switches. See PlayBot.h; its own switches are --missions N, --lose,
// --seed S, --screenshot FILE, --tutorial-screenshot FILE, --pause-resume, --abandon, --hero NAME,
// --pick-hero NAME, --world N and --event NAME.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameOptions.h"
#include "data/DBService.h"
#include "GameRunner.h"
#include "PlayBot.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<PlayBotOptions> bot = TakePlayBotOptions(args, error);
    if (!bot) {
        std::fprintf(stderr, "playbot: %s\n", error.c_str());
        return kExitBadStart;
    }
    std::vector<char*> gameArgv{argv[0]};
    for (std::string& arg : args) gameArgv.push_back(arg.data());
    std::optional<GameOptions> options = ParseGameOptions(static_cast<int>(gameArgv.size()), gameArgv.data(), error);
    if (!options) {
        std::fprintf(stderr, "playbot: %s\n", error.c_str());
        return kExitBadStart;
    }
    if (options->help) {
        std::fputs(GameOptionsUsage().c_str(), stdout);
        std::fputs("  --missions N        runs to play from wherever the boot lands (default 1)\n"
                   "  --world N           pick world N (1 to 8, or 1000: the endless tower on its tab) on the world map\n"
                   "                      through its buttons before the first run\n"
                   "  --event NAME        play the event dungeon NAME: EVENTS on Home, its play button, back Home after\n"
                   "  --lose              stand in every fight until the hero dies\n"
                   "  --seed S            fix every random source\n"
                   "  --screenshot FILE   the frame when the first room of a world (not the tutorial) is half cleared\n"
                   "  --screenshot-room N  with --screenshot: the Nth room of the run instead (a boss room: 1.5 s into the boss fight)\n"
                   "  --tutorial-screenshot FILE  the frame of the first tutorial step's hand guide, and FILE_page\n"
                   "                      of the hold-the-device page\n"
                   "  --pause-resume      pause mid-room with the pause button, then resume from the popup\n"
                   "  --abandon           pause mid-room and abandon the run from the popup\n"
                   "  --hero NAME         play this hero of the account (a hero name code, such as Gunnar)\n"
                   "  --pick-hero NAME    pick (and unlock) this hero on the loadout screen through its buttons first\n"
                   "  --kill-after-rooms N  kill the game (SIGKILL) once N rooms of a run (the tutorial too) are cleared\n",
                   stdout);
        return kExitOk;
    }
    std::string lastFrame;
    if (!bot->screenshotFile.empty() || !bot->tutorialScreenshotFile.empty()) {
        // A frame is drawn only when a screenshot is asked for; the game's own last-frame capture goes to
        // a scratch file so that it does not replace the one taken mid-run.
        lastFrame = (std::filesystem::temp_directory_path() / ("playbot_last_" + std::to_string(::getpid()) + ".png")).string();
        options->screenshotFile = lastFrame;
    }
    // The shipped database is built next to the game, one folder above the tools.
    std::error_code error_code;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error_code);
    std::filesystem::path shipped = exe.parent_path().parent_path() / DBService::DB_FILE_NAME;
    if (!error_code && std::filesystem::exists(shipped, error_code)) DBService::SetPackagedDatabasePath(shipped.string());
    if (bot->seed) SeedRandomSources(*bot->seed);
    PlayBot player(*bot);
    const int code = RunGame(*options, [&player] { return player.AfterFrame(); });
    if (!lastFrame.empty()) {
        std::error_code ignored;
        std::filesystem::remove(lastFrame, ignored);
    }
    std::printf("mission speed x realtime: %.1f\n", player.SpeedOverRealtime());
    if (code != kExitOk) return code;
    return player.Succeeded() ? kExitOk : 1;
}

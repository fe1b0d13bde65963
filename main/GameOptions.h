#pragma once
// Command-line switches of the game executable. Tests and tools rely on them: keep them stable.
#include <cstdint>
#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    bool help = false;             // --help: print the switches and exit 0
    std::string dataDir;           // --data-dir; empty: the default data folder
    std::string assetsDir;         // --assets-dir; empty: the built-in content folder
    std::string startScene = "SplashScreen";  // --scene
    std::string logFile;           // --log
    double maxSeconds = 0;         // --max-seconds; 0: no limit
    std::string exitOnScene;       // --exit-on-scene
    std::string screenshotFile;    // --screenshot
    std::string inputScript;       // --input-script
    std::string serverUrl;         // --server (the Dev mode's game-server and hub address)
    std::string loginEmail;        // --login-email
    std::string loginPassword;     // --login-password
    std::string storeOutcome = "success";  // --store-outcome: how the local store ends a purchase
    bool advertsComplete = false;  // --adverts-complete: the local advert layer has adverts that complete
    bool testMode = false;         // --test-mode: a test build, whose developer tools stay in their scenes
    int width = 1280;
    int height = 720;
    float frameTime = 1.0f / 60.0f;  // --frame-time: the simulated frame length of headless runs
    std::optional<uint32_t> seed;    // --seed: every source of chance starts from it; none: a fresh draw
    std::string clockStart;          // --clock-start: the clock starts at this instant; empty: the system clock
};

// Exit codes of the game executable.
enum GameExitCode {
    kExitOk = 0,
    kExitBadStart = 2,         // a bad switch, an unusable path, or the first scene could not load
    kExitSceneNotReached = 3,  // --max-seconds ran out before --exit-on-scene
    kExitScreenshotFailed = 4  // the run ended but --screenshot could not be written
};

// Parses argv. On a bad or unknown switch, fills `error` and answers nothing.
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string& error);
// One line per switch.
std::string GameOptionsUsage();
// Checks the paths the run will write before anything starts: the log file, the data folder (made when
// missing) and the screenshot's folder. Answers the first problem as one line, or nothing.
std::optional<std::string> CheckGamePaths(const GameOptions& options);

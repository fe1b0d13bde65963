#pragma once
// Command-line switches of the game executable. Tests and tools rely on them: keep them stable.
#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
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
    int width = 1280;
    int height = 720;
    float frameTime = 1.0f / 60.0f;  // --frame-time: the simulated frame length of headless runs
};

// Parses argv. On a bad or unknown switch, fills `error` and answers nothing.
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string& error);
std::string GameOptionsUsage();

#include "GameOptions.h"

#include <functional>
#include <map>

#include "engine/platform/Invariant.h"

namespace {

using ValueSetter = std::function<bool(GameOptions&, const std::string&)>;

bool SetPositiveInt(int& out, const std::string& text) {
    int value = 0;
    if (!engine::TryParseInt(text, value) || value <= 0) return false;
    out = value;
    return true;
}

const std::map<std::string, ValueSetter>& ValueSwitches() {
    static const std::map<std::string, ValueSetter> switches = {
        {"--data-dir", [](GameOptions& o, const std::string& v) { o.dataDir = v; return true; }},
        {"--assets-dir", [](GameOptions& o, const std::string& v) { o.assetsDir = v; return true; }},
        {"--scene", [](GameOptions& o, const std::string& v) { o.startScene = v; return !v.empty(); }},
        {"--log", [](GameOptions& o, const std::string& v) { o.logFile = v; return true; }},
        {"--exit-on-scene", [](GameOptions& o, const std::string& v) { o.exitOnScene = v; return true; }},
        {"--screenshot", [](GameOptions& o, const std::string& v) { o.screenshotFile = v; return true; }},
        {"--input-script", [](GameOptions& o, const std::string& v) { o.inputScript = v; return true; }},
        {"--server", [](GameOptions& o, const std::string& v) { o.serverUrl = v; return true; }},
        {"--login-email", [](GameOptions& o, const std::string& v) { o.loginEmail = v; return true; }},
        {"--login-password", [](GameOptions& o, const std::string& v) { o.loginPassword = v; return true; }},
        {"--width", [](GameOptions& o, const std::string& v) { return SetPositiveInt(o.width, v); }},
        {"--height", [](GameOptions& o, const std::string& v) { return SetPositiveInt(o.height, v); }},
        {"--max-seconds",
         [](GameOptions& o, const std::string& v) {
             double value = 0;
             if (!engine::TryParseFloat(v, value) || value < 0) return false;
             o.maxSeconds = value;
             return true;
         }},
        {"--frame-time",
         [](GameOptions& o, const std::string& v) {
             double value = 0;
             if (!engine::TryParseFloat(v, value) || value <= 0 || value > 1) return false;
             o.frameTime = static_cast<float>(value);
             return true;
         }},
    };
    return switches;
}

}  // namespace

std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string& error) {
    GameOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        auto it = ValueSwitches().find(arg);
        if (it == ValueSwitches().end()) {
            error = "unknown switch: " + arg;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return std::nullopt;
        }
        std::string value = argv[++i];
        if (!it->second(options, value)) {
            error = "bad value for " + arg + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}

std::string GameOptionsUsage() {
    return "usage: game [--headless] [--data-dir DIR] [--scene NAME] [--log FILE] [--max-seconds S]\n"
           "            [--exit-on-scene NAME] [--screenshot FILE] [--input-script FILE]\n"
           "            [--server URL] [--login-email E] [--login-password W]\n"
           "            [--width W] [--height H] [--frame-time SECONDS] [--assets-dir DIR]\n";
}

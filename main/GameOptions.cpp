/*
 * Turns the command line into a GameOptions, prints the help text and probes the paths a run will
 * write. One table of switches drives both parsing and help: each row holds its name, its help
 * line and either a flag to raise or a setter that stores and judges a value. Parsing stops at the
 * first problem and returns no options, so a setter may store a value before refusing it. Paths
 * are checked separately, after parsing, because that step touches the disk and can create the
 * data folder.
 */
#include "GameOptions.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/Invariant.h"

namespace {

using ValueSetter = std::function<bool(GameOptions&, const std::string&)>;

// A row fills either `flag` or `set`. The parser looks at `flag` first and calls `set` only when
// it is null, so a row with neither would call an empty function and throw.
struct Switch {
    const char* name;
    const char* value;  // nullptr: a flag without a value
    const char* help;
    ValueSetter set;    // for switches with a value
    bool GameOptions::*flag = nullptr;
};

// `out` changes only on success, so a refused width or height leaves the previous number in place.
bool SetPositiveInt(int& out, const std::string& text) {
    int value = 0;
    if (!engine::TryParseInt(text, value) || value <= 0) return false;
    out = value;
    return true;
}

// "http://host[:port][/path]" or the same with https: anything else would only fail later, at the sign-in,
// as a server that cannot be reached.
bool IsServerUrl(const std::string& text) {
    std::string rest;
    for (const char* scheme : {"http://", "https://"})
        if (text.rfind(scheme, 0) == 0) rest = text.substr(std::char_traits<char>::length(scheme));
    const size_t end = rest.find('/');
    const std::string authority = rest.substr(0, end);
    // With no colon this is npos, so the host below is the whole authority and the port check is
    // skipped.
    const size_t colon = authority.rfind(':');
    const std::string host = authority.substr(0, colon);
    if (host.empty()) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    if (colon != std::string::npos) {
        int port = 0;
        if (!engine::TryParseInt(authority.substr(colon + 1), port) || port < 1 || port > 65535) return false;
    }
    // The host has passed a stricter test by now; this pass matters for the path, where a space or
    // tab is refused.
    for (char c : rest)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// The setter outlives this call inside the table, so it captures the member pointer and
// `allowEmpty` by value. An empty text is refused only where `allowEmpty` is false, as for the
// first scene, which must have a name.
ValueSetter Text(std::string GameOptions::*field, bool allowEmpty = true) {
    return [field, allowEmpty](GameOptions& o, const std::string& v) {
        o.*field = v;
        return allowEmpty || !v.empty();
    };
}

const std::vector<Switch>& Switches() {
    // Built once, on the first call, and never changed afterwards, so the pointers FindSwitch
    // hands out stay valid. The order of the rows is the order of the help lines.
    static const std::vector<Switch> switches = {
        {"--help", nullptr, "print these switches and exit", {}, &GameOptions::help},
        {"--headless", nullptr, "run without a window or sound, stepping frames as fast as possible", {},
         &GameOptions::headless},
        {"--data-dir", "DIR", "the player's data folder (made when missing)", Text(&GameOptions::dataDir)},
        {"--assets-dir", "DIR", "the content folder (default: the built-in assets)", Text(&GameOptions::assetsDir)},
        {"--scene", "NAME", "the first scene (default SplashScreen)", Text(&GameOptions::startScene, false)},
        {"--log", "FILE", "append every diagnostic line to FILE", Text(&GameOptions::logFile)},
        {"--max-seconds", "S", "stop after S seconds of real time (0: no limit, the default)",
         [](GameOptions& o, const std::string& v) {
             double value = 0;
             if (!engine::TryParseFloat(v, value) || value < 0) return false;
             o.maxSeconds = value;
             return true;
         }},
        {"--exit-on-scene", "NAME", "exit 0 once scene NAME has started (3 if --max-seconds runs out first)",
         Text(&GameOptions::exitOnScene)},
        {"--screenshot", "FILE", "write the last frame as PNG on exit (exit 4 if it cannot be written)",
         Text(&GameOptions::screenshotFile)},
        {"--input-script", "FILE", "play scripted keys and pointer input (format: engine/README.md, input)",
         Text(&GameOptions::inputScript)},
        {"--server", "URL", "the game server and hub address (the stand-in: http://127.0.0.1:PORT)",
         [](GameOptions& o, const std::string& v) {
             o.serverUrl = v;
             return IsServerUrl(v);
         }},
        {"--login-email", "E", "answer the hub login with this e-mail", Text(&GameOptions::loginEmail)},
        {"--login-password", "W", "and this password", Text(&GameOptions::loginPassword)},
        {"--store-outcome", "OUTCOME", "how the local store ends a purchase: success (default), cancel or fail",
         [](GameOptions& o, const std::string& v) {
             o.storeOutcome = v;
             return v == "success" || v == "cancel" || v == "fail";
         }},
        {"--adverts-complete", nullptr, "the local advert layer has rewarded adverts that play to the end", {},
         &GameOptions::advertsComplete},
        {"--test-mode", nullptr, "run as a test build: the developer panels and the in-run test overlay stay", {},
         &GameOptions::testMode},
        {"--width", "W", "window width in pixels (default 1280)",
         [](GameOptions& o, const std::string& v) { return SetPositiveInt(o.width, v); }},
        {"--height", "H", "window height in pixels (default 720)",
         [](GameOptions& o, const std::string& v) { return SetPositiveInt(o.height, v); }},
        {"--frame-time", "SECONDS", "the simulated frame length of headless runs (default 1/60)",
         [](GameOptions& o, const std::string& v) {
             double value = 0;
             // Zero is refused and exactly 1 is accepted, so a headless frame never simulates more
             // than one second.
             if (!engine::TryParseFloat(v, value) || value <= 0 || value > 1) return false;
             o.frameTime = static_cast<float>(value);
             return true;
         }},
        {"--seed", "S", "start every source of chance from S, so a run meets the same rooms and drops again",
         [](GameOptions& o, const std::string& v) {
             int value = 0;
             // Read as an int, so seeds run from 0 to the largest int. Zero is a real seed,
             // distinct from leaving the switch out, because the field is optional.
             if (!engine::TryParseInt(v, value) || value < 0) return false;
             o.seed = static_cast<uint32_t>(value);
             return true;
         }},
        {"--clock-start", "TIME", "start the clock at this instant (ISO 8601, UTC unless it names a zone) and let "
         "it run on: dated seasons and daily resets as on that day",
         [](GameOptions& o, const std::string& v) {
             o.clockStart = v;
             // RunGame parses this text again and dereferences the result unchecked, so an
             // unreadable time must be refused here.
             return engine::DateTime::Parse(v).has_value();
         }},
    };
    return switches;
}

const Switch* FindSwitch(const std::string& name) {
    for (const Switch& s : Switches())
        if (name == s.name) return &s;
    return nullptr;
}

// A file we may create or append to: its folder exists and a write there succeeds.
bool CanWriteFile(const std::filesystem::path& file) {
    std::error_code error;
    // A bare name such as "shot.png" has no parent path and is looked up in the current folder.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::is_directory(folder, error)) return false;
    if (std::filesystem::is_directory(file, error)) return false;
    // Must be asked before the probe, which creates a missing file. Append mode keeps the content
    // of an existing one, and only a file the probe made is removed.
    bool existed = std::filesystem::exists(file, error);
    { std::ofstream probe(file, std::ios::app); if (!probe) return false; }
    if (!existed) std::filesystem::remove(file, error);
    return true;
}

bool CanUseFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error is not read here; the folder test that follows decides, whether the folder was
    // just made or already there.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return false;
    return CanWriteFile(folder / ".write-check");
}

}  // namespace

std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string& error) {
    GameOptions options;
    // Starts at 1 to skip the program name. A switch given twice keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const Switch* s = FindSwitch(arg);
        if (!s) {
            error = "unknown switch: " + arg + " (see --help)";
            return std::nullopt;
        }
        if (s->flag) {
            options.*(s->flag) = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return std::nullopt;
        }
        // The next argument is taken as it stands, even if it looks like a switch: "--log
        // --headless" logs to a file named "--headless". Advancing `i` keeps the value from being
        // read as a switch itself.
        std::string value = argv[++i];
        if (!s->set(options, value)) {
            error = "bad value for " + arg + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}

std::string GameOptionsUsage() {
    std::string text = "usage: game [switches]\n";
    for (const Switch& s : Switches()) {
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
        // Pads only, since resizing a longer text would cut it. "  --width W" has 11 characters
        // and gets 15 spaces, so the help texts line up.
        if (left.size() < 26) left.resize(26, ' ');
        text += left + " " + s.help + "\n";
    }
    return text;
}

// Empty paths are skipped, so a default data folder must be filled in before this call, as RunGame
// does.
std::optional<std::string> CheckGamePaths(const GameOptions& options) {
    if (!options.logFile.empty() && !CanWriteFile(options.logFile))
        return "cannot write the log file " + options.logFile + " (does its folder exist?)";
    if (!options.dataDir.empty() && !CanUseFolder(options.dataDir))
        return "cannot use the data folder " + options.dataDir + " (not a writable folder)";
    if (!options.screenshotFile.empty() && !CanWriteFile(options.screenshotFile))
        return "cannot write the screenshot " + options.screenshotFile + " (does its folder exist?)";
    return std::nullopt;
}

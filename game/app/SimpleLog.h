#pragma once
// The game's diagnostic logger. Lines go to the engine log (the --log file of our builds); a release build
// may leave the file unset, and then nothing is written. Never pass a secret or a token.
#include <map>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"

class SimpleLog {
public:
    template <typename... Args>
    static void Log(const Args&... values) {
        engine::LogLine(engine::LogLevel::Info, Join(values...));
    }
    template <typename... Args>
    static void LogWarning(const Args&... values) {
        engine::LogLine(engine::LogLevel::Warning, Join(values...));
    }
    template <typename... Args>
    static void LogError(const Args&... values) {
        engine::LogLine(engine::LogLevel::Error, Join(values...));
    }
    // One line "key=value, key=value" of a parameter map.
    static void LogObject(const std::map<std::string, std::string>& values);
    static void LogEvent(std::string_view eventName, const std::map<std::string, std::string>& data);

    template <typename... Args>
    static std::string Join(const Args&... values) {
        std::string text;
        (text.append(fmt::format("{}", values)), ...);
        return text;
    }
};

enum class Colors {
    aqua,
    black,
    blue,
    brown,
    cyan,
    darkblue,
    fuchsia,
    green,
    grey,
    lightblue,
    lime,
    magenta,
    maroon,
    navy,
    olive,
    purple,
    red,
    silver,
    teal,
    white,
    yellow
};

// Rich-text tags for log and UI text.
namespace StringLoggingExtensions {
const char* ColorName(Colors color);
std::string Colored(std::string_view message, Colors color);
std::string Colored(std::string_view message, std::string_view colorText);
std::string Sized(std::string_view message, int size);
std::string Bold(std::string_view message);
std::string Italics(std::string_view message);
}  // namespace StringLoggingExtensions

#pragma once
// The engine's diagnostic log. Every line goes to the file set with SetLogFile (the game's --log switch)
// and, when enabled, to stderr. Safe to call from any thread. Never log secrets or tokens.
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void SetLogFile(const std::string& path);  // empty closes the file
void SetLogToStderr(bool enabled);
void LogLine(LogLevel level, std::string_view text);
// Also hands every line to `listener` (tests capture what was logged); an empty function removes it.
void SetLogListener(std::function<void(LogLevel, std::string_view)> listener);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
    LogLine(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
    LogLine(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
    LogLine(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine

#pragma once
// The engine's diagnostic log. Every line goes to the file set with SetLogFile (the game's --log switch)
// and, when enabled, to stderr. Safe to call from any thread. Never log secrets or tokens.
#include <functional>
#include <iterator>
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

// A line is formatted into a buffer on the stack and handed over as a view, so logging from a fight's
// frames (a shot fired, a hit taken) costs no heap block unless the line is very long.
template <typename... Args>
void LogFormatted(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), f, std::forward<Args>(args)...);
    LogLine(level, std::string_view(line.data(), line.size()));
}
template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
    LogFormatted(LogLevel::Info, f, std::forward<Args>(args)...);
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
    LogFormatted(LogLevel::Warning, f, std::forward<Args>(args)...);
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
    LogFormatted(LogLevel::Error, f, std::forward<Args>(args)...);
}

}  // namespace engine

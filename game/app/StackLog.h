#pragma once
// Log lines written from a fight's frames (a shot fired, a hit taken): the line is formatted in a buffer
// on the stack rather than in a string, so writing it costs no heap block unless it is very long.
#include <iterator>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

template <typename... Args>
void LogInfoOnStack(fmt::format_string<Args...> format, Args&&... args) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
    engine::LogLine(engine::LogLevel::Info, std::string_view(line.data(), line.size()));
}

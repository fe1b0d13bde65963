#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogSink {
    std::mutex mutex;
    std::ofstream file;
    bool toStderr = true;
    std::function<void(LogLevel, std::string_view)> listener;
};

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void SetLogFile(const std::string& path) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    if (sink.file.is_open()) sink.file.close();
    if (!path.empty()) sink.file.open(path, std::ios::out | std::ios::app);
}

void SetLogToStderr(bool enabled) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.toStderr = enabled;
}

void LogLine(LogLevel level, std::string_view text) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    if (sink.file.is_open()) {
        sink.file << Prefix(level) << text << '\n';
        sink.file.flush();
    }
    if (sink.toStderr && level != LogLevel::Info) std::cerr << Prefix(level) << text << '\n';
    if (sink.listener) sink.listener(level, text);
}

void SetLogListener(std::function<void(LogLevel, std::string_view)> listener) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.listener = std::move(listener);
}

}  // namespace engine

#include "engine/core/Log.h"
#include "engine/core/LogBatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Room for the plain lines of a busy frame (a room being loaded logs a few hundred).
constexpr size_t kBufferSize = 64 * 1024;
// A batch that ends with the buffer this full writes it out however recently the last write was.
constexpr size_t kWriteAtBytes = kBufferSize / 2;

using Clock = std::chrono::steady_clock;

struct LogSink {
    std::mutex mutex;
    bool toStderr = true;
    int batchDepth = 0;
    // A batch's lines wait this long after the last write for the lines of later batches.
    std::chrono::milliseconds batchWait{0};
    Clock::time_point lastWrite{};  // the epoch: nothing written to this file yet
    std::function<void(LogLevel, std::string_view)> listener;
    // Also read by the fatal-signal handler, which takes no lock: the first `pending` bytes of the
    // buffer are whole lines not yet written.
    std::atomic<int> fd{-1};
    std::atomic<size_t> pending{0};
    char buffer[kBufferSize];
};

// Never destroyed, so that code logging during static teardown still finds it; exit writes it out.
LogSink& Sink() {
    static LogSink* sink = new LogSink;
    return *sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

// Only async-signal-safe calls: the fatal-signal handler uses it too.
void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

// Under the lock. The count drops only after the write: a crash in between writes some lines twice
// rather than none.
void WritePending(LogSink& sink) {
    const size_t size = sink.pending.load(std::memory_order_relaxed);
    if (size == 0) return;
    const int fd = sink.fd.load(std::memory_order_relaxed);
    if (fd >= 0) WriteAll(fd, sink.buffer, size);
    sink.pending.store(0, std::memory_order_release);
    sink.lastWrite = Clock::now();
}

// Under the lock, as the outermost batch ends.
bool BatchShouldWrite(const LogSink& sink) {
    const size_t size = sink.pending.load(std::memory_order_relaxed);
    if (size == 0) return false;
    if (size >= kWriteAtBytes || sink.lastWrite == Clock::time_point{}) return true;
    return Clock::now() - sink.lastWrite >= sink.batchWait;
}

void Append(LogSink& sink, std::string_view prefix, std::string_view text) {
    const size_t size = prefix.size() + text.size() + 1;
    if (sink.pending.load(std::memory_order_relaxed) + size > kBufferSize) WritePending(sink);
    if (size > kBufferSize) {
        const int fd = sink.fd.load(std::memory_order_relaxed);
        WriteAll(fd, prefix.data(), prefix.size());
        WriteAll(fd, text.data(), text.size());
        WriteAll(fd, "\n", 1);
        return;
    }
    const size_t at = sink.pending.load(std::memory_order_relaxed);
    char* out = sink.buffer + at;
    std::memcpy(out, prefix.data(), prefix.size());
    std::memcpy(out + prefix.size(), text.data(), text.size());
    out[size - 1] = '\n';
    sink.pending.store(at + size, std::memory_order_release);
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_PreviousActions[std::size(kFatalSignals)];

// Writes what waits, then lets the signal do what it did before (the default: end the process).
extern "C" void WriteLogOnFatalSignal(int signal) {
    LogSink& sink = Sink();
    const int fd = sink.fd.load(std::memory_order_relaxed);
    const size_t size = sink.pending.load(std::memory_order_acquire);
    if (fd >= 0 && size > 0) WriteAll(fd, sink.buffer, size);
    sink.pending.store(0, std::memory_order_relaxed);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
        if (kFatalSignals[i] == signal) sigaction(signal, &g_PreviousActions[i], nullptr);
    }
    raise(signal);
}

void InstallExitAndCrashWriters() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(FlushLog);
    struct sigaction action {};
    action.sa_handler = WriteLogOnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &g_PreviousActions[i]);
}

}  // namespace

void SetLogFile(const std::string& path) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    WritePending(sink);
    if (const int fd = sink.fd.exchange(-1); fd >= 0) ::close(fd);
    sink.lastWrite = Clock::time_point{};
    if (path.empty()) return;
    sink.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (sink.fd >= 0) InstallExitAndCrashWriters();
}

void SetLogToStderr(bool enabled) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.toStderr = enabled;
}

void LogLine(LogLevel level, std::string_view text) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    if (sink.fd.load(std::memory_order_relaxed) >= 0) {
        Append(sink, Prefix(level), text);
        if (sink.batchDepth == 0 || level != LogLevel::Info) WritePending(sink);
    }
    if (sink.toStderr && level != LogLevel::Info) std::cerr << Prefix(level) << text << '\n';
    if (sink.listener) sink.listener(level, text);
}

void SetLogListener(std::function<void(LogLevel, std::string_view)> listener) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.listener = std::move(listener);
}

void BeginLogBatch() {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    ++sink.batchDepth;
}

void EndLogBatch() {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    if (sink.batchDepth > 0 && --sink.batchDepth == 0 && BatchShouldWrite(sink)) WritePending(sink);
}

void SetLogBatchWait(std::chrono::milliseconds wait) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.batchWait = wait;
}

void FlushLog() {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    WritePending(sink);
}

}  // namespace engine

// How log lines reach the file: at once outside a batch, together at the end of a frame inside one (or
// with later frames' lines when the last write is recent), and never lost however the batch ends (a
// warning, exit, a crash).
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogBatch.h"

namespace {

using namespace engine;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Path = std::filesystem::temp_directory_path() /
                 ("log-file-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        std::filesystem::remove(m_Path);
        SetLogToStderr(false);
        SetLogFile(m_Path.string());
    }
    void TearDown() override {
        SetLogBatchWait(std::chrono::milliseconds(0));
        SetLogFile("");
        SetLogToStderr(true);
        std::filesystem::remove(m_Path);
    }
    // What the file holds now, read while the log still has it open.
    std::string FileText() const {
        std::ifstream in(m_Path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_Path;
};

TEST_F(LogFileTest, OutsideABatchEveryLineIsInTheFileAtOnce) {
    LogInfo("first {}", 1);
    EXPECT_EQ(FileText(), "first 1\n");
    LogWarning("second");
    EXPECT_EQ(FileText(), "first 1\nwarning: second\n");
}

TEST_F(LogFileTest, InABatchPlainLinesWaitUntilTheOutermostBatchEnds) {
    BeginLogBatch();
    BeginLogBatch();
    LogInfo("one");
    LogInfo("two");
    EXPECT_EQ(FileText(), "");
    EndLogBatch();
    EXPECT_EQ(FileText(), "") << "an inner batch keeps the lines";
    EndLogBatch();
    EXPECT_EQ(FileText(), "one\ntwo\n");
}

TEST_F(LogFileTest, AFramesLinesAreInTheFileWhenTheFrameEnds) {
    Engine::Instance().Reset();
    std::string seenDuringFrame = "unset";
    Engine::Instance().AddPhaseHandler(Phase::Render, [](float, float) { LogInfo("drawn"); });
    Engine::Instance().AddPhaseHandler(Phase::EndOfFrame, [&](float, float) { seenDuringFrame = FileText(); });
    Engine::Instance().Frame(1 / 60.0f);
    EXPECT_EQ(seenDuringFrame, "");
    EXPECT_EQ(FileText(), "drawn\n");
    Engine::Instance().Reset();
}

// A frame soon after a write leaves its lines for the next write, unless its buffer is half full.
TEST_F(LogFileTest, BatchesEndingSoonAfterAWriteWaitForLaterOnes) {
    SetLogBatchWait(std::chrono::hours(1));
    const auto batch = [](const std::string& text) {
        BeginLogBatch();
        LogInfo("{}", text);
        EndLogBatch();
    };
    batch("first");
    EXPECT_EQ(FileText(), "first\n") << "nothing was written to the file before";
    batch("second");
    batch("third");
    EXPECT_EQ(FileText(), "first\n") << "the last write is recent";
    const std::string half(32 * 1024, 'h');
    batch(half);
    EXPECT_EQ(FileText(), "first\nsecond\nthird\n" + half + "\n") << "half the buffer waited";
    batch("fourth");
    SetLogBatchWait(std::chrono::milliseconds(0));
    batch("fifth");
    EXPECT_EQ(FileText(), "first\nsecond\nthird\n" + half + "\nfourth\nfifth\n") << "no wait";
}

TEST_F(LogFileTest, ABatchLargerThanTheBufferKeepsEveryLineInOrder) {
    const std::string longLine(100 * 1024, 'x');
    std::string expected;
    BeginLogBatch();
    for (int i = 0; i < 5000; ++i) {
        LogInfo("line {}", i);
        expected += "line " + std::to_string(i) + "\n";
        if (i == 2500) {
            LogInfo("{}", longLine);
            expected += longLine + "\n";
        }
    }
    EndLogBatch();
    EXPECT_EQ(FileText(), expected);
}

// Each way a batch can end with lines waiting: the lines logged before it are in the file after it, in
// order. The process ends in some of them, so each runs in a child process.
TEST_F(LogFileTest, NoLineWaitingInABatchIsLostHoweverItEnds) {
    struct Case {
        const char* name;
        std::function<void()> end;
        std::string expected;
        int signal = 0;  // the child's end: this signal, or exit code 0
    };
    const Case cases[] = {
        {"a warning", [] { LogWarning("careful"); }, "before\nwarning: careful\n"},
        {"an error", [] { LogError("broken"); }, "before\nerror: broken\n"},
        {"an asked flush", [] { FlushLog(); }, "before\n"},
        {"closing the file", [] { SetLogFile(""); }, "before\n"},
        {"exit", [] { std::exit(0); }, "before\n"},
        {"an abort", [] { std::abort(); }, "before\n", SIGABRT},
        {"a bad memory access", [] { std::raise(SIGSEGV); }, "before\n", SIGSEGV},
    };
    // The line waits in the open batch, or in the buffer after its batch ended soon after a write.
    for (const bool batchEnded : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (batchEnded ? ", after the batch ended" : ""));
            SetLogFile("");
            std::filesystem::remove(m_Path);
            SetLogFile(m_Path.string());
            const auto run = [&] {
                SetLogBatchWait(std::chrono::hours(1));
                if (batchEnded) {
                    LogInfo("start");  // written at once: the last write is now
                    BeginLogBatch();
                    LogInfo("before");
                    EndLogBatch();
                    BeginLogBatch();
                } else {
                    BeginLogBatch();
                    LogInfo("before");
                }
                c.end();
                std::exit(0);
            };
            if (c.signal) {
                EXPECT_EXIT(run(), ::testing::KilledBySignal(c.signal), "");
            } else {
                EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
            }
            EXPECT_EQ(FileText(), (batchEnded ? "start\n" : "") + c.expected);
        }
    }
}

TEST(LogFormatTest, ALineIsLoggedWholeWhateverItsLength) {
    std::vector<std::string> lines;
    engine::SetLogListener([&lines](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info) lines.emplace_back(text);
    });
    const std::string longName(700, 'x');  // past the stack buffer: the line spills to the heap whole
    engine::LogInfo("random Angle: {:f}", -3.5f);
    engine::LogInfo("{} {}", longName, 12);
    engine::SetLogListener({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "random Angle: -3.500000") << "as std::to_string writes a float";
    EXPECT_EQ(lines[1], longName + " 12");
}

}  // namespace

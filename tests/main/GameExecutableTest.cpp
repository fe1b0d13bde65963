// The game executable as a person starts it: its switches, their errors, and the stop signals.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameOptions.h"
#include "GameRunner.h"
#include "content/GameUtils.h"
#include "engine/core/SharedRandom.h"
#include "rules/RulesQueries.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs the built game as a child process and judges it by its exit code, its standard error, its
// log and the files it leaves. Start forks and executes, WaitCode reaps, and RunGameExe joins the
// two for runs that end by themselves. The signal and damaged-database tests call Start directly,
// because they must watch the data folder or log and send a signal while the game is still
// running. The seed test starts no child: it calls the option parser and the random sources inside
// the test process.
std::string GameExe() { return std::string(GAME_BUILD_DIR) + "/game"; }

// The code stays at -1 when no pipe could be made, so such a run cannot pass for one that exited
// normally.
struct Outcome {
    int code = -1;
    std::string stderrText;
};

// Returns the child's pid to the parent, which must pass it to WaitCode to reap it. Standard
// output is dropped; standard error goes to errFd, or is dropped too when errFd is negative.
pid_t Start(const std::vector<std::string>& args, int errFd) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv{const_cast<char*>(GameExe().c_str())};
    static std::string exe = GameExe();
    argv[0] = exe.data();
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(errFd >= 0 ? errFd : quiet, 2);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit ends the child at once, without running the exit
    // handlers and buffer flushes it inherited from the test process.
    _exit(127);
}

// A child ended by a signal gives -1, which lies outside the 0 to 255 of real exit codes. A game
// that dies from SIGTERM instead of handling it therefore fails the kExitOk checks.
int WaitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Outcome RunGameExe(const std::vector<std::string>& args) {
    int err[2];
    if (pipe(err) != 0) return {};
    pid_t pid = Start(args, err[1]);
    // The parent has to close its copy of the write end; while it stays open, the read loop below
    // never sees the end of the data.
    close(err[1]);
    Outcome outcome;
    char buffer[512];
    // Standard error is drained before the child is waited for. The other way round, a child that
    // filled the pipe would block on writing while the parent blocked on waiting.
    for (ssize_t n; (n = read(err[0], buffer, sizeof(buffer))) > 0;) outcome.stderrText.append(buffer, n);
    close(err[0]);
    outcome.code = WaitCode(pid);
    return outcome;
}

// Counts newline characters, so "a\nb" is one line: text after the last newline does not count.
size_t Lines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class GameExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(GameExe())) GTEST_SKIP() << "game not built";
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        m_Dir = fs::temp_directory_path() / ("game-exe-" + std::to_string(getpid()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // teardown.
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    fs::path m_Dir;
};

TEST_F(GameExecutableTest, HelpListsEverySwitchAndExitsZero) {
    Outcome help = RunGameExe({"--help"});
    EXPECT_EQ(help.code, kExitOk);
    for (const char* name : {"--headless", "--data-dir", "--log", "--max-seconds", "--screenshot", "--scene",
                             "--server", "--login-email", "--frame-time", "--seed", "--clock-start"})
        EXPECT_NE(GameOptionsUsage().find(name), std::string::npos) << name;
}

TEST_F(GameExecutableTest, EachUnusablePathOrBadSwitchIsOneLineAndItsCode) {
    // An ordinary file is put where a folder is expected, so the path exists and still cannot
    // serve as the data folder.
    const std::string fileAsFolder = (m_Dir / "plain-file").string();
    std::FILE* f = std::fopen(fileAsFolder.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // The part of the command line that the error line has to quote, so the user can tell
        // which switch or value was refused.
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {"unknown switch", {"--bogus"}, "--bogus"},
        {"missing value", {"--log"}, "--log"},
        {"negative time limit", {"--max-seconds", "-1"}, "--max-seconds"},
        {"log in a missing folder", {"--headless", "--log", "/nonexistent/x.log"}, "/nonexistent/x.log"},
        {"data folder that is a file", {"--headless", "--data-dir", fileAsFolder}, "plain-file"},
        {"screenshot in a missing folder", {"--headless", "--screenshot", "/nonexistent/a.png"}, "a.png"},
        {"server that is no address", {"--headless", "--server", "localhost:8787"}, "localhost:8787"},
        {"server with a bad port", {"--headless", "--server", "http://127.0.0.1:99999"}, "99999"},
        {"server without a host", {"--headless", "--server", "http://"}, "--server"},
        {"seed that is no number", {"--headless", "--seed", "two"}, "--seed"},
        {"negative seed", {"--headless", "--seed", "-3"}, "--seed"},
        {"clock start that is no time", {"--headless", "--clock-start", "28/12/2026"}, "--clock-start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = RunGameExe(c.args);
        EXPECT_EQ(outcome.code, kExitBadStart);
        EXPECT_EQ(Lines(outcome.stderrText), 1u) << outcome.stderrText;
        EXPECT_NE(outcome.stderrText.find(c.mentions), std::string::npos) << outcome.stderrText;
    }
}

// A window run started with --seed meets the same rooms again: every source the game draws from restarts.
TEST_F(GameExecutableTest, SeedRestartsEverySourceOfChance) {
    std::vector<std::string> words = {"game", "--seed", "7"};
    std::vector<char*> argv;
    // The pointers lead into the strings of words, which therefore has to stay alive and unchanged
    // while argv is in use.
    for (std::string& w : words) argv.push_back(w.data());
    std::string error;
    std::optional<GameOptions> seeded = ParseGameOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(seeded) << error;
    ASSERT_TRUE(seeded->seed);
    EXPECT_EQ(*seeded->seed, 7u);
    // An argument count of 1 hides "--seed 7" from the parser, so the same array now stands for a
    // start without switches.
    std::optional<GameOptions> plain = ParseGameOptions(1, argv.data(), error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->seed);

    // Takes one number from each of the three generators, in a fixed order. Each call moves them
    // on, so draws can be compared only right after a reseed.
    auto draws = [] {
        return std::vector<uint32_t>{static_cast<uint32_t>(engine::SharedRandom()()),
                                     static_cast<uint32_t>(GameUtils::Random()()),
                                     static_cast<uint32_t>(RulesQueries::Random()())};
    };
    // Seeding goes 7, 8, 7. The first and last draws must be equal, and the middle one must
    // differ, which rules out generators that give the same numbers for any seed.
    SeedRandomSources(*seeded->seed);
    const std::vector<uint32_t> first = draws();
    SeedRandomSources(8);
    const std::vector<uint32_t> other = draws();
    SeedRandomSources(*seeded->seed);
    EXPECT_EQ(draws(), first);
    EXPECT_NE(other, first);
}

TEST_F(GameExecutableTest, SigintAndSigtermEndAHeadlessRunCleanly) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // Each signal gets its own data folder; otherwise the second run's wait for the database
        // would be met at once by the file of the first.
        fs::path data = m_Dir / ("data-" + std::to_string(signal));
        pid_t pid = Start({"--headless", "--data-dir", data.string(), "--max-seconds", "0", "--server",
                           "http://127.0.0.1:9"},
                          -1);
        // The boot has opened its database once the file is there.
        for (int i = 0; i < 200 && !fs::exists(data / "rqm_database.db"); ++i) std::this_thread::sleep_for(50ms);
        // The wait above gives up after 200 steps of 50 ms, about 10 seconds.
        ASSERT_TRUE(fs::exists(data / "rqm_database.db"));
        std::this_thread::sleep_for(300ms);
        // The clock starts before the signal is sent and stops after the child is reaped, so the
        // one-second limit covers the whole shutdown.
        auto sent = std::chrono::steady_clock::now();
        kill(pid, signal);
        EXPECT_EQ(WaitCode(pid), kExitOk);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 1s);

        // The database it left opens and passes its integrity check.
        std::string check = "sqlite3 '" + (data / "rqm_database.db").string() + "' 'PRAGMA integrity_check;'";
        // Needs the sqlite3 command-line tool on the path. It runs after the game has been reaped,
        // so the game no longer has the file open.
        std::FILE* pipe = popen(check.c_str(), "r");
        ASSERT_TRUE(pipe);
        char line[64] = {};
        ASSERT_TRUE(std::fgets(line, sizeof(line), pipe));
        pclose(pipe);
        // A sound database answers with the single line "ok"; fgets keeps its newline, so the
        // comparison includes it.
        EXPECT_EQ(std::string(line), "ok\n");
    }
}

// A database damaged on the device (here replaced by text) no longer holds the boot on the splash: it is
// kept aside, the shipped one takes its place with one log line, and the boot goes on to sign-in.
TEST_F(GameExecutableTest, ADamagedDatabaseIsReplacedAndTheBootGoesOn) {
    fs::path data = m_Dir / "data-damaged";
    // The folder and the bad file must be in place before Start, so that the boot finds them.
    fs::create_directories(data);
    std::FILE* db = std::fopen((data / "rqm_database.db").c_str(), "w");
    ASSERT_TRUE(db);
    std::fputs("this is not a database\n", db);
    std::fclose(db);
    fs::path log = m_Dir / "damaged.log";
    pid_t pid = Start({"--headless", "--data-dir", data.string(), "--log", log.string(), "--max-seconds", "0",
                       "--server", "http://127.0.0.1:9"},
                      -1);
    // Reads the log from the beginning on each call and gives empty text while the file is not
    // there yet, which lets the polling below start before the game has created it.
    auto logText = [&] {
        std::FILE* f = std::fopen(log.c_str(), "r");
        std::string text;
        if (!f) return text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), f)) > 0;) text.append(buffer, n);
        std::fclose(f);
        return text;
    };
    // The boot reaches the login step, past the database.
    for (int i = 0; i < 200 && logText().find("Login ") == std::string::npos; ++i) std::this_thread::sleep_for(50ms);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitCode(pid), kExitOk);
    // Read again after the exit, so the checks see everything the game logged up to its end.
    std::string text = logText();
    EXPECT_NE(text.find("Login "), std::string::npos) << text.substr(0, 3000);
    EXPECT_NE(text.find("is damaged"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "rqm_database.db.corrupt"));
}

}  // namespace

// The gameserver executable as scripts/run starts it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(GameServerExecutable, PortZeroPrintsTheChosenPortFirst) {
    std::string exe = std::string(GAME_BUILD_DIR) + "/gameserver";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "gameserver not built";
    std::filesystem::path db =
        std::filesystem::temp_directory_path() / ("exe-test-" + std::to_string(getpid()) + ".db");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        execl(exe.c_str(), exe.c_str(), "--port", "0", "--db", db.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[128] = {};
    ASSERT_NE(fgets(line, sizeof(line), stream), nullptr);
    std::string first = line;
    const std::string prefix = "listening on 127.0.0.1:";
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    int port = std::stoi(first.substr(prefix.size()));
    EXPECT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    auto reply = client.Get("/api/info");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "did not stop on SIGTERM";
    fclose(stream);
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix, ignored);
}

}  // namespace

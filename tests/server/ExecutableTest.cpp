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

std::string ServerExe() { return std::string(GAME_BUILD_DIR) + "/gameserver"; }

std::filesystem::path TempDb(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".db");
}

void RemoveDb(const std::filesystem::path& db) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix, ignored);
}

// A running stand-in with its first stdout line read.
struct ServerProcess {
    pid_t pid = -1;
    FILE* stdoutStream = nullptr;
    std::string firstLine;

    static ServerProcess Start(const std::string& port, const std::filesystem::path& db) {
        ServerProcess server;
        int out[2];
        if (pipe(out) != 0) return server;
        server.pid = fork();
        if (server.pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execl(ServerExe().c_str(), ServerExe().c_str(), "--port", port.c_str(), "--db", db.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        server.stdoutStream = fdopen(out[0], "r");
        char line[128] = {};
        if (fgets(line, sizeof(line), server.stdoutStream)) server.firstLine = line;
        return server;
    }

    int Port() const {
        const std::string prefix = "listening on 127.0.0.1:";
        if (firstLine.rfind(prefix, 0) != 0) return -1;
        return std::stoi(firstLine.substr(prefix.size()));
    }

    // Waits for the process; answers its exit code, or -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        if (stdoutStream) fclose(stdoutStream);
        stdoutStream = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST(GameServerExecutable, PortZeroPrintsTheChosenPortFirst) {
    if (!std::filesystem::exists(ServerExe())) GTEST_SKIP() << "gameserver not built";
    std::filesystem::path db = TempDb("exe-test");
    ServerProcess server = ServerProcess::Start("0", db);
    int port = server.Port();
    ASSERT_GT(port, 0) << server.firstLine;

    httplib::Client client("127.0.0.1", port);
    auto reply = client.Get("/api/info");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);

    kill(server.pid, SIGTERM);
    EXPECT_EQ(server.Wait(), 0) << "did not stop on SIGTERM";
    RemoveDb(db);
}

TEST(GameServerExecutable, RefusesAPortAlreadyInUse) {
    if (!std::filesystem::exists(ServerExe())) GTEST_SKIP() << "gameserver not built";
    std::filesystem::path firstDb = TempDb("exe-first");
    std::filesystem::path secondDb = TempDb("exe-second");
    ServerProcess first = ServerProcess::Start("0", firstDb);
    ASSERT_GT(first.Port(), 0) << first.firstLine;

    ServerProcess second = ServerProcess::Start(std::to_string(first.Port()), secondDb);
    EXPECT_EQ(second.firstLine, "") << "the second stand-in claimed the port";
    EXPECT_EQ(second.Wait(), 2);

    kill(first.pid, SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
    RemoveDb(firstDb);
    RemoveDb(secondDb);
}

}  // namespace

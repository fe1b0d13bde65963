// bench_idle: how much CPU the game takes while a screen sits idle in a window (under a private Xvfb
// display when there is no display). Two screens: the sign-in screen (no server, so the boot stops
// there) and Home (a stand-in server on a free port; the scripted player first takes a new account
// through the tutorial run headless, then the game signs in with it in a window). Each is left to
// settle, its CPU time measured over 10 s of wall time, and the game stopped with SIGINT.
// Lines: "idle menu cpu percent: P" and "idle home cpu percent: P" (100 = one core).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "bench/PrivateDisplay.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// User plus system CPU seconds of a live process, from /proc.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string value;
    long user = 0, system = 0;
    for (int field = 3; fields >> value; ++field) {
        if (field == 14) user = std::stol(value);
        if (field == 15) {
            system = std::stol(value);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t Spawn(const std::vector<std::string>& args) { return bench::SpawnQuiet(args); }

// A TCP port nobody listens on now.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    close(fd);
    return ntohs(address.sin_port);
}

bool FileHas(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return content.find(text) != std::string::npos;
}

// Waits up to `limit` for `text` to appear in `file`.
bool WaitForLine(const fs::path& file, const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (FileHas(file, text)) return true;
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

int Stop(pid_t pid) {
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The CPU share of the running game over 10 s of wall time (100 = one core); negative when it ended.
double MeasureIdle(pid_t pid) {
    double before = CpuSeconds(pid);
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(10s);
    double after = CpuSeconds(pid);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (before < 0 || after < 0) return -1;
    return (after - before) / wall * 100.0;
}

// The sign-in screen: no server, so the boot stops there.
double MeasureMenu(const std::string& game, const fs::path& data) {
    pid_t pid = Spawn({game, "--data-dir", (data / "menu").string(), "--server", "http://127.0.0.1:9"});
    std::this_thread::sleep_for(6s);  // the boot reaches the sign-in screen
    double percent = MeasureIdle(pid);
    std::printf("game exit after SIGINT: %d\n", Stop(pid));
    return percent;
}

// Home of an account past its tutorial, signed in against a stand-in on a free port.
double MeasureHome(const std::string& game, const fs::path& bin, const fs::path& data) {
    const int port = FreePort();
    if (port <= 0) return -1;
    const std::string server = "http://127.0.0.1:" + std::to_string(port);
    // The scripted player plays faster than real time: its rooms need no least play time (without this
    // the stand-in refuses the tutorial's rooms and the account never gets past them).
    pid_t standIn = Spawn({(bin / "gameserver").string(), "--port", std::to_string(port), "--db",
                            (data / "server.db").string(), "--min-room-seconds", "0"});
    std::this_thread::sleep_for(1s);
    const std::vector<std::string> account = {"--server", server, "--data-dir", (data / "home").string(),
                                              "--login-email", "idle.bench@test.example", "--login-password",
                                              "idle-bench-7"};
    std::vector<std::string> bot = {(bin / "tools" / "playbot").string(), "--headless", "--missions", "1",
                                    "--seed", "1", "--max-seconds", "900"};
    bot.insert(bot.end(), account.begin(), account.end());
    int status = 0;
    waitpid(Spawn(bot), &status, 0);
    double percent = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::vector<std::string> window = {game, "--log", (data / "home.log").string()};
        window.insert(window.end(), account.begin(), account.end());
        pid_t pid = Spawn(window);
        if (WaitForLine(data / "home.log", "scene: Home", 60s)) {
            std::this_thread::sleep_for(6s);  // Home's reload and its popups settle
            percent = MeasureIdle(pid);
        } else {
            std::fprintf(stderr, "bench_idle: the game did not reach Home\n");
        }
        std::printf("game exit after SIGINT: %d\n", Stop(pid));
    } else {
        std::fprintf(stderr, "bench_idle: the scripted player did not take the account through the tutorial\n");
    }
    Stop(standIn);
    return percent;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path self = fs::canonical("/proc/self/exe");
    const fs::path bin = self.parent_path().parent_path();
    std::string game = argc > 1 ? argv[1] : (bin / "game").string();
    if (!fs::exists(game)) {
        std::fprintf(stderr, "bench_idle: no game executable at %s\n", game.c_str());
        return 2;
    }
    bench::PrivateDisplay display;
    unsetenv("SDL_VIDEODRIVER");  // a real window, not the dummy driver tests use
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path data = fs::temp_directory_path() / ("bench-idle-" + std::to_string(getpid()));
    fs::create_directories(data);
    const double menu = MeasureMenu(game, data);
    const double home = MeasureHome(game, bin, data);
    std::error_code ignored;
    fs::remove_all(data, ignored);
    if (menu < 0 || home < 0) {
        std::fprintf(stderr, "bench_idle: a screen ended before its measurement\n");
        return 1;
    }
    std::printf("idle menu cpu percent: %.1f\n", menu);
    std::printf("idle home cpu percent: %.1f\n", home);
    return 0;
}

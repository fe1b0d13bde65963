// bench_idle: how much CPU the game takes while a menu sits idle in a window. It starts the game in
// window mode on the sign-in screen (under a private Xvfb display when there is no display), lets it
// settle, measures the process's CPU time over 10 s of wall time, and stops it with SIGINT.
// Last line: "idle menu cpu percent: P" (100 = one core).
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

#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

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

pid_t Spawn(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path self = fs::canonical("/proc/self/exe");
    std::string game = argc > 1 ? argv[1] : (self.parent_path().parent_path() / "game").string();
    if (!fs::exists(game)) {
        std::fprintf(stderr, "bench_idle: no game executable at %s\n", game.c_str());
        return 2;
    }
    pid_t xvfb = -1;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        const std::string screen = ":" + std::to_string(90 + getpid() % 9);
        xvfb = Spawn({"Xvfb", screen, "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
        setenv("DISPLAY", screen.c_str(), 1);
        std::this_thread::sleep_for(1s);
    }
    unsetenv("SDL_VIDEODRIVER");  // a real window, not the dummy driver tests use
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path data = fs::temp_directory_path() / ("bench-idle-" + std::to_string(getpid()));
    fs::create_directories(data);
    // No server: the boot stops on the sign-in screen and idles there.
    pid_t pid = Spawn({game, "--data-dir", data.string(), "--server", "http://127.0.0.1:9"});
    std::this_thread::sleep_for(6s);  // the boot reaches the sign-in screen
    double before = CpuSeconds(pid);
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(10s);
    double after = CpuSeconds(pid);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    if (before < 0 || after < 0) {
        std::fprintf(stderr, "bench_idle: the game ended before the measurement\n");
        return 1;
    }
    std::printf("game exit after SIGINT: %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::printf("idle menu cpu percent: %.1f\n", (after - before) / wall * 100.0);
    return 0;
}

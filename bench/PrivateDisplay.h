#pragma once
// What the window benchmarks share: starting a program quietly, and a private Xvfb display for the
// length of a benchmark when there is no display to open windows on.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Starts `args` with its output thrown away; the child's id (or -1).
inline pid_t SpawnQuiet(const std::vector<std::string>& args) {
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

// A 1280x720x24 Xvfb of our own when DISPLAY is unset, stopped when this goes; windows then open on it.
class PrivateDisplay {
public:
    PrivateDisplay() {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return;
        const std::string screen = ":" + std::to_string(90 + getpid() % 9);
        m_Xvfb = SpawnQuiet({"Xvfb", screen, "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
        setenv("DISPLAY", screen.c_str(), 1);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ~PrivateDisplay() {
        if (m_Xvfb <= 0) return;
        kill(m_Xvfb, SIGTERM);
        waitpid(m_Xvfb, nullptr, 0);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

private:
    pid_t m_Xvfb = -1;
};

}  // namespace bench

/*
 * Turns the command line into options: unreadable ones print the reason to stderr, help prints the
 * usage, and otherwise RunGame's result becomes the exit code.
 */
#include <cstdio>

#include "GameOptions.h"
#include "GameRunner.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseGameOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return kExitBadStart;
    }
    if (options->help) {
        std::fputs(GameOptionsUsage().c_str(), stdout);
        return kExitOk;
    }
    return RunGame(*options);
}

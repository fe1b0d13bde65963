#include <cstdio>

#include "GameOptions.h"
#include "GameRunner.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseGameOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), GameOptionsUsage().c_str());
        return 2;
    }
    return RunGame(*options);
}

// dbbuild OUT [SEED_DIR]: builds the shipped database file OUT from the designer's seed (assets/db by
// default) through the game's own database service. Every problem of the seed is printed with its file, row
// and field; any problem leaves no file and exits with 1.
#include <cstdio>
#include <string>
#include <vector>

#include "data/tables/TableSeed.h"
#include "engine/core/Paths.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: dbbuild OUT [SEED_DIR]\n");
        return 2;
    }
    std::string out = argv[1];
    std::string seedDir = argc == 3 ? argv[2] : engine::JoinPath(GAME_ASSETS_DIR, "db");

    std::vector<SeedError> errors;
    if (!TableSeed::BuildDatabase(seedDir, out, &errors)) {
        for (const SeedError& error : errors) std::fprintf(stderr, "dbbuild: %s\n", error.ToString().c_str());
        std::fprintf(stderr, "dbbuild: %zu problem(s); %s was not built\n", errors.size(), out.c_str());
        return 1;
    }
    std::printf("dbbuild: wrote %s from %s\n", out.c_str(), seedDir.c_str());
    return 0;
}

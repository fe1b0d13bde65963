// Opens a database holding the seed content and loads every configuration table into the repository's
// cache, cold, a few times; prints the median as the last line "db open+cache ms: X". Also measures a
// cached configuration read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "data/AllTables.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "data/tables/TableSeed.h"
#include "engine/core/Paths.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// Goes by table name against the service's own list, so a table added to that list drops out of
// the timed load with no change here.
bool IsPlayerTable(const std::string& name) {
    const auto& names = DBService::PlayerTableNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

size_t LoadConfigurationTables() {
    size_t rows = 0;
    // The lambda is called once for each table type, which reaches it as T; fetching a table's
    // whole list is what fills the cache.
    ForEachTable([&]<typename T>() {
        if (!IsPlayerTable(T::Table().Name())) rows += DBHelper::GetList<T>().size();
    });
    return rows;
}

// The steps before the clock drop the files, cache and connection of the preceding run, so each
// call starts cold. The row count is overwritten, not summed over the runs.
double ColdOpenAndCacheMs(const fs::path& dataDir, size_t& rows) {
    fs::remove_all(dataDir);
    engine::SetDataPath(dataDir.string());
    DBHelper::ResetForTests();
    DBService::getInstance().Close();
    auto start = std::chrono::steady_clock::now();
    DBService::getInstance().InitDB(DBService::DB_FILE_NAME);
    rows = LoadConfigurationTables();
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Needs main's cold runs to have come first: the last one leaves the database open and its tables
// loaded.
void BM_CachedConfigInt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DBHelper::GetConfigInt("stamina_max", 45));
}
BENCHMARK(BM_CachedConfigInt);

}  // namespace

int main(int argc, char** argv) {
    fs::path root = fs::temp_directory_path() / ("bench_db_" + std::to_string(::getpid()));
    fs::create_directories(root);
    fs::path shipped = root / "rqm_database.db";
    std::vector<SeedError> errors;
    // A failed build may leave a partial file, which is removed so that it is not taken for the
    // packaged database.
    if (!TableSeed::BuildDatabase(std::string(GAME_ASSETS_DIR) + "/db", shipped.string(), &errors)) {
        for (const SeedError& e : errors) std::fprintf(stderr, "seed: %s\n", e.ToString().c_str());
        std::fprintf(stderr, "bench_db: the seed does not build; measuring an empty schema\n");
        fs::remove(shipped);
    }
    DBService::SetPackagedDatabasePath(shipped.string());
    engine::PreferenceStore::Instance().Open((root / "prefs.json").string());

    std::vector<double> runs;
    size_t rows = 0;
    // Of seven sorted times, index 7 / 2 = 3 is the median, so one slow first run ends up last and
    // does not set the result.
    for (int i = 0; i < 7; ++i) runs.push_back(ColdOpenAndCacheMs(root / "data", rows));
    std::sort(runs.begin(), runs.end());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The database is closed before its folder is deleted, and the result is printed after the
    // benchmark library's own output.
    DBService::getInstance().Close();
    fs::remove_all(root);
    std::printf("configuration rows cached: %zu\n", rows);
    std::printf("db open+cache ms: %.2f\n", runs[runs.size() / 2]);
    return 0;
}

// Cost of reading the game's content as a room loads it the first time: every template (Prefabs,
// LevelDesign) and skeleton (Anim) file, with the general JSON parser and with the quick reader, and
// skeletons all the way to their data. The files are read into memory once, so only parsing is timed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/JsonQuickParse.h"
#include "engine/core/Log.h"

namespace {

std::vector<std::string> ReadTexts(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::vector<std::string> texts;
    for (const std::string& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_ASSETS_DIR) / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    }
    return texts;
}

const std::vector<std::string>& Templates() {
    static const std::vector<std::string> texts = ReadTexts({"Prefabs", "LevelDesign"});
    return texts;
}

const std::vector<std::string>& Skeletons() {
    static const std::vector<std::string> texts = ReadTexts({"Anim"});
    return texts;
}

void CountBytes(benchmark::State& state, const std::vector<std::string>& texts) {
    size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["files"] = static_cast<double>(texts.size());
}

void BM_GeneralParser(benchmark::State& state, const std::vector<std::string>& (*texts)()) {
    for (auto _ : state) {
        for (const std::string& text : texts()) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
    }
    CountBytes(state, texts());
}
BENCHMARK_CAPTURE(BM_GeneralParser, templates, Templates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeneralParser, skeletons, Skeletons)->Unit(benchmark::kMillisecond);

void BM_QuickParse(benchmark::State& state, const std::vector<std::string>& (*texts)()) {
    for (auto _ : state) {
        for (const std::string& text : texts()) benchmark::DoNotOptimize(engine::json::QuickParse(text));
    }
    CountBytes(state, texts());
}
BENCHMARK_CAPTURE(BM_QuickParse, templates, Templates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuickParse, skeletons, Skeletons)->Unit(benchmark::kMillisecond);

void BM_SkeletonParse(benchmark::State& state) {
    engine::SetLogToStderr(false);  // a file of Anim that is not a skeleton is only skipped
    for (auto _ : state) {
        for (const std::string& text : Skeletons())
            benchmark::DoNotOptimize(engine::anim::SkeletonJson::Parse(text, "bench"));
    }
    CountBytes(state, Skeletons());
}
BENCHMARK(BM_SkeletonParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

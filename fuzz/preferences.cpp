// The preference file: any bytes as "prefs.json", opened, read, changed and saved again.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"

namespace {

std::string Folder() {
    // The process id keeps fuzzers running side by side out of each other's files; the static
    // makes the folder once per process.
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/prefs.json";
    // Each input starts without a .corrupt file from an earlier one; remove reports no error when
    // there is none.
    std::filesystem::remove(path + ".corrupt");
    engine::WriteTextFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::PreferenceStore store;
    store.Open(path);
    store.GetInt("pref_first_open");
    store.GetFloat("pref_volume");
    store.GetString("pref_localize");
    store.SetString("pref_localize", "en");
    store.Save();
    engine::PreferenceStore again;
    again.Open(path);
    // Whatever bytes the first store opened, the value set and saved must come back through a
    // second one. A mismatch traps, which the fuzzer records as a crash.
    return again.GetString("pref_localize") == "en" ? 0 : (__builtin_trap(), 0);
}

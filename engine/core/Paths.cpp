/*
 * Keeps two process-wide folder strings in function-local statics and joins path pieces; until a
 * setter runs, the relative defaults "assets" and "data" apply.
 */
#include "engine/core/Paths.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string& AssetsStore() {
    static std::string path = "assets";
    return path;
}
std::string& DataStore() {
    static std::string path = "data";
    return path;
}
}  // namespace

void SetAssetsPath(const std::string& path) { AssetsStore() = path; }
const std::string& AssetsPath() { return AssetsStore(); }

void SetDataPath(const std::string& path) {
    DataStore() = path;
    std::error_code ec;
    // The error_code form reports a failure instead of throwing; the new path stays stored even if
    // the folder could not be made.
    std::filesystem::create_directories(path, ec);
    if (ec) LogError("cannot create data folder {}: {}", path, ec.message());
}
const std::string& DataPath() { return DataStore(); }

std::string JoinPath(const std::string& folder, const std::string& relative) {
    if (folder.empty()) return relative;
    if (relative.empty()) return folder;
    bool folderSlash = folder.back() == '/';
    bool relSlash = relative.front() == '/';
    // Drops one of the two slashes: "data/" and "/x" give "data/x".
    if (folderSlash && relSlash) return folder + relative.substr(1);
    if (folderSlash || relSlash) return folder + relative;
    return folder + "/" + relative;
}

}  // namespace engine

/*
 * Turns a C++ type and a resource path into a shared asset, using one state that holds a loader
 * table keyed by type and a cache keyed by type and path. Load goes through LoadErased, which
 * tries the cache, then checks the path, runs the loader and stores the result as a void pointer
 * that the header's template casts back. Listing takes only the extensions from the loader table
 * and opens no asset. The state and the lookup key are shared without a lock, so calls must not
 * overlap between threads.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {

// The order of the endings decides: with both "a.txt" and "a.json" present, the text of "a.txt" is
// returned. An empty file counts as found, because ReadFile succeeds once the file opens.
std::shared_ptr<TextAsset> LoadText(const std::string& path) {
    for (const char* ext : {".txt", ".json", ".bytes"}) {
        auto asset = std::make_shared<TextAsset>();
        if (Resources::ReadFile(Resources::FilePath(path, ext), asset->text)) {
            asset->path = path;
            return asset;
        }
    }
    return nullptr;
}

}  // namespace

Resources::State& Resources::GetState() {
    // Built on first use with the two core loaders already in it, so a registration made during
    // static initialisation finds a ready table.
    static State state = [] {
        State s;
        s.loaders.emplace(std::type_index(typeid(ObjectTemplate)),
                          LoaderEntry{"template", [](const std::string& path) -> std::shared_ptr<void> {
                                          return ObjectTemplate::LoadResource(path);
                                      },
                                      {".json"}});
        s.loaders.emplace(std::type_index(typeid(TextAsset)),
                          LoaderEntry{"text", [](const std::string& path) -> std::shared_ptr<void> {
                                          return LoadText(path);
                                      },
                                      {".txt", ".json", ".bytes"}});
        return s;
    }();
    return state;
}

void Resources::RegisterErased(std::type_index type, std::string kind, ErasedLoader loader,
                               std::vector<std::string> extensions) {
    // Assignment replaces an earlier loader of the same type, but assets that one already put in
    // the cache stay there until ClearCache.
    GetState().loaders[type] = LoaderEntry{std::move(kind), std::move(loader), std::move(extensions)};
}

std::vector<std::string> Resources::ListErased(std::type_index type, const std::string& folder) {
    State& state = GetState();
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        LogError("resource folder '{}': no loader for this asset type ({})", folder, type.name());
        return {};
    }
    if (!IsSafePath(folder)) {
        LogError("resource folder '{}' ({}): refused, not a plain relative path", folder, loader->second.kind);
        return {};
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::path(AssetsPath());
    std::error_code error;
    std::vector<std::string> paths;
    // The error_code forms end the walk instead of throwing; a missing folder sets the error at
    // construction, so the list comes back empty.
    for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const fs::path& file = it->path();
        const std::string extension = file.extension().string();
        const auto& wanted = loader->second.extensions;
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), extension) == wanted.end()) continue;
        // Relative to the assets root, not to the listed folder, so the result can go straight
        // into Load: "assets/UI/a.png" listed under "UI" gives "UI/a".
        fs::path relative = file.lexically_relative(root);
        // "gun.sprite.json" becomes "gun.sprite" here, and the ending that remains drops it below.
        // An asset with a dot inside its own name is left out the same way.
        relative.replace_extension();
        if (relative.has_extension()) continue;  // a sidecar of another asset ("x.sprite.json")
        paths.push_back(relative.generic_string());
    }
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());  // "a.txt" and "a.json" are one text
    return paths;
}

void Resources::ClearCache() {
    // Drops only the cache's own references: assets held elsewhere live on, and a later Load of
    // the same path creates a second instance.
    GetState().cache.clear();
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    // A colon could form a drive prefix such as "C:x", which leaves the assets folder without any
    // leading slash.
    if (path.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is noticed: for "UI/" start reaches 3, the size, and
    // the empty last part is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string Resources::FilePath(const std::string& path, const std::string& extension) {
    return JoinPath(AssetsPath(), path + extension);
}

bool Resources::ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves the caller's text unchanged.
    if (!in) return false;
    // A file of known size is read straight into the text, in one go; anything else (no size, or more
    // than it said by the time it is read) is copied through a buffer as it comes.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::string text;
    if (!error && size < text.max_size()) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(size));
        // If the file shrank after its size was taken, this cuts the text to the bytes really
        // read.
        text.resize(static_cast<size_t>(in.gcount()));
        if (in.peek() == std::ifstream::traits_type::eof()) {
            out = std::move(text);
            return true;
        }
        in.clear();
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // The stream stands where the first read stopped, so the buffer holds only the rest: with 100
    // bytes reported and 120 present, 100 come from text and 20 from the buffer.
    out = std::move(text) + buffer.str();
    return true;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    State& state = GetState();
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        LogError("resource '{}': no loader for this asset type ({})", path, type.name());
        return nullptr;
    }
    // Nearly every load is a hit, looked up with one kept key whose text is overwritten in place (no heap
    // block per load). Only paths that passed the check below are ever cached, so a hit needs no check.
    static std::pair<std::type_index, std::string> s_LookUp{typeid(void), std::string()};
    s_LookUp.first = type;
    s_LookUp.second.assign(path);
    if (auto hit = state.cache.find(s_LookUp); hit != state.cache.end()) return hit->second;
    if (!IsSafePath(path)) {
        LogError("resource '{}' ({}): refused, not a plain relative path", path, loader->second.kind);
        return nullptr;
    }
    std::shared_ptr<void> asset;
    try {
        asset = loader->second.load(path);
    } catch (const std::exception& e) {
        LogError("resource '{}' ({}): loader failed: {}", path, loader->second.kind, e.what());
        return nullptr;
    }
    if (!asset) {
        LogWarning("resource '{}' ({}) not found", path, loader->second.kind);
        return nullptr;
    }
    // The key is built anew because a loader may itself call Load and overwrite s_LookUp. Failed
    // loads return before this point, so they are not remembered and the next Load tries the
    // loader again.
    state.cache[std::make_pair(type, path)] = asset;
    return asset;
}

}  // namespace engine

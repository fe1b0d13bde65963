#pragma once
// Assets by resource path, without extension, relative to the assets folder ("Prefabs/UI/Common/Popup"
// is assets/Prefabs/UI/Common/Popup.json). Each asset type has one loader, registered by kind: core
// registers templates (ObjectTemplate) and text (TextAsset); render and audio register theirs. Loaded
// assets are cached per type and path. A miss answers nullptr with one logged line and never throws;
// paths that climb out of the assets folder are refused.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

// A text file: "<path>.txt", "<path>.json" or "<path>.bytes", the first that exists.
struct TextAsset {
    std::string path;
    std::string text;
};

class Resources {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    template <typename T>
    static void RegisterLoader(std::string kind, Loader<T> loader) {
        RegisterErased(typeid(T), std::move(kind),
                       [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<void> {
                           return loader(path);
                       });
    }

    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    // Forgets every cached asset (the next Load reads the file again).
    static void ClearCache();
    // A relative path with no "..", no empty or "." segment games, no backslash, not absolute.
    static bool IsSafePath(std::string_view path);
    // assets/<path><extension>
    static std::string FilePath(const std::string& path, const std::string& extension);
    static bool ReadFile(const std::string& file, std::string& out);

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    struct LoaderEntry {
        std::string kind;
        ErasedLoader load;
    };
    struct State {
        std::map<std::type_index, LoaderEntry> loaders;
        std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    };
    static State& GetState();
    static void RegisterErased(std::type_index type, std::string kind, ErasedLoader loader);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
};

}  // namespace engine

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
#include <vector>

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

    // `extensions` are the file endings of the kind (".png"); LoadAll lists only files with one of them.
    template <typename T>
    static void RegisterLoader(std::string kind, Loader<T> loader, std::vector<std::string> extensions = {}) {
        RegisterErased(typeid(T), std::move(kind),
                       [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<void> {
                           return loader(path);
                       },
                       std::move(extensions));
    }

    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    // The resource paths of every asset of type T in `folder` and its subfolders (files ending in one of
    // the kind's extensions; a sidecar such as "gun.sprite.json" is not an asset of its own), sorted. A
    // missing folder answers none; an unsafe folder path is refused with one logged line.
    template <typename T>
    static std::vector<std::string> ListAll(const std::string& folder) {
        return ListErased(typeid(T), folder);
    }
    // Loads every asset ListAll finds (through the cache), in the same order; assets that fail to load
    // are left out.
    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> assets;
        for (const std::string& path : ListAll<T>(folder)) {
            if (auto asset = Load<T>(path)) assets.push_back(std::move(asset));
        }
        return assets;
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
        std::vector<std::string> extensions;
    };
    struct State {
        std::map<std::type_index, LoaderEntry> loaders;
        std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    };
    static State& GetState();
    static void RegisterErased(std::type_index type, std::string kind, ErasedLoader loader,
                               std::vector<std::string> extensions);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
    static std::vector<std::string> ListErased(std::type_index type, const std::string& folder);
};

}  // namespace engine

#pragma once
// Scenes are JSON files at assets/Scenes/<name>.json. LoadSceneAsync loads in single mode: when the new
// scene is ready, every object of the old scene is destroyed except those marked with DontDestroyOnLoad
// (and their children), the new scene's objects are built (Awake/OnEnable at once, Start on the next
// frame) and the scene-loaded callbacks run. The load advances at the end of each frame over three
// frames, reporting progress 0.5 and 0.9 before it completes at 1. A scene with no file, or a file that
// is not JSON, fails: one logged error, isDone and failed set, the old scene stays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"

namespace engine {

struct AsyncOperation {
    std::string sceneName;
    float progress = 0;  // 0..1
    bool isDone = false;
    bool failed = false;
};

struct Scene {
    std::string name;
    int id = 0;
    bool IsValid() const { return id != 0; }
};

class SceneManager {
public:
    using LoadedCallback = std::function<void(const Scene& scene)>;

    static SceneManager& Instance();

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene GetActiveScene() const { return m_Active; }
    // Called after each completed load, in registration order. Returns an id for removal.
    int AddSceneLoadedCallback(LoadedCallback callback);
    void RemoveSceneLoadedCallback(int id);
    bool IsLoading() const { return !m_Queue.empty(); }
    static std::string SceneFile(const std::string& name);

    // Driven by the engine at the end of each frame.
    void Step();
    void ResetState();

private:
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        int stage = 0;
        std::vector<TemplateNode> objects;
        std::string file;
    };
    bool ReadScene(PendingLoad& load);
    void Activate(PendingLoad& load);
    void Fail(PendingLoad& load);

    Scene m_Active;
    std::vector<PendingLoad> m_Queue;
    std::vector<std::pair<int, LoadedCallback>> m_Callbacks;
    int m_NextCallbackId = 1;
};

}  // namespace engine

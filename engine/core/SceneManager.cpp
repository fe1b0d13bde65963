/*
 * Queues scene loads and moves the front one on by a stage at each Step, so scenes are read and
 * activated one at a time, in request order. LoadSceneAsync only checks the name and returns an
 * operation shared with the queue entry; Step updates its progress, and Activate or Fail finishes
 * it. Objects are first parsed into plain templates, so the old scene is untouched until the file
 * has been read.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

SceneManager& SceneManager::Instance() {
    static SceneManager manager;
    return manager;
}

std::string SceneManager::SceneFile(const std::string& name) {
    return Resources::FilePath("Scenes/" + name, ".json");
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    PendingLoad load;
    load.op = op;
    if (!Resources::IsSafePath(name) || name.find('/') != std::string::npos) {
        LogError("scene '{}': refused, not a plain scene name", name);
        // A refused name never enters the queue; the caller gets an operation that has already
        // ended.
        op->isDone = op->failed = true;
        return op;
    }
    m_Queue.push_back(std::move(load));
    return op;
}

int SceneManager::AddSceneLoadedCallback(LoadedCallback callback) {
    int id = m_NextCallbackId++;
    m_Callbacks.emplace_back(id, std::move(callback));
    return id;
}

void SceneManager::RemoveSceneLoadedCallback(int id) {
    std::erase_if(m_Callbacks, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::ResetState() {
    // Callers hold the operation, not the queue entry, so it must be ended here or they would wait
    // for a load that no longer exists.
    for (auto& load : m_Queue) {
        load.op->isDone = load.op->failed = true;
    }
    m_Queue.clear();
    // m_NextCallbackId keeps counting, so an id from before the reset cannot remove a callback
    // added later.
    m_Callbacks.clear();
    m_Active = {};
}

void SceneManager::Step() {
    if (m_Queue.empty()) return;
    PendingLoad& load = m_Queue.front();
    // The switch sees the stage before the increment: successive calls get 0, 1 and 2, giving
    // progress 0.5, then 0.9, then activation.
    switch (load.stage++) {
        case 0:
            if (!ReadScene(load)) {
                Fail(load);
                return;
            }
            load.op->progress = 0.5f;
            return;
        case 1:
            load.op->progress = 0.9f;
            return;
        default:
            break;
    }
    // Moved out of the queue first, because code run by Activate may call LoadSceneAsync, and a
    // push_back could relocate the entry still being read.
    PendingLoad done = std::move(m_Queue.front());
    m_Queue.erase(m_Queue.begin());
    Activate(done);
}

bool SceneManager::ReadScene(PendingLoad& load) {
    load.file = SceneFile(load.op->sceneName);
    std::string text;
    if (!Resources::ReadFile(load.file, text)) {
        LogError("scene '{}' not found: {}", load.op->sceneName, load.file);
        return false;
    }
    nlohmann::json j = json::ParseWithin(text);
    if (j.is_discarded() || !j.is_object()) {
        LogError("{}: not a valid scene file (expected a JSON object nested at most {} deep)", load.file,
                 json::kMaxNestingDepth);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "objects") LogError("{}: '{}': unknown key", load.file, it.key());
    }
    if (!j.contains("objects")) return true;  // an empty scene
    if (!j["objects"].is_array()) {
        LogError("{}: 'objects': expected a list", load.file);
        // Counts as a successful read, so the load goes on and activates a scene without objects.
        return true;
    }
    for (const auto& node : j["objects"]) {
        TemplateNode parsed;
        if (ObjectTemplate::ParseNode(node, load.file, "", parsed)) load.objects.push_back(std::move(parsed));
    }
    return true;
}

void SceneManager::Fail(PendingLoad& load) {
    load.op->isDone = true;
    load.op->failed = true;
    // The parameter refers to this front entry, so it must not be used after the erase.
    m_Queue.erase(m_Queue.begin());
}

void SceneManager::Activate(PendingLoad& load) {
    Engine& engine = Engine::Instance();
    for (GameObject* root : engine.RootObjects(false)) engine.Destroy(root, 0);
    engine.FlushDestroys();
    int id = engine.NewSceneId();
    engine.SetActiveSceneId(id);
    m_Active = {load.op->sceneName, id};
    for (const auto& node : load.objects) InstantiateNode(node, load.file, nullptr);
    load.op->progress = 1;
    load.op->isDone = true;
    LogInfo("scene loaded: {}", m_Active.name);
    // Walks a copy, since a callback may add or remove callbacks; one removed during this round is
    // still called, and one added waits for the next load.
    auto callbacks = m_Callbacks;
    for (auto& entry : callbacks) {
        auto& callback = entry.second;
        Engine::Guard(nullptr, "scene-loaded callback", [&] { callback(m_Active); });
    }
}

}  // namespace engine

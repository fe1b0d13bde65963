#pragma once
// Object templates: a hierarchy of objects with components and field values, read from a JSON file and
// instantiated any number of times. Instantiate also clones a live object (its registered fields).
// The file format is documented in engine/README.md; a bad value gets one error naming the file, the
// object and the field, and everything else in the file still loads.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct ComponentTypeInfo;

struct TemplateComponent {
    const ComponentTypeInfo* type = nullptr;
    nlohmann::json fields = nlohmann::json::object();  // only fields that passed validation
    // Where each of `fields` (in its order) sits in the type's registered fields, so an instance does
    // not look its fields up by name.
    std::vector<size_t> fieldSlots;
};

struct TemplateNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class ObjectTemplate {
public:
    // Reads a template object from JSON; `source` names the file in error messages.
    static std::shared_ptr<ObjectTemplate> FromJson(const nlohmann::json& json, const std::string& source,
                                                    const std::string& resourcePath = {});
    // The Resources loader: assets/<path>.json; nullptr when the file is missing or not JSON.
    static std::shared_ptr<ObjectTemplate> LoadResource(const std::string& path);
    // Reads one object node (also used for the objects of a scene file). Errors are logged; returns
    // false only when the node is unusable (not a JSON object).
    static bool ParseNode(const nlohmann::json& json, const std::string& source, const std::string& where,
                          TemplateNode& out, int depth = 0);

    const std::string& GetName() const { return m_Root.name; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    const std::string& GetSource() const { return m_Source; }
    const TemplateNode& Root() const { return m_Root; }

private:
    TemplateNode m_Root;
    std::string m_ResourcePath;
    std::string m_Source;
};

// Builds `node` under `parent` (top level when null) with its local values. Awake (and OnEnable) of
// every component run before this returns, in hierarchy order, for the objects that are active.
GameObject* InstantiateNode(const TemplateNode& node, const std::string& source, Transform* parent);

GameObject* Instantiate(const std::shared_ptr<ObjectTemplate>& source, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<ObjectTemplate>& source, Vec3 position,
                        Transform* parent = nullptr);
// Clones a live object and its children; components are copied through their registered fields
// (unregistered ones are skipped with a warning), references inside the copied hierarchy point to the
// copy, references outside it are kept.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vec3 position, Transform* parent = nullptr);
// Clones the object of `original` and answers the matching component of the clone.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* clone = Instantiate(original->GetGameObject(), parent);
    return clone ? clone->template GetComponent<T>() : nullptr;
}

}  // namespace engine

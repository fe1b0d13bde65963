/*
 * Reads JSON into trees of template nodes, and builds new object hierarchies from those trees or
 * from live objects. Reading checks component fields against the registered types and logs and
 * drops what does not fit, so one bad field does not cost the whole template. Building runs in two
 * passes: first the objects and their components, then the field values, which may need objects
 * made later in the first pass. The root stays inactive through both, is then placed, and is
 * activated last, so that hooks meet a finished hierarchy. Cloning a live object has the same
 * shape, with a map from originals to copies between its passes.
 */
#include "engine/core/ObjectTemplate.h"

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/JsonLimits.h"

namespace engine {

namespace {

using Json = nlohmann::json;
// The root counts as depth 0, so a node at depth 64 is still read and one at 65 is refused.
constexpr int kMaxDepth = 64;

void FieldError(const std::string& source, const std::string& where, const std::string& field,
                const std::string& why) {
    LogError("{}: {}: '{}': {}", source, where, field, why);
}

// Two numbers are enough: [3, 4] gives (3, 4, 0). On failure `out` is left alone, so the node
// keeps the value it had.
bool ReadVec3(const Json& j, Vec3& out, std::string& error) {
    if (!detail::CheckVector(j, 2, 3, error)) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    return true;
}

// `owned`: `j` belongs to a parse of the template's own file, whose field values nothing reads again, so
// they are moved into the template rather than copied (the document was made non-const by that parse).
void ParseComponent(const Json& j, const std::string& source, const std::string& where, TemplateNode& out,
                    bool owned) {
    const auto typeField = j.is_object() ? j.find("type") : j.end();
    if (!j.is_object() || typeField == j.end() || !typeField->is_string()) {
        FieldError(source, where, "components", "each component needs a \"type\" string");
        return;
    }
    // This reference holds to the end even when `owned` is set, because values are moved out of
    // "fields" and the type string stays where it is.
    const std::string& typeName = typeField->get_ref<const std::string&>();
    const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) {
        FieldError(source, where, "type", "unknown component type '" + typeName + "'");
        return;
    }
    TemplateComponent component;
    component.type = type;
    // Named only when something is wrong: a template has hundreds of components and nearly no errors.
    auto componentWhere = [&] { return where + ": " + typeName; };
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields") {
            FieldError(source, componentWhere(), it.key(), "unknown key (expected \"type\" and \"fields\")");
        }
    }
    // A component with no "fields", or with a malformed one, is still kept; its instances simply
    // have no values applied.
    if (const auto fieldsField = j.find("fields"); fieldsField != j.end()) {
        const Json& fields = *fieldsField;
        if (!fields.is_object()) {
            FieldError(source, componentWhere(), "fields", "expected an object of field values");
        } else {
            auto& kept = component.fields.get_ref<Json::object_t&>();
            std::string error;
            // `fields` is a sorted map like `kept`, so the accepted fields go in (and get their slots) in
            // the order `kept` lists them.
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                const FieldInfo* field = type->FindField(it.key());
                error.clear();
                if (!field) {
                    FieldError(source, componentWhere(), it.key(), "unknown field");
                    continue;
                }
                // Checked once at load, so a bad value is logged here and dropped, not met again
                // by each instance.
                if (!field->check(it.value(), error)) {
                    FieldError(source, componentWhere(), it.key(), error);
                    continue;
                }
                // The keys arrive in ascending order, so the end of `kept` is the right hint and
                // each insertion takes constant time.
                if (owned)
                    kept.emplace_hint(kept.end(), it.key(), std::move(const_cast<Json&>(it.value())));
                else
                    kept.emplace_hint(kept.end(), it.key(), it.value());
                // The position of the field in its type, kept in step with `kept`: a rejected
                // field adds to neither. If the type lists speed, health and the file sets both,
                // `kept` holds health, speed and the slots are 1, 0.
                component.fieldSlots.push_back(static_cast<size_t>(field - type->fields.data()));
            }
        }
    }
    out.components.push_back(std::move(component));
}

// Builds the objects of `node` and its children, inactive at the root, and records each
// (node, object) pair for the field pass.
GameObject* BuildNode(const TemplateNode& node, Transform* parent,
                      std::vector<std::pair<const TemplateNode*, GameObject*>>& built) {
    GameObject* object = Engine::Instance().CreateObject(node.name, parent);
    // The root is inactive whatever the template says; BuildInstance applies its real state at the
    // end. Children can take theirs now, since an inactive root keeps them inactive in the
    // hierarchy.
    if (!parent)
        object->SetActive(false);  // no hooks until the whole hierarchy has its fields
    else
        object->SetActive(node.active);
    object->SetTag(node.tag);
    object->SetLayer(node.layer);
    Transform* t = object->GetTransform();
    t->SetLocalPosition(node.position);
    t->SetLocalRotationZ(node.rotation);
    t->SetLocalScale(node.scale);
    // Stores the address of the node, so the template tree must not change until the field pass is
    // over.
    built.emplace_back(&node, object);
    object->ReserveComponents(node.components.size());
    // Added in template order, because ApplyFields matches components to their specs by index
    // alone.
    for (const auto& spec : node.components) object->AddComponentInstance(spec.type->Create());
    for (const auto& child : node.children) BuildNode(child, t, built);
    return object;
}

// The field at its recorded place, unless the type was registered again since the template was read.
const FieldInfo* RegisteredField(const TemplateComponent& spec, size_t slot, const std::string& name) {
    // The recorded index saves a search by name on each instance. The bounds and name tests catch
    // a type whose field list has changed: if slot 1 was health and now holds another name, the
    // search below finds health at its new place, or gives nullptr when it is gone.
    const std::vector<FieldInfo>& fields = spec.type->fields;
    if (slot < spec.fieldSlots.size() && spec.fieldSlots[slot] < fields.size() &&
        fields[spec.fieldSlots[slot]].name == name)
        return &fields[spec.fieldSlots[slot]];
    return spec.type->FindField(name);
}

// Runs after the whole hierarchy exists, so a read that starts from ctx.root can reach objects
// built later than the one being filled. A failed read is logged and the remaining fields are
// still applied.
void ApplyFields(const std::vector<std::pair<const TemplateNode*, GameObject*>>& built, GameObject* root,
                 const std::string& source) {
    FieldReadContext ctx;
    ctx.root = root;
    std::string error;
    for (const auto& [node, object] : built) {
        const auto& components = object->GetAllComponents();
        for (size_t i = 0; i < node->components.size() && i < components.size(); ++i) {
            const TemplateComponent& spec = node->components[i];
            if (!spec.fields.is_object()) continue;
            Component* component = components[i].get();
            // The parsed map itself: every instance of a pooled template walks these fields.
            size_t slot = 0;
            for (const auto& [name, value] : spec.fields.get_ref<const Json::object_t&>()) {
                // `slot` advances for skipped fields too; otherwise the later names would be
                // compared with the wrong recorded places.
                const FieldInfo* field = RegisteredField(spec, slot++, name);
                if (!field) continue;
                error.clear();
                if (!field->read(component, value, ctx, error)) {
                    FieldError(source, node->name + ": " + spec.type->name, name, error);
                }
            }
        }
    }
}

// Builds an instance of `node` (inactive until its fields are set and it is placed, so the first hooks
// see the final state), puts it under `parent` and, when given, at the world `position`.
GameObject* BuildInstance(const TemplateNode& node, const std::string& source, Transform* parent,
                          std::optional<Vec3> position) {
    // The (node, object) list reuses one kept buffer: pools build hundreds of instances while a room
    // loads. A hook that instantiates while this one builds finds the spare taken and grows its own.
    static std::vector<std::pair<const TemplateNode*, GameObject*>> s_SpareBuilt;
    std::vector<std::pair<const TemplateNode*, GameObject*>> built;
    // Leaves the spare empty while this build runs, so a nested build cannot write into the same
    // list. The spare is shared without a lock, which ties building to one thread.
    built.swap(s_SpareBuilt);
    GameObject* root = BuildNode(node, nullptr, built);
    ApplyFields(built, root, source);
    built.clear();
    // The larger buffer is kept: if a nested build left room for 8 pairs and this one has room for
    // 40, the 40 go back.
    if (built.capacity() > s_SpareBuilt.capacity()) built.swap(s_SpareBuilt);
    if (parent) root->GetTransform()->SetParent(parent, false);
    // Set after the reparenting, since a world position given earlier could shift with the new
    // parent.
    if (position) root->GetTransform()->SetPosition(*position);
    root->SetActive(node.active);
    return root;
}

void CloneInto(GameObject* original, Transform* parent, CloneMap& map,
               std::vector<std::pair<GameObject*, GameObject*>>& pairs) {
    GameObject* copy = Engine::Instance().CreateObject(original->GetName(), parent);
    // As in BuildNode, the root copy waits inactive until its fields are copied and it is placed.
    copy->SetActive(parent ? original->activeSelf() : false);
    copy->SetTag(original->GetTag());
    copy->SetLayer(original->GetLayer());
    const Transform* from = original->GetTransform();
    Transform* to = copy->GetTransform();
    to->SetLocalPosition(from->GetLocalPosition());
    to->SetLocalRotationZ(from->GetLocalRotationZ());
    to->SetLocalScale(from->GetLocalScale());
    map.map[original] = copy;
    // Appended before the children are visited, so the first pair is the root and its copy.
    pairs.emplace_back(original, copy);
    for (const auto& c : original->GetAllComponents()) {
        if (c->IsDestroyed()) continue;
        // typeid gives the exact dynamic type, so a component of an unregistered subclass is
        // skipped with a warning and not cut down to its registered base.
        const ComponentTypeInfo* type = ComponentRegistry::Instance().FindByType(typeid(*c));
        if (!type) {
            LogWarning("Instantiate: component {} of '{}' is not registered and is not copied",
                       c->GetTypeName(), original->GetName());
            continue;
        }
        auto fresh = type->Create();
        fresh->SetEnabled(c->enabled());
        // Recorded before the move below, which hands `fresh` over to the copy.
        map.map[c.get()] = fresh.get();
        copy->AddComponentInstance(std::move(fresh));
    }
    for (Transform* child : from->GetChildren()) {
        if (!child->GetGameObject()->IsDestroyed()) CloneInto(child->GetGameObject(), to, map, pairs);
    }
}

// Fails just for a node that is not an object or lies too deep. Any other mistake is logged and
// its key skipped, which leaves the default in `out`, and reading goes on.
bool ParseNodeOf(const Json& j, const std::string& source, const std::string& where, TemplateNode& out,
                 int depth, bool owned) {
    if (!j.is_object()) {
        LogError("{}: {}: expected an object", source, where);
        return false;
    }
    if (depth > kMaxDepth) {
        LogError("{}: {}: hierarchy deeper than {} levels", source, where, kMaxDepth);
        return false;
    }
    std::string here = where;
    // Read ahead of the loop because keys come in sorted order: "children" and "components" would
    // be handled before "name", and their messages need the path. A child Turret of the root Ship
    // is reported as Ship/Turret; a child without a name is reported under its parent's path.
    if (const auto name = j.find("name"); name != j.end()) {
        if (name->is_string()) {
            out.name = name->get_ref<const std::string&>();
            here = where.empty() ? out.name : where + "/" + out.name;
        } else {
            FieldError(source, where, "name", "expected a string");
        }
    }
    if (here.empty()) here = out.name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        std::string error;
        if (key == "name") continue;
        if (key == "tag") {
            if (v.is_string())
                out.tag = v.get<std::string>();
            else
                FieldError(source, here, key, "expected a string");
        } else if (key == "layer") {
            if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 31)
                out.layer = v.get<int>();
            else
                FieldError(source, here, key, "expected an integer 0..31");
        } else if (key == "active") {
            if (v.is_boolean())
                out.active = v.get<bool>();
            else
                FieldError(source, here, key, "expected true or false");
        } else if (key == "position") {
            if (!ReadVec3(v, out.position, error)) FieldError(source, here, key, error);
        } else if (key == "scale") {
            if (!ReadVec3(v, out.scale, error)) FieldError(source, here, key, error);
        } else if (key == "rotation") {
            if (v.is_number())
                out.rotation = v.get<float>();
            else
                FieldError(source, here, key, "expected a number (degrees about z)");
        } else if (key == "components") {
            if (!v.is_array()) {
                FieldError(source, here, key, "expected a list");
                continue;
            }
            for (const auto& c : v) ParseComponent(c, source, here, out, owned);
        } else if (key == "children") {
            if (!v.is_array()) {
                FieldError(source, here, key, "expected a list");
                continue;
            }
            for (const auto& c : v) {
                TemplateNode child;
                // A refused child is left out with everything below it, while its siblings and
                // this node stay.
                if (ParseNodeOf(c, source, here, child, depth + 1, owned)) out.children.push_back(std::move(child));
            }
        } else {
            FieldError(source, here, key, "unknown key");
        }
    }
    return true;
}

}  // namespace

bool ObjectTemplate::ParseNode(const Json& j, const std::string& source, const std::string& where,
                               TemplateNode& out, int depth) {
    // The caller keeps its document, so the field values are copied out of it and not moved.
    return ParseNodeOf(j, source, where, out, depth, false);
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(const Json& j, const std::string& source,
                                                         const std::string& resourcePath) {
    auto result = std::make_shared<ObjectTemplate>();
    result->m_Source = source;
    result->m_ResourcePath = resourcePath;
    if (!ParseNode(j, source, "", result->m_Root)) return nullptr;
    return result;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::LoadResource(const std::string& path) {
    std::string file = Resources::FilePath(path, ".json");
    std::string text;
    if (!Resources::ReadFile(file, text)) return nullptr;
    Json parsed = json::ParseWithin(text);
    if (parsed.is_discarded()) {
        LogError("{}: not valid JSON, or nested deeper than {} levels", file, json::kMaxNestingDepth);
        return nullptr;
    }
    const Json& j = parsed;
    auto result = std::make_shared<ObjectTemplate>();
    result->m_Source = file;
    result->m_ResourcePath = path;
    // From here on the field values in `parsed` have been moved away. The key test below is still
    // valid, because the keys of the root are untouched.
    if (!ParseNodeOf(j, file, "", result->m_Root, 0, true)) return nullptr;
    if (!j.contains("name")) {
        // A file without a name takes the last part of its path: enemies/Tank and plain Tank both
        // give Tank.
        size_t slash = path.find_last_of('/');
        result->m_Root.name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return result;
}

GameObject* InstantiateNode(const TemplateNode& node, const std::string& source, Transform* parent) {
    return BuildInstance(node, source, parent, std::nullopt);
}

GameObject* Instantiate(const std::shared_ptr<ObjectTemplate>& source, Transform* parent) {
    if (!source) {
        LogError("Instantiate: no template");
        return nullptr;
    }
    return InstantiateNode(source->Root(), source->GetSource(), parent);
}

GameObject* Instantiate(const std::shared_ptr<ObjectTemplate>& source, Vec3 position, Transform* parent) {
    if (!source) {
        LogError("Instantiate: no template");
        return nullptr;
    }
    // The position goes into the build itself, so it is in place before the root is activated and
    // its first hooks run.
    return BuildInstance(source->Root(), source->GetSource(), parent, position);
}

// CloneInto first copies the objects and creates blank components, then the loop copies the fields
// across. With a single pass, a field that refers to a later object would find no copy of it yet.
GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!Object::IsAlive(original)) {
        LogError("Instantiate: the original object is destroyed");
        return nullptr;
    }
    CloneMap map;
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    CloneInto(original, nullptr, map, pairs);
    for (const auto& [from, to] : pairs) {
        for (const auto& c : from->GetAllComponents()) {
            Object* clone = map.Find(c.get());
            // Components that were skipped as destroyed or unregistered have no entry in the map.
            // One that has an entry was found in the registry during the first pass, and `type`
            // relies on that.
            if (!clone) continue;
            const ComponentTypeInfo* type = ComponentRegistry::Instance().FindByType(typeid(*c));
            // The map is complete by now, so a field can look up the copy of anything in the
            // hierarchy.
            for (const auto& field : type->fields) field.copy(c.get(), static_cast<Component*>(clone), map);
        }
    }
    GameObject* root = pairs.front().second;
    if (parent) {
        root->GetTransform()->SetParent(parent, false);
    } else {
        // Same world placement as the original when it goes to the top level.
        root->GetTransform()->SetPosition(original->GetTransform()->GetPosition());
        root->GetTransform()->SetRotationZ(original->GetTransform()->GetRotationZ());
    }
    // Last, so that hooks see the copied fields and the final placement. A copy of an inactive
    // original stays inactive.
    root->SetActive(original->activeSelf());
    return root;
}

GameObject* Instantiate(GameObject* original, Vec3 position, Transform* parent) {
    GameObject* root = Instantiate(original, parent);
    // Overrides the placement taken from the original; a null root from a destroyed original is
    // passed on to the caller.
    if (root) root->GetTransform()->SetPosition(position);
    return root;
}

}  // namespace engine

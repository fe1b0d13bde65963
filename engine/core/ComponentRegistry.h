/*
 * Turns class members into named fields that can be checked, read from JSON and copied without
 * knowing the class. RegisterComponent gets the type's info from the registry and wraps it in a
 * ComponentTypeBuilder; each Field call there picks a FieldCodec by the member's type and stores
 * it as three functions taking a plain Component. Code that has a name or a type looks the info
 * up, makes an object with Create and runs those functions on it. Codecs nest, so a list of
 * references is handled by the list codec calling the reference codec for each item.
 */
#pragma once
// Component types by name, with the fields a template or scene file may set. Register each type once at
// start-up:
//
//     engine::RegisterComponent<Door>("Door")
//         .Field("m_Speed", &Door::m_Speed)          // int, float, bool, string, Vec2, Vec3, Color, enum
//         .Field("m_Points", &Door::m_Points)        // std::vector of any supported field type
//         .Field("m_Panel", &Door::m_Panel)          // Handle<GameObject> or Handle<SomeComponent>: a path
//                                                    //   inside the same template ("" is its root)
//         .Field("m_Sprite", &Door::m_Sprite);       // std::shared_ptr<Asset>: a resource path
//
// The registry also clones components (Instantiate of a live object) by copying the registered fields;
// references into the cloned hierarchy are moved to the clone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

// Original object or component -> its clone, while Instantiate copies a hierarchy.
struct CloneMap {
    // Owns neither side. An original that is not in the map lies outside the hierarchy being
    // cloned, and Find's null tells the codecs so.
    std::unordered_map<const Object*, Object*> map;
    Object* Find(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
};

struct FieldReadContext {
    // While this is null no path resolves, so a Handle field given a string fails to read; null
    // still reads as an empty handle.
    GameObject* root = nullptr;  // root of the template instance, for references by path
};

// Left undefined, so that registering a member of an unsupported type fails to compile. `Enable`
// lets a specialisation choose by trait, as those for numbers and enums do. A codec offers Check
// (the JSON's form only), Read (checks, then writes) and Copy.
template <typename V, typename Enable = void>
struct FieldCodec;

namespace detail {
bool CheckVector(const nlohmann::json& j, int minSize, int maxSize, std::string& error);
bool ReadColor(const nlohmann::json& j, Color& out, std::string& error);
GameObject* ResolvePath(const FieldReadContext& ctx, const std::string& path);
}  // namespace detail

// Copy by plain assignment, for values that hold no reference into the cloned hierarchy. Types
// that may hold one, Handle and std::vector, bring their own Copy.
template <typename V>
struct FieldCodecBase {
    static void Copy(const V& src, V& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<bool> : FieldCodecBase<bool> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_boolean()) return true;
        e = "expected true or false";
        return false;
    }
    static bool Read(const nlohmann::json& j, bool& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        out = j.get<bool>();
        return true;
    }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>>
    : FieldCodecBase<V> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        // An integer field refuses any number written as a float, so 3.0 fails for an int, while a
        // float field takes both 3 and 3.0.
        if constexpr (std::is_integral_v<V>) {
            if (j.is_number_integer()) return true;
            e = "expected an integer";
        } else {
            if (j.is_number()) return true;
            e = "expected a number";
        }
        return false;
    }
    static bool Read(const nlohmann::json& j, V& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        out = j.get<V>();
        return true;
    }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> : FieldCodecBase<V> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_number_integer()) return true;
        e = "expected an integer (enum value)";
        return false;
    }
    static bool Read(const nlohmann::json& j, V& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        // Read as 64 bits first, so one codec serves enums of different underlying types.
        out = static_cast<V>(j.get<int64_t>());
        return true;
    }
};

template <>
struct FieldCodec<std::string> : FieldCodecBase<std::string> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_string()) return true;
        e = "expected a string";
        return false;
    }
    static bool Read(const nlohmann::json& j, std::string& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        out = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vec2> : FieldCodecBase<Vec2> {
    static bool Check(const nlohmann::json& j, std::string& e) { return detail::CheckVector(j, 2, 2, e); }
    static bool Read(const nlohmann::json& j, Vec2& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> : FieldCodecBase<Vec3> {
    // The third number may be left out: [4, 5] reads as (4, 5, 0).
    static bool Check(const nlohmann::json& j, std::string& e) { return detail::CheckVector(j, 2, 3, e); }
    static bool Read(const nlohmann::json& j, Vec3& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
        return true;
    }
};

template <>
struct FieldCodec<Color> : FieldCodecBase<Color> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        // Parses into a throwaway colour, so Check and Read accept exactly the same forms.
        Color c;
        return detail::ReadColor(j, c, e);
    }
    static bool Read(const nlohmann::json& j, Color& out, FieldReadContext&, std::string& e) {
        return detail::ReadColor(j, out, e);
    }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (!j.is_array()) {
            e = "expected a list";
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<V>::Check(j[i], e)) {
                // Each level puts its index in front, so the message leads to the faulty item: in
                // a list of number lists, [[1], ["x"]] gives "item 1: item 0: expected a number".
                e = "item " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        return true;
    }
    static bool Read(const nlohmann::json& j, std::vector<V>& out, FieldReadContext& ctx, std::string& e) {
        if (!Check(j, e)) return false;
        // Filled aside and moved over at the end. An item can still fail after Check has passed,
        // such as a path that leads to no object, and the field then keeps its old list.
        std::vector<V> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<V>::Read(j[i], values[i], ctx, e)) {
                e = "item " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
    static void Copy(const std::vector<V>& src, std::vector<V>& dst, const CloneMap& map) {
        dst.resize(src.size());
        // Item by item, so that handles in the list are moved to the clone; assigning the whole
        // vector would leave them on the originals.
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<V>::Copy(src[i], dst[i], map);
    }
};

// A reference to an object or component inside the same template, written as its path from the root.
template <typename T>
struct FieldCodec<Handle<T>> {
    // Looks only at the form. Whether the path leads anywhere depends on the template instance, so
    // that is found out in Read.
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_null() || j.is_string()) return true;
        e = "expected an object path (string) or null";
        return false;
    }
    static bool Read(const nlohmann::json& j, Handle<T>& out, FieldReadContext& ctx, std::string& e) {
        if (!Check(j, e)) return false;
        if (j.is_null()) {
            out = {};
            return true;
        }
        std::string path = j.get<std::string>();
        GameObject* target = detail::ResolvePath(ctx, path);
        if (!target) {
            e = "no object at path '" + path + "'";
            return false;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = target;
        } else {
            // The path names an object; the component is picked by the handle's own type, so the
            // file does not have to name it.
            T* component = target->GetComponent<T>();
            if (!component) {
                e = "object at path '" + path + "' has no such component";
                return false;
            }
            out = component;
        }
        return true;
    }
    static void Copy(const Handle<T>& src, Handle<T>& dst, const CloneMap& map) {
        T* original = src.Get();
        Object* clone = original ? map.Find(original) : nullptr;
        // A target inside the cloned hierarchy is replaced by its clone; one outside it, or one
        // that is gone, keeps the source's handle. The cast relies on the map pairing each
        // original with a clone of the same class.
        dst = clone ? Handle<T>(static_cast<T*>(clone)) : src;
    }
};

// A reference to an asset, written as its resource path (no extension).
template <typename A>
struct FieldCodec<std::shared_ptr<A>> : FieldCodecBase<std::shared_ptr<A>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_null() || j.is_string()) return true;
        e = "expected a resource path (string) or null";
        return false;
    }
    static bool Read(const nlohmann::json& j, std::shared_ptr<A>& out, FieldReadContext&, std::string& e) {
        if (!Check(j, e)) return false;
        // Only the JSON's form can fail this read: what Load returns is stored as it is.
        out = j.is_null() ? nullptr : Resources::Load<A>(j.get<std::string>());
        return true;
    }
};

// One field with its value type hidden behind functions, so fields of all types fit in one list.
struct FieldInfo {
    std::string name;
    // Needs no component, so data can be checked before any object is made.
    std::function<bool(const nlohmann::json&, std::string&)> check;
    // The component must be of the class the field was registered for: the function casts to it
    // without a test. The same holds for both components given to `copy`.
    std::function<bool(Component*, const nlohmann::json&, FieldReadContext&, std::string&)> read;
    std::function<void(const Component*, Component*, const CloneMap&)> copy;
};

struct ComponentTypeInfo {
    std::string name;
    // Stands for "no class yet" until Register sets the real type.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;

    // The first match wins. The pointer leads into `fields`, so adding a field or registering the
    // type again makes it invalid.
    const FieldInfo* FindField(std::string_view field) const {
        for (const auto& f : fields) {
            if (f.name == field) return &f;
        }
        return nullptr;
    }
    // The component is not attached to an object yet, and the caller owns it.
    std::unique_ptr<Component> Create() const {
        auto c = factory();
        c->SetTypeName(name);
        return c;
    }
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();
    ComponentTypeInfo& Register(std::string name, std::type_index type,
                                std::function<std::unique_ptr<Component>()> factory);
    const ComponentTypeInfo* Find(std::string_view name) const;
    const ComponentTypeInfo* FindByType(std::type_index type) const;

private:
    // Infos live on the heap, so their addresses hold when the map grows; the other map and the
    // builders keep plain pointers to them.
    std::unordered_map<std::string, std::unique_ptr<ComponentTypeInfo>> m_ByName;
    // One entry per class: a class registered under two names is found here under the later one.
    std::unordered_map<std::type_index, ComponentTypeInfo*> m_ByType;
};

template <typename T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentTypeInfo& info) : m_Info(&info) {}

    // C is the class that declares the member, which may be a base of T: for an inherited member,
    // &Door::m_Speed has the base's type. The field takes effect at once, with no closing call
    // needed.
    template <typename C, typename V>
    requires std::is_base_of_v<C, T> ComponentTypeBuilder& Field(std::string name, V C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.check = [](const nlohmann::json& j, std::string& e) { return FieldCodec<V>::Check(j, e); };
        f.read = [member](Component* c, const nlohmann::json& j, FieldReadContext& ctx, std::string& e) {
            // Component is cast to T first, since `member` can only be applied to the class that
            // declares it or one derived from it.
            return FieldCodec<V>::Read(j, static_cast<T*>(c)->*member, ctx, e);
        };
        f.copy = [member](const Component* src, Component* dst, const CloneMap& map) {
            FieldCodec<V>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, map);
        };
        m_Info->fields.push_back(std::move(f));
        return *this;
    }

private:
    ComponentTypeInfo* m_Info;
};

// Registers (or re-registers, replacing the fields) a component type under `typeName`.
template <typename T>
ComponentTypeBuilder<T> RegisterComponent(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
    ComponentTypeInfo& info = ComponentRegistry::Instance().Register(
        std::move(typeName), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    // Its methods by name are listed now, as the game starts: made on first use, the table would cost
    // its heap blocks in the middle of the fight where the class first calls a method by name.
    (void)T::StaticMethodTable();
    return ComponentTypeBuilder<T>(info);
}

}  // namespace engine

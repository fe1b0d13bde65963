#pragma once
// Per-class tables of methods callable by name: delayed calls (Invoke), routines started by name and
// messages (SendMessage, the event bus). Each class lists the methods it defines; its table starts as a
// copy of its base's, so a name resolves to the most-derived class's method of that name, virtual or
// not, with one hash lookup.
//
//     class Enemy : public engine::Component {
//         ENGINE_METHODS(Enemy, engine::Component,
//                        {"ShowShadow", &Enemy::ShowShadow},
//                        {"OnHeroDie", &Enemy::OnHeroDie})    // one argument of any type
//     ...
//
// A method takes no argument or one (by value or reference); it may return a value, which is ignored,
// and a method returning Routine is started as a routine of its object.
#include <any>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Routine.h"

namespace engine {

class Component;

struct MethodEntry {
    std::string name;
    std::string ownerClass;                           // the class that defined it
    std::function<void(Component*, std::any*)> call;  // throws std::invalid_argument on a bad argument
    std::function<Routine(Component*)> routine;       // set for methods that return Routine
    bool takesArgument = false;
};

template <typename Self>
struct MethodDef {
    MethodEntry entry;

    template <typename C, typename R>
    requires std::is_base_of_v<C, Self> MethodDef(const char* name, R (C::*fn)()) {
        entry.name = name;
        entry.call = [fn](Component* c, std::any*) { Call(c, fn); };
        if constexpr (std::is_same_v<R, Routine>) {
            entry.routine = [fn](Component* c) { return (static_cast<Self*>(c)->*fn)(); };
        }
    }
    template <typename C, typename R>
    requires std::is_base_of_v<C, Self> MethodDef(const char* name, R (C::*fn)() const) {
        entry.name = name;
        entry.call = [fn](Component* c, std::any*) { (void)(static_cast<Self*>(c)->*fn)(); };
    }
    template <typename C, typename R, typename A>
    requires std::is_base_of_v<C, Self> MethodDef(const char* name, R (C::*fn)(A)) {
        SetWithArgument<A>(name,
                           [fn](Self* self, std::remove_cvref_t<A>& value) { return (self->*fn)(value); });
    }
    template <typename C, typename R, typename A>
    requires std::is_base_of_v<C, Self> MethodDef(const char* name, R (C::*fn)(A) const) {
        SetWithArgument<A>(name,
                           [fn](Self* self, std::remove_cvref_t<A>& value) { return (self->*fn)(value); });
    }

private:
    template <typename C, typename R>
    static void Call(Component* c, R (C::*fn)()) {
        if constexpr (std::is_same_v<R, Routine>) {
            StartRoutineFor(c, (static_cast<Self*>(c)->*fn)());
        } else {
            (void)(static_cast<Self*>(c)->*fn)();
        }
    }
    static void StartRoutineFor(Component* c, Routine routine);

    template <typename A, typename F>
    void SetWithArgument(const char* name, F invoke) {
        entry.name = name;
        entry.takesArgument = true;
        entry.call = [invoke, method = std::string(name)](Component* c, std::any* arg) {
            using D = std::remove_cvref_t<A>;
            D* value = arg ? std::any_cast<D>(arg) : nullptr;
            if (!value) {
                throw std::invalid_argument("method " + method + " expects an argument of type " +
                                            typeid(D).name());
            }
            using R = decltype(invoke(static_cast<Self*>(c), *value));
            if constexpr (std::is_same_v<R, Routine>) {
                StartRoutineFor(c, invoke(static_cast<Self*>(c), *value));
            } else {
                (void)invoke(static_cast<Self*>(c), *value);
            }
        };
    }
};

class MethodTable {
public:
    MethodTable() = default;
    template <typename Self>
    static MethodTable Make(const char* className, const MethodTable& base,
                            std::initializer_list<MethodDef<Self>> defs) {
        MethodTable table;
        table.m_ClassName = className;
        table.m_Entries = base.m_Entries;
        for (const auto& def : defs) {
            MethodEntry e = def.entry;
            e.ownerClass = className;
            table.m_Entries[e.name] = std::move(e);
        }
        return table;
    }

    const MethodEntry* Find(std::string_view name) const {
        auto it = m_Entries.find(name);  // looked up as it is: a name is called every frame
        return it == m_Entries.end() ? nullptr : &it->second;
    }
    const std::string& ClassName() const { return m_ClassName; }
    size_t Size() const { return m_Entries.size(); }

private:
    std::string m_ClassName;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, MethodEntry, NameHash, std::equal_to<>> m_Entries;
};

}  // namespace engine

// Declares the class's method table; leaves the class in public access.
#define ENGINE_METHODS(Class, Base, ...)                                                          \
public:                                                                                           \
    static const ::engine::MethodTable& StaticMethodTable() {                                     \
        static const ::engine::MethodTable table =                                                \
            ::engine::MethodTable::Make<Class>(#Class, Base::StaticMethodTable(), {__VA_ARGS__}); \
        return table;                                                                             \
    }                                                                                             \
    const ::engine::MethodTable& GetMethodTable() const override {                                \
        return StaticMethodTable();                                                               \
    }                                                                                             \
                                                                                                  \
public:

#pragma once
// Events of the UI widgets. Code adds listeners (AddListener returns an id for RemoveListener); templates
// bind persistent calls, a target object and a method name, which run through the object's method table
// (GameObject::SendMessage) so a template button can call "OnClickClose" on a popup by name.
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Calls `methods[i]` on `targets[i]` for each pair; an empty target or method is skipped. With an argument
// the method receives it; methods that take nothing are called without it.
void InvokePersistentCalls(const std::vector<Handle<GameObject>>& targets,
                           const std::vector<std::string>& methods, const std::any& argument);

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        m_Listeners.push_back({++m_LastId, std::move(listener)});
        return m_LastId;
    }
    void RemoveListener(int id) {
        for (auto& entry : m_Listeners) {
            if (entry.id == id) entry.fn = nullptr;
        }
    }
    void RemoveAllListeners() {
        for (auto& entry : m_Listeners) entry.fn = nullptr;
    }
    int ListenerCount() const {
        int count = 0;
        for (const auto& entry : m_Listeners) count += entry.fn ? 1 : 0;
        return count;
    }
    // Listeners added while the event runs wait for the next Invoke; removed ones are skipped at once.
    void Invoke(Args... args) {
        size_t count = m_Listeners.size();
        ++m_Depth;
        for (size_t i = 0; i < count && i < m_Listeners.size(); ++i) {
            if (!m_Listeners[i].fn) continue;
            Listener fn = m_Listeners[i].fn;  // a listener may add listeners and move the vector
            fn(args...);
        }
        if (--m_Depth == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Compact() {
        std::erase_if(m_Listeners, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> m_Listeners;
    int m_LastId = 0;
    int m_Depth = 0;
};

}  // namespace engine

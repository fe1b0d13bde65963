/*
 * Keeps a list of observer handles per name and passes each post to them at once, inside the
 * caller's call. A post copies the list for its name, then Deliver walks the components of each
 * observer's object and calls the method of that name where there is one. Handles empty themselves
 * when their component is destroyed, so observers that never unregister are skipped and pruned by
 * a later post. One live centre is shared through a static handle, which Awake sets and OnDestroy
 * clears.
 */
#include "app/NotificationCenter.h"

#include <algorithm>
#include <exception>

#include "app/SimpleLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptCopy.h"

using engine::Component;
using engine::Handle;

NotificationCenter* NotificationCenter::DefaultCenter() {
    if (!defaultCenter) {
        engine::GameObject* host = engine::GameObject::Create("Default Notification Center");
        // The returned component is not stored here: Awake sets defaultCenter, and the return
        // below relies on that.
        host->AddComponent<NotificationCenter>();
    }
    return defaultCenter.Get();
}

void NotificationCenter::Awake() {
    // A second centre removes its own object and leaves the first, with its registrations, in
    // place.
    if (defaultCenter && defaultCenter.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    defaultCenter = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void NotificationCenter::OnDestroy() {
    // Only the current centre clears the handle; a duplicate being destroyed must not drop the
    // live one.
    if (defaultCenter.Get() == this) defaultCenter.Reset();
}

void NotificationCenter::AddObserver(Component* observer, const std::string& name) {
    if (name.empty()) {
        SimpleLog::Log("Null name specified for notification in AddObserver.");
        return;
    }
    if (!observer) return;
    auto& list = notifications[name];
    Handle<Component> handle(observer);
    // Registering the same component twice under a name keeps one entry. Two components of one
    // object are two entries, and since each delivery covers the whole object, a post then calls
    // its handlers twice.
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void NotificationCenter::AddObserver(Component* observer, const std::string& name, Component* /*sender*/) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(Component* observer, const std::string& name) {
    auto it = notifications.find(name);
    if (it == notifications.end()) return;
    auto& list = it->second;
    Handle<Component> handle(observer);
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
    // An emptied entry is dropped, so ObserversOf gives nullptr again and a post finds no list.
    if (list.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(Component* sender, const std::string& name) {
    PostNotification(Notification(sender, name));
}

void NotificationCenter::PostNotification(Component* sender, const std::string& name,
                                          std::map<std::string, std::any> data) {
    // This constructor sets hasData even when the map is empty.
    PostNotification(Notification(sender, name, std::move(data)));
}

void NotificationCenter::PostNotification(const Notification& notification) {
    SimpleLog::Log("PostNotification: ", notification.name);
    if (notification.name.empty()) {
        SimpleLog::Log("Null name sent to PostNotification.");
        return;
    }
    auto it = notifications.find(notification.name);
    if (it == notifications.end()) {
        SimpleLog::Log("Notify list not found in PostNotification: ", notification.name);
        return;
    }
    // A handler may register or unregister observers of this name: the post goes to the observers
    // registered when it started, and the live list is pruned afterwards.
    bool sawDestroyed = false;
    {
        const engine::KeptCopy snapshot(m_Snapshot, it->second);
        for (const Handle<Component>& observer : snapshot) {
            // Checked at each turn, because an earlier handler of this same post may have
            // destroyed the observer.
            if (!observer) {
                sawDestroyed = true;
                continue;
            }
            Deliver(observer.Get(), notification);
        }
    }
    if (!sawDestroyed) return;
    // Looked up afresh: handlers may have erased this entry, or added names and so rehashed the
    // map, which invalidates the earlier iterator.
    auto again = notifications.find(notification.name);
    if (again == notifications.end()) return;
    auto& list = again->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<Component>& h) { return !h; }),
               list.end());
}

void NotificationCenter::Deliver(Component* observer, const Notification& notification) {
    engine::GameObject* object = observer->GetGameObject();
    if (!object) return;
    // The buffer is moved out while in use, so a handler that posts again fills another vector and
    // not the one being walked. It goes back, emptied, at the end to keep its capacity.
    std::vector<Handle<Component>> targets = std::move(m_Targets);
    for (const auto& component : object->GetAllComponents()) targets.emplace_back(component.get());
    for (const Handle<Component>& target : targets) {
        if (!target || !target->HasMethod(notification.name)) continue;
        // A handler that throws a standard exception is logged, and the remaining components still
        // get the post.
        try {
            target->SendMessage(notification.name, std::any(notification));
        } catch (const std::exception& e) {
            SimpleLog::LogError("handler ", notification.name, " failed: ", e.what());
        }
    }
    targets.clear();
    m_Targets = std::move(targets);
}

const std::vector<Handle<Component>>* NotificationCenter::ObserversOf(const std::string& name) const {
    auto it = notifications.find(name);
    return it == notifications.end() ? nullptr : &it->second;
}

#pragma once
// The publish-and-subscribe channel between screens and between the objects of a run. An observer
// registers under a name; a post of that name calls, on every component of the observer's object, the
// method bearing exactly that name (registered in the component's method table with ENGINE_METHODS),
// taking either a `NotificationCenter::Notification&` or nothing. Posting is synchronous, main thread.
#include <any>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class NotificationCenter : public engine::Component {
public:
    struct Notification {
        engine::Handle<engine::Component> sender;  // may be empty (some popups post with no sender)
        std::string name;
        std::map<std::string, std::any> data;  // empty when the post carries none
        bool hasData = false;

        Notification(engine::Component* sender_, std::string name_) : sender(sender_), name(std::move(name_)) {}
        Notification(engine::Component* sender_, std::string name_, std::map<std::string, std::any> data_)
            : sender(sender_), name(std::move(name_)), data(std::move(data_)), hasData(true) {}

        // The payload value under `key` when it holds a T, else nullptr.
        template <typename T>
        const T* Get(const std::string& key) const {
            auto it = data.find(key);
            return it == data.end() ? nullptr : std::any_cast<T>(&it->second);
        }
    };

    // The live centre, made on first use on a new object "Default Notification Center" that survives
    // scene changes.
    static NotificationCenter* DefaultCenter();

    void Awake() override;
    void OnDestroy() override;

    void AddObserver(engine::Component* observer, const std::string& name);
    // The sender argument does not filter; it is kept for callers that pass one.
    void AddObserver(engine::Component* observer, const std::string& name, engine::Component* sender);
    void RemoveObserver(engine::Component* observer, const std::string& name);

    void PostNotification(engine::Component* sender, const std::string& name);
    void PostNotification(engine::Component* sender, const std::string& name,
                          std::map<std::string, std::any> data);
    void PostNotification(const Notification& notification);

    // Observers registered under `name`, in registration order (destroyed ones included until the next
    // post prunes them); nullptr when the name has no entry.
    const std::vector<engine::Handle<engine::Component>>* ObserversOf(const std::string& name) const;

private:
    void Deliver(engine::Component* observer, const Notification& notification);

    static inline engine::Handle<NotificationCenter> defaultCenter;
    std::unordered_map<std::string, std::vector<engine::Handle<engine::Component>>> notifications;
    // Room for the copies a post walks (the observers, then each one's components), kept between posts.
    std::vector<engine::Handle<engine::Component>> m_Snapshot;
    std::vector<engine::Handle<engine::Component>> m_Targets;
};

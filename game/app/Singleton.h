#pragma once
// The one-instance rule shared by managers and popups: the first component of a class to be created
// becomes the instance and survives scene loads; any later copy (for example one sitting in a newly
// loaded scene) destroys its own object at creation, so the first instance and its state stay.
// "Empty" is the engine's meaning: null, or destroyed with its scene.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"

namespace singleton_detail {
// Loads a popup's UI template (downloaded bundle first, built-in resources second).
std::shared_ptr<engine::ObjectTemplate> LoadPopupTemplate(const std::string& name, const std::string& path);

// Sets the child "BG" image of a popup to the dim black (alpha 200/255); false when there is none.
bool UpdateBGColor(engine::GameObject* popupRoot);

// The registered instance, else a live T found among the objects (inactive ones too when asked), which
// becomes the instance; nullptr when there is neither.
template <typename T>
T* Adopt(engine::Handle<T>& instance, bool includeInactive) {
    if (!instance) {
        if (T* found = engine::FindObjectOfType<T>(includeInactive)) instance = found;
    }
    return instance.Get();
}

// The creation hook of every singleton: true when `self` is (now) the instance.
template <typename T>
bool Register(engine::Handle<T>& instance, T* self) {
    if (!instance) {
        instance = self;
    } else if (instance.Get() != self) {
        engine::Destroy(self->GetGameObject());
        return false;
    }
    engine::DontDestroyOnLoad(self->GetGameObject());
    return true;
}
}  // namespace singleton_detail

// Base of managers created on demand on an empty object.
template <typename T>
class SingletonObject : public engine::Component {
public:
    static inline engine::Handle<T> instance;

    // The registered instance, else a new object named `name` carrying T. Searches no scene.
    static T* getInstance(const std::string& name) {
        if (!instance) {
            engine::GameObject* host = engine::GameObject::Create(name);
            T* created = host->AddComponent<T>();
            if (!instance) instance = created;
        }
        return instance.Get();
    }

    void Awake() override { singleton_detail::Register<T>(instance, static_cast<T*>(this)); }
};

namespace GameUI::Common {
// The same rule under the UI kit's namespace ("UI" itself is taken by a C library type).
template <typename T>
using SingletonObject = ::SingletonObject<T>;
}  // namespace GameUI::Common

// Base of popups built once from their UI template.
template <typename T>
class SingletonPopup : public engine::Component {
public:
    static inline engine::Handle<T> instance;

    // The registered instance, else a new instance of the template (`name` from the UI bundle, else
    // the built-in resource `path`) named `name`. A missing template is logged and answers nullptr.
    static T* getInstance(const std::string& path, const std::string& name) {
        if (instance) return instance.Get();
        auto source = singleton_detail::LoadPopupTemplate(name, path);
        if (!source) {
            engine::LogError("Popup template missing: {} ({})", name, path);
            return nullptr;
        }
        engine::GameObject* object = engine::Instantiate(source);
        object->SetName(name);
        T* popup = object->GetComponent<T>();
        if (!popup) {
            engine::LogError("Popup template {} has no {} component", path, name);
            engine::Destroy(object);
            return nullptr;
        }
        if (!instance) instance = popup;
        engine::DontDestroyOnLoad(object);
        return instance.Get();
    }

    void Awake() override { singleton_detail::Register<T>(instance, static_cast<T*>(this)); }

    virtual void Show() { GetGameObject()->SetActive(true); }
    // The object and the instance stay: the next getInstance answers this same, hidden popup.
    virtual void Hide() { GetGameObject()->SetActive(false); }
    // The next getInstance builds a fresh popup from the template.
    virtual void RemovePopup() {
        GetGameObject()->SetActive(false);
        engine::Destroy(GetGameObject());
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }
    void ReleaseInstance() {
        instance.Reset();
        engine::Destroy(GetGameObject());
    }
    // An authoring aid for templates: dims the child "BG" image.
    void UpdateBGColor() { singleton_detail::UpdateBGColor(GetGameObject()); }
};

// Sorting orders of popup canvases; a higher value draws on top.
enum class PopupOrder : int32_t {
    FullScreen = 100,
    UIHeader = 200,
    Transparent = 500,
    TransparentInfo = 750,
    PopupShop = 850,
    Noti = 1000,
    Loading = 1200,
};

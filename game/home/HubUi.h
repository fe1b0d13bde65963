#pragma once
// Small null-safe helpers the hub's screens share for the optional parts of their templates.
#include <memory>
#include <string>

#include "app/Toast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace hub {
inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class T>
inline void SetShown(const engine::Handle<T>& widget, bool shown) {
    if (widget) widget->GetGameObject()->SetActive(shown);
}
inline void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
// A missing picture keeps the one the template shows.
inline void SetSprite(const engine::Handle<engine::Image>& image, std::shared_ptr<const engine::Sprite> sprite) {
    if (image && sprite) image->SetSprite(std::const_pointer_cast<engine::Sprite>(sprite));
}
inline void ShowToast(const std::string& text, float seconds) {
    if (Toast* toast = Toast::getInstance()) toast->showToast(text, seconds);
}
inline void ShowComingSoon() {
    if (Toast* toast = Toast::getInstance()) toast->ShowComingShoon();
}
inline void ShowNoInternet(const std::string& code) {
    if (Toast* toast = Toast::getInstance()) toast->ShowNoInternet(code);
}
// "{0}" of a localised format replaced by the value.
inline std::string FormatOne(std::string format, const std::string& value) {
    auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}
// A new object named `name` from the template loaded from `path`, answering its T; none (logged) when
// the template is missing or carries no T.
template <class T>
T* InstantiateNamed(const std::shared_ptr<engine::ObjectTemplate>& source, const std::string& path,
                    const std::string& name) {
    if (!source) {
        engine::LogError("{} template missing: {}", name, path);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source);
    object->SetName(name);
    T* component = object->GetComponent<T>();
    if (!component) {
        engine::LogError("{} template has no {} component", path, name);
        engine::Destroy(object);
    }
    return component;
}
}  // namespace hub

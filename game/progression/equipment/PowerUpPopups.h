#pragma once
// Two small popups of the equipment screens: the power-up flash (the new total power, and the gain
// punched in on the animation's "power" beat), taken from a pool of five that the loadout screen
// registers, and the level information popup (a title and a text) that the loadout screen's info button
// opens.
#include <functional>
#include <string>

#include "app/Singleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LogoAnim;

// Plays one skeletal animation of a UI skeleton and raises OnAnimEvent on its named event.
class SimpleAnim : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonGraphic> skelGraphic;
    std::string animName = "appear_power_up";
    std::string eventName = "power";
    std::function<void()> OnAnimEvent;

    void Start() override;
    void OnDestroy() override;
    // False when the skeleton or the animation is missing: the event will then never come.
    bool ShowAnim();
    void SetRepeatAnim(const std::string& name);
    void HandleEvent(const std::string& name);

private:
    engine::anim::SkeletonGraphic* Graphic();
    int m_ListenerId = -1;
};

class PopupPowerUp : public engine::Component {
    ENGINE_METHODS(PopupPowerUp, engine::Component, {"HideMe", &PopupPowerUp::HideMe})
public:
    static constexpr const char* kName = "PopupPowerUp";
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupPowerUp";
    static constexpr int kPoolSize = 5;
    static constexpr float kPunchFrom = 2.5f;
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr float kStaySeconds = 1.0f;

    engine::Handle<engine::Text> txtPower, txtDiff;
    engine::Handle<SimpleAnim> simpleAnim;
    engine::Handle<engine::GameObject> valueHolder;
    engine::Handle<LogoAnim> logoAnim;

    // The pool of five, registered once when the loadout screen starts.
    static void CreatePool();
    // One popup from the pool at the origin; nullptr (logged) when the template is missing.
    static PopupPowerUp* getInstance();

    void Show(float power, float diff, bool showLogoAnim);
    // Back to the pool.
    void HideMe();

private:
    void PunchValues();
};

class PopupLevelInfo : public SingletonPopup<PopupLevelInfo> {
    ENGINE_METHODS(PopupLevelInfo, engine::Component, {"Hide", &PopupLevelInfo::Hide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupLevelInfo";
    static constexpr const char* kName = "PopupLevelInfo";

    engine::Handle<engine::Text> txtTitle, txtDesc;

    static PopupLevelInfo* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show(const std::string& title, const std::string& desc);
    void Hide() override { SingletonPopup::Hide(); }
};

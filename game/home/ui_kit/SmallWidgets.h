#pragma once
// Small reusable pieces of the screens: a fill bar with its number, buttons that carry a name or an
// action word, the player avatar, lock marks, a stat line, a preference toggle, number rounding and
// percent texts, and a three-callback state record.
#include <functional>
#include <string>
#include <vector>

#include "content/RemoteImage.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

class FillBar : public engine::Component {
public:
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> displayText;
    std::string suffix;
    engine::Handle<engine::Image> imgBg;
    engine::Handle<engine::Image> imgBar;

    // The bar is full when max is 0 or less; the text is current + "/" + max + suffix.
    void SetValue(int current, int max);
    void SetValue(int current, int max, const std::string& text);
    void SetValue(float current, float max, const std::string& text);
    void setFillColor(engine::Color color);

private:
    void SetFill(float fill);
};

// An event with the action word of the button.
using ActionButtonEvent = engine::UiEvent<std::string>;

class ActionButton : public engine::Component {
    ENGINE_METHODS(ActionButton, engine::Component, {"OnClick", &ActionButton::OnClick})
public:
    std::string action;
    ActionButtonEvent buttonAction;
    // Calls bound on the template; each method receives the action word.
    std::vector<engine::Handle<engine::GameObject>> m_OnActionTargets;
    std::vector<std::string> m_OnActionMethods;
    engine::Handle<engine::Text> txtLabel;

    void SetAction(const std::string& actionWord, const std::string& label);
    void OnClick();
};

class NamedButton : public engine::Component {
public:
    std::string name;
    engine::Handle<engine::Button> button;

    // Shows exactly the buttons whose name is in `names`.
    static void Show(const std::vector<std::string>& names, const std::vector<NamedButton*>& buttons);
};

class Avatar : public engine::Component {
    ENGINE_METHODS(Avatar, engine::Component, {"LoadDefault", &Avatar::LoadDefault})
public:
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Image> medal;
    engine::Handle<RemoteImage> remoteImage;

    void LoadAvatar(const std::string& url);
    void LoadDefault();
    // Medals are not shown on avatars: the medal image is hidden whatever the id.
    void SetMedal(int medalId);
};

class LockButton : public engine::Component {
public:
    engine::Handle<engine::GameObject> lockImg;
    void ShowLock(bool isLock);
};

class LevelLock : public engine::Component {
public:
    int level_unlock = 0;
    engine::Handle<engine::GameObject> iconLock;
    void Start() override;
};

class ItemRewardStat : public engine::Component {
public:
    static constexpr const char* kBoostPath = "Images/Kestrun/Boost/";

    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtStat;

    // energy_add shows "+" and the plain number; every other stat (or an unknown name) a percent.
    void SetStat(const std::string& name_code, float value);
};

// A toggle bound to an int preference (above 0 is on; isReverse flips the meaning).
class ToggleSetting : public engine::Component {
public:
    std::string prefKey;
    engine::Handle<engine::Toggle> toggle;
    int defaultValue = 0;
    bool isReverse = false;

    void Start() override;
    void OnDestroy() override;
    void OnToggleChanged(bool isOn);

private:
    int m_ListenerId = -1;
};

class FloatValueRound {
public:
    // Rounds to `num` decimals, halves to even (0.125 gives 0.12, 0.375 gives 0.38).
    static double roundValue(float f, int num);
    // f × 100 with "%", up to 7 significant digits.
    static std::string percentValue(float f);
};

class DoubleValueRound {
public:
    static double roundValue(double f, int num);
    // f × 100 with "%", up to 15 significant digits.
    static std::string percentValue(double f);
};

using StateCallback = std::function<void()>;

// Three callbacks run by name; nothing builds one yet, screens may.
class State {
public:
    State(StateCallback start, StateCallback update, StateCallback timedEvent)
        : start(std::move(start)), update(std::move(update)), timedEvent(std::move(timedEvent)) {}

    StateCallback start;
    StateCallback update;
    StateCallback timedEvent;

    void Start() {
        if (start) start();
    }
    void Update() {
        if (update) update();
    }
    void TimedEvent() {
        if (timedEvent) timedEvent();
    }
};

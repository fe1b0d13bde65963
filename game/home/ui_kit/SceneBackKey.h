#pragma once
// The device back key (Escape) of a screen reached from Home: it runs the screen's back action, as the
// header's back button does, unless a popup stands over the screen (the popup's own keys handle it).
#include <functional>

#include "engine/core/Component.h"

class SceneBackKey : public engine::Component {
public:
    std::function<void()> onBack;

    // True while a popup canvas (ordered above the header) is active.
    static bool AnyPopupOpen();
    // True while a back button (m_Cancel) is on screen: the keyboard focus presses it on Escape.
    static bool AnyCancelButtonShown();

    void Update() override;
    void LateUpdate() override;

private:
    // A popup closed by this same key press must not also take the screen back.
    bool m_PopupWasOpen = false;
};

#pragma once
// The base of every scene controller, the popup canvas ordering and the dim-background colour of
// popup templates.
#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Canvas;
}

// Scene controllers override Start and call the base first.
class MyScene : public engine::Component {
public:
    void Start() override;
    // Every active button of the loaded scenes without a SoundButton gets one.
    static void AddSoundClickForButtons();
    static void TrackView();
    void OnApplicationPause(bool paused) override { (void)paused; }
};

// Gives a popup canvas its drawing order; the template chooses the order.
class PopupOrderController : public engine::Component {
public:
    PopupOrder m_PopupOrder = PopupOrder::Transparent;
    engine::Handle<engine::Canvas> m_Canvas;

    void Start() override { UpdateOrder(); }
    void UpdateOrder();
};

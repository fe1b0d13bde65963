#pragma once
// Shared fixture of the UI tests: a fresh engine with the UI installed on a null device (or an offscreen
// one for pixel checks), a fixed screen size and helpers that build UI objects and drive the mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/MainDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"

namespace uitest {

inline ::testing::AssertionResult RectNear(engine::Rect actual, engine::Rect expected,
                                           float tolerance = 0.01f) {
    auto off = [&](float a, float e) { return std::abs(a - e) > tolerance; };
    if (off(actual.x, expected.x) || off(actual.y, expected.y) || off(actual.w, expected.w) ||
        off(actual.h, expected.h)) {
        return ::testing::AssertionFailure() << "rect {" << actual.x << ", " << actual.y << ", " << actual.w
                                             << ", " << actual.h << "} expected {" << expected.x << ", "
                                             << expected.y << ", " << expected.w << ", " << expected.h << "}";
    }
    return ::testing::AssertionSuccess();
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        engine::Engine::Instance().Reset();
        engine::Resources::ClearCache();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        engine::Input::Instance().Reset();
        engine::UiScreen::SetSizeOverride({0, 0});
        engine::UiScreen::SetSafeArea({});
        UseDevice(std::make_unique<engine::NullRenderDevice>(1136, 640));
        engine::InstallUiRenderer();
    }
    void TearDown() override {
        engine::Engine::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        engine::Input::Instance().Reset();
        engine::UiScreen::SetSizeOverride({0, 0});
        engine::UiScreen::SetSafeArea({});
        engine::SetMainRenderDevice(nullptr);
        engine::Sprite::SetDevice(nullptr);
        engine::Resources::ClearCache();
        m_Device.reset();
    }

    void UseDevice(std::unique_ptr<engine::RenderDevice> device) {
        engine::SetMainRenderDevice(nullptr);
        engine::Sprite::SetDevice(nullptr);
        engine::Resources::ClearCache();
        m_Device = std::move(device);
        engine::SetMainRenderDevice(m_Device.get());
        engine::Sprite::SetDevice(m_Device.get());
    }

    // A screen-covering canvas with a scaler at the game's reference resolution.
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<engine::CanvasScaler>();
        engine::RectTransform::Ensure(object);
        return canvas;
    }

    // A rectangle under `parent` with anchors, pivot, anchored position and size delta.
    engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent,
                                    engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 position,
                                    engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject* object = engine::GameObject::Create(name, parent->GetTransform());
        auto* rt = object->AddComponent<engine::RectTransform>();
        rt->m_AnchorMin = anchorMin;
        rt->m_AnchorMax = anchorMax;
        rt->m_Pivot = pivot;
        rt->m_AnchoredPosition = position;
        rt->SetSizeDelta(size);
        return rt;
    }

    // A centred rectangle of `size` with a plain-colour image.
    engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                             engine::Vec2 size, engine::Color color = engine::Color::White()) {
        engine::RectTransform* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        auto* image = rt->GetGameObject()->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    // One frame; `inject` puts this frame's input in (after the edges of the last frame are cleared).
    template <typename F>
    void Step(F&& inject) {
        engine::Input::Instance().BeginFrame();
        inject(engine::Input::Instance());
        engine::Engine::Instance().Frame(0.02f);
    }
    void Step() {
        Step([](engine::Input&) {});
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Press and release at a screen point (top-left origin), one frame each.
    void ClickAt(engine::Vec2 screen) {
        Step([&](engine::Input& in) { in.InjectMouseDown(0, screen); });
        Step([&](engine::Input& in) { in.InjectMouseUp(0, screen); });
    }
    // Press at `from`, move to `to` over `moves` frames, release there.
    void DragFrom(engine::Vec2 from, engine::Vec2 to, int moves = 4) {
        Step([&](engine::Input& in) { in.InjectMouseDown(0, from); });
        for (int i = 1; i <= moves; ++i) {
            engine::Vec2 at = engine::Vec2::Lerp(from, to, static_cast<float>(i) / moves);
            Step([&](engine::Input& in) { in.InjectMouseMove(at); });
        }
        Step([&](engine::Input& in) { in.InjectMouseUp(0, to); });
    }

    std::unique_ptr<engine::RenderDevice> m_Device;
};

}  // namespace uitest

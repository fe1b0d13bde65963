/*
 * Surrounds each test with a clean global engine state and records what gets drawn. SetUp resets
 * the engine, points both the main device and the sprite loader at one recording device, and
 * installs the world renderer. A test then makes a camera and objects and calls Frame, after which
 * the draw calls can be read from the device's lists; these grow from frame to frame until Forget
 * empties them. Log text above Info level collects in m_Log. The fixture owns the device and the
 * log, so TearDown must detach both from the engine's globals.
 */
#pragma once
// Shared fixture of the world-rendering tests: a fresh engine with the world renderer installed, a
// recording device as the main device, the real assets folder and a log capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MainDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace worldtest {

// A null device that also remembers what it was asked to draw.
class RecordingDevice : public engine::NullRenderDevice {
public:
    // Holds the arguments of one DrawTexture call except the pivot, which is not recorded.
    struct TextureCall {
        engine::TextureId texture;
        engine::Rect src, dst;
        float rotation;
        bool flipX, flipY;
        engine::Color tint;
    };
    // The vertices are copied because a span only borrows the caller's storage, which may be
    // reused after the call. The indices are not recorded.
    struct TriangleCall {
        std::vector<engine::Vertex> vertices;
        engine::TextureId texture;
    };
    struct TextCall {
        std::string text;
        int pixelSize;
        engine::Vec2 topLeft;
        engine::Color color;
    };

    using NullRenderDevice::NullRenderDevice;

    // Like the other overrides, this calls the base class first, so the null device's own handling
    // of the draw still happens, and then appends a record.
    void DrawTexture(engine::TextureId texture, engine::Rect src, engine::Rect dst, float rotation = 0,
                     engine::Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false,
                     engine::Color tint = engine::Color::White()) override {
        NullRenderDevice::DrawTexture(texture, src, dst, rotation, pivot, flipX, flipY, tint);
        textures.push_back({texture, src, dst, rotation, flipX, flipY, tint});
    }
    void FillTriangles(std::span<const engine::Vertex> vertices, std::span<const int> indices = {},
                       engine::TextureId texture = engine::kNoTexture) override {
        NullRenderDevice::FillTriangles(vertices, indices, texture);
        triangles.push_back({{vertices.begin(), vertices.end()}, texture});
    }
    void FillRect(engine::Rect rect, engine::Color color) override {
        NullRenderDevice::FillRect(rect, color);
        fills.push_back({rect, color});
    }
    void DrawText(engine::FontId font, int pixelSize, std::string_view text, engine::Vec2 topLeft,
                  engine::Color color, bool bold = false) override {
        NullRenderDevice::DrawText(font, pixelSize, text, topLeft, color, bold);
        texts.push_back({std::string(text), pixelSize, topLeft, color});
    }
    // Empties the four lists only; state kept by the base class is left alone.
    void Forget() {
        textures.clear();
        triangles.clear();
        fills.clear();
        texts.clear();
    }

    std::vector<TextureCall> textures;
    std::vector<TriangleCall> triangles;
    std::vector<std::pair<engine::Rect, engine::Color>> fills;
    std::vector<TextCall> texts;
};

class WorldTest : public ::testing::Test {
protected:
    // 1000 × 500 pixels; the camera below sees 10 × 5 units, so 100 pixels per unit.
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 500;

    void SetUp() override {
        engine::Engine::Instance().Reset();
        engine::Resources::ClearCache();
        engine::SortingLayers::Reset();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        engine::SetLogToStderr(false);
        engine::SetLogListener([this](engine::LogLevel level, std::string_view text) {
            // Info lines are dropped, so a test can require an empty m_Log to mean that there were
            // no warnings or errors.
            if (level != engine::LogLevel::Info) m_Log.emplace_back(text);
        });
        engine::SetMainRenderDevice(&m_Device);
        // The sprite loader has its own device pointer, separate from the main device, so both
        // must be set here and cleared in TearDown.
        engine::Sprite::SetDevice(&m_Device);
        engine::InstallWorldRenderer();
    }
    void TearDown() override {
        // The engine is reset while the devices and the listener are still in place, so anything
        // it logs or releases meanwhile still has a live target.
        engine::Engine::Instance().Reset();
        engine::Sprite::SetDevice(nullptr);
        engine::SetMainRenderDevice(nullptr);
        engine::Resources::ClearCache();
        engine::SortingLayers::Reset();
        // The listener captured this fixture, so it is removed before later log text could reach a
        // destroyed object.
        engine::SetLogListener({});
    }

    // An orthographic camera at (x, y, -10) that sees 5 units high.
    engine::Camera* MakeCamera(float x = 0, float y = 0, const std::string& name = "Camera") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform()->SetPosition({x, y, -10});
        auto* camera = object->AddComponent<engine::Camera>();
        // The orthographic size is half the visible height: 2.5 gives 5 units, and the 2:1 screen
        // makes that 10 units wide.
        camera->SetOrthographicSize(2.5f);
        return camera;
    }
    void Frame() { engine::Engine::Instance().Frame(0.02f); }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int LoggedContaining(const std::string& part) const {
        int n = 0;
        for (const auto& line : m_Log) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    RecordingDevice m_Device{kWidth, kHeight};
    std::vector<std::string> m_Log;
};

}  // namespace worldtest

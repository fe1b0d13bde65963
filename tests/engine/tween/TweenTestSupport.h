#pragma once
// Shared pieces of the tween tests: stand-ins with the accessors of a transform, a sprite and a
// canvas group, and a fixture that leaves the one manager empty between tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace tween_test {

struct FakeTransform {
    engine::Vec3 position;
    engine::Vec3 localPosition;
    engine::Vec3 localScale{1, 1, 1};
    float rotationZ = 0;
    int positionWrites = 0;

    engine::Vec3 GetPosition() const { return position; }
    void SetPosition(engine::Vec3 v) {
        position = v;
        ++positionWrites;
    }
    engine::Vec3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(engine::Vec3 v) { localPosition = v; }
    engine::Vec3 GetLocalScale() const { return localScale; }
    void SetLocalScale(engine::Vec3 v) { localScale = v; }
    float GetRotationZ() const { return rotationZ; }
    void SetRotationZ(float a) { rotationZ = a; }
};

struct FakeSprite {
    engine::Color color{1, 1, 1, 1};
    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color c) { color = c; }
};

struct FakeCanvasGroup {
    float alpha = 1;
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

// Frame times that are exact in binary, so expected values can be compared exactly where it matters.
constexpr float kFrame = 0.25f;

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetManager(); }
    void TearDown() override { ResetManager(); }

    static void ResetManager() {
        auto& manager = engine::TweenManager::Instance();
        manager.KillAll();
        manager.timeScale = 1.0f;
        manager.SetDefaultEase(engine::Ease::OutQuad);
    }
    static engine::TweenManager& Manager() { return engine::TweenManager::Instance(); }
    // Steps the manager like the frame loop: the same delta on both clocks.
    static void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) Manager().Update(dt, dt);
    }
    // A linear float tween writing into `value`.
    static std::shared_ptr<engine::ValueTween<float>> FloatTween(float& value, float to, float duration) {
        auto t = engine::Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, to,
                                          duration);
        t->SetEase(engine::Ease::Linear);
        return t;
    }
    // Appends `name` to `log`.
    static engine::Tween::Callback Record(std::vector<std::string>& log, std::string name) {
        return [&log, name] { log.push_back(name); };
    }
};

}  // namespace tween_test

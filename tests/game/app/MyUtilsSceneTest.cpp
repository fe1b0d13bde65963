// The scene and UI helpers of MyUtils on live objects.
#include <gtest/gtest.h>

#include "app/MyUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// Uses the bare engine without the AppTest base, as these helpers need live objects but no assets
// or database.
class MyUtilsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Instance().Reset();
        engine::SetLogToStderr(false);
    }
    void TearDown() override { engine::Engine::Instance().Reset(); }
    // One frame is enough for pending destruction to be carried out.
    static void Step() { engine::Engine::Instance().Frame(1.0f / 60); }
};

TEST_F(MyUtilsSceneTest, FindChildByNameReachesInactiveDescendants) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", mid->GetTransform());
    // Switching off the middle object makes the leaf inactive in the hierarchy too, yet the search
    // has to go through it.
    mid->SetActive(false);
    EXPECT_EQ(MyUtils::FindChildByName(root->GetTransform(), "leaf"), leaf);
    // The starting object is itself a candidate, and a null start gives null.
    EXPECT_EQ(MyUtils::FindChildByName(root->GetTransform(), "root"), root);
    EXPECT_EQ(MyUtils::FindChildByName(root->GetTransform(), "none"), nullptr);
    EXPECT_EQ(MyUtils::FindChildByName(nullptr, "leaf"), nullptr);
}

TEST_F(MyUtilsSceneTest, RemoveAllChildrenKeepsTheParentAndInactiveObjects) {
    GameObject* parent = GameObject::Create("parent");
    // Handles turn false once their object is destroyed, so they can be tested after the frame,
    // where raw pointers could not.
    engine::Handle<GameObject> active(GameObject::Create("a", parent->GetTransform()));
    engine::Handle<GameObject> hidden(GameObject::Create("b", parent->GetTransform()));
    hidden->SetActive(false);
    // Removal covers active children alone: "a" goes with the next frame, while the inactive "b"
    // stays.
    MyUtils::RemoveAllChildrenObject(parent->GetTransform());
    Step();
    EXPECT_FALSE(active);
    EXPECT_TRUE(hidden);
    EXPECT_NE(GameObject::Find("parent"), nullptr);
}

TEST_F(MyUtilsSceneTest, ShowNoticeTogglesTheNoticeIcon) {
    GameObject* button = GameObject::Create("button");
    // The helper finds the icon by this child name, so renaming it would leave the notice
    // untouched.
    GameObject* notice = GameObject::Create("icon_notice", button->GetTransform());
    MyUtils::ShowNoticeOnObject(button, false);
    EXPECT_FALSE(notice->activeSelf());
    MyUtils::ShowNoticeOnObject(button, true);
    EXPECT_TRUE(notice->activeSelf());
    MyUtils::ShowNoticeOnObject(GameObject::Create("plain"), true);  // no icon: nothing happens
}

TEST_F(MyUtilsSceneTest, CloneAndFitCopyTheRectangle) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    auto* source = GameObject::Create("source", canvas->GetTransform())->AddComponent<RectTransform>();
    // Both anchors sit on one point, so the size does not depend on the canvas and equals the size
    // delta, 120 by 60.
    source->SetAnchors({0, 1}, {0, 1});
    source->SetAnchoredPosition({40, -30});
    source->SetSizeDelta({120, 60});
    auto* copy = GameObject::Create("copy", canvas->GetTransform())->AddComponent<RectTransform>();
    MyUtils::CloneRectTransform(copy, source);
    EXPECT_EQ(copy->GetAnchorMin(), Vec2(0, 1));
    EXPECT_EQ(copy->GetAnchoredPosition(), Vec2(40, -30));
    EXPECT_EQ(copy->GetSizeDelta(), Vec2(120, 60));

    auto* fitted = GameObject::Create("fitted", canvas->GetTransform())->AddComponent<RectTransform>();
    // Unlike the clone, the fit does not copy the anchors: it centres them and then matches size
    // and world position, so the rectangles cover each other although their anchors differ.
    MyUtils::FitTo(fitted, source);
    EXPECT_EQ(fitted->GetAnchorMin(), MyUtils::s_Center);
    EXPECT_EQ(fitted->GetAnchorMax(), MyUtils::s_Center);
    EXPECT_EQ(fitted->GetSize(), source->GetSize());
    Vec3 a = fitted->GetTransform()->GetPosition(), b = source->GetTransform()->GetPosition();
    // The position is worked out again from other anchors in floating point, so a small tolerance
    // is allowed.
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(MyUtilsSceneTest, MissingAnimationWarns) {
    std::string warned;
    // The listener keeps a reference to the local string, so it has to be cleared before the test
    // returns.
    engine::SetLogListener([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warned = text;
    });
    // A null animation must give false and a warning that names the clip, not a crash.
    EXPECT_FALSE(MyUtils::CheckExistAnim(nullptr, "run"));
    EXPECT_EQ(warned, "Anim not found: run");
    engine::SetLogListener({});
}

}  // namespace

// The interface animators and the internet check before an online-only mode.
#include <set>

#include "HomeKitTestEnv.h"
#include "app/GameSetting.h"
#include "app/PopupLoading.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/InternetHelper.h"
#include "home/ui_kit/SharedPopups.h"

namespace {

using hometest::HomeKitTest;

class AnimInternetTest : public HomeKitTest {
protected:
    // The type is assigned after AddComponent, so an animation may start only once this returns;
    // the tests then run frames or call StartAnim themselves.
    AnimShowUI* MakePanel(AnimType type, engine::Vec2 size, engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create("Panel");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        object->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        auto* anim = object->AddComponent<AnimShowUI>();
        anim->m_AnimType = type;
        return anim;
    }
    float X(AnimShowUI* anim) { return anim->GetTransform()->GetLocalPosition().x; }
};

TEST_F(AnimInternetTest, PanelsStayWhereTheyAreWhenInterfaceAnimationIsOff) {
    GameSetting::getInstance()->ANIM_UI = false;
    AnimShowUI* anim = MakePanel(AnimType::MoveLeft, {200, 100}, {50, 0});
    // StartAnim is not called here, so five frames (0.1 s) would reveal a panel that starts moving
    // by itself.
    Frames(5);
    EXPECT_FLOAT_EQ(X(anim), 50);
    EXPECT_FALSE(anim->IS_ANIM_RUNNING);
    EXPECT_TRUE(anim->GetGameObject()->activeSelf());
}

TEST_F(AnimInternetTest, SlideStartsOffsetAndArrivesWithoutRecapturingMidWay) {
    GameSetting::getInstance()->ANIM_UI = true;
    AnimShowUI* anim = MakePanel(AnimType::MoveLeft, {200, 100}, {50, 0});
    anim->StartAnim(true);
    // The delta is the way from the start to the resting place: the panel starts at 50 - (-240) =
    // 290 and slides left to 50.
    EXPECT_FLOAT_EQ(anim->m_DeltaMove.x, -240);
    EXPECT_FLOAT_EQ(X(anim), 290);  // 240 to the right of its place
    // Eight frames are 0.16 s, which must fall inside the slide. If the second StartAnim captured
    // the place again, m_FirstPos.x would be the midway value and the panel would come to rest
    // there.
    Frames(8);
    const float midway = X(anim);
    EXPECT_LT(midway, 290);
    anim->StartAnim(true);  // still running: the remembered place stays
    EXPECT_FLOAT_EQ(anim->m_FirstPos.x, 50);
    Frames(30);
    EXPECT_NEAR(X(anim), 50, 0.01f);
    EXPECT_FALSE(anim->IS_ANIM_RUNNING);
}

TEST_F(AnimInternetTest, ScaleInGrowsFromZeroToItsScale) {
    GameSetting::getInstance()->ANIM_UI = true;
    AnimShowUI* anim = MakePanel(AnimType::Scale, {100, 100}, {0, 0});
    // The scale is set before StartAnim because the animation has to take its target from it. A
    // target of 2 also tells a remembered scale from a fixed scale of 1.
    anim->GetTransform()->SetLocalScale({2, 2, 1});
    anim->StartAnim(true);
    EXPECT_FLOAT_EQ(anim->GetTransform()->GetLocalScale().x, 0);
    Frames(30);
    EXPECT_NEAR(anim->GetTransform()->GetLocalScale().x, 2, 0.01f);
    anim->AnimHide();
    Frames(30);
    EXPECT_NEAR(anim->GetTransform()->GetLocalScale().x, 0, 0.01f);
}

TEST_F(AnimInternetTest, RandomImagePicksAmongItsSprites) {
    for (size_t count : {size_t{1}, size_t{3}}) {
        engine::GameObject* object = engine::GameObject::Create("Random");
        auto* image = object->AddComponent<engine::Image>();
        auto* random = object->AddComponent<RandomImage>();
        random->m_Img = image;
        random->m_Duration = 0.1f;
        for (size_t i = 0; i < count; ++i) random->m_ListImages.push_back(std::make_shared<engine::Sprite>());
        // The raw pointers are enough to tell sprites apart, since m_ListImages keeps the sprites
        // alive through the loop. A null or foreign sprite would count as an extra entry and fail
        // the size check.
        std::set<const engine::Sprite*> seen;
        // 200 frames last 4 s, about forty picks of 0.1 s, so missing one of three sprites by
        // chance is very unlikely.
        for (int frame = 0; frame < 200; ++frame) {
            Frames(1);
            seen.insert(image->GetSprite().get());
        }
        EXPECT_EQ(seen.size(), count);
        engine::Destroy(object);
        Frames(1);
    }
}

TEST_F(AnimInternetTest, InternetCheckAsksOnlyWhenRequiredAndOffline) {
    // Type 0 lets the player through offline, type 1 asks but offers a way on without a
    // connection, and type 2 only offers a retry. The field bypassed tells whether the callback
    // runs during CheckInternet itself, before any button is pressed.
    struct Case {
        int type;
        bool online;
        bool bypassed;
        bool asked, playAnyway;
    };
    for (const Case& c : {Case{0, false, true, false, false}, Case{1, true, true, false, false},
                          Case{1, false, false, true, true}, Case{2, false, false, true, false}}) {
        engine::SetInternetReachable(c.online);
        int bypassed = 0;
        InternetHelper helper;
        helper.Init(c.type, [&] { ++bypassed; });
        helper.CheckInternet();
        EXPECT_EQ(bypassed > 0, c.bypassed) << c.type << c.online;
        PopupError* popup = PopupError::instance.Get();
        EXPECT_EQ(popup != nullptr, c.asked) << c.type << c.online;
        if (popup) {
            EXPECT_FALSE(IsShown(popup->btnX));
            EXPECT_EQ(popup->m_LbLeft->GetText(), "RETRY");
            EXPECT_EQ(IsShown(popup->m_BtnRight), c.playAnyway);
            if (c.playAnyway) {
                popup->ClickRight();
                // The callback had not run before the click, so a count of 1 shows that the right
                // button runs it exactly once.
                EXPECT_EQ(bypassed, 1);
            } else {
                popup->ClosePopup();  // the cross cannot close it
                EXPECT_TRUE(PopupError::instance);
                PopupError::instance->RemovePopup();
            }
        }
        // A popup closed above must be gone before the next case reads PopupError::instance. The
        // frame runs while helper and the counter its callback refers to are still in scope.
        Frames(1);
    }
    // Reachability is engine-wide state that outlives the test, so it goes back to online.
    engine::SetInternetReachable(true);
}

TEST_F(AnimInternetTest, RetryWaitsASecondBehindTheLoadingPopupThenChecksAgain) {
    engine::SetInternetReachable(false);
    int bypassed = 0;
    InternetHelper helper;
    // Type 2 has no way on without a connection, so the callback can only come from the second
    // check.
    helper.Init(2, [&] { ++bypassed; });
    helper.CheckInternet();
    ASSERT_TRUE(PopupError::instance);
    PopupError::instance->ClickLeft();  // retry
    EXPECT_TRUE(PopupLoading::IsShowing());
    engine::SetInternetReachable(true);
    // 25 frames are 0.5 s, still inside the wait. The next 30 bring the total to 1.1 s, just past
    // it, when the check finds the connection that came back after the click.
    Frames(25);
    EXPECT_EQ(bypassed, 0);
    Frames(30);
    EXPECT_EQ(bypassed, 1);
    Frames(30);  // the loading popup fades out after the check hid it
    EXPECT_FALSE(PopupLoading::IsShowing());
}

TEST_F(AnimInternetTest, PlayWithoutInternetWhenTheModeDoesNotRequireIt) {
    engine::SetInternetReachable(false);
    // The default remote value requires a connection; setting the key to 0 lifts that. Once
    // online, the answer is yes with event_require_internet left at its default.
    EXPECT_FALSE(InternetHelper::CanPlayWithNoInternet("bp_require_internet"));
    SetRemote("bp_require_internet", 0);
    EXPECT_TRUE(InternetHelper::CanPlayWithNoInternet("bp_require_internet"));
    engine::SetInternetReachable(true);
    EXPECT_TRUE(InternetHelper::CanPlayWithNoInternet("event_require_internet"));
}

}  // namespace

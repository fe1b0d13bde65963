// Pointer routing: top canvas first, top graphic first, blocking and pass-through, press and click rules.
#include "UiTestSupport.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

// Buttons report clicks by name into a vector owned by the test, so one comparison shows both who
// received a click and in what order.
class EventSystemTest : public uitest::UiTest {
protected:
    // A 200 × 100 button in the middle of its canvas, counting its clicks into `clicks`.
    Button* MakeButton(Canvas* canvas, const std::string& name, std::vector<std::string>& clicks) {
        // The image gives the button an area the pointer can hit, and the button sits on the same
        // object and uses a graphic as its target for tints.
        Image* image = MakeImage(name, canvas->GetGameObject(), {0, 0}, {200, 100});
        auto* button = image->GetGameObject()->AddComponent<Button>();
        // The name is copied into the listener but the vector is held by reference, so it must
        // outlive any click on the button.
        button->onClick.AddListener([&clicks, name] { clicks.push_back(name); });
        return button;
    }
    // This point has to lie on the buttons made above, which sit in the middle of their canvas.
    // The tests use {10, 10} and {5, 5} as points off the button.
    const Vec2 kCentre{568, 320};
};

TEST_F(EventSystemTest, ClickGoesToTheHighestSortingOrder) {
    struct Case {
        int lowerOrder, upperOrder;
        const char* expected;
    };
    // The lower canvas is made first in each row. The second row gives it the higher order, so
    // creation order cannot be what decides, and the third compares negative orders, where -1 lies
    // above -5.
    const Case cases[] = {{0, 10, "Upper"}, {10, 0, "Lower"}, {-5, -1, "Upper"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starting over for each row keeps the previous row's canvases from taking the click. The
        // renderer has to be installed after the reset.
        Engine::Instance().Reset();
        InstallUiRenderer();
        std::vector<std::string> clicks;
        MakeButton(MakeCanvas("LowerCanvas", c.lowerOrder), "Lower", clicks);
        MakeButton(MakeCanvas("UpperCanvas", c.upperOrder), "Upper", clicks);
        ClickAt(kCentre);
        EXPECT_EQ(clicks, std::vector<std::string>{c.expected});
    }
}

TEST_F(EventSystemTest, NestedCanvasSortsOnItsOwnOnlyWithOverrideSorting) {
    // The inner canvas gets order 10 in both passes and only the flag differs. Without it the
    // button sorts with its parent canvas at 0, beneath 5; with it the 10 counts.
    for (bool overrideSorting : {false, true}) {
        SCOPED_TRACE(overrideSorting ? "override" : "inherit");
        Engine::Instance().Reset();
        InstallUiRenderer();
        std::vector<std::string> clicks;
        Canvas* low = MakeCanvas("Low", 0);
        MakeCanvas("High", 5);
        MakeButton(low, "Nested", clicks);
        MakeButton(GameObject::Find("High")->GetComponent<Canvas>(), "High", clicks);
        // The nested canvas holds the low canvas' button; with override sorting it rises above "High".
        GameObject* nested = GameObject::Find("Low/Nested");
        // The assertion ends the test here on a failed lookup, before the pointer is used.
        ASSERT_NE(nested, nullptr);
        auto* inner = nested->AddComponent<Canvas>();
        inner->SetSortingOrder(10);
        inner->SetOverrideSorting(overrideSorting);
        ClickAt(kCentre);
        EXPECT_EQ(clicks, std::vector<std::string>{overrideSorting ? "Nested" : "High"});
    }
}

TEST_F(EventSystemTest, WithinACanvasTheLastDrawnIsOnTop) {
    std::vector<std::string> clicks;
    Canvas* canvas = MakeCanvas("Canvas");
    // Both buttons cover the same area, so only their sibling order can decide which one gets the
    // click.
    MakeButton(canvas, "First", clicks);
    Button* second = MakeButton(canvas, "Second", clicks);
    ClickAt(kCentre);
    // Moving the second button to the front of the sibling list draws it first, beneath the other,
    // so the next click goes to "First".
    second->GetTransform()->SetAsFirstSibling();
    ClickAt(kCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(EventSystemTest, BlockingAndPassThrough) {
    struct Case {
        const char* name;
        bool blockerRaycastTarget;
        bool groupBlocks;
        bool blockerActive;
        bool expectClick;
    };
    // The first row has all three switches on and blocks. Each other row turns a single one off,
    // and that alone must let the click through to the button beneath.
    const Case cases[] = {
        {"a full-screen backdrop blocks", true, true, true, false},
        {"a backdrop that is no raycast target", false, true, true, true},
        {"a canvas group letting rays through", true, false, true, true},
        {"an inactive backdrop", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        InstallUiRenderer();
        std::vector<std::string> clicks;
        MakeButton(MakeCanvas("Game", 0), "Button", clicks);
        Canvas* popup = MakeCanvas("Popup", 5);
        // Anchors from {0, 0} to {1, 1} with no offset or extra size stretch the backdrop over the
        // whole popup, so it covers the button on the lower canvas.
        RectTransform* backdrop =
            MakeRect("Backdrop", popup->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* image = backdrop->GetGameObject()->AddComponent<Image>();
        // The image is fully transparent, so the blocking row also shows that being invisible does
        // not let the pointer through.
        image->SetColor(Color::Clear());
        image->SetRaycastTarget(c.blockerRaycastTarget);
        // The group sits on the popup, the backdrop's parent, so its setting has to reach down the
        // hierarchy.
        popup->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.groupBlocks);
        backdrop->GetGameObject()->SetActive(c.blockerActive);
        ClickAt(kCentre);
        EXPECT_EQ(clicks.size(), c.expectClick ? 1u : 0u);
    }
}

TEST_F(EventSystemTest, InteractableGatesTheClick) {
    struct Case {
        const char* name;
        bool interactable, groupInteractable, enabled;
        bool expectClick;
    };
    // The own flag, the group above and the component's enabled state must all allow the click;
    // each of the last three rows turns one off.
    const Case cases[] = {
        {"interactable", true, true, true, true},
        {"not interactable", false, true, true, false},
        {"in a group that is not interactable", true, false, true, false},
        {"disabled component", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        InstallUiRenderer();
        std::vector<std::string> clicks;
        Canvas* canvas = MakeCanvas("Canvas");
        Button* button = MakeButton(canvas, "Button", clicks);
        button->SetInteractable(c.interactable);
        canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
        button->SetEnabled(c.enabled);
        ClickAt(kCentre);
        button->Click();  // a press by code follows the same rule
        // One click comes from the pointer and one from code, so the count is 2 or 0. A result of
        // 1 would mean that the two paths disagree.
        EXPECT_EQ(clicks.size(), c.expectClick ? 2u : 0u);
    }
}

// Groups are looked for only while one exists: one that came with a copied object counts like one added,
// and once the last one is gone nothing holds the widgets back.
TEST_F(EventSystemTest, AGroupStopsTheButtonsBelowItHoweverItWasMadeUntilItIsGone) {
    std::vector<std::string> clicks;
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton(canvas, "Button", clicks);
    // Confirms that the button is usable while no group exists, so the later refusal can only come
    // from the group.
    ASSERT_TRUE(button->IsInteractable());
    GameObject* holder = GameObject::Create("Holder", canvas->GetTransform());
    holder->AddComponent<CanvasGroup>()->SetInteractable(false);
    // The copy carries the group along with its setting. With the original destroyed, the only
    // group left is one that was never added through AddComponent.
    GameObject* copy = Instantiate(holder, canvas->GetTransform());
    Destroy(holder);
    Step();
    // The button moves under the copy only now, so it meets a group that existed before it
    // arrived.
    button->GetTransform()->SetParent(copy->GetTransform());
    Step();
    EXPECT_FALSE(button->IsInteractable());
    button->Click();
    EXPECT_TRUE(clicks.empty());
    // The tint has to follow the group as well, although the button's own interactable flag was
    // never changed.
    EXPECT_EQ(button->GetTargetGraphic()->GetTint(), button->m_DisabledColor);

    // Only the component is destroyed. The button stays a child of the copy, so its return to
    // normal comes from the group's absence and not from a new parent.
    Destroy(copy->GetComponent<CanvasGroup>());
    Step();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(button->GetTargetGraphic()->GetTint(), button->m_NormalColor);
    button->Click();
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(EventSystemTest, DisabledButtonShowsItsDisabledTint) {
    std::vector<std::string> clicks;
    Button* button = MakeButton(MakeCanvas("Canvas"), "Button", clicks);
    Graphic* graphic = button->GetTargetGraphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->GetTint(), button->m_NormalColor);
    button->SetInteractable(false);
    // The tint changes as soon as the flag is set, with no step in between.
    EXPECT_EQ(graphic->GetTint(), button->m_DisabledColor);
    button->SetInteractable(true);
    // The press is left without a release, which holds the button in its pressed state for the
    // checks that follow.
    Step([&](Input& in) { in.InjectMouseDown(0, kCentre); });
    EXPECT_EQ(graphic->GetTint(), button->m_PressedColor);
    EXPECT_EQ(graphic->GetColor(), Color::White());  // the colour game code set stays as it was
    Step([&](Input& in) { in.InjectMouseUp(0, kCentre); });
    EXPECT_EQ(graphic->GetTint(), button->m_NormalColor);
}

TEST_F(EventSystemTest, ReleaseOutsideOrInTheSameFrame) {
    std::vector<std::string> clicks;
    MakeButton(MakeCanvas("Canvas"), "Button", clicks);
    // Pressed on the button, released outside it: no click.
    Step([&](Input& in) { in.InjectMouseDown(0, kCentre); });
    // The release arrives in a later step at a point off the button, so the press it ends must not
    // count.
    Step([&](Input& in) { in.InjectMouseUp(0, {10, 10}); });
    EXPECT_TRUE(clicks.empty());
    // A press and a release inside one frame is a click.
    Step([&](Input& in) {
        in.InjectMouseDown(0, kCentre);
        in.InjectMouseUp(0, kCentre);
    });
    // The count is 1 because the first press added nothing.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, PersistentCallsReachMethodsByName) {
    struct Listener : Component {
        // Registers the two methods under the names that the button and the slider use below to
        // find them.
        ENGINE_METHODS(Listener, Component, {"OnClose", &Listener::OnClose},
                       {"OnVolume", &Listener::OnVolume})
        void OnClose() { ++closes; }
        void OnVolume(float v) { volume = v; }
        int closes = 0;
        // Starts at a value the slider is never set to here, so a call that did not arrive would
        // show.
        float volume = -1;
    };
    std::vector<std::string> clicks;
    Canvas* canvas = MakeCanvas("Canvas");
    auto* listener = canvas->GetGameObject()->AddComponent<Listener>();
    Button* button = MakeButton(canvas, "Button", clicks);
    // Target and method name are paired by position in the two lists. The target is the object,
    // not the listener, so the method is looked up among that object's components.
    button->m_OnClickTargets = {canvas->GetGameObject()};
    button->m_OnClickMethods = {"OnClose"};
    ClickAt(kCentre);
    EXPECT_EQ(listener->closes, 1);
    // The listener added in code fires too; the named call does not replace it.
    EXPECT_EQ(clicks.size(), 1u);

    auto* slider =
        MakeRect("Slider", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {100, 10})
            ->GetGameObject()
            ->AddComponent<Slider>();
    slider->m_OnValueChangedTargets = {canvas->GetGameObject()};
    slider->m_OnValueChangedMethods = {"OnVolume"};
    // Setting the value from code is enough to trigger the call, and the new value is passed on as
    // the method's float argument.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(listener->volume, 0.25f);
}

TEST_F(EventSystemTest, ButtonsTakeNoFocusAndPointerOverReadsTheUi) {
    std::vector<std::string> clicks;
    MakeButton(MakeCanvas("Canvas"), "Button", clicks);
    ClickAt(kCentre);
    // The click has been handled by now, yet the button was not made the selected object.
    EXPECT_EQ(EventSystem::Instance().GetCurrentSelectedGameObject(), nullptr);
    Step([&](Input& in) { in.InjectMouseMove(kCentre); });
    EXPECT_TRUE(EventSystem::Instance().IsPointerOverGameObject());
    // At this point there is no graphic, only the active canvas, which does not count as being
    // over the UI.
    Step([&](Input& in) { in.InjectMouseMove({5, 5}); });
    EXPECT_FALSE(EventSystem::Instance().IsPointerOverGameObject());
}

}  // namespace

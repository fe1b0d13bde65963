// Toggles and groups, sliders, text input.
#include <string>

#include "UiTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class WidgetsTest : public uitest::UiTest {
protected:
    // Builds a 50 x 50 toggle with a smaller check mark as its child. The on state and the group
    // are written straight to the fields, so they must be in place before the object is activated
    // at the end.
    Toggle* MakeToggle(Canvas* canvas, const std::string& name, Vec2 position, bool on, ToggleGroup* group) {
        Image* image = MakeImage(name, canvas->GetGameObject(), position, {50, 50});
        GameObject* object = image->GetGameObject();
        object->SetActive(false);  // fields first, as a template sets them, then activation
        auto* toggle = object->AddComponent<Toggle>();
        toggle->m_IsOn = on;
        toggle->m_Group = group;
        Image* check = MakeImage(name + "Check", object, {0, 0}, {20, 20});
        // The toggle shows its state by enabling and disabling this graphic, which the tests read
        // back through enabled().
        toggle->m_Graphic = check;
        object->SetActive(true);
        return toggle;
    }
};

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->GetGameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(canvas, "A", {-100, 0}, true, group);
    Toggle* b = MakeToggle(canvas, "B", {0, 0}, false, group);
    Toggle* c = MakeToggle(canvas, "C", {100, 0}, false, group);
    std::vector<std::string> changes;
    // The listeners are added after all three toggles are active, so nothing that happened during
    // the setup shows up in changes. Each lambda keeps its own copy of the name, as the loop
    // variable is gone by the time it runs.
    for (auto [t, name] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}}) {
        t->onValueChanged.AddListener(
            [&changes, n = std::string(name)](bool on) { changes.push_back(n + (on ? "+" : "-")); });
    }
    // The screen is 1136 x 640, so its centre is 568, 320, and that is where B sits at offset 0,
    // 0.
    ClickAt({568, 320});  // B
    EXPECT_FALSE(a->GetIsOn());
    EXPECT_TRUE(b->GetIsOn());
    EXPECT_FALSE(c->GetIsOn());
    // The order matters: the toggle that loses its place reports before the clicked one does.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_FALSE(a->m_Graphic->enabled());
    EXPECT_TRUE(b->m_Graphic->enabled());

    // Clicking the one that is on does not switch the group off…
    ClickAt({568, 320});
    EXPECT_TRUE(b->GetIsOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
    // … unless the group allows it.
    group->SetAllowSwitchOff(true);
    ClickAt({568, 320});
    EXPECT_FALSE(group->AnyTogglesOn());

    // Setting without notice adds nothing to changes, whose last entry is still the "B-" of the
    // click before. The group must learn of it all the same and list C as active.
    c->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.back(), "B-");
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
}

TEST_F(WidgetsTest, LoneToggleFlipsOnEachClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    Toggle* t = MakeToggle(canvas, "T", {0, 0}, false, nullptr);
    int changes = 0;
    t->onValueChanged.AddListener([&](bool) { ++changes; });
    ClickAt({568, 320});
    EXPECT_TRUE(t->GetIsOn());
    ClickAt({568, 320});
    EXPECT_FALSE(t->GetIsOn());
    // A toggle that is not interactable ignores the third click, so it stays off and the count
    // stays at 2.
    t->SetInteractable(false);
    ClickAt({568, 320});
    EXPECT_FALSE(t->GetIsOn());
    EXPECT_EQ(changes, 2);
}

TEST_F(WidgetsTest, SliderClampsAndRounds) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected, normalized;
    };
    // Values are clamped to the range and, with whole numbers, rounded to the nearest: 3.6 becomes
    // 4, which is 0.4 of 0 to 10. In the last case minimum and maximum are both 2, and the
    // normalized value must be 0, not the result of a division by zero.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1, 1},    {0, 1, false, -3, 0, 0},
        {0, 10, true, 3.4f, 3, 0.3f},       {0, 10, true, 3.6f, 4, 0.4f}, {0, 10, true, 12, 10, 1},
        {-5, 5, false, 0, 0, 0.5f},         {2, 2, false, 7, 2, 0},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.set);
        auto* slider =
            MakeRect("Slider", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20})
                ->GetGameObject()
                ->AddComponent<Slider>();
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        int calls = 0;
        // The listener is added after the range is set, so a change caused by the setters above is
        // not counted.
        slider->onValueChanged.AddListener([&](float) { ++calls; });
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.expected);
        EXPECT_NEAR(slider->GetNormalizedValue(), c.normalized, 1e-5f);
        slider->SetValue(c.set);  // the same value again is no change
        // The limit is one call and not exactly one, because a case may land on the value the
        // slider already had and then reports nothing.
        EXPECT_LE(calls, 1);
        Destroy(slider->GetGameObject());
    }
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndMovesItsFill) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Anchor and pivot are both the top left corner, so the area covers 100 to 300 across and 100
    // to 120 down on the screen.
    RectTransform* area =
        MakeRect("Slider", canvas->GetGameObject(), {0, 1}, {0, 1}, {100, -100}, {200, 20}, {0, 1});
    auto* slider = area->GetGameObject()->AddComponent<Slider>();
    slider->m_MaxValue = 10;
    slider->m_WholeNumbers = true;
    area->GetGameObject()->AddComponent<Image>();
    RectTransform* fill = MakeRect("Fill", area->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    slider->m_FillRect = fill;
    // The press lies at (150 - 100) / 200 = 0.25 and the release at (260 - 100) / 200 = 0.8, which
    // is 8 on the range of 0 to 10.
    DragFrom({150, 110}, {260, 110});  // from a quarter to 80 %
    EXPECT_FLOAT_EQ(slider->GetValue(), 8);
    // The slider moves the fill by its right anchor, so the fill spans 0.8 of 200 = 160 pixels
    // from the left edge.
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 0.8f);
    EXPECT_TRUE(uitest::RectNear(fill->GetScreenRect(), {100, 100, 160, 20}));
}

class InputFieldTest : public uitest::UiTest {
protected:
    // Builds a 300 x 40 field in the middle of the screen, so a click at 568, 320 focuses it.
    // Label and placeholder stretch over the box, and both events are recorded in the fixture's
    // vectors in the order they fire.
    InputField* MakeField(InputField::ContentType type, int limit) {
        Canvas* canvas = MakeCanvas("Canvas");
        Image* box = MakeImage("Field", canvas->GetGameObject(), {0, 0}, {300, 40});
        GameObject* object = box->GetGameObject();
        auto* label =
            MakeRect("Text", object, {0, 0}, {1, 1}, {0, 0}, {0, 0})->GetGameObject()->AddComponent<Text>();
        auto* placeholder = MakeRect("Placeholder", object, {0, 0}, {1, 1}, {0, 0}, {0, 0})
                                ->GetGameObject()
                                ->AddComponent<Text>();
        placeholder->SetText("Enter name");
        auto* field = object->AddComponent<InputField>();
        field->m_TextComponent = label;
        field->m_Placeholder = placeholder;
        field->SetContentType(type);
        field->SetCharacterLimit(limit);
        field->onValueChanged.AddListener([this](const std::string& t) { m_Changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { m_Ends.push_back(t); });
        return field;
    }
    // The whole text arrives in one frame, so the field reports one change for each call and not
    // one for each character.
    void Type(const std::string& text) {
        Step([&](Input& in) { in.InjectText(text); });
    }
    // Down and up get a frame each, so two calls in a row count as two separate presses.
    void Press(KeyCode key) {
        Step([&](Input& in) { in.InjectKeyDown(key); });
        Step([&](Input& in) { in.InjectKeyUp(key); });
    }
    std::vector<std::string> m_Changes, m_Ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEndsOnEnter) {
    InputField* field = MakeField(InputField::ContentType::Standard, 0);
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    ClickAt({568, 320});
    EXPECT_TRUE(field->IsFocused());
    // Focus alone does not hide the placeholder; it goes once the field holds text.
    EXPECT_TRUE(field->m_Placeholder->enabled());
    Type("Héllo");
    Type(" w");
    EXPECT_EQ(field->GetText(), "Héllo w");
    EXPECT_EQ(field->m_TextComponent->GetText(), "Héllo w");
    EXPECT_FALSE(field->m_Placeholder->enabled());
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "Héllo");
    // The first entry spells the two UTF-8 bytes of é as escapes and must equal the same letter
    // typed directly. Two texts and two Backspace presses make four changes, and the text typed
    // without focus made none.
    EXPECT_EQ(m_Changes, (std::vector<std::string>{"H\xC3\xA9llo", "Héllo w", "Héllo ", "Héllo"}));
    Press(KeyCode::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(m_Ends, std::vector<std::string>{"Héllo"});
    Type("more");
    EXPECT_EQ(field->GetText(), "Héllo");
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    InputField* field = MakeField(InputField::ContentType::Standard, 0);
    ClickAt({568, 320});
    // The four characters take 1, 2, 3 and 4 bytes in UTF-8, so removing single bytes would leave
    // broken text after the first press.
    Type("añ€😀");
    // The fifth press meets an empty field and must leave it empty.
    for (const char* expected : {"añ€", "añ", "a", "", ""}) {
        Press(KeyCode::Backspace);
        EXPECT_EQ(field->GetText(), expected);
    }
    EXPECT_TRUE(field->m_Placeholder->enabled());
}

TEST_F(InputFieldTest, LimitAndContentTypeFilterTheText) {
    struct Case {
        const char* name;
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
        std::string shown;
    };
    // The mask repeats this character once for each typed character, not for each byte: "sécret"
    // is seven bytes but shows six bullets.
    const std::string bullet = "\u2022";
    auto Bullets = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += bullet;
        return text;
    };
    // The filter drops single characters and keeps the rest. In "-12a3-" just the leading minus
    // survives, and in "3.1.4" the second point goes. Dropped characters do not use up the limit:
    // the pin "12a345" loses the letter first and is then cut at four digits, giving 1234.
    const Case cases[] = {
        {"limit counts characters", InputField::ContentType::Standard, 4, "ééééé", "éééé", "éééé"},
        {"control characters are dropped", InputField::ContentType::Standard, 0, "a\tb\x01", "ab", "ab"},
        {"integer", InputField::ContentType::IntegerNumber, 0, "-12a3-", "-123", "-123"},
        {"decimal keeps one point", InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14", "3.14"},
        {"alphanumeric", InputField::ContentType::Alphanumeric, 0, "ab_1 2!", "ab12", "ab12"},
        {"email", InputField::ContentType::EmailAddress, 0, "@a..b@c.d e", "a.b@c.de", "a.b@c.de"},
        {"password is masked", InputField::ContentType::Password, 0, "sécret", "sécret", Bullets(6)},
        {"pin takes digits", InputField::ContentType::Pin, 4, "12a345", "1234", Bullets(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty engine, so the earlier field no longer sits at the click
        // point. The UI renderer is installed again after the reset, the order the fixture's own
        // setup uses.
        Engine::Instance().Reset();
        InstallUiRenderer();
        InputField* field = MakeField(c.type, c.limit);
        ClickAt({568, 320});
        Type(c.typed);
        // GetText gives the real text even when it is masked; the bullets appear in the label
        // alone.
        EXPECT_EQ(field->GetText(), c.expected);
        EXPECT_EQ(field->m_TextComponent->GetText(), c.shown);
        // Text set by code goes through the same filter.
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.expected);
    }
}

TEST_F(InputFieldTest, ClickingElsewhereEndsTheEdit) {
    InputField* field = MakeField(InputField::ContentType::Standard, 0);
    ClickAt({568, 320});
    Type("abc");
    // The field covers 418 to 718 across and 300 to 340 down, so this point misses it. With
    // nothing else there, the selection ends up empty.
    ClickAt({10, 10});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(m_Ends, std::vector<std::string>{"abc"});
    EXPECT_EQ(EventSystem::Instance().GetCurrentSelectedGameObject(), nullptr);
}

}  // namespace

// Rich text, label layout, and UI objects built from template files.
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The two vectors run in parallel, one entry for each expected span, and must have the same length
// because the test indexes both with the span's number.
struct SpanCase {
    const char* name;
    const char* text;
    std::vector<std::string> texts;
    std::vector<bool> hasColor;
};

TEST(RichTextTest, TagsSplitTheTextIntoSpans) {
    // A tag that is not understood stays in the text as typed and does not split the span:
    // "a<blink>b" gives one span, while a valid colour tag in "a<color=#ff0000>b</color>c" gives
    // three and disappears.
    const SpanCase cases[] = {
        {"plain", "Hello", {"Hello"}, {false}},
        {"colour by code", "a<color=#ff0000>b</color>c", {"a", "b", "c"}, {false, true, false}},
        {"quoted short code", "<color='#f00'>0</color>/3", {"0", "/3"}, {true, false}},
        {"colour by name", "<color=yellow>x</color>", {"x"}, {true}},
        {"size and bold", "<size=30>big</size><b>bold</b>", {"big", "bold"}, {false, false}},
        {"unknown tag stays", "a<blink>b", {"a<blink>b"}, {false}},
        {"unclosed close tag stays", "a</b>b", {"a</b>b"}, {false}},
        {"bad colour stays", "<color=#zz>q", {"<color=#zz>q"}, {false}},
        {"lone bracket", "1 < 2 > 0", {"1 < 2 > 0"}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto spans = ParseRichText(c.text, true);
        // A wrong span count must stop the test here, as the loop below would index past the end
        // of the expected vectors.
        ASSERT_EQ(spans.size(), c.texts.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.texts[i]);
            EXPECT_EQ(spans[i].hasColor, c.hasColor[i]);
        }
    }
    // The table records just text and colour, so the size and bold values are checked separately
    // on the same input.
    auto styled = ParseRichText("<size=30>big</size><b>bold</b>", true);
    EXPECT_EQ(styled[0].size, 30);
    EXPECT_TRUE(styled[1].bold);
    EXPECT_EQ(ParseRichText("<b>x</b>", false)[0].text, "<b>x</b>");  // rich text off
}

TEST(RichTextTest, ColourValues) {
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    };
    // A short code doubles each digit, so #f00 equals #ff0000, and an eight-digit code ends in
    // alpha, where 80 hex is 128 of 255. Names match in any case, as "Red" shows. Five digits, an
    // unknown name and no text are refused.
    const Case cases[] = {
        {"#ff0000", true, {1, 0, 0, 1}}, {"#00FF0080", true, {0, 1, 0, 128 / 255.0f}},
        {"#f00", true, {1, 0, 0, 1}},    {"white", true, {1, 1, 1, 1}},
        {"Red", true, {1, 0, 0, 1}},     {"#12345", false, {}},
        {"nocolour", false, {}},         {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Color out;
        EXPECT_EQ(ParseUiColor(c.text, out), c.ok);
        // The colour is compared for accepted texts alone; the test makes no promise about what a
        // refused one leaves in out.
        if (c.ok) {
            EXPECT_EQ(out, c.expected);
        }
    }
}

class LabelTest : public uitest::UiTest {
protected:
    // The box is centred on a canvas and has exactly the given size, since both anchors sit on the
    // same point. The layout results are not ready until a Step has run.
    Text* MakeLabel(Vec2 size, const std::string& text, int fontSize) {
        Canvas* canvas = MakeCanvas("Canvas");
        auto* label = MakeRect("Label", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
                          ->GetGameObject()
                          ->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        return label;
    }
};

TEST_F(LabelTest, WrapsWordsToTheWidth) {
    Text* label = MakeLabel({120, 200}, "one two three four five six", 20);
    Step();
    EXPECT_GT(label->GetLaidOutLineCount(), 2);
    // The field is written directly, without a setter, and the next Step must still notice it and
    // lay the text out again as one line.
    label->m_HorizontalOverflow = Text::HorizontalWrap::Overflow;
    Step();
    EXPECT_EQ(label->GetLaidOutLineCount(), 1);
    // Wrapping changes the layout alone; no line break is written into the text itself.
    EXPECT_EQ(label->GetPlainText(), "one two three four five six");
}

TEST_F(LabelTest, BestFitShrinksUntilTheTextFits) {
    Text* label = MakeLabel({100, 30}, "A rather long label", 20);
    // With best fit on, the size is picked between m_MinSize and m_MaxSize. The maximum of 40 is
    // above the 20 set on the label, so the short text below has room to grow.
    label->m_BestFit = true;
    label->m_MinSize = 6;
    label->m_MaxSize = 40;
    Step();
    int fitted = label->GetLaidOutFontSize();
    EXPECT_LT(fitted, 20);
    EXPECT_GE(fitted, 6);
    // A short text in the same box takes a bigger size.
    label->SetText("A");
    Step();
    // The fit starts afresh for the new text: the size can rise again and is not stuck at the
    // earlier, smaller one.
    EXPECT_GT(label->GetLaidOutFontSize(), fitted);
}

class UiTemplateTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // The base runs first because it points the assets path at the shipped folder; the private
        // path set below must come after it to win.
        UiTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_Assets = std::filesystem::temp_directory_path() / ("ui-templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Assets / "Prefabs/UI");
        // Only the fonts are linked in, so labels can still load them while the templates come
        // from the private folder.
        std::filesystem::create_directory_symlink(std::filesystem::path(GAME_ASSETS_DIR) / "Fonts",
                                                  m_Assets / "Fonts");
        SetAssetsPath(m_Assets.string());
    }
    void TearDown() override {
        // The base drops the engine's objects and the resource cache before the files they came
        // from are deleted. The removal that follows deletes the Fonts link and not the folder it
        // points to.
        UiTest::TearDown();
        std::filesystem::remove_all(m_Assets);
    }
    std::filesystem::path m_Assets;
};

// The method table makes OnClickClose reachable by its name, which is how the template's
// m_OnClickMethods entry gets to it. The counter lets the test see that a click arrived exactly
// once.
struct Popup : Component {
    ENGINE_METHODS(Popup, Component, {"OnClickClose", &Popup::OnClickClose})
    void OnClickClose() { ++closes; }
    int closes = 0;
};

TEST_F(UiTemplateTest, TemplateBuildsAWorkingPopup) {
    // The type must be registered before the template is built, since the file refers to the
    // component just by the name "Popup".
    RegisterComponent<Popup>("Popup");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the template is loaded from the same path.
    std::ofstream(m_Assets / "Prefabs/UI/Popup.json") << R"({
      "name": "Popup", "layer": 5,
      "components": [
        {"type": "Canvas", "fields": {"m_SortingOrder": 20}},
        {"type": "CanvasScaler", "fields": {"m_ReferenceResolution": [1136, 640], "m_MatchWidthOrHeight": 1}},
        {"type": "RectTransform"},
        {"type": "Popup"}
      ],
      "children": [
        {"name": "Close", "components": [
          {"type": "RectTransform", "fields": {"m_AnchorMin": [1, 1], "m_AnchorMax": [1, 1], "m_Pivot": [1, 1],
                                               "m_AnchoredPosition": [-10, -10], "m_SizeDelta": [80, 40]}},
          {"type": "Image", "fields": {"m_Color": "#FF0000", "m_RaycastTarget": true}},
          {"type": "Button", "fields": {"m_TargetGraphic": "Close", "m_OnClickTargets": [""],
                                        "m_OnClickMethods": ["OnClickClose"]}}
        ], "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"m_Text": "X", "m_FontSize": 24, "m_Alignment": 4, "m_Color": "#FFFFFF"}}
          ]}
        ]}
      ]
    })";
    auto popupTemplate = Resources::Load<ObjectTemplate>("Prefabs/UI/Popup");
    ASSERT_NE(popupTemplate, nullptr);
    GameObject* popup = Instantiate(popupTemplate);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<Canvas>()->GetSortingOrder(), 20);
    GameObject* close = popup->GetTransform()->Find("Close")->GetGameObject();
    // The screen matches the reference resolution of 1136 x 640, so the scale is 1. With anchor
    // and pivot in the top right corner, the left edge is 1136 - 10 - 80 = 1046 and the top is 10.
    EXPECT_TRUE(uitest::RectNear(close->GetComponent<RectTransform>()->GetScreenRect(), {1046, 10, 80, 40}));
    // The template names the graphic as "Close", and the button must resolve that to the Image on
    // its own object.
    EXPECT_EQ(close->GetComponent<Button>()->GetTargetGraphic(), close->GetComponent<Image>());
    EXPECT_EQ(popup->GetTransform()->Find("Close/Label")->GetGameObject()->GetComponent<Text>()->GetText(),
              "X");

    // The point is the middle of the close button: 1046 + 40 across and 10 + 20 down.
    ClickAt({1086, 30});
    EXPECT_EQ(popup->GetComponent<Popup>()->closes, 1);
}

}  // namespace

// Tab, Shift-Tab and Enter over a form: the sign-in popup's e-mail, password and two buttons, over a
// screen with a button of its own beneath.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

class FocusOrderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* screen = MakeCanvas("Screen", 0);
        m_ScreenButton = AddButton(screen->GetGameObject(), "ScreenButton", {0, -250});
        Canvas* popup = MakeCanvas("Popup", 10);
        m_Email = AddField(popup->GetGameObject(), "Email", {0, 100});
        m_Password = AddField(popup->GetGameObject(), "Password", {0, 40});
        m_Password->SetContentType(InputField::ContentType::Password);
        m_Register = AddButton(popup->GetGameObject(), "Register", {-100, -40});
        m_Login = AddButton(popup->GetGameObject(), "Login", {100, -40});
    }

    InputField* AddField(GameObject* parent, const std::string& name, Vec2 at) {
        GameObject* object = MakeImage(name, parent, at, {300, 40})->GetGameObject();
        auto* label = MakeRect("Text", object, {0, 0}, {1, 1}, {0, 0}, {0, 0})->GetGameObject()->AddComponent<Text>();
        auto* field = object->AddComponent<InputField>();
        field->m_TextComponent = label;
        return field;
    }
    Button* AddButton(GameObject* parent, const std::string& name, Vec2 at) {
        auto* button = MakeImage(name, parent, at, {150, 50})->GetGameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { m_Clicks.push_back(name); });
        return button;
    }
    void Press(KeyCode key, bool shift = false) {
        Step([&](Input& in) {
            if (shift) in.InjectKeyDown(KeyCode::Shift);
            in.InjectKeyDown(key);
        });
        Step([&](Input& in) {
            in.InjectKeyUp(key);
            if (shift) in.InjectKeyUp(KeyCode::Shift);
        });
    }
    void Type(const std::string& text) {
        Step([&](Input& in) { in.InjectText(text); });
    }
    GameObject* Selected() const { return EventSystem::Instance().GetCurrentSelectedGameObject(); }

    Button* m_ScreenButton = nullptr;
    InputField* m_Email = nullptr;
    InputField* m_Password = nullptr;
    Button* m_Register = nullptr;
    Button* m_Login = nullptr;
    std::vector<std::string> m_Clicks;
};

TEST_F(FocusOrderTest, TabWalksThePopupInOrderAndWraps) {
    // Nothing selected: the top-most canvas with fields is the popup, not the screen beneath.
    std::vector<GameObject*> expected = {m_Email->GetGameObject(), m_Password->GetGameObject(),
                                         m_Register->GetGameObject(), m_Login->GetGameObject(),
                                         m_Email->GetGameObject()};
    for (GameObject* next : expected) {
        Press(KeyCode::Tab);
        EXPECT_EQ(Selected(), next) << (Selected() ? Selected()->GetName() : "nothing");
    }
    Press(KeyCode::Tab, true);
    EXPECT_EQ(Selected(), m_Login->GetGameObject());
}

TEST_F(FocusOrderTest, TypedTextGoesToTheFieldTabMovedTo) {
    Press(KeyCode::Tab);
    Type("ann@example.com");
    Press(KeyCode::Tab);
    Type("secret");
    EXPECT_EQ(m_Email->GetText(), "ann@example.com");
    EXPECT_EQ(m_Password->GetText(), "secret");
    EXPECT_FALSE(m_Email->IsFocused());
    EXPECT_TRUE(m_Password->IsFocused());
    EXPECT_EQ(m_Password->DisplayText().find("secret"), std::string::npos);
}

TEST_F(FocusOrderTest, EnterSubmitsTheFormOrPressesTheSelectedButton) {
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);  // in the password field
    Press(KeyCode::Enter);
    EXPECT_EQ(m_Clicks, std::vector<std::string>{"Register"});  // no submit button: the next button
    m_Clicks.clear();
    m_Login->m_Submit = true;
    EventSystem::Instance().SetSelectedGameObject(m_Email->GetGameObject());
    Press(KeyCode::Enter);
    EXPECT_EQ(m_Clicks, std::vector<std::string>{"Login"});
    m_Clicks.clear();
    EventSystem::Instance().SetSelectedGameObject(m_Login->GetGameObject());
    Press(KeyCode::Enter);
    EXPECT_EQ(m_Clicks, std::vector<std::string>{"Login"});
}

TEST_F(FocusOrderTest, HiddenOrDisabledWidgetsAreSkipped) {
    m_Password->GetGameObject()->SetActive(false);
    m_Register->SetInteractable(false);
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    EXPECT_EQ(Selected(), m_Login->GetGameObject());
}

TEST_F(FocusOrderTest, TabFollowsReadingOrderNotTheHierarchy) {
    // Made last but standing at the top left, this button comes first.
    Canvas* popup = FocusOrder::Candidates(m_Email->GetGameObject()).empty()
                        ? nullptr
                        : m_Email->GetGameObject()->GetTransform()->GetParent()->GetGameObject()->GetComponent<Canvas>();
    ASSERT_NE(popup, nullptr);
    Button* help = AddButton(popup->GetGameObject(), "Help", {-120, 160});
    Press(KeyCode::Tab);
    EXPECT_EQ(Selected(), help->GetGameObject());
    Press(KeyCode::Tab);
    EXPECT_EQ(Selected(), m_Email->GetGameObject());
}

TEST_F(FocusOrderTest, APopupOverTheFormTakesTheKeysAndGivesThemBack) {
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    ASSERT_EQ(Selected(), m_Register->GetGameObject());
    // A message popup opens over the form: Enter answers it, not the form beneath.
    Canvas* message = MakeCanvas("Message", 20);
    Button* ok = AddButton(message->GetGameObject(), "OK", {0, 0});
    ok->onClick.AddListener([message] { message->GetGameObject()->SetActive(false); });
    Step();
    EXPECT_EQ(Selected(), ok->GetGameObject());
    Press(KeyCode::Enter);
    EXPECT_EQ(m_Clicks, std::vector<std::string>{"OK"});
    // Closed: the keys are back where they were.
    Step();
    EXPECT_EQ(Selected(), m_Register->GetGameObject());
}

// An end screen whose button becomes usable after the screen is up: nothing in the layout moves, yet the
// keys must reach the button. Each way a widget turns focusable is a row.
TEST_F(FocusOrderTest, AButtonThatBecomesUsableWithoutALayoutChangeTakesTheKeys) {
    struct Case {
        const char* name;
        void (*lock)(Button*, CanvasGroup*);
        void (*unlock)(Button*, CanvasGroup*);
    };
    const Case cases[] = {
        {"own flag", [](Button* b, CanvasGroup*) { b->SetInteractable(false); },
         [](Button* b, CanvasGroup*) { b->SetInteractable(true); }},
        {"canvas group", [](Button*, CanvasGroup* g) { g->SetInteractable(false); },
         [](Button*, CanvasGroup* g) { g->SetInteractable(true); }},
        {"component switched on", [](Button* b, CanvasGroup*) { b->SetEnabled(false); },
         [](Button* b, CanvasGroup*) { b->SetEnabled(true); }},
    };
    int order = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* end = MakeCanvas(std::string("End ") + c.name, order++);
        auto* group = end->GetGameObject()->AddComponent<CanvasGroup>();
        Button* next = AddButton(end->GetGameObject(), std::string("Next ") + c.name, {0, 0});
        c.lock(next, group);
        Step();
        Step();
        m_Clicks.clear();
        c.unlock(next, group);
        Step();
        Press(KeyCode::Enter);
        EXPECT_EQ(m_Clicks, std::vector<std::string>{std::string("Next ") + c.name});
        end->GetGameObject()->SetActive(false);
        Step();
    }
}

TEST_F(FocusOrderTest, EnterWithNothingSelectedPressesTheOnlyOrTheSubmitButton) {
    Step();  // the form is on screen before the page opens over it
    Canvas* tap = MakeCanvas("TapToContinue", 30);
    AddButton(tap->GetGameObject(), "Continue", {0, 0});
    Press(KeyCode::Enter);
    EXPECT_EQ(m_Clicks, std::vector<std::string>{"Continue"});
}

TEST_F(FocusOrderTest, EscapePressesTheCancelButtonOfTheCanvasThatHasTheKeys) {
    Button* close = AddButton(m_Login->GetTransform()->GetParent()->GetGameObject(), "Close", {300, 200});
    close->m_Cancel = true;
    Press(KeyCode::Escape);
    EXPECT_EQ(m_Clicks, std::vector<std::string>{"Close"});
    // A choice opened over it has no way out: Escape leaves the form beneath alone.
    Canvas* choice = MakeCanvas("Choice", 40);
    AddButton(choice->GetGameObject(), "CardA", {-100, 0});
    AddButton(choice->GetGameObject(), "CardB", {100, 0});
    Step();
    Press(KeyCode::Escape);
    EXPECT_EQ(m_Clicks, std::vector<std::string>{"Close"});
    choice->GetGameObject()->SetActive(false);
    Step();
    Press(KeyCode::Escape);
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"Close", "Close"}));
}

TEST_F(FocusOrderTest, ArrowsMoveTheFocusOnlyOnceTheKeyboardIsOnTheMenus) {
    // Arrows steer the hero until the keys are used on the menus.
    Press(KeyCode::Right);
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(FocusOrder::ShowsFocus());
    Press(KeyCode::Tab);
    ASSERT_EQ(Selected(), m_Email->GetGameObject());
    EXPECT_TRUE(FocusOrder::ShowsFocus());
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    Press(KeyCode::Right);
    EXPECT_EQ(Selected(), m_Login->GetGameObject());
    Press(KeyCode::Left);
    EXPECT_EQ(Selected(), m_Register->GetGameObject());
    // A pointer press hides the ring again.
    ClickAt({5, 5});
    EXPECT_FALSE(FocusOrder::ShowsFocus());
}

TEST_F(FocusOrderTest, APlayScreensButtonsNeverTakeTheKeysYetPagesAndChoicesOverItAreAnswered) {
    // Only the play screen: a HUD whose pause button answers Escape.
    m_ScreenButton->GetTransform()->GetParent()->GetGameObject()->SetActive(false);
    m_Login->GetTransform()->GetParent()->GetGameObject()->SetActive(false);
    Canvas* hud = MakeCanvas("HUD", 50);
    hud->m_TakesFocus = false;
    Button* pause = AddButton(hud->GetGameObject(), "Pause", {560, 300});
    pause->m_Cancel = true;
    Step();
    // Enter (a page just answered) and the arrows that steer the hero leave the pause button alone.
    for (KeyCode key : {KeyCode::Enter, KeyCode::Right, KeyCode::Tab, KeyCode::Enter}) Press(key);
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_TRUE(m_Clicks.empty());
    Press(KeyCode::Escape);
    EXPECT_EQ(m_Clicks, std::vector<std::string>{"Pause"});
    // A page over the play: Enter presses its only button.
    Canvas* page = MakeCanvas("TapToContinue", 60);
    Button* tap = AddButton(page->GetGameObject(), "Continue", {0, 0});
    tap->onClick.AddListener([page] { page->GetGameObject()->SetActive(false); });
    Step();
    Press(KeyCode::Enter);
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"Pause", "Continue"}));
    // A choice over the play: Escape does not pause under it; an arrow and Enter take a card.
    Canvas* choice = MakeCanvas("Choice", 70);
    AddButton(choice->GetGameObject(), "CardA", {-100, 0});
    AddButton(choice->GetGameObject(), "CardB", {100, 0});
    Step();
    Press(KeyCode::Escape);
    Press(KeyCode::Right);
    Press(KeyCode::Enter);
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"Pause", "Continue", "CardA"}));
}

TEST_F(FocusOrderTest, HeldAndQuickBackspacesEachDeleteOneCharacter) {
    Press(KeyCode::Tab);
    Type("abcdef");
    // Two presses inside one frame, then a held key with two system repeats.
    Step([](Input& in) {
        in.InjectKeyDown(KeyCode::Backspace);
        in.InjectKeyUp(KeyCode::Backspace);
        in.InjectKeyDown(KeyCode::Backspace);
    });
    Step([](Input& in) {
        in.InjectKeyRepeat(KeyCode::Backspace);
        in.InjectKeyRepeat(KeyCode::Backspace);
    });
    Step([](Input& in) { in.InjectKeyUp(KeyCode::Backspace); });
    EXPECT_EQ(m_Email->GetText(), "ab");
}

}  // namespace

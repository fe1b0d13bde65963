// The reusable widgets: slot cell, tabs, stars, fill bar, buttons, locks, stat line, toggle, rounding.
#include <cmath>

#include "HomeKitTestEnv.h"
#include "content/GameUtils.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "home/ui_kit/BasicSlotItem.h"
#include "home/ui_kit/SmallWidgets.h"
#include "home/ui_kit/Star.h"
#include "home/ui_kit/TabWidgets.h"

namespace {

using hometest::HomeKitTest;

// Builds widgets by hand, wiring just the parts a case needs, or loads the shipped template where
// the animation matters. Widgets that set themselves up on start need a frame before they are
// checked.
class WidgetsTest : public HomeKitTest {
protected:
    // The RectTransform is added before the widget, so the widget finds it in place from the
    // moment it is attached.
    template <typename T>
    T* Make(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::RectTransform>();
        return object->AddComponent<T>();
    }
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name, parent->GetTransform());
        object->AddComponent<engine::RectTransform>();
        return object;
    }
    // The live children of a star row: name and whether it shows the active sprite.
    static std::vector<std::pair<std::string, bool>> Stars(Star* row) {
        // Destroyed stars can still be listed as children until the frame ends, so dead ones are
        // skipped. A star counts as active when its sprite is the very object held in star_active,
        // not merely an equal one.
        std::vector<std::pair<std::string, bool>> out;
        engine::Transform* t = row->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            engine::GameObject* child = t->GetChild(i)->GetGameObject();
            if (!engine::Object::IsAlive(child)) continue;
            auto* image = child->GetComponent<engine::Image>();
            out.emplace_back(child->GetName(), image && image->GetSprite() == row->star_active);
        }
        return out;
    }
};

TEST_F(WidgetsTest, EmptySlotShowsTheDefaultPictureOfItsTypeWithoutLevelRarityOrBadges) {
    auto* slot = Make<BasicSlotItem>("Slot");
    engine::GameObject* root = slot->GetGameObject();
    slot->imgGear = Child(root, "Gear")->AddComponent<engine::Image>();
    slot->imgWeapon = Child(root, "Weapon")->AddComponent<engine::Image>();
    slot->imgRarity = Child(root, "Rarity")->AddComponent<engine::Image>();
    slot->imgIconType = Child(root, "Type")->AddComponent<engine::Image>();
    slot->imgOutline = Child(root, "Outline")->AddComponent<engine::Image>();
    slot->txtLevel = Child(root, "Level")->AddComponent<engine::Text>();
    slot->iconPowerUp = Child(root, "PowerUp");
    slot->iconEquip = Child(root, "Equip");
    // Starts with a visible level so that the empty text expected below proves the slot cleared
    // it.
    slot->txtLevel->SetText("Lv 3");

    slot->SetEquipmentModel(nullptr, false, EquipmentType::gear);

    EXPECT_EQ(slot->equipmentType, EquipmentType::gear);
    EXPECT_EQ(slot->e_name_code, "");
    ASSERT_TRUE(slot->imgGear->GetSprite());
    EXPECT_EQ(slot->imgGear->GetSprite(), GameUtils::LoadDefaultEquipmentImage("gear"));
    EXPECT_FALSE(IsShown(slot->imgWeapon));
    EXPECT_FALSE(IsShown(slot->imgIconType));
    EXPECT_FALSE(IsShown(slot->imgOutline));
    EXPECT_EQ(slot->txtLevel->GetText(), "");
    // The rarity background is made fully transparent, while the weapon, type and outline pictures
    // are checked as hidden.
    EXPECT_EQ(slot->imgRarity->GetAlpha(), 0.0f);
    EXPECT_FALSE(IsShown(slot->iconPowerUp));
    EXPECT_FALSE(IsShown(slot->iconEquip));
}

TEST_F(WidgetsTest, SlotLevelTextAndRarityBackground) {
    auto* slot = Make<BasicSlotItem>("Slot");
    slot->txtLevel = Child(slot->GetGameObject(), "Level")->AddComponent<engine::Text>();
    slot->imgRarity = Child(slot->GetGameObject(), "Rarity")->AddComponent<engine::Image>();
    // Zero and negative levels give no text at all; a positive one gets the "Lv " prefix.
    for (auto [level, text] : {std::pair{0, ""}, std::pair{-2, ""}, std::pair{12, "Lv 12"}}) {
        slot->ShowLevel(level);
        EXPECT_EQ(slot->txtLevel->GetText(), text) << level;
    }
    // A cell that shows a configured item without a player's model holds a blank one for its rarity.
    slot->SetConfigEquipment("UnknownItem", 4);
    ASSERT_TRUE(slot->equipmentModel);
    EXPECT_EQ(slot->equipmentModel->m_Rarity, 4);
    EXPECT_EQ(slot->imgRarity->GetSprite(), GameUtils::LoadImage("bg_rarity_4", "Images/Kestrun/Common/bg_rarity_4"));
}

TEST_F(WidgetsTest, EpicAndMythicalSlotsGlowAndOtherRaritiesDoNot) {
    // Uses the shipped template because itemAnim needs its real animation data, which the
    // hand-built slots above do not have.
    auto source = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/UI/Common/BasicSlotItem");
    ASSERT_TRUE(source);
    auto* slot = engine::Instantiate(source)->GetComponent<BasicSlotItem>();
    ASSERT_TRUE(slot && slot->itemAnim);
    struct Case {
        int rarity;
        const char* glow;  // nullptr: no glow
    };
    // One slot goes through all cases, alternating glow and no glow, so each plain rarity also
    // proves that the glow before it is switched off. Rarity 4 lies between two glowing ones and
    // must stay dark, which rules out a simple "3 and above" test.
    for (const Case& c : {Case{3, "item_chest_pink"}, Case{4, nullptr}, Case{5, "item_chest_yellow"}, Case{0, nullptr}}) {
        slot->ShowItemAnim(c.rarity);
        EXPECT_EQ(IsShown(slot->itemAnim), c.glow != nullptr) << c.rarity;
        // Without a glow there is no animation name to compare, and a null name must not reach the
        // checks below.
        if (!c.glow) continue;
        auto entry = slot->itemAnim->GetAnimationState()->GetCurrent(0);
        ASSERT_TRUE(entry) << c.rarity;
        EXPECT_EQ(entry->AnimationName(), c.glow);
        EXPECT_TRUE(entry->Loop());
    }
}

// Buttons and pages are paired by tabId, which here equals their index in both lists.
TEST_F(WidgetsTest, TabHolderShowsExactlyThePageOfTheChosenTab) {
    auto* holder = Make<TabHolder>("Tabs");
    for (int id = 0; id < 3; ++id) {
        auto* button = Make<ButtonTab>("Button" + std::to_string(id), holder->GetTransform());
        button->tabId = id;
        button->img_selected = Child(button->GetGameObject(), "On");
        button->img_non_selected = Child(button->GetGameObject(), "Off");
        holder->listButtonTabs.emplace_back(button);
        auto* page = Make<TabView>("Page" + std::to_string(id), holder->GetTransform());
        page->tabId = id;
        holder->listTabs.emplace_back(page);
    }
    Frames(1);  // start: tab 0
    // Returns the active state of every page and of every button's selected picture, so one
    // comparison also catches a second page left open.
    auto shown = [&] {
        std::vector<bool> pages, on;
        for (auto& page : holder->listTabs) pages.push_back(page->GetGameObject()->activeSelf());
        for (auto& button : holder->listButtonTabs) on.push_back(button->img_selected->activeSelf());
        return std::pair{pages, on};
    };
    EXPECT_EQ(shown().first, (std::vector<bool>{true, false, false}));
    holder->listButtonTabs[2]->OnClick();
    EXPECT_EQ(shown().first, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shown().second, (std::vector<bool>{false, false, true}));
    // The button left behind must show its unselected picture again, not just lose the selected
    // one.
    EXPECT_TRUE(holder->listButtonTabs[0]->img_non_selected->activeSelf());

    // Disabling a tab hides its button, and EnableAllTab brings it back.
    holder->DisableTab(1);
    EXPECT_FALSE(holder->listButtonTabs[1]->GetGameObject()->activeSelf());
    holder->EnableAllTab();
    EXPECT_TRUE(holder->listButtonTabs[1]->GetGameObject()->activeSelf());
}

// The holder starts on tab 2 and tab 1 is then clicked. With clickOnStart the first frame reports
// 2 and the click adds 1, giving {2, 1}; without it only the click is reported. With
// changeTabOnClick off the reports stay the same but no button is marked.
TEST_F(WidgetsTest, ButtonTabHolderReportsTheTabAndSelectsOnlyWhenAsked) {
    struct Case {
        bool clickOnStart, changeTabOnClick;
        std::vector<int> reported;
        // No tab has the id -1, so that value expects every button to stay unselected.
        int selectedAfterClick;  // the tab whose button shows selected after clicking tab 1
    };
    for (const Case& c : {Case{true, true, {2, 1}, 1}, Case{false, true, {1}, 1}, Case{true, false, {2, 1}, -1}}) {
        auto* holder = Make<ButtonTabHolder>("Bar");
        holder->selectedTab = 2;
        holder->clickOnStart = c.clickOnStart;
        holder->changeTabOnClick = c.changeTabOnClick;
        std::vector<int> reported;
        holder->OnTabSelected = [&](int id) { reported.push_back(id); };
        for (int id = 0; id < 3; ++id) {
            auto* button = Make<ButtonTab>("B" + std::to_string(id), holder->GetTransform());
            button->tabId = id;
            button->img_selected = Child(button->GetGameObject(), "On");
            // Switched off by hand so that a selected picture seen later was turned on by the
            // holder.
            button->img_selected->SetActive(false);
            holder->listButtonTabs.emplace_back(button);
        }
        Frames(1);
        holder->listButtonTabs[1]->OnClick();
        EXPECT_EQ(reported, c.reported);
        for (int id = 0; id < 3; ++id) {
            EXPECT_EQ(holder->listButtonTabs[id]->img_selected->activeSelf(), id == c.selectedAfterClick)
                << c.clickOnStart << c.changeTabOnClick << " tab " << id;
        }
        // The callback refers to the reported list of this round, so the holder is destroyed and a
        // frame stepped before that list goes out of scope.
        engine::Destroy(holder->GetGameObject());
        Frames(1);
    }
}

TEST_F(WidgetsTest, StarRowDrawsCountsAndFlags) {
    auto* row = Make<Star>("Stars");
    // Two separate sprite objects, since the Stars helper tells active from inactive by identity.
    row->star_active = std::make_shared<engine::Sprite>();
    row->star_inactive = std::make_shared<engine::Sprite>();

    row->ChangeStar(7);  // above the maximum: stored as 5, drawn as seven active stars
    EXPECT_EQ(row->num_star, 5);
    auto stars = Stars(row);
    ASSERT_EQ(stars.size(), 7u);
    EXPECT_TRUE(std::all_of(stars.begin(), stars.end(), [](auto& s) { return s.second; }));
    EXPECT_EQ(stars.front().first, "Star_1");

    Frames(1);
    row->ChangeStar(2);
    stars = Stars(row);
    // Two active stars are filled up with three inactive ones to the maximum of five.
    ASSERT_EQ(stars.size(), 5u);
    EXPECT_EQ(std::count_if(stars.begin(), stars.end(), [](auto& s) { return s.second; }), 2);
    // The last child belongs to the newest row of stars, as older ones would come before it.
    auto* rect = row->GetTransform()->GetChild(row->GetTransform()->ChildCount() - 1)
                     ->GetGameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->GetSizeDelta(), (engine::Vec2{30, 30}));

    Frames(1);
    // With inactive stars hidden, the same count draws two children and no fillers.
    row->HIDE_INACTIVE_STAR = true;
    row->ChangeStar(2);
    EXPECT_EQ(Stars(row).size(), 2u);
}

// The index counts from zero, so clicking star 2 sets flags 0, 1 and 2 and gives three active
// stars. A click must change nothing when userCanChange is off or when the row is of the Normal
// type.
TEST_F(WidgetsTest, ClickingAStarOfAFlagRowSetsEveryFlagUpToIt) {
    auto* row = Make<Star>("Stars");
    row->ChangeStar(std::vector<bool>{false, false, false, false, false});
    row->ClickStar(2);
    EXPECT_EQ(row->values, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(row->GetNumActive(), 3);

    row->userCanChange = false;
    row->ClickStar(4);
    EXPECT_EQ(row->GetNumActive(), 3);

    // Clicking is allowed again here, so only the type can be what keeps the count at 3.
    row->userCanChange = true;
    row->type = StartType::Normal;
    row->ClickStar(4);
    EXPECT_EQ(row->GetNumActive(), 3);
}

TEST_F(WidgetsTest, FillBarFillsAndWritesItsNumber) {
    auto* bar = Make<FillBar>("Bar");
    bar->slider = Child(bar->GetGameObject(), "Slider")->AddComponent<engine::Slider>();
    bar->displayText = Child(bar->GetGameObject(), "Text")->AddComponent<engine::Text>();
    bar->suffix = " xp";
    struct Case {
        int current, max;
        float fill;
        std::string text;
    };
    // A maximum of 0 shows a full bar instead of dividing by zero, while the text still gives the
    // real numbers. Otherwise the fill is current over max, so 5 of 10 gives 0.5.
    for (const Case& c : {Case{3, 0, 1.0f, "3/0 xp"}, Case{5, 10, 0.5f, "5/10 xp"}, Case{0, 4, 0.0f, "0/4 xp"}}) {
        bar->SetValue(c.current, c.max);
        EXPECT_FLOAT_EQ(bar->slider->GetValue(), c.fill) << c.text;
        EXPECT_EQ(bar->displayText->GetText(), c.text);
    }
    // A text passed in replaces the numbers, and the suffix is not added to it.
    bar->SetValue(1.5f, 0.0f, "MAX");
    EXPECT_FLOAT_EQ(bar->slider->GetValue(), 1.0f);
    EXPECT_EQ(bar->displayText->GetText(), "MAX");
}

// A half goes to the even neighbour: 0.125 at two places is 12.5 hundredths and becomes 12, while
// 0.375 is 37.5 and becomes 38. Both inputs are exact in binary, so they are true halves and not
// values slightly to one side.
TEST_F(WidgetsTest, RoundingHalvesToEvenAndPercentTexts) {
    EXPECT_DOUBLE_EQ(FloatValueRound::roundValue(0.125f, 2), 0.12);
    EXPECT_DOUBLE_EQ(FloatValueRound::roundValue(0.375f, 2), 0.38);
    EXPECT_DOUBLE_EQ(DoubleValueRound::roundValue(2.5, 0), 2.0);
    EXPECT_DOUBLE_EQ(DoubleValueRound::roundValue(1.23456, 3), 1.235);
    struct Case {
        float value;
        std::string text;
    };
    // Percent texts carry no trailing zeros, and the float error in 0.05f must not show up as
    // extra digits.
    for (const Case& c : {Case{0.05f, "5%"}, Case{0.125f, "12.5%"}, Case{1.0f, "100%"}, Case{0.0f, "0%"}})
        EXPECT_EQ(FloatValueRound::percentValue(c.value), c.text) << c.value;
    EXPECT_EQ(DoubleValueRound::percentValue(0.123456789), "12.3456789%");
}

TEST_F(WidgetsTest, StatLineShowsEnergyAsANumberAndEverythingElseAsAPercent) {
    auto* stat = Make<ItemRewardStat>("Stat");
    stat->txtStat = Child(stat->GetGameObject(), "Text")->AddComponent<engine::Text>();
    stat->imgIcon = Child(stat->GetGameObject(), "Icon")->AddComponent<engine::Image>();
    struct Case {
        std::string code;
        float value;
        std::string text;
    };
    // The energy code matches in any letter case and its value is written as it is, so 2.5 gives
    // "+2.5". Every other code, even an unknown one, is taken as a fraction: 0.2 gives "+20%".
    for (const Case& c : {Case{"energy_add", 5, "+5"}, Case{"ENERGY_ADD", 2.5f, "+2.5"}, Case{"hp", 0.1f, "+10%"},
                          Case{"not_a_stat", 0.2f, "+20%"}}) {
        stat->SetStat(c.code, c.value);
        EXPECT_EQ(stat->txtStat->GetText(), c.text) << c.code;
    }
}

TEST_F(WidgetsTest, ToggleSettingReadsAndWritesItsPreference) {
    auto& prefs = engine::PreferenceStore::Instance();
    struct Case {
        int stored;
        bool isReverse;
        bool shownOn;
    };
    // Covers both stored values with and without reversal. The toggle is on when exactly one of
    // "stored 1" and isReverse holds, so a stored 0 on a reversed setting shows as on.
    for (const Case& c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}, Case{0, true, true}}) {
        // Stored before the widget exists, because the toggle takes its state from the preference
        // when it starts.
        prefs.SetInt("setting_test", c.stored);
        auto* setting = Make<ToggleSetting>("Setting");
        setting->toggle = Child(setting->GetGameObject(), "Toggle")->AddComponent<engine::Toggle>();
        setting->prefKey = "setting_test";
        setting->isReverse = c.isReverse;
        Frames(1);
        EXPECT_EQ(setting->toggle->GetIsOn(), c.shownOn) << c.stored << c.isReverse;
        setting->toggle->SetIsOn(!c.shownOn);
        // Flipping the toggle must write the value that would show the new state again. For stored
        // 1 with reversal the toggle goes from off to on and 0 is written. The default of -1 keeps
        // a missing key from passing as 0.
        EXPECT_EQ(prefs.GetInt("setting_test", -1), (!c.shownOn != c.isReverse) ? 1 : 0);
        engine::Destroy(setting->GetGameObject());
        Frames(1);
    }
    // A reversed toggle switched on stores 0.
    prefs.SetInt("setting_rev", 1);
    auto* reversed = Make<ToggleSetting>("Reversed");
    reversed->toggle = Child(reversed->GetGameObject(), "Toggle")->AddComponent<engine::Toggle>();
    reversed->prefKey = "setting_rev";
    reversed->isReverse = true;
    // After this frame the toggle shows off, since 1 is stored and reversed, so switching it on
    // below is a real change that gets written.
    Frames(1);
    reversed->toggle->SetIsOn(true);
    EXPECT_EQ(prefs.GetInt("setting_rev", -1), 0);
}

TEST_F(WidgetsTest, NamedButtonsShowExactlyTheListedNamesAndActionButtonsRaiseTheirWord) {
    std::vector<NamedButton*> buttons;
    for (const char* name : {"shop", "mail", "event"}) {
        auto* button = Make<NamedButton>(name);
        button->name = name;
        buttons.push_back(button);
    }
    // The order of the names given does not matter; a button whose name is missing from the list
    // is hidden.
    NamedButton::Show({"mail", "event"}, buttons);
    EXPECT_FALSE(buttons[0]->GetGameObject()->activeSelf());
    EXPECT_TRUE(buttons[1]->GetGameObject()->activeSelf());
    EXPECT_TRUE(buttons[2]->GetGameObject()->activeSelf());

    auto* action = Make<ActionButton>("Action");
    std::vector<std::string> raised;
    action->buttonAction.AddListener([&](std::string word) { raised.push_back(word); });
    // Must raise nothing, not even an empty word; the single entry expected at the end covers this
    // click too.
    action->OnClick();  // no action word yet
    // Only the first argument is raised on a click; the second never reaches the listener.
    action->SetAction("open_shop", "SHOP");
    action->OnClick();
    EXPECT_EQ(raised, (std::vector<std::string>{"open_shop"}));
}

TEST_F(WidgetsTest, LevelLockShowsItsLockBelowTheUnlockLevel) {
    // Level 2 lies just below the unlock level of 3 and level 3 exactly on it, so the pair pins
    // down that reaching the level is enough.
    for (auto [level, locked] : {std::pair{2, true}, std::pair{3, false}, std::pair{9, false}}) {
        // The player's level is in place before the lock starts, since the icon is checked after
        // its first frame.
        GiveGameData(0, level);
        auto* lock = Make<LevelLock>("Lock");
        lock->level_unlock = 3;
        lock->iconLock = Child(lock->GetGameObject(), "Icon");
        Frames(1);
        EXPECT_EQ(lock->iconLock->activeSelf(), locked) << level;
        // Each round removes its lock and lets a frame pass, so the next level is checked on a
        // fresh widget.
        engine::Destroy(lock->GetGameObject());
        Frames(1);
    }
}

}  // namespace

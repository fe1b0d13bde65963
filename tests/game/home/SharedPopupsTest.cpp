// The shared popups: the ruby confirmation and its await, the error popup's buttons and cross, the
// tooltip, the advert ruby reward and the feedback form.
#include "HomeKitTestEnv.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "economy/ItemReward.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/Input.h"
#include "home/ui_kit/ServicePopups.h"
#include "home/ui_kit/SharedPopups.h"

namespace {

using hometest::HomeKitTest;

// Adds no state to the kit fixture; the separate name groups these tests into a suite of their
// own.
class SharedPopupsTest : public HomeKitTest {};

// The awaited confirmation has to end however the popup goes away. Only the continue button gives
// true; closing and outside removal both count as a refusal, so ruby is not spent without consent.
TEST_F(SharedPopupsTest, RubyConfirmationAnswersWhatThePlayerChose) {
    GiveGameData(100);
    struct Case {
        const char* what;
        std::function<void(PopupConfirmRuby*)> act;
        bool answer;
    };
    const Case cases[] = {
        {"continue", [](PopupConfirmRuby* p) { p->ClickContinue(); }, true},
        {"close", [](PopupConfirmRuby* p) { p->Close(); }, false},
        // Removed before the player answered (a scene that tears its popups down, a reset): the await
        // still ends, as a refusal.
        {"removed unanswered", [](PopupConfirmRuby* p) { engine::Destroy(p->GetGameObject()); }, false},
    };
    for (const Case& c : cases) {
        ConfirmItemData data;
        data.ruby = 40;
        engine::Task<bool> answer = PopupConfirmRuby::ShowAsync(nullptr, data);
        PopupConfirmRuby* popup = PopupConfirmRuby::instance.Get();
        ASSERT_TRUE(popup) << c.what;
        // Two frames pass without an answer to show that the task really waits for the player and
        // does not end with the opening.
        Frames(2);
        EXPECT_FALSE(answer.IsDone()) << c.what;
        c.act(popup);
        // The frame is needed for the destroyed case, where the removal has to take effect before
        // the await can end. The same wait does no harm to the two button cases.
        Frames(1);
        ASSERT_TRUE(answer.IsDone()) << c.what;
        EXPECT_EQ(answer.GetResult(), c.answer) << c.what;
        EXPECT_FALSE(PopupConfirmRuby::instance) << c.what;
    }
}

// The popup has to outlive the scene it was opened in, since the caller is still awaiting it. Six
// frames give the asynchronous load time to finish before the check, and the press then completes
// the task at once.
TEST_F(SharedPopupsTest, AnAwaitedConfirmationSurvivesASceneChangeAndStillAnswers) {
    GiveGameData(100);
    WriteEmptyScene("Other");
    engine::Task<bool> answer = PopupConfirmRuby::ShowAsync(nullptr, ConfirmItemData{});
    engine::SceneManager::Instance().LoadSceneAsync("Other");
    Frames(6);
    ASSERT_TRUE(PopupConfirmRuby::instance);
    EXPECT_FALSE(answer.IsDone());
    PopupConfirmRuby::instance->ClickContinue();
    ASSERT_TRUE(answer.IsDone());
    EXPECT_TRUE(answer.GetResult());
}

// The player holds 1500 ruby. A price of 1500 is still affordable and 1501 is not, which pins the
// comparison at equality. A quantity of 0 hides the quantity text altogether.
TEST_F(SharedPopupsTest, RubyConfirmationShowsPriceColourQuantityAndMessage) {
    GiveGameData(1500);
    struct Case {
        int ruby, quantity;
        bool affordable;
        bool quantityShown;
        std::string quantityText;
    };
    for (const Case& c : {Case{1500, 1500, true, true, "1,500"}, Case{1501, 0, false, false, ""},
                          Case{10, 1234567, true, true, "1,234,567"}}) {
        ConfirmItemData data;
        data.ruby = c.ruby;
        data.quantity = c.quantity;
        data.bgColor = "3366CC";
        // The placeholder takes the plain number while the quantity text is grouped: 1234567 reads
        // "buy 1234567 coins?" in the message but 1,234,567 in its own label.
        data.text_code = "buy {0} coins?";
        PopupConfirmRuby* popup = PopupConfirmRuby::getInstance();
        ASSERT_TRUE(popup);
        popup->Show(nullptr, data, nullptr);
        EXPECT_EQ(popup->txtRuby->GetText(), std::to_string(c.ruby));
        EXPECT_EQ(popup->txtRuby->GetColor(), MyUtils::GetPriceColor(c.affordable)) << c.ruby;
        EXPECT_EQ(IsShown(popup->txtQuantity), c.quantityShown);
        if (c.quantityShown) {
            EXPECT_EQ(popup->txtQuantity->GetText(), c.quantityText);
        }
        // No item object is passed, so the item background stays hidden even though a colour was
        // given, and the message takes its place.
        EXPECT_FALSE(IsShown(popup->bg));
        EXPECT_TRUE(IsShown(popup->txtMsg));
        EXPECT_EQ(popup->txtMsg->GetText(), "buy " + std::to_string(c.quantity) + " coins?");
        popup->Close();
        Frames(1);
    }
}

// The opposite of the message layout: with an item, the background is shown and the message
// hidden. The holder gets one child that keeps the unequal 90 by 70 size at scale 1, so a
// stretched or rescaled item would be noticed.
TEST_F(SharedPopupsTest, RubyConfirmationWithAnItemShowsACopyOfIt) {
    GiveGameData(5);
    engine::GameObject* item = engine::GameObject::Create("Chest");
    item->AddComponent<engine::RectTransform>()->SetSizeDelta({90, 70});
    ConfirmItemData data;
    data.ruby = 5;
    PopupConfirmRuby* popup = PopupConfirmRuby::getInstance();
    popup->Show(item, data, nullptr);
    EXPECT_TRUE(IsShown(popup->bg));
    EXPECT_FALSE(IsShown(popup->txtMsg));
    ASSERT_EQ(popup->objectHolder->GetTransform()->ChildCount(), 1);
    engine::Transform* copy = popup->objectHolder->GetTransform()->GetChild(0);
    EXPECT_EQ(copy->GetLocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(copy->GetGameObject()->GetComponent<engine::RectTransform>()->GetSizeDelta(), (engine::Vec2{90, 70}));
}

// A popup with one button uses the left slot and hides the right one. Pressing either button runs
// its action and removes the popup within the same call, with no frame needed.
TEST_F(SharedPopupsTest, ErrorPopupButtonsRunTheirActionThenRemoveThePopup) {
    std::vector<std::string> pressed;
    PopupError::Show("Lost connection", "NOTICE", "RETRY", [&] { pressed.push_back("middle"); }, false);
    PopupError* popup = PopupError::instance.Get();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_LbMsg->GetText(), "Lost connection");
    EXPECT_EQ(popup->m_LbLeft->GetText(), "RETRY");
    EXPECT_TRUE(IsShown(popup->m_BtnLeft));
    EXPECT_FALSE(IsShown(popup->m_BtnRight));
    EXPECT_TRUE(IsShown(popup->btnX));
    popup->ClickLeft();
    EXPECT_EQ(pressed, (std::vector<std::string>{"middle"}));
    EXPECT_FALSE(PopupError::instance);

    Frames(1);
    PopupError::Show2Btns("Sure?", "QUESTION", "NO", [&] { pressed.push_back("left"); }, "YES",
                          [&] { pressed.push_back("right"); }, false);
    // The pointer has to be fetched again: the earlier popup was removed by its button, and this
    // call opened a new one.
    popup = PopupError::instance.Get();
    EXPECT_TRUE(IsShown(popup->m_BtnRight));
    EXPECT_EQ(popup->m_LbRight->GetText(), "YES");
    popup->ClickRight();
    EXPECT_EQ(pressed.back(), "right");
    EXPECT_FALSE(PopupError::instance);
}

// The flag does more than hide the cross. ClosePopup itself must do nothing while it is set, so a
// close request from elsewhere cannot dismiss the message either. A null action is accepted for
// the button.
TEST_F(SharedPopupsTest, ErrorPopupWithoutItsCrossCannotBeClosedByIt) {
    for (bool disable : {true, false}) {
        PopupError::Show("msg", "title", "OK", nullptr, disable);
        PopupError* popup = PopupError::instance.Get();
        ASSERT_TRUE(popup);
        EXPECT_EQ(IsShown(popup->btnX), !disable);
        popup->ClosePopup();
        EXPECT_EQ(static_cast<bool>(PopupError::instance), disable) << disable;
        // ClosePopup leaves the popup standing in the disabled case, so it is removed directly;
        // otherwise it would still be there when the next round opens its own.
        if (PopupError::instance) PopupError::instance->RemovePopup();
        Frames(1);
    }
}

TEST_F(SharedPopupsTest, TooltipShowsItsTextAndAnyPressClosesIt) {
    engine::GameObject* target = engine::GameObject::Create("Cell");
    target->GetTransform()->SetPosition({300, 200, 0});
    PopupTooltip* tooltip = PopupTooltip::getInstance();
    ASSERT_TRUE(tooltip);
    tooltip->ShowInfo("Gold buys upgrades", target);
    EXPECT_EQ(tooltip->txtInfo->GetText(), "Gold buys upgrades");
    // The tooltip takes the target's x and y but sits at z 1 where the target is at 0.
    EXPECT_EQ(tooltip->objectCenter->GetTransform()->GetPosition(), (engine::Vec3{300, 200, 1}));
    Frames(2);
    EXPECT_TRUE(PopupTooltip::instance);
    const engine::Vec3 kept = tooltip->objectCenter->GetTransform()->GetPosition();
    EXPECT_NEAR(kept.x, 300, 0.01f);  // the layout keeps the spot
    EXPECT_NEAR(kept.y, 200, 0.01f);
    // The press lands at 10, 10, far from the target at 300, 200, to show that the place does not
    // matter. The button going down is enough; the release comes only after the popup has gone.
    engine::Input::Instance().InjectMouseDown(0, {10, 10});
    Frames(1);
    EXPECT_FALSE(PopupTooltip::instance);
    // The input object is shared by the whole process, so the button is released here to keep it
    // from staying pressed in later tests.
    engine::Input::Instance().InjectMouseUp(0, {10, 10});
}

TEST_F(SharedPopupsTest, InformationPopupsShowWhatTheyAreGiven) {
    PopupImageInfo* info = PopupImageInfo::getInstance();
    ASSERT_TRUE(info);
    auto picture = std::make_shared<engine::Sprite>();
    info->Show(picture, "Gold Chest", "Holds gold");
    EXPECT_EQ(info->txtName->GetText(), "Gold Chest");
    EXPECT_EQ(info->icon->GetSprite(), picture);
    EXPECT_TRUE(IsShown(info->icon));
    EXPECT_FALSE(IsShown(info->chestAnim));
    // The same popup is reused without closing it, so switching to a chest must also hide the icon
    // left by the previous call, not just show the animation.
    info->ShowChest("craft", "Craft Chest", "Random gear");
    EXPECT_FALSE(IsShown(info->icon));
    EXPECT_TRUE(IsShown(info->chestAnim));
    EXPECT_EQ(info->chestAnim->m_ChestType, "craft");
    EXPECT_EQ(info->txtDesc->GetText(), "Random gear");

    PopupSmallInfo::getInstance()->Show("No event at the moment. Stay tuned!");
    EXPECT_EQ(PopupSmallInfo::instance->txtDesc->GetText(), "No event at the moment. Stay tuned!");

    // The hero-busy popup is gone before its action runs, so the action may open it again.
    bool reopened = false;
    // The action asks for the popup again from inside its own click. Because the old one is
    // removed first, this yields a new popup; with the order reversed, the action would get the
    // old one, which is then taken away.
    PopupHeroBusy::getInstance()->Show(1, 2, [&] { reopened = PopupHeroBusy::getInstance() != nullptr; });
    PopupHeroBusy* busy = PopupHeroBusy::instance.Get();
    EXPECT_EQ(busy->_busyType, 2);
    busy->ClickOk();
    EXPECT_TRUE(reopened);
    EXPECT_NE(PopupHeroBusy::instance.Get(), busy);
}

TEST_F(SharedPopupsTest, ConfirmationLineShowsTheIconWithItsAmountOrTheNameWithTheAmount) {
    engine::GameObject* line = engine::GameObject::Create("Line");
    auto* item = line->AddComponent<PopupConfirmItem>();
    // The line is put together by hand, one child per field, because the component is tested here
    // without a popup that would supply its parts.
    auto part = [&](const char* name) { return engine::GameObject::Create(name, line->GetTransform()); };
    item->_Symbol = part("Symbol")->AddComponent<engine::Image>();
    item->_BackGround = part("Bg")->AddComponent<engine::Image>();
    item->_Icon = part("Icon")->AddComponent<engine::Image>();
    item->_TxtAmount = part("Amount")->AddComponent<engine::Text>();
    item->_TxtResult = part("Result")->AddComponent<engine::Text>();
    // The sprite decides the layout. With one, the amount 300 stands alone beside the icon; with
    // null, the icon is hidden and name and amount join into "Gold 300".
    item->SetItem(nullptr, nullptr, std::make_shared<engine::Sprite>(), "Gold", 300);
    EXPECT_TRUE(IsShown(item->_Icon));
    EXPECT_EQ(item->_TxtAmount->GetText(), "300");
    EXPECT_FALSE(IsShown(item->_TxtResult));
    item->SetItem(nullptr, nullptr, nullptr, "Gold", 300);
    EXPECT_FALSE(IsShown(item->_Icon));
    EXPECT_TRUE(IsShown(item->_TxtResult));
    EXPECT_EQ(item->_TxtResult->GetText(), "Gold 300");
}

// The offer depends on a remote amount: before it is set, CanShow is false. With 15 configured,
// the cell shows 15 and receiving it takes the stored ruby from 100 to 115, with the callback run
// once.
TEST_F(SharedPopupsTest, AdvertRubyRewardIsOfferedOnlyWhenConfiguredAndGrantsOnce) {
    EXPECT_FALSE(PopupInterRewards::CanShow());
    SetRemote(MyFirebase::RUBY_INTER_REWARD, 15);
    SetRemote("chest_open_type", 3);  // no reveal: the grant goes straight on
    EXPECT_TRUE(PopupInterRewards::CanShow());
    GiveGameData(100);
    std::vector<bool> next;
    PopupInterRewards* popup = PopupInterRewards::getInstance();
    ASSERT_TRUE(popup);
    popup->ShowReward("quit_game", [&](bool ok) { next.push_back(ok); });
    auto cells = popup->rewardHolder->GetComponentsInChildren<ItemReward>();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->data.type, static_cast<int>(RewardType::ruby));
    EXPECT_EQ(cells[0]->data.count, 15);
    popup->ClickReceive();
    Frames(2);
    EXPECT_EQ(next, (std::vector<bool>{true}));
    EXPECT_EQ(DBHelper::GetGameData()->ruby, 115);
    EXPECT_FALSE(PopupInterRewards::instance);
}

// The callback gets true here too, although nothing was granted and ruby stays at 100. Its value
// means that the interrupted action may go on, so callers cannot use it to tell whether the reward
// was taken.
TEST_F(SharedPopupsTest, ClosingTheAdvertRewardGoesOnWithoutGranting) {
    SetRemote(MyFirebase::RUBY_INTER_REWARD, 15);
    GiveGameData(100);
    std::vector<bool> next;
    PopupInterRewards::getInstance()->ShowReward("quit_game", [&](bool ok) { next.push_back(ok); });
    PopupInterRewards::instance->Close();
    EXPECT_EQ(next, (std::vector<bool>{true}));
    EXPECT_EQ(DBHelper::GetGameData()->ruby, 100);
}

// Sending closes the popup and reports back once for a success and for an error reply alike. The
// player is not held in the form by a failed request.
TEST_F(SharedPopupsTest, FeedbackSendsNonEmptyTextAndClosesWhateverTheAnswer) {
    APIHelper::SetPlayerToken("p1|dev|s");
    GiveGameData(0, 7);
    for (const char* reply : {R"({"success":1})", R"({"success":0,"error_code":5})"}) {
        int closed = 0;
        PopupFeedback* popup = PopupFeedback::getInstance();
        ASSERT_TRUE(popup);
        popup->Show([&] { ++closed; });
        // This also shows that a reopened form starts empty: in the second round the text of the
        // first must be gone, or this press would send it.
        popup->OnClickSend();  // empty: nothing is sent
        EXPECT_TRUE(m_Requests.empty());
        popup->txtContent->SetText("The boss is too hard");
        m_Replies.push_back(reply);
        popup->OnClickSend();
        ASSERT_TRUE(StepUntil([&] { return closed > 0; }, 50)) << reply;
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(PopupFeedback::instance);
        Frames(30);  // the loading popup fades out
        EXPECT_FALSE(PopupLoading::IsShowing());
        ASSERT_EQ(m_Requests.size(), 1u);
        // The list is emptied so that the next round's check for no request, and its count of one,
        // start from zero.
        m_Requests.clear();
        Frames(1);
    }
}

}  // namespace

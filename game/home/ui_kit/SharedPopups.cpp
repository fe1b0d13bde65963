/*
 * Fills the shared popups with text, pictures and actions, and passes the player's choice back.
 * Most parts are optional handles, which the small helpers skip when empty. A popup can be shown
 * again with other content, so the show methods also set or hide parts left by an earlier use. The
 * order of action and removal differs: the ruby confirmation and hero-busy popups remove
 * themselves first, while the error popup runs its action first.
 */
#include "home/ui_kit/SharedPopups.h"

#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroModel.h"
#include "hero/HeroSkill.h"
#include "home/ui_kit/TextFormat.h"

namespace {
// Drops const without copying: the result shares ownership of the same sprite, so a change made
// through it would reach other users of that sprite.
std::shared_ptr<engine::Sprite> Mutable(std::shared_ptr<const engine::Sprite> sprite) {
    return std::const_pointer_cast<engine::Sprite>(sprite);
}
void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
// Accepts a game object or a component; for a component its whole object is switched, children
// included. The constexpr test keeps the branch that does not fit the type from being compiled.
template <typename T>
void SetShown(const engine::Handle<T>& part, bool shown) {
    if (!part) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        part->SetActive(shown);
    } else {
        part->GetGameObject()->SetActive(shown);
    }
}
}  // namespace

// --- PopupConfirmRuby --------------------------------------------------------------------------------

std::string PopupConfirmRuby::FormatQuantity(int quantity) {
    return TextFormat::GroupThousands(quantity);
}

engine::Task<bool> PopupConfirmRuby::ShowAsync(engine::GameObject* item, const ConfirmItemData& data) {
    PopupConfirmRuby* popup = getInstance();
    // With no popup the caller gets a finished task holding false, the same answer as a cancel.
    if (!popup) return engine::Task<bool>::FromResult(false);
    // Open must come before Resolver, which returns an action that does nothing while no await is
    // open. Opening also answers an earlier unanswered await with false.
    engine::Task<bool> answer = popup->m_Answer.Open(false);
    popup->Show(item, data, popup->m_Answer.Resolver());
    return answer;
}

void PopupConfirmRuby::Show(engine::GameObject* item, const ConfirmItemData& data,
                            std::function<void(bool)> onContinueAction) {
    ContinueAction = std::move(onContinueAction);
    Show();
    SetText(txtRuby, std::to_string(data.ruby));
    if (bg) bg->SetColor(MyUtils::ParseColor(data.bgColor));
    auto gameData = DBHelper::GetGameData();
    // Missing game data counts as not enough. The result only picks the price colour;
    // ClickContinue does not consult it.
    const bool enough = gameData && gameData->ruby >= data.ruby;
    if (txtRuby) txtRuby->SetColor(MyUtils::GetPriceColor(enough));
    SetShown(txtQuantity, data.quantity > 0);
    if (data.quantity > 0) SetText(txtQuantity, FormatQuantity(data.quantity));

    // Without an item to copy, the popup is a plain message: the quantity goes into the localized
    // text as its first argument, and the background is hidden.
    if (!item) {
        SetShown(bg, false);
        SetShown(txtMsg, true);
        SetText(txtMsg, TextFormat::Indexed(LanguageUtils::GetLocalizeShort(data.text_code),
                                            {std::to_string(data.quantity)}));
        return;
    }
    SetShown(bg, true);
    SetShown(txtMsg, false);
    if (!objectHolder) return;
    // The confirmation shows its own copy, so the caller's item stays where it is.
    engine::GameObject* copy = engine::Instantiate(item, objectHolder->GetTransform());
    auto* copyRect = copy->GetComponent<engine::RectTransform>();
    auto* itemRect = item->GetComponent<engine::RectTransform>();
    if (copyRect && itemRect) MyUtils::CloneRectTransform(copyRect, itemRect);
    // Position and scale are set after the rectangle is cloned, so these values win over anything
    // the clone brought from the item's former place.
    copy->GetTransform()->SetLocalPosition({0, 0, 1});
    copy->GetTransform()->SetLocalScale({1, 1, 1});
    // The copy's animation is started here with the original's chest type, provided both objects
    // have the component.
    if (auto* chest = item->GetComponent<ChestAnimation>())
        if (auto* copyChest = copy->GetComponent<ChestAnimation>()) copyChest->ShowAnim(chest->m_ChestType);
}

// Shared end of both buttons. The action is taken out first because it must outlive the popup, and
// clearing the member keeps a second call from answering again.
void PopupConfirmRuby::Answer(bool confirmed) {
    auto action = std::move(ContinueAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    ContinueAction = nullptr;
    RemovePopup();
    if (action) action(confirmed);
}

void PopupConfirmRuby::ClickContinue() {
    Answer(true);
}

void PopupConfirmRuby::Close() {
    Answer(false);
}

// --- PopupTooltip ------------------------------------------------------------------------------------

void PopupTooltip::Awake() {
    SingletonPopup::Awake();
    eventSystem = &engine::EventSystem::Instance();
    SimpleLog::Log("eventsystem: ok");
}

void PopupTooltip::OnEnable() {
    // Awake fills this pointer; until then there is nothing to select with.
    if (!eventSystem) return;
    eventSystem->SetSelectedGameObject(GetGameObject());
    SimpleLog::Log("eventsystem: enable");
}

// Places the tooltip at the given object, then sets the text and lays out the panel. Without an
// object, or without a centre part, the tooltip keeps its present place.
void PopupTooltip::ShowInfo(const std::string& textInfo, engine::GameObject* forObject) {
    Show();
    cam = engine::Camera::main();
    if (objectCenter && forObject) {
        const engine::Vec3 at = forObject->GetTransform()->GetPosition();
        // Lay the popup out first: a fresh popup's canvas is not yet over the screen.
        if (auto* rootRect = GetGameObject()->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rootRect);
        engine::Transform* center = objectCenter->GetTransform();
        const engine::Vec3 before = center->GetLocalPosition();
        // Only x and y follow the object; z is fixed at 1.
        center->SetPosition({at.x, at.y, 1});
        // The rectangle leads the layout: move it by the same amount so the next pass keeps the spot.
        if (auto* rect = objectCenter->GetComponent<engine::RectTransform>()) {
            const engine::Vec3 after = center->GetLocalPosition();
            // Both readings are in the parent's local space, so their difference can be added to
            // the anchored position. For example, a centre moved from (10, 20) to (110, -30) adds
            // (100, -50).
            rect->SetAnchoredPosition(rect->GetAnchoredPosition() + engine::Vec2{after.x - before.x, after.y - before.y});
        }
    }
    SetText(txtInfo, textInfo);
    // The panel is laid out again after the text is set, so its size fits the new text before
    // LateUpdate reads the width.
    if (itemInfo)
        if (auto* rect = itemInfo->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Keeps the panel from crossing the left margin, after the frame's updates. It works in unscaled
// units and converts the shift back to world units. With scale 2, position 500, width 300 and,
// say, a margin of 20, x is 250 - 300 = -50; the shift is 2 * 70 = 140, and at 640 x is exactly
// 20, so the next frame moves nothing.
void PopupTooltip::LateUpdate() {
    if (!itemInfo) return;
    auto* rect = itemInfo->GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Transform* panel = itemInfo->GetTransform();
    const float scale = panel->GetLossyScale().x;
    // Guards the division below; a panel scaled to zero, as at the start of a grow animation, is
    // left alone.
    if (scale <= 0) return;
    const float width = rect->GetSize().x;
    // The full width is subtracted, so x is the left edge of a panel whose pivot is on its right
    // side.
    const float x = panel->GetPosition().x / scale - width;
    SimpleLog::Log("Rect width 2", x, width);
    if (x < kScreenMargin) {
        engine::Vec3 position = panel->GetPosition();
        position.x += scale * (kScreenMargin - x);
        panel->SetPosition(position);
    }
}

void PopupTooltip::Update() {
    // The pointer's position is not tested, so a press on the tooltip closes it just as one beside
    // it does.
    if (!engine::Input::Instance().GetMouseButton(0)) return;
    SimpleLog::Log("eventsystem: click");
    RemovePopup();
}

// --- PopupError --------------------------------------------------------------------------------------

void PopupError::Show(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                      Action onClickMiddle, bool disableXClose) {
    // If no popup can be had, the message is dropped and its action does not run.
    if (PopupError* popup = getInstance())
        popup->ShowWithMsg(msg, title, lbMiddle, std::move(onClickMiddle), disableXClose);
}

void PopupError::Show2Btns(const std::string& msg, const std::string& title, const std::string& lbLeft,
                           Action onClickLeft, const std::string& lbRight, Action onClickRight,
                           bool disableXClose) {
    if (PopupError* popup = getInstance())
        popup->ShowWith2Btns(msg, title, lbLeft, std::move(onClickLeft), lbRight, std::move(onClickRight),
                             disableXClose);
}

void PopupError::SetTexts(const std::string& msg, const std::string& title, bool disableXClose) {
    SetText(m_LbMsg, msg);
    SetText(m_LbTitle, title);
    // Kept for ClosePopup, which checks the flag itself, so hiding the button is not the only
    // guard.
    disableCloseX = disableXClose;
    SetShown(btnX, !disableXClose);
    // Activated last, when texts, actions and buttons are already in place.
    GetGameObject()->SetActive(true);
}

void PopupError::ShowWithMsg(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                             Action onClickMiddle, bool disableXClose) {
    // The single middle button is the left one under another label, so its click arrives in
    // ClickLeft.
    SetText(m_LbLeft, lbMiddle);
    m_OnClickLeft = std::move(onClickMiddle);
    // Clears the right action that an earlier two-button message may have left on this popup.
    m_OnClickRight = nullptr;
    SetShown(m_BtnLeft, true);
    SetShown(m_BtnRight, false);
    SetTexts(msg, title, disableXClose);
}

void PopupError::ShowWith2Btns(const std::string& msg, const std::string& title, const std::string& lbLeft,
                               Action onClickLeft, const std::string& lbRight, Action onClickRight,
                               bool disableXClose) {
    SetText(m_LbLeft, lbLeft);
    SetText(m_LbRight, lbRight);
    m_OnClickLeft = std::move(onClickLeft);
    m_OnClickRight = std::move(onClickRight);
    SetShown(m_BtnLeft, true);
    SetShown(m_BtnRight, true);
    SetTexts(msg, title, disableXClose);
}

void PopupError::ClickLeft() {
    // Runs a copy, so the callable stays alive even if the action sets new ones on this popup.
    // Removal comes afterwards, so an action that shows this popup again has to do so later, not
    // within the call.
    Action action = m_OnClickLeft;
    if (action) action();
    RemovePopup();
}

void PopupError::ClickRight() {
    Action action = m_OnClickRight;
    if (action) action();
    RemovePopup();
}

void PopupError::ClosePopup() {
    // A message shown with disableXClose stays open here; only its buttons remove it.
    if (!disableCloseX) RemovePopup();
}

// --- PopupImageInfo ----------------------------------------------------------------------------------

void PopupImageInfo::SetTexts(const std::string& name, const std::string& desc) {
    SetText(txtName, name);
    SetText(txtDesc, desc);
    GetGameObject()->SetActive(true);
}

// Switches the popup to picture mode, hiding a chest that an earlier ShowChest may have left.
void PopupImageInfo::ShowIcon(std::shared_ptr<const engine::Sprite> sprite) {
    SetShown(icon, true);
    if (icon) icon->SetSprite(Mutable(std::move(sprite)));
    SetShown(chestAnim, false);
}

void PopupImageInfo::Show(std::shared_ptr<const engine::Sprite> sprite, const std::string& name,
                          const std::string& desc) {
    SetTexts(name, desc);
    ShowIcon(std::move(sprite));
}

void PopupImageInfo::ShowEventStore(const std::string& name_code, const std::string& name, const std::string& desc) {
    SetTexts(name, desc);
    // The picture is loaded onto the icon's object by its code, so the caller needs no sprite.
    if (icon) GameUtils::LoadEventShopImage(icon->GetGameObject(), name_code);
}

void PopupImageInfo::ShowChest(const std::string& chestType, const std::string& name, const std::string& desc) {
    SetTexts(name, desc);
    SetShown(icon, false);
    if (chestAnim) chestAnim->ShowAnim(chestType);
}

void PopupImageInfo::ShowSkill(const HeroSkill& skill) {
    // The name is shown as stored, while the description field is a key that goes through
    // localization.
    SetTexts(skill.m_Name, LanguageUtils::GetLocalizeShort(skill.m_Desc));
    ShowIcon(GameUtils::LoadSkillSprite(HeroSkill::NameCodeText(skill.m_NameCode),
                                        GameUtils::HeroClassName(skill.m_Class), skill.m_HeroNameCode));
}

void PopupImageInfo::ShowPassiveSkill(const HeroModel& heroModel) {
    // The title is the hero's own name, since the passive skill is described through the hero
    // model.
    SetTexts(heroModel.m_Name, LanguageUtils::GetLocalizeShort(heroModel.m_PassiveDesc));
    ShowIcon(GameUtils::LoadPassiveSkillSprite(GameUtils::HeroClassName(heroModel.m_HeroClass),
                                               heroModel.m_NameCode));
}

// --- small popups ------------------------------------------------------------------------------------

void PopupSmallInfo::Show(const std::string& text) {
    SetText(txtDesc, text);
    GetGameObject()->SetActive(true);
}

// Only records the details and the action, replacing those of an earlier call; ClickOk uses the
// action.
void PopupHeroBusy::Show(int sceneType, int busyType, std::function<void()> okAction) {
    _sceneType = sceneType;
    _busyType = busyType;
    onOkAction = std::move(okAction);
}

void PopupHeroBusy::ClickOk() {
    // Moved out before removal, so the action can still run once the popup is gone, and can open
    // another popup itself.
    auto action = std::move(onOkAction);
    RemovePopup();
    if (action) action();
}

// Shows an item in one of two forms. With an icon, the amount stands alone beside it, such as "3";
// without one, the name and amount share the result label, such as "Sword 3".
void PopupConfirmItem::SetItem(std::shared_ptr<engine::Sprite> Symbol, std::shared_ptr<engine::Sprite> BackGround,
                               std::shared_ptr<engine::Sprite> Icon, const std::string& Name, int Amount) {
    if (_Symbol) _Symbol->SetSprite(std::move(Symbol));
    if (_BackGround) _BackGround->SetSprite(std::move(BackGround));
    // Worked out before the icon is moved away, since a moved-from shared pointer is null.
    const bool withIcon = Icon != nullptr;
    // The two forms exclude each other: the parts of the unused form are hidden, so nothing
    // remains from an earlier item.
    SetShown(_Icon, withIcon);
    SetShown(_TxtAmount, withIcon);
    SetShown(_TxtResult, !withIcon);
    if (withIcon) {
        _Icon->SetSprite(std::move(Icon));
        SetText(_TxtAmount, std::to_string(Amount));
    } else {
        SetText(_TxtResult, Name + " " + std::to_string(Amount));
    }
}

/*
 * Tells the engine's component registry which home screen, popup, reward and animation classes
 * exist and which of their members can be reached by name. Each class is registered under its own
 * class name, followed by a chain of pairs of a text name and a member pointer. The work is split
 * into four file-local functions by theme, and RegisterHomeKitComponents, the one function visible
 * outside, runs them in turn. Nothing is kept here: the result lives in the registry.
 */
#include "economy/ChestAnimation.h"
#include "economy/ItemReward.h"
#include "economy/PopupChestOpen.h"
#include "engine/core/ComponentRegistry.h"
#include "home/HomeComponents.h"
#include "home/Medals.h"
#include "home/PopupPlayerLevelUp.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/BasicSlotItem.h"
#include "home/ui_kit/CountFX.h"
#include "home/ui_kit/ServicePopups.h"
#include "home/ui_kit/SharedPopups.h"
#include "home/ui_kit/SmallWidgets.h"
#include "home/ui_kit/Star.h"
#include "home/ui_kit/TabWidgets.h"
#include "run_ui/CoinMoveFX.h"
#include "services/ads/MVAdUtils.h"

namespace {

// The statements in this function do not use one another's results, so their order carries no
// meaning. The member pointers need the full class definitions, which is why the header of every
// registered class must be included above.
void RegisterWidgets() {
    // The text and the member pointer are separate arguments. Renaming a member without changing
    // its pointer stops the build, but a mistyped text still compiles, so check the spelling by
    // eye, including mixed styles such as is_select, e_name_code and m_RarityBG.
    engine::RegisterComponent<BasicSlotItem>("BasicSlotItem")
        .Field("txtLevel", &BasicSlotItem::txtLevel)
        .Field("imgRarity", &BasicSlotItem::imgRarity)
        .Field("bg", &BasicSlotItem::bg)
        .Field("imgIconType", &BasicSlotItem::imgIconType)
        .Field("bgSelected", &BasicSlotItem::bgSelected)
        .Field("m_BgClass", &BasicSlotItem::m_BgClass)
        .Field("itemButton", &BasicSlotItem::itemButton)
        .Field("m_IsMine", &BasicSlotItem::m_IsMine)
        .Field("is_select", &BasicSlotItem::is_select)
        .Field("classIcon", &BasicSlotItem::classIcon)
        .Field("imgGear", &BasicSlotItem::imgGear)
        .Field("imgWeapon", &BasicSlotItem::imgWeapon)
        .Field("imgOutline", &BasicSlotItem::imgOutline)
        .Field("levelHolder", &BasicSlotItem::levelHolder)
        .Field("itemAnim", &BasicSlotItem::itemAnim)
        .Field("iconPowerUp", &BasicSlotItem::iconPowerUp)
        .Field("iconEquip", &BasicSlotItem::iconEquip)
        .Field("equipmentType", &BasicSlotItem::equipmentType)
        .Field("e_name_code", &BasicSlotItem::e_name_code)
        .Field("m_RarityBG", &BasicSlotItem::m_RarityBG);
    // Field names repeat between components: tabId is paired here with TabView's member and below
    // with ButtonTab's. A name therefore has to be unique within one chain, not across the file.
    engine::RegisterComponent<TabView>("TabView").Field("tabId", &TabView::tabId);
    engine::RegisterComponent<ButtonTab>("ButtonTab")
        .Field("tabId", &ButtonTab::tabId)
        .Field("img_selected", &ButtonTab::img_selected)
        .Field("img_non_selected", &ButtonTab::img_non_selected)
        .Field("txtTitle", &ButtonTab::txtTitle)
        .Field("icon", &ButtonTab::icon)
        .Field("color_selected", &ButtonTab::color_selected)
        .Field("color_not_select", &ButtonTab::color_not_select);
    // TabHolder and ButtonTabHolder both list listButtonTabs and selectedTab, but through separate
    // chains. A field added to one does not appear in the other.
    engine::RegisterComponent<TabHolder>("TabHolder")
        .Field("listButtonTabs", &TabHolder::listButtonTabs)
        .Field("listTabs", &TabHolder::listTabs)
        .Field("selectedTab", &TabHolder::selectedTab);
    // This holder has no listTabs entry. It has the two click switches instead, so the two holders
    // cannot be exchanged by changing the class name alone.
    engine::RegisterComponent<ButtonTabHolder>("ButtonTabHolder")
        .Field("listButtonTabs", &ButtonTabHolder::listButtonTabs)
        .Field("selectedTab", &ButtonTabHolder::selectedTab)
        .Field("clickOnStart", &ButtonTabHolder::clickOnStart)
        .Field("changeTabOnClick", &ButtonTabHolder::changeTabOnClick);
    // The capitals in HIDE_INACTIVE_STAR belong to the registered name just as the lower case of
    // num_star does.
    engine::RegisterComponent<Star>("Star")
        .Field("num_star", &Star::num_star)
        .Field("max_star", &Star::max_star)
        .Field("type", &Star::type)
        .Field("values", &Star::values)
        .Field("userCanChange", &Star::userCanChange)
        .Field("star_active", &Star::star_active)
        .Field("star_inactive", &Star::star_inactive)
        .Field("HIDE_INACTIVE_STAR", &Star::HIDE_INACTIVE_STAR);
    engine::RegisterComponent<FillBar>("FillBar")
        .Field("slider", &FillBar::slider)
        .Field("displayText", &FillBar::displayText)
        .Field("suffix", &FillBar::suffix)
        .Field("imgBg", &FillBar::imgBg)
        .Field("imgBar", &FillBar::imgBar);
    // Targets and methods are registered as two fields, not as one list of pairs, so a change to
    // how they are stored has to touch both entries.
    engine::RegisterComponent<ActionButton>("ActionButton")
        .Field("action", &ActionButton::action)
        .Field("m_OnActionTargets", &ActionButton::m_OnActionTargets)
        .Field("m_OnActionMethods", &ActionButton::m_OnActionMethods)
        .Field("txtLabel", &ActionButton::txtLabel);
    // The "name" here is an ordinary field of NamedButton. It is unrelated to the text given to
    // RegisterComponent, which names the class.
    engine::RegisterComponent<NamedButton>("NamedButton")
        .Field("name", &NamedButton::name)
        .Field("button", &NamedButton::button);
    engine::RegisterComponent<Avatar>("Avatar")
        .Field("image", &Avatar::image)
        .Field("medal", &Avatar::medal)
        .Field("remoteImage", &Avatar::remoteImage);
    engine::RegisterComponent<LockButton>("LockButton").Field("lockImg", &LockButton::lockImg);
    engine::RegisterComponent<LevelLock>("LevelLock")
        .Field("level_unlock", &LevelLock::level_unlock)
        .Field("iconLock", &LevelLock::iconLock);
    engine::RegisterComponent<ItemRewardStat>("ItemRewardStat")
        .Field("imgIcon", &ItemRewardStat::imgIcon)
        .Field("txtStat", &ItemRewardStat::txtStat);
    // The key, the default and the reversal are registered per component, so two toggles of this
    // one class can differ without a class of their own.
    engine::RegisterComponent<ToggleSetting>("ToggleSetting")
        .Field("prefKey", &ToggleSetting::prefKey)
        .Field("toggle", &ToggleSetting::toggle)
        .Field("defaultValue", &ToggleSetting::defaultValue)
        .Field("isReverse", &ToggleSetting::isReverse);
}

// Covers popups whose classes share no registration helper: even names that recur, such as
// txtTitle and txtDesc, are paired anew with each class's own member.
void RegisterSharedPopups() {
    engine::RegisterComponent<PopupConfirmRuby>("PopupConfirmRuby")
        .Field("objectHolder", &PopupConfirmRuby::objectHolder)
        .Field("txtTitle", &PopupConfirmRuby::txtTitle)
        .Field("txtRuby", &PopupConfirmRuby::txtRuby)
        .Field("txtQuantity", &PopupConfirmRuby::txtQuantity)
        .Field("txtMsg", &PopupConfirmRuby::txtMsg)
        .Field("bg", &PopupConfirmRuby::bg);
    engine::RegisterComponent<PopupTooltip>("PopupTooltip")
        .Field("txtInfo", &PopupTooltip::txtInfo)
        .Field("itemInfo", &PopupTooltip::itemInfo)
        .Field("objectCenter", &PopupTooltip::objectCenter)
        .Field("canvasRect", &PopupTooltip::canvasRect);
    // The names mix two styles, with btnX and disableCloseX beside the m_ names. The prefix is
    // part of the registered text and cannot be dropped for the sake of uniformity.
    engine::RegisterComponent<PopupError>("PopupError")
        .Field("m_LbMsg", &PopupError::m_LbMsg)
        .Field("m_LbTitle", &PopupError::m_LbTitle)
        .Field("m_BtnRight", &PopupError::m_BtnRight)
        .Field("m_BtnLeft", &PopupError::m_BtnLeft)
        .Field("m_LbLeft", &PopupError::m_LbLeft)
        .Field("m_LbRight", &PopupError::m_LbRight)
        .Field("btnX", &PopupError::btnX)
        .Field("disableCloseX", &PopupError::disableCloseX);
    engine::RegisterComponent<PopupFeedback>("PopupFeedback").Field("txtContent", &PopupFeedback::txtContent);
    // The leading underscore of _location is part of the name, as it is for _busyType and
    // _sceneType in the next registration.
    engine::RegisterComponent<PopupInterRewards>("PopupInterRewards")
        .Field("rewardHolder", &PopupInterRewards::rewardHolder)
        .Field("_location", &PopupInterRewards::_location);
    engine::RegisterComponent<PopupHeroBusy>("PopupHeroBusy")
        .Field("txtTitle", &PopupHeroBusy::txtTitle)
        .Field("txtDesc", &PopupHeroBusy::txtDesc)
        .Field("_busyType", &PopupHeroBusy::_busyType)
        .Field("_sceneType", &PopupHeroBusy::_sceneType);
    // The field is chestAnim here and in ItemReward, but chestAnimation in the chest reveal popups
    // and PopupPlayerLevelUp. The two spellings are not interchangeable.
    engine::RegisterComponent<PopupImageInfo>("PopupImageInfo")
        .Field("icon", &PopupImageInfo::icon)
        .Field("txtName", &PopupImageInfo::txtName)
        .Field("txtDesc", &PopupImageInfo::txtDesc)
        .Field("chestAnim", &PopupImageInfo::chestAnim);
    engine::RegisterComponent<PopupSmallInfo>("PopupSmallInfo").Field("txtDesc", &PopupSmallInfo::txtDesc);
    // These names combine a leading underscore with a capital letter, and _BackGround also has a
    // capital inside. All of that has to be kept.
    engine::RegisterComponent<PopupConfirmItem>("PopupConfirmItem")
        .Field("_Symbol", &PopupConfirmItem::_Symbol)
        .Field("_BackGround", &PopupConfirmItem::_BackGround)
        .Field("_Icon", &PopupConfirmItem::_Icon)
        .Field("_TxtAmount", &PopupConfirmItem::_TxtAmount)
        .Field("_TxtResult", &PopupConfirmItem::_TxtResult);
}

// Holds the five pairs that both chest popups have in common, so a shared field is added in one
// place. T must offer all five members under exactly these names, otherwise the instantiation for
// that class does not compile.
template <typename T>
auto RegisterChestReveal(const char* name) {
    // The unfinished chain is returned so that a caller can append the fields only its own class
    // has. The auto return type follows whatever type the last Field call gives.
    return engine::RegisterComponent<T>(name)
        .Field("txtTitle", &T::txtTitle)
        .Field("rewardHolder", &T::rewardHolder)
        .Field("btnGoToChest", &T::btnGoToChest)
        .Field("btnChange", &T::btnChange)
        .Field("chestAnimation", &T::chestAnimation);
}

// Groups the pieces that show a gain: reward items, chests, flying coins, counting labels, medals
// and the level-up popup.
void RegisterRewardPieces() {
    // Two names lead to one member: both "imgIcon" and "imageReward" are paired with
    // ItemReward::imgIcon. Removing either entry as a duplicate would take that name away from
    // whatever still uses it.
    engine::RegisterComponent<ItemReward>("ItemReward")
        .Field("imgIcon", &ItemReward::imgIcon)
        .Field("imageReward", &ItemReward::imgIcon)
        .Field("txtCount", &ItemReward::txtCount)
        .Field("txtName", &ItemReward::txtName)
        .Field("m_BeBPReward", &ItemReward::m_BeBPReward)
        .Field("icon_gold", &ItemReward::icon_gold)
        .Field("icon_ruby", &ItemReward::icon_ruby)
        .Field("icon_stamina", &ItemReward::icon_stamina)
        .Field("icon_EventItem", &ItemReward::icon_EventItem)
        .Field("icon_Spin", &ItemReward::icon_Spin)
        .Field("bgTextCount", &ItemReward::bgTextCount)
        .Field("icon_shard", &ItemReward::icon_shard)
        .Field("normalBg", &ItemReward::normalBg)
        .Field("battlePassBG", &ItemReward::battlePassBG)
        .Field("itemBg", &ItemReward::itemBg)
        .Field("chestAnim", &ItemReward::chestAnim);
    // "skeleton" and "skelGraphic" both stand for ChestAnimation::skeleton. There is one member
    // behind them, so the two names cannot hold different values.
    engine::RegisterComponent<ChestAnimation>("ChestAnimation")
        .Field("m_ChestType", &ChestAnimation::m_ChestType)
        .Field("skeleton", &ChestAnimation::skeleton)
        .Field("skelGraphic", &ChestAnimation::skeleton)
        .Field("eventName", &ChestAnimation::eventName);
    // The shared helper registers five fields and this line adds the sixth, buttonHolder, which
    // PopupChestOpen2 does not list.
    RegisterChestReveal<PopupChestOpen>("PopupChestOpen").Field("buttonHolder", &PopupChestOpen::buttonHolder);
    // Seven further fields follow the shared five, giving twelve in all. A field wanted by both
    // popups belongs in the helper, not in this chain.
    RegisterChestReveal<PopupChestOpen2>("PopupChestOpen2")
        .Field("btnOk", &PopupChestOpen2::btnOk)
        .Field("btnSkipAll", &PopupChestOpen2::btnSkipAll)
        .Field("btnNext", &PopupChestOpen2::btnNext)
        .Field("txtNext", &PopupChestOpen2::txtNext)
        .Field("txtInfo", &PopupChestOpen2::txtInfo)
        .Field("txtRarity", &PopupChestOpen2::txtRarity)
        .Field("shardBar", &PopupChestOpen2::shardBar);
    engine::RegisterComponent<CoinMoveFX>("CoinMoveFX")
        .Field("m_RectTransform", &CoinMoveFX::m_RectTransform)
        .Field("m_OriginScale", &CoinMoveFX::m_OriginScale);
    // Mind the case: the classes are CoinMoveFX and CoinMoveFxImage, while the field that links
    // them is coinMoveFX with a small first letter.
    engine::RegisterComponent<CoinMoveFxImage>("CoinMoveFxImage")
        .Field("imgIcon", &CoinMoveFxImage::imgIcon)
        .Field("coinMoveFX", &CoinMoveFxImage::coinMoveFX);
    // The five m_Pref fields and prefab_CoinMoveFxImage are separate entries, so a further kind of
    // flying reward with its own prefab needs both a new member and a new line here.
    engine::RegisterComponent<CountFXManager>("CountFXManager")
        .Field("m_PrefGold", &CountFXManager::m_PrefGold)
        .Field("m_PrefEXP", &CountFXManager::m_PrefEXP)
        .Field("m_PrefRuby", &CountFXManager::m_PrefRuby)
        .Field("m_PrefStamina", &CountFXManager::m_PrefStamina)
        .Field("m_PrefBattlePassToken", &CountFXManager::m_PrefBattlePassToken)
        .Field("prefab_CoinMoveFxImage", &CountFXManager::prefab_CoinMoveFxImage)
        .Field("panelHolder", &CountFXManager::panelHolder)
        .Field("m_AvaTransform", &CountFXManager::m_AvaTransform);
    engine::RegisterComponent<CountingLabel>("CountingLabel")
        .Field("totalCountTime", &CountingLabel::totalCountTime)
        .Field("stepTime", &CountingLabel::stepTime)
        .Field("lbCount", &CountingLabel::lbCount);
    engine::RegisterComponent<MedalItem>("MedalItem")
        .Field("imgMedal", &MedalItem::imgMedal)
        .Field("imgLock", &MedalItem::imgLock)
        .Field("txtName", &MedalItem::txtName);
    // imgMedal and txtName are also fields of MedalItem, but here they are paired with the popup's
    // own members.
    engine::RegisterComponent<PopupMedalInfo>("PopupMedalInfo")
        .Field("imgMedal", &PopupMedalInfo::imgMedal)
        .Field("txtName", &PopupMedalInfo::txtName)
        .Field("txtDesc", &PopupMedalInfo::txtDesc);
    engine::RegisterComponent<PopupPlayerLevelUp>("PopupPlayerLevelUp")
        .Field("txtLevelUp", &PopupPlayerLevelUp::txtLevelUp)
        .Field("txtUnlockRoom", &PopupPlayerLevelUp::txtUnlockRoom)
        .Field("logoAnim", &PopupPlayerLevelUp::logoAnim)
        .Field("listRewardHolder", &PopupPlayerLevelUp::listRewardHolder)
        .Field("chestAnimation", &PopupPlayerLevelUp::chestAnimation);
}

// Covers small helpers that animate other widgets. They come last in the run, though no earlier
// registration depends on them.
void RegisterAnimHelpers() {
    engine::RegisterComponent<AnimShowUI>("AnimShowUI")
        .Field("m_AnimType", &AnimShowUI::m_AnimType)
        .Field("m_DelayAnim", &AnimShowUI::m_DelayAnim)
        .Field("m_TimeAnim", &AnimShowUI::m_TimeAnim);
    // Here skelGraphic is the real member name, unlike in ChestAnimation, where the same text is a
    // second name for skeleton.
    engine::RegisterComponent<LogoAnim>("LogoAnim").Field("skelGraphic", &LogoAnim::skelGraphic);
    engine::RegisterComponent<ImageAnim>("ImageAnim").Field("img", &ImageAnim::img).Field("anims", &ImageAnim::anims);
    // Registered without fields: the class is known by name, but none of its members is exposed
    // through this chain.
    engine::RegisterComponent<AnimObserver>("AnimObserver");
    engine::RegisterComponent<RandomImage>("RandomImage")
        .Field("m_Img", &RandomImage::m_Img)
        .Field("m_ListImages", &RandomImage::m_ListImages)
        .Field("m_Duration", &RandomImage::m_Duration);
}

}  // namespace

// Has to run before anything looks up these classes by name. A new component goes into one of the
// four functions, and a new group needs a call here.
void RegisterHomeKitComponents() {
    RegisterWidgets();
    RegisterSharedPopups();
    RegisterRewardPieces();
    RegisterAnimHelpers();
}

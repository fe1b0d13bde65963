/*
 * Binds the shop, mail, gift and in-run reward classes to text names in the engine's component
 * registry, and chosen members of them to text field names. RegisterEconomyComponents is the one
 * entry point visible outside; it runs five file-local functions, one per group of screens, and
 * none of them reads a result of another. Each registration is a single chained expression: the
 * first call names the class, and the Field calls each add a name and a member pointer. A member
 * pointer needs the complete class, so a component added here also needs its header included
 * above.
 */
#include "economy/EconomyComponents.h"

#include "economy/GachaBoxItem.h"
#include "economy/HomeGifts.h"
#include "economy/MoneyPanel.h"
#include "economy/PopupAdBoost.h"
#include "economy/PopupBlackMarket.h"
#include "economy/PopupOffer.h"
#include "economy/PopupHiddenTreasure.h"
#include "perks/ItemPerk.h"
#include "progression/equipment/EquipmentWidgets.h"
#include "economy/PopupMailbox.h"
#include "economy/PopupShop.h"
#include "economy/SceneShop.h"
#include "economy/ShopCells.h"
#include "economy/ShopHelper.h"
#include "economy/WatchAdRewardUtils.h"
#include "economy/ChestAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "home/UIHeader.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/SmallWidgets.h"
#include "perks/PerkComponents.h"

namespace {

// The template argument selects the class and the string is the name it is registered under. The
// compiler does not compare the two, nor a field name with its member pointer, so a mistyped
// string still builds. Renaming a C++ member changes the pointer side alone; the string stays as
// it was until it is edited too.
void RegisterShopCells() {
    // Registered in its own right; the chest and shard cells below each have a separate field
    // called strikePriceItem.
    engine::RegisterComponent<StrikePriceItem>("StrikePriceItem")
        .Field("strikePriceIcon", &StrikePriceItem::strikePriceIcon)
        .Field("txtStrikePrice", &StrikePriceItem::txtStrikePrice);
    engine::RegisterComponent<ShardInfo>("ShardInfo")
        .Field("imgShardIcon", &ShardInfo::imgShardIcon)
        .Field("fillBar", &ShardInfo::fillBar);
    // Has the background names bg and bgPurple plus colorBlue, a smaller set than the five bg
    // names of the chest and shard cells, so their field lists are not interchangeable.
    engine::RegisterComponent<ShopItem>("ShopItem")
        .Field("txtName", &ShopItem::txtName)
        .Field("txtPrice", &ShopItem::txtPrice)
        .Field("txtFreeTime", &ShopItem::txtFreeTime)
        .Field("txtFreeHolder", &ShopItem::txtFreeHolder)
        .Field("priceUnit", &ShopItem::priceUnit)
        .Field("iconImg", &ShopItem::iconImg)
        .Field("bg", &ShopItem::bg)
        .Field("bgPurple", &ShopItem::bgPurple)
        .Field("colorBlue", &ShopItem::colorBlue);
    // The five backgrounds from bg to bgYellow are separate fields. Members of one type can be
    // swapped between names without a compile error, so check each pair when editing the list.
    engine::RegisterComponent<ShopChestItem>("ShopChestItem")
        .Field("txtName", &ShopChestItem::txtName)
        .Field("txtDesc", &ShopChestItem::txtDesc)
        .Field("chestAnim", &ShopChestItem::chestAnim)
        .Field("txtFreeHolder", &ShopChestItem::txtFreeHolder)
        .Field("priceIcon", &ShopChestItem::priceIcon)
        .Field("txtPrice", &ShopChestItem::txtPrice)
        .Field("txtFreeTime", &ShopChestItem::txtFreeTime)
        .Field("txtPityCount", &ShopChestItem::txtPityCount)
        .Field("bg", &ShopChestItem::bg)
        .Field("bgGreen", &ShopChestItem::bgGreen)
        .Field("bgBlue", &ShopChestItem::bgBlue)
        .Field("bgPurple", &ShopChestItem::bgPurple)
        .Field("bgYellow", &ShopChestItem::bgYellow)
        .Field("strikePriceItem", &ShopChestItem::strikePriceItem)
        .Field("btnAds", &ShopChestItem::btnAds);
    // Uses the field names of ShopChestItem, except that imgIcon and priceUnit stand where that
    // cell has chestAnim and txtPityCount. Shared names are still listed again, because each
    // member pointer belongs to its own class.
    engine::RegisterComponent<ShopShardItem>("ShopShardItem")
        .Field("txtName", &ShopShardItem::txtName)
        .Field("txtDesc", &ShopShardItem::txtDesc)
        .Field("priceIcon", &ShopShardItem::priceIcon)
        .Field("txtPrice", &ShopShardItem::txtPrice)
        .Field("txtFreeTime", &ShopShardItem::txtFreeTime)
        .Field("imgIcon", &ShopShardItem::imgIcon)
        .Field("priceUnit", &ShopShardItem::priceUnit)
        .Field("txtFreeHolder", &ShopShardItem::txtFreeHolder)
        .Field("bg", &ShopShardItem::bg)
        .Field("bgGreen", &ShopShardItem::bgGreen)
        .Field("bgBlue", &ShopShardItem::bgBlue)
        .Field("bgPurple", &ShopShardItem::bgPurple)
        .Field("bgYellow", &ShopShardItem::bgYellow)
        .Field("strikePriceItem", &ShopShardItem::strikePriceItem)
        .Field("btnAds", &ShopShardItem::btnAds);
    // The bundle's contents go through the gachaBoxItem field, while the name, price, time and
    // multiple texts are fields of the cell itself.
    engine::RegisterComponent<ShopOfferItem>("ShopOfferItem")
        .Field("txtName", &ShopOfferItem::txtName)
        .Field("txtDesc", &ShopOfferItem::txtDesc)
        .Field("txtPrice", &ShopOfferItem::txtPrice)
        .Field("priceIcon", &ShopOfferItem::priceIcon)
        .Field("gachaBoxItem", &ShopOfferItem::gachaBoxItem)
        .Field("layoutTime", &ShopOfferItem::layoutTime)
        .Field("txtTime", &ShopOfferItem::txtTime)
        .Field("txtMultiple", &ShopOfferItem::txtMultiple)
        .Field("bg", &ShopOfferItem::bg);
    // Differs from ShopContainer2 in the holder's name: chestHolder here, layoutHolder there. The
    // title field is txtTitle in both.
    engine::RegisterComponent<ShopContainer1>("ShopContainer1")
        .Field("chestHolder", &ShopContainer1::chestHolder)
        .Field("txtTitle", &ShopContainer1::txtTitle);
    engine::RegisterComponent<ShopContainer2>("ShopContainer2")
        .Field("layoutHolder", &ShopContainer2::layoutHolder)
        .Field("txtTitle", &ShopContainer2::txtTitle);
    // Lists just the three members that set the preview up. With gachaBoxId filled in, Start shows
    // that box without further calls. The members _listGachaBox, _ResultOffer and _gachaBoxId are
    // left out because ShowGachaBox fills them while running.
    engine::RegisterComponent<GachaBoxItem>("GachaBoxItem")
        .Field("layoutHolder", &GachaBoxItem::layoutHolder)
        .Field("chestAnim", &GachaBoxItem::chestAnim)
        .Field("gachaBoxId", &GachaBoxItem::gachaBoxId);
}

void RegisterShopScreens() {
    // Registers the class name with no fields. SceneShop's shopHelper field is a separate binding
    // and does not replace this line.
    engine::RegisterComponent<ShopHelper>("ShopHelper");
    // moneyPanel and the four rect names come back in PopupBlackMarket, bound there to that
    // class's own members. A change to the set here does not carry over to the popup.
    engine::RegisterComponent<SceneShop>("SceneShop")
        .Field("layoutShop", &SceneShop::layoutShop)
        .Field("moneyPanel", &SceneShop::moneyPanel)
        .Field("shopHelper", &SceneShop::shopHelper)
        .Field("scrollRect", &SceneShop::scrollRect)
        .Field("rectGold", &SceneShop::rectGold)
        .Field("rectRuby", &SceneShop::rectRuby)
        .Field("rectEXP", &SceneShop::rectEXP)
        .Field("rectStamina", &SceneShop::rectStamina);
    engine::RegisterComponent<PopupShop>("PopupShop")
        .Field("tooltipNoAds", &PopupShop::tooltipNoAds)
        .Field("txtShop", &PopupShop::txtShop)
        .Field("btnNoAds", &PopupShop::btnNoAds)
        .Field("eventSystem", &PopupShop::eventSystem);
    // A class apart from PopupShop with its own image and texts; neither registration adds fields
    // to the other.
    engine::RegisterComponent<PopupShopToken>("PopupShopToken")
        .Field("img", &PopupShopToken::img)
        .Field("txtTitle", &PopupShopToken::txtTitle)
        .Field("txtSubTitle", &PopupShopToken::txtSubTitle)
        .Field("txtDesc", &PopupShopToken::txtDesc);
    // The names follow several styles, from m_LbGold to ShowEventItem and GroupEvenItem. Each
    // string repeats its member letter for letter, so a search for the member finds both sides;
    // keep that when adding one.
    engine::RegisterComponent<MoneyPanel>("MoneyPanel")
        .Field("iconStamina", &MoneyPanel::iconStamina)
        .Field("btnAddStamina", &MoneyPanel::btnAddStamina)
        .Field("m_LbGold", &MoneyPanel::m_LbGold)
        .Field("m_LbDiamond", &MoneyPanel::m_LbDiamond)
        .Field("listBtnAdds", &MoneyPanel::listBtnAdds)
        .Field("shopTokenItem", &MoneyPanel::shopTokenItem)
        .Field("staminaItem", &MoneyPanel::staminaItem)
        .Field("skinButton", &MoneyPanel::skinButton)
        .Field("txtShopToken", &MoneyPanel::txtShopToken)
        .Field("txtSkinButton", &MoneyPanel::txtSkinButton)
        .Field("ShowEventItem", &MoneyPanel::ShowEventItem)
        .Field("GroupEvenItem", &MoneyPanel::GroupEvenItem)
        .Field("TxtEventItem", &MoneyPanel::TxtEventItem);
}

void RegisterMail() {
    // The state of a row is spread over bg_selected, the two colours c_normal and c_read, and
    // icon_notice, each bound by itself.
    engine::RegisterComponent<ItemMail>("ItemMail")
        .Field("txtTitle", &ItemMail::txtTitle)
        .Field("txtTime", &ItemMail::txtTime)
        .Field("txtDesc", &ItemMail::txtDesc)
        .Field("bg_selected", &ItemMail::bg_selected)
        .Field("background", &ItemMail::background)
        .Field("c_normal", &ItemMail::c_normal)
        .Field("c_read", &ItemMail::c_read)
        .Field("icon_notice", &ItemMail::icon_notice);
    // No members are bound, but the class still needs its own registration to be known by name.
    engine::RegisterComponent<ItemMailEmpty>("ItemMailEmpty");
    // Registered as a component by itself, so that it is not tied to PopupMailContent, whose
    // single field is called mailContent.
    engine::RegisterComponent<MailContent>("MailContent")
        .Field("txtTitle", &MailContent::txtTitle)
        .Field("txtContent", &MailContent::txtContent)
        .Field("rewardHolder", &MailContent::rewardHolder)
        .Field("btnAction", &MailContent::btnAction)
        .Field("btnText", &MailContent::btnText)
        .Field("img_claim", &MailContent::img_claim)
        .Field("m_Scrollbar", &MailContent::m_Scrollbar)
        .Field("btnImg", &MailContent::btnImg);
    engine::RegisterComponent<PopupMailContent>("PopupMailContent").Field("mailContent", &PopupMailContent::mailContent);
    // There are two row prefabs, one for each of the row classes registered above. The list fields
    // are bound next to them, and moneyPanel has the same name as in the shop scene.
    engine::RegisterComponent<PopupMailbox>("PopupMailbox")
        .Field("prefab_ItemMail", &PopupMailbox::prefab_ItemMail)
        .Field("prefab_ItemMailEmpty", &PopupMailbox::prefab_ItemMailEmpty)
        .Field("listMailItem", &PopupMailbox::listMailItem)
        .Field("m_LayoutMailEmpty", &PopupMailbox::m_LayoutMailEmpty)
        .Field("listMailSection", &PopupMailbox::listMailSection)
        .Field("moneyPanel", &PopupMailbox::moneyPanel);
}

void RegisterFreeRewards() {
    engine::RegisterComponent<PopupWatchAdReward>("PopupWatchAdReward")
        .Field("listRewardHolder", &PopupWatchAdReward::listRewardHolder)
        .Field("buttonX", &PopupWatchAdReward::buttonX);
    // The popup has one bound field, the holder for its rewards; the reward cells themselves are
    // not listed here.
    engine::RegisterComponent<PopupComebackGift>("PopupComebackGift")
        .Field("rewardHolder", &PopupComebackGift::rewardHolder);
    // The field is called itemGachaBox here, while ShopOfferItem calls its own gachaBoxItem; the
    // two names must not be mixed up.
    engine::RegisterComponent<PopupStartChest>("PopupStartChest")
        .Field("itemGachaBox", &PopupStartChest::itemGachaBox);
    // The title, description, button label and note are four separate texts, so each can be bound
    // without the others.
    engine::RegisterComponent<PopupHomeNotice>("PopupHomeNotice")
        .Field("title", &PopupHomeNotice::title)
        .Field("desc", &PopupHomeNotice::desc)
        .Field("txtBtnAction", &PopupHomeNotice::txtBtnAction)
        .Field("txtNote", &PopupHomeNotice::txtNote)
        .Field("imgIcon", &PopupHomeNotice::imgIcon)
        .Field("bg", &PopupHomeNotice::bg);
    // Three backgrounds, bg_current, bg_prev and bg_next, are bound beside the received and lock
    // marks. The name hightlight_today is spelled as the member is; changing the string alone
    // would make the two differ.
    engine::RegisterComponent<WeeklyGiftItem>("WeeklyGiftItem")
        .Field("check_received", &WeeklyGiftItem::check_received)
        .Field("icon_lock", &WeeklyGiftItem::icon_lock)
        .Field("hightlight_today", &WeeklyGiftItem::hightlight_today)
        .Field("txtDayIndex", &WeeklyGiftItem::txtDayIndex)
        .Field("icon", &WeeklyGiftItem::icon)
        .Field("bg_current", &WeeklyGiftItem::bg_current)
        .Field("bg_prev", &WeeklyGiftItem::bg_prev)
        .Field("bg_next", &WeeklyGiftItem::bg_next)
        .Field("itemGold", &WeeklyGiftItem::itemGold)
        .Field("itemRuby", &WeeklyGiftItem::itemRuby)
        .Field("txtRuby", &WeeklyGiftItem::txtRuby)
        .Field("txtGold", &WeeklyGiftItem::txtGold)
        .Field("txtExtra", &WeeklyGiftItem::txtExtra);
    // Binds both a prefab for the day cells and the list listGiftItems, next to the holder and the
    // two buttons.
    engine::RegisterComponent<PopupWeeklyGift>("PopupWeeklyGift")
        .Field("weeklyGiftHolder", &PopupWeeklyGift::weeklyGiftHolder)
        .Field("prefab_WeeklyGiftItem", &PopupWeeklyGift::prefab_WeeklyGiftItem)
        .Field("btnReceive", &PopupWeeklyGift::btnReceive)
        .Field("btnWatchAd", &PopupWeeklyGift::btnWatchAd)
        .Field("receiveText", &PopupWeeklyGift::receiveText)
        .Field("listGiftItems", &PopupWeeklyGift::listGiftItems);
}

// The in-run market, treasure and boost popups over the run.
void RegisterInRunRewards() {
    // An offer can be shown by more than one kind of cell, so slotItem, equipmentMaterial and
    // itemPerk are bound side by side. The button and its image are separate fields as well.
    engine::RegisterComponent<MerchantItem>("MerchantItem")
        .Field("slotItem", &MerchantItem::slotItem)
        .Field("prefab_SlotItem", &MerchantItem::prefab_SlotItem)
        .Field("equipmentMaterial", &MerchantItem::equipmentMaterial)
        .Field("itemPerk", &MerchantItem::itemPerk)
        .Field("btnBuyImage", &MerchantItem::btnBuyImage)
        .Field("btnBuy", &MerchantItem::btnBuy)
        .Field("priceIcon", &MerchantItem::priceIcon)
        .Field("txtPrice", &MerchantItem::txtPrice)
        .Field("txtCount", &MerchantItem::txtCount);
    engine::RegisterComponent<OfferItem>("OfferItem")
        .Field("txtName", &OfferItem::txtName)
        .Field("offerImg", &OfferItem::offerImg);
    // Binds the grid and the prefab for its cells; OfferItem, the cell class, is registered just
    // above with its own fields.
    engine::RegisterComponent<OfferStrip>("OfferStrip")
        .Field("gridItemList", &OfferStrip::gridItemList)
        .Field("prefab_OfferItem", &OfferStrip::prefab_OfferItem);
    engine::RegisterComponent<PopupOffer>("PopupOffer")
        .Field("txtPrice", &PopupOffer::txtPrice)
        .Field("shopOfferItem", &PopupOffer::shopOfferItem);
    // Spin settings such as easeSpin, spinSpeed and ignoreTimeScale are bound along with the
    // visual parts. The strings imgHeigh and m_UnknowHolder match their members' spelling.
    engine::RegisterComponent<ItemAdBoost>("ItemAdBoost")
        .Field("m_Number", &ItemAdBoost::m_Number)
        .Field("imgWidth", &ItemAdBoost::imgWidth)
        .Field("imgHeigh", &ItemAdBoost::imgHeigh)
        .Field("easeSpin", &ItemAdBoost::easeSpin)
        .Field("spinSpeed", &ItemAdBoost::spinSpeed)
        .Field("imgBoost", &ItemAdBoost::imgBoost)
        .Field("txtName", &ItemAdBoost::txtName)
        .Field("m_UnknowHolder", &ItemAdBoost::m_UnknowHolder)
        .Field("ignoreTimeScale", &ItemAdBoost::ignoreTimeScale);
    // Uses the button names btnSpin, btnClaim and m_BtnClose, as PopupHiddenTreasure does, but
    // each popup binds its own members.
    engine::RegisterComponent<PopupAdBoost>("PopupAdBoost")
        .Field("m_PrefabAdBoost", &PopupAdBoost::m_PrefabAdBoost)
        .Field("itemAdBoost", &PopupAdBoost::itemAdBoost)
        .Field("btnSpin", &PopupAdBoost::btnSpin)
        .Field("btnClaim", &PopupAdBoost::btnClaim)
        .Field("m_BtnClose", &PopupAdBoost::m_BtnClose)
        .Field("m_PanelListItems", &PopupAdBoost::m_PanelListItems);
    engine::RegisterComponent<UIApplyAdBoost>("UIApplyAdBoost")
        .Field("lbMsg", &UIApplyAdBoost::lbMsg)
        .Field("lbTitle", &UIApplyAdBoost::lbTitle)
        .Field("m_ImgAdBoost", &UIApplyAdBoost::m_ImgAdBoost)
        .Field("m_Banner", &UIApplyAdBoost::m_Banner);
    // Offers two ways to show a content line, itemReward and itemPerk; both are bound.
    engine::RegisterComponent<ItemTreasureSmall>("ItemTreasureSmall")
        .Field("itemReward", &ItemTreasureSmall::itemReward)
        .Field("itemPerk", &ItemTreasureSmall::itemPerk);
    // Seven names are shared with ItemAdBoost: m_Number, txtName, imgWidth, imgHeigh, easeSpin,
    // spinSpeed and ignoreTimeScale. They are members of this class, so a setting made for one
    // spinning cell does not reach the other.
    engine::RegisterComponent<ItemTreasure>("ItemTreasure")
        .Field("PrefabItemTreasureSmall", &ItemTreasure::PrefabItemTreasureSmall)
        .Field("itemTreasureSmall", &ItemTreasure::itemTreasureSmall)
        .Field("m_Number", &ItemTreasure::m_Number)
        .Field("txtName", &ItemTreasure::txtName)
        .Field("itemHolder", &ItemTreasure::itemHolder)
        .Field("lockHolder", &ItemTreasure::lockHolder)
        .Field("imgWidth", &ItemTreasure::imgWidth)
        .Field("imgHeigh", &ItemTreasure::imgHeigh)
        .Field("easeSpin", &ItemTreasure::easeSpin)
        .Field("spinSpeed", &ItemTreasure::spinSpeed)
        .Field("ignoreTimeScale", &ItemTreasure::ignoreTimeScale);
    engine::RegisterComponent<PopupHiddenTreasure>("PopupHiddenTreasure")
        .Field("btnSpin", &PopupHiddenTreasure::btnSpin)
        .Field("btnClaim", &PopupHiddenTreasure::btnClaim)
        .Field("m_BtnClose", &PopupHiddenTreasure::m_BtnClose)
        .Field("itemTreasure", &PopupHiddenTreasure::itemTreasure);
    // Goes through RegisterPerkPopup, unlike the other classes here. The call returns something
    // that accepts Field in the same way, so the popup's own members are chained after it as
    // usual.
    RegisterPerkPopup<PopupBlackMarket>("PopupBlackMarket")
        .Field("itemListHolder", &PopupBlackMarket::itemListHolder)
        .Field("prefab_MerchantItem", &PopupBlackMarket::prefab_MerchantItem)
        .Field("moneyPanel", &PopupBlackMarket::moneyPanel)
        .Field("rectGold", &PopupBlackMarket::rectGold)
        .Field("rectRuby", &PopupBlackMarket::rectRuby)
        .Field("rectEXP", &PopupBlackMarket::rectEXP)
        .Field("rectStamina", &PopupBlackMarket::rectStamina);
}

}  // namespace

// A new group function must be called from here, since the functions above cannot be reached from
// other source files. Every call is unconditional, so the in-run popups are registered together
// with the shop.
void RegisterEconomyComponents() {
    RegisterInRunRewards();
    RegisterShopCells();
    RegisterShopScreens();
    RegisterMail();
    RegisterFreeRewards();
}

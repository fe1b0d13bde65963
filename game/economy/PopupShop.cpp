/*
 * Takes requests to open the shop and passes them on to the marketplace popup. CheckShowPopup
 * first stores the caller's choices in static flags, then calls Show, which hides this popup's own
 * object and shows NFTPopupMarketplace instead. While the popup is enabled, money updates decide
 * between the no-ads button and the title. PopupShopToken is separate and only fills in texts and
 * a picture for one name code.
 */
#include "economy/PopupShop.h"

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/NotificationCenter.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "economy/SceneShop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/Input.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "net/NFTGameConfig.h"

using GameConstants::GameEvent;

// The flags are written before Show and even when no popup can be obtained. SceneShop reads its
// two in Start and LoadShop, so they act on the next build of that scene.
void PopupShop::CheckShowPopup(bool scrollToEnd, bool onlyRuby, bool suggestOffer) {
    SceneShop::SCROLL_TO_END = scrollToEnd;
    SceneShop::ONLY_RUBY = onlyRuby;
    ToSuggetOffer = suggestOffer;
    if (PopupShop* popup = getInstance()) popup->Show();
}

void PopupShop::Show() {
    GetGameObject()->SetActive(false);
    if (NFTPopupMarketplace* market = NFTPopupMarketplace::getInstance()) market->Show();
}

void PopupShop::ClickClose() {
    RemovePopup();
    NotificationCenter::DefaultCenter()->PostNotification(this, GameEvent::EVENT_SHOP_CLOSE);
    if (UIHeader* header = UIHeader::GetIfExists()) header->HideAPopup();
}

// Exactly one of button and title is shown. Missing game data counts as 0 purchases and shows the
// button; a count of 1 already swaps it for the title.
void PopupShop::UpdateButton() {
    auto gameData = DBHelper::GetGameData();
    int purchases = gameData && gameData->data ? gameData->data->purchase_count : 0;
    showBtnNoAds = purchases <= 0;
    hub::SetShown(btnNoAds, showBtnNoAds);
    hub::SetShown(txtShop, !showBtnNoAds);
}

void PopupShop::ClickNoAds() { hub::SetShown(tooltipNoAds, true); }

void PopupShop::Update() {
    if (tooltipNoAds && tooltipNoAds->activeSelf() && engine::Input::Instance().GetMouseButtonDown(0))
        tooltipNoAds->SetActive(false);
}

// Money changes are not observed while the popup is disabled, so the button is brought up to date
// here as well.
void PopupShop::OnEnable() {
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::UPDATE_MONEY);
    UpdateButton();
}

void PopupShop::OnDisable() { NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::UPDATE_MONEY); }

// name_code is the stem of all three text keys: "abc" reads "abc_name", "abc_subtitle" and
// "abc_desc".
void PopupShopToken::Show(const std::string& iconPath, const std::string& name_code) {
    SingletonPopup::Show();
    if (img) hub::SetSprite(img, GameUtils::LoadImage(name_code, iconPath));
    hub::SetLabel(txtTitle, LanguageUtils::GetLocalizeShort(name_code + "_name"));
    hub::SetLabel(txtSubTitle, LanguageUtils::GetLocalizeShort(name_code + "_subtitle"));
    hub::SetLabel(txtDesc, LanguageUtils::GetLocalizeShort(name_code + "_desc"));
}

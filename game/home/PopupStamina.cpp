/*
 * Sells stamina packs for rubies, an advert or real money. Each ItemStamina row shows one
 * DBStaminaConfig and passes clicks to callbacks that PopupStamina installs in ReloadList. The
 * three ways to pay meet in RequestStamina, which asks the server for the pack, shows the reward
 * and then rebuilds the list so that counts and waits are fresh. Advert rows also refresh
 * themselves about once a second from Update.
 */
#include "home/PopupStamina.h"

#include <cmath>

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/RewardTables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeLinks.h"
#include "home/StaminaUtils.h"
#include "home/UIHeader.h"
#include "home/ui_kit/SmallWidgets.h"
#include "net/ErrorMgr.h"
#include "rules/RulesForwards.h"
#include "services/MVGameLog.h"
#include "services/ads/MVAdUtils.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

// --- ItemStamina -------------------------------------------------------------------------------------------

void ItemStamina::ShowButton(const std::vector<std::string>& names) {
    // NamedButton::Show takes plain pointers, so the live handles are copied out and empty ones
    // dropped.
    std::vector<NamedButton*> buttons;
    for (auto& button : listButtons)
        if (button) buttons.push_back(button.Get());
    NamedButton::Show(names, buttons);
}

void ItemStamina::SetInteract(bool interactable) {
    for (auto& named : listButtons)
        if (named && named->button) named->button->SetInteractable(interactable);
}

NamedButton* ItemStamina::getButton(const std::string& name) {
    for (auto& named : listButtons)
        if (named && named->name == name) return named.Get();
    return nullptr;
}

// Works out the wait between adverts. With the default 5 minutes and 120 seconds since the last
// one, remain is 300 - 120 = 180: the button is disabled and the label shows the time for 180
// seconds. At 300 seconds remain is 0 and the label turns to "watch". A negative age counts as
// ready.
void ItemStamina::ApplyAdWait() {
    int seconds = GamePlayerPrefs::CheckLastTime(GamePlayerPrefs::LAST_TIME_STAMINA_ADS);
    int waitMinutes = DBHelper::GetConfigInt("stamina_ads_wait", 5);
    engine::LogInfo("Stamina min {} {}", seconds, waitMinutes);
    int remain = waitMinutes * 60 - seconds;
    bool ready = seconds < 0 || remain <= 0;
    if (btnAd) btnAd->SetInteractable(ready);
    if (txtAd) txtAd->SetText(ready ? LanguageUtils::GetLocalizeShort("watch") : MyUtils::FormatTimeSeconds(remain));
}

void ItemStamina::SetConfig(std::shared_ptr<DBStaminaConfig> pack) {
    staminaConfig = std::move(pack);
    if (!staminaConfig) return;
    const DBStaminaConfig& config = *staminaConfig;
    if (iconStamina) iconStamina->SetValue(config.type, config.value, "+");
    auto gameData = DBHelper::GetGameData();
    // The price unit picks the single button shown. A unit other than these three leaves the
    // buttons as they were.
    if (config.price_unit == "ruby") {
        ShowButton({"ruby"});
        if (txtRuby) {
            txtRuby->SetText(std::to_string(config.price));
            // With no game data loaded the price gets the colour of one the player cannot afford.
            txtRuby->SetColor(MyUtils::GetPriceColor(gameData && gameData->ruby >= config.price));
        }
    } else if (config.price_unit == "ad") {
        ShowButton({"ad"});
        ApplyAdWait();
    } else if (config.price_unit == "usd") {
        ShowButton({"usd"});
        if (txtUsd) txtUsd->SetText(HomeLinks::Get().storePrice(config.iap_id));
    }
    // The label reads what is left over the pack's total: 2 left of 5 ends in "2/5", with the 2
    // coloured by whether any remain.
    int left = StaminaUtils::GetCount(config);
    if (txtAvail) {
        txtAvail->SetText(MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("available")) + ": <color='#" +
                          MyUtils::GetPriceColorCode(left > 0) + "'>" + std::to_string(left) + "</color>/" +
                          std::to_string(config.count));
    }
    bool unlimited = gameData && gameData->stamina && gameData->stamina->type == 2;
    // Comes after the price branches because ApplyAdWait sets the advert button from the wait
    // alone and knows nothing of the remaining count.
    if (unlimited || left <= 0) SetInteract(false);
}

void ItemStamina::ClickAds() {
    if (WatchAdAction) WatchAdAction(staminaConfig);
}

void ItemStamina::ClickRuby() {
    engine::GameObject* icon = nullptr;
    // The ruby confirmation receives this icon object; it stays null when the row has no stamina
    // picture.
    if (iconStamina && iconStamina->img) icon = iconStamina->img->GetGameObject();
    if (BuyRubyAction) BuyRubyAction(staminaConfig, icon);
}

void ItemStamina::ClickPurchase() {
    if (PurchaseAction) PurchaseAction(staminaConfig);
}

void ItemStamina::UpdateTime() {
    if (!staminaConfig) return;
    if (StaminaUtils::GetCount(*staminaConfig) <= 0) {
        SetInteract(false);
        // A used-up pack needs no countdown, so the next check moves an hour away. Update sets
        // nextUpdate before calling this method, which lets the later time stand: at 100.4 seconds
        // Update writes 101 and this line replaces it with 3700.
        nextUpdate = static_cast<int>(std::floor(engine::Time::time())) + 3600;
        return;
    }
    ApplyAdWait();
}

void ItemStamina::Update() {
    // Other price units have no wait to count down, so their rows skip the timer.
    if (!staminaConfig || staminaConfig->price_unit != "ad") return;
    float now = engine::Time::time();
    if (now < static_cast<float>(nextUpdate)) return;
    // Rounding down before adding one keeps the refresh on whole seconds: at 12.7 the next one is
    // due at 13, not 13.7.
    nextUpdate = static_cast<int>(std::floor(now)) + 1;
    UpdateTime();
}

// --- PopupStamina ------------------------------------------------------------------------------------------

PopupStamina* PopupStamina::getInstance() {
    return SingletonPopup<PopupStamina>::getInstance(kTemplatePath, "PopupStamina");
}

// The roads that open the popup (a short start and the header's add button) only close it; the list is
// built after a purchase.
void PopupStamina::Show(const std::string&) { GetGameObject()->SetActive(false); }

void PopupStamina::ReloadList() {
    if (!gridList) return;
    // The old rows go first, or each rebuild would add a second set below them.
    MyUtils::RemoveAllChildrenObject(gridList->GetTransform());
    if (!prefab_itemStamina) {
        engine::LogError("PopupStamina: no row template");
        return;
    }
    // The rows' callbacks hold this handle rather than a bare pointer, so a click or reply that
    // comes after the popup is destroyed does nothing.
    engine::Handle<PopupStamina> self(this);
    for (const auto& pack : DBHelper::GetList<DBStaminaConfig>()) {
        engine::GameObject* row = engine::Instantiate(prefab_itemStamina, gridList->GetTransform());
        auto* item = row->GetComponent<ItemStamina>();
        if (!item) {
            engine::LogError("PopupStamina: row template has no ItemStamina");
            continue;
        }
        item->SetConfig(pack);
        item->WatchAdAction = [self](std::shared_ptr<DBStaminaConfig> p) {
            if (self) self->WatchAds(std::move(p));
        };
        item->BuyRubyAction = [self](std::shared_ptr<DBStaminaConfig> p, engine::GameObject* icon) {
            if (self) self->BuyRuby(std::move(p), icon);
        };
        item->PurchaseAction = [self](std::shared_ptr<DBStaminaConfig> p) {
            if (self) self->Purchase(std::move(p));
        };
    }
}

void PopupStamina::WatchAds(std::shared_ptr<DBStaminaConfig> pack) {
    engine::Handle<PopupStamina> self(this);
    MVAdUtils::ShowAds("stamina_ad", [self, pack](bool watched) {
        // An advert that was not watched ends here without a request, and its waiting time is not
        // started either.
        if (watched && self) self->RequestStamina(pack);
    }, nullptr);
}

void PopupStamina::BuyRuby(std::shared_ptr<DBStaminaConfig> pack, engine::GameObject* icon) {
    if (!pack) return;
    ConfirmItemData item;
    item.ruby = pack->price;
    item.bgColor = "FFFD7E";
    item.quantity = pack->count;
    engine::Handle<PopupStamina> self(this);
    // Nothing is requested until the player says yes. The lambda shares ownership of the pack, so
    // it remains valid if the list is rebuilt meanwhile.
    HomeLinks::Get().confirmRuby(icon, item, [self, pack](bool yes) {
        if (yes && self) self->RequestStamina(pack);
    });
}

void PopupStamina::RequestStamina(std::shared_ptr<DBStaminaConfig> pack, const PurchaseItemData* purchase) {
    if (!pack) return;
    engine::LogInfo("Request stamina {}", pack->staminaId);
    PopupLoading::Show("Stamina");
    // Advert and ruby purchases pass no store record and send an empty one. A real one is copied,
    // as the pointer refers to an argument of the store's callback.
    PurchaseItemData record = purchase ? *purchase : PurchaseItemData{};
    engine::Handle<PopupStamina> self(this);
    RulesForwards::BuyStamina(pack->staminaId, record, [self, pack](bool ok, int, auto reply) {
        PopupLoading::Hide();
        // A reply without data is treated like a failed call: the error is shown, and neither the
        // reward nor the advert time is touched.
        if (!ok || !reply || !reply->data) {
            ErrorMgr::ShowError(reply.get());
            return;
        }
        if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
        auto reward = std::make_shared<DataServices::API::Response::BaseRewardData>();
        reward->stamina = reply->data->stamina_value;
        reward->stamina_type = reply->data->stamina_type;
        int staminaType = reply->data->stamina_type;
        HomeLinks::Get().showReward(reward, [self, pack, staminaType] {
            // Type 2 is the unlimited stamina that SetConfig checks for; once it is granted there
            // is nothing more to buy, so the popup closes.
            if (staminaType == 2 && self) self->RemovePopup();
            MVGameLog::BuyStamina(pack->price_unit, nullptr);
            // Written before ReloadList, whose new rows read this time in ApplyAdWait; the other
            // way round the advert would be offered again at once. It also stands before the check
            // on self, so the wait starts even if the popup has gone.
            if (pack->price_unit == "ad") GamePlayerPrefs::SetLastTimeNow(GamePlayerPrefs::LAST_TIME_STAMINA_ADS);
            if (!self) return;
            self->ReloadList();
            // Posted after the rebuild, so observers are told once the popup's own rows are up to
            // date.
            NotificationCenter::DefaultCenter()->PostNotification(self.Get(), GameEvent::UPDATE_STAMINA);
        });
    });
}

void PopupStamina::Purchase(std::shared_ptr<DBStaminaConfig> pack) {
    if (!pack) return;
    PopupLoading::Show("...");
    // Kept because the store's answer carries the purchase but not the pack; OnPurchaseResult
    // takes the pack from here.
    m_Buying = pack;
    if (pack->iap_id.empty()) return;
    engine::Handle<PopupStamina> self(this);
    HomeLinks::Get().storeBuy(pack->iap_id, [self](bool ok, const PurchaseItemData& purchase) {
        if (self && self->m_Listening) self->OnPurchaseResult(ok, purchase);
    });
}

void PopupStamina::OnPurchaseResult(bool ok, const PurchaseItemData& purchase) {
    // A paid purchase still has to be granted by the server, so the store record goes along with
    // the request. The loading screen stays up until that reply, while a failed purchase takes it
    // down below.
    if (ok && m_Buying) {
        RequestStamina(m_Buying, &purchase);
        return;
    }
    PopupLoading::Hide();
    PopupMessage::Show("Purchase Failed. Please try again!", "", "OK", nullptr);
}

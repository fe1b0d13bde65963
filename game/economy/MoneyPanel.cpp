/*
 * Fills the currency labels from the saved game data and switches which counters are on view.
 * Enabling subscribes to the money notification and also draws straight away, so a panel opened
 * after a change is still current; disabling drops the subscription. The notification runs the
 * plain redraw, which leaves the event count alone, so a caller that changes the event currency
 * has to ask for the event redraw.
 */
#include "economy/MoneyPanel.h"

#include "app/GameEvent.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "economy/PopupShop.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"

using GameConstants::GameEvent;

void MoneyPanel::OnEnable() {
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::UPDATE_MONEY);
    if (ShowEventItem) UpdateEventItemCount();
    else hub::SetShown(GroupEvenItem, false);
    UpdateUI();
}

void MoneyPanel::OnDisable() { NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::UPDATE_MONEY); }

void MoneyPanel::UpdateUI() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) return;
    hub::SetLabel(m_LbGold, AbbrevationUtils::AbbreviateNumber(static_cast<double>(gameData->gold)));
    hub::SetLabel(m_LbDiamond, AbbrevationUtils::AbbreviateNumber(static_cast<double>(gameData->ruby)));
    hub::SetLabel(txtShopToken, std::to_string(gameData->shop_token));
    hub::SetLabel(txtSkinButton, std::to_string(DBHelper::GetSkinButton()));
    if (iconStamina) iconStamina->SetValueWithMax(gameData->stamina.get());
    // Without a stamina record the button stays usable; only type 2 turns it off.
    if (btnAddStamina) btnAddStamina->SetInteractable(!gameData->stamina || gameData->stamina->type != 2);
}

void MoneyPanel::UpdateUIEventItem() {
    UpdateUI();
    if (ShowEventItem) UpdateEventItemCount();
    else hub::SetShown(GroupEvenItem, false);
}

void MoneyPanel::UpdateEventItemCount() {
    hub::SetShown(GroupEvenItem, true);
    auto gameData = DBHelper::GetGameData();
    // A missing record anywhere along this chain counts as 0, so the label never keeps an old
    // number.
    int count = gameData && gameData->data && gameData->data->season_event_data
                    ? gameData->data->season_event_data->event_item
                    : 0;
    hub::SetLabel(TxtEventItem, std::to_string(count));
}

// The token count and stamina trade places, as the skin-button count does below; the last call
// decides whether stamina shows.
void MoneyPanel::ShowShopToken(bool show) {
    hub::SetShown(shopTokenItem, show);
    hub::SetShown(staminaItem, !show);
}

void MoneyPanel::ShowSkinButton(bool show) {
    hub::SetShown(skinButton, show);
    hub::SetShown(staminaItem, !show);
}

void MoneyPanel::ShowStamina(bool show) { hub::SetShown(staminaItem, show); }

void MoneyPanel::ClickShopToken() {
    if (PopupShopToken* popup = PopupShopToken::getInstance()) popup->Show("Images/Shop/shop_token", "shop_token");
}

#pragma once
// The currency strip of the mailbox, shop and other full screens: gold, ruby, stamina, and the shop-token,
// skin-button and event-currency counts where a screen shows them. Refreshed on "OnUpdateMoney".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class IconStamina;

class MoneyPanel : public engine::Component {
    ENGINE_METHODS(MoneyPanel, engine::Component, {"OnUpdateMoney", &MoneyPanel::UpdateUI},
                   {"ClickShopToken", &MoneyPanel::ClickShopToken})
public:
    engine::Handle<IconStamina> iconStamina;
    engine::Handle<engine::Button> btnAddStamina;
    engine::Handle<engine::Text> m_LbGold, m_LbDiamond;
    std::vector<engine::Handle<engine::GameObject>> listBtnAdds;
    engine::Handle<engine::GameObject> shopTokenItem, staminaItem, skinButton;
    engine::Handle<engine::Text> txtShopToken, txtSkinButton;
    bool ShowEventItem = false;
    engine::Handle<engine::GameObject> GroupEvenItem;
    engine::Handle<engine::Text> TxtEventItem;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateUI();
    void UpdateUIEventItem();
    void UpdateEventItemCount();
    void ShowShopToken(bool show);
    void ShowSkinButton(bool show);
    void ShowStamina(bool show);
    void ClickShopToken();
};

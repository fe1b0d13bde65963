#pragma once
// The stamina packs of the configuration table, each with its gain, its price (ruby, a watched advert or
// a store price) and the buys left in the current period. Buying goes through the rules layer, then the
// reward presenter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/ua/PurchaseItemData.h"

class DBStaminaConfig;
class IconStamina;
class NamedButton;

class ItemStamina : public engine::Component {
    ENGINE_METHODS(ItemStamina, engine::Component, {"ClickAds", &ItemStamina::ClickAds},
                   {"ClickRuby", &ItemStamina::ClickRuby}, {"ClickPurchase", &ItemStamina::ClickPurchase})
public:
    engine::Handle<IconStamina> iconStamina;
    engine::Handle<engine::Text> txtAvail;
    std::shared_ptr<DBStaminaConfig> staminaConfig;
    std::vector<engine::Handle<NamedButton>> listButtons;
    engine::Handle<engine::Text> txtRuby, txtUsd;
    std::function<void(std::shared_ptr<DBStaminaConfig>)> WatchAdAction;
    std::function<void(std::shared_ptr<DBStaminaConfig>, engine::GameObject*)> BuyRubyAction;
    std::function<void(std::shared_ptr<DBStaminaConfig>)> PurchaseAction;
    engine::Handle<engine::Text> txtAd;
    engine::Handle<engine::Button> btnAd, btnUsd;
    int nextUpdate = 1;

    void SetConfig(std::shared_ptr<DBStaminaConfig> pack);
    void ShowButton(const std::vector<std::string>& names);
    void SetInteract(bool interactable);
    NamedButton* getButton(const std::string& name);
    void ClickAds();
    void ClickRuby();
    void ClickPurchase();
    // The advert rule: seconds since the last stamina advert and the wait in minutes decide the button.
    void UpdateTime();
    void Update() override;

private:
    void ApplyAdWait();
};

class PopupStamina : public SingletonPopup<PopupStamina> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupStamina";
    engine::Handle<engine::GameObject> gridList;
    std::shared_ptr<engine::ObjectTemplate> prefab_itemStamina;
    engine::Handle<engine::Text> txtGainStamina;

    static PopupStamina* getInstance();
    void Show(const std::string& location);
    void ReloadList();
    void WatchAds(std::shared_ptr<DBStaminaConfig> pack);
    void BuyRuby(std::shared_ptr<DBStaminaConfig> pack, engine::GameObject* icon);
    void RequestStamina(std::shared_ptr<DBStaminaConfig> pack, const PurchaseItemData* purchase = nullptr);
    void Purchase(std::shared_ptr<DBStaminaConfig> pack);
    void OnPurchaseResult(bool ok, const PurchaseItemData& purchase);

    void OnEnable() override { m_Listening = true; }
    void OnDisable() override { m_Listening = false; }

private:
    std::shared_ptr<DBStaminaConfig> m_Buying;
    bool m_Listening = false;
};

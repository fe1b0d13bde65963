#pragma once
// The shop popup opened from the header's gold and ruby buttons and the buy-more popups: it sets the
// shop's scroll flags and hands over to the partner marketplace popup. Also the shop-token information
// popup of the currency panel.
#include <string>

#include "app/Singleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class SceneShop;

class PopupShop : public SingletonPopup<PopupShop> {
    ENGINE_METHODS(PopupShop, engine::Component, {"ClickClose", &PopupShop::ClickClose},
                   {"ClickNoAds", &PopupShop::ClickNoAds}, {"OnUpdateMoney", &PopupShop::UpdateButton})
public:
    static constexpr const char* kPath = "Prefabs/UI/Shop/PopupShop";
    static constexpr const char* kName = "PopupShop";
    static inline bool ToSuggetOffer = false;

    engine::Handle<engine::GameObject> tooltipNoAds;
    engine::Handle<engine::Text> txtShop;
    engine::Handle<engine::GameObject> btnNoAds;
    engine::Handle<engine::GameObject> eventSystem;
    bool showBtnNoAds = false;
    engine::Handle<SceneShop> _SceneShop;

    static PopupShop* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    static void CheckShowPopup(bool scrollToEnd, bool onlyRuby, bool suggestOffer);

    void Show() override;
    void ClickClose();
    void UpdateButton();
    void ClickNoAds();
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
};

class PopupShopToken : public SingletonPopup<PopupShopToken> {
    ENGINE_METHODS(PopupShopToken, engine::Component, {"Hide", &PopupShopToken::Hide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Shop/PopupShopToken";
    static constexpr const char* kName = "PopupShopToken";

    engine::Handle<engine::Image> img;
    engine::Handle<engine::Text> txtTitle, txtSubTitle, txtDesc;

    static PopupShopToken* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(const std::string& iconPath, const std::string& name_code);
    void Hide() override { SingletonPopup::Hide(); }
};

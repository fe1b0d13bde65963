/*
 * Declares three singleton popups that share one pattern: Show stores an amount and fills the
 * labels, and the click methods act on the stored amount. Show therefore has to come before any
 * click.
 */
#pragma once
// The small currency popups: buy the missing gold for ruby or an advert, the missing-ruby notice that
// leads to the shop, and the home screen's ruby for a watched advert.
#include <functional>
#include <string>

#include "app/Singleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "net/BaseResponse.h"

// Shop is reported at the click, Ruby and Ads only after the reward has been presented.
enum class BuyGoldResult { Ruby = 0, Ads = 1, Shop = 2, Cancel = 3 };

class PopupBuyGold : public SingletonPopup<PopupBuyGold> {
    // Lists the methods reachable by text name; WatchAdResult is not among them, as C++ code calls
    // it directly.
    ENGINE_METHODS(PopupBuyGold, engine::Component, {"ClickShop", &PopupBuyGold::ClickShop},
                   {"ClickRuby", &PopupBuyGold::ClickRuby}, {"ClickAd", &PopupBuyGold::ClickAd})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupBuyGold";
    engine::Handle<engine::Text> txtGold, txtRuby, txtDesc;
    engine::Handle<engine::GameObject> btnRuby, btnAds, btnShop;
    int gold_need = 0;
    // Set only when ShowBtnRuby prices an offer, so it does not describe an advert offer.
    int ruby_need = 0;
    // May be empty; it is tested before each call.
    std::function<void(BuyGoldResult)> callback;

    static PopupBuyGold* getInstance();
    void Show(int goldNeed, std::function<void(BuyGoldResult)> onResult);
    // False means the amount exceeds the advert limit, and the caller must fall back to
    // ShowBtnRuby.
    bool ShowBtnAds(int goldNeed);
    // Prices with RubyForGold, whose integer division drops the remainder: 149 gold costs 5 ruby,
    // 150 costs 6.
    void ShowBtnRuby(int goldNeed);
    // 5 ruby below 125 gold, else one ruby per 25 gold.
    static int RubyForGold(int goldNeed) { return goldNeed < 125 ? 5 : goldNeed / 25; }
    void ClickShop();
    void ClickRuby();
    void ClickAd();
    void WatchAdResult(bool adOk);

private:
    void AfterGrant(std::shared_ptr<DataServices::API::Response::BaseRewardData> reward, bool byRuby);
    // Remote setting read by Show; 0 or less rules out both advert and ruby.
    int m_Status = 0;
};

class PopupBuyRuby : public SingletonPopup<PopupBuyRuby> {
    ENGINE_METHODS(PopupBuyRuby, engine::Component, {"ClickShop", &PopupBuyRuby::ClickShop})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupBuyRuby";
    engine::Handle<engine::Text> txtRuby, txtDesc;
    engine::Handle<engine::GameObject> btnShop;
    int ruby_need = 0;

    static PopupBuyRuby* getInstance();
    void Show(int rubyNeed);
    void ClickShop();
};

class PopupHomeAdsRuby : public SingletonPopup<PopupHomeAdsRuby> {
    ENGINE_METHODS(PopupHomeAdsRuby, engine::Component, {"ClickWatch", &PopupHomeAdsRuby::ClickWatch})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupHomeAdsRuby";
    engine::Handle<engine::Text> txtRuby;
    int rubyCanClaim = 0;

    static PopupHomeAdsRuby* getInstance();
    void Show() override;
    void ClickWatch();
    void WatchAdResult(bool adOk);
};

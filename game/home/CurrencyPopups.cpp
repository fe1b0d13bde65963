/*
 * Drives the popups that help a player short of gold or ruby. The gold popup picks one offer when
 * shown (advert, ruby or shop), remembers the amounts, and sends those same amounts to the rules
 * layer on a click. An advert adds a step: only a watched one leads to the request. Once a reward
 * has been presented, the header is refreshed, a notification posted and the popup removed.
 * Callbacks that outlive a click hold handles, because the popup may be destroyed while an advert,
 * a request or a reward is still running.
 */
#include "home/CurrencyPopups.h"

#include <cmath>
#include <exception>

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/Log.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/HomeUtils.h"
#include "home/UIHeader.h"
#include "rules/RulesForwards.h"
#include "services/MVGameLog.h"
#include "services/ads/MVAdUtils.h"
#include "services/analytics/MVGameLogCode.h"
#include "services/remote_config/MyFirebase.h"

using GameConstants::GameEvent;
using RewardPtr = std::shared_ptr<DataServices::API::Response::BaseRewardData>;

namespace {
int PlayerLevel() {
    auto gameData = DBHelper::GetGameData();
    // Level 1 stands in when there is no game data, so the formulas still have an input.
    return gameData ? gameData->level : 1;
}

// A level formula of the configuration, truncated; an unreadable text falls back to the default one.
int LevelFormula(const std::string& name, const std::string& defaultText) {
    double level = PlayerLevel();
    try {
        // Parsing and evaluation both sit inside the try, so a failure in either takes the
        // fallback. At level 7, "player_level*20" gives 140.
        return static_cast<int>(std::trunc(MyUtils::ParseConfigFunc(name, defaultText, {"player_level"})->Evaluate({level})));
    } catch (const std::exception& e) {
        engine::LogError("formula {} failed ({}); using \"{}\"", name, e.what(), defaultText);
        // Outside the try: an error in the default text itself would reach the caller, so defaults
        // must be valid formulas of player_level.
        return static_cast<int>(std::trunc(MyUtils::ParseFunc(defaultText, "player_level")->Evaluate({level})));
    }
}

void RefreshHeader() {
    // Uses GetIfExists so that a refresh does not ask for a header where none is present.
    if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
}
}  // namespace

// --- PopupBuyGold ------------------------------------------------------------------------------------------

PopupBuyGold* PopupBuyGold::getInstance() {
    return SingletonPopup<PopupBuyGold>::getInstance(kTemplatePath, "PopupBuyGold");
}

void PopupBuyGold::Show(int goldNeed, std::function<void(BuyGoldResult)> onResult) {
    callback = std::move(onResult);
    hub::SetLabel(txtGold, std::to_string(goldNeed));
    gold_need = goldNeed;
    // Read before the offer is chosen, since ShowBtnRuby uses it as well.
    m_Status = MyFirebase::GetRemoteConfigInt(MyFirebase::POPUP_BUY_GOLD_STATUS, 0);
    // A status of 0 or less skips the advert and ends at the shop. Otherwise the advert is offered
    // if the amount is within its limit, and failing that ruby, or the shop when the balance is
    // too low.
    if (m_Status <= 0 || !ShowBtnAds(goldNeed)) ShowBtnRuby(goldNeed);
    MVGameLog::LogEvent(MVGameLogCode::show_buy_gold, nullptr);
}

bool PopupBuyGold::ShowBtnAds(int goldNeed) {
    int max = LevelFormula("max_gold_ads", "player_level*20");
    engine::LogInfo("Buy gold {} {}", goldNeed, max);
    hub::SetShown(btnRuby, false);
    // The limit itself still qualifies: at level 5 the default formula gives 100, so 100 gold can
    // be had for an advert and 101 cannot. Returning false leaves the remaining buttons to
    // ShowBtnRuby.
    if (max < goldNeed) return false;
    hub::SetShown(btnAds, true);
    hub::SetShown(btnShop, true);
    hub::SetLabel(txtDesc, MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("do_you_want_watch_ad")));
    return true;
}

void PopupBuyGold::ShowBtnRuby(int goldNeed) {
    hub::SetShown(btnAds, false);
    int ruby = RubyForGold(goldNeed);
    hub::SetLabel(txtRuby, std::to_string(ruby));
    // Kept for ClickRuby, so the amount sent is the one displayed.
    ruby_need = ruby;
    auto gameData = DBHelper::GetGameData();
    // The ruby and shop buttons exclude each other. For 300 gold the price is 12 ruby: a balance
    // of 12 offers the purchase, 11 leads to the shop, and so does missing game data.
    bool toShop = m_Status <= 0 || !gameData || gameData->ruby < ruby;
    hub::SetShown(btnRuby, !toShop);
    hub::SetShown(btnShop, toShop);
    hub::SetLabel(txtDesc, MyUtils::ToUpper(LanguageUtils::GetLocalizeShort(toShop ? "go_to_shop" : "do_you_want_buy")));
}

void PopupBuyGold::ClickShop() {
    HomeLinks::Get().openShop();
    if (callback) callback(BuyGoldResult::Shop);
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::EVENT_CLICK_SHOP_MORE_GOLD);
    // Last, after the callback and the notification have run with the popup still in place.
    RemovePopup();
}

void PopupBuyGold::AfterGrant(RewardPtr reward, bool byRuby) {
    engine::Handle<PopupBuyGold> self(this);
    // Copied out of the popup because the closure runs after the reward has been shown, when the
    // popup may no longer exist; logging and the result callback then still work.
    int rubyNeed = ruby_need, goldNeed = gold_need;
    auto onResult = callback;
    HomeLinks::Get().showReward(std::move(reward), [self, byRuby, rubyNeed, goldNeed, onResult] {
        RefreshHeader();
        // The sender is null if the popup has gone, so listeners cannot count on one.
        NotificationCenter::DefaultCenter()->PostNotification(self.Get(), GameEvent::EVENT_BUY_MORE_GOLD);
        if (self) self->RemovePopup();
        LogData data;
        // Only a ruby purchase logs a ruby amount; for an advert just the gold is recorded.
        if (byRuby) data.Set("ruby_need", rubyNeed);
        data.Set("gold_need", goldNeed);
        MVGameLog::LogEvent(byRuby ? MVGameLogCode::click_ruby_buy_gold : MVGameLogCode::click_ads_buy_gold, &data);
        // Comes after the removal, so the caller regains control with this popup already
        // dismissed.
        if (onResult) onResult(byRuby ? BuyGoldResult::Ruby : BuyGoldResult::Ads);
    });
}

void PopupBuyGold::ClickRuby() {
    engine::Handle<PopupBuyGold> self(this);
    RulesForwards::BuyGoldRubyPopup(ruby_need, gold_need, [self](bool, int, auto reply) {
        if (self) self->AfterGrant(reply ? reply->data : nullptr, true);
    });
}

void PopupBuyGold::ClickAd() {
    engine::Handle<PopupBuyGold> self(this);
    MVAdUtils::ShowAds("more_gold", [self](bool watched) {
        if (self) self->WatchAdResult(watched);
    }, nullptr);
    MVGameLog::LogEvent(MVGameLogCode::click_ads_buy_gold, nullptr);
}

void PopupBuyGold::WatchAdResult(bool adOk) {
    // An advert not watched to the end changes nothing: the popup stays open and the caller's
    // callback is not run.
    if (!adOk) return;
    engine::Handle<PopupBuyGold> self(this);
    RulesForwards::BuyGoldAdPopup(gold_need, [self](bool, int, auto reply) {
        if (self) self->AfterGrant(reply ? reply->data : nullptr, false);
    });
}

// --- PopupBuyRuby ------------------------------------------------------------------------------------------

PopupBuyRuby* PopupBuyRuby::getInstance() {
    return SingletonPopup<PopupBuyRuby>::getInstance(kTemplatePath, "PopupBuyRuby");
}

void PopupBuyRuby::Show(int rubyNeed) {
    ruby_need = rubyNeed;
    hub::SetLabel(txtRuby, std::to_string(rubyNeed));
    hub::SetLabel(txtDesc, MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("do_you_want_buy")));
}

void PopupBuyRuby::ClickShop() {
    HomeLinks::Get().openShop();
    // Posted once the shop has been asked to open, and before this popup is removed.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::EVENT_BUY_RUBY);
    RemovePopup();
}

// --- PopupHomeAdsRuby --------------------------------------------------------------------------------------

PopupHomeAdsRuby* PopupHomeAdsRuby::getInstance() {
    return SingletonPopup<PopupHomeAdsRuby>::getInstance(kTemplatePath, "PopupHomeAdsRuby");
}

void PopupHomeAdsRuby::Show() {
    SingletonPopup<PopupHomeAdsRuby>::Show();
    // Worked out once per Show and stored, so the request after the advert asks for the amount the
    // player saw, even if the level has changed since. At level 3 the default formula gives 30.
    rubyCanClaim = LevelFormula("home_ads_ruby", "player_level*10");
    hub::SetLabel(txtRuby, std::to_string(rubyCanClaim));
    MVGameLog::LogEvent(MVGameLogCode::show_home_ads_ruby, nullptr);
}

void PopupHomeAdsRuby::ClickWatch() {
    engine::Handle<PopupHomeAdsRuby> self(this);
    MVAdUtils::ShowAds("home_ads", [self](bool watched) {
        if (self) self->WatchAdResult(watched);
    }, nullptr);
    MVGameLog::LogEvent(MVGameLogCode::watch_home_ads_ruby, nullptr);
}

void PopupHomeAdsRuby::WatchAdResult(bool adOk) {
    // Without a watched advert the popup stays as it is, and the player can try again.
    if (!adOk) return;
    engine::Handle<PopupHomeAdsRuby> self(this);
    RulesForwards::WatchAdsRuby(rubyCanClaim, [self](bool, int, auto reply) {
        // The follow-up waits for the reward to be presented. It refreshes the header and posts
        // the notification even if the popup has gone; only the removal needs it alive.
        HomeLinks::Get().showReward(reply ? reply->data : nullptr, [self] {
            RefreshHeader();
            // Runs before the notification, so listeners react after this opening has been
            // tracked.
            HomeUtils::TrackRubyAdsOpen();
            NotificationCenter::DefaultCenter()->PostNotification(self.Get(), GameEvent::EVENT_UPDATE_RUBY_ADS_BTN);
            if (self) self->RemovePopup();
        });
    });
}

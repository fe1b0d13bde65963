/*
 * Runs the offer to revive a fallen hero, from choosing which buttons to show to reporting the
 * outcome through three callbacks. Show stores the callbacks, starts the count-down and picks a
 * ticket, ruby or advert offer. Each choice first holds the count-down; a success calls back and
 * removes the popup, while a refusal lets the count go on. Reaching zero counts as a skip. Replies
 * to the ruby and advert requests arrive later, so they reach the popup through a handle and check
 * it first.
 */
#include "run_ui/PopupRevive.h"

#include <cmath>

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/ZoneTriggers.h"
#include "net/ErrorMgr.h"
#include "rules/GameTracking.h"
#include "rules/RulesForwards.h"
#include "rules/TaskCreator.h"
#include "run/GameDataManager.h"
#include "run_ui/PopupSettingInGame.h"
#include "services/MVGameLog.h"
#include "services/ads/AdMediationMgr.h"
#include "services/ads/MVAdUtils.h"
#include "services/segments/UserSegmentUtils.h"

namespace {
void SetShown(engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}
void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
// A missing game data row counts as no rubies, and Tickets treats it the same way, so the offers
// fall back to what a player with nothing would see.
int64_t Rubies() {
    auto data = DBHelper::GetGameData();
    return data ? data->ruby : 0;
}
int Tickets() {
    auto data = DBHelper::GetGameData();
    return data ? data->revive : 0;
}
}  // namespace

PopupRevive* PopupRevive::getInstance() {
    return SingletonPopup<PopupRevive>::getInstance(kTemplatePath, kObjectName);
}

void PopupRevive::OnEnable() {
    // Paired with the removal in OnDisable, so a hidden popup does not restart its count-down when
    // a shop closes.
    NotificationCenter::DefaultCenter()->AddObserver(this, GameConstants::GameEvent::EVENT_SHOP_CLOSE);
}

void PopupRevive::OnDisable() {
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameConstants::GameEvent::EVENT_SHOP_CLOSE);
}

// With the formula text given here, act index 2 makes 150 + 2 * 50 = 250. A formula that fails to
// parse leaves the configured default in place.
int PopupRevive::RubyPrice(int reviveCount) {
    GameDataManager* run = GameDataManager::getInstance();
    int price = DBHelper::GetConfigInt("revive_ruby_default", kDefaultRubyPrice);
    if (run->m_GameMode == GameMode::StoryMode) {
        CompiledFormula formula = MyUtils::ParseConfigFunc("revive_ruby", "150+act_index*50", {"act_index"});
        if (formula)
            price = static_cast<int>(std::floor(formula->Evaluate({static_cast<double>(run->GetStoryModeActIndex())})));
    }
    // Multiplies before dividing to stay in integers, which rounds down: 250 becomes 375 and 151
    // becomes 226. The raise starts at a reviveCount of 2.
    if (reviveCount > 1 && MonetizationManager::ShouldSpendRuby()) price = price * 15 / 10;
    return price;
}

void PopupRevive::Show(const std::string& location, Action onReviveSuccess, Action onReviveFail,
                       Action onReviveSkip, int timeCount, int reviveCount) {
    m_OnReviveSuccess = std::move(onReviveSuccess);
    m_OnReviveFail = std::move(onReviveFail);
    m_OnReviveSkip = std::move(onReviveSkip);
    revive_count = reviveCount;
    _location = location;
    time_count = timeCount;
    GetGameObject()->SetActive(true);
    m_ReviveContext += GameModeName(GameDataManager::getInstance()->m_GameMode);
    MVGameLog::LogEvent("revive_show", nullptr);
    StartCountDown(timeCount);
    ExternalModules::AdMediation::AdMediationMgr::CheckReloadRewardVideo();

    const int tickets = Tickets();
    // Tickets come first, but only while reviveCount is 0 or 1. From 2 on, a held ticket is
    // ignored and the ruby or advert offer appears.
    if (reviveCount < kMaxTicketRevives && tickets > 0) {
        ShowTicketOffer(tickets);
        return;
    }
    SetShown(m_BtnRevive.Get(), false);
    // Set before ShowRubyOffer, which uses the price for its label, its colour and the choice of
    // showing the advert button.
    ruby_require = RubyPrice(reviveCount);
    if (UserSegmentUtils::GetReviveType() != 1) {
        SetShown(m_BtnRuby.Get(), false);
        SetShown(m_BtnReviveAds.Get(), true);
        SetText(m_LbMsg, LanguageUtils::GetLocalizeString("save_me_desc_challenge", "Watch a video to revive"));
        return;
    }
    ShowRubyOffer();
}

void PopupRevive::ShowTicketOffer(int tickets) {
    SetShown(m_BtnRevive.Get(), true);
    SetShown(m_BtnRuby.Get(), false);
    SetShown(m_BtnReviveAds.Get(), false);
    SetText(m_LbMsg, LanguageUtils::GetLocalizeString("revive_ticket", "Use a revive ticket?"));
    SetText(m_LbReviveTicket, "<color='#00ff00'>" + std::to_string(tickets) + "</color>/1");
}

void PopupRevive::ShowRubyOffer() {
    SetShown(m_BtnRuby.Get(), true);
    // The advert stands beside the ruby button only for a reviveCount of 0 and a price within the
    // configured limit. With the default limit of 150, a price of 150 shows it and a price of 200
    // does not.
    const bool advert = revive_count <= 0 && DBHelper::GetConfigInt("revive_ruby_show_ad", kDefaultRubyShowAd) >= ruby_require;
    SetShown(m_BtnReviveAds.Get(), advert);
    SetText(m_txtRuby, std::to_string(ruby_require));
    UpdatePriceColor();
    SetText(m_LbMsg, LanguageUtils::GetLocalizeString("save_me_desc_ruby", "Spend rubies to revive"));
}

void PopupRevive::UpdatePriceColor() {
    // Uses the same strict comparison as ClickRuby, so a balance equal to the price is white and
    // can be spent.
    if (m_txtRuby) m_txtRuby->SetColor(Rubies() < ruby_require ? engine::Color::Red() : engine::Color::White());
}

// ---- Count-down ----

void PopupRevive::StartCountDown(int timeCount) {
    m_PauseCountDown = false;
    // Two routines running at once would both lower m_TimeCount and the offer would lapse early,
    // so the old one is stopped first.
    if (m_CountDown.IsRunning()) StopCoroutine(m_CountDown);
    m_CountDown = StartCoroutine(ICountDown(timeCount));
}

void PopupRevive::ShowCount() { SetText(m_LbCoolDown, std::to_string(m_TimeCount)); }

engine::Routine PopupRevive::ICountDown(int timeCount) {
    m_TimeCount = timeCount;
    while (true) {
        // Tested at the top, so the zero stays visible for its second before the skip. From 5 the
        // label reads 4, 3, 2, 1, 0 with a one-second wait after each, five seconds in all; a
        // start of zero or less skips without showing a number.
        if (m_TimeCount <= 0) {
            MVGameLog::LogAdEvent("save_me_skip", m_ReviveContext, nullptr);
            OnReviveSkip();
            co_return;
        }
        // While held, the loop keeps turning once a second and shows the same number again, so
        // releasing the flag is enough to carry on.
        if (!m_PauseCountDown) --m_TimeCount;
        ShowCount();
        co_await engine::WaitForSecondsRealtime(1);
    }
}

// ---- Choices ----

void PopupRevive::ClickRevive() {
    m_PauseCountDown = true;
    // A ticket is spent only when one is held.
    if (Tickets() <= 0) {
        engine::LogWarning("Revive by ticket without a ticket");
        m_PauseCountDown = false;
        return;
    }
    // Copied because OnRequestReviveSuccess removes the popup; nothing after that call reads a
    // member. The revive thus takes effect before the reply to the ticket request arrives.
    const std::string location = _location;
    OnRequestReviveSuccess();
    RulesForwards::UsingRevive(location, [](bool ok, int code, auto) {
        GameDataManager::getInstance()->m_ReviveCount += 1;
        engine::LogInfo("Using revive {} {}", ok, code);
        MVGameLog::LogEvent("revive_free", nullptr);
    });
}

void PopupRevive::ClickRuby() {
    m_PauseCountDown = true;
    if (Rubies() < ruby_require) {
        MVGameLog::LogAdEvent("revive_gem_to_shop", m_ReviveContext, nullptr);
        // The count-down stays held until the shop closes.
        if (s_OpenRubyShop.IsInstalled())
            s_OpenRubyShop();
        else
            OnShopClose();
        return;
    }
    PopupLoading::Show("Loading");
    engine::Handle<PopupRevive> self(this);
    // Keeps the amount fixed for the request, the run's ruby total and the log, even if
    // ruby_require changes before the reply.
    const int price = ruby_require;
    RulesForwards::UsingReviveRuby(price, revive_count, [self, price](bool ok, int, auto reply) {
        PopupLoading::Hide();
        if (!self) return;
        // The call can fail, bring no reply, or bring one without success. In each case the popup
        // stays, and the count-down goes on only after the error's callback has run.
        if (!ok || !reply || reply->success <= 0) {
            ErrorMgr::ShowError(reply.get(), [self] {
                if (self) self->m_PauseCountDown = false;
            });
            return;
        }
        MVGameLog::LogAdEvent("save_me_ruby_click", self->m_ReviveContext, nullptr);
        GameDataManager* run = GameDataManager::getInstance();
        run->m_ReviveRuby += price;
        run->m_ReviveCountByRuby += 1;
        if (self->m_OnReviveSuccess) self->m_OnReviveSuccess();
        MVGameLog::LogEvent("revive_gem", LogData{{"revive_count", LogValue(self->revive_count)},
                                                  {"ruby_spend", LogValue(price)}});
        // Comes last, because the lines before it still read the callbacks and the revive count
        // from the popup.
        self->RemovePopup();
    });
}

void PopupRevive::ClickWatchAds() {
    m_PauseCountDown = true;
    PopupLoading::Show("Loading");
    MVGameLog::LogAdEvent("save_me_ad_click", m_ReviveContext, nullptr);
    engine::Handle<PopupRevive> self(this);
    MVAdUtils::ShowAds("revive", [self](bool completed) {
        PopupLoading::Hide();
        if (!self) return;
        if (!completed) {
            // The run stays paused behind the offer: only a watched advert revives and resumes.
            self->m_PauseCountDown = false;
            if (self->m_OnReviveFail) self->m_OnReviveFail();
            return;
        }
        // Hiding the settings popup also resumes the run, so it happens before the success
        // callback. GetIfExists avoids creating one merely to hide it.
        if (PopupSettingInGame* settings = PopupSettingInGame::GetIfExists()) settings->Hide();
        if (self->m_OnReviveSuccess) self->m_OnReviveSuccess();
        TaskCreator::AddTaskUpdateGameData("", 0);
        MVGameLog::LogEvent("revive_ads", LogData{{"revive_count", LogValue(self->revive_count)}});
        GameTracking::TrackRewardAds(DBHelper::GetGameData().get(), "revive");
        self->RemovePopup();
    }, nullptr);
}

// Reached both from the count-down at zero and by its bound method name, so a lapse and a
// deliberate skip end alike.
void PopupRevive::OnReviveSkip() {
    if (m_OnReviveSkip) m_OnReviveSkip();
    MVGameLog::LogEvent("revive_cancel", nullptr);
    RemovePopup();
}

void PopupRevive::OnRequestReviveSuccess() {
    PopupLoading::Hide();
    if (m_OnReviveSuccess) m_OnReviveSuccess();
    MVGameLog::LogAdEvent("save_me_revive", m_ReviveContext, nullptr);
    RemovePopup();
}

// Unlike an advert that was not completed, which leaves the offer open, this failure closes it.
void PopupRevive::OnRequestReviveFail() {
    PopupLoading::Hide();
    m_PauseCountDown = false;
    if (m_OnReviveFail) m_OnReviveFail();
    RemovePopup();
}

void PopupRevive::OnShopClose() {
    // The balance may have changed in the shop, so the price colour is worked out again.
    UpdatePriceColor();
    StartCountDown(time_count);
    // Puts the full time back on the label after the restart, since the routine lowers the count
    // before it first shows it. StartCountDown has already released the hold set by ClickRuby.
    m_TimeCount = time_count;
    ShowCount();
}

#pragma once
// The offer of a second life to a fallen hero: by a revive ticket, by rubies or by a rewarded advert, with
// a count-down after which the offer lapses and the run ends. The play scene asks CanShowRevive when the
// hero dies; it answers no, so this popup is not shown in this game.
#include <functional>
#include <string>

#include "engine/core/ConnectionPoint.h"
#include "app/NotificationCenter.h"
#include "app/Singleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class PopupRevive : public SingletonPopup<PopupRevive> {
    ENGINE_METHODS(PopupRevive, engine::Component, {"ClickRevive", &PopupRevive::ClickRevive},
                   {"ClickRuby", &PopupRevive::ClickRuby}, {"ClickWatchAds", &PopupRevive::ClickWatchAds},
                   {"OnReviveSkip", &PopupRevive::OnReviveSkip},
                   {"OnShopClose", &PopupRevive::OnShopCloseEvent})
public:
    using Action = std::function<void()>;
    static constexpr const char* kTemplatePath = "Prefabs/UI/Common/PopupRevive";
    static constexpr const char* kObjectName = "PopupRevive";
    static constexpr const char* kContext = "save_me";
    static constexpr int kDefaultRubyPrice = 150;
    static constexpr int kDefaultRubyShowAd = 150;
    static constexpr int kMaxTicketRevives = 2;

    engine::Handle<engine::Text> m_LbCoolDown, m_LbMsg;
    Action m_OnReviveSuccess, m_OnReviveFail, m_OnReviveSkip;
    int32_t m_TimeCount = 5;
    std::string m_ReviveContext = kContext;
    bool m_PauseCountDown = false;
    engine::Handle<engine::Button> m_BtnReviveAds, m_BtnRevive, m_BtnRuby;
    engine::Handle<engine::Text> m_LbReviveTicket;
    engine::Handle<engine::Text> m_txtRuby;
    int32_t ruby_require = 0;
    int32_t revive_count = 0;
    std::string _location;
    int32_t time_count = 0;

    // The in-run shop the ruby choice opens when rubies are short; when nothing is installed the shop
    // counts as closed at once.
    // The shop popup on its ruby offers; declared by that popup once it is built. Until then the
    // count-down resumes at once.
    static inline engine::ConnectionPoint<void()> s_OpenRubyShop{"PopupRevive.s_OpenRubyShop", [] {},
                                                                  engine::Declaration::ByInstaller};

    static PopupRevive* getInstance();
    // The offer is switched off in this game.
    static bool CanShowRevive() { return false; }

    void Show(const std::string& location, Action onReviveSuccess, Action onReviveFail, Action onReviveSkip,
              int timeCount, int reviveCount);
    void ClickRevive();
    void ClickRuby();
    void ClickWatchAds();
    void OnReviveSkip();
    void OnRequestReviveSuccess();
    void OnRequestReviveFail();
    void OnShopClose();

    // The ruby price of a revive: the act's formula in story mode, the default elsewhere, raised by half
    // for a player who favours spending rubies once more than one revive was used.
    static int RubyPrice(int reviveCount);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShopCloseEvent(NotificationCenter::Notification&) { OnShopClose(); }
    engine::Routine ICountDown(int timeCount);
    void StartCountDown(int timeCount);
    void ShowTicketOffer(int tickets);
    void ShowRubyOffer();
    void UpdatePriceColor();
    void ShowCount();
    engine::Coroutine m_CountDown;
};

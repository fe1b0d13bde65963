#pragma once
// The feedback form and the ruby reward offered after an interstitial advert.
#include <functional>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "engine/ui/InputField.h"

struct OfferData;

class PopupFeedback : public SingletonPopup<PopupFeedback> {
    ENGINE_METHODS(PopupFeedback, engine::Component, {"OnClickSend", &PopupFeedback::OnClickSend},
                   {"ClickHide", &PopupFeedback::ClickHide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupFeedback";
    static constexpr const char* kName = "PopupFeedback";

    engine::Handle<engine::InputField> txtContent;
    std::function<void()> _onSubmit;

    static PopupFeedback* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(std::function<void()> OnCloseAction);
    // Sends a non-empty text; the popup closes when the server answers, whatever the answer.
    void OnClickSend();
    void ClickHide();
};

class PopupInterRewards : public SingletonPopup<PopupInterRewards> {
    ENGINE_METHODS(PopupInterRewards, engine::Component, {"ClickReceive", &PopupInterRewards::ClickReceive},
                   {"Close", &PopupInterRewards::Close})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupInterRewards";
    static constexpr const char* kName = "PopupInterRewards";

    engine::Handle<engine::GameObject> rewardHolder;
    std::function<void(bool)> actionNext;
    std::shared_ptr<OfferData> _offerData;
    std::string _location = "";

    static PopupInterRewards* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    // Remote "ruby_inter_reward" (default 0) above 0.
    static bool CanShow();
    void ShowReward(const std::string& location, std::function<void(bool)> nextAction);
    void LoadReward();
    // Grants the ruby; a refused grant leaves the popup open and changes nothing.
    void ClickReceive();
    void Close();
};

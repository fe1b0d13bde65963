/*
 * Runs two popups that hand control back to their caller through a stored action. The feedback
 * form waits for the server before it closes, while the ruby reward is granted first, then closes
 * and plays the reveal. On closing, the action is moved to a local variable before RemovePopup and
 * called after it, so it no longer depends on the popup.
 */
#include "home/ui_kit/ServicePopups.h"

#include "app/Constants.h"
#include "app/DevScreens.h"
#include "app/GameEvent.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "home/ui_kit/HeaderLink.h"
#include "home/ui_kit/RewardShower.h"
#include "net/APIHelper.h"
#include "rules/OfflineLogic.h"
#include "services/remote_config/MyFirebase.h"

// --- PopupFeedback -----------------------------------------------------------------------------------

void PopupFeedback::Show(std::function<void()> OnCloseAction) {
    Show();
    _onSubmit = std::move(OnCloseAction);
}

void PopupFeedback::OnClickSend() {
    const std::string content = txtContent ? txtContent->GetText() : std::string();
    // Empty text sends nothing and leaves the form open; text made only of spaces still counts as
    // content.
    if (content.empty()) return;
    PopupLoading::Show("Saving...");
    FeedbackData data;
    auto gameData = DBHelper::GetGameData();
    // Without game data the report still goes out, with level 0 and an empty segment.
    data.level = gameData ? gameData->level : 0;
    data.segment = gameData && gameData->data ? gameData->data->user_segment : std::string();
    data.platform = MyUtils::GetCurrentRuntimePlatform();
    data.version_code = std::to_string(Constants::APP_VERSION_CODE);
    data.app_version = BuildInfo::APP_VERSION;
    engine::Handle<PopupFeedback> self(this);
    APIHelper::SendFeedback(content, data, [self](bool, int, auto) {
        PopupLoading::Hide();
        // The popup may be destroyed while the request runs. The handle is then empty and the
        // submit action is not called, but the loading cover has already been hidden.
        if (!self) return;
        auto onClose = std::move(self->_onSubmit);
        self->RemovePopup();
        if (onClose) onClose();
    });
}

void PopupFeedback::ClickHide() {
    auto onClose = std::move(_onSubmit);
    RemovePopup();
    if (onClose) onClose();
}

// --- PopupInterRewards -------------------------------------------------------------------------------

namespace {
// Takes the reward and the action by value, so both live in the coroutine after the popup is gone.
// The money notification and header refresh wait for the reveal to close, and the caller continues
// last.
engine::Task<void> PresentInterReward(std::shared_ptr<DataServices::API::Response::BaseRewardData> granted,
                                      std::function<void(bool)> next) {
    // The true argument disables go-to-chest; disableChest keeps its default of false, so the
    // reveal is still allowed.
    RewardShower shower(std::move(granted), true);
    engine::Task<OpenNextAction> shown = shower.ShowReward();
    co_await shown;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameConstants::GameEvent::UPDATE_MONEY);
    HeaderLink::UpdateUI();
    if (next) next(true);
}
}  // namespace

bool PopupInterRewards::CanShow() {
    return MyFirebase::GetRemoteConfigInt(MyFirebase::RUBY_INTER_REWARD, 0) > 0;
}

void PopupInterRewards::ShowReward(const std::string& location, std::function<void(bool)> nextAction) {
    _location = location;
    actionNext = std::move(nextAction);
    Show();
    LoadReward();
}

void PopupInterRewards::LoadReward() {
    // ClickReceive later grants from this same object, so the offer shown and the offer granted
    // are one.
    _offerData = std::make_shared<OfferData>();
    _offerData->ruby = MyFirebase::GetRemoteConfigInt(MyFirebase::RUBY_INTER_REWARD, 0);
    if (rewardHolder) OfferMgr::Show(_offerData.get(), rewardHolder->GetTransform(), false, nullptr);
}

void PopupInterRewards::ClickReceive() {
    if (!_offerData) {
        Close();
        return;
    }
    auto reply = OfflineLogic::ReceiveInterReward(_offerData.get(), _location);
    if (!reply || reply->success != 1) return;
    auto next = std::move(actionNext);
    RemovePopup();
    // Nothing awaits the presentation; the caller learns of its end through next.
    [[maybe_unused]] auto presented = PresentInterReward(reply->data, std::move(next));
}

void PopupInterRewards::Close() {
    // Closing without receiving also passes true, so the caller continues in both cases.
    auto next = std::move(actionNext);
    RemovePopup();
    if (next) next(true);
}

/*
 * Turns granted reward data into a chest result and plays it as a coroutine. ShowReward makes the
 * copy, Present waits for the chosen reveal, and the level-up check follows whether or not a
 * reveal was shown.
 */
#include "home/ui_kit/RewardShower.h"

#include "economy/PopupChestOpen.h"
#include "net/APIHelper.h"
#include "services/remote_config/MyFirebase.h"

std::shared_ptr<ChestResultData> RewardShower::GetChestResultData(const BaseRewardData* data) {
    auto copy = std::make_shared<ChestResultData>();
    // Null data gives an empty result, not a null pointer.
    if (data) copy->ImportFrom(*data);
    return copy;
}

engine::Task<OpenNextAction> RewardShower::ShowReward() {
    auto copy = GetChestResultData(data.get());
    copy->disableGoToChest = disableGoToChest;
    // Present is static and takes its arguments by value, so the suspended coroutine does not need
    // this object.
    return Present(std::move(copy), disableChest);
}

engine::Task<OpenNextAction> RewardShower::Present(std::shared_ptr<ChestResultData> copy, bool disableChest) {
    OpenNextAction result = OpenNextAction::None;
    if (!disableChest) {
        const int openType = MyFirebase::GetRemoteConfigInt(kChestOpenTypeKey, kDefaultChestOpenType);
        // Open types other than 0 and 1 show no reveal, and the result stays None.
        if (openType == 0) {
            engine::Task<OpenNextAction> reveal = PopupChestOpen::ShowAnimRevealAsync(kTitle, copy, kSortOrder);
            result = co_await reveal;
        } else if (openType == 1) {
            engine::Task<OpenNextAction> reveal = PopupChestOpen2::ShowAnimRevealAsync(kTitle, copy, kSortOrder);
            result = co_await reveal;
        }
    }
    APIHelper::CheckAccountLevelUp();
    co_return result;
}

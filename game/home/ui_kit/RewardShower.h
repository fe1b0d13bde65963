#pragma once
// The one way a granted reward is presented: the chest-reveal popup chosen by remote configuration, then,
// when the experience now allows a new account level, the server level-up and its popup. The await ends
// when the reveal closes, before the level-up popup (if any) shows.
#include <memory>

#include "economy/ChestResultData.h"
#include "engine/core/Task.h"
#include "net/BaseResponse.h"

class RewardShower {
public:
    using BaseRewardData = DataServices::API::Response::BaseRewardData;
    static constexpr const char* kChestOpenTypeKey = "chest_open_type";
    static constexpr int kDefaultChestOpenType = 1;
    static constexpr const char* kTitle = "result";
    static constexpr int kSortOrder = 7;

    std::shared_ptr<BaseRewardData> data;
    bool disableGoToChest = false;
    bool disableChest = false;  // true: no reveal, only the level-up check

    RewardShower(std::shared_ptr<BaseRewardData> data, bool disableGoToChest)
        : data(std::move(data)), disableGoToChest(disableGoToChest) {}

    engine::Task<OpenNextAction> ShowReward();
    static std::shared_ptr<ChestResultData> GetChestResultData(const BaseRewardData* data);

private:
    static engine::Task<OpenNextAction> Present(std::shared_ptr<ChestResultData> copy, bool disableChest);
};

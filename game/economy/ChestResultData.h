#pragma once
// What a chest-reveal popup shows and what the player chose when it closed.
#include "net/BaseResponse.h"

enum class OpenNextAction { None = 0, GoToChest = 1, ChangeItem = 2 };

struct ChestResultData : DataServices::API::Response::BaseRewardData {
    bool disableGoToChest = false;
    bool showBtnChange = false;
};

#pragma once
// Draws reward bundles as rows of reward cells.
#include <functional>
#include <vector>

#include "data/ItemRewardData.h"

namespace engine {
class Transform;
}
struct OfferData;
class ItemReward;

class OfferMgr {
public:
    using ClickAction = std::function<void(ItemReward*)>;

    // Replaces the children of `holder` with one reward cell per line of the bundle (none for a null
    // bundle). A missing cell template is logged and draws nothing.
    static void Show(const OfferData* offer, engine::Transform* holder, bool hideText, ClickAction onClick);
    static void Show(const std::vector<ItemRewardData>& lines, engine::Transform* holder, bool hideText,
                     ClickAction onClick);
};

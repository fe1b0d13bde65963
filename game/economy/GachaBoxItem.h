#pragma once
// The preview of what a box or bundle gives: a chest when the box names one, else one reward cell per
// line of the box opened once for display (nothing is granted).
#include <memory>
#include <string>

#include "data/OfferData.h"
#include "data/tables/GachaTables.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ChestAnimation;
class ItemReward;

class GachaBoxItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> layoutHolder;
    engine::Handle<ChestAnimation> chestAnim;
    std::string gachaBoxId;
    RowList<DBGachaBox> _listGachaBox;
    std::shared_ptr<OfferData> _ResultOffer;
    std::string _gachaBoxId;

    void Start() override;
    void ShowGachaBox(const std::string& boxId);
    void ShowOfferData(const OfferData* offer);
    void ShowRewardString(const std::string& reward);
    static void ClickItemAction(ItemReward* cell);
};

/*
 * Previews a box or bundle as either a chest or a row of reward cells, with one of the two holders
 * in use at a time. Start and ShowRewardString lead to ShowGachaBox for box ids; other reward
 * strings become an offer for ShowOfferData. Cells report clicks to the static ClickItemAction.
 */
#include "economy/GachaBoxItem.h"

#include "data/DBHelper.h"
#include "economy/ChestAnimation.h"
#include "economy/GachaManager.h"
#include "economy/ItemReward.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "home/HubUi.h"
#include "home/ui_kit/SharedPopups.h"

void GachaBoxItem::Start() {
    if (!gachaBoxId.empty()) ShowGachaBox(gachaBoxId);
}

void GachaBoxItem::ShowGachaBox(const std::string& boxId) {
    _gachaBoxId = boxId;
    _listGachaBox = DBHelper::GetListGachaBox(boxId);
    std::string chestType;
    // The first row with an icon decides the chest, and the box is then not opened at all.
    for (const auto& row : _listGachaBox)
        if (row && !row->icon.empty()) {
            chestType = row->icon;
            break;
        }
    if (!chestType.empty()) {
        hub::SetShown(layoutHolder, false);
        // ShowAnim activates the chest's object itself, so no SetShown call is needed here.
        if (chestAnim) chestAnim->ShowAnim(chestType);
        return;
    }
    hub::SetShown(chestAnim, false);
    hub::SetShown(layoutHolder, true);
    // Kept in a member because the cells are built from a raw pointer to it. Amounts are those of
    // this one draw.
    _ResultOffer = GachaManager::OpenGachaBox(boxId, 1, 0, std::nullopt);
    if (layoutHolder) OfferMgr::Show(_ResultOffer.get(), layoutHolder->GetTransform(), false, &GachaBoxItem::ClickItemAction);
}

void GachaBoxItem::ShowOfferData(const OfferData* offer) {
    hub::SetShown(layoutHolder, true);
    hub::SetShown(chestAnim, false);
    if (layoutHolder) OfferMgr::Show(offer, layoutHolder->GetTransform(), false, &GachaBoxItem::ClickItemAction);
}

void GachaBoxItem::ShowRewardString(const std::string& reward) {
    if (reward.empty()) return;
    // Boxes are tested first because GetBPOffer does not open a box by its id.
    if (!DBHelper::GetListGachaBox(reward).empty()) return ShowGachaBox(reward);
    auto offer = GachaManager::GetBPOffer(reward);
    ShowOfferData(offer.get());
}

void GachaBoxItem::ClickItemAction(ItemReward* cell) {
    if (!cell) return;
    std::string info = cell->GetInfo();
    if (info.empty()) return;
    if (PopupTooltip* tooltip = PopupTooltip::getInstance()) tooltip->ShowInfo(info, cell->GetGameObject());
}

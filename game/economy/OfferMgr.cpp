#include "economy/OfferMgr.h"

#include "app/MyUtils.h"
#include "content/GameUtils.h"
#include "data/OfferData.h"
#include "economy/ItemReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void OfferMgr::Show(const OfferData* offer, engine::Transform* holder, bool hideText, ClickAction onClick) {
    Show(OfferData::GetListItemRewardData(offer), holder, hideText, std::move(onClick));
}

void OfferMgr::Show(const std::vector<ItemRewardData>& lines, engine::Transform* holder, bool hideText,
                    ClickAction onClick) {
    if (!holder) return;
    MyUtils::RemoveAllChildrenObject(holder);
    if (lines.empty()) return;
    auto cellTemplate = GameUtils::LoadPrefabUI("ItemReward", ItemReward::kTemplatePath);
    if (!cellTemplate) {
        engine::LogError("Reward cell template missing: {}", ItemReward::kTemplatePath);
        return;
    }
    for (const ItemRewardData& line : lines) {
        engine::GameObject* cell = engine::Instantiate(cellTemplate, holder);
        auto* item = cell->GetComponent<ItemReward>();
        if (!item) continue;
        item->SetData(line, hideText);
        item->onClick = onClick;
    }
}

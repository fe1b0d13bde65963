#include "economy/ItemReward.h"

#include "content/GameUtils.h"
#include "engine/core/GameObject.h"

std::string ItemReward::IconName(int rewardType) {
    switch (static_cast<RewardType>(rewardType)) {
        case RewardType::gold: return "gold";
        case RewardType::exp: return "exp";
        case RewardType::ruby: return "ruby";
        case RewardType::stamina: return "stamina";
        case RewardType::bp_token: return "bp_token";
        case RewardType::medal: return "medal";
        case RewardType::revive: return "revive";
        case RewardType::element: return "element";
        case RewardType::key: return "key";
        case RewardType::chest: return "chest";
        default: return "item";
    }
}

std::shared_ptr<const engine::Sprite> ItemReward::LoadIcon(const ItemRewardData& line) {
    if (line.type == static_cast<int>(RewardType::equipment) && line.e_name_code && !line.e_name_code->empty())
        if (auto picture = GameUtils::LoadEquipmentImage(*line.e_name_code)) return picture;
    const std::string name = IconName(line.type);
    return GameUtils::LoadImage(name, kIconPath + name);
}

void ItemReward::SetData(const ItemRewardData& line, bool hideText) {
    data = line;
    if (imgIcon) imgIcon->SetSprite(std::const_pointer_cast<engine::Sprite>(LoadIcon(line)));
    if (txtCount) txtCount->SetText(line.hide_count ? std::string() : "x" + std::to_string(line.count));
    if (txtName) {
        txtName->GetGameObject()->SetActive(!hideText);
        txtName->SetText(line.display_name.value_or(line.display_name_code.value_or("")));
    }
}

void ItemReward::OnClick() {
    if (onClick) onClick(this);
}

#pragma once
// One reward cell: the icon of a reward line and its count (or its name). Reward popups draw one cell
// per granted line; the flying-icon effect reads the cell's line to know what flies where.
#include <functional>
#include <memory>
#include <string>

#include "data/ItemRewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class ItemReward : public engine::Component {
    ENGINE_METHODS(ItemReward, engine::Component, {"OnClick", &ItemReward::OnClick})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Common/ItemReward";
    static constexpr const char* kIconPath = "Images/Icon/Reward/";

    ItemRewardData data;
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtCount;
    engine::Handle<engine::Text> txtName;
    std::function<void(ItemReward*)> onClick;

    // Shows the line: its icon, "x" + count (nothing when the line hides its count) and, unless
    // `hideText`, its display name.
    void SetData(const ItemRewardData& line, bool hideText);
    void OnClick();

    // The icon of a reward line: the item's own picture for equipment, else the icon of its type.
    static std::shared_ptr<const engine::Sprite> LoadIcon(const ItemRewardData& line);
    // The icon file of a reward type ("gold", "ruby", ...).
    static std::string IconName(int rewardType);
};

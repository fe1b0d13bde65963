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

class ChestAnimation;

class ItemReward : public engine::Component {
    ENGINE_METHODS(ItemReward, engine::Component, {"OnClick", &ItemReward::OnClick})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Items/ItemReward";
    static constexpr const char* kIconPath = "Images/Icon/Reward/";

    ItemRewardData data;
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtCount;
    engine::Handle<engine::Text> txtName;
    std::function<void(ItemReward*)> onClick;
    // The fixed icons and backgrounds the kinds of line switch between.
    engine::Handle<engine::GameObject> icon_gold, icon_ruby, icon_stamina, icon_EventItem, icon_Spin;
    engine::Handle<engine::GameObject> bgTextCount, icon_shard, normalBg, battlePassBG;
    engine::Handle<engine::Image> itemBg;
    engine::Handle<ChestAnimation> chestAnim;
    bool m_BeBPReward = false;

    // Draws `data` by its kind: picture, fixed icon or chest, count (abbreviated; "∞" for unlimited
    // stamina) and count background.
    void UpdateUI(bool showAnim);
    void ShowBPBG();

    // Shows the line: its icon, "x" + count (nothing when the line hides its count) and, unless
    // `hideText`, its display name.
    void SetData(const ItemRewardData& line, bool hideText);
    void OnClick();
    // The localised title and information text of the line; empty where its kind has none.
    std::string GetNameTitle() const;
    std::string GetInfo() const;
    // The title and information keys of a line (a key without translation shows itself).
    static std::string TitleKey(const ItemRewardData& line);
    static std::string InfoKey(const ItemRewardData& line);

    // The icon of a reward line: the item's own picture for equipment, else the icon of its type.
    static std::shared_ptr<const engine::Sprite> LoadIcon(const ItemRewardData& line);
    // The icon file of a reward type ("gold", "ruby", ...).
    static std::string IconName(int rewardType);
};

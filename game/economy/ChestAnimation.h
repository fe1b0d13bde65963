#pragma once
// A chest on screen: its idle loop and its opening. The chest type picks the skin of the chest skeleton.
#include <string>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "hero/HeroClass.h"


class ChestAnimation : public engine::Component {
public:
    static constexpr const char* kIdleAnim = "idle";
    static constexpr const char* kOpenAnim = "open";

    std::string m_ChestType;
    engine::Handle<engine::anim::SkeletonGraphic> skeleton;  // empty: the graphic on this object

    void ShowAnim(const std::string& chestType);
    // Plays the opening once, then the idle loop.
    void ShowOpenAnim(const std::string& chestType, ItemRarity rarity);
    ItemRarity m_Rarity = ItemRarity::Common;

private:
    engine::anim::AnimationState* Prepare(const std::string& chestType);
};

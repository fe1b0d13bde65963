#pragma once
// A chest on screen: its idle loop and its opening, by chest type, and the "item" event of the opening
// that reveals the content. A chest object without a skeleton shows the still picture of its type and
// raises the reveal event once the opening's time has passed.
#include <functional>
#include <string>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "hero/HeroClass.h"

class ChestAnimation : public engine::Component {
public:
    static constexpr const char* kPicturePath = "Images/Chest/";
    // How long a chest without a skeleton takes to open.
    static constexpr float kStillOpenSeconds = 0.5f;

    engine::Handle<engine::anim::SkeletonGraphic> skeleton;  // the chest's graphic; empty: the one on this object
    std::string eventName = "item";
    std::function<void()> OnAnimEvent;
    std::string m_ChestType = "ChestWood";
    ItemRarity m_Rarity = ItemRarity::Common;

    // The idle and opening animation of a chest type.
    static std::string IdleAnim(const std::string& chestType);
    static std::string OpenAnim(const std::string& chestType);

    void ShowAnim(const std::string& chestType);
    // Plays the opening once; its "item" event calls OnAnimEvent. `rarity` is not used.
    void ShowOpenAnim(const std::string& chestType, ItemRarity rarity);
    void HandleEvent(const std::string& name);
    void ChangeAlpha(float alpha);

private:
    engine::anim::SkeletonGraphic* Graphic();
    engine::anim::AnimationState* Prepare(const std::string& chestType);
    engine::Routine OpenWithoutSkeleton();
};

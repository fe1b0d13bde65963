#pragma once
// A hero standing on a screen of the interface: its own skeleton, in the skin the player chose, playing
// its appear and then its dance, as the hero object does when it is shown off. The skeleton and skin are
// those of the hero's character template; when a hero has none the portrait is shown instead.
#include <string>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class HeroModel;

class HeroSkeletonView : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonGraphic> skelGraphic;
    engine::Handle<engine::Image> portrait;  // the fallback picture

    // Shows the hero in the skin of that skin row ("" for the hero's own look); false when the portrait
    // had to stand in.
    bool ShowHero(const HeroModel& hero, const std::string& skinNameCode);
    // A locked hero stands greyed.
    void SetTint(engine::Color color);
    const std::string& ShownSkeleton() const { return m_Skeleton; }
    const std::string& ShownSkin() const { return m_Skin; }
    const std::string& PlayingAnimation() const;

private:
    bool ShowPortrait(const HeroModel& hero);
    std::string m_Skeleton, m_Skin, m_NameCode;
    engine::Color m_Tint = engine::Color::White();
};

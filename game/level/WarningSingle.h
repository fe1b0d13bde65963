#pragma once
// A pooled marker that shows where something is about to land: it plays its animation at a chosen size
// and goes back to its pool after a while.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}

class WarningSingle : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    std::string m_AnimName;
    engine::Vec3 m_FirstScale{1, 1, 1};

    // Reads the starting animation and the scale the template gave.
    void Awake() override;
    void Show(float scale, bool loop, float timeShow);
};

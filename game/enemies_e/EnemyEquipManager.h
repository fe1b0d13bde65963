#pragma once
// The skin and attachments an enemy wears: its skeleton takes the named skin, and each attachment
// listed on the template is put into its slot over it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}

class EnemyEquipManager : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;  // template, else the one below it
    // Parallel lists: slot names and the attachment each slot wears over the skin.
    std::vector<std::string> m_Slots;
    std::vector<std::string> m_Attachments;

    // False when the skeleton lacks the skin.
    bool SetSkin(const std::string& skin);

    void Awake() override;
};

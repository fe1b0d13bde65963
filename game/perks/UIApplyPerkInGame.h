#pragma once
// The banner at the top of the play screen that names a perk just applied, with its icon and
// description. It scales in, fades its texts in, stays for the given time (0: until hidden) and leaves.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class AnimShowUI;
class PerkModel;

class UIApplyPerkInGame : public engine::Component {
public:
    static constexpr const char* kPath = "Prefabs/UI/InGame/UIApplyPerkInGame";
    static constexpr const char* kName = "UIApplyPerkInGame";
    static constexpr float kStepSeconds = 0.15f;

    static inline engine::Handle<UIApplyPerkInGame> instance;

    engine::Handle<engine::Text> lbMsg, lbTitle;
    engine::Color currentColor;
    std::shared_ptr<PerkModel> m_PerkData;
    engine::Handle<engine::Image> m_ImgPerk;
    std::vector<engine::Handle<AnimShowUI>> m_ListAnim;

    // The live banner, else one built from its template; nullptr (logged) without a template.
    static UIApplyPerkInGame* getInstance();
    static void Show(const std::shared_ptr<PerkModel>& perk, float duration);
    // Hides the live banner at once, ending its animation; nothing when there is none.
    static void ForceHide();

    void Awake() override;
    void OnDestroy() override;

private:
    void DoShow(const std::shared_ptr<PerkModel>& perk, float duration);
    void DoForceHide();
    void SetTextAlpha(float alpha);
    bool m_AnimsCollected = false;
    int m_SceneCallback = 0;
};

#pragma once
// The boss banners of a run: the warning shown while a boss enters, and the "fight" banner that ends the
// boss intro and hands the fight over.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::anim {
class SkeletonGraphic;
}

class UIBossWarning : public engine::Component {
public:
    ENGINE_METHODS(UIBossWarning, engine::Component, {"HideWarning", &UIBossWarning::HideWarning})
    static constexpr float kShowSeconds = 3;

    engine::Handle<engine::anim::SkeletonGraphic> m_AnimWarning;

    void ShowWarning();
    void HideWarning();
    void Hide() { HideWarning(); }
};

class UIFight : public engine::Component {
public:
    ENGINE_METHODS(UIFight, engine::Component, {"IFinish", &UIFight::IFinish})
    static constexpr const char* kTemplatePath = "Prefabs/UI/InGame/UIFight";

    static inline engine::Handle<UIFight> instance;
    engine::Handle<engine::anim::SkeletonGraphic> m_Anim;
    std::function<void()> m_OnFinish;

    // The instance, else one made from its template; nullptr when the template is missing.
    static UIFight* getInstance();
    void Awake() override;
    void Start() override;
    void Show(std::function<void()> onFinish);
    void OnFinish() { StartCoroutine(IFinish()); }
    engine::Routine IFinish();
};

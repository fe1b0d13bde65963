#pragma once
// The two kinds of level volume of the in-run tutorial.
//
// TutTrigger starts or ends one tutorial step when the hero walks in. A start volume marks its step as
// seen in the preferences ("show_tut_<Code>"); one that does not loop then shrinks away in later runs,
// while an end volume always fires, so a step started elsewhere still ends. Each volume fires once per
// level load.
//
// TipTrigger shows a hint text on the guide banner the first time the hero walks in; the preference
// named after the hint's code counts how often it was shown, and with FORCE_SHOW it shows every time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "tutorial/TutCode.h"

namespace engine {
class Collider2D;
}
class HeroController;

class TutTrigger : public engine::Component {
public:
    TutCode m_TutCode = TutCode::None;
    TriggerPhase m_TriggerPhase = TriggerPhase::StartTut;
    engine::Handle<HeroController> m_Hero;
    engine::Handle<engine::Collider2D> m_Collider;
    float m_DelayTime = 0;
    bool CAN_LOOP = true;
    bool m_IsLockControl = false;
    bool m_Triggered = false;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Scale 1 and contacts on, or scale 0 and none.
    void SetShown(bool shown);
    // The volume's step was started in an earlier run (its start preference is above 0).
    bool StepShownBefore() const;
    // What a hero walking in does (Algorithms 1 of the volume): false when the volume stays quiet.
    bool Fire(HeroController* hero);
    // "Tut_" + code + "_" + phase, the name the level editor gives it.
    std::string EditorName() const;
};

class TipTrigger : public engine::Component {
public:
    static constexpr float kDefaultTimeShow = 5;

    std::string m_TipCode;
    engine::Handle<engine::Collider2D> m_Collider;
    float m_TimeShow = kDefaultTimeShow;
    bool FORCE_SHOW = false;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Counts the showing and puts the text on the banner; false when the hint was shown before.
    bool Fire();
    int TimesShown() const;
    std::string EditorName() const;
};

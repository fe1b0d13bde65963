#pragma once
// The tutorial popup of the first run. It opens on the hold-the-device page (the game paused until the
// player taps), then teaches one step at a time: moving, the five jumps and shooting. A step shows its
// text on the guide banner, the controls it needs and, 2.5 s later, an animated hand over them; level
// volumes (TutTrigger) start and end the steps as the hero walks through the tutorial rooms. While the
// run is a tutorial a hit that leaves the hero at a fifth of its health or less gives a tenth back.
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "tutorial/TutCode.h"

namespace engine {
class GameObject;
class Text;
namespace anim {
class SkeletonGraphic;
}
}  // namespace engine
class DamModel;
class HeroController;
class SceneStoryMode;
class TutTrigger;

class InGameTutorialController : public SingletonPopup<InGameTutorialController> {
    ENGINE_METHODS(InGameTutorialController, engine::Component,
                   {"HideTut_HoldDevice", &InGameTutorialController::HideTut_HoldDevice})
public:
    static constexpr const char* kPath = "Prefabs/UI/Tutorial/InGameTutorialController";
    static constexpr const char* kName = "InGameTutorialController";
    static constexpr float kGuideDelay = 2.5f;         // game seconds before the hand appears
    static constexpr float kTapLabelDelay = 1.5f;      // real seconds before "tap to continue" shows
    static constexpr float kLoadingScreenWait = 3.0f;  // real seconds the page waits for the loading screen
    static constexpr float kGuideOutSeconds = 0.5f;    // real seconds of the hand's exit
    static constexpr float kSafetyNetThreshold = 0.2f;
    static constexpr float kSafetyNetHeal = 0.1f;

    engine::Handle<HeroController> m_Hero;
    TutCode m_CurTut = TutCode::None;
    std::vector<engine::Handle<TutTrigger>> m_ListTutTriggers;
    engine::Handle<engine::GameObject> m_Tut_HoldDevice;
    engine::Handle<engine::Text> m_LbTapToContinue;
    engine::Handle<engine::anim::SkeletonGraphic> m_AnimTut;
    bool FINISH_TUT = false;
    // Start times of the steps, real seconds; kNotStarted until a step starts and again once it ended.
    static constexpr double kNotStarted = -1;
    double m_MoveTutTime = kNotStarted, m_JumpTutTime = kNotStarted, m_JumpHoldTutTime = kNotStarted,
           m_JumpDoubleTutTime = kNotStarted, m_JumpPlatformTutTime = kNotStarted, m_JumpDownTutTime = kNotStarted,
           m_FireTutTime = kNotStarted;
    engine::Handle<SceneStoryMode> m_SceneStoryMode;

    // The popup, built from its template when missing; nullptr (logged) without the template.
    static InGameTutorialController* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    static InGameTutorialController* GetIfExists() { return instance.Get(); }
    // The first action's text of the tutorial row `name_code`, "" without a row or an action.
    static std::string GetTutString(const std::string& name_code);
    // The step's text: the tutorial table's, else the built-in one.
    static std::string StepText(const std::string& name_code);
    // The play scene left the tutorial world: the current step is over and the popup goes for good.
    static void ReleaseTutorial();

    void SetHero(HeroController* hero);
    bool OnTriggerTut(HeroController* hero, TutCode tutCode, TriggerPhase phase, float delayTime, bool lockControl);
    bool OnStartTut(HeroController* hero, TutCode tutCode, float delayTime);
    void StartTut(TutCode tutCode);
    void OnEndTut(TutCode tutCode);
    void ShowTut_HoldDevice();
    void HideTut_HoldDevice();
    void OnHeroHitted(const DamModel& damModel);

    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    bool IsHoldDeviceShown() const;
    bool IsGuideShown() const;
    // The animation the hand plays in a loop for a step ("" for none).
    static const char* GuideAnimation(TutCode code);

private:
    engine::Routine DelayStartTut(TutCode tutCode, float delayTime);
    engine::Routine ShowGuideAfterDelay(TutCode tutCode);
    engine::Routine PauseBehindThePage();
    void ShowControlsForStep(TutCode code);
    void ShowGuideText(const std::string& text);
    void HideGuideText();
    void EndJumpHint();
    void LogComplete(TutCode code);
    void SetGuideShown(bool shown);
    void SetJumpAllowance(int jumps);
    double* StartTimeOf(TutCode code);
    HeroController* Hero();

    int m_HitListener = -1;
    engine::Handle<HeroController> m_ListenedHero;
};

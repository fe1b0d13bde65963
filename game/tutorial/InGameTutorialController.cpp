/*
 * Drives the tutorial popup as a small state machine over m_CurTut, FINISH_TUT and one start time
 * per step. Volumes call OnTriggerTut, which goes to OnEndTut or, through OnStartTut and an
 * optional delay, to StartTut; the tap on the hold-the-device page leads straight to StartTut for
 * Move. StartTut clears FINISH_TUT and launches the coroutine that brings in the hand, while
 * OnEndTut sets the flag, logs the duration and stops the coroutines. SetHero should come first in
 * a run, since it binds the hit listener and wakes the volumes, though later calls can fill in a
 * missing hero.
 */
#include "tutorial/InGameTutorialController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/GamePlayerPrefs.h"
#include "app/ScreenLoading.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBTutorial.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "hero/BtnSkill.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "home/tutorial/TutorialMgr.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/BloodBar.h"
#include "run_ui/GuideText.h"
#include "services/MVGameLog.h"
#include "tutorial/TutorialVolumes.h"
#include "weapons/DamModel.h"

namespace {
// One row per step: the name code looks up the text in the tutorial table, defaultText stands in
// when the table gives none, and an empty animation means that no hand is shown.
struct StepInfo {
    TutCode code;
    const char* nameCode;
    const char* defaultText;
    const char* animation;
};

constexpr std::array<StepInfo, 7> kSteps{{
    {TutCode::Move, "tut_move", "Move with the joystick", "move"},
    {TutCode::Jump, "tut_jump", "Jump over obstacles", "jump"},
    {TutCode::JumpHold, "tut_jump_hold", "Hold longer to jump higher", "jump_higher"},
    {TutCode::JumpDouble, "tut_jump_double", "Tap twice to double jump", "jump_double"},
    {TutCode::JumpPlatform, "tut_jump_platform", "Jump through platforms", "jump_platform"},
    {TutCode::JumpDown, "tut_jump_down", "Swipe down to drop", "jump_down"},
    {TutCode::Fire, "tut_fire", "You shoot automatically", ""},
}};
constexpr const char* kRunNextRoom = "tut_run_next_room";
constexpr const char* kRunNextRoomDefault = "Run to the next room";

// The pointer leads into the constant table, so it stays valid for good. Codes without a row, such
// as Skill_1, give nullptr, which StartTut takes as "no such step".
const StepInfo* InfoOf(TutCode code) {
    for (const StepInfo& step : kSteps)
        if (step.code == code) return &step;
    return nullptr;
}

// The next-room line belongs to no step, so it is matched ahead of the table. An unknown name
// gives an empty text.
std::string DefaultTextOf(const std::string& nameCode) {
    if (nameCode == kRunNextRoom) return kRunNextRoomDefault;
    for (const StepInfo& step : kSteps)
        if (nameCode == step.nameCode) return step.defaultText;
    return "";
}

// A step ended by its volume without having started (its start volume was walked past) took no time.
float MillisecondsSince(double start) {
    // Negative means kNotStarted. A step begun at 12.0 s and ended at 14.5 s gives 2500.
    if (start < 0) return 0;
    return static_cast<float>((engine::Time::realtimeSinceStartup() - start) * 1000.0);
}

constexpr int kGuideTrack = 0;
}  // namespace

// ---- Texts ----

std::string InGameTutorialController::GetTutString(const std::string& name_code) {
    // Each missing link (name, row, first action) ends in an empty string, which StepText answers
    // with the built-in text and TipTrigger::Fire with no banner at all.
    if (name_code.empty()) return "";
    std::shared_ptr<DBTutorial> row = DBHelper::GetTutorialByNameCode(name_code);
    if (!row) return "";
    RowList<DBTutorialAction> actions = DBHelper::GetTutorialActions(row->tutorialId);
    if (actions.empty() || !actions.front()) return "";
    return TutorialMgr::GetMessage(actions.front().get());
}

std::string InGameTutorialController::StepText(const std::string& name_code) {
    std::string text = GetTutString(name_code);
    return text.empty() ? DefaultTextOf(name_code) : text;
}

const char* InGameTutorialController::GuideAnimation(TutCode code) {
    const StepInfo* info = InfoOf(code);
    return info ? info->animation : "";
}

// ---- Binding ----

HeroController* InGameTutorialController::Hero() { return m_Hero.Get(); }

// Rebinding ends the current step in name only: m_CurTut is reset, but coroutines already under
// way are not stopped here.
void InGameTutorialController::SetHero(HeroController* hero) {
    m_Hero = hero;
    // Subscribing again to the same hero would run OnHeroHitted twice per hit and heal twice, so
    // the listener moves only when the hero changes. With a null hero the old subscription stays.
    if (hero && m_ListenedHero.Get() != hero) {
        if (HeroController* old = m_ListenedHero.Get()) old->m_OnHitted.RemoveListener(m_HitListener);
        // The callback holds a handle instead of a bare this, so a hit that arrives after the
        // popup is destroyed does nothing.
        engine::Handle<InGameTutorialController> self(this);
        m_HitListener = hero->m_OnHitted.AddListener([self](const DamModel& damage) {
            if (self) self->OnHeroHitted(damage);
        });
        m_ListenedHero = hero;
    }
    m_CurTut = TutCode::None;
    m_ListTutTriggers.clear();
    for (TutTrigger* volume : engine::FindObjectsOfType<TutTrigger>(true)) {
        // Shown again with its contacts: a volume quiet from an earlier run decides on contact.
        volume->SetShown(true);
        m_ListTutTriggers.emplace_back(volume);
    }
    // The run starts without control buttons; ShowControlsForStep brings them back step by step.
    if (hero && hero->m_HeroControlEventHandler) hero->m_HeroControlEventHandler->ShowAllControlBtn(false);
}

void InGameTutorialController::OnDestroy() {
    // Uses m_ListenedHero, not m_Hero: OnTriggerTut, OnStartTut and Show can change m_Hero without
    // moving the subscription.
    if (HeroController* hero = m_ListenedHero.Get()) hero->m_OnHitted.RemoveListener(m_HitListener);
}

void InGameTutorialController::ReleaseTutorial() {
    // Looks the popup up without building it, so leaving the tutorial world never creates one just
    // to release it.
    InGameTutorialController* tutorial = GetIfExists();
    if (!tutorial) return;
    tutorial->FINISH_TUT = true;
    tutorial->StopAllCoroutines();
    tutorial->HideGuideText();
    tutorial->ReleaseInstance();
}

// ---- Volumes ----

bool InGameTutorialController::OnTriggerTut(HeroController* hero, TutCode tutCode, TriggerPhase phase,
                                            float delayTime, bool lockControl) {
    if (!m_Hero && hero) m_Hero = hero;
    if (!m_SceneStoryMode) m_SceneStoryMode = SceneStoryMode::GetInstance();
    // An end acts at once: the delay and the control lock apply to starts only.
    if (phase == TriggerPhase::EndTut) {
        OnEndTut(tutCode);
        return true;
    }
    // The lock takes hold before the delay runs, so the hero stands still while the step is
    // pending. The buttons return when StartTut reaches ShowControlsForStep.
    if (lockControl && hero) {
        if (hero->m_HeroControlEventHandler) hero->m_HeroControlEventHandler->ShowAllControlBtn(false);
        hero->StopControl();
    }
    OnStartTut(hero, tutCode, delayTime);
    return true;
}

bool InGameTutorialController::OnStartTut(HeroController* hero, TutCode tutCode, float delayTime) {
    if (hero) m_Hero = hero;
    // The popup must be active before a coroutine is started on it below.
    GetGameObject()->SetActive(true);
    // The second jump is granted right away, not after the delay, so the hero can already use it
    // when the text appears. OnEndTut repeats both lines for a step that ends without having
    // started.
    if (tutCode == TutCode::JumpDouble) {
        GamePlayerPrefs::SetInt(TutPrefs::kStartDoubleJump, 1);
        SetJumpAllowance(2);
    }
    // Removes the hand of the previous step at once, so it does not linger through the delay of
    // the new one.
    SetGuideShown(false);
    if (delayTime <= 0) {
        StartTut(tutCode);
    } else {
        StartCoroutine(DelayStartTut(tutCode, delayTime));
    }
    return true;
}

// OnEndTut stops all coroutines, so an end volume reached during this wait also cancels the
// pending start.
engine::Routine InGameTutorialController::DelayStartTut(TutCode tutCode, float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    StartTut(tutCode);
}

void InGameTutorialController::SetJumpAllowance(int jumps) {
    HeroController* hero = Hero();
    if (hero && hero->m_HeroDataCurrent) hero->m_HeroDataCurrent->m_JumpCount = jumps;
}

// ---- Steps ----

double* InGameTutorialController::StartTimeOf(TutCode code) {
    switch (code) {
        case TutCode::Move: return &m_MoveTutTime;
        case TutCode::Jump: return &m_JumpTutTime;
        case TutCode::JumpHold: return &m_JumpHoldTutTime;
        case TutCode::JumpDouble: return &m_JumpDoubleTutTime;
        case TutCode::JumpPlatform: return &m_JumpPlatformTutTime;
        case TutCode::JumpDown: return &m_JumpDownTutTime;
        case TutCode::Fire: return &m_FireTutTime;
        default: return nullptr;
    }
}

// Move leaves nothing but the joystick: everything is hidden first, then the move control is
// shown. The other steps, Fire included, add move and jump and leave the remaining buttons as they
// are.
void InGameTutorialController::ShowControlsForStep(TutCode code) {
    HeroController* hero = Hero();
    HeroControlEventHandler* input = hero ? hero->m_HeroControlEventHandler.Get() : nullptr;
    if (!input) return;
    input->SetTouchControlsShown(true);
    if (code == TutCode::Move) {
        input->GetGameObject()->SetActive(true);
        input->ShowAllControlBtn(false);
        input->ShowBtnMove(true);
        return;
    }
    input->ShowBtnMove(true);
    input->ShowBtnJump(true);
}

void InGameTutorialController::StartTut(TutCode tutCode) {
    Show();
    // Set before the table lookup, so even a code without a step becomes the current one; such a
    // code then leaves the banner, the controls and FINISH_TUT untouched.
    m_CurTut = tutCode;
    const StepInfo* info = InfoOf(tutCode);
    if (!info) {
        SimpleLog::Log("Tutorial: no step for", TutCodeName(tutCode));
        return;
    }
    if (tutCode != TutCode::Move) HideGuideText();
    ShowControlsForStep(tutCode);
    if (double* start = StartTimeOf(tutCode)) *start = engine::Time::realtimeSinceStartup();
    ShowGuideText(StepText(info->nameCode));
    // Must be cleared before the guide coroutine runs, because a set flag makes it quit after its
    // wait. It also tells the scheduled hand exit of the previous step to leave the hand alone.
    FINISH_TUT = false;
    MVGameLog::LogTutorialStart(TutCodeName(tutCode), 0);
    SimpleLog::Log("Tutorial: " + TutCodeName(tutCode));
    // Fire has no hand animation, so it needs no coroutine.
    if (tutCode != TutCode::Fire) StartCoroutine(ShowGuideAfterDelay(tutCode));
}

engine::Routine InGameTutorialController::ShowGuideAfterDelay(TutCode tutCode) {
    SetGuideShown(false);
    co_await engine::WaitForSeconds(kGuideDelay);
    // Second guard beside StopAllCoroutines: a step that is over must not bring its hand back.
    if (FINISH_TUT) co_return;
    const char* loop = GuideAnimation(tutCode);
    engine::anim::SkeletonGraphic* hand = m_AnimTut.Get();
    if (!hand || !*loop) co_return;
    SetGuideShown(true);
    if (!hand->Initialize()) co_return;
    engine::anim::AnimationState* state = hand->GetAnimationState();
    if (!state) co_return;
    // The entrance plays once and the loop is queued behind it on the same track; a second
    // SetAnimation would replace the entrance instead of following it.
    state->SetAnimation(kGuideTrack, "go_in", false);
    state->AddAnimation(kGuideTrack, loop, true, 0);
}

void InGameTutorialController::OnEndTut(TutCode tutCode) {
    m_CurTut = TutCode::None;
    switch (tutCode) {
        // The banner is replaced, not hidden, so the hint to run on stays until the next step or a
        // hide removes it.
        case TutCode::Move:
            ShowGuideText(StepText(kRunNextRoom));
            LogComplete(TutCode::Move);
            break;
        case TutCode::Jump:
        case TutCode::JumpHold:
        case TutCode::JumpDouble:
        case TutCode::JumpPlatform:
        case TutCode::JumpDown: {
            if (tutCode == TutCode::JumpDouble) {
                GamePlayerPrefs::SetInt(TutPrefs::kStartDoubleJump, 1);
                SetJumpAllowance(2);
            }
            HideGuideText();
            EndJumpHint();
            LogComplete(tutCode);
            break;
        }
        case TutCode::Fire:
            LogComplete(TutCode::Fire);
            break;
        // Codes without a step, such as Skill_1, still clear the banner and the jump hint, and are
        // logged as "None" with a time of 0.
        default:
            HideGuideText();
            EndJumpHint();
            MVGameLog::LogTutorialComplete("None", 0);
            break;
    }
    // Set before the exit is scheduled, since the callback below hides the hand only while the
    // flag is still set.
    FINISH_TUT = true;
    StopAllCoroutines();
    engine::anim::SkeletonGraphic* hand = m_AnimTut.Get();
    // A step finished within the 2.5 s guide delay never showed its hand, so there is no exit to
    // play.
    if (!hand || !hand->GetGameObject()->activeInHierarchy()) return;
    if (hand->Initialize())
        if (engine::anim::AnimationState* state = hand->GetAnimationState())
            state->SetAnimation(kGuideTrack, "go_out", false);
    engine::Handle<engine::anim::SkeletonGraphic> handle(hand);
    engine::Handle<InGameTutorialController> self(this);
    // Waits out the 0.5 s exit animation before hiding the hand. The popup or the hand may be gone
    // by then, hence the two handles.
    engine::Engine::Instance().Schedule(kGuideOutSeconds, true, [handle, self] {
        // A step started meanwhile owns the hand now.
        if (handle && self && self->FINISH_TUT) handle->GetGameObject()->SetActive(false);
    });
}

void InGameTutorialController::LogComplete(TutCode code) {
    double* start = StartTimeOf(code);
    MVGameLog::LogTutorialComplete(TutCodeName(code), start ? MillisecondsSince(*start) : 0);
    // A second end volume of the same step counts from no start.
    if (start) *start = kNotStarted;
}

void InGameTutorialController::EndJumpHint() {
    HeroController* hero = Hero();
    HeroControlEventHandler* input = hero ? hero->m_HeroControlEventHandler.Get() : nullptr;
    if (input && input->m_BtnJump) input->m_BtnJump->HideTut();
}

// ---- The hold-the-device page ----

void InGameTutorialController::ShowTut_HoldDevice() {
    Show();
    if (m_Tut_HoldDevice) m_Tut_HoldDevice->SetActive(true);
    SetGuideShown(false);
    if (m_LbTapToContinue) m_LbTapToContinue->GetGameObject()->SetActive(false);
    HideGuideText();
    StartCoroutine(PauseBehindThePage());
}

engine::Routine InGameTutorialController::PauseBehindThePage() {
    // The pause freezes every tween, the loading screen's fade-out too, and a frozen loading screen would
    // lie over the page and take its tap: the game pauses once the loading screen is gone.
    const double giveUp = engine::Time::realtimeSinceStartup() + kLoadingScreenWait;
    co_await engine::WaitWhile([giveUp] {
        ScreenLoading* loading = engine::FindObjectOfType<ScreenLoading>();
        return loading && loading->IsShowing() && engine::Time::realtimeSinceStartup() < giveUp;
    });
    InGameManager::PauseGame();
    // Runs on real time because the game has just been paused.
    co_await engine::WaitForSecondsRealtime(kTapLabelDelay);
    engine::Text* label = m_LbTapToContinue.Get();
    if (!label) co_return;
    label->GetGameObject()->SetActive(true);
    engine::Transform* at = label->GetTransform();
    // Drops a pulse left from an earlier showing and resets the scale, so the new one swings
    // between 1 and 1.12 and not from wherever the old one stopped.
    engine::TweenManager::Instance().KillTarget(at);
    at->SetLocalScale({1, 1, 1});
    // The game is paused behind the page: the pulse runs on real time.
    auto pulse = engine::DOScale(*at, 1.12f, 0.6f);
    pulse->SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true).SetTarget(at);
}

bool InGameTutorialController::IsHoldDeviceShown() const {
    return m_Tut_HoldDevice && m_Tut_HoldDevice->activeInHierarchy();
}

void InGameTutorialController::HideTut_HoldDevice() {
    // A tap before the page paused the game must not pause it afterwards.
    StopAllCoroutines();
    // Has to precede StartTut: the hand's delay counts game seconds, which would not pass while
    // paused.
    InGameManager::ResumeGame(0);
    SetGuideShown(false);
    if (m_Tut_HoldDevice) m_Tut_HoldDevice->SetActive(false);
    // The pulse repeats without end, so it has to be killed by hand. Its target is the label's
    // transform, the same key that PauseBehindThePage sets.
    if (m_LbTapToContinue) engine::TweenManager::Instance().KillTarget(m_LbTapToContinue->GetTransform());
    HeroController* hero = Hero();
    if (hero && hero->m_HeroReviveFX) hero->m_HeroReviveFX->HideReviveFX();
    StartTut(TutCode::Move);
}

// ---- Show, hide, the hand and the banner ----

void InGameTutorialController::Show() {
    SingletonPopup::Show();
    if (!m_Hero)
        if (InGameManager* manager = InGameManager::instance.Get()) m_Hero = manager->m_Hero;
}

void InGameTutorialController::Hide() {
    HideGuideText();
    SingletonPopup::Hide();
}

void InGameTutorialController::SetGuideShown(bool shown) {
    if (m_AnimTut) m_AnimTut->GetGameObject()->SetActive(shown);
}

bool InGameTutorialController::IsGuideShown() const { return m_AnimTut && m_AnimTut->GetGameObject()->activeInHierarchy(); }

void InGameTutorialController::ShowGuideText(const std::string& text) {
    // No time limit: the text stays until the step ends or another replaces it.
    if (GuideText* guide = GuideText::getInstance()) guide->ShowGuide(text, 0);
}

void InGameTutorialController::HideGuideText() {
    // Takes an existing banner only; with none there is nothing to hide.
    if (GuideText* guide = GuideText::GetIfExists()) guide->ForceHideGuideText();
}

// ---- The safety net ----

void InGameTutorialController::OnHeroHitted(const DamModel&) {
    if (!SceneStoryMode::IS_ON_TUTORIAL) return;
    HeroController* hero = m_Hero ? m_Hero.Get() : m_ListenedHero.Get();
    if (!hero || !hero->m_HeroData || !hero->m_HeroDataCurrent) return;
    const float full = hero->m_HeroData->m_HP;
    float& hp = hero->m_HeroDataCurrent->m_HP;
    if (full <= 0 || hp > full * kSafetyNetThreshold) return;
    hp = std::min(full, hp + full * kSafetyNetHeal);
    hero->UpdateHP();
    if (hero->m_BloodBar) hero->m_BloodBar->SetValue(hp / full, true);
}

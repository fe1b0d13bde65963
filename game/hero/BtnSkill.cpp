/*
 * Keeps a skill button's charges, cooldown display and touch handling in step. Setup fills the
 * charges; UpdateChargeState clamps and shows them and asks for a cooldown while one is missing;
 * the finished cooldown adds a charge and goes through UpdateChargeState again. Stick touches lead
 * to the prepare and active callbacks, both gated by CanActive. Firing a skill does not lower
 * m_CurCharge here, so code that lowers it must call UpdateChargeState afterwards for the label,
 * stick and cooldown to follow.
 */
#include "hero/BtnSkill.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/GameUtils.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"
#include "run_ui/ButtonFXController.h"
#include "run_ui/CountDownProgress.h"

namespace {

// The cast makes no copy: the result shares the sprite the loader returned, so a change made
// through it would show wherever else that sprite is used.
std::shared_ptr<engine::Sprite> SkillSprite(const HeroSkill& skill) {
    return std::const_pointer_cast<engine::Sprite>(GameUtils::LoadSkillSprite(HeroSkill::NameCodeText(skill.m_NameCode),
                                      GameUtils::HeroClassName(skill.m_Class), skill.m_HeroNameCode));
}

template <typename T>
void ShowObject(const engine::Handle<T>& part, bool show) {
    if (T* p = part.Get()) p->GetGameObject()->SetActive(show);
}

template <typename T>
bool IsShown(const engine::Handle<T>& part) {
    T* p = part.Get();
    return p && p->GetGameObject()->activeSelf();
}

// Clears the fill as well as hiding the ring, so a half-drawn arc does not reappear when the ring
// is shown again.
void EmptyRing(const engine::Handle<engine::Image>& ring) {
    if (engine::Image* image = ring.Get()) {
        image->SetFillAmount(0);
        image->GetGameObject()->SetActive(false);
    }
}

// Rounds half away from zero, as the label's number format does.
double RoundHalfAway(double value) { return value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5); }

}  // namespace

// --- HeroControlBtn ---

void HeroControlBtn::Awake() {
    if (!m_BtnFX) m_BtnFX = GetGameObject()->GetComponentInChildren<ButtonFXController>(true);
    if (engine::anim::SkeletonGraphic* tut = m_BtnTut.Get()) {
        // The name is kept because ShowTut clears the tracks and has to start this animation again
        // by name.
        m_AnimTutName = tut->InitialAnimation();
        tut->GetGameObject()->SetActive(false);
    }
}

void HeroControlBtn::ShowTut() {
    engine::anim::SkeletonGraphic* tut = m_BtnTut.Get();
    if (!tut) return;
    tut->GetGameObject()->SetActive(true);
    engine::anim::AnimationState* state = tut->GetAnimationState();
    if (!state) return;
    // Clearing first makes a repeated hint start afresh. Track 0 then loops the base animation and
    // track 1 loops "focus" over it; either is left out if the skeleton lacks it.
    state->ClearTracks();
    if (tut->HasAnimation(m_AnimTutName)) state->SetAnimation(0, m_AnimTutName, true);
    if (tut->HasAnimation("focus")) state->SetAnimation(1, "focus", true);
}

void HeroControlBtn::HideTut() {
    if (ButtonFXController* fx = m_BtnFX.Get()) fx->DoAnimEnd();
    engine::anim::SkeletonGraphic* tut = m_BtnTut.Get();
    if (!tut) return;
    if (engine::anim::AnimationState* state = tut->GetAnimationState()) state->ClearTracks();
    tut->GetGameObject()->SetActive(false);
}

// --- BtnSkill ---

void BtnSkill::Start() {
    // If no skill is set yet, the Setup below returns early; this flag lets SetSkillData run it
    // when the first skill arrives.
    m_Started = true;
    Setup();
    // The callbacks hold a handle instead of a bare pointer and test it on each call, so one that
    // fires after the button is gone does nothing.
    engine::Handle<BtnSkill> self(this);
    if (engine::OnScreenStick* stick = m_Joystick.Get()) {
        m_TouchStartId = stick->onTouchStart.AddListener([self] {
            if (self) self->OnTouchStart();
        });
        m_TouchEndId = stick->onTouchEnd.AddListener([self] {
            if (self) self->OnTouchEnd();
        });
    }
    if (CountDownProgress* progress = m_Progress.Get()) {
        // These are single callback slots, not listener lists: assigning them replaces what was
        // there, so one CountDownProgress can serve only one button.
        progress->OnCountDownFinish = [self] {
            if (self) self->OnCountDownFinish();
        };
        progress->OnCounting = [self](float seconds) {
            if (self) self->UpdateTimeCount(seconds);
        };
    }
}

void BtnSkill::OnDestroy() {
    if (engine::OnScreenStick* stick = m_Joystick.Get()) {
        stick->onTouchStart.RemoveListener(m_TouchStartId);
        stick->onTouchEnd.RemoveListener(m_TouchEndId);
    }
}

void BtnSkill::OnCountDownFinish() {
    // With a maximum of 3 and 1 left, this gives 2 and UpdateChargeState asks for another
    // cooldown; the next finish gives 3 and none follows.
    m_CurCharge += 1;
    UpdateChargeState();
}

void BtnSkill::SetSkillData(const HeroSkill& skill) {
    const bool hadSkill = m_SkillData != nullptr;
    // The button works on its own clone, so later changes to the caller's skill need another call.
    // Replacing an existing skill leaves the current charges alone, since Setup runs only for the
    // first one.
    m_SkillData = std::make_shared<HeroSkill>(skill.Clone());
    UpdateUI();
    // A button that started before it had a skill would otherwise keep no charges for the whole run.
    if (m_Started && !hadSkill) Setup();
}

void BtnSkill::UpdateUI() {
    if (!m_SkillData) return;
    if (engine::Image* image = m_ImgSkill.Get()) image->SetSprite(SkillSprite(*m_SkillData));
}

void BtnSkill::Setup() {
    if (!m_SkillData) return;
    m_CurCharge = m_SkillData->m_Charge;
    // A separate count of uses, consulted only when IS_ONE_TIME is set. Such a skill with m_Charge
    // 3 can fire three times; after that CanActive refuses it and no cooldown starts.
    m_CountUseSkill = m_SkillData->m_Charge;
    UpdateChargeState();
    UpdateTimeCount(0);
    ShowStickVisuals(false);
    // The charges are full at this point, so no cooldown was started above and both rings can be
    // cleared.
    EmptyRing(m_ProgressNormal);
    EmptyRing(m_ProgressHighlight);
}

void BtnSkill::UpdateChargeState() {
    const int maxCharge = MaxCharge();
    // The lower bound is applied last, so the count never ends up negative, whatever the maximum
    // is.
    if (m_CurCharge > maxCharge) m_CurCharge = maxCharge;
    if (m_CurCharge < 0) m_CurCharge = 0;
    if (engine::Text* label = m_LbCharge.Get()) {
        label->SetText(m_CurCharge > 0 ? fmt::format("{0}/{1}", m_CurCharge, maxCharge)
                                       : fmt::format("<color='#f00'>{0}</color>/{1}", m_CurCharge, maxCharge));
    }
    ShowObject(m_ImgCharge, maxCharge > 1);
    UpdateJoystickVisible();
    if (m_CurCharge < maxCharge) StartCoolDown(1);
}

namespace {

// The count-down's text, into `out` (a cool-down asks every frame, and its text changes a few times a
// second at most: no string is made for a text already shown).
std::string_view FormatSecondsInto(float time, char (&out)[48]) {
    // format_to_n reports the length the whole text would need, which can exceed the buffer, so
    // the view is cut to what was written. It points into `out` and lives no longer than that
    // buffer.
    const auto shown = [&out](fmt::format_to_n_result<char*> end) {
        return std::string_view(out, std::min(end.size, sizeof out));
    };
    if (time >= 1) return shown(fmt::format_to_n(out, sizeof out, "{}", static_cast<long long>(RoundHalfAway(time))));
    // Rounding to tenths comes before the choice of format: 0.96 becomes 10 tenths and prints "1",
    // not "1.0", while 0.34 becomes 3 tenths and prints "0.3". Zero prints "0".
    const long long tenths = static_cast<long long>(RoundHalfAway(time * 10.0));
    if (tenths % 10 == 0) return shown(fmt::format_to_n(out, sizeof out, "{}", tenths / 10));
    return shown(fmt::format_to_n(out, sizeof out, "{}.{}", tenths / 10, tenths % 10));
}

}  // namespace

std::string BtnSkill::FormatSeconds(float time) {
    char text[48];
    return std::string(FormatSecondsInto(time, text));
}

void BtnSkill::UpdateTimeCount(float time) {
    // COUNTING decides both whether the label is visible and how large the skill picture is drawn.
    const bool counting = m_Progress && m_Progress->COUNTING;
    if (engine::Text* label = m_LbCountTime.Get()) {
        char text[48];
        if (const std::string_view shown = FormatSecondsInto(time, text); shown != label->GetText())
            label->SetText(std::string(shown));
        label->GetGameObject()->SetActive(counting);
    }
    // This has to follow the label's switch above: when the small label is the current one, its
    // background then takes the new state in the same call.
    ShowObject(m_ImgCountTimeSmallBG, IsShown(m_LbCountTimeSmall));
    if (engine::Image* picture = m_ImgSkill.Get()) {
        float scale = 1;
        // At rest the picture is enlarged, to 1.5 for a single-charge skill and 1.2 for one with
        // more, which also shows m_ImgCharge. During a count it returns to 1.
        if (!counting) scale = MaxCharge() > 1 ? 1.2f : 1.5f;
        picture->GetTransform()->SetLocalScale({scale, scale, 1});
    }
}

void BtnSkill::StartCoolDown(float percentStart) {
    // A one-time skill whose uses are spent gets no further charges.
    if (IS_ONE_TIME && m_CountUseSkill <= 0) return;
    if (!IS_ENABLE) return;
    CountDownProgress* progress = m_Progress.Get();
    // An empty button counts on the normal ring and label; one that still has a charge uses the
    // highlight ring and small label. A skill with 2 of 3 charges takes the second branch, with 0
    // the first. The other set must be hidden here, because UpdateTimeCount touches only the label
    // m_LbCountTime points to.
    if (m_CurCharge <= 0) {
        if (progress) progress->m_ProgressBar = m_ProgressNormal;
        ShowObject(m_ProgressNormal, true);
        m_LbCountTime = m_LbCountTimeNormal;
        EmptyRing(m_ProgressHighlight);
        ShowObject(m_LbCountTimeSmall, false);
        ShowObject(m_ImgCountTimeSmallBG, false);
    } else {
        if (progress) progress->m_ProgressBar = m_ProgressHighlight;
        ShowObject(m_ProgressHighlight, true);
        m_LbCountTime = m_LbCountTimeSmall;
        EmptyRing(m_ProgressNormal);
        ShowObject(m_LbCountTimeNormal, false);
        ShowObject(m_ImgCountTimeSmallBG, false);
    }
    if (progress && m_SkillData) progress->StartCountDown(m_SkillData->m_CoolDown, percentStart);
    // Called after StartCountDown because it reads COUNTING to decide whether the newly chosen
    // label is shown.
    UpdateTimeCount(0);
    UpdateJoystickVisible();
}

void BtnSkill::SetCanActive(bool can) {
    // Blocks use without stopping recovery: StartCoolDown looks at IS_ENABLE but not at this flag.
    CAN_ACTIVE = can;
    UpdateJoystickVisible();
    ShowObject(m_ImgShadow, !can);
}

void BtnSkill::SetEnable(bool enable) {
    IS_ENABLE = enable;
    UpdateJoystickVisible();
    // A cooldown cannot start while the button is off; one owed meanwhile starts when it comes back.
    if (enable && m_SkillData) UpdateChargeState();
}

bool BtnSkill::CanActive() const {
    if (!IS_ENABLE) return false;
    if (IS_ONE_TIME && m_CountUseSkill <= 0) return false;
    return m_CurCharge > 0 && CAN_ACTIVE;
}

void BtnSkill::DoPrepareSkill() {
    if (!CanActive()) return;
    if (OnPrepareSkill) OnPrepareSkill();
}

void BtnSkill::DoActiveSkill() {
    if (!CanActive()) return;
    // The callback runs before the count drops, so during it m_CountUseSkill still includes this
    // use.
    if (OnActiveSkill) OnActiveSkill();
    m_CountUseSkill -= 1;
    if (ButtonFXController* fx = m_BtnFX.Get()) fx->DoAnimActive();
}

void BtnSkill::ShowJoystick(bool show) {
    // The stick keeps its object and its component: switching the object off would end a touch the
    // player is still holding (an aimed skill fires on that release), so only its pictures go.
    engine::OnScreenStick* stick = m_Joystick.Get();
    if (!stick) return;
    for (engine::Graphic* graphic : stick->GetGameObject()->GetComponents<engine::Graphic>())
        graphic->SetEnabled(show);
}

void BtnSkill::UpdateJoystickVisible() { ShowJoystick(CanActive()); }

// Separate from ShowJoystick, which follows CanActive: these visuals appear only during a touch on
// a skill with m_RequireJoystick, and are hidden by Setup, release and ResetControl.
void BtnSkill::ShowStickVisuals(bool show) {
    if (engine::OnScreenStick* stick = m_Joystick.Get()) stick->SetVisualsVisible(show);
}

void BtnSkill::ResetControl() {
    if (engine::OnScreenStick* stick = m_Joystick.Get()) stick->ResetStick();
    ShowStickVisuals(false);
}

void BtnSkill::OnTouchStart() {
    if (!m_SkillData) return;
    if (m_SkillData->m_RequireJoystick) ShowStickVisuals(true);
    // Preparing comes before firing, and each checks CanActive for itself, so a prepare callback
    // that disables the button also stops the immediate shot.
    DoPrepareSkill();
    if (!m_SkillData->m_RequireAim) DoActiveSkill();
}

void BtnSkill::OnTouchEnd() {
    if (!m_SkillData) return;
    if (m_SkillData->m_RequireJoystick) ShowStickVisuals(false);
    // An aimed skill is checked again at release: if the button became inactive during the aim,
    // letting go fires nothing.
    if (m_SkillData->m_RequireAim) DoActiveSkill();
}

// --- IconSkill ---

void IconSkill::SetSkill(const HeroSkill& skill) {
    // The icon keeps its own copy, so the caller's skill need not outlive it and OnClick has
    // something to pass on.
    _HeroSkill = std::make_shared<HeroSkill>(skill);
    if (engine::Image* image = imageIcon.Get()) image->SetSprite(SkillSprite(skill));
}

void IconSkill::OnClick() {
    if (OnClickSkill && _HeroSkill) OnClickSkill(*_HeroSkill);
}

/*
 * Turns sticks, touch buttons, keys and pad buttons into the Action callbacks that whoever
 * controls the hero has set, and aims the hero's skeleton at a target. SetHero binds the handler
 * to one hero, its sticks and its skill buttons; from then on FixedUpdate reads movement and aim
 * while Update reads jump and skill keys. The fire axes, m_AutoAim and m_CurJoystickAttack are the
 * shared aim state, and preparing a skill moves aiming to that skill's own stick. IS_AUTO turns
 * manual input off. HeroAimController separately moves an aim bone to its target and switches the
 * IK constraints on and off.
 */
#include "hero/HeroControlEventHandler.h"

#include <iterator>

#include "app/GameConfigManager.h"
#include "app/GameSetting.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "hero/BtnSkill.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run_ui/BloodScreen.h"
#include "run_ui/ButtonFXController.h"
#include "run_ui/CountDownProgress.h"

namespace {

using engine::Input;
using engine::KeyCode;

constexpr float kJumpPressedScale = 1.2f;
// Alphas are written as shares of 255: 75 gives about 0.29 and 50 about 0.20, so the pressed
// button is the more opaque one.
constexpr float kJumpPressedAlpha = 75.0f / 255.0f;
constexpr float kJumpReleasedAlpha = 50.0f / 255.0f;
constexpr float kGoArrowHideDelay = 1.0f;

// Callbacks may be unset, as after ResetCallback, and calling an empty std::function throws.
void Raise(const HeroControlEventHandler::Action& action) {
    if (action) action();
}

// Switches the whole object that carries the component, not just the component. A handle with
// nothing behind it is skipped.
template <typename T>
void ShowObject(const engine::Handle<T>& part, bool show) {
    if (T* p = part.Get()) p->GetGameObject()->SetActive(show);
}

// Chosen over the template for object handles, because a non-template function wins when both
// match equally well.
void ShowObject(const engine::Handle<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

// The test is a pointer to a member function, so one helper serves held, just pressed and just
// released keys.
bool AnyKey(const Input& input, bool (Input::*test)(KeyCode) const, std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys)
        if ((input.*test)(key)) return true;
    return false;
}

// White leaves the image's own colours unchanged, so only the alpha shows.
void SetWhite(const engine::Handle<engine::Image>& image, float alpha) {
    if (engine::Image* i = image.Get()) i->SetColor({1, 1, 1, alpha});
}

}  // namespace

// --- set-up and control ---

void HeroControlEventHandler::Awake() {
    // Gives the button its released look from the start. The arrows go after kGoArrowHideDelay,
    // not at once, because HideGoArrow only schedules the hiding.
    ShowJumpPressed(false);
    HideGoArrow();
}

// The hero and the sticks can outlive this component, so its listeners are taken off them here.
void HeroControlEventHandler::OnDestroy() {
    UnbindSticks();
    UnbindHero();
}

// Works on m_BoundHero, not m_Hero: SetHero has already replaced m_Hero when it calls this, and
// the listener ids belong to the previous hero.
void HeroControlEventHandler::UnbindHero() {
    if (HeroController* hero = m_BoundHero.Get()) {
        hero->m_OnHitted.RemoveListener(m_HitListener);
        hero->m_OnDie.RemoveListener(m_DieListener);
    }
    m_BoundHero.Reset();
}

// Callers use m_BloodScreen directly after this returns true, so the test for it has to stay part
// of the condition.
bool HeroControlEventHandler::HitEffectOn() const {
    return GameConfigManager::getInstance().ENABLE_UI_HITTED_EFFECT && m_BloodScreen;
}

// Hands control to a hero, or releases the current one when given null; the controls are set up
// again in both cases. It can be called repeatedly, as old listeners are removed before new ones
// are added.
void HeroControlEventHandler::SetHero(HeroController* hero) {
    m_Hero = hero;
    if (hero && hero->m_HeroData && HitEffectOn()) m_BloodScreen->SetupHP(hero->m_HeroData->m_HP);
    // One hero at a time: the overlay follows the hero now under control only.
    UnbindHero();
    if (hero) {
        // The listeners live in the hero, so they hold a handle, not this, and do nothing once the
        // handler is gone.
        engine::Handle<HeroControlEventHandler> self(this);
        m_HitListener = hero->m_OnHitted.AddListener([self](const DamModel& dam) {
            if (self) self->OnHitted(dam);
        });
        m_DieListener = hero->m_OnDie.AddListener([self] {
            if (self) self->OnDie();
        });
        m_BoundHero = hero;
    }
    // Must come before SetInputType, whose ShowBtn calls also depend on m_TouchControlsShown. With
    // HIDE_TOUCH_CONTROLS set, the call for MobileTouch then shows none of the three controls.
    ApplyTouchControlsSetting();
    SetInputType(InputType::MobileTouch);
    SetupSkillButtons();
    SetupControlButton();
}

// In automatic mode neither the stored type nor the visible controls change.
void HeroControlEventHandler::SetInputType(InputType type) {
    if (IS_AUTO) return;
    m_InputType = type;
    const bool touch = type == InputType::MobileTouch;
    ShowBtnMove(touch);
    ShowBtnJump(touch);
    ShowBtnFire(touch);
}

// Assigning the callbacks replaces the earlier ones, so running this for every new hero does not
// make a button fire twice.
void HeroControlEventHandler::SetupSkillButtons() {
    engine::Handle<HeroControlEventHandler> self(this);
    for (const engine::Handle<BtnSkill>& handle : m_BtnSkills) {
        BtnSkill* button = handle.Get();
        if (!button) continue;
        // The button stores this callback itself, so it captures handles by value; the loop's
        // reference would be gone by the time of a press.
        engine::Handle<BtnSkill> b = handle;
        button->OnActiveSkill = [self, b] {
            if (self && b) self->OnActiveSkill(b.Get());
        };
        button->OnPrepareSkill = [self, b] {
            if (self && b) self->OnPrepareSkill(b.Get());
        };
    }
}

// Listener ids mean something only to the stick that issued them, so the bound handles say where
// to remove them, even if m_JumpJoystick or m_FireJoystick has since been pointed elsewhere.
void HeroControlEventHandler::UnbindSticks() {
    if (engine::OnScreenStick* jump = m_BoundJump.Get()) {
        jump->onTouchStart.RemoveListener(m_JumpStartId);
        jump->onTouchEnd.RemoveListener(m_JumpEndId);
    }
    if (engine::OnScreenStick* fire = m_BoundFire.Get()) {
        fire->onTouchStart.RemoveListener(m_FireStartId);
        fire->onTouchEnd.RemoveListener(m_FireEndId);
    }
    m_BoundJump.Reset();
    m_BoundFire.Reset();
}

void HeroControlEventHandler::SetupControlButton() {
    // Bound once per stick: a second hero taking control must not press jump twice.
    UnbindSticks();
    engine::Handle<HeroControlEventHandler> self(this);
    if (engine::OnScreenStick* jump = m_JumpJoystick.Get()) {
        m_JumpStartId = jump->onTouchStart.AddListener([self] {
            if (self) self->OnClickJumpStart();
        });
        m_JumpEndId = jump->onTouchEnd.AddListener([self] {
            if (self) self->OnClickJumpEnd();
        });
        // Remembers which stick issued the two ids above, for UnbindSticks.
        m_BoundJump = m_JumpJoystick;
    }
    if (engine::OnScreenStick* fire = m_FireJoystick.Get()) {
        m_FireStartId = fire->onTouchStart.AddListener([self] {
            if (self) self->OnTouchShootStart();
        });
        m_FireEndId = fire->onTouchEnd.AddListener([self] {
            if (self) Raise(self->ActionShootEnd);
        });
        m_BoundFire = m_FireJoystick;
    }
}

// Counterpart of StopControll. It shows the two layouts and enables the skill buttons, but does
// not touch the separate visibility of the jump button and the sticks.
void HeroControlEventHandler::StartControl() {
    ShowObject(m_LayoutMoveControl, true);
    ShowObject(m_LayoutAttackControl, true);
    for (const engine::Handle<BtnSkill>& button : m_BtnSkills)
        if (button) button->SetEnable(true);
}

void HeroControlEventHandler::StopControll() {
    ShowObject(m_LayoutMoveControl, false);
    ShowObject(m_LayoutAttackControl, false);
    for (const engine::Handle<BtnSkill>& button : m_BtnSkills)
        if (button) button->SetEnable(false);
    // Clears what a finger held when the layouts vanished, so that old input does not carry over
    // to the next StartControl.
    ResetControl();
}

void HeroControlEventHandler::ResetControl() {
    if (engine::OnScreenStick* move = m_MoveJoystick.Get()) move->ResetStick();
    if (engine::OnScreenStick* fire = m_FireJoystick.Get()) fire->ResetStick();
    // A skill that was prepared but not used leaves aiming on its own stick; this returns it to
    // the fire stick.
    m_CurJoystickAttack = m_FireJoystick;
    for (const engine::Handle<BtnSkill>& button : m_BtnSkills)
        if (button) button->ResetControl();
}

// Detaches whoever receives the input. The stick and hero listeners stay bound, but the actions
// they raise now do nothing.
void HeroControlEventHandler::ResetCallback() {
    ActionMoveLeft = nullptr;
    ActionMoveRight = nullptr;
    ActionMoveEnd = nullptr;
    ActionShootStart = nullptr;
    ActionShootEnd = nullptr;
    ActionCrouchStart = nullptr;
    ActionCrouchEnd = nullptr;
    ActionActiveSkill = nullptr;
    ActionPrepareSkill = nullptr;
    ActionReload = nullptr;
    ActionJumpStart = nullptr;
    ActionJumpEnd = nullptr;
}

// Automatic mode always aims by itself. Otherwise the player's switch must be on and the aim stick
// near its centre, as UpdateAimInput last measured it.
bool HeroControlEventHandler::IsAutoAim() const {
    if (IS_AUTO) return true;
    // A layout without the switch behaves as if it were on.
    const engine::Toggle* toggle = m_ToggleAutoAim.Get();
    const bool switchOn = !toggle || toggle->GetIsOn();
    return switchOn && m_AutoAim;
}

// Skills and buttons are paired by position, up to the shorter list: three skills on two buttons
// drop the third, and one skill leaves the second button's data as it was. Without a skill list
// the buttons keep their data but are still made usable.
void HeroControlEventHandler::LoadHeroSkill(const HeroModel& hero) {
    if (hero.m_ListSkill) {
        const std::vector<HeroSkill>& skills = *hero.m_ListSkill;
        for (size_t i = 0; i < skills.size() && i < m_BtnSkills.size(); ++i)
            if (BtnSkill* button = m_BtnSkills[i].Get()) button->SetSkillData(skills[i]);
    }
    SetCanActiveAllSkill(true);
}

// Matches by m_NameCode and not by address, so a copy of the skill finds its button too. Only the
// first match starts cooling down.
void HeroControlEventHandler::StartCoolDown(const HeroSkill& skill) {
    for (const engine::Handle<BtnSkill>& handle : m_BtnSkills) {
        BtnSkill* button = handle.Get();
        if (button && button->m_SkillData && button->m_SkillData->m_NameCode == skill.m_NameCode) {
            button->StartCoolDown(1);
            return;
        }
    }
}

// Unlike StartCoolDown this does not stop at the first match, so each button carrying the skill
// gets the same state.
void HeroControlEventHandler::SetCanActiveSkill(const HeroSkill& skill, bool can) {
    for (const engine::Handle<BtnSkill>& handle : m_BtnSkills) {
        BtnSkill* button = handle.Get();
        if (button && button->m_SkillData && button->m_SkillData->m_NameCode == skill.m_NameCode)
            button->SetCanActive(can);
    }
}

void HeroControlEventHandler::SetCanActiveAllSkill(bool can) {
    for (const engine::Handle<BtnSkill>& button : m_BtnSkills)
        if (button) button->SetCanActive(can);
}

// A request to show loses to the touch control setting, while a request to hide takes effect
// either way.
void HeroControlEventHandler::ShowBtnJump(bool show) { ShowObject(m_BtnJump, show && m_TouchControlsShown); }

// The object switched here is the fire stick's, not that of m_BtnFire.
void HeroControlEventHandler::ShowBtnFire(bool show) { ShowObject(m_FireJoystick, show && m_TouchControlsShown); }

// The skill buttons ignore m_TouchControlsShown: they stay in view when the other touch controls
// are hidden, and PlaceSkillButtons moves them instead.
void HeroControlEventHandler::ShowBtnSkill1(bool show) {
    if (!m_BtnSkills.empty()) ShowObject(m_BtnSkills[0], show);
}

void HeroControlEventHandler::ShowBtnSkill2(bool show) {
    if (m_BtnSkills.size() > 1) ShowObject(m_BtnSkills[1], show);
}

void HeroControlEventHandler::ShowBtnMove(bool show) {
    // Switching the stick off ends a touch on it, so the hero stops walking.
    ShowObject(m_MoveJoystick, show && m_TouchControlsShown);
}

// Without a settings object the touch controls count as shown.
void HeroControlEventHandler::ApplyTouchControlsSetting() {
    const GameSetting* setting = GameSetting::getInstance();
    SetTouchControlsShown(!(setting && setting->HIDE_TOUCH_CONTROLS));
}

// Hiding acts at once, but showing only lifts the block: the move, jump and fire controls come
// back with the next ShowBtn call, which SetHero makes through SetInputType.
void HeroControlEventHandler::SetTouchControlsShown(bool shown) {
    m_TouchControlsShown = shown;
    PlaceSkillButtons(shown);
    if (shown) return;
    ShowBtnMove(false);
    ShowBtnJump(false);
    ShowBtnFire(false);
}

void HeroControlEventHandler::PlaceSkillButtons(bool touchControlsShown) {
    // Without the fire stick and the jump button, the skill buttons take their corner, clear of the play area.
    static constexpr engine::Vec2 kCornerSpots[] = {{-80, 80}, {-200, 80}};
    // Only as many buttons move as there are corner spots, so a third skill button would stay
    // where the layout put it.
    for (size_t i = 0; i < m_BtnSkills.size() && i < std::size(kCornerSpots); ++i) {
        BtnSkill* button = m_BtnSkills[i].Get();
        auto* rect = button ? button->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        // The place has to be recorded before the line below moves the button; read afterwards,
        // the corner would be saved as the place to return to.
        if (m_SkillSpots.size() <= i) m_SkillSpots.push_back(rect->GetAnchoredPosition());
        rect->SetAnchoredPosition(touchControlsShown ? m_SkillSpots[i] : kCornerSpots[i]);
    }
}

void HeroControlEventHandler::ShowAllControlBtn(bool show) {
    ShowBtnJump(show);
    ShowBtnFire(show);
    ShowBtnSkill1(show);
    ShowBtnSkill2(show);
    ShowBtnMove(show);
}

void HeroControlEventHandler::SetReloadProgress(float p) {
    if (CountDownProgress* progress = m_ReloadProgress.Get()) progress->SetProgress(p);
}

void HeroControlEventHandler::HideAllGoArrows() {
    ShowObject(m_AnimGo_Left, false);
    ShowObject(m_AnimGo_Right, false);
    ShowObject(m_AnimGo_Up, false);
    ShowObject(m_AnimGo_Down, false);
}

// Shows one arrow at a time. Any direction other than left, up or down gives the right arrow.
void HeroControlEventHandler::ShowGoArrow(int direct, float timeShow) {
    if (IS_AUTO) return;
    HideAllGoArrows();
    switch (direct) {
        case GoLeft:
            ShowObject(m_AnimGo_Left, true);
            break;
        case GoUp:
            ShowObject(m_AnimGo_Up, true);
            break;
        case GoDown:
            ShowObject(m_AnimGo_Down, true);
            break;
        default:
            ShowObject(m_AnimGo_Right, true);
            break;
    }
    CancelInvoke("HideGoArrow");
    Invoke("HideGoArrow", timeShow);
}

// Hiding takes two steps: this one starts a further kGoArrowHideDelay, and DoHideGoArrow does the
// work. An arrow shown with a timeShow of 2 is thus hidden after about 3 seconds. Calling this
// again during the wait restarts the delay.
void HeroControlEventHandler::HideGoArrow() {
    if (IS_AUTO) return;
    CancelInvoke("HideGoArrow");
    CancelInvoke("DoHideGoArrow");
    Invoke("DoHideGoArrow", kGoArrowHideDelay);
}

void HeroControlEventHandler::DoHideGoArrow() {
    if (IS_AUTO) return;
    // Drops a hide still pending when this is called directly, not by the timer.
    CancelInvoke("DoHideGoArrow");
    HideAllGoArrows();
}

// --- input to actions ---

void HeroControlEventHandler::ShowJumpPressed(bool pressed) {
    // Pressed means 1.2 times the size and the higher alpha. Size goes to the display object and
    // alpha to the two images, and each part may be missing.
    const float scale = pressed ? kJumpPressedScale : 1.0f;
    if (engine::GameObject* display = m_BtnJumpDisplay.Get())
        display->GetTransform()->SetLocalScale({scale, scale, 1});
    const float alpha = pressed ? kJumpPressedAlpha : kJumpReleasedAlpha;
    SetWhite(m_BtnJumpImg, alpha);
    SetWhite(m_BtnJumpBG, alpha);
}

// Shared by the jump stick, the keys and the pad, so the button shows the press whatever device it
// came from.
void HeroControlEventHandler::OnClickJumpStart() {
    Raise(ActionJumpStart);
    ShowJumpPressed(true);
}

void HeroControlEventHandler::OnClickJumpEnd() {
    Raise(ActionJumpEnd);
    ShowJumpPressed(false);
}

void HeroControlEventHandler::OnTouchShootStart() {
    Raise(ActionShootStart);
    // The effect plays only while the aim axes rest at zero. They hold the values of the last
    // UpdateAimInput, not a fresh reading of the stick.
    if (m_AxisX_Fire == 0 && m_AxisY_Fire == 0)
        if (HeroControlBtn* fire = m_BtnFire.Get())
            if (ButtonFXController* fx = fire->m_BtnFX.Get()) fx->DoAnimActive();
}

void HeroControlEventHandler::OnTouchShootEnd() { Raise(ActionShootEnd); }

void HeroControlEventHandler::OnTouchMoveLeft() {
    // A tilt past the threshold becomes full movement: a stick value of -0.7 that leads here ends
    // as -1.
    m_AxisX = -1;
    Raise(ActionMoveLeft);
    if (HeroControlBtn* move = m_BtnMove.Get())
        if (ButtonFXController* fx = move->m_BtnFX.Get()) fx->DoAnimEnd();
}

void HeroControlEventHandler::OnTouchMoveRight() {
    m_AxisX = 1;
    Raise(ActionMoveRight);
    if (HeroControlBtn* move = m_BtnMove.Get())
        if (ButtonFXController* fx = move->m_BtnFX.Get()) fx->DoAnimEnd();
}

void HeroControlEventHandler::OnTouchMoveEnd() {
    m_AxisX = 0;
    Raise(ActionMoveEnd);
}

void HeroControlEventHandler::OnTouchCrouchStart() { Raise(ActionCrouchStart); }

void HeroControlEventHandler::OnTouchCrouchEnd() { Raise(ActionCrouchEnd); }

void HeroControlEventHandler::OnPrepareSkill(BtnSkill* button) {
    if (!button || !button->CanActive()) return;
    // From here UpdateAimInput reads the skill's own stick, so the player aims the skill with it
    // before letting go.
    m_CurJoystickAttack = button->m_Joystick;
    // The completion callback is empty because preparing costs nothing; a charge is spent only in
    // OnActiveSkill.
    if (ActionPrepareSkill) ActionPrepareSkill(button->m_SkillData, [] {});
}

void HeroControlEventHandler::OnActiveSkill(BtnSkill* button) {
    if (!button || !button->CanActive()) return;
    m_CurJoystickAttack = m_FireJoystick;
    // The receiver may keep the callback and call it later, when the button could be gone, so it
    // holds a handle.
    engine::Handle<BtnSkill> b(button);
    if (ActionActiveSkill)
        ActionActiveSkill(button->m_SkillData, [b] {
            if (!b) return;
            b->m_CurCharge -= 1;
            b->UpdateChargeState();
        });
}

void HeroControlEventHandler::OnClickReload() { Raise(ActionReload); }

// --- per step and per frame ---

void HeroControlEventHandler::FixedUpdate() {
    if (IS_AUTO) return;
    UpdateMoveInput();
    // In the other input modes the aim axes and m_AutoAim keep their last values.
    if (m_InputType == InputType::MobileTouch) UpdateAimInput();
}

// Merges stick and keys and raises the matching actions on each fixed step, not only on changes,
// so receivers must cope with repeated calls.
void HeroControlEventHandler::UpdateMoveInput() {
    const engine::OnScreenStick* stick = m_MoveJoystick.Get();
    float x = stick ? stick->Horizontal() : 0.0f;
    float y = stick ? stick->Vertical() : 0.0f;
    const Input& input = Input::Instance();
    const bool right = AnyKey(input, &Input::GetKey, {KeyCode::Right, KeyCode::D});
    const bool left = AnyKey(input, &Input::GetKey, {KeyCode::Left, KeyCode::A});
    // Keys override the stick: at 0.3 with D held, x becomes 1. Left and right held together
    // cancel out, and the stick's value stays.
    if (right && !left) x = 1;
    if (left && !right) x = -1;
    if (AnyKey(input, &Input::GetKey, {KeyCode::Down, KeyCode::S})) y = -1;
    m_AxisX = x;
    m_AxisY = y;
    // Crouching needs the stick low and close to the middle, so a steep diagonal still walks. The
    // early return keeps the move actions from being raised in the same step.
    if (y <= kCrouchY && std::abs(x) < kCrouchHalfWidth) {
        m_AxisX = 0;
        Raise(ActionCrouchStart);
        return;
    }
    // Every step outside the crouch zone; the hero ignores it unless it is crouching.
    Raise(ActionCrouchEnd);
    // Between the two thresholds the hero stands: small stick drift is cut to zero and the end of
    // movement is raised.
    if (x <= -kMoveThreshold) {
        OnTouchMoveLeft();
    } else if (x >= kMoveThreshold) {
        OnTouchMoveRight();
    } else {
        m_AxisX = 0;
        Raise(ActionMoveEnd);
    }
}

void HeroControlEventHandler::UpdateAimInput() {
    const engine::OnScreenStick* stick = m_CurJoystickAttack.Get();
    m_AxisX_Fire = stick ? stick->Horizontal() : 0.0f;
    m_AxisY_Fire = stick ? stick->Vertical() : 0.0f;
    // Compares squared lengths to avoid a square root: a tilt of (0.3, 0.4) gives 0.25. Below the
    // limit the player is not aiming by hand, so automatic aim may take over.
    m_AutoAim = m_AxisX_Fire * m_AxisX_Fire + m_AxisY_Fire * m_AxisY_Fire < kAutoAimRadiusSq;
}

void HeroControlEventHandler::Update() { UpdateKeys(); }

void HeroControlEventHandler::UpdateKeys() {
    if (IS_AUTO || !m_Hero) return;
    const Input& input = Input::Instance();
    static constexpr std::initializer_list<KeyCode> kJumpKeys = {KeyCode::Space, KeyCode::Up, KeyCode::W};
    static constexpr std::initializer_list<KeyCode> kSkill1Keys = {KeyCode::E, KeyCode::Digit1};
    static constexpr std::initializer_list<KeyCode> kSkill2Keys = {KeyCode::R, KeyCode::Digit2};
    // On the frame the last key is released none is held or newly pressed, so without this test
    // the return below would swallow the end of a jump or the use of a skill.
    const bool anyUp = AnyKey(input, &Input::GetKeyUp, kJumpKeys) || AnyKey(input, &Input::GetKeyUp, kSkill1Keys) ||
                       AnyKey(input, &Input::GetKeyUp, kSkill2Keys);
    if (!input.AnyKey() && !input.AnyKeyDown() && !anyUp) return;

    if (AnyKey(input, &Input::GetKeyDown, kJumpKeys)) OnClickJumpStart();
    if (AnyKey(input, &Input::GetKeyUp, kJumpKeys)) OnClickJumpEnd();

    const std::initializer_list<KeyCode> skillKeys[2] = {kSkill1Keys, kSkill2Keys};
    for (size_t i = 0; i < 2 && i < m_BtnSkills.size(); ++i) {
        BtnSkill* button = m_BtnSkills[i].Get();
        // A button hidden on screen, itself or through a parent, does not answer to its keys
        // either.
        if (!button || !button->GetGameObject()->activeInHierarchy()) continue;
        // Pressing a key prepares the skill and releasing it uses it, so the time between is for
        // aiming.
        if (AnyKey(input, &Input::GetKeyDown, skillKeys[i])) {
            button->DoPrepareSkill();
        } else if (AnyKey(input, &Input::GetKeyUp, skillKeys[i])) {
            button->DoActiveSkill();
        }
    }
}

// Handles the PC_Keyboard mode only. The aim switch decides the layout: when on, Space shoots and
// Up or W jumps; when off, the left mouse button shoots and Space jumps.
void HeroControlEventHandler::UpdateInputKeyBoard() {
    if (m_InputType != InputType::PC_Keyboard) return;
    const Input& input = Input::Instance();
    if (input.GetKeyDown(KeyCode::Down)) OnTouchCrouchStart();
    if (input.GetKeyUp(KeyCode::Down)) OnTouchCrouchEnd();
    const engine::Toggle* toggle = m_ToggleAutoAim.Get();
    // A layout without the switch takes the mouse layout here.
    const bool aimSwitchOn = toggle && toggle->GetIsOn();
    const int leftMouse = static_cast<int>(engine::MouseButton::Left);
    const int rightMouse = static_cast<int>(engine::MouseButton::Right);
    if (aimSwitchOn) {
        if (input.GetKeyDown(KeyCode::Space)) OnTouchShootStart();
        if (input.GetKeyUp(KeyCode::Space)) OnTouchShootEnd();
        if (AnyKey(input, &Input::GetKeyDown, {KeyCode::Up, KeyCode::W})) OnClickJumpStart();
        if (AnyKey(input, &Input::GetKeyUp, {KeyCode::Up, KeyCode::W})) OnClickJumpEnd();
    } else {
        if (input.GetMouseButtonDown(leftMouse)) OnTouchShootStart();
        if (input.GetMouseButtonUp(leftMouse)) OnTouchShootEnd();
        if (input.GetKeyDown(KeyCode::Space)) OnClickJumpStart();
        if (input.GetKeyUp(KeyCode::Space)) OnClickJumpEnd();
    }
    struct SkillBinding {
        size_t button;
        std::initializer_list<KeyCode> keys;
        int mouse;
    };
    const SkillBinding bindings[2] = {{0, {KeyCode::E, KeyCode::Keypad1, KeyCode::Digit1}, rightMouse},
                                      {1, {KeyCode::R, KeyCode::Keypad2, KeyCode::Digit2}, leftMouse}};
    for (const SkillBinding& binding : bindings) {
        // With a single skill button the second binding is passed over.
        if (binding.button >= m_BtnSkills.size()) continue;
        BtnSkill* button = m_BtnSkills[binding.button].Get();
        if (!button) continue;
        if (AnyKey(input, &Input::GetKeyDown, binding.keys) || input.GetMouseButtonDown(binding.mouse))
            button->DoPrepareSkill();
        if (AnyKey(input, &Input::GetKeyUp, binding.keys) || input.GetMouseButtonUp(binding.mouse))
            button->DoActiveSkill();
    }
}

void HeroControlEventHandler::UpdateInputPS4() {
    if (m_InputType != InputType::PS4_GamePad) return;
    const Input& input = Input::Instance();
    // The scan over all key codes runs only on a frame with a new press, so holding a key does not
    // fill the log.
    if (input.AnyKeyDown()) {
        for (int k = 0; k < engine::kKeyCount; ++k) {
            const auto key = static_cast<KeyCode>(k);
            if (input.GetKey(key)) engine::LogInfo("Press key: {}", engine::KeyName(key));
        }
    }
    // Either of two pad buttons shoots; releasing one ends the shot even while the other is held.
    if (input.GetGamepadButtonDown(0) || input.GetGamepadButtonDown(11)) OnTouchShootStart();
    if (input.GetGamepadButtonUp(0) || input.GetGamepadButtonUp(11)) OnTouchShootEnd();
    if (input.GetGamepadButtonDown(1)) OnClickJumpStart();
    if (input.GetGamepadButtonUp(1)) OnClickJumpEnd();
    const int skillPadButtons[2] = {4, 5};
    for (size_t i = 0; i < 2 && i < m_BtnSkills.size(); ++i) {
        BtnSkill* button = m_BtnSkills[i].Get();
        if (!button) continue;
        if (input.GetGamepadButtonDown(skillPadButtons[i])) button->DoPrepareSkill();
        if (input.GetGamepadButtonUp(skillPadButtons[i])) button->DoActiveSkill();
    }
}

// The damage itself is not used: the overlay is given the hit points of the current record,
// whereas SetHero set it up with those of m_HeroData.
void HeroControlEventHandler::OnHitted(const DamModel&) {
    HeroController* hero = m_Hero.Get();
    if (hero && hero->m_HeroDataCurrent && HitEffectOn()) m_BloodScreen->DoHitted(hero->m_HeroDataCurrent->m_HP);
}

void HeroControlEventHandler::OnDie() {
    if (HitEffectOn()) m_BloodScreen->DoDie();
}

// --- HeroAimController ---

void HeroAimController::Start() {
    // An animation set in the template wins; only an empty handle falls back to the one on this
    // object.
    if (!skeletonAnimation) skeletonAnimation = GetGameObject()->GetComponent<engine::anim::SkeletonAnimation>();
    SetupTargetPose();
}

// Looks up the aim bone and the IK constraints by name; each may be missing and is tested before
// use. Clearing everything first means that a return without a skeleton leaves no pointers into an
// old one.
void HeroAimController::SetupTargetPose(int) {
    bone = nullptr;
    ikAim = nullptr;
    ikBodyControl = nullptr;
    m_LookedUp = nullptr;
    engine::anim::SkeletonAnimation* anim = skeletonAnimation.Get();
    engine::anim::Skeleton* skeleton = anim ? anim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    m_LookedUp = skeleton;
    bone = skeleton->FindBone("Aim_target");
    ikAim = skeleton->FindIkConstraint("Aim_target");
    ikBodyControl = skeleton->FindIkConstraint("IK_body_ctrl");
    // The authored mixes must be read before SetTargetAim sets them to 0, as they are the values
    // it restores when aiming starts.
    if (ikAim) ikAimMix = ikAim->Mix();
    if (ikBodyControl) ikBodyControlMix = ikBodyControl->Mix();
}

// The bone and constraint pointers belong to one skeleton, so a changed one calls for a new
// lookup. An unchanged one must not be looked up again: after aiming ended its mixes are 0, and
// that would be stored as the authored value.
bool HeroAimController::LookedUpOnCurrentSkeleton() {
    engine::anim::SkeletonAnimation* anim = skeletonAnimation.Get();
    engine::anim::Skeleton* skeleton = anim ? anim->GetSkeleton() : nullptr;
    if (!skeleton) return false;
    if (skeleton != m_LookedUp) SetupTargetPose();
    return true;
}

// Starts aiming at the target, or stops when it is null. The result says only whether a target was
// given: without a skeleton it is still true, though no mix has changed.
bool HeroAimController::SetTargetAim(engine::Transform* target) {
    m_Target = target ? target->GetGameObject() : nullptr;
    m_IsAiming = target != nullptr;
    if (!LookedUpOnCurrentSkeleton()) return m_IsAiming;
    if (m_IsAiming) {
        if (ikAim) ikAim->SetMix(ikAimMix);
        if (ikBodyControl) ikBodyControl->SetMix(ikBodyControlMix);
        // Moves the bone at once, so the first aimed pose does not wait for the next Update.
        UpdateAimPos();
    } else {
        // Back to the animated pose of the arm and body.
        if (ikAim) ikAim->SetMix(0);
        if (ikBodyControl) ikBodyControl->SetMix(0);
    }
    return m_IsAiming;
}

void HeroAimController::Update() { UpdateAimPos(); }

// Runs every frame because the target and the hero both move. A missing target, skeleton or aim
// bone leaves the pose alone.
void HeroAimController::UpdateAimPos() {
    engine::GameObject* target = m_Target.Get();
    if (!target || !LookedUpOnCurrentSkeleton() || !bone) return;
    engine::anim::SkeletonAnimation* anim = skeletonAnimation.Get();
    const engine::Vec2 inSkeleton = anim->WorldToSkeleton(target->GetTransform()->GetPosition().xy());
    // The pose the last posing left is posed anew at once, so its world transforms are worked out only
    // if something reads them before that.
    bone->SetLocalPositionLeavingRefresh(bone->WorldToParentLeavingRefresh(inSkeleton));
    // Poses again right away, so that the IK constraints follow the moved bone in this same frame.
    anim->UpdateNow();
}

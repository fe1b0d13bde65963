#pragma once
// The play scene's control layer between the player's fingers (or keys) and the hero. It owns the
// on-screen controls of a run: the move, fire and jump sticks, the two skill buttons, the reload
// display, the go arrows and the red hit overlay. Each physics step it turns the move stick (and the
// arrow keys or WASD) into move, stop and crouch actions and the fire stick into the automatic-aim flag;
// each frame it turns keys into jump and skill actions. It knows nothing of how the hero moves or
// shoots: it raises actions the hero binds when it takes control, and the hero asks it whether to aim
// automatically.
//
// HeroAimController, on the hero's skeleton, bends the aiming arm and body toward a target point.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "hero/HeroSkill.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;
class OnScreenStick;
namespace anim {
class SkeletonAnimation;
class SkeletonGraphic;
class Bone;
class IkConstraint;
class Skeleton;
}  // namespace anim
}  // namespace engine

class BloodScreen;
class BtnSkill;
class CountDownProgress;
class DamModel;
class HeroControlBtn;
class HeroController;
class HeroModel;
class WeaponModel;

class HeroControlEventHandler : public engine::Component {
    ENGINE_METHODS(HeroControlEventHandler, engine::Component,
                   {"HideGoArrow", &HeroControlEventHandler::HideGoArrow},
                   {"DoHideGoArrow", &HeroControlEventHandler::DoHideGoArrow},
                   {"OnClickReload", &HeroControlEventHandler::OnClickReload},
                   {"OnAimChange", &HeroControlEventHandler::OnAimChange})
public:
    enum class InputType { MobileTouch = 0, PS4_GamePad = 1, Xbox_GamePad = 2, PC_Keyboard = 3 };
    // Directions of the go arrows, numbered as the zone records number them.
    enum GoDirect { GoLeft = 0, GoRight = 1, GoUp = 2, GoDown = 3 };

    using Action = std::function<void()>;
    // A skill row and the completion the hero calls once the skill really starts.
    using SkillAction = std::function<void(std::shared_ptr<HeroSkill>, Action)>;

    // Move-stick thresholds: pushed down past 0.4 within 0.3 of the centre line is a crouch; 0.1 to a
    // side is a move. The fire stick aims by hand once pushed past 0.8 of its radius.
    static constexpr float kCrouchY = -0.4f;
    static constexpr float kCrouchHalfWidth = 0.3f;
    static constexpr float kMoveThreshold = 0.1f;
    static constexpr float kAutoAimRadiusSq = 0.64000005f;

    bool IS_AUTO = false;
    engine::Handle<BloodScreen> m_BloodScreen;
    engine::Handle<HeroController> m_Hero;
    engine::Handle<engine::GameObject> m_LayoutMoveControl;
    engine::Handle<engine::GameObject> m_LayoutAttackControl;
    engine::Handle<engine::OnScreenStick> m_MoveJoystick;
    engine::Handle<engine::OnScreenStick> m_FireJoystick;
    engine::Handle<engine::OnScreenStick> m_JumpJoystick;
    engine::Handle<HeroControlBtn> m_BtnJump;
    engine::Handle<HeroControlBtn> m_BtnFire;
    engine::Handle<HeroControlBtn> m_BtnMove;
    engine::Handle<CountDownProgress> m_ReloadProgress;
    std::vector<engine::Handle<BtnSkill>> m_BtnSkills;
    engine::Handle<engine::OnScreenStick> m_CurJoystickAttack;
    engine::Handle<engine::GameObject> m_BtnJumpDisplay;
    engine::Handle<engine::Image> m_BtnJumpBG;
    engine::Handle<engine::Image> m_BtnJumpImg;

    // Raised for the hero; ResetCallback forgets all twelve.
    Action ActionMoveLeft, ActionMoveRight, ActionMoveEnd, ActionShootStart, ActionShootEnd, ActionCrouchStart,
        ActionCrouchEnd;
    SkillAction ActionActiveSkill, ActionPrepareSkill;
    Action ActionReload, ActionJumpStart, ActionJumpEnd;

    engine::Handle<engine::Toggle> m_ToggleAutoAim;
    engine::Handle<engine::Text> m_LbNumberBullet;
    float m_AxisX = 0;
    float m_AxisY = 0;
    float m_AxisX_Fire = 0;
    float m_AxisY_Fire = 0;
    bool m_AutoAim = true;
    engine::Handle<engine::anim::SkeletonGraphic> m_AnimGo_Left;
    engine::Handle<engine::anim::SkeletonGraphic> m_AnimGo_Right;
    engine::Handle<engine::anim::SkeletonGraphic> m_AnimGo_Up;
    engine::Handle<engine::anim::SkeletonGraphic> m_AnimGo_Down;
    InputType m_InputType = InputType::MobileTouch;
    bool m_TouchControlsShown = true;
    std::vector<engine::Vec2> m_SkillSpots;  // the template's places of the skill buttons

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // Set-up and control.
    void SetHero(HeroController* hero);
    void SetInputType(InputType type);
    void SetupSkillButtons();
    void SetupControlButton();
    void StartControl();
    void StopControll();
    void ResetControl();
    void ResetCallback();
    bool IsAutoAim() const;
    bool IsHoldingFire() const { return true; }
    void LoadHeroSkill(const HeroModel& hero);
    void StartCoolDown(const HeroSkill& skill);
    void SetCanActiveSkill(const HeroSkill& skill, bool can);
    void SetCanActiveAllSkill(bool can);
    void ShowBtnJump(bool show);
    void ShowBtnFire(bool show);
    void ShowBtnSkill1(bool show);
    void ShowBtnSkill2(bool show);
    void ShowBtnMove(bool show);
    void ShowAllControlBtn(bool show);
    // Hides the move stick, fire stick and jump button when the player's setting says so (keys play
    // instead); the skill buttons stay, as they show the cool-downs.
    void ApplyTouchControlsSetting();
    // The tutorial teaches with the on-screen controls whatever the setting; false hides them now.
    void SetTouchControlsShown(bool shown);
    bool TouchControlsShown() const { return m_TouchControlsShown; }
    // The skill buttons' places: the template's beside the touch controls, else the bottom-right corner.
    void PlaceSkillButtons(bool touchControlsShown);
    void SetReloadProgress(float p);
    void ShowGoArrow(int direct, float timeShow);
    void HideGoArrow();
    void DoHideGoArrow();
    void OnHitted(const DamModel& dam);
    void OnDie();

    // Input to actions.
    void OnClickJumpStart();
    void OnClickJumpEnd();
    void OnTouchShootStart();
    void OnTouchShootEnd();
    void OnTouchMoveLeft();
    void OnTouchMoveRight();
    void OnTouchMoveEnd();
    void OnTouchCrouchStart();
    void OnTouchCrouchEnd();
    void OnPrepareSkill(BtnSkill* button);
    void OnActiveSkill(BtnSkill* button);
    void OnClickReload();
    void OnClickItemSupport(int) {}
    void OnAimChange() {}
    void UpdateInputType() {}
    void UpdateInputXbox() {}
    void UpdateWeaponState(const WeaponModel&) {}

    // The schemes of a keyboard-and-mouse player and of a console pad; no input type of a run selects
    // them, they stay for devices that do.
    void UpdateInputKeyBoard();
    void UpdateInputPS4();

private:
    void UpdateMoveInput();
    void UpdateAimInput();
    void UpdateKeys();
    void ShowJumpPressed(bool pressed);
    void HideAllGoArrows();
    void UnbindSticks();
    void UnbindHero();
    bool HitEffectOn() const;

    int m_JumpStartId = -1, m_JumpEndId = -1, m_FireStartId = -1, m_FireEndId = -1;
    engine::Handle<engine::OnScreenStick> m_BoundJump, m_BoundFire;
    engine::Handle<HeroController> m_BoundHero;
    int m_HitListener = -1, m_DieListener = -1;
};

class HeroAimController : public engine::Component {
public:
    engine::Handle<engine::anim::SkeletonAnimation> skeletonAnimation;
    // The object whose position is aimed at.
    engine::Handle<engine::GameObject> m_Target;
    bool m_IsAiming = false;
    engine::anim::Bone* bone = nullptr;
    engine::anim::IkConstraint* ikAim = nullptr;
    engine::anim::IkConstraint* ikBodyControl = nullptr;
    float ikAimMix = 1;
    float ikBodyControlMix = 1;

    void Start() override;
    void Update() override;

    // Looks the aim bone and constraints up again and keeps their authored mixes (a gun change swaps
    // the pose); the argument is the pose name, which the skeleton does not need.
    void SetupTargetPose(int pose = 0);
    bool SetTargetAim(engine::Transform* target);
    void UpdateAimPos();

private:
    // The bone and constraint pointers belong to one skeleton; a rebuilt skeleton needs a new lookup.
    bool LookedUpOnCurrentSkeleton();

    engine::anim::Skeleton* m_LookedUp = nullptr;
};

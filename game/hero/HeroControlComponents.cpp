/*
 * Ties the in-run control layer to the names its layouts use: the buttons, the skill icon, the
 * input handler and the hero's aim controller. Each Field call pairs a data name with a member, so
 * the objects and switches placed in a layout reach the code without lookups by path.
 * RegisterHeroControlComponents is the single entry point and should run before such a layout is
 * loaded.
 */
#include "hero/HeroControlComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "run_ui/BloodScreen.h"
#include "run_ui/ButtonFXController.h"
#include "run_ui/CountDownProgress.h"
#include "hero/BtnSkill.h"
#include "hero/HeroControlEventHandler.h"

namespace {

// m_BtnFX and m_BtnTut are listed for both button types because each registration names its own
// full set of fields.
void RegisterButtons() {
    engine::RegisterComponent<HeroControlBtn>("HeroControlBtn")
        .Field("m_BtnFX", &HeroControlBtn::m_BtnFX)
        .Field("m_BtnTut", &HeroControlBtn::m_BtnTut);
    engine::RegisterComponent<BtnSkill>("BtnSkill")
        .Field("m_BtnFX", &BtnSkill::m_BtnFX)
        .Field("m_BtnTut", &BtnSkill::m_BtnTut)
        .Field("m_Order", &BtnSkill::m_Order)
        .Field("IS_ONE_TIME", &BtnSkill::IS_ONE_TIME)
        .Field("m_HeroEnergy", &BtnSkill::m_HeroEnergy)
        .Field("m_Progress", &BtnSkill::m_Progress)
        .Field("m_ProgressNormal", &BtnSkill::m_ProgressNormal)
        .Field("m_ProgressHighlight", &BtnSkill::m_ProgressHighlight)
        .Field("m_ImgSkill", &BtnSkill::m_ImgSkill)
        .Field("m_Joystick", &BtnSkill::m_Joystick)
        .Field("m_LbCountTime", &BtnSkill::m_LbCountTime)
        .Field("m_LbCountTimeNormal", &BtnSkill::m_LbCountTimeNormal)
        .Field("m_LbCountTimeSmall", &BtnSkill::m_LbCountTimeSmall)
        .Field("m_ImgCountTimeSmallBG", &BtnSkill::m_ImgCountTimeSmallBG)
        .Field("m_LbCharge", &BtnSkill::m_LbCharge)
        .Field("m_ImgCharge", &BtnSkill::m_ImgCharge)
        .Field("m_ImgLowEnergy", &BtnSkill::m_ImgLowEnergy)
        .Field("m_ImgShadow", &BtnSkill::m_ImgShadow);
    engine::RegisterComponent<IconSkill>("IconSkill").Field("imageIcon", &IconSkill::imageIcon);
}

// The order inside m_BtnSkills matters: entry 0 takes the hero's first skill and the first set of
// skill keys, entry 1 the second. Parts left unset are tolerated by the handler, which tests its
// handles before use.
void RegisterHandler() {
    using H = HeroControlEventHandler;
    engine::RegisterComponent<H>("HeroControlEventHandler")
        .Field("IS_AUTO", &H::IS_AUTO)
        .Field("m_BloodScreen", &H::m_BloodScreen)
        .Field("m_LayoutMoveControl", &H::m_LayoutMoveControl)
        .Field("m_LayoutAttackControl", &H::m_LayoutAttackControl)
        .Field("m_MoveJoystick", &H::m_MoveJoystick)
        .Field("m_FireJoystick", &H::m_FireJoystick)
        .Field("m_JumpJoystick", &H::m_JumpJoystick)
        .Field("m_BtnJump", &H::m_BtnJump)
        .Field("m_BtnFire", &H::m_BtnFire)
        .Field("m_BtnMove", &H::m_BtnMove)
        .Field("m_ReloadProgress", &H::m_ReloadProgress)
        .Field("m_BtnSkills", &H::m_BtnSkills)
        .Field("m_CurJoystickAttack", &H::m_CurJoystickAttack)
        .Field("m_BtnJumpDisplay", &H::m_BtnJumpDisplay)
        .Field("m_BtnJumpBG", &H::m_BtnJumpBG)
        .Field("m_BtnJumpImg", &H::m_BtnJumpImg)
        .Field("m_ToggleAutoAim", &H::m_ToggleAutoAim)
        .Field("m_LbNumberBullet", &H::m_LbNumberBullet)
        .Field("m_AnimGo_Left", &H::m_AnimGo_Left)
        .Field("m_AnimGo_Right", &H::m_AnimGo_Right)
        .Field("m_AnimGo_Up", &H::m_AnimGo_Up)
        .Field("m_AnimGo_Down", &H::m_AnimGo_Down)
        .Field("m_InputType", &H::m_InputType);
    // skeletonAnimation may be left out when the animation sits on the same object, since Start
    // then finds it there.
    engine::RegisterComponent<HeroAimController>("HeroAimController")
        .Field("skeletonAnimation", &HeroAimController::skeletonAnimation)
        .Field("m_Target", &HeroAimController::m_Target);
}

}  // namespace

// The two calls do not depend on each other's order.
void RegisterHeroControlComponents() {
    RegisterButtons();
    RegisterHandler();
}

/*
 * Ties the component classes of the run's interface, cameras, drops and effects to string names,
 * and their chosen members to string keys, in the engine's component registry. One function does
 * it all: it first hands over to the quest widgets' own registration, then makes one
 * RegisterComponent call per class, with a chained Field call for each exposed member. Every key
 * here is spelled exactly like its C++ member, and each class name like its class. Nothing is
 * created or run for these components here; the function only describes them.
 */
#include "run_ui/RunUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "enemies_e/TriggerGround.h"
#include "run_ui/BloodBar.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "run_ui/FXSoul.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/GuideText.h"
#include "run_ui/LineController.h"
#include "run_ui/RunEffects.h"
#include "run_ui/VisualHelpers.h"
#include "run_ui/HudBanners.h"
#include "run_ui/HudQuestWidgets.h"
#include "run_ui/FitCamera.h"
#include "engine/render/Camera.h"
#include "run_ui/ItemDropController.h"
#include "run_ui/UIMissionComplete.h"
#include "run_ui/OnPlatformDetect.h"
#include "run_ui/PhysicsManager.h"
#include "run_ui/PopupRevive.h"
#include "run_ui/PopupSettingInGame.h"
#include "run_ui/TextEffect.h"

// Call this before anything looks these components up by name. The compiler checks the member
// pointers but not the strings, so a mistyped key still builds. Renaming a C++ member is possible
// without touching its key, as the two are separate arguments.
void RegisterRunUiComponents() {
    // The quest widgets keep their own list in their own source, so a new widget of that group
    // belongs there and not below.
    RegisterHudQuestWidgets();
    // The order of the Field calls follows no dependency visible here; each one pairs a key with a
    // member pointer and continues the same registration.
    engine::RegisterComponent<FitCamera>("FitCamera")
        .Field("widthToBeSeen", &FitCamera::widthToBeSeen)
        .Field("heightToBeSeen", &FitCamera::heightToBeSeen)
        .Field("IsKeepWidth", &FitCamera::IsKeepWidth)
        .Field("cam", &FitCamera::cam);
    engine::RegisterComponent<SpriteFitCamera>("SpriteFitCamera").Field("mFitCam", &SpriteFitCamera::mFitCam);
    // Registered by name alone: no member is exposed, so any member added to this class stays out
    // of the registry until a Field call names it here.
    engine::RegisterComponent<PhysicsManager>("PhysicsManager");
    engine::RegisterComponent<BloodBar>("BloodBar")
        .Field("m_Fill", &BloodBar::m_Fill)
        .Field("m_SubFill", &BloodBar::m_SubFill)
        .Field("m_TeamAColor", &BloodBar::m_TeamAColor)
        .Field("m_TeamBColor", &BloodBar::m_TeamBColor)
        .Field("m_ImgMainProgress", &BloodBar::m_ImgMainProgress)
        .Field("m_ImgSubProgress", &BloodBar::m_ImgSubProgress)
        .Field("m_IsDecrease", &BloodBar::m_IsDecrease)
        .Field("m_HideWhenEmpty", &BloodBar::m_HideWhenEmpty);
    // Keys belong to the class being registered, so the same key may return under another class,
    // as m_Target does for FollowedShadow and RotateToTarget further down.
    engine::RegisterComponent<CameraControl>("CameraControl")
        .Field("MoveSpeed", &CameraControl::MoveSpeed)
        .Field("SnapDistance", &CameraControl::SnapDistance)
        .Field("MainAxis", &CameraControl::MainAxis)
        .Field("ShakeAxis", &CameraControl::ShakeAxis);
    engine::RegisterComponent<MyCamera2DFollow>("MyCamera2DFollow")
        .Field("m_IsFixedCam", &MyCamera2DFollow::m_IsFixedCam)
        .Field("m_Damping", &MyCamera2DFollow::m_Damping)
        .Field("m_MinPos", &MyCamera2DFollow::m_MinPos)
        .Field("m_MaxPos", &MyCamera2DFollow::m_MaxPos)
        .Field("m_RatioW", &MyCamera2DFollow::m_RatioW)
        .Field("m_RatioH", &MyCamera2DFollow::m_RatioH)
        .Field("m_DeltaX", &MyCamera2DFollow::m_DeltaX)
        .Field("m_DeltaY", &MyCamera2DFollow::m_DeltaY);
    // The chain must name this class in each member pointer. When copying a block for a new
    // component, change both the string and the class in every line, because a pointer left on the
    // old class is a different member.
    engine::RegisterComponent<GameCameraController>("GameCameraController")
        .Field("m_CamShake", &GameCameraController::m_CamShake)
        .Field("m_CameraFollow", &GameCameraController::m_CameraFollow)
        .Field("m_WallLeft", &GameCameraController::m_WallLeft)
        .Field("m_WallRight", &GameCameraController::m_WallRight)
        .Field("m_WallTop", &GameCameraController::m_WallTop)
        .Field("m_CamBox", &GameCameraController::m_CamBox)
        .Field("m_IsKeepWidth", &GameCameraController::m_IsKeepWidth)
        .Field("m_WidthToView", &GameCameraController::m_WidthToView)
        .Field("m_HeightToView", &GameCameraController::m_HeightToView)
        .Field("m_CanMoveBack", &GameCameraController::m_CanMoveBack)
        .Field("m_LimitMoveHorizontal", &GameCameraController::m_LimitMoveHorizontal);
    engine::RegisterComponent<UIBossWarning>("UIBossWarning").Field("m_AnimWarning", &UIBossWarning::m_AnimWarning);
    engine::RegisterComponent<UIFight>("UIFight").Field("m_Anim", &UIFight::m_Anim);
    engine::RegisterComponent<ItemDropController>("ItemDropController")
        .Field("m_RigidBody", &ItemDropController::m_RigidBody)
        .Field("m_Anim", &ItemDropController::m_Anim)
        .Field("m_Trail", &ItemDropController::m_Trail)
        .Field("m_Display", &ItemDropController::m_Display)
        .Field("m_LbItemDropInfo", &ItemDropController::m_LbItemDropInfo)
        .Field("m_ItemDropInfoHolder", &ItemDropController::m_ItemDropInfoHolder)
        .Field("moveSpeed", &ItemDropController::moveSpeed)
        .Field("accelerate", &ItemDropController::accelerate)
        .Field("sqrDelta", &ItemDropController::sqrDelta);
    // The members shared with ItemDropController are listed again in full. Two keys differ only in
    // their prefix, m_Display and _Display, and they lead to two separate members, so neither can
    // stand in for the other.
    engine::RegisterComponent<ItemEventDropController>("ItemEventDropController")
        .Field("m_RigidBody", &ItemEventDropController::m_RigidBody)
        .Field("m_Anim", &ItemEventDropController::m_Anim)
        .Field("m_Trail", &ItemEventDropController::m_Trail)
        .Field("m_Display", &ItemEventDropController::m_Display)
        .Field("_Display", &ItemEventDropController::_Display)
        .Field("moveSpeed", &ItemEventDropController::moveSpeed)
        .Field("accelerate", &ItemEventDropController::accelerate)
        .Field("sqrDelta", &ItemEventDropController::sqrDelta);
    // Coins use the same moveSpeed, accelerate and sqrDelta keys as the two item drops above, but
    // each class has its own members behind them, so a change to one drop's values does not reach
    // the others.
    engine::RegisterComponent<CoinDrop>("CoinDrop")
        .Field("m_CoinValue", &CoinDrop::m_CoinValue)
        .Field("m_RigidBody", &CoinDrop::m_RigidBody)
        .Field("moveSpeed", &CoinDrop::moveSpeed)
        .Field("accelerate", &CoinDrop::accelerate)
        .Field("m_Anim", &CoinDrop::m_Anim)
        .Field("m_Trail", &CoinDrop::m_Trail)
        .Field("sqrDelta", &CoinDrop::sqrDelta);
    engine::RegisterComponent<UIMissionComplete>("UIMissionComplete")
        .Field("btnContinue", &UIMissionComplete::btnContinue)
        .Field("listPerkHolder", &UIMissionComplete::listPerkHolder)
        .Field("listRewardHolder", &UIMissionComplete::listRewardHolder)
        .Field("perkHolder", &UIMissionComplete::perkHolder)
        .Field("rewardHolder", &UIMissionComplete::rewardHolder)
        .Field("txtTogglePerks", &UIMissionComplete::txtTogglePerks)
        .Field("txtRoomClear", &UIMissionComplete::txtRoomClear)
        .Field("txtWorld", &UIMissionComplete::txtWorld)
        .Field("txtBetterThan", &UIMissionComplete::txtBetterThan)
        .Field("txtResult", &UIMissionComplete::txtResult);
    // The upper-case key is an ordinary exposed member like the rest, not a compile-time constant,
    // because a member pointer is taken to it.
    engine::RegisterComponent<OnPlatformDetect>("OnPlatformDetect")
        .Field("m_RigidBody2D", &OnPlatformDetect::m_RigidBody2D)
        .Field("m_PhysicsCollider", &OnPlatformDetect::m_PhysicsCollider)
        .Field("m_Radius", &OnPlatformDetect::m_Radius)
        .Field("m_WallLeftCheck", &OnPlatformDetect::m_WallLeftCheck)
        .Field("m_WallRightCheck", &OnPlatformDetect::m_WallRightCheck)
        .Field("CHECK_ON_PHYSICS_OBJ", &OnPlatformDetect::CHECK_ON_PHYSICS_OBJ);
    // These keys start with an underscore, unlike most others here; the prefix is part of the key
    // and must be kept.
    engine::RegisterComponent<FXSoul>("FXSoul")
        .Field("_RB", &FXSoul::_RB)
        .Field("_Image", &FXSoul::_Image)
        .Field("_Smoke", &FXSoul::_Smoke)
        .Field("_Trail", &FXSoul::_Trail)
        .Field("_Speed", &FXSoul::_Speed)
        .Field("_MoveTime", &FXSoul::_MoveTime)
        .Field("_SmoothMove", &FXSoul::_SmoothMove);
    engine::RegisterComponent<LineController>("LineController")
        .Field("m_PointStart", &LineController::m_PointStart)
        .Field("m_PointEnd", &LineController::m_PointEnd)
        .Field("m_Line", &LineController::m_Line)
        .Field("m_CastByLength", &LineController::m_CastByLength)
        .Field("m_Length", &LineController::m_Length)
        .Field("m_ColorHexCode", &LineController::m_ColorHexCode);
    engine::RegisterComponent<FollowedShadow>("FollowedShadow")
        .Field("m_Target", &FollowedShadow::m_Target)
        .Field("m_ScaleWhenJump", &FollowedShadow::m_ScaleWhenJump);
    engine::RegisterComponent<RotateToTarget>("RotateToTarget")
        .Field("m_Target", &RotateToTarget::m_Target)
        .Field("m_SpriteRender", &RotateToTarget::m_SpriteRender);
    // Like PhysicsManager, this one exposes no members.
    engine::RegisterComponent<KeepRotation>("KeepRotation");
    engine::RegisterComponent<CastPosToGround>("CastPosToGround").Field("m_Height", &CastPosToGround::m_Height);
    engine::RegisterComponent<DrawCircle>("DrawCircle")
        .Field("m_Color", &DrawCircle::m_Color)
        .Field("m_Width", &DrawCircle::m_Width)
        .Field("m_Radius", &DrawCircle::m_Radius)
        .Field("m_NumSegments", &DrawCircle::m_NumSegments);
    // The trail is optional for FXBlink: StartEffect checks the handle, and without one the object
    // still slides and hides.
    engine::RegisterComponent<FXBlink>("FXBlink").Field("m_Trail", &FXBlink::m_Trail);
    // All six public data members are exposed. Unless other values are supplied, both times are 2
    // seconds and the camera shake is on. The two times are independent: with 20 booms over 2
    // seconds the last slot is 1.9, and its jitter can carry it to 2.1, just past a final boom set
    // to 2. The sorting order, jitter and shake strength are constants in the header and cannot be
    // tuned through these keys.
    engine::RegisterComponent<FXBoomSeri>("FXBoomSeri")
        .Field("m_ListBoomFX", &FXBoomSeri::m_ListBoomFX)
        .Field("m_BoomFXParent", &FXBoomSeri::m_BoomFXParent)
        .Field("m_LastBoomFX", &FXBoomSeri::m_LastBoomFX)
        .Field("m_TotalTime", &FXBoomSeri::m_TotalTime)
        .Field("m_DelayLastBoom", &FXBoomSeri::m_DelayLastBoom)
        .Field("NEED_SHAKE_CAM", &FXBoomSeri::NEED_SHAKE_CAM);
    // Jump and landing share this one skeleton, so starting either dust animation cuts off the
    // other.
    engine::RegisterComponent<FXHeroTrail>("FXHeroTrail").Field("m_SkeletonAnim", &FXHeroTrail::m_SkeletonAnim);
    // The other handle of FXMelt, m_ZombieTargetAttack, is not exposed. Without a skeleton the
    // clone can still be placed and shown, but ending it only logs a warning.
    engine::RegisterComponent<FXMelt>("FXMelt").Field("m_SkeletonAnim", &FXMelt::m_SkeletonAnim);
    // m_AnimName is left out on purpose of the flow: Awake fills it from the initial animation of
    // m_AnimShine, which would overwrite a supplied name. To change the shine, change that initial
    // animation.
    engine::RegisterComponent<FXShine>("FXShine")
        .Field("m_AnimShine", &FXShine::m_AnimShine)
        .Field("m_TimeSchedule", &FXShine::m_TimeSchedule);
    engine::RegisterComponent<GuideText>("GuideText")
        .Field("lbMsgSingle", &GuideText::lbMsgSingle)
        .Field("lbMsg", &GuideText::lbMsg)
        .Field("lbTitle", &GuideText::lbTitle);
    engine::RegisterComponent<TextEffect>("TextEffect")
        .Field("m_LbDam", &TextEffect::m_LbDam)
        .Field("m_Canvas", &TextEffect::m_Canvas)
        .Field("m_ColorDam", &TextEffect::m_ColorDam)
        .Field("m_ColorCrit", &TextEffect::m_ColorCrit)
        .Field("m_ColorSkill", &TextEffect::m_ColorSkill)
        .Field("m_ColorBuff", &TextEffect::m_ColorBuff)
        .Field("m_Scale", &TextEffect::m_Scale);
    // The three buttons and the labels are separate keys, and their spelling is not uniform:
    // m_txtRuby has a lower-case prefix next to m_LbReviveTicket. Copy the keys as they stand.
    engine::RegisterComponent<PopupRevive>("PopupRevive")
        .Field("m_LbCoolDown", &PopupRevive::m_LbCoolDown)
        .Field("m_LbMsg", &PopupRevive::m_LbMsg)
        .Field("m_TimeCount", &PopupRevive::m_TimeCount)
        .Field("m_BtnReviveAds", &PopupRevive::m_BtnReviveAds)
        .Field("m_BtnRevive", &PopupRevive::m_BtnRevive)
        .Field("m_BtnRuby", &PopupRevive::m_BtnRuby)
        .Field("m_LbReviveTicket", &PopupRevive::m_LbReviveTicket)
        .Field("m_txtRuby", &PopupRevive::m_txtRuby);
    // Exposes the widgets, the two holders and the perk template. The perk list, the reward bundle
    // and the private audio flag are run-time state and have no key. Both toggles mean muted when
    // on, so a preset value reads the opposite way from a sound-enabled flag. The exit and retry
    // delays, the pool size and the reward cell scale are compile-time constants in the header, so
    // changing them needs a rebuild. The title label may be absent.
    engine::RegisterComponent<PopupSettingInGame>("PopupSettingInGame")
        .Field("m_LbTitle", &PopupSettingInGame::m_LbTitle)
        .Field("m_ToggleSound", &PopupSettingInGame::m_ToggleSound)
        .Field("m_ToggleMusic", &PopupSettingInGame::m_ToggleMusic)
        .Field("m_BtnExitBattle", &PopupSettingInGame::m_BtnExitBattle)
        .Field("btnLinkAccount", &PopupSettingInGame::btnLinkAccount)
        .Field("m_PanelPerks", &PopupSettingInGame::m_PanelPerks)
        .Field("m_PrefabItemPerk", &PopupSettingInGame::m_PrefabItemPerk)
        .Field("listRewardHolder", &PopupSettingInGame::listRewardHolder);
}

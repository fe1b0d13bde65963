/*
 * Tells the component registry the name and the fields of each perk component. Every entry pairs a
 * text name with a member pointer, and the compiler checks only the pointer, so renaming a member
 * does not rename its registered field. The perk popups go through RegisterPerkPopup, which adds
 * the fields they share from PopupPerk before their own. RegisterPerkComponents is the single
 * entry point and also calls the local snow eye helper.
 */
#include "perks/PerkComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "perks/ItemPerk.h"
#include "perks/PerkSnowEye.h"
#include "perks/PopupPerk.h"
#include "perks/UIApplyPerkInGame.h"

namespace {
// The eye, its balls and the ball trigger are separate component types, so each needs its own
// registration.
void RegisterSnowEye() {
    engine::RegisterComponent<PerkSnowEye>("PerkSnowEye")
        .Field("m_CenterTransform", &PerkSnowEye::m_CenterTransform)
        .Field("m_SnowBallPrefab", &PerkSnowEye::m_SnowBallPrefab)
        .Field("m_DamPrefab", &PerkSnowEye::m_DamPrefab)
        .Field("m_SnowBallAnim", &PerkSnowEye::m_SnowBallAnim)
        .Field("m_TrailRenderer", &PerkSnowEye::m_TrailRenderer)
        .Field("m_LinerExpand", &PerkSnowEye::m_LinerExpand)
        .Field("m_Clockwise", &PerkSnowEye::m_Clockwise)
        .Field("m_Dam", &PerkSnowEye::m_Dam)
        .Field("m_RotateSpeed", &PerkSnowEye::m_RotateSpeed)
        .Field("m_MinR", &PerkSnowEye::m_MinR)
        .Field("m_MaxR", &PerkSnowEye::m_MaxR)
        .Field("m_ExpandTime", &PerkSnowEye::m_ExpandTime)
        .Field("m_MinRStayTime", &PerkSnowEye::m_MinRStayTime)
        .Field("m_MaxRStayTime", &PerkSnowEye::m_MaxRStayTime)
        .Field("m_MinBallCount", &PerkSnowEye::m_MinBallCount)
        .Field("m_MaxBallCount", &PerkSnowEye::m_MaxBallCount)
        .Field("m_LevelToGetBonusBall", &PerkSnowEye::m_LevelToGetBonusBall)
        .Field("m_CurrBallCount", &PerkSnowEye::m_CurrBallCount);
    engine::RegisterComponent<SnowEyeBall>("SnowEyeBall")
        .Field("m_MinPoint", &SnowEyeBall::m_MinPoint)
        .Field("m_MaxPoint", &SnowEyeBall::m_MaxPoint)
        .Field("m_Ball", &SnowEyeBall::m_Ball);
    engine::RegisterComponent<SnowBallTrigger>("SnowBallTrigger").Field("m_DamFX", &SnowBallTrigger::m_DamFX);
}
}  // namespace

void RegisterPerkComponents() {
    // Only the references and tuning values are listed. The perk, m_Number, the click state and
    // the callbacks are left out and have to be set by code at run time.
    engine::RegisterComponent<ItemPerk>("ItemPerk")
        .Field("m_ImgMask", &ItemPerk::m_ImgMask)
        .Field("m_ImgPerk", &ItemPerk::m_ImgPerk)
        .Field("m_LbPerkName", &ItemPerk::m_LbPerkName)
        .Field("m_LbPerkInfo", &ItemPerk::m_LbPerkInfo)
        .Field("m_PerkInfoHolder", &ItemPerk::m_PerkInfoHolder)
        .Field("m_UnknowHolder", &ItemPerk::m_UnknowHolder)
        .Field("m_AnimUI", &ItemPerk::m_AnimUI)
        .Field("imgWidth", &ItemPerk::imgWidth)
        .Field("imgHeigh", &ItemPerk::imgHeigh)
        .Field("numberFakeImage", &ItemPerk::numberFakeImage)
        .Field("easeSpin", &ItemPerk::easeSpin)
        .Field("spinSpeed", &ItemPerk::spinSpeed)
        .Field("ignoreTimeScale", &ItemPerk::ignoreTimeScale);
    engine::RegisterComponent<UIApplyPerkInGame>("UIApplyPerkInGame")
        .Field("lbMsg", &UIApplyPerkInGame::lbMsg)
        .Field("lbTitle", &UIApplyPerkInGame::lbTitle)
        .Field("m_ImgPerk", &UIApplyPerkInGame::m_ImgPerk);
    // The shared fields are pointers to members of PopupPerk, so a type passed here must derive
    // from it.
    RegisterPerkPopup<PopupPerkStart>("PopupPerkStart");
    // RegisterPerkPopup returns the builder for the concrete type, which is why fields that only
    // this popup has can be chained after the shared ones.
    RegisterPerkPopup<PopupPerkLevelUp>("PopupPerkLevelUp").Field("m_LbMsg", &PopupPerkLevelUp::m_LbMsg);
    RegisterPerkPopup<PopupPerkAngel>("PopupPerkAngel");
    RegisterPerkPopup<PopupPerkAd>("PopupPerkAd")
        .Field("m_BtnClaim", &PopupPerkAd::m_BtnClaim)
        .Field("m_BtnWatchAd", &PopupPerkAd::m_BtnWatchAd)
        .Field("m_BtnClose", &PopupPerkAd::m_BtnClose)
        .Field("m_BtnPerkDetail", &PopupPerkAd::m_BtnPerkDetail);
    RegisterPerkPopup<PopupTestPerk>("PopupTestPerk");
    RegisterSnowEye();
}

/*
 * Registers the live-ops UI components with the engine, tying a text name to each C++ type and to
 * the members exposed as fields. Three file-local functions cover the battle pass, the leaderboard
 * and the events, and RegisterLiveOpsComponents runs them together with the season event
 * registration. The functions keep no state of their own; their whole effect is on the engine's
 * component registry. The texts repeat the C++ identifiers exactly, but the compiler checks only
 * the member pointers, so a mistyped text still builds.
 */
#include "liveops/LiveOpsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "home/ui_kit/SmallWidgets.h"
#include "home/ui_kit/TabWidgets.h"
#include "liveops/BattlePassPurchase.h"
#include "liveops/BattlePassScreens.h"
#include "liveops/SceneEvent.h"
#include "liveops/SceneLeaderboard.h"
#include "liveops/SeasonEventScreens.h"

namespace {
// Each statement is one chain: RegisterComponent opens the entry and every Field call adds a
// binding to it. A new field goes before the semicolon, with its text and its member pointer
// naming the same member.
void RegisterBattlePass() {
    engine::RegisterComponent<BPToken>("BPToken").Field("txtCount", &BPToken::txtCount);
    // Several fields come in normal and premium pairs. The compiler does not compare the text with
    // the member, so two swapped members of the same type would build and bind each name to the
    // other side.
    engine::RegisterComponent<BPRewardItem>("BPRewardItem")
        .Field("itemNormal", &BPRewardItem::itemNormal)
        .Field("itemPremium", &BPRewardItem::itemPremium)
        .Field("boxRewardNormal", &BPRewardItem::boxRewardNormal)
        .Field("boxRewardPremium", &BPRewardItem::boxRewardPremium)
        .Field("iconBP", &BPRewardItem::iconBP)
        .Field("iconPremiumLock", &BPRewardItem::iconPremiumLock)
        .Field("fillBar", &BPRewardItem::fillBar)
        .Field("txtToken", &BPRewardItem::txtToken)
        .Field("btnPass", &BPRewardItem::btnPass)
        .Field("txtPassPrice", &BPRewardItem::txtPassPrice)
        .Field("txtCollect", &BPRewardItem::txtCollect)
        .Field("txtCollectPremium", &BPRewardItem::txtCollectPremium)
        .Field("claim_normal", &BPRewardItem::claim_normal)
        .Field("claim_premium", &BPRewardItem::claim_premium);
    // The registered names keep each member's own style, so camel case and underscores stand side
    // by side. Tidying a text alone would change the name the registry knows, while the member
    // kept its old one.
    engine::RegisterComponent<BPTaskItem>("BPTaskItem")
        .Field("txtDesc", &BPTaskItem::txtDesc)
        .Field("fillBar", &BPTaskItem::fillBar)
        .Field("bpToken", &BPTaskItem::bpToken)
        .Field("bpTokenCollect", &BPTaskItem::bpTokenCollect)
        .Field("icon_claimed", &BPTaskItem::icon_claimed)
        .Field("lockIcon", &BPTaskItem::lockIcon)
        .Field("color_normal", &BPTaskItem::color_normal)
        .Field("color_claimed", &BPTaskItem::color_claimed)
        .Field("imgBg", &BPTaskItem::imgBg)
        .Field("layoutClickClaim", &BPTaskItem::layoutClickClaim)
        .Field("txtCollected", &BPTaskItem::txtCollected);
    // Taking a member's address needs the complete class, which is why the screen and widget
    // headers are included here and forward declarations would not do.
    engine::RegisterComponent<PanelBPReward>("PanelBPReward")
        .Field("rewardList", &PanelBPReward::rewardList)
        .Field("prefab_BPRewardItem", &PanelBPReward::prefab_BPRewardItem)
        .Field("prefab_BPHeader", &PanelBPReward::prefab_BPHeader);
    engine::RegisterComponent<PanelBPMission>("PanelBPMission")
        .Field("listDailyMission", &PanelBPMission::listDailyMission)
        .Field("listSeasonMission", &PanelBPMission::listSeasonMission)
        .Field("prefab_BPTaskItem", &PanelBPMission::prefab_BPTaskItem)
        .Field("txtTimeSeason", &PanelBPMission::txtTimeSeason);
    // Field names belong to their component: txtSeasonTime is registered here and again for
    // PopupPurchaseBP, each time bound to that class's own member.
    engine::RegisterComponent<PopupBattlePass>("PopupBattlePass")
        .Field("txtTitle", &PopupBattlePass::txtTitle)
        .Field("buttonTabHolder", &PopupBattlePass::buttonTabHolder)
        .Field("panelMission", &PopupBattlePass::panelMission)
        .Field("panelReward", &PopupBattlePass::panelReward)
        .Field("txtSeasonTime", &PopupBattlePass::txtSeasonTime)
        .Field("txtDailyMissionTime", &PopupBattlePass::txtDailyMissionTime)
        .Field("currentToken", &PopupBattlePass::currentToken)
        .Field("icBPToken", &PopupBattlePass::icBPToken)
        .Field("bp_claimed", &PopupBattlePass::bp_claimed)
        .Field("bp_unclaimed", &PopupBattlePass::bp_unclaimed)
        .Field("btnMission", &PopupBattlePass::btnMission)
        .Field("btnReward", &PopupBattlePass::btnReward);
    engine::RegisterComponent<BPBoostItem>("BPBoostItem")
        .Field("txtBoost", &BPBoostItem::txtBoost)
        .Field("imgIcon", &BPBoostItem::imgIcon);
    // Apart from txtSeasonTime, nothing here overlaps with PopupBattlePass; the two popups are
    // separate entries, so a field added to one does not appear in the other.
    engine::RegisterComponent<PopupPurchaseBP>("PopupPurchaseBP")
        .Field("txtSeasonTime", &PopupPurchaseBP::txtSeasonTime)
        .Field("txtPrice", &PopupPurchaseBP::txtPrice)
        .Field("boostHolder", &PopupPurchaseBP::boostHolder)
        .Field("prefab_BPBoostItem", &PopupPurchaseBP::prefab_BPBoostItem);
    engine::RegisterComponent<ButtonBattlePass>("ButtonBattlePass")
        .Field("bpProgressBar", &ButtonBattlePass::bpProgressBar);
    // The two achievement completion types are registered with the battle pass, so look for them
    // in this function and not in RegisterEvents.
    engine::RegisterComponent<AchievementCompleteItem>("AchievementCompleteItem")
        .Field("txtDesc", &AchievementCompleteItem::txtDesc);
    engine::RegisterComponent<PopupAchievementComplete>("PopupAchievementComplete")
        .Field("holder", &PopupAchievementComplete::holder)
        .Field("prefab_item", &PopupAchievementComplete::prefab_item);
}

// The functions in this unnamed namespace have internal linkage and can be reached only through
// RegisterLiveOpsComponents at the end.
void RegisterLeaderboard() {
    // The type appears as template argument, as text and in each member pointer; a copied block
    // needs all three changed.
    engine::RegisterComponent<LeaderBoardItem>("LeaderBoardItem")
        .Field("txtIndex", &LeaderBoardItem::txtIndex)
        .Field("txtName", &LeaderBoardItem::txtName)
        .Field("txtFloor", &LeaderBoardItem::txtFloor)
        .Field("headerImg", &LeaderBoardItem::headerImg);
    // The m_ prefix is part of the registered name here, so it has to stay in the text as long as
    // the member carries it.
    engine::RegisterComponent<LeaderBoardRewardItem>("LeaderBoardRewardItem")
        .Field("m_LbRankRange", &LeaderBoardRewardItem::m_LbRankRange)
        .Field("m_LbStep", &LeaderBoardRewardItem::m_LbStep)
        .Field("m_LbHero", &LeaderBoardRewardItem::m_LbHero);
    // The spelling "Leard" is the same in the class name and the text. Altering just the text
    // would register the type under another name.
    engine::RegisterComponent<LayoutLeardBoardReward>("LayoutLeardBoardReward")
        .Field("m_PanelReward", &LayoutLeardBoardReward::m_PanelReward)
        .Field("m_PrefabReward", &LayoutLeardBoardReward::m_PrefabReward);
    // A component can be registered without any Field call; the type then has a name in the
    // registry but no bindings from this chain.
    engine::RegisterComponent<LabelJackpot>("LabelJackpot");
    engine::RegisterComponent<PopupRewardEndless>("PopupRewardEndless").Field("itemGachaBox", &PopupRewardEndless::itemGachaBox);
    engine::RegisterComponent<PopupTowerInfo>("PopupTowerInfo");
    // Prefixed and plain member names are mixed in this class, so copy each name from the
    // declaration instead of deriving it from its neighbours.
    engine::RegisterComponent<SceneLeaderboard>("SceneLeaderboard")
        .Field("m_ButtonTabHolder", &SceneLeaderboard::m_ButtonTabHolder)
        .Field("m_ListTop", &SceneLeaderboard::m_ListTop)
        .Field("m_ListLastSeason", &SceneLeaderboard::m_ListLastSeason)
        .Field("m_PrefabItem", &SceneLeaderboard::m_PrefabItem)
        .Field("txtBoardId", &SceneLeaderboard::txtBoardId)
        .Field("txtBoardTime", &SceneLeaderboard::txtBoardTime)
        .Field("txtMyRank", &SceneLeaderboard::txtMyRank)
        .Field("txtScore", &SceneLeaderboard::txtScore)
        .Field("m_LbJackpot", &SceneLeaderboard::m_LbJackpot)
        .Field("m_LbRuleEndless", &SceneLeaderboard::m_LbRuleEndless)
        .Field("m_LayoutLeaderboardReward", &SceneLeaderboard::m_LayoutLeaderboardReward)
        .Field("m_LayoutLeaderboard", &SceneLeaderboard::m_LayoutLeaderboard)
        .Field("m_LayoutLastSeason", &SceneLeaderboard::m_LayoutLastSeason)
        .Field("m_LayoutRule", &SceneLeaderboard::m_LayoutRule)
        .Field("m_LayoutMyRank", &SceneLeaderboard::m_LayoutMyRank)
        .Field("m_BtnTabLeaderboard", &SceneLeaderboard::m_BtnTabLeaderboard)
        .Field("m_BtnTabLastSeason", &SceneLeaderboard::m_BtnTabLastSeason);
}

// Holds the event screen, its list and hero cells and the refund popup; the season event
// components have a registration function of their own.
void RegisterEvents() {
    engine::RegisterComponent<EventAchievement>("EventAchievement")
        .Field("txtTitle", &EventAchievement::txtTitle)
        .Field("itemReward", &EventAchievement::itemReward)
        .Field("imgCheck", &EventAchievement::imgCheck);
    // Texts such as txtName and txtDesc also occur in other components. That causes no clash,
    // because each chain binds them to the class it was opened for.
    engine::RegisterComponent<ItemEvent>("ItemEvent")
        .Field("txtName", &ItemEvent::txtName)
        .Field("txtDesc", &ItemEvent::txtDesc)
        .Field("txtHeroType", &ItemEvent::txtHeroType)
        .Field("txtStamina", &ItemEvent::txtStamina)
        .Field("txtTimeStart", &ItemEvent::txtTimeStart)
        .Field("txtDifficult", &ItemEvent::txtDifficult)
        .Field("txtDailyCap", &ItemEvent::txtDailyCap)
        .Field("txtRechargePrice", &ItemEvent::txtRechargePrice)
        .Field("imgElementType", &ItemEvent::imgElementType)
        .Field("pRewardHolder", &ItemEvent::pRewardHolder)
        .Field("achievementHolder", &ItemEvent::achievementHolder)
        .Field("prefab_EventAchievement", &ItemEvent::prefab_EventAchievement)
        .Field("uiBottom", &ItemEvent::uiBottom)
        .Field("uiBottomRecharge", &ItemEvent::uiBottomRecharge)
        .Field("layoutMaxTry", &ItemEvent::layoutMaxTry)
        .Field("layoutBtnPlay", &ItemEvent::layoutBtnPlay)
        .Field("bottomLock", &ItemEvent::bottomLock)
        .Field("bgLock", &ItemEvent::bgLock)
        .Field("layoutEnemyVulnerability", &ItemEvent::layoutEnemyVulnerability);
    engine::RegisterComponent<EventHeroCell>("EventHeroCell")
        .Field("txtName", &EventHeroCell::txtName)
        .Field("txtLevel", &EventHeroCell::txtLevel)
        .Field("imgAvatar", &EventHeroCell::imgAvatar)
        .Field("selected", &EventHeroCell::selected)
        .Field("locked", &EventHeroCell::locked);
    // The prefab_ItemEvent and m_PrefabItemHero fields are registered like any other; the chain
    // gives prefab members no special call.
    engine::RegisterComponent<SceneEvent>("SceneEvent")
        .Field("eventHolder", &SceneEvent::eventHolder)
        .Field("prefab_ItemEvent", &SceneEvent::prefab_ItemEvent)
        .Field("m_GridHeroesList", &SceneEvent::m_GridHeroesList)
        .Field("m_PrefabItemHero", &SceneEvent::m_PrefabItemHero);
    engine::RegisterComponent<PopupRefundEvent>("PopupRefundEvent");
}
}  // namespace

// The single entry point for this group: until it is called, none of the components above are
// known to the registry. A new group function must be added here too, as defining it registers
// nothing by itself.
void RegisterLiveOpsComponents() {
    RegisterBattlePass();
    RegisterLeaderboard();
    RegisterEvents();
    // Chained in here so that a caller needs just one call for the season event components as
    // well.
    RegisterSeasonEventComponents();
}

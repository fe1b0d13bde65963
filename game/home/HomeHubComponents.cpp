/*
 * Describes the hub's components to the engine's registry: a name for each type, then a name and a
 * member pointer for each field that templates and scenes may fill. RegisterHomeHubComponents runs
 * four groups in turn, for the header, the home scene, the world map and the popups. A run of
 * Field calls belongs to the RegisterComponent call it hangs on, so a new field must go inside the
 * chain of its own type. The groups share no state and sit in an unnamed namespace, which keeps
 * their general names from clashing with other registration code at link time.
 */
#include "home/HomeHubComponents.h"

#include "app/SceneSplash.h"
#include "engine/core/ComponentRegistry.h"
#include "home/CurrencyPopups.h"
#include "home/HomeLinks.h"
#include "home/HomeTrigger.h"
#include "home/PopupStamina.h"
#include "home/SceneHome.h"
#include "home/SceneWorld.h"
#include "home/UIHeader.h"
#include "home/WorldPopups.h"
#include "home/WorldWidgets.h"
#include "home/tutorial/TutorialMgr.h"
#include "home/tutorial/TutorialTrigger.h"
#include "home/ui_kit/SmallWidgets.h"
#include "home/ui_kit/Star.h"
#include "home/ui_kit/TabWidgets.h"
#include "net/LoginPopups.h"
#include "run/GameDataManager.h"

namespace {
// Each field is tied by two separate things, a string and a member pointer. Renaming a member
// breaks the pointer and the compiler reports it, but a misspelt or outdated string still
// compiles, so check the strings by hand against the data that uses them.
void RegisterHeader() {
    // IconStamina is a component in its own right, so its image and text are listed under its own
    // name and not among the header's fields.
    engine::RegisterComponent<IconStamina>("IconStamina")
        .Field("img", &IconStamina::img)
        .Field("txtValue", &IconStamina::txtValue);
    // The strings repeat the members' exact spelling, including the mix of m_ prefixes and plain
    // names; tidying one changes the key that data must use. The Gold, Ruby, EXP and Stamina
    // transforms carry the same four kinds that the setCountTarget link knows. A fifth kind would
    // also need a branch in CountTypeOf in HomeScreens.cpp, or it would map to CountType::None.
    engine::RegisterComponent<UIHeader>("UIHeader")
        .Field("m_Root", &UIHeader::m_Root)
        .Field("m_HeaderBG", &UIHeader::m_HeaderBG)
        .Field("m_PanelUserInfo", &UIHeader::m_PanelUserInfo)
        .Field("m_panelBackButton", &UIHeader::m_panelBackButton)
        .Field("m_panelCurrency", &UIHeader::m_panelCurrency)
        .Field("m_LbTitle", &UIHeader::m_LbTitle)
        .Field("imgXpProgress", &UIHeader::imgXpProgress)
        .Field("avatar", &UIHeader::avatar)
        .Field("m_LbGold", &UIHeader::m_LbGold)
        .Field("m_LbDiamond", &UIHeader::m_LbDiamond)
        .Field("m_BtnBack", &UIHeader::m_BtnBack)
        .Field("m_BtnHome", &UIHeader::m_BtnHome)
        .Field("m_LbUserName", &UIHeader::m_LbUserName)
        .Field("m_LbLevel", &UIHeader::m_LbLevel)
        .Field("expBar", &UIHeader::expBar)
        .Field("btnSetting", &UIHeader::btnSetting)
        .Field("m_TransformGold", &UIHeader::m_TransformGold)
        .Field("m_TransformRuby", &UIHeader::m_TransformRuby)
        .Field("m_TransformEXP", &UIHeader::m_TransformEXP)
        .Field("m_TransformStamina", &UIHeader::m_TransformStamina)
        .Field("iconStamina", &UIHeader::iconStamina)
        .Field("btnAddStamina", &UIHeader::btnAddStamina)
        .Field("txtReviveCount", &UIHeader::txtReviveCount)
        .Field("txtStaminaCountdown", &UIHeader::txtStaminaCountdown)
        .Field("btnMail", &UIHeader::btnMail)
        .Field("toolTipLevel", &UIHeader::toolTipLevel)
        .Field("txtToolTipLevelUp", &UIHeader::txtToolTipLevelUp);
}

void RegisterHomeScene() {
    // Registered by name alone. Its record of popups already shown, checkPopup, is running state
    // and is not offered as a field, so this registration gives a scene no way to preset it.
    engine::RegisterComponent<HomeTrigger>("HomeTrigger");
    // Spelling styles differ within this one chain: show_ads_open, btnShop, BtnSeasonEvent and
    // m_LbJackpot. The strings differ by case as well, so btnSeasonEvent would be another key than
    // BtnSeasonEvent.
    engine::RegisterComponent<SceneHome>("SceneHome")
        .Field("show_ads_open", &SceneHome::show_ads_open)
        .Field("btnGiftCode", &SceneHome::btnGiftCode)
        .Field("btnAdsRuby", &SceneHome::btnAdsRuby)
        .Field("BtnSeasonEvent", &SceneHome::BtnSeasonEvent)
        .Field("btnCollectWorldReward", &SceneHome::btnCollectWorldReward)
        .Field("offerMgr", &SceneHome::offerMgr)
        .Field("btnShop", &SceneHome::btnShop)
        .Field("btnEvent", &SceneHome::btnEvent)
        .Field("btnLeaderboard", &SceneHome::btnLeaderboard)
        .Field("m_LbJackpot", &SceneHome::m_LbJackpot)
        .Field("btnLoadOut", &SceneHome::btnLoadOut)
        .Field("btnUpgrade", &SceneHome::btnUpgrade)
        .Field("itemWorld", &SceneHome::itemWorld)
        .Field("levelCompleteInfo", &SceneHome::levelCompleteInfo)
        .Field("endlessInfo", &SceneHome::endlessInfo)
        .Field("txtStamina", &SceneHome::txtStamina)
        .Field("iconStaminaPlay", &SceneHome::iconStaminaPlay)
        .Field("iconGoldPlay", &SceneHome::iconGoldPlay)
        .Field("avatarHeroLoadOut", &SceneHome::avatarHeroLoadOut)
        .Field("btnBattlePass", &SceneHome::btnBattlePass)
        .Field("homeTrigger", &SceneHome::homeTrigger);
}

// Covers the map scene together with the entries and information panels that go with it, so a new
// kind of map entry is registered here.
void RegisterWorldMap() {
    // World, endless and tower each have a holder and a tab field. A further tab would need both
    // members added to this chain before a scene could fill them.
    engine::RegisterComponent<SceneWorld>("SceneWorld")
        .Field("TEST_WORLD", &SceneWorld::TEST_WORLD)
        .Field("prefab_ItemWorldAct", &SceneWorld::prefab_ItemWorldAct)
        .Field("prefab_WorldAchievement", &SceneWorld::prefab_WorldAchievement)
        .Field("prefab_ItemTower", &SceneWorld::prefab_ItemTower)
        .Field("worldHolder", &SceneWorld::worldHolder)
        .Field("endlessHolder", &SceneWorld::endlessHolder)
        .Field("towerHolder", &SceneWorld::towerHolder)
        .Field("buttonTabHolder", &SceneWorld::buttonTabHolder)
        .Field("tabWorld", &SceneWorld::tabWorld)
        .Field("tabEndless", &SceneWorld::tabEndless)
        .Field("tabTower", &SceneWorld::tabTower);
    // Shares img, txtName, txtRate, objToolTip and objRateRemain with ItemWorldAct below. Each
    // type lists them in full with its own member pointers, so a field added to one is not picked
    // up by the other.
    engine::RegisterComponent<ItemWorld>("ItemWorld")
        .Field("img", &ItemWorld::img)
        .Field("txtName", &ItemWorld::txtName)
        .Field("txtCleared", &ItemWorld::txtCleared)
        .Field("txtRate", &ItemWorld::txtRate)
        .Field("objToolTip", &ItemWorld::objToolTip)
        .Field("objRateRemain", &ItemWorld::objRateRemain);
    // Beyond the shared fields this one has a lock image, a lock message and a length text, and it
    // has no txtCleared.
    engine::RegisterComponent<ItemWorldAct>("ItemWorldAct")
        .Field("img", &ItemWorldAct::img)
        .Field("img_lock", &ItemWorldAct::img_lock)
        .Field("txtName", &ItemWorldAct::txtName)
        .Field("txtLength", &ItemWorldAct::txtLength)
        .Field("txtLockMsg", &ItemWorldAct::txtLockMsg)
        .Field("txtRate", &ItemWorldAct::txtRate)
        .Field("objToolTip", &ItemWorldAct::objToolTip)
        .Field("objRateRemain", &ItemWorldAct::objRateRemain);
    engine::RegisterComponent<WorldAchievement>("WorldAchievement")
        .Field("fill", &WorldAchievement::fill)
        .Field("layoutCollected", &WorldAchievement::layoutCollected)
        .Field("layoutProgress", &WorldAchievement::layoutProgress)
        .Field("buttonCollect", &WorldAchievement::buttonCollect)
        .Field("gachaBoxItem", &WorldAchievement::gachaBoxItem)
        .Field("txtValue", &WorldAchievement::txtValue)
        .Field("txtProgress", &WorldAchievement::txtProgress)
        .Field("txtDesc", &WorldAchievement::txtDesc);
    engine::RegisterComponent<EndlessInfo>("EndlessInfo").Field("txtInfo", &EndlessInfo::txtInfo);
    engine::RegisterComponent<LevelCompleteInfo>("LevelCompleteInfo")
        .Field("txtLevelComplete", &LevelCompleteInfo::txtLevelComplete)
        .Field("fillBar", &LevelCompleteInfo::fillBar);
    engine::RegisterComponent<ItemTower>("ItemTower")
        .Field("txtName", &ItemTower::txtName)
        .Field("txtFloor", &ItemTower::txtFloor)
        .Field("txtReached", &ItemTower::txtReached)
        .Field("txtKey", &ItemTower::txtKey)
        .Field("imgTower", &ItemTower::imgTower)
        .Field("imgElement", &ItemTower::imgElement)
        .Field("imgKey", &ItemTower::imgKey);
    engine::RegisterComponent<ItemMapSection>("ItemMapSection")
        .Field("name_code", &ItemMapSection::name_code)
        .Field("imgLock", &ItemMapSection::imgLock)
        .Field("txtName", &ItemMapSection::txtName)
        .Field("imgMap", &ItemMapSection::imgMap)
        .Field("ignore_lock", &ItemMapSection::ignore_lock);
}

// Covers the stamina, gold and ruby popups, the new-world announcement and the rating popup.
void RegisterHubPopups() {
    // The field name iconStamina also occurs in UIHeader. That is no conflict, because each name
    // is bound to a member of its own type.
    engine::RegisterComponent<ItemStamina>("ItemStamina")
        .Field("iconStamina", &ItemStamina::iconStamina)
        .Field("txtAvail", &ItemStamina::txtAvail)
        .Field("listButtons", &ItemStamina::listButtons)
        .Field("txtRuby", &ItemStamina::txtRuby)
        .Field("txtUsd", &ItemStamina::txtUsd)
        .Field("txtAd", &ItemStamina::txtAd)
        .Field("btnAd", &ItemStamina::btnAd)
        .Field("btnUsd", &ItemStamina::btnUsd);
    // The popup and its item are two registrations: prefab_itemStamina belongs to the popup, while
    // the texts and buttons of a single item belong to ItemStamina above.
    engine::RegisterComponent<PopupStamina>("PopupStamina")
        .Field("gridList", &PopupStamina::gridList)
        .Field("prefab_itemStamina", &PopupStamina::prefab_itemStamina)
        .Field("txtGainStamina", &PopupStamina::txtGainStamina);
    engine::RegisterComponent<PopupBuyGold>("PopupBuyGold")
        .Field("txtGold", &PopupBuyGold::txtGold)
        .Field("txtRuby", &PopupBuyGold::txtRuby)
        .Field("txtDesc", &PopupBuyGold::txtDesc)
        .Field("btnRuby", &PopupBuyGold::btnRuby)
        .Field("btnAds", &PopupBuyGold::btnAds)
        .Field("btnShop", &PopupBuyGold::btnShop);
    engine::RegisterComponent<PopupBuyRuby>("PopupBuyRuby")
        .Field("txtRuby", &PopupBuyRuby::txtRuby)
        .Field("txtDesc", &PopupBuyRuby::txtDesc)
        .Field("btnShop", &PopupBuyRuby::btnShop);
    engine::RegisterComponent<PopupHomeAdsRuby>("PopupHomeAdsRuby").Field("txtRuby", &PopupHomeAdsRuby::txtRuby);
    // HomeTrigger::OnRateClose fetches this popup through getInstance and shows it with the row of
    // the current world.
    engine::RegisterComponent<PopupUnlockWorld>("PopupUnlockWorld")
        .Field("m_PanelPerks", &PopupUnlockWorld::m_PanelPerks)
        .Field("m_PanelNewPerks", &PopupUnlockWorld::m_PanelNewPerks)
        .Field("m_ItemWorld", &PopupUnlockWorld::m_ItemWorld)
        .Field("m_LbTapToContinue", &PopupUnlockWorld::m_LbTapToContinue);
    // The home popup chain calls CheckShow on this type just before it announces a new world.
    engine::RegisterComponent<PopupRate>("PopupRate").Field("star", &PopupRate::star);
}

}  // namespace

// The groups name different components, so one call registers each type once. Put a new type in
// one group only.
void RegisterHomeHubComponents() {
    RegisterHeader();
    RegisterHomeScene();
    RegisterWorldMap();
    RegisterHubPopups();
}

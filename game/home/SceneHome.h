#pragma once
// The hub the player returns to between runs. On entry it plays the home music, shows the header,
// reloads the player's data and only then builds the screen: the current world's card with its progress
// and the price of a run, the feature buttons with their level gates and badges, the season-event button
// and, last, one pass of the home popup chain. Closing a popup of the chain runs the chain again.
#include <memory>
#include <string>

#include "app/MyScene.h"
#include "app/NotificationCenter.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/InternetHelper.h"

class DBWorldConfig;
class HomeTrigger;
class ItemWorld;
class LevelCompleteInfo;
class EndlessInfo;
class LockButton;

class SceneHome : public MyScene {
    ENGINE_METHODS(SceneHome, MyScene, {"ClickAvatar", &SceneHome::ClickAvatar},
                   {"ClickSettings", &SceneHome::ClickSettings}, {"OnClickEquipment", &SceneHome::OnClickEquipment},
                   {"OnClickUpgrade", &SceneHome::OnClickUpgrade}, {"OnClickInventory", &SceneHome::OnClickInventory},
                   {"OnClickShop", &SceneHome::OnClickShop}, {"OnClickEvent", &SceneHome::OnClickEvent},
                   {"ShowPopupGiftCode", &SceneHome::ShowPopupGiftCode},
                   {"ShowPopupRubyAds", &SceneHome::ShowPopupRubyAds}, {"ClickMail", &SceneHome::ClickMail},
                   {"ClickBattlePass", &SceneHome::ClickBattlePass}, {"OpenLeaderBoard", &SceneHome::OpenLeaderBoard},
                   {"OnclickSeasonEventBtn", &SceneHome::OnclickSeasonEventBtn},
                   {"ViewWorldScene", &SceneHome::ViewWorldScene}, {"ClickStart", &SceneHome::ClickStart},
                   {"ClickStart_Offline", &SceneHome::ClickStart_Offline},
                   {"OnCloseOffer", &SceneHome::OnCloseOffer}, {"OnCloseStartChest", &SceneHome::OnCloseStartChest},
                   {"OnCloseNotice", &SceneHome::OnCloseNotice}, {"OnMailClose", &SceneHome::OnMailClose},
                   {"OnChestClose", &SceneHome::OnChestClose}, {"OnShopClose", &SceneHome::OnShopClose},
                   {"OnRubyAdsUpdate", &SceneHome::OnRubyAdsUpdate}, {"OnBPUpdateNoti", &SceneHome::OnBPUpdateNoti},
                   {"OnShopUpdateItem", &SceneHome::OnShopUpdateItem},
                   {"OnCloseEndlessReward", &SceneHome::OnCloseEndlessReward},
                   {"OnClosePopupNewWorld", &SceneHome::OnClosePopupNewWorld},
                   {"OnClosePopupEndlessTower", &SceneHome::OnClosePopupEndlessTower},
                   {"OnCloseComebackGift", &SceneHome::OnCloseComebackGift},
                   {"OnCloseWeeklyGift", &SceneHome::OnCloseWeeklyGift},
                   {"CheckOnesignalId", &SceneHome::CheckOnesignalId}, {"ClickTest1", &SceneHome::ClickTest1},
                   {"ClickTestTutorial", &SceneHome::ClickTestTutorial}, {"ClickTest", &SceneHome::ClickTest},
                   {"CheckNotification", &SceneHome::CheckNotification},
                   {"SetNoticeEvent", &SceneHome::SetNoticeEvent}, {"ShowWelcome", &SceneHome::ShowWelcome})
public:
    static inline std::string FROM_SCENE;
    static inline engine::Handle<SceneHome> instance;

    bool show_ads_open = false;
    // What the boot scene handed over when it opened Home (nothing reads it yet).
    static inline bool s_ShowAdsOpen = false;
    engine::Handle<engine::GameObject> btnGiftCode, btnAdsRuby, BtnSeasonEvent, btnCollectWorldReward;
    engine::Handle<engine::GameObject> offerMgr;
    engine::Handle<engine::GameObject> btnShop, btnEvent, btnLeaderboard;
    engine::Handle<engine::GameObject> m_LbJackpot;
    engine::Handle<LockButton> btnLoadOut, btnUpgrade;
    engine::Handle<ItemWorld> itemWorld;
    engine::Handle<LevelCompleteInfo> levelCompleteInfo;
    engine::Handle<EndlessInfo> endlessInfo;
    engine::Handle<engine::Text> txtStamina;
    engine::Handle<engine::GameObject> iconStaminaPlay, iconGoldPlay;
    engine::Handle<engine::Image> avatarHeroLoadOut;
    engine::Handle<engine::GameObject> btnBattlePass;
    engine::Handle<HomeTrigger> homeTrigger;
    // The internet rule of endless runs, set after each reload.
    InternetHelper internetHelper;

    static void Open(const std::string& from_scene);
    static SceneHome* GetInstance() { return instance.Get(); }

    void RefreshHomeData();
    void OnLoadHomeDataFinish();
    void LoadUI();
    void LoadWorld();
    void DoStartMission();
    void ClickStart();
    void ClickStart_Offline();
    void StartEndless();
    void CheckEventStatus();
    void OnCheckEventStatusDone();
    // The season-end refund of unused event items: 5 gold each, saved at once and pushed to the server
    // with the game data (kept as a pending gold change when the push cannot be made). Answers the items.
    static int RefundEventItems(const std::string& location);

    void ClickAvatar();
    void ClickSettings();
    void OnClickEquipment();
    void OnClickUpgrade();
    void OnClickInventory();
    void OnClickShop();
    void OnClickEvent();
    void ShowPopupGiftCode();
    void ShowPopupRubyAds();
    void ClickMail();
    void ClickBattlePass();
    void OpenLeaderBoard();
    void OnclickSeasonEventBtn();
    void ViewWorldScene();

    void OnCloseOffer() { RunChain(); }
    void OnCloseStartChest() { RunChain(); }
    void OnCloseNotice() { RunChain(); }
    void OnMailClose() {}
    void OnChestClose();
    void OnShopClose();
    void OnRubyAdsUpdate();
    void OnBPUpdateNoti();
    void OnShopUpdateItem(NotificationCenter::Notification& notification);
    void OnCloseEndlessReward() { RunChain(); }
    void OnClosePopupNewWorld() { RunChain(); }
    void OnClosePopupEndlessTower() { RunChain(); }
    void OnCloseComebackGift() { RunChain(); }
    void OnCloseWeeklyGift() { RunChain(); }
    void CheckOnesignalId();

    // Developer buttons of test builds: a gacha draw with its reward, the weekly gift, the time frame.
    void ClickTest1();
    void ClickTestTutorial();
    void ClickTest();
    // Kept for the buttons bound to them; they have nothing to show.
    void CheckNotification() {}
    void SetNoticeEvent() {}
    void ShowWelcome() {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RunChain();
    void LoadSceneAndRefresh(const std::string& scene);
    void SetPlayPrice(const DBWorldConfig& world);
    static void LogSeasonButton(const std::string& status, int refund = -1);
};

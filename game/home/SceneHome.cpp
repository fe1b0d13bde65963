/*
 * Runs the home hub: it reloads the player's data, rebuilds the screen from it, and starts runs.
 * RefreshHomeData is the entry to a rebuild; its callback leads through OnLoadHomeDataFinish to
 * LoadUI, which draws the buttons and the world card and ends with the popup chain. Starting a run
 * goes through DoStartMission, which waits for the rules layer's answer before filling
 * GameDataManager and opening the story mode. The asynchronous callbacks that touch the scene hold
 * a handle to it, since it may be destroyed before they fire. The season-event code shares one
 * refund routine, which turns leftover items into gold.
 */
#include "hero/HeroModelQueries.h"
#include "home/SceneHome.h"

#include <exception>

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "app/SceneConfig.h"
#include "app/SoundConfig.h"
#include "app/Toast.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "data/tables/WorldTables.h"
#include "economy/GachaManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "hero/HeroModel.h"
#include "home/CurrencyPopups.h"
#include "home/HomeLinks.h"
#include "home/HomeTrigger.h"
#include "home/HubUi.h"
#include "home/PopupStamina.h"
#include "home/SceneWorld.h"
#include "home/UIHeader.h"
#include "home/WorldUtils.h"
#include "home/WorldWidgets.h"
#include "home/ui_kit/SmallWidgets.h"
#include "liveops/BattlePassUtils.h"
#include "liveops/EventUtils.h"
#include "liveops/SeasonEventConfigModel.h"
#include "liveops/SeasonEventQueries.h"
#include "net/ErrorCode.h"
#include "net/ErrorMgr.h"
#include "net/NFTGameConfig.h"
#include "net/APIHelper.h"
#include "progression/EquipmentUtils.h"
#include "progression/UpgradeUtils.h"
#include "rules/OfflineLogic.h"
#include "rules/RulesForwards.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "services/MVGameLog.h"
#include "services/device/GameTime.h"
#include "services/analytics/CrashReport.h"
#include "services/remote_config/MyFirebase.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {
void ShowBadge(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) MyUtils::ShowNoticeOnObject(object.Get(), shown);
}
const char* kNoInternetBody = "Please connect your device to internet and try again.";
const char* kNoInternetTitle = "No internet connection!";

// A stored price of 1 or less counts as not set and gives way to the configuration, whose fallback
// is 5. A row with 0 or 1 therefore costs 5 by default, while a row with 8 costs 8.
int EndlessPrice(const DBGameData& gameData) {
    int price = gameData.data ? gameData.data->endless_play_price : 0;
    return price <= 1 ? DBHelper::GetConfigInt("endless_play_price", 5) : price;
}

// The row of the current world. Past the last world there is (a player who has won it) world 1 stands in,
// as it does for a run of a world without rooms, and becomes the current world.
std::shared_ptr<DBWorldConfig> CurrentWorldRow() {
    const int current = UserData::GetCurWorldID();
    if (auto world = DBHelper::GetWorldByIndex(current)) return world;
    auto first = DBHelper::GetWorldByIndex(1);
    if (!first || current <= 1) {
        engine::LogError("home: no world row for the current world {}", current);
        return nullptr;
    }
    engine::LogInfo("home: world {} has no row; world 1 is played", current);
    // This lookup writes as well as reads: the saved id changes here, so the next call finds world
    // 1 directly.
    UserData::SaveCurWorldID(1);
    return first;
}
}  // namespace

// --- entry -------------------------------------------------------------------------------------------------

void SceneHome::Open(const std::string& from_scene) {
    // The origin is static, so it outlives the scene change and is there when RunChain passes it
    // to the popup chain.
    FROM_SCENE = from_scene;
    SceneConfig::LoadScene(SceneConfig::SCENE_HOME, true);
}

void SceneHome::Awake() { instance = this; }

void SceneHome::OnDestroy() {
    // A new hub may already have registered itself in Awake before the old one is destroyed; the
    // old one must not clear the newer instance.
    if (instance.Get() == this) instance.Reset();
}

void SceneHome::OnEnable() {
    for (const char* name : kHomeSceneEvents) NotificationCenter::DefaultCenter()->AddObserver(this, name);
}

void SceneHome::OnDisable() {
    // Walks the same list as OnEnable, so each name added there is removed here. A new event
    // belongs in that list, not in one of the two loops.
    for (const char* name : kHomeSceneEvents) NotificationCenter::DefaultCenter()->RemoveObserver(this, name);
}

void SceneHome::Start() {
    MyScene::Start();
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlayMusicHome();
    engine::Handle<SceneHome> self(this);
    if (UIHeader* header = UIHeader::getInstance()) {
        header->Show();
        header->ShowUserInfo();
        header->ShowMoney();
        header->ShowBtnAvatar([self] {
            if (self) self->ClickAvatar();
        });
    }
    OnRubyAdsUpdate();
    // The card stays hidden until LoadWorld has a row to put in it, so an entry whose load fails
    // shows no stale world.
    hub::SetShown(itemWorld, false);
    RefreshHomeData();
}

void SceneHome::RefreshHomeData() {
    PopupLoading::Show("Loading");
    engine::Handle<SceneHome> self(this);
    APIHelper::LoadPlayerData([self](bool ok, int, auto) {
        // The loading popup is hidden before any check, so it also goes away when the load failed
        // or the hub is gone. On failure the screen keeps its present state.
        PopupLoading::Hide();
        if (!ok || !self) return;
        try {
            self->OnLoadHomeDataFinish();
        } catch (const std::exception& e) {
            engine::LogWarning("home: build after reload failed: {}", e.what());
        }
    });
}

void SceneHome::OnLoadHomeDataFinish() {
    if (!Object::IsAlive(this)) return;
    HomeLinks& links = HomeLinks::Get();
    // The key is taken before and after the check, because comparing the two is how a reset is
    // noticed here; the check must stay between the two reads.
    const std::string passBefore = BattlePassUtils::StateKey();
    BattlePassUtils::CheckAndResetBattlePass();
    // A reset is only local until it is pushed: the next load of the player's data would bring the old
    // pass back (and a redraw would clear the day's task progress again), so the new state goes up now.
    if (BattlePassUtils::StateKey() != passBefore) TaskCreator::PushGameData("battle_pass_reset", 0, nullptr, false, false);
    if (homeTrigger) homeTrigger->DailyLoginCheck();
    links.pushReInit();
    // LoadUI already ends by starting the popup chain, so the season button below is set after
    // that chain has begun.
    LoadUI();
    engine::Handle<SceneHome> self(this);
    // The helper gets its setting and its start callback here. ClickStart_Offline relies on this
    // for endless worlds, so a tap there needs a finished reload behind it.
    internetHelper.Init(MyFirebase::GetRemoteConfigInt(MyFirebase::ENDLESS_REQUIRE_INTERNET, 1), [self] {
        if (self) self->DoStartMission();
    });
    links.seasonApplyTextures();
    links.seasonMigrateData();
    bool seasonOn = links.seasonIsOn();
    hub::SetShown(BtnSeasonEvent, seasonOn);
    if (seasonOn && BtnSeasonEvent) BtnSeasonEvent->GetTransform()->SetLocalScale({1, 1, 1});
    // Partner-market chest widgets are not offered on the hub.
    if (auto* chests = engine::GameObject::Find("NFTOpenMarketChest")) chests->SetActive(false);
}

void SceneHome::LoadUI() {
    // The trigger is reset before RunChain at the end of this method uses it again.
    if (homeTrigger) homeTrigger->Reset();
    hub::SetShown(offerMgr, false);
    auto gameData = DBHelper::GetGameData();
    HomeLinks& links = HomeLinks::Get();
    links.updateJackpotLabel(m_LbJackpot.Get());
    links.updateBattlePassButton(btnBattlePass.Get());
    links.ensureCountFx();
    int level = gameData ? gameData->level : 1;
    // With the fallback threshold of 4, level 3 hides the event button and level 4 shows it; the
    // season tester switch shows it at any level. Without a game-data row the level counts as 1.
    hub::SetShown(btnEvent, level >= DBHelper::GetConfigInt("event_level_show", 4) || links.seasonTesterIsOn());
    hub::SetShown(btnLeaderboard, DBHelper::CanPlayEndless() || DBHelper::EnableEndlessReward());
    MVGameLog::SetFirebaseUserProperty(DBHelper::GetPlayer(), gameData);
    links.checkNewVersionMessage();
    if (UIHeader* header = UIHeader::GetIfExists()) header->CheckMail();
    // A failure in the push setup is recorded and swallowed, so the buttons and the world card
    // below are still built.
    try {
        auto player = DBHelper::GetPlayer();
        if (player && !player->uid.empty() && links.pushIsInitialised()) links.pushSetExternalUserId(player->uid);
        // The string has to match the method's entry in the header's ENGINE_METHODS table.
        Invoke("CheckOnesignalId", 2);
    } catch (const std::exception& e) {
        CrashReport::RecordError(e.what());
    }
    int showTut = GamePlayerPrefs::GetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0);
    if (btnUpgrade) {
        // The lock needs both a tutorial preference above 0 and a level under the threshold. With
        // the fallback of 2, level 1 is locked and level 2 is open; a preference of 0 leaves it
        // open at level 1 too.
        bool locked = showTut > 0 && level < DBHelper::GetConfigInt("upgrade_level_show", 2);
        btnUpgrade->ShowLock(locked);
        if (!locked) MyUtils::ShowNoticeOnObject(btnUpgrade->GetGameObject(), UpgradeUtils::ShouldShowNotiUpgrade());
    }
    if (btnLoadOut) {
        int firstDrop = UserData::GetDataInt(UserData::FIRST_DROP_FINISH, 0);
        std::string lockChest = MyFirebase::GetRemoteConfigString(MyFirebase::SHOP_LOCK_CHEST_TUT, "");
        // Three things must hold together for the lock: the tutorial preference is above 0, the
        // first drop is not finished, and the remote setting has text. As with the upgrade button,
        // the badge is only refreshed when the button is open.
        bool locked = showTut > 0 && firstDrop <= 0 && !lockChest.empty();
        btnLoadOut->ShowLock(locked);
        if (!locked)
            MyUtils::ShowNoticeOnObject(btnLoadOut->GetGameObject(),
                                        EquipmentUtils::CanUpgradeEquipment() || EquipmentUtils::CanEquipSome());
    }
    LoadWorld();
    if (auto hero = DBHelper::GetCurrentHero(); hero && avatarHeroLoadOut)
        hub::SetSprite(avatarHeroLoadOut, GameUtils::LoadHeroAva(GameUtils::HeroClassName(hero->m_HeroClass), hero->m_NameCode));
    EventUtils::CheckResetEvent();
    // Comes last so that the buttons and card are up to date before a popup of the chain can cover
    // them.
    RunChain();
}

void SceneHome::CheckOnesignalId() {
    HomeLinks& links = HomeLinks::Get();
    if (links.pushIsInitialised()) links.pushResendId();
}

void SceneHome::RunChain() {
    if (homeTrigger) homeTrigger->TriggerHomeScene(offerMgr.Get(), FROM_SCENE);
}

// --- the world card ----------------------------------------------------------------------------------------

void SceneHome::LoadWorld() {
    auto world = CurrentWorldRow();
    if (world && world->type == "endless" && !DBHelper::CanPlayEndless()) {
        // An endless world that may not be played is replaced by the player's best world, and the
        // choice is saved. The row is then looked up through CurrentWorldRow again, so a best
        // world past the last row still ends up as world 1.
        int best = UserData::GetBestWorld();
        UserData::SaveCurWorldID(best);
        world = CurrentWorldRow();
    }
    if (!world) return;
    if (itemWorld) {
        itemWorld->GetGameObject()->SetActive(true);
        itemWorld->SetWorld(world);
        engine::Handle<SceneHome> self(this);
        itemWorld->OnClickAction = [self] {
            if (self) self->ViewWorldScene();
        };
    }
    bool endless = world->type == "endless";
    hub::SetShown(levelCompleteInfo, !endless);
    hub::SetShown(endlessInfo, endless);
    if (endless && endlessInfo) endlessInfo->SetUp();
    if (!endless && levelCompleteInfo) levelCompleteInfo->UpdateWorld(world->index);
    SetPlayPrice(*world);
    // An uncollected world gift takes the place of both progress panels. This has to follow the
    // code above, which has just shown one of them.
    bool gift = WorldUtils::HasGiftButNotReceive();
    hub::SetShown(btnCollectWorldReward, gift);
    if (gift) {
        hub::SetShown(levelCompleteInfo, false);
        hub::SetShown(endlessInfo, false);
    }
}

void SceneHome::SetPlayPrice(const DBWorldConfig& world) {
    bool endless = world.type == "endless";
    hub::SetShown(iconGoldPlay, endless);
    hub::SetShown(iconStaminaPlay, !endless);
    auto gameData = DBHelper::GetGameData();
    // Endless runs are priced through EndlessPrice or, without a game-data row, straight from the
    // configuration; other worlds use the stamina setting. The figure is only for the label:
    // DoStartMission passes the world to the rules layer, not this price.
    int price = endless ? (gameData ? EndlessPrice(*gameData) : DBHelper::GetConfigInt("endless_play_price", 5))
                        : DBHelper::GetConfigInt("stamina_mission", 5);
    if (txtStamina) txtStamina->SetText(std::to_string(price));
}

// --- play --------------------------------------------------------------------------------------------------

void SceneHome::ClickStart() {
    engine::Handle<SceneHome> self(this);
    // The first callback starts the run; the second calls ClickStart again, which repeats the
    // whole connection check.
    GameUtils::CheckInternetFlow(
        [self] {
            MVGameLog::LogClickHomeStart();
            if (self) self->DoStartMission();
        },
        [self] {
            if (self) self->ClickStart();
        });
}

void SceneHome::DoStartMission() {
    MVGameLog::LogClickHomeStart();
    auto world = CurrentWorldRow();
    if (!world) return;
    engine::LogInfo("Selected World ID: {}", world->index);
    HomeLinks& links = HomeLinks::Get();
    // Only endless worlds are held back without a connection; story worlds go on to the rules
    // layer.
    if (world->type == "endless" && !links.canPlayWithNoInternet(MyFirebase::ENDLESS_REQUIRE_INTERNET)) {
        hub::ShowNoInternet("require_internet");
        return;
    }
    PopupLoading::Show("Loading");
    // The callback keeps its own shared pointer to the world, so the row lives until the answer
    // arrives. It does not use the hub, so it needs no handle to it.
    RulesForwards::StartMission(*world, [world](bool ok, int, std::shared_ptr<RulesForwards::BaseResponse> answer) {
        PopupLoading::Hide();
        if (ok) {
            if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
            GameDataManager* run = GameDataManager::getInstance();
            // Cleared before the world and mode are set, since clearing afterwards could wipe what
            // the new run needs.
            run->ClearMissionData();
            run->m_CurWorld = world->index;
            if (world->type == "endless") {
                run->m_GameMode = GameMode::Endless;
                run->m_Endless_Level = UserData::GetEndlessLevel();
            } else {
                run->m_GameMode = GameMode::StoryMode;
                // Story runs alone raise this counter; endless starts leave it as it is.
                GamePlayerPrefs::SetInt(GamePlayerPrefs::CLICK_PLAY_COUNT,
                                        GamePlayerPrefs::GetInt(GamePlayerPrefs::CLICK_PLAY_COUNT, 0) + 1);
            }
            HomeLinks::Get().openStoryMode(false);
            return;
        }
        // An absent answer counts as code 0 and so ends in the general error branch. The two
        // shortage codes open the popup where the player can get more of what is lacking.
        int code = answer ? answer->error_code : 0;
        if (code == ErrorCode::STAMINA_NOT_ENOUGH) {
            if (PopupStamina* popup = PopupStamina::getInstance()) popup->Show("");
        } else if (code == ErrorCode::GOLD_NOT_ENOUGH) {
            if (auto* popup = NFTPopupBuyMore::getInstance()) popup->Show();
        } else {
            ErrorMgr::ShowError(answer.get());
        }
    });
}

void SceneHome::ClickStart_Offline() {
    MVGameLog::LogClickHomeStart();
    auto world = DBHelper::GetWorldByIndex(UserData::GetCurWorldID());
    if (world && world->type == "endless") {
        internetHelper.CheckInternet();
    } else {
        DoStartMission();
    }
}

void SceneHome::StartEndless() {
    // Opens the run at once, without the rules-layer call that DoStartMission waits for.
    GameDataManager* run = GameDataManager::getInstance();
    run->m_GameMode = GameMode::Endless;
    run->m_CurWorld = UserData::ENDLESS_WORLD;
    HomeLinks::Get().openStoryMode(false);
}

// --- buttons -----------------------------------------------------------------------------------------------

void SceneHome::LoadSceneAndRefresh(const std::string& scene) {
    MVGameLog::LogScreen(scene, "Home");
    SceneConfig::LoadScene(scene, true);
    // The reload is requested as soon as LoadScene returns, and the hub is redrawn later from its
    // callback.
    RefreshHomeData();
}

void SceneHome::ClickAvatar() {
    HomeLinks::Get().openUserProfile();
    RefreshHomeData();
}
void SceneHome::ClickSettings() {
    HomeLinks::Get().openSettings(false);
    RefreshHomeData();
}
void SceneHome::OnClickEquipment() { LoadSceneAndRefresh(SceneConfig::SCENE_EQUIPMENT); }
void SceneHome::OnClickUpgrade() { LoadSceneAndRefresh(SceneConfig::SCENE_UPGRADE); }
void SceneHome::OnClickInventory() { LoadSceneAndRefresh(SceneConfig::SCENE_INVENTORY); }

void SceneHome::OnClickShop() {
    MVGameLog::ClickBtnShop();
    SceneConfig::LoadScene(SceneConfig::SCENE_SHOP, true);
    RefreshHomeData();
}

void SceneHome::OnClickEvent() {
    HomeLinks& links = HomeLinks::Get();
    if (links.canPlayWithNoInternet(MyFirebase::EVENT_REQUIRE_INTERNET))
        links.openEventScene("");
    else
        hub::ShowNoInternet("require_internet");
    // Runs whether the event scene opened or the no-connection notice was shown. ClickBattlePass
    // has the same gate but asks for no reload.
    RefreshHomeData();
}

void SceneHome::ShowPopupGiftCode() { HomeLinks::Get().openGiftCode(); }

void SceneHome::ShowPopupRubyAds() {
    if (PopupHomeAdsRuby* popup = PopupHomeAdsRuby::getInstance()) popup->Show();
}

void SceneHome::ClickMail() {
    HomeLinks::Get().openMailbox();
    RefreshHomeData();
    // Checks the mail badge straight away; LoadUI checks it once more when the reload requested
    // above succeeds.
    if (UIHeader* header = UIHeader::GetIfExists()) header->CheckMail();
}

void SceneHome::ClickBattlePass() {
    HomeLinks& links = HomeLinks::Get();
    if (links.canPlayWithNoInternet(MyFirebase::BP_REQUIRE_INTERNET))
        links.openBattlePass();
    else
        hub::ShowNoInternet("require_internet");
}

void SceneHome::OpenLeaderBoard() { HomeLinks::Get().openLeaderboard(); }

void SceneHome::ViewWorldScene() { SceneWorld::Open(); }

// --- observed events ---------------------------------------------------------------------------------------

void SceneHome::OnChestClose() {
    // The origin is "chest" only while the trigger call runs. It is cleared afterwards, so a later
    // pass of the chain gets an empty origin, not the scene Home was opened from.
    FROM_SCENE = "chest";
    auto gameData = DBHelper::GetGameData();
    HomeLinks::Get().triggerSceneToHome("chest", gameData ? gameData->level : 1);
    FROM_SCENE.clear();
}

void SceneHome::OnShopClose() { ShowBadge(btnShop, false); }

void SceneHome::OnRubyAdsUpdate() {
    MyFirebase::GetRemoteConfigInt(MyFirebase::SHOW_BUTTON_GIFTCODE, 0);
    hub::SetShown(btnGiftCode, false);
    hub::SetShown(btnAdsRuby, false);
}

void SceneHome::OnBPUpdateNoti() {
    HomeLinks::Get().updateBattlePassButton(btnBattlePass.Get());
    DBHelper::PersitGameData();
}

void SceneHome::OnShopUpdateItem(NotificationCenter::Notification& notification) {
    // The notification may carry no code. That only leaves the log entry empty; the offer list is
    // updated in either case.
    const std::string* code = notification.Get<std::string>("name_code");
    engine::LogInfo("Update Item {}", code ? *code : "");
    HomeLinks::Get().updateOfferList();
}

// --- season event ------------------------------------------------------------------------------------------

void SceneHome::LogSeasonButton(const std::string& status, int refund) {
    LogData data;
    data.Set("status", status);
    // The header's default of -1 means no refund took place and leaves the field out. A refund of
    // 0 is still logged, so a season end with nothing left to convert can be told apart.
    if (refund >= 0) data.Set("refund_item", refund);
    MVGameLog::LogEvent("click_btn_season_event", &data);
}

int SceneHome::RefundEventItems(const std::string& location) {
    auto season = DBHelper::GetSeasonEventData();
    auto gameData = DBHelper::GetGameData();
    if (!season || !gameData) return 0;
    int items = season->event_item;
    if (items <= 0) return 0;
    int gold = items * 5;
    // Emptying the items before the gold is added makes a repeated call return 0 at the check
    // above. For example, 12 items become 60 gold once, and the method answers 12.
    season->event_item = 0;
    DBHelper::IncreaseGold(*gameData, gold, location);
    DBHelper::SaveGameData(gameData);
    DBHelper::PersitGameData();
    // Gold is the server's: the refund travels as the push's gold change, and a push that cannot be made
    // keeps it as the pending change of the next one, so the refund is neither lost nor paid again.
    TaskCreator::PushGameData(location, gold, nullptr, false, false);
    if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
    return items;
}

void SceneHome::OnclickSeasonEventBtn() {
    HomeLinks& links = HomeLinks::Get();
    if (!engine::IsInternetReachable()) {
        PopupMessage::Show(kNoInternetBody, kNoInternetTitle, "OK", nullptr);
        LogSeasonButton("NoInternet");
        return;
    }
    // The order of the checks matters: a missing connection is reported first, then ComingSoon and
    // Available each return. Whatever status is left is treated as an ended season and triggers
    // the refund.
    SeasonEventStats status = GameDataManager::getInstance()->CheckSeasonEvent();
    if (status == SeasonEventStats::ComingSoon) {
        PopupMessage::Show(links.seasonText("bl_msg_soon_body", "Evils are coming, stay tuned for a spooky Halloween!"),
                           "Event coming soon!", "OK", nullptr);
        LogSeasonButton("ComingSoon");
        return;
    }
    if (status == SeasonEventStats::Available) {
        PopupLoading::Show("Loading");
        // The popup opens only after the server time has loaded. The callback captures nothing
        // from the hub, so it can finish even if the hub has been closed.
        GameDataManager::getInstance()->LoadServerTime([](bool ok, const engine::DateTime&) {
            PopupLoading::Hide();
            if (!ok) {
                PopupMessage::Show(kNoInternetBody, kNoInternetTitle, "OK", nullptr);
                return;
            }
            HomeLinks::Get().showSeasonEventPopup();
        });
        return;
    }
    PopupMessage::Show("More events are coming in the future.",
                       links.seasonText("bl_msg_end_title", "Halloween season ended!"), "OK", nullptr);
    // Returns the number of items, not the gold, and that count goes into the log entry.
    int refunded = RefundEventItems("refund_event_end");
    LogSeasonButton("End", refunded);
}

void SceneHome::CheckEventStatus() {
    engine::Handle<SceneHome> self(this);
    // The season status is judged only once the server time has loaded; on failure the badge and
    // the items stay untouched.
    GameDataManager::getInstance()->LoadServerTime([self](bool ok, const engine::DateTime&) {
        if (!ok || !self) return;
        try {
            self->OnCheckEventStatusDone();
        } catch (const std::exception& e) {
            engine::LogWarning("season event status: {}", e.what());
        }
    });
}

void SceneHome::OnCheckEventStatusDone() {
    HomeLinks& links = HomeLinks::Get();
    if (GameDataManager::getInstance()->CheckSeasonEvent() != SeasonEventStats::End) {
        // The badge is off until the alert check calls back, so an old badge does not linger while
        // waiting or when a row is absent.
        ShowBadge(BtnSeasonEvent, false);
        engine::Handle<SceneHome> self(this);
        links.seasonEventCheckAlert([self](bool, const engine::DateTime& date) {
            if (!self) return;
            auto season = DBHelper::GetSeasonEventData();
            auto info = DBHelper::GetEventInfo(DBHelper::GetSeasonEventCode());
            if (!season || !info) return;
            // The cast drops the part day: 3.5 days after the start gives 3, so a last login on
            // day 2 lights the badge and one on day 3 does not. A stock of 100 items or a free
            // spin lights it regardless of the day.
            int days = static_cast<int>((date - info->StartDate).TotalDays());
            ShowBadge(self->BtnSeasonEvent,
                      season->event_item >= 100 || season->free_spin_exist == 1 || season->last_day_login < days);
        });
        return;
    }
    auto season = DBHelper::GetSeasonEventData();
    int items = season ? season->event_item : 0;
    if (items > 0) {
        std::string body = links.seasonText("bl_msg_end_body", "Your {0} unused candy is now converted into {1} gold");
        auto replace = [&body](const std::string& key, const std::string& value) {
            // Replaces the first occurrence only, and a text without the placeholder is left as it
            // is.
            auto at = body.find(key);
            if (at != std::string::npos) body.replace(at, key.size(), value);
        };
        replace("{0}", std::to_string(items));
        // This rate of 5 has to match the one in RefundEventItems, or the message would promise a
        // different sum: 12 items read as 60 gold.
        replace("{1}", std::to_string(items * 5));
        PopupMessage::Show(body, links.seasonText("bl_msg_end_title", "Halloween season ended!"), "OK", nullptr);
        // The refund sets the item count to 0, so the next status check skips both the message and
        // the refund.
        RefundEventItems("refund_after_event");
    }
    ShowBadge(BtnSeasonEvent, false);
}

// --- developer buttons -------------------------------------------------------------------------------------

void SceneHome::ClickTest1() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) return;
    // Draws from a fixed box code and works out the reward against the player's own game data, so
    // without that row nothing is drawn.
    auto offer = GachaManager::OpenGachaBox("CmpBoxW5");
    auto reward = OfflineLogic::GetReward(offer.get(), *gameData, "test");
    HomeLinks::Get().showReward(reward, nullptr);
}

void SceneHome::ClickTestTutorial() { HomeLinks::Get().weeklyGiftCheckAndShow(true); }

void SceneHome::ClickTest() { engine::LogInfo("Time frame now {}", GameTime::GetTimeFrameNowString(10)); }

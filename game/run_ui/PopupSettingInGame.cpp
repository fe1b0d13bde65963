/*
 * Runs the settings popup of a run: perk icons, gathered rewards, sound switches, links, account
 * login and leaving the run. Opening it in a run pauses the game, and both ways of closing it
 * resume the game. Perk icons are borrowed from an object pool and must go back before the panel
 * is emptied. Leaving is a chain of a confirmation, a save and a cancel request, each started only
 * when the one before succeeded. Steps that outlive a call hold a handle to the popup and test it,
 * because the popup may be gone by then.
 */
#include "run_ui/PopupSettingInGame.h"

#include <exception>

#include "app/CallFuncDelay.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "app/SceneConfig.h"
#include "app/SimpleLog.h"
#include "app/SoundManager.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/DBPlayer.h"
#include "economy/ItemReward.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "hero/HeroController.h"
#include "home/AccountPopups.h"
#include "home/PopupSettings.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "home/ui_kit/ServicePopups.h"
#include "home/ui_kit/SharedPopups.h"
#include "net/APIService.h"
#include "net/ErrorMgr.h"
#include "net/LoginManager.h"
#include "net/NFTPopups.h"
#include "perks/ItemPerk.h"
#include "rules/GameTracking.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run/RunLogInfo.h"
#include "run/RunModel.h"
#include "run/SceneStoryMode.h"
#include "run_ui/ItemDropController.h"
#include "run_ui/PerkModel.h"
#include "services/MVGameLog.h"
#include "services/remote_config/MyFirebase.h"
#include "tutorial/InGameTutorialController.h"

namespace {
void SetShown(engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}

// Links go to the system browser only when there is one to open.
void OpenLink(const std::string& url) {
    if (!url.empty()) engine::OpenUrl(url);
}

void RemoveChildren(engine::GameObject* parent) {
    if (parent) MyUtils::RemoveAllChildrenObject(parent->GetTransform());
}
}  // namespace

PopupSettingInGame* PopupSettingInGame::getInstance() {
    return SingletonPopup<PopupSettingInGame>::getInstance(kTemplatePath, kObjectName);
}

// Answers null when there is no popup, unlike getInstance, so callers can close an open one
// without creating it.
PopupSettingInGame* PopupSettingInGame::GetIfExists() { return instance.Get(); }

void PopupSettingInGame::OpenFromPlayScene() {
    PopupSettingInGame* popup = getInstance();
    if (!popup) return;
    popup->ShowSettings(true);
    // Passing false means the tutorial restrictions are off: the link button is hidden, and the
    // exit button is shown and clickable unless the first-run rule hides it.
    popup->UpdateOntutorial(false);
}

void PopupSettingInGame::Awake() {
    SingletonPopup<PopupSettingInGame>::Awake();
    // A second popup that did not become the instance stops here and takes no icons from the pool.
    if (instance.Get() != this) return;
    // The template must be loaded before the perk list, because AddPerk does nothing without it.
    LoadPrefabs();
    LoadListActivedPerks();
    Hide();
}

// ---- Perk icons ----

void PopupSettingInGame::LoadPrefabs() {
    // A template already set is kept, so a repeated call does not load it again. If loading fails,
    // the popup still works but shows no perk icons.
    if (!m_PrefabItemPerk) m_PrefabItemPerk = GameUtils::LoadPrefabUI("ItemPerk", kItemPerkPath);
    if (!m_PrefabItemPerk) {
        engine::LogError("Perk icon template missing: {}", kItemPerkPath);
        return;
    }
    GamePrefabManager::CreateRecyleBin(m_PrefabItemPerk, kPerkPool);
}

void PopupSettingInGame::LoadListActivedPerks() {
    // Clearing first makes this a full rebuild, so calling it twice does not double the icons.
    ClearPerks();
    for (const auto& perk : GameDataManager::getInstance()->GetListActivePerks()) AddPerk(perk);
}

void PopupSettingInGame::AddPerk(const std::shared_ptr<PerkModel>& perk) {
    if (!perk || !m_PrefabItemPerk || !m_PanelPerks) return;
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefabItemPerk, engine::Vec3{}, m_PanelPerks->GetTransform());
    ItemPerk* item = object ? object->GetComponent<ItemPerk>() : nullptr;
    if (!item) {
        // An object without an ItemPerk goes straight back, as ClearPerks returns only what is in
        // m_ListPerk.
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    // A pooled object can carry the scale of an earlier use or of its new parent, so it is set
    // back to normal size.
    object->GetTransform()->SetLocalScale({1, 1, 1});
    item->SetPerk(perk, true, 0, 1);
    item->ShowPerkName(false);
    m_ListPerk.emplace_back(item);
}

void PopupSettingInGame::ClearPerks() {
    // Pooled icons go back to their pool; anything else under the panel is removed.
    for (auto& item : m_ListPerk)
        if (item) engine::ObjectPool::Instance().Return(item->GetGameObject());
    // The icons have been returned by now, and only then are the panel's remaining children
    // removed; the other order would remove icons the pool expects to reuse. Emptying the list
    // keeps a second call from returning an icon twice.
    m_ListPerk.clear();
    RemoveChildren(m_PanelPerks.Get());
}

// ---- Showing ----

void PopupSettingInGame::ShowSettings(bool isInGame) {
    ShowPopup();
    // Outside a run there is nothing to pause and no perk list to refresh.
    if (!isInGame) return;
    InGameManager::PauseGame();
    // Only the two sizes are compared: with 3 icons and 4 active perks the list is rebuilt, with
    // equal numbers the present icons stay.
    if (m_ListPerk.size() != GameDataManager::getInstance()->GetListActivePerks().size()) LoadListActivedPerks();
}

std::string PopupSettingInGame::TitleText(const std::string& worldName, int room, int roomCount) {
    // World name "Desert", room 3 of 10 gives "Desert - Room 3/10".
    return worldName + " - Room " + std::to_string(room) + "/" + std::to_string(roomCount);
}

void PopupSettingInGame::ShowPopup() {
    GetGameObject()->SetActive(true);
    SetupAudio();
    PopupSettings::HideEmptyLinks(GetGameObject(), &PopupSettingInGame::LinkOf);
    // Done before the title check, so a layout without a title label still shows its rewards.
    ShowReward();
    if (!m_LbTitle) return;
    GameDataManager* run = GameDataManager::getInstance();
    const auto room = run->CurrentRoom();
    m_LbTitle->GetGameObject()->SetActive(true);
    // Without a current room the title shows room 0 instead of reading through a null pointer.
    m_LbTitle->SetText(TitleText(run->GetWorldName(), room ? room->m_RoomNumber : 0,
                                 GameDataManager::GetMaxRoom(run->m_CurWorld)));
}

// Decides between leaving and linking an account. During the tutorial, a player without a linked
// account gets the link button in place of the exit; a linked player sees the exit but cannot
// press it. Outside the tutorial the exit is shown and usable. A missing player row counts as not
// linked.
void PopupSettingInGame::UpdateOntutorial(bool isOnTut) {
    auto player = DBHelper::GetPlayer();
    const bool linkCase = isOnTut && (!player || player->auth_id.empty());
    const auto room = GameDataManager::getInstance()->CurrentRoom();
    // All conditions must hold: no play counted yet, a current room in world 1, and a remote
    // setting above zero. That setting defaults to 1, so the exit is hidden on such a run unless
    // the configuration turns the rule off.
    const bool firstRunOfWorld1 = GamePlayerPrefs::GetInt(GamePlayerPrefs::CLICK_PLAY_COUNT, 0) <= 0 && room &&
                                  room->m_WorldID == 1 &&
                                  MyFirebase::GetRemoteConfigInt(MyFirebase::DISABLE_EXIT_FIRST_RUN, 1) > 0;
    if (firstRunOfWorld1) {
        SetShown(m_BtnExitBattle.Get(), false);
    } else {
        SetShown(m_BtnExitBattle.Get(), !linkCase);
        if (m_BtnExitBattle) m_BtnExitBattle->SetInteractable(!isOnTut);
    }
    SetShown(btnLinkAccount.Get(), linkCase);
}

// Can be shown only while its object is inactive, which keeps an open popup from being opened
// again.
bool PopupSettingInGame::CanShowSetting() const { return !GetGameObject()->activeSelf(); }

void PopupSettingInGame::SetupAudio() {
    // The switches mean "muted", the reverse of the stored settings, hence the negation here and
    // in the listeners. Setting them without notifying keeps this refresh from running the
    // listeners and writing the settings back.
    if (m_ToggleMusic) m_ToggleMusic->SetIsOnWithoutNotify(!SoundManager::GetMusicOn());
    if (m_ToggleSound) m_ToggleSound->SetIsOnWithoutNotify(!SoundManager::GetSoundOn());
    SoundManager::UpdateSoundMusicSetup();
    BindAudio();
}

void PopupSettingInGame::BindAudio() {
    // SetupAudio runs at every opening. Without this flag each opening would add another pair of
    // listeners, and one tap would then run them several times.
    if (m_AudioBound) return;
    m_AudioBound = true;
    if (m_ToggleMusic) {
        m_ToggleMusic->onValueChanged.AddListener([](bool muted) {
            SoundManager::SetMusicOn(!muted);
            SoundManager::UpdateSoundMusicSetup();
        });
    }
    if (m_ToggleSound) {
        m_ToggleSound->onValueChanged.AddListener([](bool muted) {
            SoundManager::SetSoundOn(!muted);
            SoundManager::UpdateSoundMusicSetup();
        });
    }
}

void PopupSettingInGame::ShowReward() {
    GameDataManager* run = GameDataManager::getInstance();
    if (!run->m_GameReward) run->ParseGameReward(false);
    // A copy: the run's own bundle keeps what the run end will grant.
    reward = run->m_GameReward ? std::make_shared<OfferData>(*run->m_GameReward) : std::make_shared<OfferData>();
    // Gold and experience come from the run's own counters, replacing whatever the copied bundle
    // held. Health kits are zeroed so they are not listed. All three are set before CountItems,
    // which decides whether the grid appears at all.
    reward->gold = static_cast<int>(run->m_CoinCollected);
    reward->exp = static_cast<int>(run->m_AccountEXP);
    reward->healthKit = 0;
    engine::GameObject* grid = listRewardHolder.Get();
    if (!grid) return;
    if (reward->CountItems() <= 0) {
        grid->SetActive(false);
        return;
    }
    grid->SetActive(true);
    ShowRewardCells(reward.get(), grid->GetTransform(), [this](ItemReward* cell) { ClickItemAction(cell); });
}

void PopupSettingInGame::ShowRewardCells(const OfferData* gathered, engine::Transform* grid,
                                         std::function<void(ItemReward*)> onClick) {
    OfferMgr::Show(gathered, grid, false, std::move(onClick));
    // Runs after OfferMgr::Show, so it covers the cells just placed; every child of the grid is
    // scaled, including any that were there before.
    for (int i = 0; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetLocalScale({kRewardCellScale, kRewardCellScale, 1});
}

void PopupSettingInGame::ClickItemAction(ItemReward* cell) {
    if (!cell) return;
    const std::string text = ItemDropController::LabelOf(cell->data);
    // An item without a label opens no tooltip, so tapping it does nothing.
    if (text.empty()) return;
    if (PopupTooltip* tooltip = PopupTooltip::getInstance()) tooltip->ShowInfo(text, cell->GetGameObject());
}

// An empty optional means that the action is not a link. That differs from a link whose text is
// empty, which OnClickActionButton still treats as handled while OpenLink opens nothing. ShowPopup
// passes the same function to HideEmptyLinks, so the buttons and the clicks share one list.
std::optional<std::string> PopupSettingInGame::LinkOf(const std::string& action) {
    if (action == "support") return MyFirebase::GetRemoteConfigString(MyFirebase::KEY_SUPPORT_URL, "");
    if (action == "facebook") return MyFirebase::GetRemoteConfigString(MyFirebase::KEY_FACEBOOK_URL, "");
    if (action == "discord") return MyFirebase::GetRemoteConfigString(MyFirebase::KEY_DISCORD_URL, "");
    return std::nullopt;
}

void PopupSettingInGame::OnClickActionButton(std::string action) {
    if (std::optional<std::string> link = LinkOf(action)) {
        OpenLink(*link);
    } else if (action == "language") {
        if (PopupLanguage* popup = PopupLanguage::getInstance()) popup->Show();
    } else if (action == "feedback") {
        if (PopupFeedback* popup = PopupFeedback::getInstance()) popup->Show();
    }
}

// ---- Abandoning the run ----

void PopupSettingInGame::OnClickExit() {
    // The answer to the question and the delay after it both come later, so the steps hold a
    // handle and do nothing if the popup has gone.
    engine::Handle<PopupSettingInGame> self(this);
    PopupMessage::Show2Btns(
        LanguageUtils::GetLocalizeString("msg_quit_level", "If you leave now, you will lose the rewards from this run."),
        LanguageUtils::GetLocalizeString("title_quit_level", "Exit level?"),
        LanguageUtils::GetLocalizeString("exit_level", "Exit level"),
        [self] {
            PopupLoading::Show("Loading");
            CallFuncDelay::CallFunc(kExitDelay, true, [self] {
                if (self) self->DoExit();
            });
        },
        LanguageUtils::GetLocalizeString("cancel", "Cancel"), nullptr, false);
}

void PopupSettingInGame::DoExit() {
    // The run was paused by ShowSettings; normal speed is restored before the waiting and the
    // change of scene.
    engine::Time::SetTimeScale(1);
    UserData::SaveIsFinishTut(true);
    InGameTutorialController::ReleaseTutorial();
    PopupLoading::Show("Loading");
    engine::Handle<PopupSettingInGame> self(this);
    TaskCreator::AddTaskUpdateGameData("", 0, [self](bool ok, int, auto reply) {
        PopupLoading::Hide();
        if (!self) return;
        if (ok) {
            // The cancel request goes out only after the save succeeded, so progress is stored
            // before the run is given up.
            self->DoRequestRunExit();
            return;
        }
        // A retry starts DoExit from its top, so the steps before the save run again and must stay
        // repeatable.
        ErrorMgr::ShowWithRetry(reply.get(), [self] {
            CallFuncDelay::CallFunc(kRetryDelay, true, [self] {
                if (self) self->DoExit();
            });
        });
    });
}

void PopupSettingInGame::DoRequestRunExit() {
    GameDataManager* run = GameDataManager::getInstance();
    // The request below dereferences the model, so a run without one gets an empty model first.
    if (!run->m_CurRunModel) run->m_CurRunModel = std::make_shared<RunModel>();
    engine::Handle<PopupSettingInGame> self(this);
    APIService::getInstance().V2_RunRequestStat(
        DataServices::API::RunStatus::Cancel, *run->m_CurRunModel, static_cast<const RunModelStatChange*>(nullptr),
        [self](bool ok, int, std::shared_ptr<DataServices::API::Response::RunResponse> reply) {
            if (!self) return;
            if (!ok) {
                ErrorMgr::ShowWithRetry(reply.get(), [self] {
                    CallFuncDelay::CallFunc(kRetryDelay, true, [self] {
                        // Repeats only the cancel request; the save has already succeeded and is
                        // not sent again.
                        if (self) self->DoRequestRunExit();
                    });
                });
                return;
            }
            GameDataManager* state = GameDataManager::getInstance();
            SceneStoryMode* scene = SceneStoryMode::GetInstance();
            // Without a story scene or a live hero, the log falls back to the hero kept in the run
            // state.
            HeroController* hero = scene ? scene->m_Hero.Get() : nullptr;
            if (hero) hero->QuitRoomReset();
            // Logged before ClearMissionData, because the room and possibly the hero are read from
            // the state that call clears.
            MVGameLog::LogRunQuit(RoomLogOf(state->CurrentRoom().get()),
                                  hero ? HeroLogOf(hero) : HeroLogOf(state->m_CurHero.get()));
            GameTracking::ClearCurrentMission();
            state->ClearMissionData();
            SceneHome::Open("StoryMode");
            // Kept last, since nothing may use the popup once it has been removed.
            self->RemovePopup();
        });
}

// ---- Account login ----

void PopupSettingInGame::ClickLoginCall() { ClickLogin(); }

// A coroutine: the popup can disappear at each co_await, so after the first one it is reached only
// through the handle. The login flag is 1 while this runs and goes back to 0 at the end, also when
// the player picks no provider or an exception is caught.
engine::Task<void> PopupSettingInGame::ClickLogin() {
    engine::Handle<PopupSettingInGame> self(this);
    GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_LOGGING_FB, 1);
    try {
        const LoginProvider provider = co_await LoginManager::ShowLoginSelect();
        PopupLoading::Show("Loading");
        // Stays empty when no provider was chosen, which then passes every branch below without an
        // error message. Empty with a provider chosen means that its login failed.
        std::optional<ExternalModules::LoginManager::LoginData> data;
        if (provider == LoginProvider::Facebook) {
            data = co_await LoginManager::DoLoginFacebook();
        } else if (provider == LoginProvider::PlayGameService) {
            data = co_await LoginManager::DoLoginPlayServices();
        }
        if (provider != LoginProvider::None && !data) {
            PopupLoading::Hide();
            ErrorMgr::ShowErrorCode(kErrorFbTokenInvalid);
        } else if (data) {
            PopupLoading::Show("");
            // Three outcomes follow: success closes the popup or reloads the game, an unknown
            // player has the login's identity adopted and the popup hidden, and any other error is
            // only logged, leaving the popup open.
            const LoginFirebaseResult result = co_await LoginManager::LoginToServer(*data);
            if (result.success) {
                if (self) {
                    if (result.need_reload) self->GoToFlashScreen();
                    else self->RemovePopup();
                }
            } else if (result.error_code == kErrorNoPlayer) {
                // Only the identity fields the login gave are written, so none is wiped.
                NFTPopupLogin::AdoptHubIdentity(*data);
                if (self) self->Hide();
            } else {
                PopupLoading::Hide();
                SimpleLog::Log("Login failed.");
            }
        }
    } catch (const std::exception& error) {
        engine::LogWarning("In-run login ended: {}", error.what());
    }
    // Reached from every branch and from the handler above, so the loading screen cannot stay up.
    // It uses nothing of the popup, which may have been removed by now.
    PopupLoading::Hide();
    GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_LOGGING_FB, 0);
}

void PopupSettingInGame::GoToFlashScreen() {
    GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_LOGGING_FB, 0);
    // Everything after this is a static call, so it can run once the popup has been removed.
    RemovePopup();
    engine::Time::SetTimeScale(1);
    UIHeader::ForceHide();
    // The stored flags, including the emptied hero id, are written before GoToSplash so that they
    // are in place when the start scene runs.
    GamePlayerPrefs::SetReloadPlayerData(true);
    GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0);
    GamePlayerPrefs::SetSaveOneSignalId(false);
    GamePlayerPrefs::SaveCurHeroID("");
    SceneConfig::GoToSplash();
}

// ---- Hiding ----

void PopupSettingInGame::Hide() {
    // Hiding keeps the instance, its icons and its sound listeners for the next opening. Awake
    // also ends here, so a new popup starts hidden and with the game running.
    InGameManager::ResumeGame(0);
    GetGameObject()->SetActive(false);
}

void PopupSettingInGame::RemovePopup() {
    InGameManager::ResumeGame(0);
    // The pooled icons are handed back before the base class removes the popup; otherwise they
    // would still be hanging under its panel at that moment.
    ClearPerks();
    SingletonPopup<PopupSettingInGame>::RemovePopup();
}

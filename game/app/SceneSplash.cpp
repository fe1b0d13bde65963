/*
 * Carries the boot scene from its first frame to the story-mode scene or Home as one chain, where
 * each step starts the next, often from a callback, so a step that does not call on stops the boot
 * there. The maintenance notice and the forced update rely on exactly that. Steps talk to each
 * other through stored preferences (the reload flag that makes LoadGears ask the server) and
 * through the static saved-run record with its flag, which the hooks pass on to the rest of the
 * game. Callbacks that return to the scene after a popup or a server call test a handle first,
 * because the scene may be gone by then. NextPhrase moves the progress bar on at three points of
 * the chain.
 */
#include "app/SceneSplash.h"

#include <algorithm>
#include <clocale>
#include <random>

#include "app/CallFuncDelay.h"
#include "app/Constants.h"
#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "app/PopupUpdate.h"
#include "app/SceneConfig.h"
#include "app/StartupCheck.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/ErrorMgr.h"
#include "net/NFTGameConfig.h"
#include "net/NFTPopups.h"
#include "net/SocialSignIn.h"
#include "rules/UpdateTaskMgr.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"
#include "services/ads/AdMediationMgr.h"
#include "services/analytics/CrashReport.h"
#include "services/analytics/MVGameLogCode.h"
#include "services/device/Notifications.h"
#include "services/device/GameTime.h"
#include "services/remote_config/MyFirebase.h"

using OrderedJson = nlohmann::ordered_json;
using DataServices::API::MVAPILogger;
using DataServices::API::RunStatus;
using DataServices::API::ServerMode;
using ExternalModules::AdMediation::AdMediationMgr;

namespace {
// Reads server JSON without throwing: a missing key, a text such as "3", a fraction such as 3.5 or
// a record that is not an object all give 0. Callers therefore cannot tell a real 0 from an absent
// value.
int IntOf(const OrderedJson& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void OpenStoryMode() { SceneSplash::GetHooks().openStoryMode(); }

// Resets the flag, the record and whatever the hook's owner keeps together, so that none of them
// still points at a run the others have dropped.
void ClearMissionData() {
    SceneSplash::IS_PLAY_SAVED_MISSION = false;
    SceneSplash::s_SavedRun = OrderedJson();
    SceneSplash::GetHooks().clearMissionData();
}

// The run record the server keeps becomes the run to resume, or, when `resumable` is false, none is.
void AdoptSavedRun(const OrderedJson* run, bool resumable) {
    // The run pointer aims into the server's reply, which lasts only as long as the callback, so
    // the record is copied below rather than kept by address. A null run ends here too, which is
    // how a failed request becomes "nothing to resume".
    if (!run || !resumable) {
        ClearMissionData();
        return;
    }
    SceneSplash::s_SavedRun = *run;
    SceneSplash::IS_PLAY_SAVED_MISSION = true;
    SceneSplash::GetHooks().setSavedRun(*run);
}
}  // namespace

// Built on first use, so other parts can install their hooks during start-up in any order. The one
// instance belongs to the process, not to a scene, and installed hooks stay when the boot scene is
// destroyed.
SceneSplash::Hooks& SceneSplash::GetHooks() {
    static Hooks hooks;
    return hooks;
}

void SceneSplash::OpenStoryModeScene() { SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_STORY_MODE); }

void SceneSplash::ResetForTests() {
    // Works by name prefix: a hook whose name does not begin with "SceneSplash." would keep its
    // installed target through a reset.
    engine::ConnectionPointBase::UninstallAll("SceneSplash.");
    s_SavedRun = OrderedJson();
    IS_PLAY_SAVED_MISSION = false;
    s_QueueStarted = false;
}

void SceneSplash::Awake() {
    // Number and date texts must not depend on the device language.
    std::setlocale(LC_NUMERIC, "C");
}

void SceneSplash::Start() {
    GetHooks().hideHeader();
    MyScene::Start();
    // The saved run is static and outlives the scene, so a second pass through the boot scene must
    // drop what the first one left before any step looks at it.
    ClearMissionData();
    UpdateUIStart();
    CrashReport::Start(ServerModeName(APIService::getInstance().m_ServerMode));
    // Outside test mode the picker is null and the game starts at once; the same happens in test
    // mode when no picker exists.
    PopupSelectServer* picker = Constants::TEST_MODE ? PopupSelectServer::getInstance() : nullptr;
    if (!picker) {
        StartGame();
        return;
    }
    // A developer build starts once a server is picked.
    engine::Handle<SceneSplash> self = this;
    picker->m_OnStartGame = [self] {
        if (self) self->StartGame();
    };
}

void SceneSplash::Update() {
    // Past the fourth phase there is no share left to read, and the index below would run off the
    // array.
    if (loading_phrase >= 4) return;
    float share = LOADING_PHARASE_PERCENT[static_cast<size_t>(loading_phrase)];
    // Time fills at most 95% of a phase's share; the rest waits for NextPhrase, so a slow step
    // never looks finished. In phase 1 the base is 20 and the share 50: after 2.5 of the 5 seconds
    // the bar stands at 20 + 25 = 45%, and it stops at 67.5%.
    float part = std::min((engine::Time::time() - loading_time_start) / PHRASE_TIME, 0.95f);
    SetBar((share * part + loadingProgress) / 100.0f);
}

void SceneSplash::SetBar(float value) {
    if (m_PrgBar) m_PrgBar->SetValue(value);
}

// Counted from DoFlowStart, so time spent in the connection check or the server picker is not part
// of the logged boot times.
float SceneSplash::Elapsed() const {
    return engine::Time::time() - firebase_start_time;
}

void SceneSplash::UpdateUIStart() {
    if (m_LbAppVersion) m_LbAppVersion->GetGameObject()->SetActive(false);
}

// The second callback comes back to this method, so the connection check repeats until the first
// one lets the flow begin.
void SceneSplash::StartGame() {
    engine::Handle<SceneSplash> self = this;
    GameUtils::CheckInternetFlow(
        [self] {
            if (self) self->DoFlowStart();
        },
        [self] {
            if (self) self->StartGame();
        });
}

// Resets the phase, the bar and both readiness flags before anything is awaited, so the flow can
// be run from the beginning again. The handle is taken before the await because the scene may be
// destroyed while the remote configuration is starting.
engine::Task<void> SceneSplash::DoFlowStart() {
    engine::Handle<SceneSplash> self = this;
    loading_phrase = 0;
    loading_time_start = engine::Time::time();
    loadingProgress = 5;
    SetBar(0.05f);
    SetSegment();
    dbOk = false;
    firebaseOk = false;
    firebase_start_time = engine::Time::time();
    GameConfigManager::SetupFPS();
    GamePlayerPrefs::IncreaseOpenGameCount();
    co_await MyFirebase::InitAsync();
    if (self) co_await OnFirebaseComplete();
}

// Sends the segment an earlier boot stored; CheckFirstOpen stores and sends a new one once the
// remote values are in. A segment of 0 means none and is not sent, and an exception is only logged
// so that analytics cannot stop the boot.
void SceneSplash::SetSegment() {
    try {
        int segment = GamePlayerPrefs::GetInt("pref_user_map_segment", 0);
        if (segment > 0) MVGameLog::SetFirebaseUserProperty("username", std::to_string(segment));
    } catch (const std::exception& e) {
        engine::LogWarning("segment not set: {}", e.what());
    }
}

engine::Task<void> SceneSplash::OnFirebaseComplete() {
    engine::LogInfo("Firebase: Complete ");
    if (firebaseOk) co_return;
    // Set before the database is opened, because InitApp, reached from the database callback,
    // returns without doing anything unless both flags are true.
    firebaseOk = true;
    // Fetched values have to be activated before the next steps, since CheckLanguage and
    // CheckFirstOpen both read the remote configuration.
    if (MyFirebase::m_FirebaseAvailable) MyFirebase::ActivateFetched();
    CheckLanguage();
    NextPhrase();
    CheckFirstOpen();
    DBService::getInstance().Init([this] { OnDBInitOk(); });
    MVGameLog::SetFirebaseUserProperty("prediction_type",
                                       MyFirebase::GetRemoteConfigString("prediction_type", "none"));
}

// The code "vn" is accepted without looking at the enabled list, while "vi" becomes "vn" only if
// "vn" is enabled. So "vi" with only "ru" enabled gives an empty text, as does "fr" when "fr" is
// not in the list.
std::string SceneSplash::ChooseLanguage(const std::string& code, const std::vector<std::string>& enabled) {
    auto on = [&enabled](const std::string& lang) {
        return std::find(enabled.begin(), enabled.end(), lang) != enabled.end();
    };
    if (code == "vn" || (code == "vi" && on("vn"))) return "vn";
    for (const char* lang : {"ru", "fr", "cn"}) {
        if (code == lang && on(lang)) return lang;
    }
    return "";
}

void SceneSplash::CheckLanguage() {
    if (MyFirebase::GetRemoteConfigInt("auto_check_language", 0) <= 0) return;
    std::vector<std::string> enabled = MyFirebase::GetEnableLanguages();
    // A language that is already stored wins over the device's, so this choice takes effect only
    // while none has been saved.
    if (!GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_MY_LOCALIZE, "").empty()) return;
    std::string choice = ChooseLanguage(MyUtils::GetLanguageCode(), enabled);
    if (!choice.empty()) GamePlayerPrefs::SaveLocalize(choice);
}

void SceneSplash::CheckFirstOpen() {
    int segment = MyFirebase::GetRemoteConfigInt("map_segment", 0);
    if (segment > 0) {
        GamePlayerPrefs::SetInt("pref_user_map_segment", segment);
        MVGameLog::SetFirebaseUserProperty("username", std::to_string(segment));
    }
    // The stored mark makes the first-open event go out once per set of preferences, not once per
    // boot.
    if (GamePlayerPrefs::GetInt(GamePlayerPrefs::PREF_FIRST_OPEN, 0) <= 0) {
        MVGameLog::LogRawEvent(MVGameLogCode::mv_first_open, nullptr);
        GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_FIRST_OPEN, 1);
    }
}

void SceneSplash::OnDBInitOk() {
    dbOk = true;
    // Has to come before InitApp: the reload flag it sets is what makes LoadGears take the
    // player's rows from the server instead of the replaced database.
    ReportDatabaseRecovery();
    GamePlayerPrefs::SetInt("pref_last_config", Constants::APP_VERSION_CODE);
    // The set name and the time-outs below are put in place before InitApp, which leads on to the
    // configuration update and the sign-in requests.
    APIHelper::CONFIG_SET_NAME = MyFirebase::GetConfigSetName();
    engine::LogInfo("Config set name: {}", APIHelper::CONFIG_SET_NAME);
    APIService::getInstance().logger = std::make_shared<MVAPILogger>();
    MVGameLog::SetFirebaseUserProperty("config_set_name", APIHelper::CONFIG_SET_NAME);
    MVGameLog::SetFirebaseUserProperty("version_code", std::to_string(Constants::APP_VERSION_CODE));
    MVGameLog::MAX_LAST_EVENT = MyFirebase::GetRemoteConfigInt("log_last_event", 3);
    APIService::REQUEST_TIME_OUT = MyFirebase::GetRemoteConfigInt("request_time_out", 15);
    APIService::UPDATE_TIME_OUT = MyFirebase::GetRemoteConfigInt("update_time_out", 5);
    if (m_LbAppVersion) {
        m_LbAppVersion->GetGameObject()->SetActive(true);
        m_LbAppVersion->UpdateVersionInfo();
    }
    InitApp();
}

// A damaged database was replaced by the shipped one: the player's rows come back from the server, and
// the player is told why the boot took the long way.
void SceneSplash::ReportDatabaseRecovery() {
    std::optional<std::string> damage = DBService::getInstance().TakeRecoveryNotice();
    // Without a notice the flag is left as it is, so a reload asked for elsewhere still happens.
    if (!damage) return;
    GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_SHOULD_RELOAD_PLAYER_DATA, 1);
    PopupMessage::Show("The game data on this device was damaged and has been repaired. Your progress is "
                       "loaded again from the server.",
                       MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("notice")), "OK", [] {});
}

void SceneSplash::InitApp() {
    engine::LogInfo("init app: {} {}", dbOk, firebaseOk);
    // The database and the remote configuration must both be ready, as the steps below read from
    // each.
    if (!dbOk || !firebaseOk) return;
    DBHelper::ClearCache();
    MyUtils::LoadFunc();
    MyFacebookUtil::getInstance()->UpdateCountry();
    AdMediationMgr::LoadConfigs();
    MVGameLog::LogEvent("load_flash_screen", LogData{{"time_elapse", LogValue(Elapsed())}});
    if (GamePlayerPrefs::IsSaveOneSignalId()) OneSignalManager::getInstance().Init();
    engine::Handle<SceneSplash> self = this;
    // The gate may run its callback at once, so the configuration update can already be under way
    // when the start time is set below. The start time is set even if the gate holds the player
    // back.
    CheckVersionUpdate([self] {
        if (self) self->UpdateGameConfig();
    });
    GameTime::SetStartGameTime(engine::DateTime::UtcNow());
}

// Both checks must pass. App 40 against remote 42 fails on the version alone; app 42 against 42
// passes if the device check does. The device codes count only on Android and only for app
// versions above 37: app 38 with device code 5 against 6 fails, while app 37 with the same codes
// ignores them.
bool SceneSplash::IsBuildCurrent(int appVersionCode, int remoteVersion, bool isAndroid, int deviceCode,
                                 int remoteDeviceCode) {
    bool deviceOk = appVersionCode <= 37 || !isAndroid || deviceCode >= remoteDeviceCode;
    return deviceOk && appVersionCode >= remoteVersion;
}

// Runs nextAction when the boot may go on: at once for a current build, or after "Later" on an
// optional update. Maintenance is tested first, so it holds back current builds as well.
void SceneSplash::CheckVersionUpdate(std::function<void()> nextAction) {
    int maintain = MyFirebase::GetRemoteConfigInt("server_maintain", 0);
    engine::LogInfo("Maintain value {}", maintain);
    if (maintain > 0) {
        std::string link = MyFirebase::GetRemoteConfigString("server_maintain_link", "");
        PopupMessage::Show(MyFirebase::GetRemoteConfigString("server_maintain_msg", ""), "Maintain", "OK",
                           [link] {
                               if (!link.empty()) engine::OpenUrl(link);
                           });
        // Returns without nextAction, so the boot ends at the notice; OK at most opens the link.
        return;
    }
    // The build's own version is the default, so a missing remote value lets the game through
    // instead of asking for an update.
    int remoteVersion = MyFirebase::GetRemoteConfigInt("android_version", Constants::APP_VERSION_CODE);
    engine::LogInfo("version value {}", remoteVersion);
    // Not an Android device: the device's own version code is never compared.
    if (IsBuildCurrent(Constants::APP_VERSION_CODE, remoteVersion, false, 0, 0)) {
        nextAction();
        return;
    }
    std::string message = MyFirebase::GetRemoteConfigString("app_update_message", "");
    std::string store = MyFirebase::GetRemoteConfigString("appstore_url_android", "");
    // An update is optional unless force_update is above 0, a missing value included.
    if (MyFirebase::GetRemoteConfigInt("force_update", 0) <= 0) {
        engine::LogInfo("Not Force update");
        PopupUpdate::Show2Btns(
            message, "Later",
            [nextAction] {
                PopupUpdate::HidePopup();
                nextAction();
            },
            "Update", [store] { engine::OpenUrl(store); });
        return;
    }
    // The forced form has no "Later" and never gets nextAction, so this build cannot go past it.
    PopupUpdate::Show(message, "Update", "Update", [store] { engine::OpenUrl(store); });
}

void SceneSplash::UpdateGameConfig() {
    engine::Handle<SceneSplash> self = this;
    APIHelper::UpdateGameVersion([self](bool ok) {
        if (self) self->OnUpdateGameConfigFinish(ok);
    });
    UpdateTaskMgr::getInstance().Init();
    s_QueueStarted = true;
}

// A failed update is logged but does not stop the boot: the sign-in follows either way, with the
// configuration already on the device.
void SceneSplash::OnUpdateGameConfigFinish(bool ok) {
    MVGameLog::LogEvent(ok ? MVGameLogCode::load_config_success : MVGameLogCode::load_config_fail, nullptr);
    APIHelper::UpdateLowPriorityConfig();
    if (m_LbAppVersion) m_LbAppVersion->UpdateVersionInfo();
    Login(true);
}

void SceneSplash::Login(bool nextPhrase) {
    if (nextPhrase) NextPhrase();
    engine::LogInfo("Login {}", APIHelper::MaskToken(APIHelper::GetPlayerToken()));
    // Nothing waits for this answer; it is only logged, and the sign-in below starts right away.
    APIHelper::RequestDate([](bool ok, int code, auto reply) {
        if (ok && reply) {
            engine::LogInfo("server date answered");
        } else {
            engine::LogWarning("server date not answered (code {})", code);
        }
    });
    DoLoginQuillonHubFlow();
}

// A player who signed in on an earlier boot keeps the server's player token in the credential store and
// is signed in again with it: the device login opens a new session and hands out its signing template,
// which is kept in memory only, so the signed requests of this boot (a run's start among them) are
// accepted. The password is never kept. Without a kept token, or when the server no longer takes it or
// cannot be reached, the player signs in with the hub as at a first boot.
void SceneSplash::DoLoginQuillonHubFlow() {
    engine::Handle<SceneSplash> self = this;
    if (APIHelper::GetPlayerToken().empty()) {
        ShowHubLogin();
        return;
    }
    APIHelper::LoginDevice([self](bool ok, int code, auto reply) {
        if (!self) return;
        // An accepted reply without a token counts as a refusal and leads to the hub sign-in.
        if (ok && reply && reply->data && !reply->data->token.empty()) {
            engine::LogInfo("signed in again with the kept token");
            // As after a sign-in, the player's data is taken from the server, which may have moved on
            // since this device last ran (a mail, a purchase, another device).
            GamePlayerPrefs::SetReloadPlayerData(true);
            self->LoadGears();
            LogLoginSuccess();
            return;
        }
        engine::LogInfo("the kept token was not taken (code {}); asking the player to sign in", code);
        self->ShowHubLogin();
    });
}

void SceneSplash::ShowHubLogin() {
    engine::Handle<SceneSplash> self = this;
    NFTPopupLogin::ShowLogin([self](bool) {
        if (!self) return;
        self->LoadGears();
        LogLoginSuccess();
    });
}

// Static and free of scene members, so it can run after LoadGears, which may already have asked
// for another scene.
void SceneSplash::LogLoginSuccess() {
    std::string provider = NFTGameConfig::ProviderName();
    MVGameLog::SetFirebaseUserProperty("provider_id", provider);
    MVGameLog::LogEvent("login_success", LogData{{"provider_id", LogValue(provider)}});
}

// Also the target of the retry button. The device's own data is used only if it exists and no
// reload is flagged; otherwise the server is asked and the next scene waits for its answer.
void SceneSplash::LoadGears() {
    NextPhrase();
    DBHelper::GetPlayer();
    std::shared_ptr<DBGameData> gameData = DBHelper::GetGameData();
    if (gameData && !GamePlayerPrefs::IsShouldReloadPlayerData()) {
        DoOpenNextScene();
        return;
    }
    engine::LogInfo("reload player data");
    // The retry popup below is the answer to a failed load here; the facade's own failure popup would
    // only cover it.
    engine::Handle<SceneSplash> self = this;
    APIHelper::LoadPlayerData([self](bool ok, int code, auto) {
        if (!self) return;
        if (!ok) {
            self->AskRetryLoadGears(code);
            return;
        }
        // Cleared only after a successful load. A failure leaves the flag set, so the retry, or
        // the next boot, asks the server again rather than opening on old data.
        GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_SHOULD_RELOAD_PLAYER_DATA, 0);
        self->DoOpenNextScene();
    }, APIHelper::LoadFailure::CallerShows);
}

void SceneSplash::AskRetryLoadGears(int error_code) {
    engine::LogInfo("Ask retry");
    PopupLoading::Hide();
    // A code without a text of its own shows the general fallback followed by the number, so the
    // player still has something to report.
    std::string text = ErrorMgr::getErrorCodeString(error_code)
                           .value_or(std::string(ErrorMgr::kNoTextFallback) + std::to_string(error_code));
    engine::Handle<SceneSplash> self = this;
    PopupMessage::Show(text, MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("notice")),
                       MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("retry")), [self] {
                           if (self) self->LoadGears();
                       });
}

void SceneSplash::DoOpenNextScene() {
    bool finishedTutorial = UserData::GetIsFinishTut();
    engine::LogInfo("Start first mission");
    GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_SHOULD_RELOAD_PLAYER_DATA, 0);
    // From here the configuration values and hero data are loaded into the running game. This has
    // to finish before a scene opens, and it comes after LoadGears so that it works with the
    // player's data in place.
    GameConfigManager::getInstance().LoadInitValues();
    NFTGameConfig::ApplyConfigValues();
    DBHelper::ForceReloadHeroConfigs();
    GetHooks().loadHeroData();
    Utils::StartupCheck::CheckOnOpenGame();
    ATTUtils::CheckAndShowATT("splash");
    if (finishedTutorial) {
        GoToHomeScene();
    } else {
        // The remote switch only decides whether the tutorial preference is set; a player who has
        // not finished the tutorial goes to the story-mode scene in both cases.
        if (MyFirebase::GetRemoteConfigInt("disable_tut", 0) <= 0)
            GamePlayerPrefs::SetInt("pref_should_show_tut", 1);
        MVGameLog::LogEvent("flash_to_tut", LogData{{"elapse_time", LogValue(Elapsed())}});
        ResumeOrStartTutorial();
    }
    GetHooks().loadRankEndless();
}

void SceneSplash::GoToHomeScene() {
    APIHelper::PLAYER_TOKEN = APIHelper::GetPlayerToken();
    MVGameLog::LogEvent("flash_to_home", LogData{{"elapse_time", LogValue(Elapsed())}});
    GamePlayerPrefs::SetString("pref_splash_screen_bg", DBHelper::GetConfigString("splash_name", ""));
    std::shared_ptr<DBGameData> gameData = DBHelper::GetGameData();
    // The tag is sent only once the push service is initialised, which InitApp does under the same
    // preference.
    if (gameData && GamePlayerPrefs::IsSaveOneSignalId() && OneSignalManager::is_initialized)
        OneSignalManager::getInstance().SendTag("player_level", std::to_string(gameData->level));
    GetHooks().handShowAdsOpen(show_ads_open);
    MVGameLog::LogScreen(SceneConfig::SCENE_SPLASH, SceneConfig::SCENE_HOME);
    CheckContinuePlayOldMission();
}

bool SceneSplash::IsTutorialRun(const OrderedJson& run) {
    // Must come first: it guarantees that client_data is present and is a text, which the lookup
    // on the const record below relies on.
    if (!IsResumableRun(run)) return false;
    auto save = engine::json::ParseOrdered(run["client_data"].get<std::string>());
    // The save is JSON inside a text field, so it is parsed separately from the run record. IntOf
    // also gives 0 when the save has no integer world_id, so such a save counts as a tutorial run
    // too.
    return save && save->is_object() && IntOf(*save, "world_id") == 0;
}

// A tutorial left part-way (the game killed, say) resumes in the room it was in, from the run the server
// keeps like any other; without one, or without the server, the tutorial starts from its first room.
void SceneSplash::ResumeOrStartTutorial() {
    engine::Handle<SceneSplash> self = this;
    APIService::getInstance().V2_RunGetMyRun([self](bool ok, int, auto reply) {
        if (!self) return;
        PopupLoading::Hide();
        // A failed request or an empty reply leaves this null, which clears the saved run and
        // opens the tutorial from its start, without an error popup.
        const OrderedJson* run = ok && reply && reply->data ? &reply->data->json : nullptr;
        const bool resumable = run && IsTutorialRun(*run);
        // Rooms are counted from 0 in the record and from 1 in the log: cur_room 2 is logged as
        // room 3.
        if (resumable) engine::LogInfo("Resuming the unfinished tutorial in room {}", IntOf(*run, "cur_room") + 1);
        AdoptSavedRun(run, resumable);
        OpenStoryMode();
    });
}

// A record needs both a non-empty save text and at least one room; with either missing there is
// nothing to rebuild the run from.
bool SceneSplash::IsResumableRun(const OrderedJson& run) {
    if (!run.is_object()) return false;
    auto data = run.find("client_data");
    if (data == run.end() || !data->is_string() || data->get<std::string>().empty()) return false;
    auto rooms = run.find("list_room");
    return rooms != run.end() && rooms->is_array() && !rooms->empty();
}

void SceneSplash::CheckContinuePlayOldMission() {
    PopupLoading::Show("Loading");
    RequestMyRun();
}

void SceneSplash::RequestMyRun() {
    engine::Handle<SceneSplash> self = this;
    APIService::getInstance().V2_RunGetMyRun([self](bool ok, int code, auto reply) {
        if (!self) return;
        const OrderedJson* run = ok && reply && reply->data ? &reply->data->json : nullptr;
        // Runs before the retry popup so that the loading popup is hidden and the old run dropped
        // by the time the player sees the error.
        self->OnMyRun(ok, code, run);
        if (!ok) {
            ErrorMgr::ShowWithRetry(reply.get(), [self] {
                PopupLoading::Show("Loading");
                // The one-second wait spaces out repeated requests, with the loading popup shown
                // meanwhile.
                CallFuncDelay::CallFunc(1.0f, true, [self] {
                    if (self) self->RequestMyRun();
                });
            });
        }
    });
}

void SceneSplash::OnMyRun(bool ok, int, const OrderedJson* run) {
    PopupLoading::Hide();
    // A failure stops here and does not go Home: whether an unfinished run exists is still
    // unknown, and going on would skip the offer to resume it. RequestMyRun then offers the retry.
    if (!ok) {
        ClearMissionData();
        return;
    }
    AdoptSavedRun(run, run && IsResumableRun(*run));
    OnCheckContinuePlayOldMissionComplete();
}

void SceneSplash::OnCheckContinuePlayOldMissionComplete() {
    if (!IS_PLAY_SAVED_MISSION) {
        DoGoToHome();
        return;
    }
    OrderedJson logData = {{"world", IntOf(s_SavedRun, "world_id")}, {"room", IntOf(s_SavedRun, "cur_room")}};
    SceneConfig* config = SceneConfig::getInstance();
    // With the switch above 0 the run opens without a question, and the continue request is set
    // for the scene that loads it. Otherwise the request is cleared and the player is asked here.
    if (MyFirebase::GetRemoteConfigInt("saved_game_start_15", 0) > 0) {
        if (config) config->SetContinueRequest(true);
        OpenStoryMode();
        return;
    }
    if (config) config->SetContinueRequest(false);
    LogData log{{"world", LogValue(IntOf(s_SavedRun, "world_id"))},
                {"room", LogValue(IntOf(s_SavedRun, "cur_room"))}};
    // A run of an event that has ended is not offered again: the player gets the refund popup and
    // goes Home.
    if (GetHooks().isExpiredEvent()) {
        MVGameLog::LogEvent(MVGameLogCode::room_event_refund, log);
        GetHooks().showRefundEvent();
        DoGoToHome();
        return;
    }
    MVGameLog::LogEvent(MVGameLogCode::room_restart_ask, log);
    AskResume(logData);
}

void SceneSplash::AskResume(const OrderedJson&) {
    // Built before the popup opens and captured by value, so the logged world and room stay right
    // after the saved run has been cleared.
    LogData log{{"world", LogValue(IntOf(s_SavedRun, "world_id"))},
                {"room", LogValue(IntOf(s_SavedRun, "cur_room"))}};
    engine::Handle<SceneSplash> self = this;
    PopupMessage::Show2Btns(
        LanguageUtils::GetLocalizeString("msg_play_previous", "Resume previous progress?"),
        LanguageUtils::GetLocalizeString("cancel", "Cancel"),
        [self, log] {
            // Copied first because the shared record is cleared at the end of this callback while
            // the request body still needs the whole run.
            OrderedJson run = s_SavedRun;
            if (self) self->DoGoToHome();
            MVGameLog::LogEvent(MVGameLogCode::room_restart_cancel, log);
            if (run.is_object()) {
                OrderedJson body = OrderedJson::object();
                body["status"] = static_cast<int>(RunStatus::Cancel);
                body["run_id"] = IntOf(run, "run_id");
                // The cancel request names world 1 at the lowest, so a record with world_id 0, or
                // without one, is sent as 1.
                body["world_id"] = std::max(1, IntOf(run, "world_id"));
                body["run_data"] = run;
                // No callback is given, so Home does not wait for the server to confirm the
                // cancel.
                APIService::getInstance().V2_RunRequestStatBody(body, nullptr);
            }
            ClearMissionData();
        },
        LanguageUtils::GetLocalizeString("confirm", "Confirm"),
        [log] {
            // The saved run and its flag are left in place, since the story-mode scene is opened
            // to resume that run.
            OpenStoryMode();
            MVGameLog::LogEvent(MVGameLogCode::room_restart_ok, log);
        },
        false);
}

void SceneSplash::DoGoToHome() {
    SceneConfig::LoadScene(SceneConfig::SCENE_HOME, false);
}

// Restarts the phase clock and sets the bar's base to the sum of the finished shares: moving to
// phase 2 gives 20 + 50 = 70%. Called when the remote configuration is ready, at sign-in, and each
// time LoadGears runs.
void SceneSplash::NextPhrase() {
    loading_phrase += 1;
    engine::LogInfo("next phrase {}", loading_phrase);
    loading_time_start = engine::Time::time();
    float sum = 0;
    // Every retry of LoadGears adds a phase, so the counter can pass four; the size bound keeps
    // the index inside the array and the sum at 100.
    for (int i = 0; i < loading_phrase && i < static_cast<int>(LOADING_PHARASE_PERCENT.size()); ++i) {
        sum += LOADING_PHARASE_PERCENT[static_cast<size_t>(i)];
    }
    loadingProgress = sum;
    SetBar(loadingProgress / 100.0f);
}

// Forms a loop with AskActiveInternet and RetryInternet: while offline, each press of retry leads
// back here after a second. Once online it only hides the popup and starts no further step.
void SceneSplash::CheckInternet() {
    bool online = MyUtils::CheckInternet();
    engine::LogInfo("Check internet: {}", online);
    PopupLoading::Hide();
    if (!online) AskActiveInternet(0);
}

void SceneSplash::AskActiveInternet(int) {
    MVGameLog::LogRawEvent(MVGameLogCode::show_ask_internet, nullptr);
    engine::Handle<SceneSplash> self = this;
    PopupMessage::Show(
        LanguageUtils::GetLocalizeString(
            "ask_internet", "Please turn on your internet connection for the game to load more resources!"),
        MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("notice")),
        MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("retry")), [self] {
            if (self) self->RetryInternet();
        });
}

void SceneSplash::RetryInternet() {
    engine::LogInfo("Retry internet");
    PopupLoading::Show("Loading...");
    engine::Handle<SceneSplash> self = this;
    CallFuncDelay::CallFunc(1.0f, false, [self] {
        if (self) self->CheckInternet();
    });
}

void SceneSplash::ShowRandomTip(int count) {
    // The distribution needs a lower bound no greater than the upper one, so a count below 1 must
    // not reach it. Both ends are included: a count of 5 picks loading_tip_1 to loading_tip_5.
    if (count < 1 || !txtTip) return;
    std::uniform_int_distribution<int> pick(1, count);
    std::string text =
        LanguageUtils::GetLocalizeString("loading_tip_" + std::to_string(pick(GameUtils::Random())), "");
    // A tip with no text in the current language leaves the one already on screen.
    if (!text.empty()) txtTip->SetText(text);
}

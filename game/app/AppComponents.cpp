/*
 * Ties the names written in scene and template files to C++ classes and their members, so that a
 * component can be built by name and its fields filled. RegisterAppComponents first connects
 * currency changes to the notification bus, then runs one helper for each group of components. The
 * strings are a contract with the stored files: a C++ member can be renamed freely while its
 * string stays, but a changed string no longer matches the files that use it. Members not listed
 * here are not filled from those files.
 */
#include "app/AppComponents.h"

#include "app/GameEvent.h"
#include "app/NotificationCenter.h"
#include "data/DataEvents.h"
#include "data/tables/DBGameData.h"
#include "engine/core/MainThreadExecutor.h"

#include "app/AudioSource.h"
#include "app/DevScreens.h"
#include "app/DevTestTools.h"
#include "app/HandleEventWithAudio.h"
#include "app/LanguageUtils.h"
#include "app/MyMiniProfiler.h"
#include "app/MyPopup.h"
#include "app/MyScene.h"
#include "app/PopupLoading.h"
#include "app/PopupManager.h"
#include "app/PopupMessage.h"
#include "app/PopupTerm.h"
#include "app/PopupUpdate.h"
#include "app/SceneConfig.h"
#include "app/ScreenAdaptation.h"
#include "app/ScreenLoading.h"
#include "app/Singleton.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "app/SplashLoader.h"
#include "app/Toast.h"
#include "app/UiButtons.h"
#include "content/AssetBundleManager.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "content/LevelDesignAB.h"
#include "content/RemoteImage.h"
#include "content/RemoteSprite.h"
#include "content/SceneCheckAssets.h"
#include "engine/core/ComponentRegistry.h"

// Connects the singleton code to the prefab loader. The result of LoadPrefabUI goes back
// unchanged, so a null reaches the caller, who has to deal with it.
std::shared_ptr<engine::ObjectTemplate> singleton_detail::LoadPopupTemplate(const std::string& name,
                                                                            const std::string& path) {
    return GameUtils::LoadPrefabUI(name, path);
}

namespace {
// Each registration returns an object whose Field calls can be chained, so one statement describes
// a whole class: the string is the key in the file, the member pointer the place its value goes.
void RegisterPopups() {
    engine::RegisterComponent<PopupLoading>("PopupLoading")
        .Field("m_LbMsg", &PopupLoading::m_LbMsg)
        .Field("m_Root", &PopupLoading::m_Root)
        .Field("bgTransparent", &PopupLoading::bgTransparent)
        .Field("m_TxtMsg", &PopupLoading::m_TxtMsg);
    // Every button has its own label field beside it, so a template sets the button and its text
    // separately.
    engine::RegisterComponent<PopupMessage>("PopupMessage")
        .Field("popup", &PopupMessage::popup)
        .Field("popupBG", &PopupMessage::popupBG)
        .Field("m_BtnMiddle", &PopupMessage::m_BtnMiddle)
        .Field("m_BtnLeft", &PopupMessage::m_BtnLeft)
        .Field("m_BtnRight", &PopupMessage::m_BtnRight)
        .Field("m_TxtMsg", &PopupMessage::m_TxtMsg)
        .Field("m_TxtTitle", &PopupMessage::m_TxtTitle)
        .Field("m_TxtMiddle", &PopupMessage::m_TxtMiddle)
        .Field("m_TxtLeft", &PopupMessage::m_TxtLeft)
        .Field("m_TxtRight", &PopupMessage::m_TxtRight);
    // Has the same three button keys as PopupMessage but no label keys, so label texts are not
    // bound through this component.
    engine::RegisterComponent<PopupUpdate>("PopupUpdate")
        .Field("m_BtnMiddle", &PopupUpdate::m_BtnMiddle)
        .Field("m_BtnLeft", &PopupUpdate::m_BtnLeft)
        .Field("m_BtnRight", &PopupUpdate::m_BtnRight);
    engine::RegisterComponent<ScreenLoading>("ScreenLoading")
        .Field("m_Root", &ScreenLoading::m_Root)
        .Field("m_PrgBar", &ScreenLoading::m_PrgBar)
        .Field("m_PanelLoadingImg", &ScreenLoading::m_PanelLoadingImg)
        .Field("m_PanelBlack", &ScreenLoading::m_PanelBlack)
        .Field("m_LbMsg", &ScreenLoading::m_LbMsg)
        .Field("m_ShowBanner", &ScreenLoading::m_ShowBanner);
    // A registration without fields still matters: it lets a file carry the component by name,
    // while its members keep the values the class gives them.
    engine::RegisterComponent<SceneConfig>("SceneConfig");
    engine::RegisterComponent<LocalizeText>("LocalizeText")
        .Field("name_code", &LocalizeText::name_code)
        .Field("isCap", &LocalizeText::isCap)
        .Field("m_Text", &LocalizeText::m_Text);
}

void RegisterShellWidgets() {
    engine::RegisterComponent<MyScene>("MyScene");
    engine::RegisterComponent<PopupOrderController>("PopupOrderController")
        .Field("m_PopupOrder", &PopupOrderController::m_PopupOrder);
    engine::RegisterComponent<Toast>("Toast")
        .Field("mainTextHolder", &Toast::mainTextHolder)
        .Field("txt", &Toast::txt);
    engine::RegisterComponent<PopupManager>("PopupManager");
    // Message and loading views share this one component, hence two panels and two message texts.
    // Its third button is called Center where PopupMessage says Middle, so keys cannot be copied
    // from one template to the other.
    engine::RegisterComponent<MyPopup>("MyPopup")
        .Field("m_PopupBG", &MyPopup::m_PopupBG)
        .Field("m_PopupMessage", &MyPopup::m_PopupMessage)
        .Field("m_PopupLoading", &MyPopup::m_PopupLoading)
        .Field("m_LbTitle", &MyPopup::m_LbTitle)
        .Field("m_LbMsg", &MyPopup::m_LbMsg)
        .Field("m_LbMsgLoading", &MyPopup::m_LbMsgLoading)
        .Field("m_LbBtnLeft", &MyPopup::m_LbBtnLeft)
        .Field("m_LbBtnRight", &MyPopup::m_LbBtnRight)
        .Field("m_LbBtnCenter", &MyPopup::m_LbBtnCenter)
        .Field("m_BtnLeft", &MyPopup::m_BtnLeft)
        .Field("m_BtnRight", &MyPopup::m_BtnRight)
        .Field("m_BtnCenter", &MyPopup::m_BtnCenter)
        .Field("m_ImgLoading", &MyPopup::m_ImgLoading)
        .Field("m_RotateSpeed", &MyPopup::m_RotateSpeed)
        .Field("m_RotateProgress", &MyPopup::m_RotateProgress);
    engine::RegisterComponent<SoundButton>("SoundButton");
    engine::RegisterComponent<BackButton>("BackButton");
    engine::RegisterComponent<TweenButton>("TweenButton")
        .Field("duration", &TweenButton::duration)
        .Field("tweenObject", &TweenButton::tweenObject);
    engine::RegisterComponent<MyCanvasScaler>("MyCanvasScaler")
        .Field("m_MT_Square", &MyCanvasScaler::m_MT_Square)
        .Field("m_MT_Medium", &MyCanvasScaler::m_MT_Medium)
        .Field("m_MT_Long", &MyCanvasScaler::m_MT_Long);
    engine::RegisterComponent<MySafeAreaDetector>("MySafeAreaDetector");
    engine::RegisterComponent<MyMiniProfiler>("MyMiniProfiler")
        .Field("m_LbFPS", &MyMiniProfiler::m_LbFPS)
        .Field("m_LbLow", &MyMiniProfiler::m_LbLow)
        .Field("m_LbWarning", &MyMiniProfiler::m_LbWarning)
        .Field("m_PanelInfo", &MyMiniProfiler::m_PanelInfo);
    // This label and LbVersion below are separate types with different keys, text and lbVersion;
    // swapping one for the other in a template means changing the key as well.
    engine::RegisterComponent<AppVersionLabel>("AppVersionLabel").Field("text", &AppVersionLabel::text);
    engine::RegisterComponent<LbVersion>("LbVersion").Field("lbVersion", &LbVersion::lbVersion);
    // The key m_EdtHubEndPoint has a capital P, unlike m_EdtGameEndpoint and the two endpoint
    // labels; keep that spelling in templates.
    engine::RegisterComponent<PopupSelectServer>("PopupSelectServer")
        .Field("m_LbCurServer", &PopupSelectServer::m_LbCurServer)
        .Field("m_LbHubEndpoint", &PopupSelectServer::m_LbHubEndpoint)
        .Field("m_LbGameEndpoint", &PopupSelectServer::m_LbGameEndpoint)
        .Field("m_ToggleLocalServer", &PopupSelectServer::m_ToggleLocalServer)
        .Field("m_ToggleCustomizeEndpoint", &PopupSelectServer::m_ToggleCustomizeEndpoint)
        .Field("m_ToggleShowLog", &PopupSelectServer::m_ToggleShowLog)
        .Field("m_PanelSelectServer", &PopupSelectServer::m_PanelSelectServer)
        .Field("m_PanelCustomizeServer", &PopupSelectServer::m_PanelCustomizeServer)
        .Field("m_EdtGameEndpoint", &PopupSelectServer::m_EdtGameEndpoint)
        .Field("m_EdtHubEndPoint", &PopupSelectServer::m_EdtHubEndPoint);
    // RemoteSprite and LevelDesignAB come from the content folder but are registered with this
    // group, not in RegisterContent.
    engine::RegisterComponent<RemoteSprite>("RemoteSprite").Field("url", &RemoteSprite::url);
    engine::RegisterComponent<LevelDesignAB>("LevelDesignAB")
        .Field("m_GameMode", &LevelDesignAB::m_GameMode)
        .Field("m_Act", &LevelDesignAB::m_Act)
        .Field("m_Mission", &LevelDesignAB::m_Mission);
}

void RegisterSound() {
    // The pitch member is left out, so files do not set it and it starts at 1. The channel and
    // playing state are left out too, as they belong to a running sound.
    engine::RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop);
    engine::RegisterComponent<SoundManager>("SoundManager");
    // The registration is kept in a variable because its fields are added in a loop rather than in
    // a chain.
    auto config = engine::RegisterComponent<SoundConfig>("SoundConfig");
    // Each table row pairs a key with its member, so a new clip needs only a row in ClipTable and
    // no change here.
    for (const SoundConfig::ClipEntry& entry : SoundConfig::ClipTable())
        config.Field(entry.field, entry.member);
}

void RegisterContent() {
    // The two upper-case names look like constants but are ordinary members, so a scene can give
    // them its own values.
    engine::RegisterComponent<AssetBundleManager>("AssetBundleManager")
        .Field("DOWNLOAD_MULTI_TASK", &AssetBundleManager::DOWNLOAD_MULTI_TASK)
        .Field("SHOW_UI_DOWNLOAD", &AssetBundleManager::SHOW_UI_DOWNLOAD)
        .Field("m_PanelUI", &AssetBundleManager::m_PanelUI);
    engine::RegisterComponent<GamePrefabManager>("GamePrefabManager");
    engine::RegisterComponent<SceneCheckAssets>("SceneCheckAssets")
        .Field("txtTip", &SceneCheckAssets::txtTip)
        .Field("m_PrgBar", &SceneCheckAssets::m_PrgBar)
        .Field("versionText", &SceneCheckAssets::versionText);
    // The key here is m_URL, while RemoteSprite uses url.
    engine::RegisterComponent<RemoteImage>("RemoteImage")
        .Field("m_URL", &RemoteImage::m_URL)
        .Field("m_IcLoading", &RemoteImage::m_IcLoading);
}

void RegisterShellPieces() {
    // Registered names leave out the namespace: files say "PopupTerm", not the full C++ name. All
    // subsystems therefore share one flat set of names, and a new type must not reuse one.
    engine::RegisterComponent<GameUI::Home::PopupTerm>("PopupTerm");
    engine::RegisterComponent<GameUI::Common::SplashLoader>("SplashLoader")
        .Field("imgSplash", &GameUI::Common::SplashLoader::imgSplash);
    engine::RegisterComponent<HandleEventWithAudio>("HandleEventWithAudio")
        .Field("skeletonAnimation", &HandleEventWithAudio::skeletonAnimation)
        .Field("eventName", &HandleEventWithAudio::eventName)
        .Field("audioSource", &HandleEventWithAudio::audioSource)
        .Field("audioClip", &HandleEventWithAudio::audioClip)
        .Field("basePitch", &HandleEventWithAudio::basePitch)
        .Field("randomPitchOffset", &HandleEventWithAudio::randomPitchOffset)
        .Field("logDebugMessage", &HandleEventWithAudio::logDebugMessage);
    engine::RegisterComponent<SceneTestAPI>("SceneTestAPI")
        .Field("m_APICallCount", &SceneTestAPI::m_APICallCount)
        .Field("m_GachaBoxID", &SceneTestAPI::m_GachaBoxID);
    engine::RegisterComponent<Loader>("Loader");
}

// Every currency change tells the screens showing money; the bus is main-thread only, so the post goes
// through the main-thread queue (a change may come from the worker of a threaded grant).
void ConnectCurrencyEvents() {
    // Both arguments are dropped, so listeners learn only that money changed and must read the new
    // balance themselves. The connection point is assigned, not appended to, so registering twice
    // still gives one notice for each change.
    DataEvents::OnCurrencyChanged() = [](const std::string&, const DBGameData&) {
        // The posted function captures nothing and must stay so for the data: that reference
        // belongs to the caller and may be gone when the queue runs.
        engine::MainThreadExecutor::Instance().Post([] {
            NotificationCenter::DefaultCenter()->PostNotification(nullptr,
                                                                  GameConstants::GameEvent::UPDATE_MONEY);
        });
    };
}

}  // namespace

void RegisterAppComponents() {
    ConnectCurrencyEvents();
    // No name occurs in two of these five groups, so their order among themselves does not matter.
    RegisterPopups();
    RegisterSound();
    RegisterContent();
    RegisterShellWidgets();
    RegisterShellPieces();
}

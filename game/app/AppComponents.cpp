#include "app/AppComponents.h"

#include "app/AudioSource.h"
#include "app/LanguageUtils.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "app/PopupUpdate.h"
#include "app/SceneConfig.h"
#include "app/ScreenLoading.h"
#include "app/Singleton.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "content/AssetBundleManager.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "content/RemoteImage.h"
#include "content/SceneCheckAssets.h"
#include "engine/core/ComponentRegistry.h"

std::shared_ptr<engine::ObjectTemplate> singleton_detail::LoadPopupTemplate(const std::string& name,
                                                                            const std::string& path) {
    return GameUtils::LoadPrefabUI(name, path);
}

namespace {
void RegisterPopups() {
    engine::RegisterComponent<PopupLoading>("PopupLoading")
        .Field("m_LbMsg", &PopupLoading::m_LbMsg)
        .Field("m_Root", &PopupLoading::m_Root)
        .Field("bgTransparent", &PopupLoading::bgTransparent)
        .Field("m_TxtMsg", &PopupLoading::m_TxtMsg);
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
    engine::RegisterComponent<SceneConfig>("SceneConfig");
    engine::RegisterComponent<LocalizeText>("LocalizeText")
        .Field("name_code", &LocalizeText::name_code)
        .Field("isCap", &LocalizeText::isCap)
        .Field("m_Text", &LocalizeText::m_Text);
}

void RegisterSound() {
    engine::RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop);
    engine::RegisterComponent<SoundManager>("SoundManager");
    auto config = engine::RegisterComponent<SoundConfig>("SoundConfig");
    for (const SoundConfig::ClipEntry& entry : SoundConfig::ClipTable())
        config.Field(entry.field, entry.member);
}

void RegisterContent() {
    engine::RegisterComponent<AssetBundleManager>("AssetBundleManager")
        .Field("DOWNLOAD_MULTI_TASK", &AssetBundleManager::DOWNLOAD_MULTI_TASK)
        .Field("SHOW_UI_DOWNLOAD", &AssetBundleManager::SHOW_UI_DOWNLOAD)
        .Field("m_PanelUI", &AssetBundleManager::m_PanelUI);
    engine::RegisterComponent<GamePrefabManager>("GamePrefabManager");
    engine::RegisterComponent<SceneCheckAssets>("SceneCheckAssets")
        .Field("txtTip", &SceneCheckAssets::txtTip)
        .Field("m_PrgBar", &SceneCheckAssets::m_PrgBar)
        .Field("versionText", &SceneCheckAssets::versionText);
    engine::RegisterComponent<RemoteImage>("RemoteImage")
        .Field("m_URL", &RemoteImage::m_URL)
        .Field("m_IcLoading", &RemoteImage::m_IcLoading);
}
}  // namespace

void RegisterAppComponents() {
    RegisterPopups();
    RegisterSound();
    RegisterContent();
}

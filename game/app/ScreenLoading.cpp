/*
 * Covers a scene change with one shared screen, driven by delayed calls and callbacks. LoadScene
 * shows the screen and schedules StartLoad, which passes the scene to SceneConfig; progress comes
 * back through UpdateProgress, and completion tells OnSceneChanged and schedules AnimHide.
 * AnimShow(false) uses the same object as a plain black fade instead, and m_ShowLoadingImg
 * remembers which mode AnimHide has to undo. Callbacks hold a Handle and test it, since the screen
 * may be gone when they run.
 */
#include "app/ScreenLoading.h"

#include "app/CallFuncDelay.h"
#include "app/MyUtils.h"
#include "app/SceneConfig.h"
#include "app/SimpleLog.h"
#include "app/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "services/ads/AdMediationMgr.h"

namespace {
constexpr float kStartDelay = 0.5f;
constexpr float kHideDelay = 0.5f;
constexpr float kHideDelayBanner = 1.5f;
constexpr float kFadeSeconds = 0.25f;
}  // namespace

engine::ConnectionPoint<void()>& ScreenLoading::OnSceneChanged() {
    static engine::ConnectionPoint<void()> point{"ScreenLoading.OnSceneChanged", [] {}};
    return point;
}

namespace {
// Calling the accessor here builds the connection point during static initialization instead of at
// the first scene change.
[[maybe_unused]] const bool kSceneChangedListed = (ScreenLoading::OnSceneChanged(), true);
}  // namespace

ScreenLoading* ScreenLoading::getInstance() {
    if (ScreenLoading* existing = singleton_detail::Adopt<ScreenLoading>(instance, true)) return existing;
    auto source = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Manager/ScreenLoading");
    engine::GameObject* object = nullptr;
    if (source) {
        object = engine::Instantiate(source);
    } else {
        engine::LogError(
            "ScreenLoading: template Prefabs/Manager/ScreenLoading missing; using a bare screen");
        object = engine::GameObject::Create("ScreenLoading");
        object->AddComponent<ScreenLoading>();
    }
    ScreenLoading* screen = object->GetComponent<ScreenLoading>();
    // Awake may already have registered the new component, so the handle is filled only while it
    // is still empty.
    if (!instance && screen) instance = screen;
    return instance.Get();
}

void ScreenLoading::Awake() {
    singleton_detail::Register<ScreenLoading>(instance, this);
}

void ScreenLoading::OnDestroy() {
    // A surplus copy destroyed by Register also ends up here and must not clear the handle of the
    // instance that stays.
    if (instance.Get() == this) instance.Reset();
    engine::TweenManager::Instance().KillTarget(this);
}

void ScreenLoading::SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ScreenLoading::SetBlackAlpha(float alpha) {
    // The value is kept even without a panel, because the fade tweens read it back through
    // GetAlpha.
    m_BlackAlpha = alpha;
    if (m_PanelBlack) m_PanelBlack->SetAlpha(alpha);
}

void ScreenLoading::LoadScene(const std::string& sceneName, bool /*disableAds*/) {
    SimpleLog::Log("Loading Scene:", sceneName);
    m_SceneName = sceneName;
    AnimShow(true);
    engine::Handle<ScreenLoading> self(this);
    CallFuncDelay::CallFunc(kStartDelay, true, [self] {
        if (self) self->StartLoad();
    });
    if (MyUtils::CheckInternet()) {
        ExternalModules::AdMediation::AdMediationMgr::CheckReloadInterstitial();
        ExternalModules::AdMediation::AdMediationMgr::CheckReloadRewardVideo();
    }
}

void ScreenLoading::AnimShow(bool showLoadingImage) {
    m_ShowLoadingImg = showLoadingImage;
    // Clears the fill left by the previous load before the bar becomes visible.
    UpdateProgress(0);
    SetActive(m_Root, true);
    SetActive(m_PanelLoadingImg, m_ShowLoadingImg);
    // Only a scene load reports progress; the black fade between rooms has no bar to fill.
    if (m_PrgBar) m_PrgBar->GetGameObject()->SetActive(m_ShowLoadingImg);
    if (m_PanelBlack) m_PanelBlack->GetGameObject()->SetActive(!m_ShowLoadingImg);
    if (!m_ShowLoadingImg) {
        SetBlackAlpha(0);
        // Ends a fade-out still running on this object, which would otherwise pull the alpha back
        // down against the new fade-in.
        engine::TweenManager::Instance().KillTarget(this);
        engine::DOFade(*this, 1.0f, kFadeSeconds)->SetUpdate(true);
    }
}

void ScreenLoading::StartLoad() {
    SimpleLog::Log("Start Load Scene", m_SceneName);
    engine::Handle<ScreenLoading> self(this);
    SceneConfig::getInstance()->LoadSceneAsync(
        m_SceneName,
        [self](float prg) {
            if (self) self->UpdateProgress(prg);
        },
        [self] {
            if (!self) return;
            // Listeners run before the hide is even scheduled, so what they rebuild is still
            // covered by the screen.
            OnSceneChanged()();
            CallFuncDelay::CallFunc(self->m_ShowBanner ? kHideDelayBanner : kHideDelay, true, [self] {
                if (self) self->AnimHide();
            });
        });
}

void ScreenLoading::UpdateProgress(float prg) {
    m_Progress = prg;
    if (m_PrgBar) m_PrgBar->SetValue(prg);
}

void ScreenLoading::AnimHide() {
    // With the loading image the root goes off at once; in black mode it must stay active until
    // the fade reaches 0, or the fade would not be seen.
    if (m_ShowLoadingImg) {
        SetActive(m_Root, false);
        return;
    }
    engine::Handle<ScreenLoading> self(this);
    engine::TweenManager::Instance().KillTarget(this);
    engine::DOFade(*this, 0.0f, kFadeSeconds)->SetUpdate(true).OnComplete([self] {
        if (self) self->SetActive(self->m_Root, false);
    });
}

#pragma once
// The full-screen loading screen with a progress bar that covers a scene change: shown at once, the load
// starts 0.5 s later (real time), and it hides 0.5 s (1.5 s with a banner) after the new scene is in.
// It survives the scene change it covers.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class ScreenLoading : public engine::Component {
    ENGINE_METHODS(ScreenLoading, engine::Component, {"StartLoad", &ScreenLoading::StartLoad},
                   {"AnimHide", &ScreenLoading::AnimHide})
public:
    std::string m_SceneName;
    engine::Handle<engine::GameObject> m_Root;
    engine::Handle<engine::Slider> m_PrgBar;
    engine::Handle<engine::GameObject> m_PanelLoadingImg;
    engine::Handle<engine::Image> m_PanelBlack;
    engine::Handle<engine::Text> m_LbMsg;
    bool m_ShowLoadingImg = true;
    bool m_ShowBanner = false;

    // The registered one, else the one in the scene, else an instance of "Prefabs/Manager/ScreenLoading".
    static ScreenLoading* getInstance();

    void LoadScene(const std::string& sceneName, bool disableAds);
    void AnimShow(bool showLoadingImage);
    void StartLoad();
    void UpdateProgress(float prg);
    void AnimHide();

    float GetProgress() const { return m_Progress; }
    // Opacity of the black panel in black-fade mode, 0..1.
    float GetBlackAlpha() const { return m_BlackAlpha; }
    void SetBlackAlpha(float alpha);
    float GetAlpha() const { return m_BlackAlpha; }  // the black panel, for the fade tweens
    void SetAlpha(float alpha) { SetBlackAlpha(alpha); }

    // Told after every scene this screen covered has loaded (the tutorial re-shows its step).
    static engine::ConnectionPoint<void()>& OnSceneChanged();
    bool IsShowing() const { return m_Root && m_Root->activeSelf(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetActive(const engine::Handle<engine::GameObject>& object, bool active);

    float m_Progress = 0;
    float m_BlackAlpha = 0;
    static inline engine::Handle<ScreenLoading> instance;
};

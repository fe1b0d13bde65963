#pragma once
// A generic message, loading and progress popup built from "Prefabs/UI/MyPopup". A loading popup closes
// itself after its time (10 s when it is not set to hide sooner); a progress popup shows a fill bar.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class MyPopup : public engine::Component {
    ENGINE_METHODS(MyPopup, engine::Component, {"HidePopup", &MyPopup::HidePopup},
                   {"ResetPopup", &MyPopup::ResetPopup}, {"OnClickCenter", &MyPopup::OnClickCenter},
                   {"OnClickLeft", &MyPopup::OnClickLeft}, {"OnClickRight", &MyPopup::OnClickRight})
public:
    using Action = std::function<void()>;
    static constexpr const char* kTemplatePath = "Prefabs/UI/MyPopup";
    static constexpr float kBGAlpha = 200.0f / 255.0f;
    static constexpr float kLoadingTimeout = 10.0f;

    engine::Handle<engine::Image> m_PopupBG, m_PopupMessage, m_PopupLoading;
    engine::Handle<engine::Text> m_LbTitle, m_LbMsg, m_LbMsgLoading, m_LbBtnLeft, m_LbBtnRight, m_LbBtnCenter;
    engine::Handle<engine::GameObject> m_BtnLeft, m_BtnRight, m_BtnCenter;
    engine::Handle<engine::Image> m_ImgLoading;
    float m_RotateSpeed = 90;  // degrees per second
    bool m_RotateProgress = true;
    Action m_OnClickBtnLeft, m_OnClickBtnRight, m_OnClickBtnCenter, m_OnProgressSuccess;

    // The registered one, else the one in the scene, else an instance of the template; named "MyPopup".
    static MyPopup* getInstance();

    void ResetPopup();
    void ShowPopupMsg(const std::string& title, const std::string& msg, Action onClickCenter);
    void ShowPopupMsg(const std::string& title, const std::string& msg, const std::string& left,
                      Action onClickLeft, const std::string& right, Action onClickRight);
    void ShowPopupLoading(const std::string& msg, bool autoHide, float timeShow);
    void ShowPopupProgress(const std::string& msg, bool autoHide, float timeShow);
    void SetProgress(float percent);
    void ShowFakeProgress(const std::string& msg, float timeShow, bool autoHide, Action onEndProgress);
    void AnimShow();
    void AnimHide();
    void HidePopup();

    void OnClickCenter();
    void OnClickLeft();
    void OnClickRight();

    float GetAlpha() const { return m_PopupBG ? m_PopupBG->GetAlpha() : 0.0f; }  // for the fade tween
    void SetAlpha(float alpha) {
        if (m_PopupBG) m_PopupBG->SetAlpha(alpha);
    }

    void Awake() override;
    void Start() override { ResetPopup(); }
    void Update() override;
    void OnDestroy() override;

private:
    static void SetActive(const engine::Component* part, bool active);
    static void SetActive(const engine::Handle<engine::GameObject>& part, bool active);
    static void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text);
    void EndFakeProgress(bool autoHide);
    static inline engine::Handle<MyPopup> instance;
};

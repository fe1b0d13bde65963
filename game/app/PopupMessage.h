#pragma once
// The animated popup base and the shared message popup with one or two buttons. Show scales the panel
// in and dims the background; Hide scales it out and destroys the popup, so texts and actions never
// carry over to the next show. Both animations run on real time, so popups animate while the game is
// paused.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class Popup : public engine::Component {
public:
    engine::Handle<engine::GameObject> popup;    // the panel that scales in and out
    engine::Handle<engine::Image> popupBG;       // the dim background; may be absent

    static constexpr float kBGShownAlpha = 150.0f / 255.0f;

    virtual void Show();
    virtual void Hide();

    // The background's opacity, for the fade tweens.
    float GetAlpha() const { return popupBG ? popupBG->GetAlpha() : m_BGAlpha; }
    void SetAlpha(float alpha) {
        m_BGAlpha = alpha;
        if (popupBG) popupBG->SetAlpha(alpha);
    }
    bool IsHiding() const { return m_Hiding; }

    void OnDestroy() override;

private:
    float m_BGAlpha = 0;
    bool m_Hiding = false;
};

class PopupMessage : public Popup {
    ENGINE_METHODS(PopupMessage, Popup, {"OnClickMiddle", &PopupMessage::OnClickMiddle},
                   {"OnClickLeft", &PopupMessage::OnClickLeft}, {"OnClickRight", &PopupMessage::OnClickRight})
public:
    using Action = std::function<void()>;

    std::string m_LbMsg, m_LbTitle, m_LbMiddle, m_LbLeft, m_LbRight;
    bool m_TitleShown = false;
    engine::Handle<engine::GameObject> m_BtnMiddle, m_BtnLeft, m_BtnRight;
    Action m_OnClickMiddle, m_OnClickLeft, m_OnClickRight;
    bool disableHide = false;
    // The labels that show the texts above, when the template has them.
    engine::Handle<engine::Text> m_TxtMsg, m_TxtTitle, m_TxtMiddle, m_TxtLeft, m_TxtRight;

    // The registered one, else the one in the scene, else an instance of "Prefabs/UI/Common/PopupMessage".
    static PopupMessage* getInstance();
    static PopupMessage* GetIfExists();

    static void Show(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                     Action onClickMiddle, bool disableHide = false);
    static void Show2Btns(const std::string& msg, const std::string& title, const std::string& lbLeft,
                          Action onClickLeft, const std::string& lbRight, Action onClickRight,
                          bool disableHide);
    static void Show2Btns(const std::string& msg, const std::string& lbLeft, Action onClickLeft,
                          const std::string& lbRight, Action onClickRight, bool disableHide);
    static void HidePopup();

    void ShowWithMsg(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                     Action onClickMiddle, bool disableHide);
    void ShowWith2Btns(const std::string& msg, const std::string& lbLeft, Action onClickLeft,
                       const std::string& lbRight, Action onClickRight, bool disableHide);

    void OnClickMiddle();
    void OnClickLeft();
    void OnClickRight();

    void Awake() override;
    void OnDestroy() override;

private:
    void Press(const Action& action);
    void RefreshLabels();
    static void SetShown(const engine::Handle<engine::GameObject>& button, bool shown);
    static inline engine::Handle<PopupMessage> instance;
};

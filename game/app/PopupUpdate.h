/*
 * Offers static calls that show or hide one shared popup, and instance methods that store its
 * texts, buttons and actions. The actions stay stored after a click, so a button can be pressed
 * again until the next show replaces them.
 */
#pragma once
// The update popup: the message popup's layouts without animation, kept between shows. It never closes
// itself; only an action that calls HidePopup closes it.
#include <functional>
#include <string>

#include "app/Singleton.h"

class PopupUpdate : public SingletonPopup<PopupUpdate> {
    ENGINE_METHODS(PopupUpdate, engine::Component, {"OnClickMiddle", &PopupUpdate::OnClickMiddle},
                   {"OnClickLeft", &PopupUpdate::OnClickLeft}, {"OnClickRight", &PopupUpdate::OnClickRight})
public:
    using Action = std::function<void()>;

    std::string m_LbMsg, m_LbTitle, m_LbMiddle, m_LbLeft, m_LbRight;
    // False after a ShowWithMsg with an empty title, even though m_LbTitle may still hold an
    // earlier text.
    bool m_TitleShown = false;
    engine::Handle<engine::GameObject> m_BtnMiddle, m_BtnLeft, m_BtnRight;
    // The two-button layout empties the middle action, while the one-button layout only hides the
    // side buttons and keeps their actions.
    Action m_OnClickMiddle, m_OnClickLeft, m_OnClickRight;

    static PopupUpdate* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Common/PopupUpdate", "PopupUpdate");
    }

    static void Show(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                     Action onClickMiddle);
    static void Show2Btns(const std::string& msg, const std::string& lbLeft, Action onClickLeft,
                          const std::string& lbRight, Action onClickRight);
    static void HidePopup();

    // Upper-cases the title; the other texts are stored as given.
    void ShowWithMsg(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                     Action onClickMiddle);
    void ShowWith2Btns(const std::string& msg, const std::string& lbLeft, Action onClickLeft,
                       const std::string& lbRight, Action onClickRight);
    void OnClickMiddle();
    void OnClickLeft();
    void OnClickRight();
};

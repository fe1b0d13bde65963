/*
 * Defines the popup classes that screens share, plus one reward-line component that is not a
 * popup. Each popup is a singleton: its getInstance passes the class's own prefab path and name to
 * the SingletonPopup base. A screen then hands over the content together with callbacks, or a task
 * to wait on, and the player's click comes back through a method that ENGINE_METHODS registers
 * under a string name. As there is one shared instance per class, its fields describe one question
 * at a time, and a caller should not expect its content to stay there after another screen uses
 * the same popup.
 */
#pragma once
// Small popups that screens all over the game open for common questions: confirming a ruby spend,
// explaining a reward cell, an error or question with one or two buttons, an image with a name and a
// description, a one-line notice, the hero-busy notice, and the reward line of confirmation boxes.
#include <functional>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "economy/ChestAnimation.h"
#include "engine/core/Task.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/PendingAnswer.h"

// These two are named below only as const reference parameters, so a declaration is enough here
// and screens that include this header do not pull in the hero headers. Code that calls the skill
// methods with real objects must include those headers itself.
class HeroSkill;
class HeroModel;
namespace engine {
class RectTransform;
}

// Plain values for one ruby question. The object that shows the item is not part of it and goes to
// the popup as a separate argument, so the same record can be built without touching the scene.
struct ConfirmItemData {
    int quantity = 0;
    int ruby = 0;                // the price
    std::string bgColor;         // an HTML colour
    std::string text_code = "";  // localisation code of a format whose {0} is the quantity
};

class PopupConfirmRuby : public SingletonPopup<PopupConfirmRuby> {
    // The strings are the names by which a method can be looked up at run time. They are separate
    // from the C++ names, so renaming a method is harmless as long as its string stays the same,
    // while changing a string cuts off whatever calls by that name.
    ENGINE_METHODS(PopupConfirmRuby, engine::Component, {"ClickContinue", &PopupConfirmRuby::ClickContinue},
                   {"Close", &PopupConfirmRuby::Close})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupConfirmRuby";
    static constexpr const char* kName = "PopupConfirmRuby";

    engine::Handle<engine::GameObject> objectHolder;
    engine::Handle<engine::Text> txtTitle, txtRuby, txtQuantity, txtMsg;
    // Takes true or false for the outcome. It is empty until assigned, and calling an empty
    // std::function throws, so it has to be tested before the call.
    std::function<void(bool)> ContinueAction;
    engine::Handle<engine::Image> bg;

    // The qualified call is needed because this version without parameters hides the base one that
    // takes a path and a name.
    static PopupConfirmRuby* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    // True when the player confirmed; false when closed, or when the popup went away unanswered.
    static engine::Task<bool> ShowAsync(engine::GameObject* item, const ConfirmItemData& data);

    // Declaring this overload alone would hide every Show of the base class; the using declaration
    // above keeps those callable on this type as well.
    void Show(engine::GameObject* item, const ConfirmItemData& data, std::function<void(bool)> onContinueAction);
    void ClickContinue();
    void Close();

    // Covers the case where the object is destroyed while a ShowAsync caller still waits: giving
    // up the pending answer here is what lets that caller go on with false. An override in a
    // derived class must keep this call.
    void OnDestroy() override { m_Answer.Abandon(); }

    // "N0": the number with thousands separators and no decimals.
    static std::string FormatQuantity(int quantity);

private:
    void Answer(bool confirmed);
    PendingAnswer<bool> m_Answer;
};

class PopupTooltip : public SingletonPopup<PopupTooltip> {
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupTooltip";
    static constexpr const char* kName = "PopupTooltip";
    static constexpr float kScreenMargin = 5;

    engine::Handle<engine::Text> txtInfo;
    engine::Handle<engine::GameObject> itemInfo;
    engine::Handle<engine::GameObject> objectCenter;
    engine::Handle<engine::RectTransform> canvasRect;
    engine::Handle<engine::Camera> cam;
    // A plain pointer, unlike the Handle fields around it. It is null until set and does not
    // become null by itself if the event system is destroyed.
    engine::EventSystem* eventSystem = nullptr;

    static PopupTooltip* getInstance() { return SingletonPopup::getInstance(kPath, kName); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    void ShowInfo(const std::string& textInfo, engine::GameObject* forObject);
};

// Offers each question in two forms with the same parameters: Show and Show2Btns are static and
// need no instance in hand, while ShowWithMsg and ShowWith2Btns work on the instance itself. There
// are handles for a left and a right button only, so the "middle" label and action of the
// one-button form have no button field of that name.
class PopupError : public SingletonPopup<PopupError> {
    ENGINE_METHODS(PopupError, engine::Component, {"ClickLeft", &PopupError::ClickLeft},
                   {"ClickRight", &PopupError::ClickRight}, {"ClosePopup", &PopupError::ClosePopup})
public:
    using Action = std::function<void()>;
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupError";
    static constexpr const char* kName = "PopupError";

    engine::Handle<engine::Text> m_LbMsg, m_LbTitle;
    engine::Handle<engine::Button> m_BtnRight, m_BtnLeft;
    // One action per button and per instance, so the shared popup can keep the actions of only one
    // question. Either may be empty when the caller has nothing to run.
    Action m_OnClickRight, m_OnClickLeft;
    engine::Handle<engine::Text> m_LbLeft, m_LbRight;
    engine::Handle<engine::GameObject> btnX;
    bool disableCloseX = false;

    static PopupError* getInstance() { return SingletonPopup::getInstance(kPath, kName); }

    // With no using declaration in this class, this static method hides the Show overloads of the
    // base, so PopupError::Show always means this five-argument form.
    static void Show(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                     Action onClickMiddle, bool disableXClose);
    static void Show2Btns(const std::string& msg, const std::string& title, const std::string& lbLeft,
                          Action onClickLeft, const std::string& lbRight, Action onClickRight, bool disableXClose);
    void ShowWithMsg(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                     Action onClickMiddle, bool disableXClose);
    void ShowWith2Btns(const std::string& msg, const std::string& title, const std::string& lbLeft,
                       Action onClickLeft, const std::string& lbRight, Action onClickRight, bool disableXClose);

    // The caller's action runs first; the popup is removed afterwards.
    void ClickLeft();
    void ClickRight();
    void ClosePopup();

private:
    void SetTexts(const std::string& msg, const std::string& title, bool disableXClose);
};

class PopupImageInfo : public SingletonPopup<PopupImageInfo> {
    // The registered name is Hide although the method is HideInfo. The wrapper gives the class a
    // member of its own to register, as Hide itself is inherited.
    ENGINE_METHODS(PopupImageInfo, engine::Component, {"Hide", &PopupImageInfo::HideInfo})
public:
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupImageInfo";
    static constexpr const char* kName = "PopupImageInfo";

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> txtName, txtDesc;
    engine::Handle<ChestAnimation> chestAnim;

    static PopupImageInfo* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;

    // Accepts a const sprite, so one taken from a shared image source can be passed without a
    // cast. The shared_ptr is passed by value and keeps the sprite alive at least for the length
    // of the call.
    void Show(std::shared_ptr<const engine::Sprite> sprite, const std::string& name, const std::string& desc);
    void ShowEventStore(const std::string& name_code, const std::string& name, const std::string& desc);
    void ShowChest(const std::string& chestType, const std::string& name, const std::string& desc);
    void ShowSkill(const HeroSkill& skill);
    void ShowPassiveSkill(const HeroModel& heroModel);
    void HideInfo() { Hide(); }

private:
    void SetTexts(const std::string& name, const std::string& desc);
    void ShowIcon(std::shared_ptr<const engine::Sprite> sprite);
};

// Can be dismissed in two ways that end in different base calls: HideInfo goes to Hide and
// RemoveInfo goes to RemovePopup. Both are registered, so a button can be bound to either one by
// name.
class PopupSmallInfo : public SingletonPopup<PopupSmallInfo> {
    ENGINE_METHODS(PopupSmallInfo, engine::Component, {"Hide", &PopupSmallInfo::HideInfo},
                   {"RemovePopup", &PopupSmallInfo::RemoveInfo})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupSmallInfo";
    static constexpr const char* kName = "PopupSmallInfo";

    engine::Handle<engine::Text> txtDesc;

    static PopupSmallInfo* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(const std::string& text);
    void HideInfo() { Hide(); }
    void RemoveInfo() { RemovePopup(); }
};

class PopupHeroBusy : public SingletonPopup<PopupHeroBusy> {
    ENGINE_METHODS(PopupHeroBusy, engine::Component, {"ClickOk", &PopupHeroBusy::ClickOk})
public:
    static constexpr const char* kPath = "Prefabs/UI/Common/PopupHeroBusy";
    static constexpr const char* kName = "PopupHeroBusy";

    engine::Handle<engine::Text> txtTitle, txtDesc;
    int _busyType = 0;
    int _sceneType = 0;
    // Kept from Show until the OK click. It may be empty, so it needs a test before it is called.
    std::function<void()> onOkAction;

    static PopupHeroBusy* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    // Keeps the kinds and the action; the texts stay as the template has them.
    void Show(int sceneType, int busyType, std::function<void()> okAction);
    void ClickOk();
};

// The reward line of confirmation boxes (not a popup).
class PopupConfirmItem : public engine::Component {
public:
    // This class derives from Component directly and has no getInstance, prefab path or name. The
    // box that contains the line has to hold its own reference to it.
    engine::Handle<engine::Image> _Symbol, _BackGround, _Icon;
    engine::Handle<engine::Text> _TxtAmount, _TxtResult;

    // The sprites are non-const here, unlike in PopupImageInfo, so a caller that has a shared_ptr
    // to a const Sprite must cast it first.
    void SetItem(std::shared_ptr<engine::Sprite> Symbol, std::shared_ptr<engine::Sprite> BackGround,
                 std::shared_ptr<engine::Sprite> Icon, const std::string& Name, int Amount);
};

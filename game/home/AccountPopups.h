#pragma once
// The small account popups of the home hub: name change, language choice, gift-code redemption and the
// welcome banner.
#include <functional>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/SmallWidgets.h"
#include "net/BaseResponse.h"

class PopupChangeName : public SingletonPopup<PopupChangeName> {
    ENGINE_METHODS(PopupChangeName, engine::Component, {"OnClickUpdate", &PopupChangeName::OnClickUpdate},
                   {"RemovePopup", &PopupChangeName::RemovePopup})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupChangeName";
    static constexpr const char* kObjectName = "PopupChangeName";

    engine::Handle<engine::InputField> txtName;
    engine::Handle<engine::Text> txtRuby;
    std::function<void()> _onNameChange;

    static PopupChangeName* getInstance();
    static PopupChangeName* GetIfExists() { return instance.Get(); }
    using SingletonPopup<PopupChangeName>::Show;
    // The current name in the input and the price of this change (the first one is free).
    void Show(std::function<void()> OnNameChange);
    // Sends a non-empty name; the popup closes when the answer comes, whatever it is.
    void OnClickUpdate();
};

class PopupLanguage : public SingletonPopup<PopupLanguage> {
    ENGINE_METHODS(PopupLanguage, engine::Component,
                   {"OnClickActionButton", &PopupLanguage::OnClickActionButton},
                   {"RemovePopup", &PopupLanguage::RemovePopup})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupLanguage";
    static constexpr const char* kObjectName = "PopupLanguage";

    std::vector<engine::Handle<ActionButton>> listButtons;
    engine::Handle<engine::GameObject> listHolder;
    engine::Handle<ActionButton> prefab_actionButton;

    static PopupLanguage* getInstance();
    static PopupLanguage* GetIfExists() { return instance.Get(); }
    // One button per enabled language, in list order.
    void Show() override;
    void OnClickActionButton(std::string action);
};

class PopupGiftCode : public SingletonPopup<PopupGiftCode> {
    ENGINE_METHODS(PopupGiftCode, engine::Component, {"ClickRedeem", &PopupGiftCode::ClickRedeem},
                   {"ClickText", &PopupGiftCode::ClickText}, {"RemovePopup", &PopupGiftCode::RemovePopup})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupGiftCode";
    static constexpr const char* kObjectName = "PopupGiftCode";

    engine::Handle<engine::InputField> txtName;

    static PopupGiftCode* getInstance();
    static PopupGiftCode* GetIfExists() { return instance.Get(); }
    // Sends the code as typed; a granted reward is presented and the popup removed, a refusal shows
    // its error and keeps the popup open.
    void ClickRedeem();
    void ClickText();
    void OnReward(bool) {}

private:
    static engine::Task<void> PresentAndClose(engine::Handle<PopupGiftCode> self,
                                              std::shared_ptr<DataServices::API::Response::BaseRewardData> data);
};

class PopupWelcome : public SingletonPopup<PopupWelcome> {
    ENGINE_METHODS(PopupWelcome, engine::Component, {"Hide", &PopupWelcome::Hide},
                   {"OnHideFinish", &PopupWelcome::OnHideFinish})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupWelcome";
    static constexpr const char* kObjectName = "PopupWelcome";
    static constexpr float kShowSeconds = 5;
    static constexpr float kHideSeconds = 0.5f;

    engine::Handle<AnimShowUI> m_AnimShowUI;

    static PopupWelcome* getInstance();
    static PopupWelcome* GetIfExists() { return instance.Get(); }
    void Show() override;
    // Plays the hide animation; the banner is deactivated (not destroyed) when it ends.
    void Hide() override;
    void OnHideFinish();
};

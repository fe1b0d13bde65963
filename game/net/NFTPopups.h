#pragma once
// The popups of the partner edition: the hub login that holds the boot road until the player is signed
// in, the hub account registration, a register guide, the chest offer with its hold-back toggle, the
// chest button and the product-type label. The password is never stored.
#include <functional>
#include <optional>
#include <string>

#include "app/Singleton.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/LoginManager.h"

#include "content/RemoteImage.h"

class NFTPopupLogin : public SingletonPopup<NFTPopupLogin> {
    ENGINE_METHODS(NFTPopupLogin, engine::Component, {"OnClickLogin", &NFTPopupLogin::OnClickLogin},
                   {"OnClickRegister", &NFTPopupLogin::OnClickRegister})
public:
    static constexpr const char* PREF_USERNAME = "username";
    static constexpr const char* kNoReply = "Invalid username or password. Please try again.";
    static constexpr const char* kNoConnection = "No connection to the server. Please try again.";

    engine::Handle<engine::InputField> m_EdtUserName;
    engine::Handle<engine::InputField> m_EdtPassword;
    engine::Handle<engine::Text> m_LbForgetPassword;
    std::string m_StrUserName;
    std::string m_StrPassword;
    std::function<void(bool)> m_OnLoginSuccess;

    // Credentials that answer the popup without a player (scripted runs): the account is registered
    // first, then signed in. Answered a bounded number of times so a refused account cannot loop.
    struct ScriptedAnswer {
        std::string email;
        std::string password;
        bool registerFirst = true;
        int answersLeft = 3;
    };
    static inline std::optional<ScriptedAnswer> s_Scripted;

    static NFTPopupLogin* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Popup/NFTPopupLogin", "NFTPopupLogin");
    }
    static void ShowLogin(std::function<void(bool)> onLoginSuccess);

    void Show() override;
    void OnClickLogin();
    void OnClickRegister();
    engine::Task<void> DoLoginAsync();
    void OnLoginSuccess();
    // The two fields as the player typed them (the strings when the template has no fields).
    void SetFields(const std::string& user, const std::string& pass);

    // Error 8: the hub identity becomes the local player's identity; only non-empty values are written,
    // so an identity field the hub does not give (auth id, avatar) is never wiped.
    static void AdoptHubIdentity(const LoginRequest& record);
    // The notice for a login the hub did not accept: no connection, or the hub's own message and code.
    static std::string RefusalText(const Quillon::API::QuillonLoginResponse* reply);

private:
    void AnswerScripted();
    std::string FieldText(const engine::Handle<engine::InputField>& field, const std::string& fallback) const;
};

class BLPopupRegister : public SingletonPopup<BLPopupRegister> {
    ENGINE_METHODS(BLPopupRegister, engine::Component, {"OnClickCreate", &BLPopupRegister::OnClickCreate},
                   {"OnClickBack", &BLPopupRegister::OnClickBack})
public:
    static constexpr const char* kInfo =
        "User name: 3+ characters (letters, numbers, . _ -). Password: 4+ characters.";
    static constexpr const char* kCouldNotCreate = "Could not create the account.";
    static constexpr const char* kNoConnection = "No connection to the server. Please try again.";

    engine::Handle<engine::InputField> m_EdtName, m_EdtUserName, m_EdtPassword, m_EdtConfirm;
    engine::Handle<engine::Text> m_LbInfo;
    std::string Hint;

    // Runs after a refused registration (scripted runs go back to the login).
    static inline std::function<void()> s_OnRefused;

    static BLPopupRegister* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Popup/BLPopupRegister", "BLPopupRegister");
    }
    void Show() override;
    void OnClickBack();
    void OnClickCreate();
    void SetFields(const std::string& name, const std::string& user, const std::string& pass,
                   const std::string& confirm);
    static std::optional<std::string> Validate(const std::string& name, const std::string& user,
                                               const std::string& pass, const std::string& confirm);

private:
    void Create(const std::string& name, const std::string& user, const std::string& pass,
                const std::string& confirm);
    std::string m_Name, m_User, m_Pass, m_Confirm;
};

class NFTPopupRegister : public SingletonPopup<NFTPopupRegister> {
    ENGINE_METHODS(NFTPopupRegister, engine::Component, {"OnClickCopy", &NFTPopupRegister::OnClickCopy},
                   {"Hide", &NFTPopupRegister::Hide})
public:
    engine::Handle<engine::Text> m_LbGuide_1;
    engine::Handle<engine::GameObject> m_PanelGuideProduct, m_PanelGuideAlphaTest;

    static NFTPopupRegister* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Popup/NFTPopupRegister", "NFTPopupRegister");
    }
    void Show() override;
    void Hide() override;
    void UpdateUI();
    void OnClickCopy();
};

class NFTPopupOfferChest : public SingletonPopup<NFTPopupOfferChest> {
public:
    static constexpr const char* PREF_DONT_SHOW = "dont_show_offer_again";
    static constexpr const char* PREF_LAST_SHOW = "last_time_show_offer";

    engine::Handle<RemoteImage> m_RemoteImage;
    engine::Handle<engine::Toggle> m_ToggleDontShowAgain;

    static NFTPopupOfferChest* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Popup/NFTPopupOfferChest", "NFTPopupOfferChest");
    }
    void Start() override;
    void CheckShow();
    void Show() override;
    void UpdateUI();
    void LoadImage();
};

class NFTOpenMarketChest : public engine::Component {
    ENGINE_METHODS(NFTOpenMarketChest, engine::Component,
                   {"OnClickOfferChest", &NFTOpenMarketChest::OnClickOfferChest})
public:
    std::string m_Place;
    void OnClickOfferChest();
};

class ProductTypeLabel : public engine::Component {
public:
    engine::Handle<engine::Text> m_LbProductType;
    void Start() override;
};

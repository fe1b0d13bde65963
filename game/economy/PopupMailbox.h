#pragma once
// The mailbox: the list of the player's mails (unread or unclaimed first), one mail's body with its
// reward lines and action button, and the claim of a mail's reward from the game server.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "data/tables/DBMail.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/BaseResponse.h"

class MoneyPanel;

class ItemMail : public engine::Component {
    ENGINE_METHODS(ItemMail, engine::Component, {"OnClickMail", &ItemMail::OnClickMail})
public:
    engine::Handle<engine::Text> txtTitle, txtTime, txtDesc;
    std::function<void(std::shared_ptr<DBMail>)> ClickMail;
    engine::Handle<engine::GameObject> bg_selected, background;
    std::string c_normal = "FFFFFF", c_read = "AAB4C8";
    std::shared_ptr<DBMail> mail;
    engine::Handle<engine::GameObject> icon_notice;

    void SetMail(std::shared_ptr<DBMail> mail);
    void OnClickMail();
    void SetSelected(int mailId);
    void ShowNotice(bool show);
    // The first 40 characters of the content (all when shorter), then "...".
    static std::string Excerpt(const std::string& content);
    // "Delete In" and the time left; empty when expired or 10 days or more away.
    static std::string TimeLeftText(int minutes);
};

class ItemMailEmpty : public engine::Component {};

class MailContent : public engine::Component {
    ENGINE_METHODS(MailContent, engine::Component, {"ClickAction", &MailContent::ClickAction})
public:
    using ClaimCallback = std::function<void(bool, int, std::shared_ptr<DataServices::API::Response::BaseResponse>)>;

    engine::Handle<engine::Text> txtTitle, txtContent;
    engine::Handle<engine::GameObject> rewardHolder, btnAction;
    engine::Handle<engine::Text> btnText;
    std::shared_ptr<DBMail> mail;
    std::function<void()> actionHideMail, actionReloadUI;
    engine::Handle<engine::GameObject> img_claim;
    engine::Handle<engine::ScrollRect> m_Scrollbar;
    engine::Handle<engine::Image> btnImg;

    void SetMail(std::shared_ptr<DBMail> mail);
    void ClickAction();
    static void ClaimMailReward(std::shared_ptr<DBMail> dbMail, ClaimCallback callback);
    void DoAction(const DBMail& mail);
    void Clear();
    // The button picture of an action colour.
    static std::string ButtonSprite(const std::string& actionColor);
};

class PopupMailContent : public SingletonPopup<PopupMailContent> {
    ENGINE_METHODS(PopupMailContent, engine::Component, {"ClickClose", &PopupMailContent::ClickClose},
                   {"OnHideMail", &PopupMailContent::OnHideMail}, {"OnReloadMail", &PopupMailContent::OnReloadMail})
public:
    static constexpr const char* kPath = "Prefabs/UI/Mail/PopupMailContent";
    static constexpr const char* kName = "PopupMailContent";

    engine::Handle<MailContent> mailContent;
    std::shared_ptr<DBMail> mail;

    static PopupMailContent* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(std::shared_ptr<DBMail> mail);
    void ClickClose() { RemovePopup(); }
    void OnHideMail() { RemovePopup(); }
    void OnReloadMail();
    void OnEnable() override;
    void OnDisable() override;
};

class PopupMailbox : public SingletonPopup<PopupMailbox> {
    ENGINE_METHODS(PopupMailbox, engine::Component, {"ClickBack", &PopupMailbox::ClickBack},
                   {"OnHideMail", &PopupMailbox::OnHideMail}, {"OnReloadMail", &PopupMailbox::ShowMail})
public:
    static constexpr const char* kPath = "Prefabs/UI/Mail/PopupMailbox";
    static constexpr const char* kName = "PopupMailbox";

    std::shared_ptr<engine::ObjectTemplate> prefab_ItemMail, prefab_ItemMailEmpty;
    engine::Handle<engine::GameObject> listMailItem, m_LayoutMailEmpty, listMailSection;
    std::vector<engine::Handle<ItemMail>> listItemMails;
    engine::Handle<MoneyPanel> moneyPanel;

    static PopupMailbox* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show() override;
    void ShowMail();
    void ClickMail(std::shared_ptr<DBMail> mail);
    void ClickBack();
    void OnHideMail();
    void OnEnable() override;
    void OnDisable() override;
    // The mails listed, in order: unread or unclaimed first, then the rest, each newest first.
    static std::vector<std::shared_ptr<DBMail>> ListedMails();
};

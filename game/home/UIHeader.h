#pragma once
// The top bar every out-of-run screen shares: gold and ruby, the account level and its experience bar,
// name and avatar, revive count, stamina with its regeneration countdown, a back or home button with a
// title, and the settings and mail buttons. One header lives for the whole app; each screen shows, hides
// and configures it. It also runs the client-side stamina regeneration once per real second.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "net/ReplyRecords.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class DBGameData;
struct DBStamina;
class FillBar;
class Avatar;

struct HeaderTitleModel {
    std::string m_Title;
    std::function<void()> m_ActionClick;
    HeaderTitleModel(std::string title, std::function<void()> action)
        : m_Title(std::move(title)), m_ActionClick(std::move(action)) {}
};

// The stamina counter: "+N" or "value/max", "∞" for unlimited stamina.
class IconStamina : public engine::Component {
public:
    static constexpr const char* kUnlimited = "\xE2\x88\x9E";
    engine::Handle<engine::Image> img;
    engine::Handle<engine::Text> txtValue;

    void SetValue(int type, int value, const std::string& prefix);
    void SetValue(const DBStamina* stamina);
    void SetValueWithMax(const DBStamina* stamina);
    void SetColor(engine::Color color);
};

// What the experience bar shows for a level and its experience.
struct ExpBarState {
    int64_t exp = 0;
    int need = 0;
    bool full = false;   // the level has no level row (the top level) or needs nothing
    float fill = 0;      // 0..1
};

class UIHeader : public engine::Component {
    ENGINE_METHODS(UIHeader, engine::Component, {"OnUpdateMoney", &UIHeader::OnUpdateMoney},
                   {"OnReloadMail", &UIHeader::OnReloadMail}, {"OnClickBack", &UIHeader::OnClickBack},
                   {"OnClickAvatar", &UIHeader::OnClickAvatar}, {"ClickLevel", &UIHeader::ClickLevel},
                   {"goToShopGold", &UIHeader::goToShopGold}, {"goToShopGem", &UIHeader::goToShopGem},
                   {"goToAddStamina", &UIHeader::goToAddStamina}, {"ClickSettings", &UIHeader::ClickSettings},
                   {"ClickMail", &UIHeader::ClickMail})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Common/UIHeader";
    static constexpr int kExpRequireFallback = 130;

    engine::Handle<engine::GameObject> m_Root, m_HeaderBG, m_PanelUserInfo, m_panelBackButton, m_panelCurrency;
    engine::Handle<engine::Text> m_LbTitle;
    engine::Handle<engine::Image> imgXpProgress;
    engine::Handle<Avatar> avatar;
    engine::Handle<engine::Text> m_LbGold, m_LbDiamond;
    engine::Handle<engine::GameObject> m_BtnBack, m_BtnHome;
    std::function<void()> m_OnClickBack, m_OnClickAvatar;
    engine::Handle<engine::Text> m_LbUserName, m_LbLevel;
    engine::Handle<FillBar> expBar;
    engine::Handle<engine::GameObject> btnSetting;
    engine::Handle<engine::GameObject> m_TransformGold, m_TransformRuby, m_TransformEXP, m_TransformStamina;
    engine::Handle<IconStamina> iconStamina;
    engine::Handle<engine::Button> btnAddStamina;
    engine::Handle<engine::Text> txtReviveCount, txtStaminaCountdown;
    engine::Handle<engine::GameObject> btnMail, toolTipLevel;
    engine::Handle<engine::Text> txtToolTipLevelUp;
    bool isShow = false;
    std::vector<HeaderTitleModel> m_ListTitle;
    int nextUpdate = 1;
    int m_StaminaTimeRemain = 0;

    static UIHeader* getInstance();
    static UIHeader* GetIfExists();
    static void ForceHide();
    // The server facade's reload reaches the header: its counters, and the stamina countdown.
    static void RefreshShown();
    static void TakeStaminaTime(const DataServices::API::Response::GearsData& data);

    void Show();
    void Hide();
    void ShowOnTopLayer();
    void ShowOnLayer(int layer);
    void ShowOnlyMoney();
    void ShowAPopup() { ShowOnlyMoney(); }
    void HideAPopup();
    void ShowUserInfo();
    void HideUserInfo();
    void ShowMoney();
    void ShowTitle(const HeaderTitleModel& model);
    void ShowTitle(const std::string& title_code, std::function<void()> onClickBack);
    void ShowTitle(const std::string& title);
    void UpdateTitle(const std::string& title);
    void OnClickBack();
    void ShowBtnBack(std::function<void()> action);
    void ShowBtnHome(std::function<void()> action);
    void ClearButtonBack() { m_OnClickBack = nullptr; }
    void ShowHomeNotice(bool show);
    void ShowBtnAvatar(std::function<void()> action);
    void OnClickAvatar();
    void UpdateUI();
    void UpdateCountFx();
    void CheckMail();
    void SetStamina(DBGameData& gameData);
    void ClickLevel();
    void goToShopGold();
    void goToShopGem();
    void goToAddStamina();
    void ClickSettings();
    void ClickMail();
    engine::Vec3 GetGoldPosition();

    void OnUpdateMoney() { UpdateUI(); }
    void OnReloadMail();
    void CheckGainStamina();
    // The bar of a level: the experience requirement expression's value (130 when it cannot be
    // evaluated), full at a level without a level row.
    static ExpBarState GetExpBar(int level, int64_t exp);
    // The fill of the user-info bar: exp over the level row's requirement, full without a row.
    static float GetXpProgress(int level, int64_t exp);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ReloadAfterGain();
    static inline engine::Handle<UIHeader> instance;
};

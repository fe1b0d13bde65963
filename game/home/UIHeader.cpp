/*
 * Runs the one header kept across scene loads, which shows money, level, experience and stamina,
 * carries the title and back button, and counts down to the next stamina step. The static
 * accessors and Awake share one instance handle. UpdateUI copies the stored game data into the
 * widgets, while the show and hide methods toggle overlapping sets of panels, so the last call
 * decides what is visible. LateUpdate drives CheckGainStamina about once a second; it adds stamina
 * locally, saves it and then reloads the player data to take over the loaded figures.
 */
#include "home/UIHeader.h"

#include <cmath>
#include <exception>

#include "app/Constants.h"
#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupManager.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/PopupStamina.h"
#include "home/StaminaUtils.h"
#include "home/ui_kit/SmallWidgets.h"
#include "net/APIHelper.h"
#include "services/analytics/CrashReport.h"

using GameConstants::GameEvent;

using hub::SetLabel;
using hub::SetShown;

namespace {
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGreen{0.3f, 0.9f, 0.3f, 1};
}  // namespace

// --- IconStamina -----------------------------------------------------------------------------------------

void IconStamina::SetValue(int type, int value, const std::string& prefix) {
    if (!txtValue) return;
    // Type 1 prints the number; another type prints the unlimited mark and ignores both value and
    // prefix.
    txtValue->SetText(type == 1 ? prefix + std::to_string(value) : std::string(kUnlimited));
}

// A null record is shown as "+100".
void IconStamina::SetValue(const DBStamina* stamina) {
    if (stamina)
        SetValue(stamina->type, stamina->value, "");
    else
        SetValue(1, 100, "+");
}

// A null record is shown as "+" and the maximum. Counted stamina reads like "7/20" in white while
// there is room and turns green at or above the maximum, the same green as the unlimited mark.
void IconStamina::SetValueWithMax(const DBStamina* stamina) {
    int max = GameUtils::GetMaxStamina();
    if (!stamina) return SetValue(1, max, "+");
    if (!txtValue) return;
    if (stamina->type != 1) {
        txtValue->SetText(kUnlimited);
        txtValue->SetColor(kGreen);
        return;
    }
    txtValue->SetText(std::to_string(stamina->value) + "/" + std::to_string(max));
    txtValue->SetColor(stamina->value < max ? kWhite : kGreen);
}

void IconStamina::SetColor(engine::Color color) {
    if (txtValue) txtValue->SetColor(color);
}

// --- UIHeader: instance ------------------------------------------------------------------------------------

UIHeader* UIHeader::GetIfExists() {
    // The object search runs only while the handle is empty; a hit is stored for later calls.
    if (!instance) {
        if (UIHeader* found = engine::FindObjectOfType<UIHeader>(true)) instance = found;
    }
    return instance.Get();
}

UIHeader* UIHeader::getInstance() {
    if (UIHeader* header = GetIfExists()) return header;
    UIHeader* header =
        hub::InstantiateNamed<UIHeader>(GameUtils::LoadPrefabUI("UIHeader", kTemplatePath), kTemplatePath, "UIHeader");
    if (!header) return nullptr;
    // Awake of the new object may already have filled the handle, so it is set only when still
    // empty.
    if (!instance) instance = header;
    return instance.Get();
}

// Like RefreshShown and TakeStaminaTime, this uses the stored handle only: it neither searches for
// a header nor creates one, and does nothing without one.
void UIHeader::ForceHide() {
    if (UIHeader* header = instance.Get()) header->Hide();
}

void UIHeader::RefreshShown() {
    if (UIHeader* header = instance.Get()) header->UpdateUI();
}

void UIHeader::TakeStaminaTime(const DataServices::API::Response::GearsData& data) {
    UIHeader* header = instance.Get();
    // The response replaces the local countdown only when it carries stamina data; otherwise the
    // running countdown goes on.
    if (header && data.game_data && data.game_data->stamina)
        header->m_StaminaTimeRemain = data.game_data->stamina->time_remain;
}

// The first header to wake becomes the instance and survives scene loads. A second one destroys
// its own object and returns before DontDestroyOnLoad, so duplicates do not pile up as scenes
// change.
void UIHeader::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    engine::DontDestroyOnLoad(GetGameObject());
}

void UIHeader::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the header that stays.
    if (instance.Get() == this) instance.Reset();
}

// Each observer added here is removed in OnDisable; keep the two lists matched when adding an
// event.
void UIHeader::OnEnable() {
    auto* center = NotificationCenter::DefaultCenter();
    center->AddObserver(this, GameEvent::UPDATE_MONEY);
    center->AddObserver(this, GameEvent::MAIL_RELOAD);
}

void UIHeader::OnDisable() {
    if (auto* center = NotificationCenter::DefaultCenter()) {
        center->RemoveObserver(this, GameEvent::UPDATE_MONEY);
        center->RemoveObserver(this, GameEvent::MAIL_RELOAD);
    }
}

// --- showing and hiding ------------------------------------------------------------------------------------

void UIHeader::Show() {
    // This flag also lets CheckGainStamina work, so showing the header resumes regeneration.
    isShow = true;
    if (m_Root) m_Root->GetTransform()->SetLocalScale({1, 1, 1});
    UpdateUI();
    UpdateCountFx();
    engine::LogInfo("UIHeader: Show");
}

void UIHeader::Hide() {
    // The root is flattened to zero height, not deactivated, so hiding does not itself stop
    // LateUpdate and the seconds keep counting down.
    if (m_Root) m_Root->GetTransform()->SetLocalScale({1, 0, 1});
    isShow = false;
    engine::LogInfo("UIHeader: Hide");
}

void UIHeader::ShowOnTopLayer() {
    // A failure while filling the header is logged and the caller carries on.
    try {
        Show();
    } catch (const std::exception& e) {
        engine::LogWarning("UIHeader: show failed: {}", e.what());
    }
}

// The layer number is ignored.
void UIHeader::ShowOnLayer(int) { Show(); }

void UIHeader::ShowOnlyMoney() {
    SetShown(m_panelBackButton, false);
    // Also hides the header background, which ShowUserInfo and ShowBtnHome turn on again.
    HideUserInfo();
    SetShown(m_BtnBack, false);
    SetShown(m_BtnHome, false);
    SetShown(btnSetting, false);
    SetShown(btnMail, false);
    SetShown(m_panelCurrency, true);
}

void UIHeader::HideAPopup() {
    // The user panel returns only when no full popup remains open and home is the current scene;
    // elsewhere the header stays as it is.
    if (PopupManager::getInstance()->CountPopupFullShowing() == 0 &&
        SceneConfig::GetCurScene() == SceneConfig::SCENE_HOME)
        ShowUserInfo();
}

void UIHeader::ShowUserInfo() {
    SetShown(m_PanelUserInfo, true);
    SetShown(m_panelBackButton, false);
    SetShown(btnSetting, true);
    SetShown(btnMail, true);
    auto player = DBHelper::GetPlayer();
    if (avatar && player) avatar->LoadAvatar(player->avatar);
    auto gameData = DBHelper::GetGameData();
    if (imgXpProgress && gameData) imgXpProgress->SetFillAmount(GetXpProgress(gameData->level, gameData->exp));
    SetShown(m_HeaderBG, true);
}

void UIHeader::HideUserInfo() {
    SetShown(m_PanelUserInfo, false);
    SetShown(m_HeaderBG, false);
}

void UIHeader::ShowMoney() { SetShown(m_panelCurrency, true); }

// --- titles and back ---------------------------------------------------------------------------------------

void UIHeader::ShowTitle(const HeaderTitleModel& model) {
    m_ListTitle.push_back(model);
    ShowTitle(model.m_Title, model.m_ActionClick);
}

void UIHeader::ShowTitle(const std::string& title_code, std::function<void()> onClickBack) {
    // The title-only overload runs first and sets the common panels; the lines after it add the
    // back action and swap the home button for the back button.
    ShowTitle(LanguageUtils::GetLocalizeShort(title_code));
    SetShown(btnSetting, false);
    m_OnClickBack = std::move(onClickBack);
    SetShown(m_BtnBack, true);
    SetShown(m_BtnHome, false);
    SetShown(m_panelBackButton, true);
}

// Leaves the stored back action and the back and home buttons untouched.
void UIHeader::ShowTitle(const std::string& title) {
    SetLabel(m_LbTitle, title);
    SetShown(m_PanelUserInfo, false);
    SetShown(m_panelBackButton, true);
    SetShown(btnSetting, false);
    SetShown(btnMail, false);
}

void UIHeader::UpdateTitle(const std::string& title) { SetLabel(m_LbTitle, title); }

void UIHeader::OnClickBack() {
    // The action may load a scene that shows another title; take the stack's state first.
    auto action = m_OnClickBack;
    // A copy is run because the action may assign m_OnClickBack by showing another title, which
    // would replace the function while it executes.
    if (action) action();
    if (!m_ListTitle.empty()) m_ListTitle.pop_back();
    if (!m_ListTitle.empty()) {
        HeaderTitleModel top = m_ListTitle.back();
        // The two-argument overload redisplays the title without pushing it a second time.
        ShowTitle(top.m_Title, top.m_ActionClick);
    }
}

// Does not touch the title text or the title stack.
void UIHeader::ShowBtnBack(std::function<void()> action) {
    SetShown(m_panelBackButton, true);
    SetShown(m_PanelUserInfo, false);
    SetShown(m_BtnBack, true);
    SetShown(m_BtnHome, false);
    m_OnClickBack = std::move(action);
}

// Shares m_OnClickBack with the back button, so whichever of ShowBtnBack, ShowBtnHome and
// ShowTitle with an action ran last decides what the click does.
void UIHeader::ShowBtnHome(std::function<void()> action) {
    SetShown(m_panelBackButton, true);
    SetShown(m_PanelUserInfo, false);
    SetShown(m_BtnBack, false);
    SetShown(m_BtnHome, true);
    m_OnClickBack = std::move(action);
    SetShown(m_HeaderBG, true);
}

void UIHeader::ShowHomeNotice(bool show) {
    if (m_BtnHome) MyUtils::ShowNoticeOnObject(m_BtnHome.Get(), show);
}

void UIHeader::ShowBtnAvatar(std::function<void()> action) {
    SetShown(m_panelBackButton, false);
    m_OnClickAvatar = std::move(action);
}

void UIHeader::OnClickAvatar() {
    if (m_OnClickAvatar) m_OnClickAvatar();
}

// --- counters ----------------------------------------------------------------------------------------------

ExpBarState UIHeader::GetExpBar(int level, int64_t exp) {
    ExpBarState state;
    state.exp = exp;
    try {
        auto formula = MyUtils::fnExpRequire();
        // Thrown so that a missing formula ends in the same fallback as one that fails to
        // evaluate.
        if (!formula) throw std::runtime_error("no experience formula");
        // Levels below 1 are evaluated as 1, and the result is rounded down: 120.7 becomes 120.
        state.need = static_cast<int>(std::floor(formula->Evaluate({static_cast<double>(std::max(level, 1))})));
    } catch (const std::exception& e) {
        engine::LogWarning("EXP require: formula failed ({}); using {}", e.what(), kExpRequireFallback);
        state.need = kExpRequireFallback;
    }
    engine::LogInfo("EXP require: {}", state.need);
    // The top level has no level row: nothing more to earn, so the bar stays full.
    state.full = state.need <= 0 || !DBHelper::GetPlayerLevel(level);
    // Testing full first keeps a requirement of 0 out of the division. With a need of 200, 150
    // experience fills 0.75 and 250 is held at 1.
    state.fill = state.full ? 1.0f : std::clamp(static_cast<float>(exp) / static_cast<float>(state.need), 0.0f, 1.0f);
    return state;
}

float UIHeader::GetXpProgress(int level, int64_t exp) {
    // A level without a row counts as needing 0, which the next line turns into a full bar; 30 of
    // 120 gives 0.25.
    int64_t need = DBHelper::GetPlayerLevel(level) ? DBHelper::GetXPLevel(level) : 0;
    if (need <= 0) return 1.0f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.0f, 1.0f);
}

void UIHeader::UpdateUI() {
    auto gameData = DBHelper::GetGameData();
    // Before game data exists the widgets keep what they last showed.
    if (!gameData) return;
    SetLabel(m_LbGold, AbbrevationUtils::AbbreviateNumber(static_cast<double>(gameData->gold)));
    SetLabel(m_LbDiamond, AbbrevationUtils::AbbreviateNumber(static_cast<double>(gameData->ruby)));
    auto player = DBHelper::GetPlayer();
    SetLabel(m_LbUserName, player ? player->username : "");
    SetLabel(m_LbLevel, std::to_string(gameData->level));
    SetLabel(txtReviveCount, std::to_string(gameData->revive));
    ExpBarState bar = GetExpBar(gameData->level, gameData->exp);
    std::string label;
    // Only test mode writes on the bar: 50 of 200 gives "25%(50/200)". Otherwise the label stays
    // empty.
    if (Constants::TEST_MODE && bar.need > 0) {
        label = std::to_string(static_cast<int64_t>(std::floor(static_cast<double>(bar.exp) / bar.need * 100))) +
                "%(" + std::to_string(bar.exp) + "/" + std::to_string(bar.need) + ")";
    }
    if (expBar) {
        // A full bar is drawn as 1 of 1, because the requirement may be 0 here.
        if (bar.full)
            expBar->SetValue(1.0f, 1.0f, label);
        else
            expBar->SetValue(static_cast<int>(bar.exp), bar.need, label);
    }
    if (avatar && player) avatar->LoadAvatar(player->avatar);
    SetStamina(*gameData);
}

void UIHeader::UpdateCountFx() {
    auto& links = HomeLinks::Get();
    links.setCountTarget("Gold", m_TransformGold.Get());
    links.setCountTarget("Ruby", m_TransformRuby.Get());
    links.setCountTarget("EXP", m_TransformEXP.Get());
    links.setCountTarget("Stamina", m_TransformStamina.Get());
}

void UIHeader::CheckMail() {
    engine::Handle<UIHeader> self(this);
    // The mail load answers through a callback, so the header is held by handle and tested when
    // the answer arrives.
    HomeLinks::Get().loadMail([self] {
        if (self) self->OnReloadMail();
    });
}

void UIHeader::OnReloadMail() {
    if (btnMail) MyUtils::ShowNoticeOnObject(btnMail.Get(), HomeLinks::Get().shouldNoticeMail());
}

// Takes the record by non-const reference because it can change it: missing stamina is created as
// counted and full in the game data itself, not just on screen.
void UIHeader::SetStamina(DBGameData& gameData) {
    if (!gameData.stamina) {
        gameData.stamina = std::make_shared<DBStamina>();
        gameData.stamina->type = 1;
        gameData.stamina->value = GameUtils::GetMaxStamina();
    }
    if (iconStamina) iconStamina->SetValueWithMax(gameData.stamina.get());
    // Buying is switched off for type 2 only, while the icon shows every type other than 1 as
    // unlimited.
    if (btnAddStamina) btnAddStamina->SetInteractable(gameData.stamina->type != 2);
}

// --- buttons -----------------------------------------------------------------------------------------------

void UIHeader::ClickLevel() {
    engine::EventSystem::Instance().SetSelectedGameObject(GetGameObject());
    auto gameData = DBHelper::GetGameData();
    int level = gameData ? gameData->level : 1;
    std::string format = LanguageUtils::GetLocalizeString(
        "tooltip_level",
        "Player Level\nPlay the game to gain levels. Higher\nlevels unlock more Upgrades and\nmake you "
        "stronger!\n{0} Player Xp needed to reach next level.");
    std::string need = std::to_string(DBHelper::GetXPLevel(level));
    auto at = format.find("{0}");
    // Replaces the three characters of "{0}"; a translation without the placeholder is shown
    // unchanged.
    if (at != std::string::npos) format.replace(at, 3, need);
    SetLabel(txtToolTipLevelUp, format);
    SetShown(toolTipLevel, true);
}

void UIHeader::goToShopGold() { HomeLinks::Get().openShop(); }
void UIHeader::goToShopGem() { HomeLinks::Get().openShop(); }
void UIHeader::goToAddStamina() {
    if (PopupStamina* popup = PopupStamina::getInstance()) popup->Show("ui_header");
}
void UIHeader::ClickSettings() { HomeLinks::Get().openSettings(false); }
void UIHeader::ClickMail() { HomeLinks::Get().openMailbox(); }

engine::Vec3 UIHeader::GetGoldPosition() {
    // The zero vector is returned when the gold transform or its RectTransform is missing.
    engine::Vec3 position{0, 0, 0};
    if (m_TransformGold) {
        if (auto* rect = m_TransformGold->GetComponent<engine::RectTransform>()) {
            engine::Rect screen = MyUtils::RectTransformToScreenSpace(rect);
            position = {screen.x, screen.y, 0};
        }
    }
    engine::LogInfo("Gold: ({}, {}, {})", position.x, position.y, position.z);
    return position;
}

// --- stamina regeneration ----------------------------------------------------------------------------------

void UIHeader::Update() {
    // Polled each frame, so a press anywhere closes the tooltip, not just one on it.
    if (toolTipLevel && toolTipLevel->activeSelf() && engine::Input::Instance().GetMouseButton(0))
        toolTipLevel->SetActive(false);
}

void UIHeader::LateUpdate() {
    float now = engine::Time::realtimeSinceStartup();
    if (now < static_cast<float>(nextUpdate)) return;
    // Moves to the next whole second: at 12.4 the next pass is due at 13, so frames in between
    // return early.
    nextUpdate = static_cast<int>(std::floor(now)) + 1;
    m_StaminaTimeRemain -= 1;
    CheckGainStamina();
}

// Gives at most one regeneration step per call, and only to a shown header with counted stamina
// below the maximum.
void UIHeader::CheckGainStamina() {
    if (!isShow) return;
    try {
        auto gameData = DBHelper::GetGameData();
        if (!gameData || !gameData->stamina) {
            engine::LogInfo("Null stamina");
            return;
        }
        DBStamina& stamina = *gameData->stamina;
        int max = GameUtils::GetMaxStamina();
        int gainTime = StaminaUtils::GetGainTime();
        int gainValue = StaminaUtils::GetGainValue();
        // The countdown goes on while the header is hidden and can drop below zero. Raising it to
        // 0 makes a step due on the first pass after showing: 60 seconds left and 100 hidden gives
        // -40, then 0, then a single step.
        if (m_StaminaTimeRemain < 0) m_StaminaTimeRemain = 0;
        if (txtStaminaCountdown) {
            bool below = stamina.value < max;
            // The countdown text is hidden once stamina reaches the maximum.
            txtStaminaCountdown->GetGameObject()->SetActive(below);
            if (below)
                txtStaminaCountdown->SetText("+" + std::to_string(gainValue) + " in " +
                                             MyUtils::FormatTimeSeconds(m_StaminaTimeRemain));
        }
        if (m_StaminaTimeRemain != 0 || stamina.type != 1 || stamina.value >= max) return;
        StaminaUtils::ApplyGain(stamina, max, gainValue);
        // Restarted even when the gain value is 0 and ApplyGain changed nothing; otherwise the
        // save and reload below would repeat on each pass.
        m_StaminaTimeRemain = gainTime;
        // The local step is saved and shown at once, without waiting for the reload.
        DBHelper::SaveGameData(gameData);
        SetStamina(*gameData);
        ReloadAfterGain();
    } catch (const std::exception& e) {
        // This runs from LateUpdate, so an exception is recorded here instead of escaping into the
        // frame loop.
        CrashReport::RecordError(e.what());
    }
}

void UIHeader::ReloadAfterGain() {
    engine::Handle<UIHeader> self(this);
    APIHelper::LoadPlayerData([self](bool ok, int, auto) {
        // A failed load keeps the locally added stamina and the restarted countdown.
        if (!self || !ok) return;
        // Read again inside the callback, so the record used is the one stored after the load, not
        // the one changed before it.
        auto gameData = DBHelper::GetGameData();
        if (!gameData) return;
        // The loaded remaining time replaces the full interval set by CheckGainStamina, bringing
        // the countdown back in line with the player data.
        if (gameData->stamina) self->m_StaminaTimeRemain = gameData->stamina->time_remain;
        self->SetStamina(*gameData);
    });
}

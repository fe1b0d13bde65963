/*
 * Drives two popups, each reached through its getInstance and then opened by its own show method.
 * The world announcement takes a world row, looks up the perks unlocked at that world's index,
 * fills its panels and reveals the tap hint a second later. Hiding it posts a notification and
 * only deactivates the object, so the next getInstance call can reuse it. The rating popup keeps
 * the caller's close callback, turns the star count into either a store page or a feedback mail,
 * and removes itself afterwards.
 */
#include "home/WorldPopups.h"

#include "app/CallFuncDelay.h"
#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/WorldTables.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/WorldWidgets.h"
#include "home/ui_kit/Star.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkModelQueries.h"
#include "services/remote_config/MyFirebase.h"

using GameConstants::GameEvent;

// --- PopupUnlockWorld --------------------------------------------------------------------------------------

PopupUnlockWorld* PopupUnlockWorld::getInstance() {
    if (instance) return instance.Get();
    auto* popup = hub::InstantiateNamed<PopupUnlockWorld>(GameUtils::LoadBuiltInTemplate(kTemplatePath),
                                                          kTemplatePath, "PopupUnlockWorld");
    if (!popup) return nullptr;
    // Instantiation may already have registered an object through Awake; the handle is filled here
    // only if it is still empty, and the registered object is the one returned.
    if (!instance) instance = popup;
    return instance.Get();
}

void PopupUnlockWorld::Awake() { singleton_detail::Register<PopupUnlockWorld>(instance, this); }

void PopupUnlockWorld::OnDestroy() {
    // Only the registered popup clears the handle, so destroying a duplicate leaves the live one
    // reachable.
    if (instance.Get() == this) instance.Reset();
}

void PopupUnlockWorld::Show(std::shared_ptr<DBWorldConfig> worldConfig) {
    m_WorldConfig = std::move(worldConfig);
    m_ListPerks.clear();
    // The list was cleared first, so a null world shows no perks rather than those of the previous
    // world.
    if (m_WorldConfig) m_ListPerks = DBHelper::GetListPerkModelsUnlockAtWorld(m_WorldConfig->index);
    UpdateUI();
    GetGameObject()->SetActive(true);
    if (m_LbTapToContinue) m_LbTapToContinue->SetActive(false);
    // The delayed call captures a handle instead of the raw pointer, because the popup can be
    // destroyed within that second.
    engine::Handle<PopupUnlockWorld> self(this);
    CallFuncDelay::CallFunc(1, true, [self] {
        if (self && self->m_LbTapToContinue) self->m_LbTapToContinue->SetActive(true);
    });
}

void PopupUnlockWorld::UpdateUI() {
    if (m_PanelPerks) HomeLinks::Get().showPerks(m_PanelPerks.Get(), m_ListPerks);
    if (m_ItemWorld) m_ItemWorld->SetWorld(m_WorldConfig);
    if (m_PanelNewPerks) m_PanelNewPerks->SetActive(!m_ListPerks.empty());
}

void PopupUnlockWorld::Hide() {
    NotificationCenter::DefaultCenter()->PostNotification(this, GameEvent::CLOSE_POPUP_NEW_WORLD);
    GetGameObject()->SetActive(false);
}

// --- PopupRate ---------------------------------------------------------------------------------------------

PopupRate* PopupRate::getInstance() { return SingletonPopup<PopupRate>::getInstance(kTemplatePath, "PopupRate"); }

bool PopupRate::CheckShow() { return GamePlayerPrefs::GetInt(GamePlayerPrefs::PREF_CLICK_RATE, 0) > 0; }

void PopupRate::ShowRate(std::function<void()> onClose) {
    OnCloseAction = std::move(onClose);
    if (star) {
        star->type = StartType::BoolArray;
        // Each opening starts from zero stars, so an earlier choice is not carried over.
        star->ChangeStar(0);
    }
    GetGameObject()->SetActive(true);
}

void PopupRate::ClickRate() {
    // The flag is saved before the stars are read, so any count makes CheckShow true from now on.
    // HideRate does not set it.
    GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_CLICK_RATE, 1);
    // Without a star widget the count is 0, which leads to the feedback mail.
    int stars = star ? star->GetNumActive() : 0;
    if (stars < 5) {
        SendEmail();
        if (OnCloseAction) OnCloseAction();
    } else {
        std::string link = MyFirebase::GetRemoteConfigString(
            std::string("appstore_url_") + MyUtils::GetCurrentRuntimePlatform(), "");
        if (OnCloseAction) OnCloseAction();
        // An empty link is skipped silently and a refused one is only logged; the popup closes in
        // both cases.
        if (!link.empty() && !HomeLinks::Get().openUrl(link)) engine::LogWarning("store link refused");
    }
    RemovePopup();
}

void PopupRate::HideRate() {
    if (OnCloseAction) OnCloseAction();
    RemovePopup();
}

std::string PopupRate::MyEscapeURL(const std::string& url) {
    std::string escaped = engine::UrlEncode(url);
    std::string out;
    for (char c : escaped) {
        // A mailto link takes '+' literally, so a space has to become %20: "a b" ends as "a%20b".
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string PopupRate::FeedbackMailLink() {
    return "mailto:" + s_SupportEmail + "?subject=" + MyEscapeURL("Feedback");
}

void PopupRate::SendEmail() {
    if (!HomeLinks::Get().openUrl(FeedbackMailLink())) engine::LogWarning("feedback mail link refused");
}

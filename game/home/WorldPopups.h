#pragma once
// The new-world announcement (the world card and the perks it unlocks, then a hint to tap on) and the
// five-star rating popup (five stars open the store page, fewer a feedback mail).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DBWorldConfig;
class ItemWorld;
class PerkModel;
class Star;

class PopupUnlockWorld : public engine::Component {
    ENGINE_METHODS(PopupUnlockWorld, engine::Component, {"Hide", &PopupUnlockWorld::Hide})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/World/PopupUnlockWorld";
    static inline engine::Handle<PopupUnlockWorld> instance;

    engine::Handle<engine::GameObject> m_PanelPerks, m_PanelNewPerks;
    engine::Handle<ItemWorld> m_ItemWorld;
    std::shared_ptr<DBWorldConfig> m_WorldConfig;
    std::vector<std::shared_ptr<PerkModel>> m_ListPerks;
    engine::Handle<engine::GameObject> m_LbTapToContinue;

    // Built from the built-in resources only.
    static PopupUnlockWorld* getInstance();
    void Show(std::shared_ptr<DBWorldConfig> worldConfig);
    void UpdateUI();
    void Hide();

    void Awake() override;
    void OnDestroy() override;
};

class PopupRate : public SingletonPopup<PopupRate> {
    ENGINE_METHODS(PopupRate, engine::Component, {"ClickRate", &PopupRate::ClickRate},
                   {"HideRate", &PopupRate::HideRate}, {"SendEmail", &PopupRate::SendEmail})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Common/PopupRate";
    // The support address of the feedback mail; a setting of the build.
    static inline std::string s_SupportEmail = "support@runandgun.example";

    std::function<void()> OnCloseAction;
    engine::Handle<Star> star;

    static PopupRate* getInstance();
    // True when the player has already rated.
    static bool CheckShow();
    void ShowRate(std::function<void()> onClose);
    void ClickRate();
    void HideRate();
    void SendEmail();
    static std::string MyEscapeURL(const std::string& url);
    static std::string FeedbackMailLink();
};

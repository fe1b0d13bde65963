#pragma once
// Around the battle-pass popup: the premium purchase popup with its benefit list (bought through the
// store link, granted by the rules layer), the home button's progress bar and notice dot, and the toast
// that lists battle-pass tasks as they become done.
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class DBBattlePassSeason;
class FillBar;
namespace engine {
class ObjectTemplate;
}

class BPBoostItem : public engine::Component {
public:
    engine::Handle<engine::Text> txtBoost;
    engine::Handle<engine::Image> imgIcon;
    void SetItem(const std::string& name_code, float value);
};

class PopupPurchaseBP : public SingletonPopup<PopupPurchaseBP> {
    ENGINE_METHODS(PopupPurchaseBP, engine::Component, {"ClickPurchase", &PopupPurchaseBP::ClickPurchase},
                   {"Close", &PopupPurchaseBP::RemovePopup})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/BattlePass/PopupPurchaseBP";
    engine::Handle<engine::Text> txtSeasonTime, txtPrice;
    engine::Handle<engine::GameObject> boostHolder;
    std::shared_ptr<engine::ObjectTemplate> prefab_BPBoostItem;
    std::shared_ptr<DBBattlePassSeason> _battlePassSeason;
    std::string iap_id;

    static PopupPurchaseBP* getInstance();
    void Show() override;
    void ClickPurchase();

private:
    void AddBoost(const std::string& name, float value);
};

// The home scene's battle-pass button.
class ButtonBattlePass : public engine::Component {
public:
    engine::Handle<FillBar> bpProgressBar;
    void UpdateNoti();
};

class AchievementCompleteItem : public engine::Component {
public:
    engine::Handle<engine::Text> txtDesc;
    void SetAchievement(const std::string& id);
};

// The completion toast: one row per newly done task, closing itself 3 s (game time) later.
class PopupAchievementComplete : public SingletonPopup<PopupAchievementComplete> {
    ENGINE_METHODS(PopupAchievementComplete, engine::Component, {"AutoHide", &PopupAchievementComplete::AutoHide})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Achievement/PopupAchievementComplete";
    static constexpr float kShowSeconds = 3.0f;
    engine::Handle<engine::GameObject> holder;
    std::shared_ptr<engine::ObjectTemplate> prefab_item;

    static PopupAchievementComplete* getInstance();
    void Show(const std::vector<std::string>& ids);
    void AutoHide() { Hide(); }
};

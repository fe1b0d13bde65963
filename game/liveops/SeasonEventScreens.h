#pragma once
// The season-event popup: a check-in page (day cells and the milestone bar), the event shop, the reward
// wheel and the rules page, with the event items and ruby the player holds and an alert dot per page.
// The rules are SeasonEventRules'; every grant goes through the rules layer and the reward presenter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

struct SeasonEventData;
struct SeasonEventConfigModel;
struct OfferData;
class DBSeasonEventReward;
class DBSeasonShopItem;
class DBSeasonSpinItem;
class ButtonTabHolder;
namespace engine {
class ObjectTemplate;
}

class ItemEventLoginReward : public engine::Component {
    ENGINE_METHODS(ItemEventLoginReward, engine::Component, {"TouchTrigger", &ItemEventLoginReward::TouchTrigger})
public:
    engine::Handle<engine::Text> txtDay, txtState;
    engine::Handle<engine::GameObject> rewardHolder, imgComplete, imgLock, alert;
    std::shared_ptr<DBSeasonEventReward> _row;
    std::function<void(ItemEventLoginReward*)> onTouch;
    void SynchronizeDataBase();
    void TouchTrigger();
};

class LoginCheckPoint : public engine::Component {
    ENGINE_METHODS(LoginCheckPoint, engine::Component, {"TriggerTouch", &LoginCheckPoint::TriggerTouch})
public:
    engine::Handle<engine::Text> txtDay;
    engine::Handle<engine::Image> imgPoint;
    engine::Handle<engine::GameObject> rewardHolder, imgComplete, alert;
    std::shared_ptr<DBSeasonEventReward> _milestone;
    int position = 0;
    std::function<void(LoginCheckPoint*)> onTouch;
    void SetData(std::shared_ptr<DBSeasonEventReward> milestone, int index);
    void Refresh();
    void TriggerTouch();
};

class ShopEventItem : public engine::Component {
    ENGINE_METHODS(ShopEventItem, engine::Component, {"TouchTrigger", &ShopEventItem::TouchTrigger})
public:
    engine::Handle<engine::Text> txtPrice, txtRemain;
    engine::Handle<engine::GameObject> rewardHolder, imgBlock;
    std::shared_ptr<DBSeasonShopItem> _item;
    std::function<void(ShopEventItem*)> onTouch;
    void SynchronizeDataBase();
    void TouchTrigger();
};

class SpinEventItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> rewardHolder, imgComplete, imgHighlight;
    std::shared_ptr<DBSeasonSpinItem> _item;
    void SetItem(std::shared_ptr<DBSeasonSpinItem> item);
    void Refresh();
};

class PopupEventController : public SingletonPopup<PopupEventController> {
    ENGINE_METHODS(PopupEventController, engine::Component, {"TriggerClose", &PopupEventController::TriggerClose},
                   {"ActivateSpin", &PopupEventController::ActivateSpin}, {"FreeCandy", &PopupEventController::FreeCandy})
public:
    enum LocationTrack { shop_event = 0, spin_event = 1, check_in_event = 2, refund_event_end = 3 };
    static constexpr const char* kTemplatePath = "Prefabs/UI/Event/PopupEventShop";

    engine::Handle<ButtonTabHolder> tabHolder;
    engine::Handle<engine::GameObject> pageCheckIn, pageShop, pageSpin, pageRules;
    engine::Handle<engine::GameObject> alertCheckIn, alertShop, alertSpin;
    engine::Handle<engine::GameObject> _GroupDailyLogin, _GroupCheckPoint, _GroupShop, _GroupSpin;
    std::shared_ptr<engine::ObjectTemplate> prefab_DayCell, prefab_CheckPoint, prefab_ShopItem, prefab_SpinItem;
    engine::Handle<engine::Text> txtTitle, txtDates, txtEventItem, txtRuby, txtSpinPrice, txtRules;

    std::shared_ptr<SeasonEventData> _data;
    std::shared_ptr<SeasonEventConfigModel> _config;
    engine::DateTime _today;
    bool _spinning = false;
    // Built for this home visit (the event running, with its record, configuration and a connection).
    bool _built = false;

    static PopupEventController* getInstance();
    static std::shared_ptr<SeasonEventData> GetSeasonEventData();
    static std::string LocationName(LocationTrack location);
    // With the record and the configuration of the current code, asks for the server time and calls back;
    // without them it logs the missing data and does not call back.
    static void CheckAlert(std::function<void(bool, const engine::DateTime&)> onComplete);
    // Builds the pages on the server date held since start-up and asks for a fresh one.
    void Build();
    void Show() override;
    // Hides the popup, shows the top bar again and lets the home re-check its event button.
    void TriggerClose();
    void ShowPage(int page);
    void ActivateSpin();
    void FreeCandy();

private:
    void StoreEventDay();
    void BuildCheckIn();
    void BuildShop();
    void BuildSpin();
    void RefreshMoney();
    void RefreshCheckPoints();
    void ClaimDay(ItemEventLoginReward* cell);
    void ClaimMilestone(LoginCheckPoint* point);
    void Buy(ShopEventItem* article);
    void Grant(const std::shared_ptr<OfferData>& bundle, LocationTrack location);
    engine::Routine SpinRoutine(int gift);
    std::vector<engine::Handle<ItemEventLoginReward>> m_Days;
    std::vector<engine::Handle<LoginCheckPoint>> m_Points;
    std::vector<engine::Handle<ShopEventItem>> m_Articles;
    std::vector<engine::Handle<SpinEventItem>> m_Cells;
};

void RegisterSeasonEventComponents();

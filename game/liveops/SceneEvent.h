#pragma once
// The event dungeons: one cell per event (window, element bonus, stamina cost, difficulty, possible
// rewards, room achievements per difficulty, attempts left today), play and recharge through the rules
// layer, and the refund popup for an interrupted run of an event that has closed since.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MyScene.h"
#include "app/Singleton.h"
#include "data/tables/EventTables.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/InternetHelper.h"
#include "liveops/EventUtils.h"

class DBAchievement;
class HeroModel;
namespace engine {
class ObjectTemplate;
}

// One room achievement of an event cell.
class EventAchievement : public engine::Component {
public:
    std::shared_ptr<DBAchievement> _achievement;
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::GameObject> itemReward, imgCheck;
    void SetAchievement(std::shared_ptr<DBAchievement> achievement);
    // The check mark, after a claim.
    void DoAnimReward();
};

class ItemEvent : public engine::Component {
    ENGINE_METHODS(ItemEvent, engine::Component, {"ClickPlay", &ItemEvent::ClickPlay},
                   {"ClickRecharge", &ItemEvent::ClickRecharge}, {"ClickDifficult", &ItemEvent::ClickDifficult},
                   {"OnUpdateStamina", &ItemEvent::OnUpdateStamina})
public:
    std::shared_ptr<DBEvent> _dbEvent;
    int _eventDifficult = 0;
    std::vector<engine::Handle<EventAchievement>> listEventAchievements;
    std::function<void(std::shared_ptr<DBEvent>, int)> ClickPlayAction;
    std::function<void(std::shared_ptr<DBEvent>)> ClickActionRecharge;

    engine::Handle<engine::Text> txtName, txtDesc, txtHeroType, txtStamina, txtTimeStart, txtDifficult, txtDailyCap;
    engine::Handle<engine::Text> txtRechargePrice;
    engine::Handle<engine::Image> imgElementType;
    engine::Handle<engine::GameObject> pRewardHolder, achievementHolder;
    std::shared_ptr<engine::ObjectTemplate> prefab_EventAchievement;
    engine::Handle<engine::GameObject> uiBottom, uiBottomRecharge, layoutMaxTry, layoutBtnPlay, bottomLock, bgLock,
        layoutEnemyVulnerability;

    void SetEvent(std::shared_ptr<DBEvent> event);
    void ClickPlay();
    void ClickRecharge();
    void ClickDifficult();
    void OnUpdateStamina();
    // Claims the unclaimed achievements reached at any difficulty, 0.5 s after it is asked.
    void CheckAchievements();
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowElement();
    void ShowTime(const EventWindow& window);
    void ShowDailyCap();
    void ShowDifficulty();
    void ClaimReached();
};

// One hero of the event scene's hero row: avatar, name and level, the selection frame and the lock.
class EventHeroCell : public engine::Component {
    ENGINE_METHODS(EventHeroCell, engine::Component, {"ClickHero", &EventHeroCell::ClickHero})
public:
    engine::Handle<engine::Text> txtName, txtLevel;
    engine::Handle<engine::Image> imgAvatar;
    engine::Handle<engine::GameObject> selected, locked;
    std::shared_ptr<HeroModel> _hero;
    std::function<void(EventHeroCell*)> onClick;
    void SetHero(std::shared_ptr<HeroModel> hero);
    void ShowSelected(bool on);
    void ClickHero();
};

class SceneEvent : public MyScene {
    ENGINE_METHODS(SceneEvent, MyScene, {"LoadEvents", &SceneEvent::LoadEvents}, {"ClickBack", &SceneEvent::ClickBack})
public:
    static inline std::string CurrentEventNameCode;
    std::map<std::string, engine::Handle<ItemEvent>> dictItemEvent;
    engine::Handle<engine::GameObject> eventHolder;
    std::shared_ptr<engine::ObjectTemplate> prefab_ItemEvent;
    std::vector<engine::Handle<EventHeroCell>> m_ListItemHeroes;
    engine::Handle<engine::GameObject> m_GridHeroesList;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabItemHero;
    InternetHelper _internetHelper;

    // Remembers the event to check on arrival (empty from the home button) and loads the scene.
    static void Open(const std::string& nameCode);
    void Start() override;
    void LoadEvents();
    void ClickBack();
    // The player's heroes, the one of `selectedId` (else the current hero, else the first unlocked one,
    // else the first) selected.
    void LoadHeroes(const std::string& selectedId = "");

private:
    void ShowEvents();
    void Play(std::shared_ptr<DBEvent> event, int difficulty);
    void Recharge(std::shared_ptr<DBEvent> event);
    void SelectHero(EventHeroCell* cell);
};

// Gives back what an interrupted run of a closed event cost: its revive rubies and revives, and the
// event's stamina (capped at the maximum).
class PopupRefundEvent : public SingletonPopup<PopupRefundEvent> {
    ENGINE_METHODS(PopupRefundEvent, engine::Component, {"ClickOK", &PopupRefundEvent::ClickOK})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Event/PopupRefundEvent";
    static PopupRefundEvent* getInstance();
    void ClickOK();
    // The refund itself, on the saved run's figures; answers the stamina given back.
    static int Refund(int reviveRuby, int reviveCount, const DBEvent* event);
};

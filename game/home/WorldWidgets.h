/*
 * Declares widgets that mostly share one pattern: the owner sets a callback, hands over a table
 * row or a world index, and the widget keeps it and redraws itself. Clicks come in through the
 * method names listed in ENGINE_METHODS. World, achievement and section clicks are passed on to
 * the owner, so what happens next is decided outside the widget. The endless line instead loads
 * its own data from the server.
 */
#pragma once
// The world widgets of the home card and the world map: the world card, a world row of the map, a world
// achievement row, the endless line, the level-progress line, a tower row and the map-section button.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

class DBWorldConfig;
class DBAchievement;
class DBTower;
class FillBar;

// The remaining rate text of a story world ("Remaining: N%").
std::string WorldRateText(int worldIndex);

// The card for a single world. Its tooltip is hidden in Start and toggled by each tooltip click.
class ItemWorld : public engine::Component {
    ENGINE_METHODS(ItemWorld, engine::Component, {"OnClick", &ItemWorld::OnClick},
                   {"OnClickTooltip", &ItemWorld::OnClickTooltip})
public:
    std::shared_ptr<DBWorldConfig> m_WorldConfig;
    engine::Handle<engine::Image> img;
    engine::Handle<engine::Text> txtName, txtCleared, txtRate;
    engine::Handle<engine::GameObject> objToolTip, objRateRemain;
    std::function<void()> OnClickAction;

    void SetWorld(std::shared_ptr<DBWorldConfig> world);
    void OnClick();
    void OnClickTooltip();
    void Start() override;
};

// Call SetWorld before ShowLock, since the lock state decides about the rate display by looking at
// the stored world.
class ItemWorldAct : public engine::Component {
    ENGINE_METHODS(ItemWorldAct, engine::Component, {"OnClickWorld", &ItemWorldAct::OnClickWorld},
                   {"OnClickTooltip", &ItemWorldAct::OnClickTooltip})
public:
    engine::Handle<engine::Image> img, img_lock;
    engine::Handle<engine::Text> txtName, txtLength, txtLockMsg;
    // Receives the stored world, which is null until SetWorld has been given one.
    std::function<void(std::shared_ptr<DBWorldConfig>)> enterWorldAction;
    engine::Handle<engine::Text> txtRate;
    engine::Handle<engine::GameObject> objToolTip, objRateRemain;
    std::shared_ptr<DBWorldConfig> worldConfig;

    void SetWorld(std::shared_ptr<DBWorldConfig> world);
    void ShowLock(bool isLock);
    void OnClickWorld();
    void OnClickTooltip();
};

// Shows one of three states: in progress, ready to collect, or collected.
class WorldAchievement : public engine::Component {
    ENGINE_METHODS(WorldAchievement, engine::Component, {"ClickCollect", &WorldAchievement::ClickCollect})
public:
    engine::Handle<FillBar> fill;
    engine::Handle<engine::GameObject> layoutCollected, layoutProgress;
    engine::Handle<engine::Button> buttonCollect;
    engine::Handle<engine::GameObject> gachaBoxItem;
    engine::Handle<engine::Text> txtValue, txtProgress, txtDesc;
    std::shared_ptr<DBAchievement> achievement;
    int worldIndex = 0;
    // This value and the next two are copies made by the last UpdateUI; they do not follow the
    // save until it runs again.
    int roomNeed = 0;
    int roomCurrent = 0;
    bool isReceived = false;
    // Gets a plain pointer to this row, valid only while the component lives.
    std::function<void(WorldAchievement*)> collectAction;

    const std::shared_ptr<DBAchievement>& Achievement() const { return achievement; }
    int WorldIndex() const { return worldIndex; }
    int RoomNeed() const { return roomNeed; }
    int RoomCurrent() const { return roomCurrent; }

    void SetAchievement(int world, std::shared_ptr<DBAchievement> row);
    void UpdateUI();
    void ClickCollect();
};

// SetUp starts the request and UpdateUI draws the line once the reply has succeeded.
class EndlessInfo : public engine::Component {
public:
    engine::Handle<engine::Text> txtInfo;
    // Zero-based rank from the last redraw, -1 when there is none.
    int my_rank = -1;

    void SetUp() { LoadTopEndless(); }
    void LoadTopEndless();
    void UpdateUI();
};

// Shows progress towards the next achievement target of a world, not towards its last room unless
// the targets are used up.
class LevelCompleteInfo : public engine::Component {
public:
    engine::Handle<engine::Text> txtLevelComplete;
    engine::Handle<FillBar> fillBar;
    int worldId = 0;

    void UpdateWorld(int world);
    static int GetNextLevel(int world, int roomComplete, int max);
};

class ItemTower : public engine::Component {
    ENGINE_METHODS(ItemTower, engine::Component, {"Click", &ItemTower::Click})
public:
    engine::Handle<engine::Text> txtName, txtFloor, txtReached, txtKey;
    engine::Handle<engine::Image> imgTower, imgElement, imgKey;
    std::shared_ptr<DBTower> dbTower;

    void SetTower(std::shared_ptr<DBTower> row);
    void Click();
};

// Set name_code before UpdateUI, because the label, the unlock entry and the lock message are all
// looked up by it.
class ItemMapSection : public engine::Component {
    ENGINE_METHODS(ItemMapSection, engine::Component, {"OnClick", &ItemMapSection::OnClick})
public:
    std::string name_code;
    engine::Handle<engine::GameObject> imgLock;
    // Invoked with name_code, the same string that SetSelected compares against.
    engine::UiEvent<std::string> OnClickSection;
    // Locked by default, so a click before the first UpdateUI is refused unless ignore_lock is
    // set.
    bool isLock = true;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Image> imgMap;
    bool ignore_lock = false;

    void UpdateUI();
    void SetSelected(const std::string& selected);
    void OnClick();
    void ShowNotice(bool show);
};

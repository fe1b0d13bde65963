#pragma once
// The world map: story worlds each followed by their achievements still to collect, endless worlds and
// towers, on three tabs. Picking a playable world makes it the current world, pushes the game data and
// returns home.
#include <functional>
#include <memory>

#include "app/MyScene.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"

class DBWorldConfig;
class ButtonTabHolder;
class WorldAchievement;

class SceneWorld : public MyScene {
    ENGINE_METHODS(SceneWorld, MyScene, {"OnClickBack", &SceneWorld::OnClickBack}, {"ClickTab", &SceneWorld::ClickTab})
public:
    bool TEST_WORLD = false;
    std::shared_ptr<engine::ObjectTemplate> prefab_ItemWorldAct, prefab_WorldAchievement, prefab_ItemTower;
    engine::Handle<engine::GameObject> worldHolder, endlessHolder, towerHolder;
    engine::Handle<ButtonTabHolder> buttonTabHolder;
    engine::Handle<engine::GameObject> tabWorld, tabEndless, tabTower;

    static void Open();
    void OnClickBack();
    void ClickTab(int tabIndex);
    void LoadWorlds();
    void LoadEndless();
    void LoadTower();
    void OnStartWorld(std::shared_ptr<DBWorldConfig> world);
    void DoStart(std::shared_ptr<DBWorldConfig> world);
    void DoStartEndless(std::shared_ptr<DBWorldConfig> world);
    void ClickReceiveAchievement(WorldAchievement* widget);

    void Start() override;

private:
    engine::GameObject* AddRow(const std::shared_ptr<engine::ObjectTemplate>& source, engine::GameObject* holder);
    void AddWorldRow(const std::shared_ptr<DBWorldConfig>& world, engine::GameObject* holder);
    void PushAndReturnHome(std::function<void()> retry);
};

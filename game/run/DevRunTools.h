#pragma once
// The developers' tools around a run: an older play scene that needs no server, a panel that adds gold
// or skin buttons, an overlay that finishes a room or kills the hero, a time-scale control and the world
// scene's test hook. None is on the road of a normal run; the ones that act at run time remove themselves
// unless the build's test mode is on.
#include <functional>
#include <string>
#include <vector>

#include "app/MyScene.h"
#include "data/ItemRewardData.h"
#include "engine/core/Component.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
class InputField;
class Text;
}  // namespace engine
class EnemyZoneController;
class GameCameraController;
class HeroController;
class HeroControlEventHandler;
class InGameBase;

// The server-less play scene: one hero, the scene's own spawn zones, a game-over panel.
class SceneCampaign : public MyScene {
    ENGINE_METHODS(SceneCampaign, MyScene, {"OnClickHome", &SceneCampaign::OnClickHome},
                   {"OnClickReplay", &SceneCampaign::OnClickReplay})
public:
    static constexpr const char* kSceneName = "SceneCampaign";

    engine::Handle<engine::GameObject> m_UIGameOver;
    engine::Handle<engine::GameObject> m_UIHeroControl;
    std::vector<engine::Handle<EnemyZoneController>> m_ListWaveSpawn;
    engine::Handle<HeroController> m_Hero;
    engine::Handle<HeroControlEventHandler> m_HeroControlEventHandler;
    engine::Handle<engine::GameObject> m_HeroParent;
    engine::Handle<engine::GameObject> m_HeroStartPos;
    engine::Handle<GameCameraController> m_CameraController;
    engine::Handle<engine::GameObject> m_ClockCameraCollider;
    engine::Handle<engine::Collider2D> m_TriggerDetectHero;
    bool m_IsStartMission = false;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // A fresh hero from the run manager's current hero, walking right on its own until the room starts.
    void LoadHero();
    // Once: the hero takes control, the camera follows it, the start trigger goes off and the controls show.
    void StartMission();
    void OnClickHome();
    void OnClickReplay();
};

// Adds gold or skin buttons to the player, through the game-data update like any other change.
class TestGameManager : public engine::Component {
    ENGINE_METHODS(TestGameManager, engine::Component, {"OnClickAdd", &TestGameManager::OnClickAdd})
public:
    static inline engine::Handle<TestGameManager> instance;
    static constexpr const char* kLocation = "Test";

    int m_Value = 500;
    RewardType m_RewardType = RewardType::gold;
    engine::Handle<engine::Text> m_LbAssetType;
    engine::Handle<engine::InputField> m_LbAssetValue;

    // The kept one; when none exists one is made on a new object "TestGameManager".
    static TestGameManager* getInstance();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The input field's number for the chosen reward type: gold and skin buttons; others do nothing.
    void OnClickAdd();
    void AddGold(int value);
    void AddSkinButton(int value);

    // The money views (the header and the money panels of the scene) show the new balances; the screens
    // that own them install it.
    static inline engine::ConnectionPoint<void(bool moneyPanels)> s_RefreshMoneyViews{
        "TestGameManager.s_RefreshMoneyViews", [](bool) {}};
};

// The in-run test overlay: finish the room now, or let the hero die.
class UITestInGame : public engine::Component {
    ENGINE_METHODS(UITestInGame, engine::Component, {"OnClickFinishNow", &UITestInGame::OnClickFinishNow},
                   {"OnClickHeroDie", &UITestInGame::OnClickHeroDie})
public:
    engine::Handle<InGameBase> m_InGameScene;
    engine::Handle<engine::GameObject> m_LayoutTest;

    void Awake() override;
    void OnClickFinishNow();
    void OnClickHeroDie();
};

// Holds the engine's time scale at a chosen value.
class TestTimeScale : public engine::Component {
public:
    float m_TimeScale = 1;

    void Awake() override;
    void SetupTimeScale();
};

// The world scene's test hook: it keeps the scene's controller and does nothing with it.
class TestWorld : public engine::Component {
public:
    engine::Handle<engine::Component> m_SceneWorld;

    void Start() override {}
};

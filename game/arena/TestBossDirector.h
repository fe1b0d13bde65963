#pragma once
// The boss bench ("TestBoss", reached with --scene): fights every boss it lists one after another, each
// in its own arena against the hero under automatic control, and stands in for the play scene's boss
// flow (warning, fight banner, target hand-over, boss health bar). The list is data: a boss is added by
// adding its class name (and, where it needs one, its arena template, a health scale and where it
// stands) to the scene's director. Its log names each boss as it appears ("boss: NAME"), and its death
// ("boss died: NAME"); the bosses log each skill as it starts.
#include <string>
#include <vector>

#include "app/NotificationCenter.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BloodBar;
class HeroController;
class HeroControlEventHandler;
class UIBossWarning;
class ZombieController;
namespace engine {
class GameObject;
}

class TestBossDirector : public engine::Component {
public:
    ENGINE_METHODS(TestBossDirector, engine::Component, {"OnBossAppear", &TestBossDirector::OnBossAppearEvent},
                   {"OnBossAppearFinish", &TestBossDirector::OnBossAppearFinishEvent},
                   {"OnEnemyDie", &TestBossDirector::OnEnemyDieEvent},
                   {"HandOverTarget", &TestBossDirector::HandOverTarget})

    static constexpr const char* kDefaultArena = "LevelDesign/Boss/Arena_Ground";

    std::vector<std::string> m_Bosses;     // boss class names, in fighting order
    std::vector<std::string> m_Arenas;     // each boss's arena template (kDefaultArena when missing)
    std::vector<float> m_HPScales;         // each boss's health scale on the bench (1 when missing)
    std::vector<engine::Vec2> m_BossAt;    // where each boss stands in its arena ((6, 0) when missing)
    std::vector<engine::Vec2> m_HeroAt;    // where the hero starts in each arena ((-6, 0) when missing)
    std::vector<int> m_Facings;            // -1 faces left (the default), 1 right
    float m_ArenaSpacing = 100;            // between the centres of two arenas
    float m_FightSeconds = 45;             // a boss still alive then is left for the next one
    float m_NextBossDelay = 2.5f;          // from a boss's death to the next arena
    engine::Handle<UIBossWarning> m_UIBossWarning;
    engine::Handle<BloodBar> m_BossBloodBar;
    engine::Handle<engine::GameObject> m_Camera;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int CurrentIndex() const { return m_Index; }
    ZombieController* CurrentBoss() const { return m_Boss.Get(); }

private:
    void OnBossAppearEvent(NotificationCenter::Notification& notification);
    void OnBossAppearFinishEvent(NotificationCenter::Notification& notification);
    void OnEnemyDieEvent(NotificationCenter::Notification& notification);
    void HandOverTarget();
    void StartFight(int index);
    void DriveHero(HeroController& hero, float step);
    float ArenaX(int index) const { return m_ArenaSpacing * static_cast<float>(index); }

    engine::Handle<ZombieController> m_Boss;
    engine::Handle<engine::GameObject> m_ArenaObject;
    int m_Index = -1;
    float m_Age = 0, m_FightAge = 0, m_WaitNext = -1, m_JumpClock = 0;
    bool m_Observing = false;
};

#pragma once
// The small trigger objects of a room's map: a zone's trigger box, a box detector other objects use to
// notice what enters a range, the room's exit door, position markers that report the hero's progress,
// kill zones, respawn points and the portal through which enemies appear.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class Collision2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

// A zone's trigger box: reports the hero's hit box entering and leaving.
enum class GameMode : int32_t;
// The game mode's enumerator name ("StoryMode", "PvP", ...), as analytics and revive locations write it.
const char* GameModeName(GameMode mode);

class ColliderZoneController : public engine::Component {
public:
    std::function<void()> m_OnHeroJoinZone;
    std::function<void()> m_OnHeroLeftZone;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

// A box trigger of a given half range centred on its parent.
class ColliderDetector : public engine::Component {
public:
    using ColliderCallback = std::function<void(engine::Collider2D&)>;

    engine::Handle<engine::BoxCollider2D> m_BoxCollider;
    std::vector<ColliderCallback> m_OnEnter;
    std::vector<ColliderCallback> m_OnExit;
    float m_RangeDetectY = 10;
    float m_RangeDetectX = 6;

    void SetupRangeDetect(float rangeX, float rangeY);
    void SetupRangeDetect(float range) { SetupRangeDetect(range, range); }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Relay(const std::vector<ColliderCallback>& callbacks, engine::Collider2D& other);
    std::vector<ColliderCallback> m_Relaying;
};

enum class WallLength : int32_t { Long = 0, Short = 1 };

// The room's exit: closed while the room is played, opened when it is cleared; the hero walking through
// the open door completes the room once.
class TriggerZoneComplete : public engine::Component {
public:
    WallLength m_WallLength = WallLength::Long;
    engine::Handle<ColliderDetector> m_ColliderDetect;
    std::vector<std::function<void()>> m_OnRoomComplete;
    bool m_IsComplete = false;
    bool m_IsOpen = false;
    engine::Handle<engine::GameObject> m_HeroWall;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimGate;
    engine::Handle<engine::GameObject> m_GateHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimDoor;

    void DoCloseDoor();
    void DoOpenDoor();
    void UpdateView();
    // Completes the room once, whoever passes; only an open door completes.
    void DoRoomComplete();
    void OnDetectEnter(engine::Collider2D& other);

    void Awake() override;

private:
    void SetupDoorAnim();
    bool m_DoorAnimReady = false;
};

class PosTriggerManager;

// A position marker: the hero passing it logs the room progress once.
class PosTrigger : public engine::Component {
public:
    engine::Handle<engine::BoxCollider2D> m_Collider;
    int32_t m_Number = 1;
    engine::Handle<PosTriggerManager> m_Manager;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class PosTriggerManager : public engine::Component {
public:
    std::vector<engine::Handle<PosTrigger>> m_ListPos;
    // Numbers every marker below it 1, 2, ... by x and names it "PosTrigger_<n>".
    void UpdateListPos();
};

struct ComparePosTrigger {
    // The difference of the x positions times 1000, cut to an integer.
    static int Compare(const PosTrigger& a, const PosTrigger& b);
};

// The gate an enemy comes out of: "start", idle for its show time, "end", then back to the pool (or only
// hidden when it belongs to one enemy).
class PortalGateController : public engine::Component {
public:
    ENGINE_METHODS(PortalGateController, engine::Component, {"EndGate", &PortalGateController::EndGate})

    engine::Handle<engine::anim::SkeletonAnimation> m_PortalAnim;
    float m_ShowTime = 1;
    bool m_Personal = false;

    void StartGate(float showTime);
    void StartGate();
    void EndGate();
    void Hide();
    void CompleteHide();
    bool IsVisible() const;

    void OnEnable() override;

private:
    bool m_HandlersAdded = false;
};

// Destroys the enemies that touch it.
class DeadZone : public engine::Component {
public:
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Moves the hero's respawn point here when the hero's trigger passes.
class RespawnPoint : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/*
 * Turns trigger and collision events on a room's map into game actions: callbacks, door and portal
 * animations, progress logs, enemy deaths and respawn points. The exit door listens to a child
 * ColliderDetector and fires its callbacks only between DoOpenDoor and the first pass. The portal
 * runs as a chain in which the end of one animation starts the next step. The helpers at the top
 * skip objects, skeletons and animations that are absent, so a partly equipped map object still
 * runs.
 */
#include "level/ZoneTriggers.h"

#include <algorithm>
#include <array>

#include "enemies/ZombieController.h"
#include "engine/anim/AnimationState.h"
#include "weapons/DamTypes.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptCopy.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

namespace {
bool IsTagged(engine::Collider2D& collider, const char* tag) {
    engine::GameObject* object = collider.GetGameObject();
    return object && object->CompareTag(tag);
}

// Initializes the skeleton before asking for its state, as callers may run from an Awake or
// OnEnable of their own. Null means there is nothing to play on, and callers then do nothing.
engine::anim::AnimationState* StateOf(const engine::Handle<engine::anim::SkeletonAnimation>& anim) {
    if (!anim || !anim->Initialize()) return nullptr;
    return anim->GetAnimationState();
}

// Clears the track even when the skeleton lacks the named animation, so the old one stops either
// way; PlayOnce leaves the old one running in that case.
void Loop(const engine::Handle<engine::anim::SkeletonAnimation>& anim, const char* name) {
    if (auto* state = StateOf(anim)) {
        state->ClearTrack(0);
        if (anim->HasAnimation(name)) state->SetAnimation(0, name, true);
    }
}

void PlayOnce(const engine::Handle<engine::anim::SkeletonAnimation>& anim, const char* name) {
    if (auto* state = StateOf(anim))
        if (anim->HasAnimation(name)) state->SetAnimation(0, name, false);
}

}  // namespace

const char* GameModeName(GameMode mode) {
    // The enum's number is the index here, so the order must follow GameMode: 3 gives "Bunker". A
    // number outside 0 to 9 falls back to "StoryMode".
    static constexpr std::array<const char*, 10> names{"StoryMode", "PvP",       "DailyMission", "Bunker",
                                                       "Survival",  "Challenge", "Strike",       "Arena",
                                                       "Endless",   "Event"};
    int value = static_cast<int>(mode);
    return value >= 0 && value < static_cast<int>(names.size()) ? names[static_cast<size_t>(value)] : "StoryMode";
}

// --- ColliderZoneController --------------------------------------------------------------------------

void ColliderZoneController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsTagged(other, "HeroHitBox") && m_OnHeroJoinZone) m_OnHeroJoinZone();
}

void ColliderZoneController::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsTagged(other, "HeroHitBox") && m_OnHeroLeftZone) m_OnHeroLeftZone();
}

// --- ColliderDetector --------------------------------------------------------------------------------

void ColliderDetector::Awake() {
    if (!m_BoxCollider) m_BoxCollider = GetGameObject()->GetComponent<engine::BoxCollider2D>();
}

// The ranges are half extents, so the box gets twice each: ranges 6 and 10 make a box of 12 by 20
// around the parent's origin.
void ColliderDetector::SetupRangeDetect(float rangeX, float rangeY) {
    GetTransform()->SetLocalPosition({0, 0, 0});
    m_RangeDetectX = rangeX;
    m_RangeDetectY = rangeY;
    if (m_BoxCollider) {
        m_BoxCollider->SetOffset({0, 0});
        m_BoxCollider->SetSize({2 * rangeX, 2 * rangeY});
    }
}

void ColliderDetector::OnTriggerEnter2D(engine::Collider2D& other) { Relay(m_OnEnter, other); }

void ColliderDetector::OnTriggerExit2D(engine::Collider2D& other) { Relay(m_OnExit, other); }

void ColliderDetector::Relay(const std::vector<ColliderCallback>& callbacks, engine::Collider2D& other) {
    // A callback may add or clear callbacks: the event goes to those registered when it arrived.
    const engine::KeptCopy running(m_Relaying, callbacks);
    for (const auto& callback : running)
        if (callback) callback(other);
}

// --- TriggerZoneComplete -----------------------------------------------------------------------------

void TriggerZoneComplete::Awake() {
    SetupDoorAnim();
    // Puts the door in its closed state before the detector callback is added, so an early touch
    // cannot complete the room.
    DoCloseDoor();
    if (!m_ColliderDetect) m_ColliderDetect = GetGameObject()->GetComponentInChildren<ColliderDetector>(true);
    if (m_ColliderDetect) {
        // The callback holds a handle and tests it, because the detector's list may outlive this
        // component.
        engine::Handle<TriggerZoneComplete> self = this;
        m_ColliderDetect->m_OnEnter.push_back([self](engine::Collider2D& other) {
            if (self) self->OnDetectEnter(other);
        });
    }
    UpdateView();
}

// Uses the first child as the door when none is assigned. The ready flag is set only after a state
// was found, so a failed try can be repeated and the "open" listener is added just once.
void TriggerZoneComplete::SetupDoorAnim() {
    if (!m_AnimDoor) {
        engine::Transform* transform = GetTransform();
        if (transform->ChildCount() == 0) return;
        m_AnimDoor = transform->GetChild(0)->GetGameObject()->GetComponent<engine::anim::SkeletonAnimation>();
    }
    if (m_DoorAnimReady) return;
    auto* state = StateOf(m_AnimDoor);
    if (!state) return;
    m_DoorAnimReady = true;
    engine::Handle<engine::anim::SkeletonAnimation> door = m_AnimDoor;
    // "open" plays a single time; when it completes, the door goes over to looping "open_idle", if
    // the skeleton has it.
    state->AddCompleteListener("open", [door](engine::anim::TrackEntry&) {
        if (!door) return;
        if (auto* s = door->GetAnimationState()) {
            s->ClearTrack(0);
            if (door->HasAnimation("open_idle")) s->SetAnimation(0, "open_idle", true);
        }
    });
}

// Clears both flags, so a door that is closed and opened again can complete the room again.
void TriggerZoneComplete::DoCloseDoor() {
    m_IsComplete = false;
    m_IsOpen = false;
    if (m_HeroWall) m_HeroWall->SetActive(true);
    Loop(m_AnimGate, "idle");
    Loop(m_AnimDoor, "close");
}

// Drops the wall that holds the hero back and arms DoRoomComplete. It also clears m_IsComplete, so
// another call after the hero has passed allows a second completion.
void TriggerZoneComplete::DoOpenDoor() {
    if (m_HeroWall) m_HeroWall->SetActive(false);
    m_IsComplete = false;
    m_IsOpen = true;
    PlayOnce(m_AnimGate, "end");
    PlayOnce(m_AnimDoor, "open");
}

void TriggerZoneComplete::UpdateView() {
    Loop(m_AnimGate, "idle");
    if (m_GateHolder)
        m_GateHolder->GetTransform()->SetLocalScale(
            m_WallLength == WallLength::Short ? engine::Vec3{1, 0.5f, 1} : engine::Vec3{1, 1, 1});
}

void TriggerZoneComplete::DoRoomComplete() {
    // A closed door never completes: the hero could reach its detector before its wall.
    if (m_IsComplete || !m_IsOpen) return;
    // Set before the callbacks run, so one that leads back here returns at the check above. The
    // list is then copied, as a callback may change it during the loop.
    m_IsComplete = true;
    auto callbacks = m_OnRoomComplete;
    for (auto& callback : callbacks)
        if (callback) callback();
}

void TriggerZoneComplete::OnDetectEnter(engine::Collider2D& other) {
    if (IsTagged(other, "Hero")) DoRoomComplete();
}

// --- PosTrigger --------------------------------------------------------------------------------------

void PosTrigger::Awake() {
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::BoxCollider2D>();
}

// Logs the marker's number and position with the game mode. Difficulty is added in story mode
// only, and the act and room number only when a mission is set.
void PosTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsTagged(other, "Hero")) return;
    GameDataManager* run = GameDataManager::getInstance();
    engine::Vec3 pos = GetTransform()->GetPosition();
    LogData data;
    data.Set("pos_id", m_Number);
    data.Set("x", pos.x);
    data.Set("y", pos.y);
    data.Set("game_mode", GameModeName(run->m_GameMode));
    if (run->m_GameMode == GameMode::StoryMode)
        data.Set("difficulty", run->m_Difficulty == MissionDifficulty::Hard ? "Hard" : "Normal");
    if (run->m_CurMission) {
        data.Set("act", run->m_CurMission->m_WorldID);
        data.Set("number", run->m_CurMission->m_RoomNumber);
    }
    MVGameLog::BaseLog(MVGameLogCode::event_reach_pos, &data, true, true);
    // Switching off both the collider and the component after the log keeps the marker from
    // reporting the hero's later passes.
    if (m_Collider) m_Collider->SetEnabled(false);
    SetEnabled(false);
}

// Negative means a lies left of b: x 1.25 against 2.5 gives -1250. A gap below a thousandth is cut
// to 0 and counts as equal.
int ComparePosTrigger::Compare(const PosTrigger& a, const PosTrigger& b) {
    float ax = const_cast<PosTrigger&>(a).GetTransform()->GetPosition().x;
    float bx = const_cast<PosTrigger&>(b).GetTransform()->GetPosition().x;
    return static_cast<int>((ax - bx) * 1000);
}

void PosTriggerManager::UpdateListPos() {
    m_ListPos.clear();
    std::vector<PosTrigger*> markers = GetGameObject()->GetComponentsInChildren<PosTrigger>(true);
    // The sort is stable, so markers at the same x keep the order in which they were found and get
    // the same numbers on each run over an unchanged list.
    std::stable_sort(markers.begin(), markers.end(), [](PosTrigger* a, PosTrigger* b) {
        return ComparePosTrigger::Compare(*a, *b) < 0;
    });
    int number = 1;
    for (PosTrigger* marker : markers) {
        marker->m_Number = number;
        marker->m_Manager = this;
        marker->GetGameObject()->SetName("PosTrigger_" + std::to_string(number));
        m_ListPos.emplace_back(marker);
        ++number;
    }
}

// --- PortalGateController ----------------------------------------------------------------------------

void PortalGateController::OnEnable() {
    if (m_HandlersAdded) return;
    auto* state = StateOf(m_PortalAnim);
    if (!state) return;
    m_HandlersAdded = true;
    engine::Handle<PortalGateController> self = this;
    state->AddCompleteListener("start", [self](engine::anim::TrackEntry&) {
        if (!self) return;
        Loop(self->m_PortalAnim, "idle");
        // The wait begins when "start" has finished, not when StartGate is called: a show time of
        // 1 leads to EndGate 1.5 seconds after that.
        self->Invoke("EndGate", self->m_ShowTime + 0.5f);
    });
    state->AddCompleteListener("end", [self](engine::anim::TrackEntry&) {
        if (!self) return;
        // A personal gate stays with its owner and is only hidden; any other goes back to the
        // pool.
        if (self->m_Personal)
            self->Hide();
        else
            self->CompleteHide();
    });
}

void PortalGateController::StartGate(float showTime) {
    m_ShowTime = showTime;
    StartGate();
}

// Shows the skeleton's object first, since Hide switched it off after the last use. The show time
// is the last one stored. The skeleton needs a "start" animation, because its completion is what
// books EndGate.
void PortalGateController::StartGate() {
    if (m_PortalAnim) m_PortalAnim->GetGameObject()->SetActive(true);
    if (auto* state = StateOf(m_PortalAnim)) {
        state->ClearTrack(0);
        if (m_PortalAnim->HasAnimation("start")) state->SetAnimation(0, "start", false);
    }
}

void PortalGateController::EndGate() {
    if (auto* state = StateOf(m_PortalAnim)) {
        state->ClearTrack(0);
        if (m_PortalAnim->HasAnimation("end")) state->SetAnimation(0, "end", false);
    }
}

void PortalGateController::Hide() {
    if (m_PortalAnim) m_PortalAnim->GetGameObject()->SetActive(false);
}

void PortalGateController::CompleteHide() {
    Hide();
    engine::ObjectPool::Instance().Return(GetGameObject());
}

bool PortalGateController::IsVisible() const {
    return m_PortalAnim && m_PortalAnim->GetGameObject()->activeSelf();
}

// --- DeadZone, RespawnPoint --------------------------------------------------------------------------

void DeadZone::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    if (auto* enemy = other->GetComponentInParent<ZombieController>()) enemy->DoDie(1e10f, DamType::Bullet, false);
}

void DeadZone::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    if (!object) return;
    if (auto* enemy = object->GetComponentInParent<ZombieController>()) enemy->ForceDie();
}

void RespawnPoint::Awake() {
    int layer = engine::LayerMask::NameToLayer("HeroWall");
    // A negative number means the project has no layer of that name; the object then keeps its
    // own.
    if (layer >= 0) GetGameObject()->SetLayer(layer);
}

void RespawnPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only the hero's trigger collider counts; its solid colliders pass without moving the respawn
    // point.
    if (!other.isTrigger() || !IsTagged(other, "Hero")) return;
    HeroController* hero = other.GetGameObject()->GetComponentInParent<HeroController>();
    if (!hero) return;
    engine::Vec3 pos = GetTransform()->GetPosition();
    hero->SetRespawnPos(pos.x, pos.y, pos.z, true);
}

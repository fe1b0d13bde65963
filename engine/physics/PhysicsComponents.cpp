#include "engine/physics/PhysicsComponents.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// ---------------------------------------------------------------------------------------------------
// The scene side of the world: owner registries, transform sync and event dispatch.

class PhysicsScene {
public:
    // Every component call comes through here: the installed scene is one load away, and the first
    // call after a reset installs it again.
    static PhysicsScene& Get() {
        if (PhysicsScene* scene = s_Installed) return *scene;
        return InstallNow();
    }
    // The scene as it stands, for the engine's calls while it tears objects down: they must not
    // install it again.
    static PhysicsScene& Instance() {
        static PhysicsScene scene;
        return scene;
    }
    // Objects destroyed after the scene at exit have no scene to tell.
    ~PhysicsScene() { GameObject::SetComponentsChangedHook(nullptr); }

    PhysicsWorld& World() { return *m_World; }

    uint64_t Register(Collider2D* c) { return m_Colliders.Add(c); }
    void Unregister(Collider2D*, uint64_t owner) { m_Colliders.Remove(owner); }
    Collider2D* ColliderByOwner(uint64_t owner) const { return m_Colliders.Find(owner); }
    uint64_t Register(Rigidbody2D* b) { return m_Bodies.Add(b); }
    void Unregister(Rigidbody2D*, uint64_t owner) { m_Bodies.Remove(owner); }

    // A component whose transform or layer changed waits for the next push.
    template <typename T>
    void QueueSync(T* component, std::vector<uint64_t>& queue) {
        if (component->m_SyncQueued || component->m_Owner == 0) return;
        component->m_SyncQueued = true;
        queue.push_back(component->m_Owner);
    }
    void QueueSync(Rigidbody2D* rb) {
        if (rb != m_Pulling) QueueSync(rb, m_ChangedBodies);
    }
    void QueueSync(Collider2D* c) { QueueSync(c, m_ChangedColliders); }
    // Whether the transform change a collider hears is the pose the step gave its own body, being
    // written back. The pull moves and turns the body's transform and nothing else, so the collider
    // keeps its layer and scale and has no body of its own to place: a push would find nothing to do.
    // The pull brings the body's transform up to date, and after it those of the colliders riding on
    // children of the body, so that the next change game code makes to them is heard.
    bool TakePulledMove(const Collider2D* c) {
        if (!m_Pulling || !(c->m_Rigidbody == Handle<Rigidbody2D>(m_Pulling))) return false;
        if (c->m_BodyElsewhere) m_PulledRiders.push_back(c->m_Owner);
        return true;
    }
    // Layers the world still files a collider under while its object has moved to another one: a
    // query between the move and the next push must look there too.
    void MarkStaleLayer(int worldLayer) { m_StaleLayers = m_StaleLayers | LayerMask::Of(worldLayer); }
    LayerMask WorldMaskFor(LayerMask mask) const { return mask | m_StaleLayers; }
    // The bodies a step can move: simulated and not static.
    void SetMoving(Rigidbody2D* rb, bool moving);
    // Moves the body to where its transform stands, unless it is there.
    void PlaceBody(Rigidbody2D* rb);

    void Step(float dt);
    void Dispatch();
    // The components of the receiver's objects that replaced the hook of `kind`, one object at a time
    // (the receiver's, then its body's), each as its object holds them when delivery reaches it.
    template <typename F>
    static void ForHearers(Collider2D* receiver, ContactKind kind, F call);
    // Makes the scene and the world find again which contact hooks the collider's receivers have.
    void ForgetHooks(Collider2D* c);
    // Gives the collider room for the hearers its objects hold, while it is being bound, so that its
    // first contact in the middle of a step does not allocate; which they are is still found then.
    static void MakeRoomForHearers(Collider2D* c) { FindHearers(c); }

private:
    // Slots of live components; an owner value is (generation << 32 | slot + 1).
    template <typename T>
    class Registry {
    public:
        uint64_t Add(T* item) {
            uint32_t slot;
            if (!m_Free.empty()) {
                slot = m_Free.back();
                m_Free.pop_back();
            } else {
                slot = static_cast<uint32_t>(m_Items.size());
                m_Items.push_back({});
            }
            Entry& e = m_Items[slot];
            e.item = item;
            ++e.generation;
            ++m_Live;
            return (uint64_t(e.generation) << 32) | (slot + 1);
        }
        void Remove(uint64_t owner) {
            if (!Find(owner)) return;
            const uint32_t slot = static_cast<uint32_t>(owner & 0xFFFFFFFFu) - 1;
            m_Items[slot].item = nullptr;
            m_Free.push_back(slot);
            --m_Live;
        }
        T* Find(uint64_t owner) const {
            const uint32_t slot = static_cast<uint32_t>(owner & 0xFFFFFFFFu);
            if (slot == 0 || slot > m_Items.size()) return nullptr;
            const Entry& e = m_Items[slot - 1];
            return e.generation == static_cast<uint32_t>(owner >> 32) ? e.item : nullptr;
        }
        template <typename F>
        void ForEach(F f) const {
            for (const Entry& e : m_Items)
                if (e.item) f(e.item);
        }
        size_t Live() const { return m_Live; }

    private:
        struct Entry {
            T* item = nullptr;
            uint32_t generation = 0;
        };
        std::vector<Entry> m_Items;
        std::vector<uint32_t> m_Free;
        size_t m_Live = 0;
    };

    void Install();
    [[gnu::cold]] static PhysicsScene& InstallNow();
    void PushTransforms();
    void PushBody(Rigidbody2D* rb);
    void PushCollider(Collider2D* c);
    void PullTransforms();
    void PullBody(Rigidbody2D* rb, const PhysicsWorld::Pose& pose);
    void Deliver(const ContactEvent& event);
    static uint8_t HooksHeard(Collider2D* c);
    static const std::vector<Collider2D::Hearer>& HearersOf(Collider2D* c);
    static void FindHearers(Collider2D* c);
    static bool Hears(Collider2D* receiver, ContactKind kind);
    bool OwnerHearsStays(uint64_t owner, ContactKind kind);
    static void OnComponentsChanged(GameObject& object);
    static uint32_t Slot(uint64_t owner) { return static_cast<uint32_t>(owner & 0xFFFFFFFFu); }
    static bool BySlot(uint64_t a, uint64_t b) { return Slot(a) < Slot(b); }

    std::unique_ptr<PhysicsWorld> m_World;
    // The scene while its phase handlers are installed; cleared when Engine::Reset drops them (and the
    // token they share with it).
    static inline PhysicsScene* s_Installed = nullptr;
    static inline uint64_t s_Installs = 0;
    Registry<Collider2D> m_Colliders;
    Registry<Rigidbody2D> m_Bodies;
    // Owner values of the components to push, and of the moving bodies in slot order (the order the
    // registries keep, so that pushes and pulls happen in component order whatever moved first).
    std::vector<uint64_t> m_ChangedBodies, m_ChangedColliders, m_Pushing;
    struct MovingBody {
        uint64_t owner;
        Rigidbody2D* body;  // listed from its Awake until its OnDestroy takes it off
    };
    std::vector<MovingBody> m_MovingBodies;
    // The world handles of the moving bodies, in the same order, and their poses after the last step:
    // the pull reads them all from the world in one pass.
    std::vector<BodyId> m_MovingIds;
    std::vector<PhysicsWorld::Pose> m_Poses;
    LayerMask m_StaleLayers;
    Rigidbody2D* m_Pulling = nullptr;  // its own transform writes are not changes to push
    std::vector<uint64_t> m_PulledRiders;  // owners of colliders on children of m_Pulling, moved with it
    bool m_Dispatching = false;
    std::vector<ContactEvent> m_Batch;
};

PhysicsScene& PhysicsScene::InstallNow() {
    PhysicsScene& scene = Instance();
    scene.Install();
    return scene;
}

void PhysicsScene::Install() {
    RegisterPhysicsComponents();
    // A reset destroyed every object (and its bodies) before dropping the handlers: start a clean world.
    if (!m_World || (m_Colliders.Live() == 0 && m_Bodies.Live() == 0))
        m_World = std::make_unique<PhysicsWorld>(CurrentPhysicsSettings());
    m_World->SetStayFilter([this](uint64_t owner, ContactKind kind) { return OwnerHearsStays(owner, kind); });
    GameObject::SetComponentsChangedHook(&PhysicsScene::OnComponentsChanged);
    // Only the latest token counts: a copy of an older handler that outlives this install must not
    // make the scene install itself twice.
    const uint64_t install = ++s_Installs;
    auto token = std::shared_ptr<int>(new int(0), [install](int* p) {
        delete p;
        if (install == s_Installs) s_Installed = nullptr;
    });
    s_Installed = this;
    Engine& engine = Engine::Instance();
    engine.AddPhaseHandler(Phase::PhysicsWorldStep,
                           [token](float dt, float) { PhysicsScene::Get().Step(dt); });
    engine.AddPhaseHandler(Phase::PhysicsContacts, [token](float, float) { PhysicsScene::Get().Dispatch(); });
}

void PhysicsScene::Step(float dt) {
    PushTransforms();
    m_World->Step(dt);
    PullTransforms();
}

namespace {

bool Moved(Vec2 a, Vec2 b) {
    return a.x != b.x || a.y != b.y;
}

// Whether the step left a body where it was last synced, by float comparison as Moved (-0 is 0, a NaN
// is never where it was). Most moving bodies stand still on any one step, so the three comparisons
// are made without branches between them.
bool IsSyncedPose(const PhysicsWorld::Pose& pose, Vec2 position, float degrees) {
    return (pose.position.x == position.x) & (pose.position.y == position.y) & (pose.degrees == degrees);
}

// Moves the body to the transform's pose when that differs from the pose last given to it.
void TeleportIfMoved(PhysicsWorld& world, BodyId body, const Transform& t, Vec2& syncedPosition,
                     float& syncedRotation) {
    const Vec2 p = t.GetPosition().xy();
    const float r = t.GetRotationZ();
    if (!Moved(p, syncedPosition) && r == syncedRotation) return;
    world.SetTransform(body, p, r);
    syncedPosition = p;
    syncedRotation = r;
}

Vec2 AbsVec(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y)};
}

}  // namespace

void PhysicsScene::SetMoving(Rigidbody2D* rb, bool moving) {
    const auto at = std::lower_bound(m_MovingBodies.begin(), m_MovingBodies.end(), rb->m_Owner,
                                     [](const MovingBody& m, uint64_t owner) { return BySlot(m.owner, owner); });
    const bool listed = at != m_MovingBodies.end() && at->owner == rb->m_Owner;
    const auto idAt = m_MovingIds.begin() + (at - m_MovingBodies.begin());
    if (moving && !listed) {
        m_MovingBodies.insert(at, {rb->m_Owner, rb});
        m_MovingIds.insert(idAt, rb->m_Body);
        // The poses grow with the list, so that a pull in the middle of a step does not allocate.
        if (m_Poses.capacity() < m_MovingIds.capacity()) m_Poses.reserve(m_MovingIds.capacity());
    } else if (!moving && listed) {
        m_MovingBodies.erase(at);
        m_MovingIds.erase(idAt);
    }
}

// Game code moves objects through their transforms; those moves become teleports of their bodies.
// Bodies first, then colliders, each in component order.
void PhysicsScene::PushTransforms() {
    // The queues are taken whole, so a change made while they are worked off waits for the next push.
    m_Pushing.swap(m_ChangedBodies);
    std::sort(m_Pushing.begin(), m_Pushing.end(), BySlot);
    for (uint64_t owner : m_Pushing)
        if (Rigidbody2D* rb = m_Bodies.Find(owner)) PushBody(rb);
    m_Pushing.clear();
    m_StaleLayers = LayerMask::None();  // every collider whose layer moved is queued and synced below
    m_Pushing.swap(m_ChangedColliders);
    std::sort(m_Pushing.begin(), m_Pushing.end(), BySlot);
    for (uint64_t owner : m_Pushing)
        if (Collider2D* c = m_Colliders.Find(owner)) PushCollider(c);
    m_Pushing.clear();
}

void PhysicsScene::PushBody(Rigidbody2D* rb) {
    rb->m_SyncQueued = false;
    PhysicsWorld& world = *m_World;
    // A parked body is pushed when it is simulated again (it queues itself then).
    if (!world.IsValid(rb->m_Body) || !world.IsSimulated(rb->m_Body)) return;
    PlaceBody(rb);
}

void PhysicsScene::PlaceBody(Rigidbody2D* rb) {
    const Transform* t = rb->GetTransform();
    t->RefreshWorld();
    TeleportIfMoved(*m_World, rb->m_Body, *t, rb->m_SyncedPosition, rb->m_SyncedRotation);
}

void PhysicsScene::PushCollider(Collider2D* c) {
    c->m_SyncQueued = false;
    PhysicsWorld& world = *m_World;
    if (!world.IsValid(c->m_Collider)) return;  // bound again later, and brought up to date then
    const Transform* t = c->GetTransform();
    t->RefreshWorld();
    const GameObject* object = c->GetGameObject();
    if (object->GetLayer() != c->m_SyncedLayer) {
        c->m_SyncedLayer = object->GetLayer();
        world.SetLayer(c->m_Collider, c->m_SyncedLayer);
    }
    // A mirrored parent moves a child's shape to the other side of its body: the signed scale tells.
    if (Moved(c->SignedScale(), c->m_SyncedScale)) c->RefreshShape();
    if (c->m_OwnBody && world.IsValid(c->m_OwnBody))
        TeleportIfMoved(world, c->m_OwnBody, *t, c->m_SyncedPosition, c->m_SyncedRotation);
}

void PhysicsScene::PullTransforms() {
    m_World->GetPoses(m_MovingIds, m_Poses);
    // Nothing the pull calls changes the list: the transforms' watchers only queue syncs.
    const size_t count = m_MovingBodies.size();
    const MovingBody* bodies = m_MovingBodies.data();
    const PhysicsWorld::Pose* poses = m_Poses.data();
    for (size_t i = 0; i < count; ++i) {
        Rigidbody2D* rb = bodies[i].body;
        if (!IsSyncedPose(poses[i], rb->m_SyncedPosition, rb->m_SyncedRotation)) PullBody(rb, poses[i]);
    }
}

void PhysicsScene::PullBody(Rigidbody2D* rb, const PhysicsWorld::Pose& pose) {
    Transform* t = rb->GetTransform();
    m_Pulling = rb;
    t->SetPosition({pose.position.x, pose.position.y, t->GetPosition().z});
    if (pose.degrees != rb->m_SyncedRotation) t->SetRotationZ(pose.degrees);
    m_Pulling = nullptr;
    t->RefreshWorld();
    for (uint64_t owner : m_PulledRiders)
        if (const Collider2D* c = m_Colliders.Find(owner)) c->GetTransform()->RefreshWorld();
    m_PulledRiders.clear();
    // Remember what the transform reads back (a parent's matrix may round it), so that the next
    // step does not mistake the rounding for a move by game code.
    rb->m_SyncedPosition = t->GetPosition().xy();
    rb->m_SyncedRotation = t->GetRotationZ();
}

void PhysicsScene::Dispatch() {
    if (m_Dispatching) return;  // the running dispatch picks up what this call would
    m_Dispatching = true;
    // Handlers may record more events (a disabled collider's exits); they go out in later rounds.
    // The batch is swapped with the world's event vector, so the two buffers keep their storage from
    // step to step; a nested dispatch returns above and never touches it.
    for (int round = 0; round < 8 && !m_World->Events().empty(); ++round) {
        m_World->TakeEvents(m_Batch);
        for (const ContactEvent& event : m_Batch) Deliver(event);
    }
    m_Batch.clear();
    m_Dispatching = false;
}

namespace {

// Contact hooks run while contacts are being delivered and may deliver more (destroying a collider
// reports its exits at once), so the working lists below are stacks: each delivery uses the part above
// where it started and gives it back, and their storage stays from step to step (no allocation once warm).
std::vector<Component*>& ReceiverStack() {
    static std::vector<Component*> stack;
    return stack;
}

// Reusable collision records, one per nesting depth of delivery.
class CollisionScratch {
public:
    CollisionScratch() {
        static std::vector<std::unique_ptr<Collision2D>> records;
        static size_t depth = 0;
        m_Depth = &depth;
        if (records.size() <= depth) records.push_back(std::make_unique<Collision2D>());
        m_Record = records[depth++].get();
    }
    ~CollisionScratch() { --*m_Depth; }
    CollisionScratch(const CollisionScratch&) = delete;
    CollisionScratch& operator=(const CollisionScratch&) = delete;
    Collision2D& Get() { return *m_Record; }

private:
    Collision2D* m_Record;
    size_t* m_Depth;
};

// The callback each contact kind calls, in ContactKind order: triggers name the other collider,
// collisions hand over the contact details.
struct ContactCallback {
    const char* name;
    void (Component::*trigger)(Collider2D&);
    void (Component::*collision)(Collision2D&);
};
constexpr ContactCallback kContactCallbacks[] = {
    {"OnTriggerEnter2D", &Component::OnTriggerEnter2D, nullptr},
    {"OnTriggerStay2D", &Component::OnTriggerStay2D, nullptr},
    {"OnTriggerExit2D", &Component::OnTriggerExit2D, nullptr},
    {"OnCollisionEnter2D", nullptr, &Component::OnCollisionEnter2D},
    {"OnCollisionStay2D", nullptr, &Component::OnCollisionStay2D},
    {"OnCollisionExit2D", nullptr, &Component::OnCollisionExit2D},
};
static_assert(std::size(kContactCallbacks) == static_cast<size_t>(ContactKind::CollisionExit) + 1);

void FillCollision(Collision2D& collision, Collider2D* receiver, Collider2D* other, const ContactEvent& e) {
    collision.contacts.clear();
    collision.collider = other;
    collision.otherCollider = receiver;
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity = e.relativeVelocity;
    for (int i = 0; i < e.pointCount; ++i) collision.contacts.push_back({e.points[i], e.normal});
}

// Whether a component's class replaced this empty contact hook. g++ resolves a bound pointer to a
// virtual member to the final overrider, so this reads one vtable slot and calls nothing. Calling the
// empty hook would do nothing either, so a component that keeps it can be passed over.
template <typename Arg>
bool OverridesHook(Component* c, void (Component::*hook)(Arg&)) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    struct HookProbe : Component {};
    static HookProbe probe;
    using Fn = void (*)(Component*, Arg&);
    return reinterpret_cast<Fn>(c->*hook) != reinterpret_cast<Fn>(probe.*hook);
#pragma GCC diagnostic pop
#else
    (void)c;
    (void)hook;
    return true;
#endif
}

constexpr uint8_t HookBit(ContactKind kind) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(kind));
}

// The contact hooks the component's class replaced, a bit per ContactKind.
uint8_t HooksOf(Component* c) {
    uint8_t hooks = 0;
    for (size_t kind = 0; kind < std::size(kContactCallbacks); ++kind) {
        const ContactCallback& callback = kContactCallbacks[kind];
        const bool replaced =
            callback.trigger ? OverridesHook(c, callback.trigger) : OverridesHook(c, callback.collision);
        if (replaced) hooks |= HookBit(static_cast<ContactKind>(kind));
    }
    return hooks;
}

}  // namespace

template <typename F>
void PhysicsScene::ForHearers(Collider2D* receiver, ContactKind kind, F call) {
    std::vector<Component*>& stack = ReceiverStack();
    const uint8_t bit = HookBit(kind);
    // The body's object as the delivery starts: a hook that puts the collider on another body does
    // not change where this delivery goes.
    GameObject* const bodyObject = receiver->BodyObjectElsewhere();
    for (const bool onBodyObject : {false, true}) {
        if (onBodyObject && !bodyObject) break;
        // Taken before the first call: a hook may add or remove components (the scene then finds the
        // hearers again, in time for the next object), and those it adds to this object are not called.
        const size_t first = stack.size();
        if (onBodyObject && receiver->BodyObjectElsewhere() != bodyObject) {
            for (const auto& c : bodyObject->GetAllComponents())
                if ((HooksOf(c.get()) & bit) != 0) stack.push_back(c.get());
        } else {
            for (const Collider2D::Hearer& h : HearersOf(receiver)) {
                if (h.onBodyObject != onBodyObject || (h.hooks & bit) == 0) continue;
                if (Component* c = h.component.Get()) stack.push_back(c);
            }
        }
        const size_t last = stack.size();
        for (size_t i = first; i < last; ++i)
            if (!stack[i]->IsDestroyed()) call(stack[i]);
        stack.resize(first);
    }
}

namespace {

void DeliverTo(Collider2D* receiver, Collider2D* other, const ContactEvent& e) {
    if (receiver->IsDestroyed()) return;
    const ContactCallback& callback = kContactCallbacks[static_cast<size_t>(e.kind)];
    if (callback.trigger) {
        PhysicsScene::ForHearers(receiver, e.kind, [&](Component* c) {
            Engine::Guard(c, callback.name, [&] { (c->*callback.trigger)(*other); });
        });
        return;
    }
    CollisionScratch scratch;
    Collision2D& collision = scratch.Get();
    FillCollision(collision, receiver, other, e);
    PhysicsScene::ForHearers(receiver, e.kind, [&](Component* c) {
        Engine::Guard(c, callback.name, [&] { (c->*callback.collision)(collision); });
    });
}

}  // namespace

// Both sides hear of the contact; a side whose component is already gone cannot be named to the
// other and is skipped. Half the contacts reach a side none of whose components has the hook (a
// bullet's body, the ground): it is passed over before its view of the event is made.
void PhysicsScene::Deliver(const ContactEvent& event) {
    Collider2D* self = m_Colliders.Find(event.selfOwner);
    Collider2D* other = m_Colliders.Find(event.otherOwner);
    if (!self || !other) return;
    if (Hears(self, event.kind)) DeliverTo(self, other, event);
    if (Hears(other, event.kind)) DeliverTo(other, self, event.Swapped());
}

// Found when first needed and kept until ForgetHooks. A component destroyed but not yet taken off
// may still count, which only costs a delivery nobody hears. Enabling or disabling components changes
// nothing: disabled components hear contacts as well.
uint8_t PhysicsScene::HooksHeard(Collider2D* c) {
    HearersOf(c);
    return c->m_HooksHeard;
}

const std::vector<Collider2D::Hearer>& PhysicsScene::HearersOf(Collider2D* c) {
    if (!c->m_HooksKnown) {
        FindHearers(c);
        c->m_HooksKnown = true;
    }
    return c->m_Hearers;
}

// The live components of the receiver's objects that replaced some contact hook, in delivery order.
void PhysicsScene::FindHearers(Collider2D* receiver) {
    receiver->m_Hearers.clear();
    uint8_t heard = 0;
    GameObject* objects[2] = {receiver->GetGameObject(), receiver->BodyObjectElsewhere()};
    for (int i = 0; i < 2; ++i) {
        if (!objects[i]) continue;
        for (const auto& c : objects[i]->GetAllComponents()) {
            if (c->IsDestroyed()) continue;
            const uint8_t hooks = HooksOf(c.get());
            if (hooks == 0) continue;
            receiver->m_Hearers.push_back({Handle<Component>(c.get()), hooks, i == 1});
            heard |= hooks;
        }
    }
    receiver->m_HooksHeard = heard;
}

// At delivery a component attached by an earlier handler of the same dispatch already counts.
bool PhysicsScene::Hears(Collider2D* receiver, ContactKind kind) {
    return !receiver->IsDestroyed() && (HooksHeard(receiver) & HookBit(kind)) != 0;
}

void PhysicsScene::ForgetHooks(Collider2D* c) {
    c->m_HooksKnown = false;
    if (m_World) m_World->ForgetStaysHeard(c->m_Collider);
}

// The world asks about a collider it has not been told of (new, or forgotten) while it makes the stays
// of a step, so that it makes only those someone hears; from then on it reads the answer it is told.
bool PhysicsScene::OwnerHearsStays(uint64_t owner, ContactKind kind) {
    Collider2D* c = m_Colliders.Find(owner);
    if (!c || c->IsDestroyed()) return false;
    const uint8_t heard = HooksHeard(c);
    m_World->TellStaysHeard(c->m_Collider, (heard & HookBit(ContactKind::TriggerStay)) != 0,
                            (heard & HookBit(ContactKind::CollisionStay)) != 0);
    return (heard & HookBit(kind)) != 0;
}

// A component joined or left the object: its colliders, and those riding on children of its bodies,
// have other receivers' hooks now.
void PhysicsScene::OnComponentsChanged(GameObject& object) {
    PhysicsScene& scene = Instance();
    for (const auto& component : object.GetAllComponents()) {
        if (Collider2D* c = ComponentCast<Collider2D>(component.get())) {
            scene.ForgetHooks(c);
        } else if (const Rigidbody2D* rb = ComponentCast<Rigidbody2D>(component.get())) {
            for (const Handle<Collider2D>& h : rb->m_Attached)
                if (Collider2D* rider = h.Get(); rider && rider->m_BodyElsewhere) scene.ForgetHooks(rider);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Value helpers

ContactPoint2D Collision2D::GetContact(int index) const {
    return index >= 0 && index < contactCount() ? contacts[index] : ContactPoint2D{};
}
GameObject* Collision2D::gameObject() const {
    return collider ? collider->GetGameObject() : nullptr;
}
Transform* Collision2D::transform() const {
    return collider ? collider->GetTransform() : nullptr;
}
Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? collider->GetTransform() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Physics2D

namespace {

// Queries test the layer the collider's object has now: game code often moves an object to a layer
// and queries in the same frame, before the next step copies the layer into the world. So the world is
// asked for the mask plus the layers it still holds moved colliders under, and the answers are
// filtered by the objects' own layers.
LayerMask WorldMask(LayerMask mask) {
    return PhysicsScene::Get().WorldMaskFor(mask);
}

bool OnMask(const Collider2D* c, LayerMask mask) {
    return c && mask.Contains(c->GetLayer());
}

RaycastHit2D ToHit(const RaycastHit& hit, LayerMask mask) {
    RaycastHit2D out;
    out.collider = PhysicsScene::Get().ColliderByOwner(hit.owner);
    if (!OnMask(out.collider, mask)) return {};
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.fraction = hit.fraction;
    return out;
}

void ToHits(const std::vector<RaycastHit>& hits, LayerMask mask, std::vector<RaycastHit2D>& out) {
    out.clear();
    for (const RaycastHit& hit : hits)
        if (RaycastHit2D h = ToHit(hit, mask)) out.push_back(h);
}

RaycastHit2D FirstHit(const std::vector<RaycastHit>& hits, LayerMask mask) {
    for (const RaycastHit& hit : hits)
        if (RaycastHit2D h = ToHit(hit, mask)) return h;
    return {};
}

void ToColliders(const std::vector<ColliderId>& ids, LayerMask mask, std::vector<Collider2D*>& out) {
    out.clear();
    for (ColliderId id : ids)
        if (Collider2D* c = Physics2D::FindCollider(id); OnMask(c, mask)) out.push_back(c);
}

Collider2D* FirstCollider(const std::vector<ColliderId>& ids, LayerMask mask) {
    for (ColliderId id : ids)
        if (Collider2D* c = Physics2D::FindCollider(id); OnMask(c, mask)) return c;
    return nullptr;
}

// The world's answers before they are turned into components: the game queries on every physics step,
// so they go through lists kept warm (queries run on the main thread only and call no game code).
std::vector<RaycastHit>& HitScratch() {
    static std::vector<RaycastHit> hits;
    return hits;
}
std::vector<ColliderId>& IdScratch() {
    static std::vector<ColliderId> found;
    return found;
}

// A vector-answering query by its list-filling form.
template <typename T, typename Fill>
std::vector<T> Collect(Fill fill) {
    std::vector<T> out;
    fill(out);
    return out;
}

}  // namespace

PhysicsWorld& Physics2D::World() {
    return PhysicsScene::Get().World();
}

Collider2D* Physics2D::FindCollider(ColliderId id) {
    PhysicsScene& scene = PhysicsScene::Get();
    return scene.World().IsValid(id) ? scene.ColliderByOwner(scene.World().GetColliderOwner(id)) : nullptr;
}

void Physics2D::DispatchContacts() {
    PhysicsScene::Get().Dispatch();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    World().RaycastAll(origin, direction, distance, WorldMask(mask), HitScratch());
    return FirstHit(HitScratch(), mask);
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return Collect<RaycastHit2D>([&](auto& out) { RaycastAll(origin, direction, distance, mask, out); });
}
void Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit2D>& hits) {
    World().RaycastAll(origin, direction, distance, WorldMask(mask), HitScratch());
    ToHits(HitScratch(), mask, hits);
}
RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                LayerMask mask) {
    World().BoxCastAll(origin, size, angle, direction, distance, WorldMask(mask), HitScratch());
    return FirstHit(HitScratch(), mask);
}
std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, LayerMask mask) {
    return Collect<RaycastHit2D>([&](auto& out) { BoxCastAll(origin, size, angle, direction, distance, mask, out); });
}
void Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit2D>& hits) {
    World().BoxCastAll(origin, size, angle, direction, distance, WorldMask(mask), HitScratch());
    ToHits(HitScratch(), mask, hits);
}
RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   LayerMask mask) {
    World().CircleCastAll(origin, radius, direction, distance, WorldMask(mask), HitScratch());
    return FirstHit(HitScratch(), mask);
}
std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   LayerMask mask) {
    return Collect<RaycastHit2D>([&](auto& out) { CircleCastAll(origin, radius, direction, distance, mask, out); });
}
void Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                              std::vector<RaycastHit2D>& hits) {
    World().CircleCastAll(origin, radius, direction, distance, WorldMask(mask), HitScratch());
    ToHits(HitScratch(), mask, hits);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    World().OverlapBoxAll(center, size, angle, WorldMask(mask), IdScratch());
    return FirstCollider(IdScratch(), mask);
}
void Physics2D::OverlapBoxFirstOfEach(Vec2 center, Vec2 size, float angle, std::span<const LayerMask> masks,
                                      std::span<Collider2D*> firsts) {
    const size_t count = std::min(masks.size(), firsts.size());
    LayerMask all;
    for (LayerMask mask : masks) all = all | mask;
    // What the query under each mask alone would have found, in the same order: the colliders the
    // world holds under its layers (the mask with the layers not yet copied into it), of which the
    // first whose object is on them now. One pass answers every mask, reading each collider once.
    PhysicsScene& scene = PhysicsScene::Get();
    const LayerMask notYetCopied = scene.WorldMaskFor(LayerMask{});
    PhysicsWorld& world = scene.World();
    std::vector<ColliderId>& found = IdScratch();
    world.OverlapBoxAll(center, size, angle, all | notYetCopied, found);
    for (size_t i = 0; i < count; ++i) firsts[i] = nullptr;
    size_t open = count;
    for (ColliderId id : found) {
        if (open == 0) break;
        const int layer = world.GetLayer(id);
        Collider2D* collider = nullptr;
        bool looked = false;
        for (size_t i = 0; i < count; ++i) {
            if (firsts[i] || !(masks[i] | notYetCopied).Contains(layer)) continue;
            if (!looked) {
                collider = scene.ColliderByOwner(world.GetColliderOwner(id));
                looked = true;
            }
            if (OnMask(collider, masks[i])) {
                firsts[i] = collider;
                --open;
            }
        }
    }
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    return Collect<Collider2D*>([&](auto& out) { OverlapBoxAll(center, size, angle, mask, out); });
}
void Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>& found) {
    World().OverlapBoxAll(center, size, angle, WorldMask(mask), IdScratch());
    ToColliders(IdScratch(), mask, found);
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    World().OverlapCircleAll(center, radius, WorldMask(mask), IdScratch());
    return FirstCollider(IdScratch(), mask);
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    return Collect<Collider2D*>([&](auto& out) { OverlapCircleAll(center, radius, mask, out); });
}
void Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& found) {
    World().OverlapCircleAll(center, radius, WorldMask(mask), IdScratch());
    ToColliders(IdScratch(), mask, found);
}
Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    World().OverlapPointAll(point, WorldMask(mask), IdScratch());
    return FirstCollider(IdScratch(), mask);
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    return Collect<Collider2D*>([&](auto& out) { OverlapPointAll(point, mask, out); });
}
void Physics2D::OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& found) {
    World().OverlapPointAll(point, WorldMask(mask), IdScratch());
    ToColliders(IdScratch(), mask, found);
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D* collider, LayerMask mask) {
    return Collect<Collider2D*>([&](auto& out) { OverlapCollider(collider, mask, out); });
}
void Physics2D::OverlapCollider(const Collider2D* collider, LayerMask mask, std::vector<Collider2D*>& found) {
    found.clear();
    if (!Object::IsAlive(collider)) return;
    World().OverlapCollider(collider->GetColliderId(), WorldMask(mask), IdScratch());
    ToColliders(IdScratch(), mask, found);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!Object::IsAlive(a) || !Object::IsAlive(b)) return;
    World().IgnoreCollision(a->GetColliderId(), b->GetColliderId(), ignore);
}
bool Physics2D::GetIgnoreCollision(Collider2D* a, Collider2D* b) {
    if (!Object::IsAlive(a) || !Object::IsAlive(b)) return false;
    return World().IsIgnoringCollision(a->GetColliderId(), b->GetColliderId());
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    World().SetLayerCollision(a, b, !ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return !World().GetLayerCollision(a, b);
}

// ---------------------------------------------------------------------------------------------------
// Rigidbody2D

void Rigidbody2D::Awake() {
    PhysicsScene& scene = PhysicsScene::Get();
    m_Owner = scene.Register(this);
    const Transform* t = GetTransform();
    BodyDef def;
    def.type = m_BodyType;
    def.position = t->GetPosition().xy();
    def.rotation = t->GetRotationZ();
    def.gravityScale = m_GravityScale;
    def.mass = m_Mass;
    def.useAutoMass = m_UseAutoMass;
    def.linearDrag = m_LinearDrag;
    def.angularDrag = m_AngularDrag;
    def.constraints = m_Constraints;
    def.continuous = m_Continuous;
    def.simulated = m_Simulated;
    def.owner = m_Owner;
    m_Body = scene.World().CreateBody(def);
    NoteBodyState();
    m_SyncedPosition = def.position;
    m_SyncedRotation = def.rotation;
    GetTransform()->AddWatcher(this);
    t->RefreshWorld();
    UpdateMoving();
    // Colliders that woke before this body (earlier on the object, or a static collider below it)
    // move onto it.
    for (Collider2D* c : GetGameObject()->GetComponentsInChildren<Collider2D>(true)) {
        if (c->m_Owner == 0 || c->GetGameObject()->GetComponentInParent<Rigidbody2D>() != this) continue;
        c->Unbind(false);
        c->Bind();
    }
}

void Rigidbody2D::UpdateSimulation() {
    PhysicsWorld& world = Physics2D::World();
    const bool on = m_Simulated && GetGameObject()->activeInHierarchy() && enabled();
    // A body switched on where its object stands now enters the broadphase once, instead of at its
    // old place and then again at the next push (a pooled bullet fired anew, say).
    if (on && world.IsValid(m_Body) && !world.IsSimulated(m_Body)) PhysicsScene::Get().PlaceBody(this);
    world.SetSimulated(m_Body, on);
    NoteBodyState();
    UpdateMoving();
    // Moves made while it was parked were not pushed.
    PhysicsScene::Get().QueueSync(this);
}

void Rigidbody2D::NoteBodyState() {
    const PhysicsWorld& world = Physics2D::World();
    m_HasBody = world.IsValid(m_Body);
    m_BodySimulated = m_HasBody && world.IsSimulated(m_Body);
}

void Rigidbody2D::UpdateMoving() {
    const PhysicsWorld& world = Physics2D::World();
    const bool moving = world.IsValid(m_Body) && world.IsSimulated(m_Body) && world.GetBodyType(m_Body) != BodyType::Static;
    PhysicsScene::Get().SetMoving(this, moving);
}

void Rigidbody2D::OnTransformChanged() {
    PhysicsScene::Get().QueueSync(this);
}

void Rigidbody2D::OnEnable() {
    UpdateSimulation();
}

void Rigidbody2D::OnDisable() {
    Physics2D::World().SetSimulated(m_Body, false);
    NoteBodyState();
    UpdateMoving();
}

void Rigidbody2D::OnDestroy() {
    PhysicsScene& scene = PhysicsScene::Get();
    GetTransform()->RemoveWatcher(this);
    scene.SetMoving(this, false);
    std::vector<Collider2D*> survivors;
    for (const Handle<Collider2D>& h : m_Attached) {
        Collider2D* c = h.Get();
        if (!c) continue;
        c->m_Collider = {};  // destroyed with the body
        c->SetRigidbody(nullptr);
        survivors.push_back(c);
    }
    m_Attached.clear();
    scene.World().DestroyBody(m_Body);
    m_Body = {};
    NoteBodyState();
    scene.Dispatch();
    scene.Unregister(this, m_Owner);
    for (Collider2D* c : survivors) c->Bind();  // they stay in the world as static colliders
}

void Rigidbody2D::SetBodyType(BodyType type) {
    m_BodyType = type;
    Physics2D::World().SetBodyType(m_Body, type);
    UpdateMoving();
}

Vec2 Rigidbody2D::velocity() const {
    return Physics2D::World().GetVelocity(m_Body);
}
void Rigidbody2D::SetVelocity(Vec2 value) {
    Physics2D::World().SetVelocity(m_Body, value);
}
float Rigidbody2D::angularVelocity() const {
    return Physics2D::World().GetAngularVelocity(m_Body);
}
void Rigidbody2D::SetAngularVelocity(float value) {
    Physics2D::World().SetAngularVelocity(m_Body, value);
}

void Rigidbody2D::SetGravityScale(float value) {
    m_GravityScale = value;
    Physics2D::World().SetGravityScale(m_Body, value);
}

float Rigidbody2D::mass() const {
    return m_Body ? Physics2D::World().GetMass(m_Body) : m_Mass;
}

void Rigidbody2D::SetMass(float value) {
    m_Mass = value;
    Physics2D::World().SetMass(m_Body, value);
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    m_UseAutoMass = value;
    Physics2D::World().SetUseAutoMass(m_Body, value);
}

void Rigidbody2D::SetLinearDrag(float value) {
    m_LinearDrag = value;
    Physics2D::World().SetLinearDrag(m_Body, value);
}

void Rigidbody2D::SetConstraints(BodyConstraints value) {
    m_Constraints = value;
    Physics2D::World().SetConstraints(m_Body, value);
}

void Rigidbody2D::SetContinuous(bool value) {
    m_Continuous = value;
    Physics2D::World().SetContinuous(m_Body, value);
}

Vec2 Rigidbody2D::position() const {
    return m_Body ? Physics2D::World().GetPosition(m_Body) : GetTransform()->GetPosition().xy();
}

void Rigidbody2D::SetPosition(Vec2 value) {
    Transform* t = GetTransform();
    t->SetPosition({value.x, value.y, t->GetPosition().z});
    Physics2D::World().SetPosition(m_Body, value);
    t->RefreshWorld();
    m_SyncedPosition = t->GetPosition().xy();
}

float Rigidbody2D::rotation() const {
    return Physics2D::World().GetRotation(m_Body);
}

void Rigidbody2D::SetRotation(float degrees) {
    GetTransform()->SetRotationZ(degrees);
    Physics2D::World().SetRotation(m_Body, degrees);
    GetTransform()->RefreshWorld();
    m_SyncedRotation = GetTransform()->GetRotationZ();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    Physics2D::World().AddForce(m_Body, force, mode);
}
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode mode) {
    Physics2D::World().AddForceAtPosition(m_Body, force, point, mode);
}
void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
    Physics2D::World().AddTorque(m_Body, torque, mode);
}
bool Rigidbody2D::IsAwake() const {
    return Physics2D::World().IsAwake(m_Body);
}
void Rigidbody2D::WakeUp() {
    Physics2D::World().WakeUp(m_Body);
}
void Rigidbody2D::Sleep() {
    Physics2D::World().Sleep(m_Body);
}

void Rigidbody2D::SetFriction(float friction) {
    m_Friction = friction;
    // Straight over the handles: enemies set it on every physics step, and a list would be built each time.
    for (const Handle<Collider2D>& h : m_Attached)
        if (Collider2D* c = h.Get(); c && !c->m_HasMaterial) Physics2D::World().SetFriction(c->m_Collider, friction);
}

void Rigidbody2D::SetBounciness(float bounciness) {
    m_Bounciness = bounciness;
    for (const Handle<Collider2D>& h : m_Attached)
        if (Collider2D* c = h.Get(); c && !c->m_HasMaterial)
            Physics2D::World().SetBounciness(c->m_Collider, bounciness);
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    std::vector<Collider2D*> out;
    for (const Handle<Collider2D>& h : m_Attached)
        if (Collider2D* c = h.Get()) out.push_back(c);
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Collider2D

void Collider2D::Awake() {
    m_Owner = PhysicsScene::Get().Register(this);
    GetTransform()->AddWatcher(this);
    Bind();
}

void Collider2D::OnTransformChanged() {
    PhysicsScene& scene = PhysicsScene::Get();
    if (GetLayer() != m_SyncedLayer) {
        scene.MarkStaleLayer(m_SyncedLayer);
    } else if (scene.TakePulledMove(this)) {
        return;
    }
    scene.QueueSync(this);
}

Transform* Collider2D::BodyTransform() const {
    if (Rigidbody2D* rb = m_Rigidbody.Get()) return rb->GetTransform();
    return GetTransform();
}

void Collider2D::Bind() {
    PhysicsWorld& world = Physics2D::World();
    Rigidbody2D* rb = GetGameObject()->GetComponentInParent<Rigidbody2D>();
    if (rb && !rb->m_Body) return;  // that body takes this collider when it wakes
    BodyId body;
    if (rb) {
        body = rb->m_Body;
        SetRigidbody(rb);
        rb->m_Attached.push_back(this);
    } else {
        BodyDef def;
        def.type = BodyType::Static;
        def.position = GetTransform()->GetPosition().xy();
        def.rotation = GetTransform()->GetRotationZ();
        m_OwnBody = world.CreateBody(def);
        m_SyncedPosition = def.position;
        m_SyncedRotation = def.rotation;
        body = m_OwnBody;
    }
    GetTransform()->RefreshWorld();
    m_SyncedLayer = GetLayer();
    m_SyncedScale = SignedScale();
    m_Collider = world.CreateCollider(body, MakeDef());
    ReportShapeProblem();
    PhysicsScene::MakeRoomForHearers(this);
}

void Collider2D::Unbind(bool dispatchExits) {
    PhysicsWorld& world = Physics2D::World();
    world.DestroyCollider(m_Collider);
    world.DestroyBody(m_OwnBody);
    m_Collider = {};
    m_OwnBody = {};
    if (Rigidbody2D* rb = m_Rigidbody.Get()) {
        auto& list = rb->m_Attached;
        list.erase(std::remove(list.begin(), list.end(), Handle<Collider2D>(this)), list.end());
    }
    SetRigidbody(nullptr);
    if (dispatchExits) Physics2D::DispatchContacts();
}

ColliderDef Collider2D::MakeDef() const {
    ColliderDef def;
    def.shape = LocalShape();
    def.isTrigger = m_IsTrigger;
    def.enabled = enabled() && GetGameObject()->activeInHierarchy();
    def.friction = friction();
    def.bounciness = bounciness();
    def.density = m_Density;
    def.layer = GetLayer();
    def.oneWay = m_OneWay;
    def.oneWayArc = m_OneWayArc;
    def.owner = m_Owner;
    return def;
}

int Collider2D::GetLayer() const {
    const int layer = GetGameObject()->GetLayer();
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

void Collider2D::UpdateEnabled() {
    Physics2D::World().SetEnabled(m_Collider, enabled() && GetGameObject()->activeInHierarchy());
}

void Collider2D::OnEnable() {
    UpdateEnabled();
}

void Collider2D::OnDisable() {
    Physics2D::World().SetEnabled(m_Collider, false);
}

void Collider2D::OnDestroy() {
    GetTransform()->RemoveWatcher(this);
    Unbind(true);
    PhysicsScene::Get().Unregister(this, m_Owner);
}

void Collider2D::RefreshShape() {
    m_SyncedScale = SignedScale();
    Physics2D::World().SetShape(m_Collider, LocalShape());
    ReportShapeProblem();
}

void Collider2D::ReportShapeProblem() const {
    const char* problem = Physics2D::World().ShapeProblem(m_Collider);
    if (!problem) return;
    // An object scaled (nearly) flat is hidden on purpose: an enemy's appear squashes its skeleton for a
    // moment, a bullet grows in from nothing. Its colliders simply have no area until it unfolds.
    constexpr float kFlat = 0.01f;
    const Vec2 scale = AbsScale();
    if (scale.x < kFlat || scale.y < kFlat) return;
    LogWarning("collider on '{}' has no shape in the world: {}", GetGameObject()->GetName(), problem);
}

Vec2 Collider2D::SignedScale() const {
    return GetTransform()->GetLossyScale().xy();
}

Vec2 Collider2D::AbsScale() const {
    return AbsVec(GetTransform()->GetLossyScale());
}

Vec2 Collider2D::ToBodyFrame(Vec2 localPoint) const {
    const Vec2 world = GetTransform()->TransformPoint(Vec3(localPoint)).xy();
    const Transform* body = BodyTransform();
    const Vec2 d = world - body->GetPosition().xy();
    const float a = -body->GetRotationZ() * kDeg2Rad;
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

float Collider2D::AngleInBodyFrame() const {
    return GetTransform()->GetRotationZ() - BodyTransform()->GetRotationZ();
}

void Collider2D::SetTrigger(bool value) {
    m_IsTrigger = value;
    Physics2D::World().SetTrigger(m_Collider, value);
}

void Collider2D::SetOffset(Vec2 value) {
    m_Offset = value;
    RefreshShape();
}

float Collider2D::friction() const {
    const Rigidbody2D* rb = m_Rigidbody.Get();
    return m_HasMaterial || !rb ? m_Friction : rb->m_Friction;
}

void Collider2D::SetFriction(float value) {
    m_HasMaterial = true;
    m_Friction = value;
    if (const Rigidbody2D* rb = m_Rigidbody.Get()) m_Bounciness = rb->m_Bounciness;
    Physics2D::World().SetFriction(m_Collider, value);
}

float Collider2D::bounciness() const {
    const Rigidbody2D* rb = m_Rigidbody.Get();
    return m_HasMaterial || !rb ? m_Bounciness : rb->m_Bounciness;
}

void Collider2D::SetBounciness(float value) {
    if (!m_HasMaterial) m_Friction = friction();
    m_HasMaterial = true;
    m_Bounciness = value;
    Physics2D::World().SetBounciness(m_Collider, value);
}

void Collider2D::SetDensity(float value) {
    m_Density = value;
    Physics2D::World().SetDensity(m_Collider, value);
}

void Collider2D::SetOneWay(bool value) {
    m_OneWay = value;
    Physics2D::World().SetOneWay(m_Collider, value, m_OneWayArc);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return m_Rigidbody.Get();
}

void Collider2D::SetRigidbody(Rigidbody2D* rb) {
    m_Rigidbody = rb;
    m_BodyElsewhere = rb && rb->GetGameObject() != GetGameObject();
    PhysicsScene::Instance().ForgetHooks(this);  // the body's object may hold other hooks
}

GameObject* Collider2D::BodyObjectElsewhere() const {
    if (!m_BodyElsewhere) return nullptr;  // no body, or one on this object whether it is still alive or not
    const Rigidbody2D* rb = m_Rigidbody.Get();
    return rb ? rb->GetGameObject() : nullptr;
}
Rect Collider2D::bounds() const {
    return Physics2D::World().GetBounds(m_Collider);
}
Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    return Physics2D::World().ClosestPoint(m_Collider, point);
}

std::vector<Collider2D*> Collider2D::OverlapCollider(LayerMask mask) const {
    return Physics2D::OverlapCollider(this, mask);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    for (ColliderId id : Physics2D::World().OverlapPointAll(point))
        if (id == m_Collider) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return Physics2D::World().IsTouching(m_Collider, other.m_Collider);
}

// ---------------------------------------------------------------------------------------------------
// Collider kinds

ColliderShape BoxCollider2D::LocalShape() const {
    const Vec2 scale = AbsScale();
    return ColliderShape::Box({m_Size.x * scale.x, m_Size.y * scale.y}, ToBodyFrame(m_Offset),
                              AngleInBodyFrame());
}

void BoxCollider2D::SetSize(Vec2 value) {
    m_Size = value;
    RefreshShape();
}

ColliderShape CircleCollider2D::LocalShape() const {
    const Vec2 scale = AbsScale();
    return ColliderShape::Circle(m_Radius * std::max(scale.x, scale.y), ToBodyFrame(m_Offset));
}

void CircleCollider2D::SetRadius(float value) {
    m_Radius = value;
    RefreshShape();
}

ColliderShape CapsuleCollider2D::LocalShape() const {
    const Vec2 scale = AbsScale();
    CapsuleDirection direction = m_Direction;
    const float quarterTurns = std::round(AngleInBodyFrame() / 90.0f);
    if (static_cast<int>(std::fabs(quarterTurns)) % 2 == 1)  // turned on its side
        direction = direction == CapsuleDirection::Vertical ? CapsuleDirection::Horizontal
                                                            : CapsuleDirection::Vertical;
    Vec2 size{m_Size.x * scale.x, m_Size.y * scale.y};
    if (direction != m_Direction) std::swap(size.x, size.y);
    return ColliderShape::Capsule(size, direction, ToBodyFrame(m_Offset));
}

void CapsuleCollider2D::SetSize(Vec2 value) {
    m_Size = value;
    RefreshShape();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection value) {
    m_Direction = value;
    RefreshShape();
}

ColliderShape PolygonCollider2D::LocalShape() const {
    std::vector<Vec2> points;
    for (Vec2 p : m_Points) points.push_back(ToBodyFrame(p + m_Offset));
    return ColliderShape::Polygon(std::move(points));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    m_Points = std::move(points);
    RefreshShape();
}

ColliderShape EdgeCollider2D::LocalShape() const {
    std::vector<Vec2> points;
    for (Vec2 p : m_Points) points.push_back(ToBodyFrame(p + m_Offset));
    return ColliderShape::Edge(std::move(points));
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    m_Points = std::move(points);
    RefreshShape();
}

// ---------------------------------------------------------------------------------------------------
// FixedJoint2D

void FixedJoint2D::Build() {
    const Rigidbody2D* rb = GetGameObject()->GetComponent<Rigidbody2D>();
    if (!rb || !rb->GetBodyId()) {
        LogError("FixedJoint2D on '{}' needs a Rigidbody2D on the same object", GetName());
        return;
    }
    FixedJointDef def;
    const Rigidbody2D* connected = m_ConnectedBody.Get();
    def.connectedBody = connected ? connected->GetBodyId() : BodyId{};
    def.anchor = m_Anchor;
    def.connectedAnchor = m_ConnectedAnchor;
    def.autoConfigureConnectedAnchor = m_AutoConfigureConnectedAnchor;
    def.enableCollision = m_EnableCollision;
    def.frequency = m_Frequency;
    def.dampingRatio = m_DampingRatio;
    m_Joint = Physics2D::World().CreateFixedJoint(rb->GetBodyId(), def);
    m_ConnectedAnchor = Physics2D::World().GetJointDef(m_Joint).connectedAnchor;
}

void FixedJoint2D::OnEnable() {
    PhysicsWorld& world = Physics2D::World();
    if (!world.IsValid(m_Joint)) {
        Build();
        return;
    }
    world.SetJointAutoConfigure(m_Joint, m_AutoConfigureConnectedAnchor);
    world.SetJointEnabled(m_Joint, true);
    m_ConnectedAnchor = world.GetJointDef(m_Joint).connectedAnchor;
}

void FixedJoint2D::OnDisable() {
    Physics2D::World().SetJointEnabled(m_Joint, false);
}

void FixedJoint2D::OnDestroy() {
    Physics2D::World().DestroyJoint(m_Joint);
    m_Joint = {};
}

void FixedJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
    m_AutoConfigureConnectedAnchor = value;
    Physics2D::World().SetJointAutoConfigure(m_Joint, value);
}

void FixedJoint2D::SetConnectedAnchor(Vec2 value) {
    m_ConnectedAnchor = value;
    m_AutoConfigureConnectedAnchor = false;
    Physics2D::World().SetJointConnectedAnchor(m_Joint, value);
}

Vec2 FixedJoint2D::connectedAnchor() const {
    return Physics2D::World().IsValid(m_Joint) ? Physics2D::World().GetJointDef(m_Joint).connectedAnchor
                                               : m_ConnectedAnchor;
}

void FixedJoint2D::SetConnectedBody(Rigidbody2D* body) {
    m_ConnectedBody = body;
    PhysicsWorld& world = Physics2D::World();
    if (!world.IsValid(m_Joint)) return;
    const bool on = world.IsJointEnabled(m_Joint);
    world.DestroyJoint(m_Joint);
    m_Joint = {};
    if (on) Build();
}

// ---------------------------------------------------------------------------------------------------
// Registration

namespace {

template <typename T>
ComponentTypeBuilder<T> RegisterCollider(const char* name) {
    return RegisterComponent<T>(name)
        .Field("m_IsTrigger", &Collider2D::m_IsTrigger)
        .Field("m_Offset", &Collider2D::m_Offset)
        .Field("m_Density", &Collider2D::m_Density)
        .Field("m_HasMaterial", &Collider2D::m_HasMaterial)
        .Field("m_Friction", &Collider2D::m_Friction)
        .Field("m_Bounciness", &Collider2D::m_Bounciness)
        .Field("m_OneWay", &Collider2D::m_OneWay)
        .Field("m_OneWayArc", &Collider2D::m_OneWayArc);
}

}  // namespace

void RegisterPhysicsComponents() {
    // Once: loaded templates keep pointers to the registered type records.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterComponent<Rigidbody2D>("Rigidbody2D")
        .Field("m_BodyType", &Rigidbody2D::m_BodyType)
        .Field("m_Simulated", &Rigidbody2D::m_Simulated)
        .Field("m_Mass", &Rigidbody2D::m_Mass)
        .Field("m_UseAutoMass", &Rigidbody2D::m_UseAutoMass)
        .Field("m_LinearDrag", &Rigidbody2D::m_LinearDrag)
        .Field("m_AngularDrag", &Rigidbody2D::m_AngularDrag)
        .Field("m_GravityScale", &Rigidbody2D::m_GravityScale)
        .Field("m_Constraints", &Rigidbody2D::m_Constraints)
        .Field("m_Continuous", &Rigidbody2D::m_Continuous)
        .Field("m_Friction", &Rigidbody2D::m_Friction)
        .Field("m_Bounciness", &Rigidbody2D::m_Bounciness);
    RegisterCollider<BoxCollider2D>("BoxCollider2D").Field("m_Size", &BoxCollider2D::m_Size);
    RegisterCollider<CircleCollider2D>("CircleCollider2D").Field("m_Radius", &CircleCollider2D::m_Radius);
    RegisterCollider<CapsuleCollider2D>("CapsuleCollider2D")
        .Field("m_Size", &CapsuleCollider2D::m_Size)
        .Field("m_Direction", &CapsuleCollider2D::m_Direction);
    RegisterCollider<PolygonCollider2D>("PolygonCollider2D").Field("m_Points", &PolygonCollider2D::m_Points);
    RegisterCollider<EdgeCollider2D>("EdgeCollider2D").Field("m_Points", &EdgeCollider2D::m_Points);
    RegisterComponent<FixedJoint2D>("FixedJoint2D")
        .Field("m_ConnectedBody", &FixedJoint2D::m_ConnectedBody)
        .Field("m_Anchor", &FixedJoint2D::m_Anchor)
        .Field("m_ConnectedAnchor", &FixedJoint2D::m_ConnectedAnchor)
        .Field("m_AutoConfigureConnectedAnchor", &FixedJoint2D::m_AutoConfigureConnectedAnchor)
        .Field("m_EnableCollision", &FixedJoint2D::m_EnableCollision)
        .Field("m_Frequency", &FixedJoint2D::m_Frequency)
        .Field("m_DampingRatio", &FixedJoint2D::m_DampingRatio);
}

}  // namespace engine

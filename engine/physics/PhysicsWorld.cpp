/*
 * Keeps a Box2D world behind generation-checked handles: bodies, colliders and joints live in slot
 * vectors, and a call first resolves its handle to a slot, then works on the Box2D object that
 * slot points to. Step advances the world, after which stays are emitted and parked pairs aged;
 * events pile up until TakeEvents collects them. Switched-off bodies without joints are moved to a
 * second world that is not stepped. Because moving, reshaping or rejoining makes new Box2D
 * objects, the slots hold the lasting state and the objects are rebuilt from it. Structural
 * changes are refused while the world is stepping.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/LibraryStepParts.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Floor for a body's mass. SetMass falls back to it for unusable values and ApplyMass raises
// smaller ones to it, so a dynamic body with a set mass keeps a finite inverse mass.
constexpr float kMinMass = 1e-4f;

// Dynamic leaves the switch by break, so a value outside the enum also ends up dynamic, while the
// compiler can still warn about an enumerator without a case.
b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

BodyType FromB2(b2BodyType type) {
    switch (type) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            break;
    }
    return BodyType::Dynamic;
}

// Box2D mixes with sqrt(a * b): a frictionless (negative) collider is stored as 0, which makes every
// contact it has frictionless, as kFrictionless promises. NaN and infinity are not frictions.
float FixtureFriction(float friction) {
    return std::isfinite(friction) && friction > 0 ? friction : 0.0f;
}
// Box2D mixes restitution by taking the larger of the two, so a value turned into 0 here leaves
// the other collider's bounciness to decide.
float FixtureBounciness(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}
float FixtureDensity(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Turns a handle into its slot, or null when the handle is empty, out of range, or names a slot
// that was released or reused. If slot 3 was handed out with generation 1 and then again with
// generation 2, a handle {3, 1} no longer resolves. The pointer goes into the vector, so an
// Allocate that grows the same vector invalidates it.
template <typename Slot, typename Id>
Slot* Resolve(std::vector<Slot>& slots, Id id) {
    if (id.IsEmpty() || id.index >= slots.size()) return nullptr;
    Slot& slot = slots[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

// Hands out the most recently freed slot, or a new one at the end. Growth may move the whole
// vector, so callers take their slot reference after this call and not before.
template <typename Slot>
uint32_t Allocate(std::vector<Slot>& slots, std::vector<uint32_t>& freeList) {
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    // Raises the generation so that handles to the previous occupant stop matching. After
    // 0xFFFFFFFF it goes to 1, not 0, so a live slot does not carry generation 0.
    const uint32_t generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    // Wipes whatever the slot held. The generation was read above because this assignment resets
    // it too.
    slot = Slot();
    slot.generation = generation;
    slot.alive = true;
    return index;
}

// Clears the slot but carries its generation over, since the next Allocate counts on from it.
// Losing it would let an old handle match a later occupant. The index must belong to a live slot,
// or it would enter the free list twice.
template <typename Slot>
void Release(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, uint32_t index) {
    const uint32_t generation = slots[index].generation;
    slots[index] = Slot();
    slots[index].generation = generation;
    freeList.push_back(index);
}

// FNV-1a over raw bytes: xor first, then multiply, so the order of the bytes matters. The hash is
// updated in place, which lets calls be chained.
void HashBytes(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

// Hashes the bit pattern and not the value, so 0.0 and -0.0 give different hashes and a difference
// in the last bit shows. memcpy reads the bits without breaking the aliasing rules.
void HashFloat(uint64_t& hash, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    HashBytes(hash, &bits, sizeof bits);
}

// GetShape and GetJointDef return references, so they need objects with static lifetime to refer
// to when the handle does not resolve.
const ColliderShape kNoShape;
const FixedJointDef kNoJoint;

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Impl: construction and handles

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s) {
    world = std::make_unique<b2World>(ToB2(settings.gravity));
    // Impl itself is the filter, the contact listener and the destruction listener. Box2D keeps
    // plain pointers to it, which is why the destructor unhooks them.
    world->SetContactFilter(this);
    world->SetContactListener(this);
    world->SetDestructionListener(this);
    TrustStepCallbacks(*world, true);  // the callbacks only record
    b2BodyDef groundDef;
    // A static body at the origin that stands for the world: frozen axes and joints without a
    // connected body are attached to it. It has no slot, and SteppedBodyCount subtracts it.
    ground = world->CreateBody(&groundDef);
    // Holds switched-off bodies. Step does not advance this world, so its gravity does not matter.
    parking = std::make_unique<b2World>(b2Vec2(0, 0));
}

PhysicsWorld::Impl::~Impl() {
    // Box2D frees everything without callbacks once the listeners are gone.
    TrustStepCallbacks(*world, false);
    world->SetContactListener(nullptr);
    world->SetDestructionListener(nullptr);
    world->SetContactFilter(nullptr);
}

BodySlot* PhysicsWorld::Impl::Get(BodyId id) {
    return Resolve(bodies, id);
}
const BodySlot* PhysicsWorld::Impl::Get(BodyId id) const {
    // The cast just lets the const overload share Resolve, which writes nothing; the result goes
    // back out as const.
    return Resolve(const_cast<std::vector<BodySlot>&>(bodies), id);
}
ColliderSlot* PhysicsWorld::Impl::Get(ColliderId id) {
    return Resolve(colliders, id);
}
const ColliderSlot* PhysicsWorld::Impl::Get(ColliderId id) const {
    return Resolve(const_cast<std::vector<ColliderSlot>&>(colliders), id);
}
JointSlot* PhysicsWorld::Impl::Get(JointId id) {
    return Resolve(joints, id);
}
const JointSlot* PhysicsWorld::Impl::Get(JointId id) const {
    return Resolve(const_cast<std::vector<JointSlot>&>(joints), id);
}

// Guard for calls that add, remove or rebuild Box2D objects, which Box2D does not allow during a
// step, for instance from a contact callback. It logs and the caller returns without changing
// anything. Callers with a handle test that first, so a stale handle produces no log line.
bool PhysicsWorld::Impl::Locked() const {
    if (!world->IsLocked()) return false;
    LogError(
        "PhysicsWorld: the world cannot be changed while it steps; record the change and apply it after");
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Impl: bodies, fixtures, joints

void PhysicsWorld::Impl::ApplyMass(BodySlot& slot) {
    b2Body* body = slot.body;
    if (body->GetType() != b2_dynamicBody) return;
    // Starts from the mass, centre and inertia that the fixtures' densities give, so running this
    // twice does not scale twice.
    body->ResetMassData();
    if (slot.useAutoMass) return;
    b2MassData data;
    body->GetMassData(&data);
    const float mass = std::max(slot.mass, kMinMass);
    if (data.mass > 0) {
        // Inertia grows in proportion to mass for an unchanged shape: if the fixtures give mass 2
        // and inertia 3, a set mass of 10 gives inertia 15. Box2D states this inertia about the
        // body's origin, so the centre of mass can stay as it is.
        data.I *= mass / data.mass;
    } else {
        // Without mass from the fixtures there is no distribution to scale. The mass sits at the
        // body's origin, and zero inertia means that torque does not turn the body.
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    body->SetMassData(&data);
}

// Rebuilds everything that depends on the constraints at the body's present place, so it also
// serves after a teleport or a change of type. The slot must be an element of bodies, because its
// index is worked out from its address.
void PhysicsWorld::Impl::ApplyConstraints(BodySlot& slot) {
    if (slot.parked) Unpark(static_cast<uint32_t>(&slot - bodies.data()));  // its joint lives in the world
    // Read after Unpark, which replaces the slot's b2Body with a new one.
    b2Body* body = slot.body;
    // Destroying a joint directly does not call the destruction listener, so the pointer is
    // cleared by hand.
    if (slot.constraintJoint) {
        world->DestroyJoint(slot.constraintJoint);
        slot.constraintJoint = nullptr;
    }
    body->SetFixedRotation(HasConstraint(slot.constraints, BodyConstraints::FreezeRotation));
    if (body->GetType() != b2_dynamicBody) return;  // only dynamic bodies are moved by the solver
    const bool frozenX = HasConstraint(slot.constraints, BodyConstraints::FreezePositionX);
    const bool frozenY = HasConstraint(slot.constraints, BodyConstraints::FreezePositionY);
    // A revolute joint at the body's origin stops movement on both axes and still lets the body
    // turn; turning is governed by the fixed rotation flag set above.
    if (frozenX && frozenY) {
        b2RevoluteJointDef def;
        def.Initialize(ground, body, body->GetPosition());
        slot.constraintJoint = world->CreateJoint(&def);
    } else if (frozenX || frozenY) {
        // A wheel joint without a spring keeps the body's origin on one line and leaves it free to turn.
        b2WheelJointDef def;
        // The axis is the direction that stays free: with X frozen it is (0, 1), so the body
        // slides up and down. The line runs through the position the body has now. These joints
        // keep user data 0, by which SayGoodbye tells them from fixed joints.
        def.Initialize(ground, body, body->GetPosition(), frozenX ? b2Vec2(0, 1) : b2Vec2(1, 0));
        def.stiffness = 0;
        def.damping = 0;
        slot.constraintJoint = world->CreateJoint(&def);
    }
    ApplyMass(slot);  // fixed rotation resets Box2D's mass data
}

// Makes the Box2D fixtures for one collider from its slot. It appends to the fixture list, so old
// fixtures must be gone first. Adding a fixture makes Box2D recompute the body's mass from
// densities, so callers run ApplyMass afterwards. A disabled collider or an unusable shape leaves
// the collider alive with no fixtures.
void PhysicsWorld::Impl::CreateFixtures(uint32_t index) {
    ColliderSlot& slot = colliders[index];
    slot.shapeProblem = nullptr;
    if (!slot.def.enabled) return;
    // One buffer is shared by all calls to save allocations. Its contents are used up before this
    // method returns.
    std::vector<ShapePiece>& pieces = scratchPieces;
    BuildShapePieces(slot.def.shape, pieces, slot.shapeProblem);
    if (pieces.empty()) {
        // An empty result must not look like success, so a reason is filled in when
        // BuildShapePieces gave none.
        if (!slot.shapeProblem) slot.shapeProblem = "unknown shape";
        return;
    }
    b2Body* body = bodies[slot.body].body;
    for (const ShapePiece& piece : pieces) {
        b2FixtureDef def;
        // Box2D clones the shape inside CreateFixture, so the piece need not outlive the call.
        def.shape = &piece.Get();
        def.friction = FixtureFriction(slot.def.friction);
        def.restitution = FixtureBounciness(slot.def.bounciness);
        def.density = FixtureDensity(slot.def.density) * piece.densityFactor;
        def.isSensor = slot.def.isTrigger;
        // The tag leads from a fixture back to its collider. It is computed from the definition,
        // so a change to the layer has to write it again, as SetLayer does.
        def.userData.pointer = FixtureTag(index, slot.def);
        slot.fixtures.push_back(body->CreateFixture(&def));
    }
}

// Box2D ends the contacts of a fixture as it destroys it and recomputes the body's mass, so a set
// mass has to be applied again by the caller. The list is cleared because its pointers are now
// dead.
void PhysicsWorld::Impl::DestroyFixtures(ColliderSlot& slot) {
    b2Body* body = bodies[slot.body].body;
    for (b2Fixture* fixture : slot.fixtures) body->DestroyFixture(fixture);
    slot.fixtures.clear();
}

// Replaces a collider's fixtures after its definition changed. The rebuilding flag is up just
// while the old ones are destroyed, since that is when their contacts end. Shape and density
// changes pass true to keep the touching state; trigger, enabled and one-way changes pass false so
// that exits are reported.
void PhysicsWorld::Impl::RebuildFixtures(uint32_t index, bool keepTouching) {
    ColliderSlot& slot = colliders[index];
    rebuilding = keepTouching;
    DestroyFixtures(slot);
    rebuilding = false;
    CreateFixtures(index);
    ApplyMass(bodies[slot.body]);
}

void PhysicsWorld::Impl::Refilter(const ColliderSlot& slot) {
    // Existing contacts keep the filter's earlier answer. This marks them to be asked again and
    // offers the fixture for new pairs, both of which happen in the next step.
    for (b2Fixture* fixture : slot.fixtures) fixture->Refilter();
}

// A body may leave the stepped world when it is switched off and nothing ties it there, since both
// ends of a Box2D joint must be in one world. The check goes over all joint slots, so its cost
// grows with them.
bool PhysicsWorld::Impl::CanPark(uint32_t index) const {
    const BodySlot& slot = bodies[index];
    if (slot.parked || slot.constraintJoint || slot.body->IsEnabled()) return false;
    // A disabled joint counts as well, although it has no Box2D object. For the connected end the
    // index alone is not enough: Get also checks the generation, so a handle to an earlier
    // occupant of this slot does not hold the new body back.
    for (const JointSlot& joint : joints)
        if (joint.alive && (joint.body == index || (joint.def.connectedBody.index == index && Get(joint.def.connectedBody))))
            return false;
    return true;
}

// Takes a switched-off body out of the stepped world so that it adds nothing to the cost of a
// step. If CanPark refuses, the body stays where it is, merely disabled.
void PhysicsWorld::Impl::Park(uint32_t index) {
    if (!CanPark(index)) return;
    MoveBody(index, *parking);
    bodies[index].parked = true;
}

// Brings the body back to the stepped world, still switched off. The slot stays where it is but
// its b2Body is a new object, so pointers read before this call are dead.
void PhysicsWorld::Impl::Unpark(uint32_t index) {
    BodySlot& slot = bodies[index];
    if (!slot.parked) return;
    MoveBody(index, *world);
    slot.parked = false;
}

// Copies what a b2BodyDef can hold. Fixtures and mass have no place in it, so MoveBody restores
// them from the slots.
b2BodyDef PhysicsWorld::Impl::DefinitionOf(const b2Body& body) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.gravityScale = body.GetGravityScale();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.allowSleep = body.IsSleepingAllowed();
    def.awake = body.IsAwake();
    def.enabled = body.IsEnabled();
    def.userData = const_cast<b2Body&>(body).GetUserData();  // Box2D 2.4 has no const accessor
    return def;
}

// The body is made again, switched off, in `into` with everything it had: its state, its fixtures
// (rebuilt from the collider slots) and its mass. A switched-off body has no contacts, so nothing
// enters or exits on the way.
void PhysicsWorld::Impl::MoveBody(uint32_t index, b2World& into) {
    BodySlot& slot = bodies[index];
    ++parkMoves;
    b2Body* from = slot.body;
    // Taken before the old body is destroyed below.
    b2BodyDef bd = DefinitionOf(*from);
    bd.enabled = false;
    // Going through the slots empties their fixture lists. If DestroyBody removed the fixtures
    // instead, the lists would keep dead pointers.
    for (uint32_t collider : slot.colliders) DestroyFixtures(colliders[collider]);
    // Asks the body for its world rather than the parked flag, so Park and Unpark can change the
    // flag after the move.
    from->GetWorld()->DestroyBody(from);
    slot.body = into.CreateBody(&bd);
    for (uint32_t collider : slot.colliders) CreateFixtures(collider);
    ApplyMass(slot);
}

// Drops what the world remembers about a collider that is going away: parked pairs exit now, ignored
// pairs are forgotten so that a later collider in the same slot starts clean.
void PhysicsWorld::Impl::ForgetCollider(uint32_t index) {
    // DestroyCollider destroys the fixtures first, which ends the live contacts. What is picked
    // here are pairs with a count of 0, which have no contact left that could end.
    ExitPairs([index](const TouchingPair& pair) { return (pair.a == index || pair.b == index) && pair.count == 0; });
    for (auto it = ignoredPairs.begin(); it != ignoredPairs.end();) {
        // A key carries one collider index in each half: 0x0000000200000007 gives a = 2 and b = 7.
        const uint32_t a = static_cast<uint32_t>(*it >> 32), b = static_cast<uint32_t>(*it & 0xFFFFFFFFu);
        it = (a == index || b == index) ? ignoredPairs.erase(it) : std::next(it);
    }
}

void PhysicsWorld::Impl::BuildJoint(uint32_t index) {
    JointSlot& slot = joints[index];
    // Both ends must be in the stepped world before the joint is made. The b2Body pointers are
    // read after both calls because Unpark replaces them.
    Unpark(slot.body);
    if (Get(slot.def.connectedBody)) Unpark(slot.def.connectedBody.index);
    b2Body* bodyA = bodies[slot.body].body;
    const BodySlot* connected = Get(slot.def.connectedBody);
    b2Body* bodyB = connected ? connected->body : ground;
    // Measures the connected anchor and the angle from where the bodies are now, so the joint
    // holds them without a jerk. With an unrotated body at (3, 2), anchor (1, 0) and the ground as
    // partner, the anchor becomes (4, 2). It is written back to the definition, so GetJointDef
    // shows it. Without this option the stored anchor and angle are used and the solver pulls the
    // bodies there.
    if (slot.def.autoConfigureConnectedAnchor) {
        slot.def.connectedAnchor = FromB2(bodyB->GetLocalPoint(bodyA->GetWorldPoint(ToB2(slot.def.anchor))));
        slot.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    }
    b2WeldJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = ToB2(slot.def.anchor);
    def.localAnchorB = ToB2(slot.def.connectedAnchor);
    def.referenceAngle = slot.referenceAngle;
    def.collideConnected = slot.def.enableCollision;
    // At frequency 0 stiffness and damping stay 0, which Box2D treats as a rigid weld. Otherwise
    // the spring is computed from the bodies' present inertia, so a later change of mass does not
    // retune it.
    if (slot.def.frequency > 0)
        b2AngularStiffness(def.stiffness, def.damping, slot.def.frequency, slot.def.dampingRatio, bodyA,
                           bodyB);
    // Index plus one, so that joint 0 gets tag 1 and 0 remains the mark of a constraint joint.
    def.userData.pointer = static_cast<uintptr_t>(index) + 1;
    slot.joint = world->CreateJoint(&def);
}

// Removes the Box2D joint but keeps the slot and its definition, so the joint can be built again.
// Does nothing when there is no joint.
void PhysicsWorld::Impl::DestroyJointObject(JointSlot& slot) {
    if (!slot.joint) return;
    world->DestroyJoint(slot.joint);
    slot.joint = nullptr;
}

// Box2D calls this when destroying a body takes a joint with it, not after DestroyJoint. It clears
// the slot's pointer, which would otherwise refer to freed memory.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    const uintptr_t tag = joint->GetUserData().pointer;
    // Constraint joints carry no index, so their owner is found by comparing pointers.
    if (tag == 0) {
        for (BodySlot& slot : bodies)
            if (slot.constraintJoint == joint) slot.constraintJoint = nullptr;
        return;
    }
    JointSlot& slot = joints[tag - 1];
    slot.joint = nullptr;
    // The connected body is gone: the joint now holds its body to the world.
    if (!Get(slot.def.connectedBody)) slot.def.connectedBody = {};
}

// Nothing to clear: DestroyBody and MoveBody remove fixtures through their collider slots before
// the body goes.
void PhysicsWorld::Impl::SayGoodbye(b2Fixture*) {}

// ---------------------------------------------------------------------------------------------------
// World

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : m_Impl(std::make_unique<Impl>(settings)) {}

// Defaulted here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(m_Impl->world->GetGravity());
}

// The value is kept in the settings and in the stepped world. Box2D does not wake sleeping bodies
// for it, so they notice the change once something else wakes them.
void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!Finite(gravity)) {
        LogError("PhysicsWorld::SetGravity: ({}, {}) is not a finite vector; gravity unchanged", gravity.x,
                 gravity.y);
        return;
    }
    m_Impl->settings.gravity = gravity;
    m_Impl->world->SetGravity(ToB2(gravity));
}

void PhysicsWorld::Step(float dt) {
    Impl& impl = *m_Impl;
    // Written as !(dt > 0) so that NaN is refused along with zero and negative values. A refused
    // step is not counted and emits nothing.
    if (!(dt > 0) || !std::isfinite(dt) || impl.Locked()) return;
    ++impl.stepCount;
    const auto start = std::chrono::steady_clock::now();
    impl.world->Step(dt, impl.settings.velocityIterations, impl.settings.positionIterations);
    // A running total over all steps, covering Box2D's own work but not the stays and pair ageing
    // below.
    impl.box2dStepMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Comes after the Box2D step, when the contacts are settled and the world is unlocked again.
    impl.EmitStays();
    impl.AgeParkedPairs();
}

uint64_t PhysicsWorld::StepCount() const {
    return m_Impl->stepCount;
}

bool PhysicsWorld::QueriesStartInColliders() const {
    return m_Impl->settings.queriesStartInColliders;
}
void PhysicsWorld::SetQueriesStartInColliders(bool value) {
    m_Impl->settings.queriesStartInColliders = value;
}
bool PhysicsWorld::QueriesHitTriggers() const {
    return m_Impl->settings.queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool value) {
    m_Impl->settings.queriesHitTriggers = value;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    return m_Impl->settings.matrix.Collides(a, b);
}

// Refilters the colliders on either layer so that pairs already in contact are judged by the new
// rule in the next step. This walks all collider slots even when the setting did not change.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    Impl& impl = *m_Impl;
    if (impl.Locked()) return;
    impl.settings.matrix.SetCollides(a, b, collide);
    for (const ColliderSlot& slot : impl.colliders)
        if (slot.alive && (slot.def.layer == a || slot.def.layer == b)) impl.Refilter(slot);
}

double PhysicsWorld::Box2DStepMilliseconds() const {
    return m_Impl->box2dStepMs;
}

uint64_t PhysicsWorld::PairsOffered() const {
    return m_Impl->pairsOffered;
}

// Parked bodies belong to the other world and are not counted; a switched-off body that a joint or
// constraint keeps in the stepped world is.
int PhysicsWorld::SteppedBodyCount() const {
    return m_Impl->world->GetBodyCount() - 1;  // the world's own ground body is not one of ours
}

// Fingerprint of the poses and velocities, for telling whether two runs agree bit for bit. Bodies
// are taken in slot order, so both runs must also have created and destroyed them in the same
// order. Dead slots are skipped; mass, sleep state and contacts are not covered.
uint64_t PhysicsWorld::StateHash() const {
    uint64_t hash = 14695981039346656037ull;
    for (const BodySlot& slot : m_Impl->bodies) {
        if (!slot.alive) continue;
        const b2Body* body = slot.body;
        HashFloat(hash, body->GetPosition().x);
        HashFloat(hash, body->GetPosition().y);
        HashFloat(hash, body->GetAngle());
        HashFloat(hash, body->GetLinearVelocity().x);
        HashFloat(hash, body->GetLinearVelocity().y);
        HashFloat(hash, body->GetAngularVelocity());
    }
    return hash;
}

// ---------------------------------------------------------------------------------------------------
// Events

const std::vector<ContactEvent>& PhysicsWorld::Events() const {
    return m_Impl->events;
}

// Swapping hands over the list without copying and leaves the caller's emptied vector to collect
// the next events. Passing the same vector each time therefore reuses its memory. Step does not
// empty the list, so events of several steps add up between calls.
void PhysicsWorld::TakeEvents(std::vector<ContactEvent>& out) {
    out.clear();
    out.swap(m_Impl->events);
}

// The same event as the other collider sees it. The normal and relative velocity point from one
// side to the other, so they change sign with the swap.
ContactEvent ContactEvent::Swapped() const {
    ContactEvent e = *this;
    std::swap(e.self, e.other);
    std::swap(e.selfOwner, e.otherOwner);
    e.normal = -normal;
    e.relativeVelocity = -relativeVelocity;
    return e;
}

// ---------------------------------------------------------------------------------------------------
// Bodies

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    Impl& impl = *m_Impl;
    if (impl.Locked()) return {};
    b2BodyDef bd;
    bd.type = ToB2(def.type);
    // Unusable numbers are replaced one field at a time, so a body with a bad velocity still gets
    // its position. Box2D asserts on values that are not finite.
    bd.position = Finite(def.position) ? ToB2(def.position) : b2Vec2(0, 0);
    bd.angle = std::isfinite(def.rotation) ? def.rotation * kDeg2Rad : 0;
    bd.linearVelocity = Finite(def.velocity) ? ToB2(def.velocity) : b2Vec2(0, 0);
    bd.angularVelocity = std::isfinite(def.angularVelocity) ? def.angularVelocity * kDeg2Rad : 0;
    bd.gravityScale = def.gravityScale;
    // The order of the arguments matters: std::max(0.0f, NaN) gives 0, the other way round it
    // gives NaN.
    bd.linearDamping = std::max(0.0f, def.linearDrag);
    bd.angularDamping = std::max(0.0f, def.angularDrag);
    bd.bullet = def.continuous;
    bd.allowSleep = def.allowSleep;
    // A body created switched off starts in the stepped world; a later SetSimulated(false) can
    // park it.
    bd.enabled = def.simulated;
    const uint32_t index = Allocate(impl.bodies, impl.freeBodies);
    // Index plus one, so that 0 stays free for a body without a slot, such as the ground.
    bd.userData.pointer = static_cast<uintptr_t>(index) + 1;
    BodySlot& slot = impl.bodies[index];
    slot.body = impl.world->CreateBody(&bd);
    slot.mass = def.mass;
    slot.useAutoMass = def.useAutoMass;
    slot.constraints = def.constraints;
    slot.owner = def.owner;
    // Also applies the mass of a dynamic body, so the slot's mass fields must be set before this.
    impl.ApplyConstraints(slot);
    return impl.BodyHandle(index);
}

// Takes down everything attached to the body before the body itself: colliders first, so that
// their exits are recorded while the slots are alive, then joints, then the Box2D body. The handle
// stops resolving at the end.
void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& impl = *m_Impl;
    BodySlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    // Works on a copy, because DestroyCollider erases from the slot's own list.
    for (uint32_t collider : std::vector<uint32_t>(slot->colliders))
        DestroyCollider(impl.ColliderHandle(collider));
    for (uint32_t j = 0; j < impl.joints.size(); ++j) {
        JointSlot& joint = impl.joints[j];
        if (!joint.alive) continue;
        // Joints that belong to this body go with it. Joints of other bodies that end here keep
        // their slot and handle.
        if (joint.body == id.index) {
            DestroyJoint({j, joint.generation});
        } else if (joint.def.connectedBody == id) {
            // Without its partner the joint would pin its body to the world: it switches off instead.
            impl.DestroyJointObject(joint);
            joint.def.connectedBody = {};
            joint.def.enabled = false;
        }
    }
    if (slot->constraintJoint) impl.world->DestroyJoint(slot->constraintJoint);
    // The body may be in the parking world, so the parked flag is cleared after this line.
    impl.WorldOf(*slot).DestroyBody(slot->body);
    slot->parked = false;
    Release(impl.bodies, impl.freeBodies, id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return m_Impl->Get(id) != nullptr;
}

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? FromB2(slot->body->GetType()) : BodyType::Static;
}

// Bodies of other types have no constraint joint and no mass of their own, so ApplyConstraints
// runs after the change to build or drop both. It also brings a parked body back to the stepped
// world.
void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    Impl& impl = *m_Impl;
    BodySlot* slot = impl.Get(id);
    if (!slot || impl.Locked() || slot->body->GetType() == ToB2(type)) return;
    impl.rebuilding = true;  // Box2D drops the body's contacts and finds them again
    slot->body->SetType(ToB2(type));
    impl.rebuilding = false;
    impl.ApplyConstraints(*slot);
}

// Like the other getters, answers a stale handle with a neutral value and does not log.
Vec2 PhysicsWorld::GetPosition(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? FromB2(slot->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::GetRotation(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? slot->body->GetAngle() * kRad2Deg : 0;
}

void PhysicsWorld::SetPosition(BodyId id, Vec2 position) {
    SetTransform(id, position, GetRotation(id));
}

void PhysicsWorld::SetRotation(BodyId id, float degrees) {
    SetTransform(id, GetPosition(id), degrees);
}

// Puts the body at a new pose at once, without hitting anything on the way; its velocity is kept.
// Nothing changes when any number is not finite.
void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float degrees) {
    Impl& impl = *m_Impl;
    BodySlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    if (!Finite(position) || !std::isfinite(degrees)) {
        LogError("PhysicsWorld::SetTransform: ({}, {}) at {} degrees is not finite; body not moved",
                 position.x, position.y, degrees);
        return;
    }
    b2Body* body = slot->body;
    body->SetTransform(ToB2(position), degrees * kDeg2Rad);
    body->SetAwake(true);
    // A teleport must re-test contacts that Box2D would skip between resting bodies.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    if (slot->constraintJoint) impl.ApplyConstraints(*slot);  // frozen axes hold the new place
}

Vec2 PhysicsWorld::GetVelocity(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? FromB2(slot->body->GetLinearVelocity()) : Vec2{};
}

// Changes just a value on the body, so there is no lock check. Box2D ignores it for static bodies
// and wakes the body for a velocity other than zero.
void PhysicsWorld::SetVelocity(BodyId id, Vec2 velocity) {
    BodySlot* slot = m_Impl->Get(id);
    if (!slot || !Finite(velocity)) return;
    slot->body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? slot->body->GetAngularVelocity() * kRad2Deg : 0;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
    BodySlot* slot = m_Impl->Get(id);
    if (!slot || !std::isfinite(degreesPerSecond)) return;
    // Angles are degrees outside and radians inside: 180 degrees per second is passed on as about
    // 3.14.
    slot->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

float PhysicsWorld::GetGravityScale(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? slot->body->GetGravityScale() : 0;
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    BodySlot* slot = m_Impl->Get(id);
    if (!slot || !std::isfinite(scale)) return;
    slot->body->SetGravityScale(scale);
    // Box2D does not wake a body for this, and a sleeping one would hang where it is under the new
    // scale.
    slot->body->SetAwake(true);
}

// Box2D reports 0 for static and kinematic bodies. The slot gives the mass they will have once
// they turn dynamic.
float PhysicsWorld::GetMass(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    if (!slot) return 0;
    return slot->body->GetType() == b2_dynamicBody ? slot->body->GetMass() : slot->mass;
}

// An unusable mass is replaced and not refused, NaN included. The value is stored even while
// automatic mass is on and comes into effect when that is switched off. A tiny positive one such
// as 0.00001 is stored as given, and ApplyMass uses 0.0001.
void PhysicsWorld::SetMass(BodyId id, float mass) {
    Impl& impl = *m_Impl;
    BodySlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    if (!(mass > 0) || !std::isfinite(mass)) {
        LogWarning("PhysicsWorld::SetMass: mass {} is not above 0; using {}", mass, kMinMass);
        mass = kMinMass;
    }
    slot->mass = mass;
    impl.ApplyMass(*slot);
}

bool PhysicsWorld::GetUseAutoMass(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot && slot->useAutoMass;
}

void PhysicsWorld::SetUseAutoMass(BodyId id, bool value) {
    Impl& impl = *m_Impl;
    BodySlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    slot->useAutoMass = value;
    impl.ApplyMass(*slot);
}

float PhysicsWorld::GetLinearDrag(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? slot->body->GetLinearDamping() : 0;
}

void PhysicsWorld::SetLinearDrag(BodyId id, float drag) {
    if (BodySlot* slot = m_Impl->Get(id))
        slot->body->SetLinearDamping(std::isfinite(drag) ? std::max(0.0f, drag) : 0);
}

float PhysicsWorld::GetAngularDrag(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? slot->body->GetAngularDamping() : 0;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    if (BodySlot* slot = m_Impl->Get(id))
        slot->body->SetAngularDamping(std::isfinite(drag) ? std::max(0.0f, drag) : 0);
}

BodyConstraints PhysicsWorld::GetConstraints(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? slot->constraints : BodyConstraints::None;
}

// Frozen axes are pinned anew at the place the body has now, even if the constraints are the same
// as before.
void PhysicsWorld::SetConstraints(BodyId id, BodyConstraints constraints) {
    Impl& impl = *m_Impl;
    BodySlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    slot->constraints = constraints;
    impl.ApplyConstraints(*slot);
}

bool PhysicsWorld::IsSimulated(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot && slot->body->IsEnabled();
}

// The order differs by direction. Switching on moves the body back first, since Unpark makes a new
// disabled b2Body that is then enabled. Switching off disables first, so that contacts end in the
// stepped world and CanPark finds the body off.
void PhysicsWorld::SetSimulated(BodyId id, bool simulated) {
    Impl& impl = *m_Impl;
    BodySlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    if (simulated) impl.Unpark(id.index);
    slot->body->SetEnabled(simulated);  // switching off ends every contact (exits are recorded)
    if (!simulated) impl.Park(id.index);
}

bool PhysicsWorld::IsContinuous(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot && slot->body->IsBullet();
}

void PhysicsWorld::SetContinuous(BodyId id, bool continuous) {
    if (BodySlot* slot = m_Impl->Get(id)) slot->body->SetBullet(continuous);
}

bool PhysicsWorld::IsAwake(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot && slot->body->IsAwake();
}

void PhysicsWorld::WakeUp(BodyId id) {
    if (BodySlot* slot = m_Impl->Get(id)) slot->body->SetAwake(true);
}

// Box2D also clears the velocity and the pending forces of a body it puts to sleep, so waking it
// does not resume the motion.
void PhysicsWorld::Sleep(BodyId id) {
    if (BodySlot* slot = m_Impl->Get(id)) slot->body->SetAwake(false);
}

// An impulse changes the velocity at once; a force is gathered and acts during the next step,
// after which Box2D clears it. On a body of mass 2, an impulse of 10 adds 5 to the speed, while a
// force of 10 over a step of 0.02 adds 0.1. Both wake the body, and Box2D ignores them for bodies
// that are not dynamic.
void PhysicsWorld::AddForce(BodyId id, Vec2 force, ForceMode mode) {
    BodySlot* slot = m_Impl->Get(id);
    if (!slot || !Finite(force)) return;
    if (mode == ForceMode::Impulse)
        slot->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        slot->body->ApplyForceToCenter(ToB2(force), true);
}

// The point is in world coordinates. Away from the centre of mass, the push also turns the body.
void PhysicsWorld::AddForceAtPosition(BodyId id, Vec2 force, Vec2 point, ForceMode mode) {
    BodySlot* slot = m_Impl->Get(id);
    if (!slot || !Finite(force) || !Finite(point)) return;
    if (mode == ForceMode::Impulse)
        slot->body->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    else
        slot->body->ApplyForce(ToB2(force), ToB2(point), true);
}

void PhysicsWorld::AddTorque(BodyId id, float torque, ForceMode mode) {
    BodySlot* slot = m_Impl->Get(id);
    if (!slot || !std::isfinite(torque)) return;
    if (mode == ForceMode::Impulse)
        slot->body->ApplyAngularImpulse(torque, true);
    else
        slot->body->ApplyTorque(torque, true);
}

// A stale handle gives the point back unchanged, as if the body sat unrotated at the origin.
Vec2 PhysicsWorld::GetWorldPoint(BodyId id, Vec2 local) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? FromB2(slot->body->GetWorldPoint(ToB2(local))) : local;
}

Vec2 PhysicsWorld::GetLocalPoint(BodyId id, Vec2 world) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? FromB2(slot->body->GetLocalPoint(ToB2(world))) : world;
}

uint64_t PhysicsWorld::GetBodyOwner(BodyId id) const {
    const BodySlot* slot = m_Impl->Get(id);
    return slot ? slot->owner : 0;
}

void PhysicsWorld::SetBodyOwner(BodyId id, uint64_t owner) {
    if (BodySlot* slot = m_Impl->Get(id)) slot->owner = owner;
}

// Handles in the order the colliders were created. The list is a copy, so the caller may destroy
// colliders while going through it.
std::vector<ColliderId> PhysicsWorld::GetColliders(BodyId id) const {
    std::vector<ColliderId> out;
    if (const BodySlot* slot = m_Impl->Get(id))
        for (uint32_t index : slot->colliders) out.push_back(m_Impl->ColliderHandle(index));
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Colliders

ColliderId PhysicsWorld::CreateCollider(BodyId bodyId, const ColliderDef& def) {
    Impl& impl = *m_Impl;
    if (!impl.Get(bodyId) || impl.Locked()) return {};
    const uint32_t index = Allocate(impl.colliders, impl.freeColliders);
    // staysTold runs parallel to the collider slots and must be as long before it is indexed.
    impl.staysTold.resize(impl.colliders.size());
    impl.staysTold[index] = 0;  // a new collider is asked about
    ColliderSlot& slot = impl.colliders[index];
    // A bare index is enough, because DestroyBody removes a body's colliders before its slot can
    // be reused.
    slot.body = bodyId.index;
    slot.def = def;
    // Corrected before CreateFixtures runs, as the fixture tags are made from the definition.
    if (def.layer < 0 || def.layer >= kLayerCount) {
        LogWarning("PhysicsWorld: collider layer {} is not 0..31; using layer 0", def.layer);
        slot.def.layer = 0;
    }
    impl.bodies[bodyId.index].colliders.push_back(index);
    impl.ReserveContactStorage();
    impl.CreateFixtures(index);
    impl.ApplyMass(impl.bodies[bodyId.index]);
    return impl.ColliderHandle(index);
}

// Fixtures go first, while the slot can still describe the contacts that end. The leftover pairs
// are dropped next, then the body's list and mass are brought up to date, and the slot is released
// last.
void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& impl = *m_Impl;
    ColliderSlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    impl.DestroyFixtures(*slot);
    impl.ForgetCollider(id.index);
    BodySlot& body = impl.bodies[slot->body];
    body.colliders.erase(std::find(body.colliders.begin(), body.colliders.end(), id.index));
    impl.ApplyMass(body);
    impl.staysTold[id.index] = 0;
    Release(impl.colliders, impl.freeColliders, id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
    return m_Impl->Get(id) != nullptr;
}

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot ? m_Impl->BodyHandle(slot->body) : BodyId{};
}

// The reference points into the collider slot. Creating a collider may move the slots and
// destroying this one resets it, so copy the shape to keep it.
const ColliderShape& PhysicsWorld::GetShape(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot ? slot->def.shape : kNoShape;
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Impl& impl = *m_Impl;
    ColliderSlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    slot->def.shape = shape;
    impl.RebuildFixtures(id.index, true);  // a resize is not a new contact
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot && slot->def.isTrigger;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Impl& impl = *m_Impl;
    ColliderSlot* slot = impl.Get(id);
    if (!slot || impl.Locked() || slot->def.isTrigger == isTrigger) return;
    slot->def.isTrigger = isTrigger;
    // Trigger and solid contacts are different contacts: the old ones exit, the new ones enter.
    impl.RebuildFixtures(id.index, false);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot && slot->def.enabled;
}

// The definition survives while the collider is off, so switching it on builds the same fixtures
// again.
void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl& impl = *m_Impl;
    ColliderSlot* slot = impl.Get(id);
    if (!slot || impl.Locked() || slot->def.enabled == enabled) return;
    slot->def.enabled = enabled;
    impl.RebuildFixtures(id.index, false);  // disabling reports exits now
}

float PhysicsWorld::GetFriction(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot ? slot->def.friction : 0;
}

void PhysicsWorld::SetFriction(ColliderId id, float friction) {
    ColliderSlot* slot = m_Impl->Get(id);
    const float value = std::isfinite(friction) ? friction : 0.0f;
    // Controllers set their friction every step; an unchanged value must not walk every contact.
    if (!slot || slot->def.friction == value) return;
    // The value is kept as given and just the fixtures get the limited one: -1 reads back as -1
    // while Box2D sees 0.
    slot->def.friction = value;
    for (b2Fixture* fixture : slot->fixtures) {
        fixture->SetFriction(FixtureFriction(friction));
        // A contact stores the friction mixed when it was made, so it has to be mixed again. The
        // list belongs to the body and may include contacts of its other colliders, hence the
        // comparison.
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next)
            if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture)
                edge->contact->ResetFriction();
    }
}

float PhysicsWorld::GetBounciness(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot ? slot->def.bounciness : 0;
}

void PhysicsWorld::SetBounciness(ColliderId id, float bounciness) {
    ColliderSlot* slot = m_Impl->Get(id);
    if (!slot) return;
    // Unlike friction, the limited value is the one stored: -0.5 reads back as 0.
    slot->def.bounciness = FixtureBounciness(bounciness);
    for (b2Fixture* fixture : slot->fixtures) {
        fixture->SetRestitution(slot->def.bounciness);
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next)
            if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture)
                edge->contact->ResetRestitution();
    }
}

float PhysicsWorld::GetDensity(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot ? slot->def.density : 0;
}

void PhysicsWorld::SetDensity(ColliderId id, float density) {
    Impl& impl = *m_Impl;
    ColliderSlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    slot->def.density = FixtureDensity(density);
    // The rebuild takes the density through the pieces' factors again. With a set mass the total
    // stays the same, but densities still decide the centre of mass and how inertia is spread.
    impl.RebuildFixtures(id.index, true);
}

int PhysicsWorld::GetLayer(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot ? slot->def.layer : 0;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl& impl = *m_Impl;
    ColliderSlot* slot = impl.Get(id);
    if (!slot || impl.Locked() || slot->def.layer == layer) return;
    // A bad layer is refused here and the old one stays, whereas CreateCollider falls back to
    // layer 0.
    if (layer < 0 || layer >= kLayerCount) {
        LogWarning("PhysicsWorld::SetLayer: layer {} is not 0..31; layer unchanged", layer);
        return;
    }
    slot->def.layer = layer;
    // The tags must carry the new layer before Refilter has the pairs judged again.
    for (b2Fixture* fixture : slot->fixtures) fixture->GetUserData().pointer = Impl::FixtureTag(id.index, slot->def);
    impl.Refilter(*slot);
}

bool PhysicsWorld::IsOneWay(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot && slot->def.oneWay;
}

void PhysicsWorld::SetOneWay(ColliderId id, bool oneWay, float arcDegrees) {
    Impl& impl = *m_Impl;
    ColliderSlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    const bool changed = slot->def.oneWay != oneWay;
    slot->def.oneWay = oneWay;
    // 400 becomes 360, -10 becomes 0, and a value that is not finite becomes 180.
    slot->def.oneWayArc = std::isfinite(arcDegrees) ? Clamp(arcDegrees, 0, 360) : 180;
    // Contacts keep the rule they were made with; rebuild so every contact follows the new one.
    if (changed) impl.RebuildFixtures(id.index, false);
}

uint64_t PhysicsWorld::GetColliderOwner(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot ? slot->def.owner : 0;
}

void PhysicsWorld::SetColliderOwner(ColliderId id, uint64_t owner) {
    ColliderSlot* slot = m_Impl->Get(id);
    if (!slot) return;
    if (slot->def.owner != owner) m_Impl->staysTold[id.index] = 0;  // told by the owner it had
    slot->def.owner = owner;
}

void PhysicsWorld::SetStayFilter(StayFilter filter) {
    m_Impl->stayFilter = std::move(filter);
}

// Stores which stay events the collider's owner listens to. The kStaysTold bit makes the answer
// "neither" differ from 0, which means that nothing has been told yet.
void PhysicsWorld::TellStaysHeard(ColliderId id, bool triggerStays, bool collisionStays) {
    if (!m_Impl->Get(id)) return;
    m_Impl->staysTold[id.index] = Impl::kStaysTold | (triggerStays ? Impl::kTriggerStayBit : 0) |
                                  (collisionStays ? Impl::kCollisionStayBit : 0);
}

void PhysicsWorld::ForgetStaysHeard(ColliderId id) {
    if (m_Impl->Get(id)) m_Impl->staysTold[id.index] = 0;
}

// Null means a stale handle, a shape that was built, or a disabled collider, whose shape is not
// tried.
const char* PhysicsWorld::ShapeProblem(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    return slot ? slot->shapeProblem : nullptr;
}

// The smallest axis-aligned box around all pieces at the body's present pose, as lower corner,
// width and height. Pieces spanning (0, 0) to (1, 1) and (2, 0) to (3, 2) give {0, 0, 3, 2}.
// Without fixtures the result is empty.
Rect PhysicsWorld::GetBounds(ColliderId id) const {
    const ColliderSlot* slot = m_Impl->Get(id);
    if (!slot || slot->fixtures.empty()) return {};
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    for (const b2Fixture* fixture : slot->fixtures) {
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB piece;
            fixture->GetShape()->ComputeAABB(&piece, xf, child);
            // The first piece replaces the zero box; combining with it would stretch the bounds to
            // the world's origin.
            if (first)
                box = piece;
            else
                box.Combine(piece);
            first = false;
        }
    }
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool PhysicsWorld::IsTouching(ColliderId a, ColliderId b) const {
    const Impl& impl = *m_Impl;
    if (!impl.Get(a) || !impl.Get(b)) return false;
    const TouchingPair* pair = impl.FindPair(Impl::PairKey(a.index, b.index));
    // A remembered pair with a count of 0 has no live contact and does not count as touching.
    return pair && pair->count > 0;
}

void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
    Impl& impl = *m_Impl;
    ColliderSlot* slotA = impl.Get(a);
    ColliderSlot* slotB = impl.Get(b);
    if (!slotA || !slotB || a == b || impl.Locked()) return;
    const uint64_t key = Impl::PairKey(a.index, b.index);
    // insert and erase both tell whether the set changed, so repeating a call costs no
    // refiltering. An entry lasts until it is removed or one of the two colliders is destroyed.
    const bool changed = ignore ? impl.ignoredPairs.insert(key).second : impl.ignoredPairs.erase(key) > 0;
    if (!changed) return;
    impl.Refilter(*slotA);
    impl.Refilter(*slotB);
}

bool PhysicsWorld::IsIgnoringCollision(ColliderId a, ColliderId b) const {
    const Impl& impl = *m_Impl;
    if (!impl.Get(a) || !impl.Get(b)) return false;
    return impl.ignoredPairs.count(Impl::PairKey(a.index, b.index)) > 0;
}

// ---------------------------------------------------------------------------------------------------
// Fixed joints

JointId PhysicsWorld::CreateFixedJoint(BodyId bodyId, const FixedJointDef& def) {
    Impl& impl = *m_Impl;
    BodySlot* body = impl.Get(bodyId);
    if (!body || impl.Locked()) return {};
    // Box2D asserts that a joint's two bodies differ.
    if (def.connectedBody == bodyId) {
        LogError("PhysicsWorld::CreateFixedJoint: a body cannot be joined to itself");
        return {};
    }
    const uint32_t index = Allocate(impl.joints, impl.freeJoints);
    JointSlot& slot = impl.joints[index];
    slot.body = bodyId.index;
    slot.def = def;
    // A stale partner is treated as none, and the joint then holds the body to the world.
    if (!impl.Get(def.connectedBody)) slot.def.connectedBody = {};
    const BodySlot* connected = impl.Get(slot.def.connectedBody);
    const b2Body* other = connected ? connected->body : impl.ground;
    // The angle is recorded even for a disabled joint. With automatic configuration off, later
    // builds hold this angle, whatever the bodies have turned to since.
    slot.referenceAngle = other->GetAngle() - body->body->GetAngle();
    if (def.enabled) impl.BuildJoint(index);
    return {index, slot.generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    Impl& impl = *m_Impl;
    JointSlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    impl.DestroyJointObject(*slot);
    Release(impl.joints, impl.freeJoints, id.index);
}

bool PhysicsWorld::IsValid(JointId id) const {
    return m_Impl->Get(id) != nullptr;
}

// Tells whether the Box2D joint exists, which is not the same as reading def.enabled.
bool PhysicsWorld::IsJointEnabled(JointId id) const {
    const JointSlot* slot = m_Impl->Get(id);
    return slot && slot->joint != nullptr;
}

// Asking for the state it already has does not rebuild the joint. Switching on builds it from the
// stored definition, so with automatic configuration the bodies are held as they stand then. A
// joint whose partner was destroyed attaches to the world when switched on again.
void PhysicsWorld::SetJointEnabled(JointId id, bool enabled) {
    Impl& impl = *m_Impl;
    JointSlot* slot = impl.Get(id);
    if (!slot || impl.Locked()) return;
    slot->def.enabled = enabled;
    if (enabled && !slot->joint) impl.BuildJoint(id.index);
    if (!enabled) impl.DestroyJointObject(*slot);
}

const FixedJointDef& PhysicsWorld::GetJointDef(JointId id) const {
    const JointSlot* slot = m_Impl->Get(id);
    return slot ? slot->def : kNoJoint;
}

void PhysicsWorld::SetJointAutoConfigure(JointId id, bool autoConfigure) {
    // Read when the joint is next built; an existing joint is not touched.
    if (JointSlot* slot = m_Impl->Get(id)) slot->def.autoConfigureConnectedAnchor = autoConfigure;
}

void PhysicsWorld::SetJointConnectedAnchor(JointId id, Vec2 connectedAnchor) {
    Impl& impl = *m_Impl;
    JointSlot* slot = impl.Get(id);
    if (!slot || impl.Locked() || !Finite(connectedAnchor)) return;
    slot->def.connectedAnchor = connectedAnchor;
    // Otherwise BuildJoint would measure the anchor again and overwrite the one just set.
    slot->def.autoConfigureConnectedAnchor = false;
    // The anchors of a weld joint are fixed when it is made, so a live one is replaced. A disabled
    // joint picks the anchor up when it is built.
    if (slot->joint) {
        impl.DestroyJointObject(*slot);
        impl.BuildJoint(id.index);
    }
}

// Bulk form of GetPosition and GetRotation: poses[i] belongs to ids[i]. The vector is resized to
// match, so reusing it saves allocations.
void PhysicsWorld::GetPoses(std::span<const BodyId> ids, std::vector<Pose>& poses) const {
    poses.resize(ids.size());
    // The handles resolved as Impl::Get does, against the slots as they stand for the whole pass (the
    // writes to `poses` cannot move them).
    const BodySlot* const slots = m_Impl->bodies.data();
    const size_t slotCount = m_Impl->bodies.size();
    Pose* out = poses.data();
    for (const BodyId id : ids) {
        Pose pose;
        // A handle that does not resolve still takes its place in the output with a default Pose,
        // which keeps the two lists aligned.
        if (!id.IsEmpty() && id.index < slotCount) {
            const BodySlot& slot = slots[id.index];
            if (slot.alive && slot.generation == id.generation)
                pose = {FromB2(slot.body->GetPosition()), slot.body->GetAngle() * kRad2Deg};
        }
        *out++ = pose;
    }
}

}  // namespace engine

// ---------------------------------------------------------------------------------------------------
// Box2D times the parts of every step with a wall-clock timer for its profile, which nothing here reads
// (PhysicsWorld measures the step it reports itself); each reading is a system clock call, several per
// step. These definitions take the place of the library's in every program that links the engine, as
// the pair finding in PhysicsContacts.cpp does: the timer reads zero and touches no clock, so the
// fields of b2Profile stay zero.

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

// There is no start time to take again, as GetMilliseconds gives the same answer at any moment.
void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

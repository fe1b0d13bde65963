#pragma once
// The 2D physics world: bodies, colliders, fixed joints, contact events and queries, over Box2D.
//
// Units: positions and sizes in metres, masses in kilograms, time in seconds, angles in degrees.
// Stepping: Step(dt) runs one fixed step with the iteration counts of the settings; the same calls in
// the same order give bit-identical results (StateHash checks it).
// Events: contacts are recorded while Box2D runs and kept in a vector; callers read it after the step
// (Events / TakeEvents). Nothing changes the world inside a Box2D callback. Disabling or
// destroying a collider, destroying or un-simulating a body, or switching a collider between trigger
// and solid records the exits of what it touched at once; they are handed out with the next batch.
// Filtering: our own layer matrix (32 layers), pairs ignored by IgnoreCollision, and disabled colliders.
// Box2D makes no contacts between two non-dynamic bodies (kinematic-static, kinematic-kinematic):
// a body that must sense static ground is dynamic with gravity scale 0.
// Handles: calls with an empty or stale handle do nothing and getters answer defaults. Non-finite
// positions, velocities and sizes are refused (logged) rather than passed to Box2D.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f;

    explicit PhysicsWorld(const PhysicsSettings& settings = CurrentPhysicsSettings());
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- World ----
    // The one gravity every body and every caller's jump formula reads.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    void Step(float dt = kFixedStep);
    uint64_t StepCount() const;
    // Bodies the step walks. A switched-off body without joints waits outside it, so pools of parked
    // bodies cost the step nothing.
    int SteppedBodyCount() const;
    bool QueriesStartInColliders() const;
    void SetQueriesStartInColliders(bool value);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);
    bool GetLayerCollision(int layerA, int layerB) const;
    void SetLayerCollision(int layerA, int layerB, bool collide);
    // Candidate pairs the broad phase has handed on to become contacts since the world was made. Pairs
    // that the layer matrix refuses are never made, so they are not among them, nor are pairs Box2D
    // refuses whatever the filter says (two fixtures of one body, two bodies neither of them dynamic).
    uint64_t PairsOffered() const;
    // Milliseconds spent inside Box2D's own step over every Step since the world was made (for the
    // benchmarks, which set it against the bare copy's step).
    double Box2DStepMilliseconds() const;
    // Hash of every body's position, rotation and velocities, in creation-slot order.
    uint64_t StateHash() const;

    // ---- Events ----
    const std::vector<ContactEvent>& Events() const;
    // Moves the recorded events into `out` (cleared first) and starts a new batch.
    void TakeEvents(std::vector<ContactEvent>& out);

    // ---- Bodies ----
    BodyId CreateBody(const BodyDef& def);
    void DestroyBody(BodyId body);  // with its colliders and joints
    bool IsValid(BodyId body) const;
    BodyType GetBodyType(BodyId body) const;
    void SetBodyType(BodyId body, BodyType type);
    Vec2 GetPosition(BodyId body) const;
    float GetRotation(BodyId body) const;  // degrees
    // Teleports, waking the body and what touches it.
    void SetPosition(BodyId body, Vec2 position);
    void SetRotation(BodyId body, float degrees);
    void SetTransform(BodyId body, Vec2 position, float degrees);
    Vec2 GetVelocity(BodyId body) const;
    void SetVelocity(BodyId body, Vec2 velocity);
    float GetAngularVelocity(BodyId body) const;  // degrees per second
    void SetAngularVelocity(BodyId body, float degreesPerSecond);
    float GetGravityScale(BodyId body) const;
    void SetGravityScale(BodyId body, float scale);
    float GetMass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    bool GetUseAutoMass(BodyId body) const;
    void SetUseAutoMass(BodyId body, bool value);
    float GetLinearDrag(BodyId body) const;
    void SetLinearDrag(BodyId body, float drag);
    float GetAngularDrag(BodyId body) const;
    void SetAngularDrag(BodyId body, float drag);
    BodyConstraints GetConstraints(BodyId body) const;
    void SetConstraints(BodyId body, BodyConstraints constraints);
    // A body that is not simulated takes no part in contacts or queries; switching it off reports
    // exits of everything it touched, switching it on again finds its contacts afresh.
    bool IsSimulated(BodyId body) const;
    void SetSimulated(BodyId body, bool simulated);
    bool IsContinuous(BodyId body) const;
    void SetContinuous(BodyId body, bool continuous);
    bool IsAwake(BodyId body) const;
    void WakeUp(BodyId body);
    void Sleep(BodyId body);
    void AddForce(BodyId body, Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId body, Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, float torque, ForceMode mode = ForceMode::Force);
    Vec2 GetWorldPoint(BodyId body, Vec2 localPoint) const;
    Vec2 GetLocalPoint(BodyId body, Vec2 worldPoint) const;
    uint64_t GetBodyOwner(BodyId body) const;
    void SetBodyOwner(BodyId body, uint64_t owner);
    std::vector<ColliderId> GetColliders(BodyId body) const;

    // ---- Colliders ----
    ColliderId CreateCollider(BodyId body, const ColliderDef& def);
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    BodyId GetColliderBody(ColliderId collider) const;
    const ColliderShape& GetShape(ColliderId collider) const;
    void SetShape(ColliderId collider, const ColliderShape& shape);
    bool IsTrigger(ColliderId collider) const;
    void SetTrigger(ColliderId collider, bool isTrigger);
    bool IsEnabled(ColliderId collider) const;
    void SetEnabled(ColliderId collider, bool enabled);
    float GetFriction(ColliderId collider) const;
    // Takes effect on touching contacts at once (see kFrictionless for negative values).
    void SetFriction(ColliderId collider, float friction);
    float GetBounciness(ColliderId collider) const;
    void SetBounciness(ColliderId collider, float bounciness);
    float GetDensity(ColliderId collider) const;
    void SetDensity(ColliderId collider, float density);
    int GetLayer(ColliderId collider) const;
    void SetLayer(ColliderId collider, int layer);
    bool IsOneWay(ColliderId collider) const;
    void SetOneWay(ColliderId collider, bool oneWay, float arcDegrees = 180);
    uint64_t GetColliderOwner(ColliderId collider) const;
    void SetColliderOwner(ColliderId collider, uint64_t owner);
    // Asked on each step for each side of every touching pair: whether the owner listens for stays of
    // that kind (TriggerStay or CollisionStay). A pair of which neither side listens makes no stay event.
    // Without a filter every side listens.
    using StayFilter = std::function<bool(uint64_t owner, ContactKind stay)>;
    void SetStayFilter(StayFilter filter);
    // The filter's answers for one collider, told by an owner that knows them until it calls
    // ForgetStaysHeard (when what decides them changes): the steps then ask the filter nothing about
    // it. A new collider, and one whose owner changes, is asked again.
    void TellStaysHeard(ColliderId collider, bool triggerStays, bool collisionStays);
    void ForgetStaysHeard(ColliderId collider);
    // World-space bounds of the collider's shape; empty when it has no shape in the world.
    Rect GetBounds(ColliderId collider) const;
    // Why an enabled collider has no shape in the world (a box without width, say); null when it has
    // one, or is disabled or missing. The world logs nothing: its owner knows what to call it.
    const char* ShapeProblem(ColliderId collider) const;
    // True when the two colliders touch now (a contact Box2D keeps as touching).
    bool IsTouching(ColliderId a, ColliderId b) const;
    // Stops (or, with ignore false, restores) contacts between two colliders; touching contacts end
    // with an exit at the next step.
    void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);
    bool IsIgnoringCollision(ColliderId a, ColliderId b) const;

    // ---- Fixed joints ----
    JointId CreateFixedJoint(BodyId body, const FixedJointDef& def);
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;
    bool IsJointEnabled(JointId joint) const;
    void SetJointEnabled(JointId joint, bool enabled);
    const FixedJointDef& GetJointDef(JointId joint) const;
    void SetJointAutoConfigure(JointId joint, bool autoConfigure);
    void SetJointConnectedAnchor(JointId joint, Vec2 connectedAnchor);

    // ---- Queries (mask by collider layer) ----
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                       LayerMask mask = LayerMask::All()) const;
    std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                                       LayerMask mask = LayerMask::All()) const;
    // The same hits into a list the caller keeps, which allocates nothing once the list has grown.
    void RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::vector<RaycastHit>& hits) const;
    // Casts sweep a shape centred on `origin`; hits are sorted by distance. Every query that fills a
    // list the caller keeps, and every first-hit query, allocates nothing once warm.
    RaycastHit BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                       LayerMask mask = LayerMask::All()) const;
    std::vector<RaycastHit> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                       LayerMask mask = LayerMask::All()) const;
    void BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                    std::vector<RaycastHit>& hits) const;
    RaycastHit CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                          LayerMask mask = LayerMask::All()) const;
    std::vector<RaycastHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                          LayerMask mask = LayerMask::All()) const;
    void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                       std::vector<RaycastHit>& hits) const;
    // Overlaps test the exact shapes; "first" is the first the broad phase returns.
    ColliderId OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = LayerMask::All()) const;
    // The same into `found` (emptied first), which keeps its storage: for queries made every step.
    void OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::vector<ColliderId>& found) const;
    void OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<ColliderId>& found) const;
    std::vector<ColliderId> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                          LayerMask mask = LayerMask::All()) const;
    ColliderId OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All()) const;
    std::vector<ColliderId> OverlapCircleAll(Vec2 center, float radius,
                                             LayerMask mask = LayerMask::All()) const;
    ColliderId OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All()) const;
    std::vector<ColliderId> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::All()) const;
    void OverlapPointAll(Vec2 point, LayerMask mask, std::vector<ColliderId>& found) const;
    // Every other collider whose shape overlaps the whole area of `collider` where its body stands now
    // (a melee swing's box, a blast's circle). The collider itself is never listed; a disabled, missing
    // or shapeless collider overlaps nothing.
    std::vector<ColliderId> OverlapCollider(ColliderId collider, LayerMask mask = LayerMask::All()) const;
    void OverlapCollider(ColliderId collider, LayerMask mask, std::vector<ColliderId>& found) const;
    // The point of the collider nearest to `point`; `point` itself when inside, or when the collider
    // has no shape in the world.
    Vec2 ClosestPoint(ColliderId collider, Vec2 point) const;

    // For benchmarks: copies every body and shape into a plain Box2D world that does the same work as
    // this one without its bookkeeping: the layer matrix and the ignored pairs filter its pairs, one-way
    // colliders let through what comes from below, and on each step as many bodies leave and re-enter
    // it as this world parked and brought back per step since the last measurement (pooled bullets
    // returned and fired); it records no events. Steps the copy once untimed (to find the contacts this
    // world already holds), then `steps` times by `dt` with the same iterations, and answers the mean
    // milliseconds of those steps. This world is unchanged.
    double MeasureBareStep(int steps, float dt) const;

    // GetPosition and GetRotation of every body listed, into `poses` (resized to match), in one pass
    // with one handle lookup each, for callers that read every moving body on each step; the getters'
    // defaults for an empty or stale handle.
    struct Pose {
        Vec2 position;
        float degrees = 0;
    };
    void GetPoses(std::span<const BodyId> bodies, std::vector<Pose>& poses) const;

    struct Impl;  // internal to engine/physics

private:
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine

#pragma once
// Physics components over PhysicsWorld: Rigidbody2D, the colliders and FixedJoint2D, and Physics2D, the
// game-wide world with its queries.
//
// Each physics step the engine runs: transforms moved by game code are pushed to their bodies (a
// teleport), colliders take their object's layer and scale, the world steps, moving bodies write their
// position and rotation back to their transforms. Only what changed costs work: the components watch
// their transforms and the push visits those whose transform or layer game code changed since the last
// one (the poses the step writes back ask for no push); the pull visits the simulated bodies that are
// not static (parked, switched-off and static ones cost none). Then the contact events of the step go
// to the OnTrigger*2D / OnCollision*2D hooks of every component on both objects (and on the rigidbody's object
// when a collider sits on a child). A collider without a Rigidbody2D in its parents is static. Disabling
// a collider or deactivating its object reports exits at the next physics step; destroying it reports
// them at once, while the destroyed collider can still be read.
//
// Call RegisterPhysicsComponents() once at start-up so that templates can name the types and fields.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Rigidbody2D;
class Collider2D;

void RegisterPhysicsComponents();

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider toward this one
};

// A collision as seen by the object receiving it. The record a hook receives is reused after the hook
// returns: copy what must outlive the call.
class Collision2D {
public:
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body component, if any
    Vec2 relativeVelocity;                // this collider's velocity relative to the other's
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int index) const;
    GameObject* gameObject() const;  // the other object
    Transform* transform() const;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

// The game's physics world and its queries. Queries answer components; the world is created on first
// use and made afresh after Engine::Reset.
class Physics2D {
public:
    static PhysicsWorld& World();
    static Vec2 gravity() { return World().Gravity(); }
    static void SetGravity(Vec2 value) { World().SetGravity(value); }
    static bool queriesStartInColliders() { return World().QueriesStartInColliders(); }
    static void SetQueriesStartInColliders(bool value) { World().SetQueriesStartInColliders(value); }
    static bool queriesHitTriggers() { return World().QueriesHitTriggers(); }
    static void SetQueriesHitTriggers(bool value) { World().SetQueriesHitTriggers(value); }

    // Every query that answers a list has a form filling a list the caller keeps; those forms and the
    // first-hit queries allocate nothing once warm, for code that queries on every step.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                                LayerMask mask = LayerMask::All());
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = kInfiniteDistance,
                                                LayerMask mask = LayerMask::All());
    static void RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit2D>& hits);
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                LayerMask mask = LayerMask::All());
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, LayerMask mask = LayerMask::All());
    static void BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit2D>& hits);
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   LayerMask mask = LayerMask::All());
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   LayerMask mask = LayerMask::All());
    static void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                              std::vector<RaycastHit2D>& hits);
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = LayerMask::All());
    // OverlapBox under each of `masks` at once, into `firsts` (as many): one walk of the world answers
    // exactly what one query per mask would.
    static void OverlapBoxFirstOfEach(Vec2 center, Vec2 size, float angle, std::span<const LayerMask> masks,
                                      std::span<Collider2D*> firsts);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  LayerMask mask = LayerMask::All());
    static void OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>& found);
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All());
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     LayerMask mask = LayerMask::All());
    static void OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& found);
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::All());
    static void OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& found);
    // The colliders overlapping the whole area of `collider` (never itself); none for a destroyed one.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D* collider, LayerMask mask = LayerMask::All());
    static void OverlapCollider(const Collider2D* collider, LayerMask mask, std::vector<Collider2D*>& found);

    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider2D* a, Collider2D* b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The component behind a world collider; nullptr when it is gone.
    static Collider2D* FindCollider(ColliderId id);
    // Hands the recorded contact events to the components now (the engine does it after each step).
    static void DispatchContacts();
};

class Rigidbody2D : public Component, private TransformWatcher {
public:
    // Editor-set fields.
    BodyType m_BodyType = BodyType::Dynamic;
    bool m_Simulated = true;
    float m_Mass = 1;
    bool m_UseAutoMass = false;
    float m_LinearDrag = 0;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1;
    BodyConstraints m_Constraints = BodyConstraints::None;
    bool m_Continuous = false;
    // The body's material, used by attached colliders that have none of their own.
    float m_Friction = 0.4f;
    float m_Bounciness = 0;

    BodyType bodyType() const { return m_BodyType; }
    void SetBodyType(BodyType type);
    bool simulated() const { return m_Simulated; }
    // Callers set it on every step (a drop holding its physics on while out of the hero's reach): a
    // body already in the state asked for has nothing to switch, place or sync, which the caller finds
    // out in line.
    void SetSimulated(bool value) {
        const GameObject* object = GetGameObject();
        if (m_Simulated == value && m_HasBody && object &&
            m_BodySimulated == (value && object->activeInHierarchy() && enabled()))
            return;
        m_Simulated = value;
        UpdateSimulation();
    }
    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return m_GravityScale; }
    void SetGravityScale(float value);
    float mass() const;
    void SetMass(float value);
    void SetUseAutoMass(bool value);
    float linearDrag() const { return m_LinearDrag; }
    void SetLinearDrag(float value);
    BodyConstraints constraints() const { return m_Constraints; }
    void SetConstraints(BodyConstraints value);
    bool continuous() const { return m_Continuous; }
    void SetContinuous(bool value);
    // The body's place in the world; setting it teleports the body and its object.
    Vec2 position() const;
    void SetPosition(Vec2 value);
    float rotation() const;
    void SetRotation(float degrees);
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // Friction and bounciness of the body's material (attached colliders without their own use it).
    void SetFriction(float friction);
    float friction() const { return m_Friction; }
    void SetBounciness(float bounciness);
    std::vector<Collider2D*> GetAttachedColliders() const;
    BodyId GetBodyId() const { return m_Body; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsScene;
    void ApplyFields();
    void UpdateSimulation();
    // Reads back from the world whether the body exists and is simulated.
    void NoteBodyState();
    // Tells the scene whether a step can move this body (simulated and not static).
    void UpdateMoving();
    void OnTransformChanged() override;

    BodyId m_Body;
    uint64_t m_Owner = 0;
    bool m_SyncQueued = false;  // waits for the next push
    // The world's state of the body as last read back (NoteBodyState), kept so that a SetSimulated
    // asking for the state the body is already in costs no world lookups.
    bool m_HasBody = false, m_BodySimulated = false;
    Vec2 m_SyncedPosition;
    float m_SyncedRotation = 0;
    std::vector<Handle<Collider2D>> m_Attached;
};

class Collider2D : public Component, private TransformWatcher {
public:
    bool m_IsTrigger = false;
    Vec2 m_Offset;
    float m_Density = 1;
    // A collider's own material; when m_HasMaterial is false it uses its body's.
    bool m_HasMaterial = false;
    float m_Friction = 0.4f;
    float m_Bounciness = 0;
    // One-way platform: solid only from its top side.
    bool m_OneWay = false;
    float m_OneWayArc = 180;

    bool isTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool value);
    Vec2 offset() const { return m_Offset; }
    void SetOffset(Vec2 value);
    float friction() const;
    // Negative: frictionless (kFrictionless), e.g. a character in the air.
    void SetFriction(float value);
    float bounciness() const;
    void SetBounciness(float value);
    void SetDensity(float value);
    bool oneWay() const { return m_OneWay; }
    void SetOneWay(bool value);
    Rigidbody2D* attachedRigidbody() const;
    // The object of the attached body when that is not this collider's own object (a collider on a
    // child of the body's object); nullptr otherwise. Contact hooks go to that object as well.
    GameObject* BodyObjectElsewhere() const;
    Rect bounds() const;
    Vec2 ClosestPoint(Vec2 point) const;
    bool OverlapPoint(Vec2 point) const;
    // The colliders overlapping this one's whole area, as Physics2D::OverlapCollider.
    std::vector<Collider2D*> OverlapCollider(LayerMask mask = LayerMask::All()) const;
    bool IsTouching(const Collider2D& other) const;
    ColliderId GetColliderId() const { return m_Collider; }
    int GetLayer() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape in the frame of the body, from the collider's fields and its object's placement.
    virtual ColliderShape LocalShape() const = 0;
    // Rebuilds the world shape after a field that shapes it changed.
    void RefreshShape();
    // Maps a point of this object's local space (shape fields) to the body's frame.
    Vec2 ToBodyFrame(Vec2 localPoint) const;
    float AngleInBodyFrame() const;
    Vec2 AbsScale() const;
    Vec2 SignedScale() const;

private:
    friend class Rigidbody2D;
    friend class PhysicsScene;
    void Bind();
    void Unbind(bool dispatchExits);
    ColliderDef MakeDef() const;
    void ReportShapeProblem() const;
    Transform* BodyTransform() const;
    void UpdateEnabled();
    void OnTransformChanged() override;
    void SetRigidbody(Rigidbody2D* rb);

    ColliderId m_Collider;
    bool m_SyncQueued = false;  // waits for the next push
    BodyId m_OwnBody;  // the static body of a collider without a Rigidbody2D
    Handle<Rigidbody2D> m_Rigidbody;
    // Whether m_Rigidbody sits on another object than this one, fixed while it is attached: contact
    // delivery and the stays bookkeeping need not look the body up when it is on this object.
    bool m_BodyElsewhere = false;
    uint64_t m_Owner = 0;
    int m_SyncedLayer = 0;
    Vec2 m_SyncedScale{1, 1};
    Vec2 m_SyncedPosition;  // own static body only
    float m_SyncedRotation = 0;
    // Which contact hooks (a bit per ContactKind) the components on this object and on its body's
    // object replace, while m_HooksKnown: the scene forgets it when a component joins or leaves either
    // object, or the collider moves to another body.
    bool m_HooksKnown = false;
    uint8_t m_HooksHeard = 0;
    // The components replacing any of them, in the order delivery calls them (this object's, then the
    // body's object's), known and forgotten with m_HooksHeard: a delivery calls these few instead of
    // asking every component of both objects.
    struct Hearer {
        Handle<Component> component;
        uint8_t hooks = 0;  // a bit per ContactKind
        bool onBodyObject = false;
    };
    std::vector<Hearer> m_Hearers;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 m_Size{1, 1};
    Vec2 size() const { return m_Size; }
    void SetSize(Vec2 value);

protected:
    ColliderShape LocalShape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float m_Radius = 0.5f;
    float radius() const { return m_Radius; }
    void SetRadius(float value);

protected:
    ColliderShape LocalShape() const override;
};

class CapsuleCollider2D : public Collider2D {
public:
    Vec2 m_Size{0.5f, 1};
    CapsuleDirection m_Direction = CapsuleDirection::Vertical;
    Vec2 size() const { return m_Size; }
    void SetSize(Vec2 value);
    void SetDirection(CapsuleDirection value);

protected:
    ColliderShape LocalShape() const override;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> m_Points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const std::vector<Vec2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    ColliderShape LocalShape() const override;
};

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> m_Points{{-0.5f, 0}, {0.5f, 0}};
    const std::vector<Vec2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    ColliderShape LocalShape() const override;
};

// Holds this object's body to another body (or to the world) as it stands when switched on.
class FixedJoint2D : public Component {
public:
    Handle<Rigidbody2D> m_ConnectedBody;
    Vec2 m_Anchor;
    Vec2 m_ConnectedAnchor;
    bool m_AutoConfigureConnectedAnchor = true;
    bool m_EnableCollision = false;
    float m_Frequency = 0;
    float m_DampingRatio = 0;

    void SetAutoConfigureConnectedAnchor(bool value);
    void SetConnectedAnchor(Vec2 value);
    Vec2 connectedAnchor() const;
    void SetConnectedBody(Rigidbody2D* body);
    JointId GetJointId() const { return m_Joint; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Build();

    JointId m_Joint;
};

}  // namespace engine

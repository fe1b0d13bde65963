#pragma once
// Value types of the 2D physics layer. World units are metres, masses kilograms, time seconds;
// angles at this interface are degrees (counter-clockwise), angular velocities degrees per second.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A generational handle to something the world owns. A destroyed object's handle stops being valid in
// the world that made it, and a slot reused later carries a new generation, so an old handle never
// reaches the new occupant. The default handle is the empty one.
template <typename Tag>
struct PhysicsHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 only for the empty handle
    constexpr bool IsEmpty() const { return generation == 0; }
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const PhysicsHandle&) const = default;
};

using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using JointId = PhysicsHandle<struct JointTag>;

constexpr int kLayerCount = 32;

enum class BodyType : uint8_t { Dynamic, Kinematic, Static };

// Axes and rotation a dynamic body may not move along.
enum class BodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(BodyConstraints set, BodyConstraints flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

enum class ForceMode : uint8_t { Force, Impulse };

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second
    float gravityScale = 1;
    // With useAutoMass false the body weighs `mass` whatever its colliders' sizes; with it true the
    // mass follows from the colliders' areas and densities.
    float mass = 1;
    bool useAutoMass = false;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    BodyConstraints constraints = BodyConstraints::None;
    bool simulated = true;
    bool continuous = false;  // swept collision against other moving bodies too (fast bodies)
    bool allowSleep = true;
    uint64_t owner = 0;  // opaque user handle, returned in queries and contact events
};

enum class ShapeType : uint8_t { Box, Circle, Capsule, Polygon, Edge };
enum class CapsuleDirection : uint8_t { Vertical, Horizontal };

// A collider's geometry in its body's frame. Polygons may be concave (they are split into triangles);
// edges are open polylines of two or more points that collide on both sides.
struct ColliderShape {
    ShapeType type = ShapeType::Box;
    Vec2 offset;
    Vec2 size{1, 1};      // box and capsule
    float radius = 0.5f;  // circle
    float angle = 0;      // box only, degrees relative to the body
    CapsuleDirection direction = CapsuleDirection::Vertical;
    std::vector<Vec2> points;  // polygon and edge, relative to offset

    static ColliderShape Box(Vec2 size, Vec2 offset = {}, float angle = 0);
    static ColliderShape Circle(float radius, Vec2 offset = {});
    static ColliderShape Capsule(Vec2 size, CapsuleDirection direction, Vec2 offset = {});
    static ColliderShape Polygon(std::vector<Vec2> points, Vec2 offset = {});
    static ColliderShape Edge(std::vector<Vec2> points, Vec2 offset = {});
};

// Friction below zero means "no friction of its own": every contact of the collider is frictionless,
// whatever the other collider's friction. Characters set it while airborne so they never cling to
// walls or ledges. Non-negative frictions combine as the geometric mean; bounciness as the larger.
constexpr float kFrictionless = -1.0f;

struct ColliderDef {
    ColliderShape shape;
    bool isTrigger = false;
    bool enabled = true;
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;
    int layer = 0;
    // One-way platform: solid only for what comes from its top side (the body's up direction, within
    // oneWayArc degrees) and does not move up into it; anything else passes through.
    bool oneWay = false;
    float oneWayArc = 180;
    uint64_t owner = 0;
};

struct FixedJointDef {
    BodyId connectedBody;  // empty: the joint holds the body to a point of the world
    Vec2 anchor;           // in the body's frame
    Vec2 connectedAnchor;  // in the connected body's frame (world point without one)
    // When set, the connected anchor and angle are taken from the current poses each time the joint
    // is switched on, so switching it on holds the bodies where they are.
    bool autoConfigureConnectedAnchor = true;
    float frequency = 0;  // 0: rigid; otherwise a spring of this frequency (Hz)
    float dampingRatio = 0;
    bool enableCollision = false;
    bool enabled = true;
};

// Bit i stands for layer i.
struct LayerMask {
    uint32_t value = 0;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return {0}; }
    static constexpr LayerMask Of(int layer) {
        return {layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u};
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1u << layer)) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr bool operator==(const LayerMask&) const = default;

    // The layer names of the current physics settings. NameToLayer answers -1 for an unknown name,
    // LayerToName the empty string for an unnamed layer, GetMask skips (and logs) unknown names.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static LayerMask GetMask(std::initializer_list<std::string> names);
    static LayerMask GetMask(const std::vector<std::string>& names);
};

enum class ContactKind : uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit,
};

// One contact event as seen from collider `self`: `normal` points from `other` toward `self` (the way
// `self` is pushed out) and `relativeVelocity` is the velocity of `self` relative to `other` at the
// contact. Triggers carry no points; exits carry no geometry. Owners are copied when the event is made,
// so an event about a collider destroyed since still names what it belonged to.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    ColliderId self, other;
    uint64_t selfOwner = 0, otherOwner = 0;
    Vec2 normal;
    Vec2 relativeVelocity;
    int pointCount = 0;
    Vec2 points[2];

    bool IsTrigger() const { return kind <= ContactKind::TriggerExit; }
    // The same event as seen from `other`.
    ContactEvent Swapped() const;
};

struct RaycastHit {
    ColliderId collider;  // empty when nothing was hit
    uint64_t owner = 0;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // distance / cast distance
    explicit operator bool() const { return !collider.IsEmpty(); }
};

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();
// Casts of infinite length are clipped to this many metres.
constexpr float kMaxCastDistance = 100000.0f;

}  // namespace engine

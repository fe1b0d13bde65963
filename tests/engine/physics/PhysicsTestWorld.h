#pragma once
// A small scene builder for the physics tests: a world with the built-in settings and helpers that
// make the usual bodies in one line and count the contact events that come out of each step.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

class PhysicsTestWorld : public ::testing::Test {
protected:
    PhysicsTestWorld() : world(PhysicsSettings::BuiltInDefaults()) {}

    static int Layer(const char* name) { return PhysicsSettings::BuiltInDefaults().NameToLayer(name); }

    // One collider on a body of its own, in `into` (a test that needs a fresh world per case).
    static ColliderId MakeIn(PhysicsWorld& into, BodyType type, Vec2 center, ColliderShape shape, int layer,
                             bool trigger, float gravityScale = 1) {
        BodyDef def;
        def.type = type;
        def.position = center;
        def.gravityScale = gravityScale;
        ColliderDef collider;
        collider.shape = std::move(shape);
        collider.layer = layer;
        collider.isTrigger = trigger;
        return into.CreateCollider(into.CreateBody(def), collider);
    }

    // One collider on a body of its own.
    ColliderId Make(BodyType type, Vec2 center, ColliderShape shape, int layer, bool trigger,
                    float gravityScale = 1) {
        return MakeIn(world, type, center, std::move(shape), layer, trigger, gravityScale);
    }

    ColliderId StaticBox(Vec2 center, Vec2 size, int layer = 0, bool trigger = false) {
        return Make(BodyType::Static, center, ColliderShape::Box(size), layer, trigger);
    }

    ColliderId DynamicBox(Vec2 center, Vec2 size, int layer = 0, bool trigger = false,
                          float gravityScale = 1) {
        return Make(BodyType::Dynamic, center, ColliderShape::Box(size), layer, trigger, gravityScale);
    }

    ColliderId DynamicCircle(Vec2 center, float radius, int layer = 0, bool trigger = false,
                             float gravityScale = 1) {
        return Make(BodyType::Dynamic, center, ColliderShape::Circle(radius), layer, trigger, gravityScale);
    }

    BodyId BodyOf(ColliderId c) const { return world.GetColliderBody(c); }

    // Steps n times and keeps every event.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step();
            Collect();
        }
    }

    // Picks up events recorded outside a step (disable, destroy, simulation off).
    void Collect() {
        std::vector<ContactEvent> batch;
        world.TakeEvents(batch);
        events.insert(events.end(), batch.begin(), batch.end());
    }

    // An event of `kind` between a and b, seen from either side.
    static bool Between(const ContactEvent& e, ContactKind kind, ColliderId a, ColliderId b) {
        return e.kind == kind && ((e.self == a && e.other == b) || (e.self == b && e.other == a));
    }

    int Count(ContactKind kind, ColliderId a, ColliderId b) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const ContactEvent& e) { return Between(e, kind, a, b); }));
    }

    const ContactEvent* Find(ContactKind kind, ColliderId a, ColliderId b) const {
        for (const ContactEvent& e : events)
            if (Between(e, kind, a, b)) return &e;
        return nullptr;
    }

    PhysicsWorld world;
    std::vector<ContactEvent> events;
};

}  // namespace physics_test

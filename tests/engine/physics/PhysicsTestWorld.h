#pragma once
// A small scene builder for the physics tests: a world with the built-in settings and helpers that
// make the usual bodies in one line and count the contact events that come out of each step.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

class PhysicsTestWorld : public ::testing::Test {
protected:
    PhysicsTestWorld() : world(PhysicsSettings::BuiltInDefaults()) {}

    static int Layer(const char* name) { return PhysicsSettings::BuiltInDefaults().NameToLayer(name); }

    ColliderId StaticBox(Vec2 center, Vec2 size, int layer = 0, bool trigger = false) {
        BodyDef def;
        def.type = BodyType::Static;
        def.position = center;
        ColliderDef collider;
        collider.shape = ColliderShape::Box(size);
        collider.layer = layer;
        collider.isTrigger = trigger;
        return world.CreateCollider(world.CreateBody(def), collider);
    }

    ColliderId DynamicBox(Vec2 center, Vec2 size, int layer = 0, bool trigger = false,
                          float gravityScale = 1) {
        BodyDef def;
        def.position = center;
        def.gravityScale = gravityScale;
        ColliderDef collider;
        collider.shape = ColliderShape::Box(size);
        collider.layer = layer;
        collider.isTrigger = trigger;
        return world.CreateCollider(world.CreateBody(def), collider);
    }

    ColliderId DynamicCircle(Vec2 center, float radius, int layer = 0, bool trigger = false,
                             float gravityScale = 1) {
        BodyDef def;
        def.position = center;
        def.gravityScale = gravityScale;
        ColliderDef collider;
        collider.shape = ColliderShape::Circle(radius);
        collider.layer = layer;
        collider.isTrigger = trigger;
        return world.CreateCollider(world.CreateBody(def), collider);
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

    int Count(ContactKind kind, ColliderId a, ColliderId b) const {
        int n = 0;
        for (const ContactEvent& e : events)
            if (e.kind == kind && ((e.self == a && e.other == b) || (e.self == b && e.other == a))) ++n;
        return n;
    }

    const ContactEvent* Find(ContactKind kind, ColliderId a, ColliderId b) const {
        for (const ContactEvent& e : events)
            if (e.kind == kind && ((e.self == a && e.other == b) || (e.self == b && e.other == a))) return &e;
        return nullptr;
    }

    PhysicsWorld world;
    std::vector<ContactEvent> events;
};

}  // namespace physics_test

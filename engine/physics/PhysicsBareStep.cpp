// The yardstick of the physics benchmarks: the same bodies stepped by Box2D alone.
#include <chrono>
#include <memory>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Only the layer matrix: the contacts the copy computes are the ones the real world computes.
class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const LayerCollisionMatrix& matrix) : m_Matrix(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return m_Matrix.Collides(static_cast<int>(a->GetUserData().pointer), static_cast<int>(b->GetUserData().pointer));
    }

private:
    const LayerCollisionMatrix& m_Matrix;
};

void CopyBody(const PhysicsWorld::Impl& impl, const b2Body& from, b2World& into) {
    b2BodyDef def = PhysicsWorld::Impl::DefinitionOf(from);
    def.userData = b2BodyUserData();  // the copy has no slots to point at
    b2Body* body = into.CreateBody(&def);
    for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fixture;
        fixture.shape = f->GetShape();
        fixture.density = f->GetDensity();
        fixture.friction = f->GetFriction();
        fixture.restitution = f->GetRestitution();
        fixture.isSensor = f->IsSensor();
        fixture.userData.pointer = static_cast<uintptr_t>(impl.colliders[PhysicsWorld::Impl::ColliderIndex(f)].def.layer);
        body->CreateFixture(&fixture);
    }
    // The real world sets masses of its own (a body's mass field); keep them.
    if (def.type == b2_dynamicBody) {
        b2MassData mass;
        from.GetMassData(&mass);
        body->SetMassData(&mass);
    }
}

}  // namespace

double PhysicsWorld::MeasureBareStep(int steps, float dt) const {
    const Impl& impl = *m_Impl;
    b2World copy(impl.world->GetGravity());
    LayerFilter filter(impl.settings.matrix);
    copy.SetContactFilter(&filter);
    // Parked bodies are in the copy too, switched off, as a plain Box2D world would hold them.
    for (const b2World* from : {impl.world.get(), impl.parking.get()}) {
        for (const b2Body* body = from->GetBodyList(); body; body = body->GetNext()) {
            if (body == impl.ground || !body->GetFixtureList()) continue;
            CopyBody(impl, *body, copy);
        }
    }
    if (steps <= 0) return 0;
    // A fresh copy has no contacts yet and finds them all on its first step, which the real world did
    // long ago: that step is not timed.
    copy.Step(dt, impl.settings.velocityIterations, impl.settings.positionIterations);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) copy.Step(dt, impl.settings.velocityIterations, impl.settings.positionIterations);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / steps;
}

}  // namespace engine

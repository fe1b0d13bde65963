// The yardstick of the physics benchmarks: the same bodies stepped by Box2D alone, doing the same work.
#include <chrono>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// The copy's fixtures carry the original tags, so the world's own filter and one-way rule read them
// as they read the original fixtures; nothing is recorded.
class BareRules : public b2ContactFilter, public b2ContactListener {
public:
    explicit BareRules(const PhysicsWorld::Impl& impl) : m_Impl(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return m_Impl.PairAllowed(a, b); }
    void BeginContact(b2Contact* contact) override {
        if (OneWay(contact)) m_Passing.erase(contact);
    }
    void EndContact(b2Contact* contact) override {
        if (OneWay(contact)) m_Passing.erase(contact);
    }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        if (!OneWay(contact)) return;
        if (m_Passing.count(contact) || m_Impl.ShouldPassOneWay(contact)) {
            m_Passing.insert(contact);
            contact->SetEnabled(false);
        }
    }

private:
    static bool OneWay(const b2Contact* contact) {
        return PhysicsWorld::Impl::IsOneWay(const_cast<b2Contact*>(contact)->GetFixtureA()) ||
               PhysicsWorld::Impl::IsOneWay(const_cast<b2Contact*>(contact)->GetFixtureB());
    }
    const PhysicsWorld::Impl& m_Impl;
    std::unordered_set<const b2Contact*> m_Passing;
};

b2Body* CopyBody(const b2Body& from, b2World& into) {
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
        fixture.userData.pointer = PhysicsWorld::Impl::Tag(f);
        body->CreateFixture(&fixture);
    }
    // The real world sets masses of its own (a body's mass field); keep them.
    if (def.type == b2_dynamicBody) {
        b2MassData mass;
        from.GetMassData(&mass);
        body->SetMassData(&mass);
    }
    return body;
}

}  // namespace

double PhysicsWorld::MeasureBareStep(int steps, float dt) const {
    const Impl& impl = *m_Impl;
    b2World copy(impl.world->GetGravity());
    BareRules rules(impl);
    copy.SetContactFilter(&rules);
    copy.SetContactListener(&rules);
    // Parked bodies are in the copy too, switched off, as a plain Box2D world would hold them.
    std::vector<b2Body*> churned;
    for (const b2World* from : {impl.world.get(), impl.parking.get()}) {
        for (const b2Body* body = from->GetBodyList(); body; body = body->GetNext()) {
            if (body == impl.ground || !body->GetFixtureList()) continue;
            b2Body* made = CopyBody(*body, copy);
            if (made->GetType() == b2_dynamicBody) churned.push_back(made);
        }
    }
    // The churn: bodies leaving and coming back at the rate this world moved them lately.
    const uint64_t stepsSince = impl.stepCount - impl.stepSeen;
    const uint64_t movesSince = impl.parkMoves - impl.parkMovesSeen;
    impl.stepSeen = impl.stepCount;
    impl.parkMovesSeen = impl.parkMoves;
    const double movesPerStep = stepsSince > 0 ? static_cast<double>(movesSince) / static_cast<double>(stepsSince) : 0;
    if (steps <= 0) return 0;
    // A fresh copy has no contacts yet and finds them all on its first step, which the real world did
    // long ago: that step is not timed.
    copy.Step(dt, impl.settings.velocityIterations, impl.settings.positionIterations);
    double owed = 0;
    size_t next = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        // Each move is a body made again in another world: here it leaves the copy and comes back.
        for (owed += movesPerStep; owed >= 2 && !churned.empty(); owed -= 2) {
            b2Body*& body = churned[next++ % churned.size()];
            b2Body* again = CopyBody(*body, copy);
            copy.DestroyBody(body);
            body = again;
        }
        copy.Step(dt, impl.settings.velocityIterations, impl.settings.positionIterations);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    copy.SetContactListener(nullptr);
    copy.SetContactFilter(nullptr);
    return spent.count() / steps;
}

}  // namespace engine

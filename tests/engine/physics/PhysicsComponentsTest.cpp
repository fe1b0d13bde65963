// The physics components inside the engine's frame loop: transform sync, hooks on both objects,
// deactivation and destruction reporting exits, layers taken from objects, joints and registration.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"

namespace {

using namespace engine;

// Writes down every contact hook it receives, with the other object's name.
class ContactLog : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { lines.push_back("trigger enter " + other.GetName()); }
    void OnTriggerExit2D(Collider2D& other) override { lines.push_back("trigger exit " + other.GetName()); }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnCollisionEnter2D(Collision2D& c) override {
        lines.push_back("collision enter " + c.gameObject()->GetName());
        lastNormal = c.contactCount() > 0 ? c.GetContact(0).normal : Vec2{};
        lastRelative = c.relativeVelocity;
        lastSelf = c.otherCollider;
    }
    void OnCollisionExit2D(Collision2D& c) override {
        lines.push_back("collision exit " + c.gameObject()->GetName());
    }
    void OnCollisionStay2D(Collision2D&) override { ++collisionStays; }

    std::vector<std::string> lines;
    int stays = 0;
    int collisionStays = 0;
    Vec2 lastNormal, lastRelative;
    Collider2D* lastSelf = nullptr;
};

// Hears stays through the hooks it inherits.
class InheritedLog : public ContactLog {};

class Components : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        RegisterPhysicsComponents();
    }
    void TearDown() override { Engine::Instance().Reset(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Instance().Frame(0.02f);
    }

    static GameObject* Ground() {
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        return ground;
    }

    static GameObject* Crate(const char* name, Vec2 at) {
        GameObject* crate = GameObject::Create(name);
        crate->GetTransform()->SetPosition({at.x, at.y, 5});
        crate->AddComponent<Rigidbody2D>();
        crate->AddComponent<BoxCollider2D>();
        return crate;
    }
};

TEST_F(Components, BodiesMoveTheirTransformsAndBothObjectsHearTheCollision) {
    GameObject* ground = Ground();
    ContactLog* groundLog = ground->AddComponent<ContactLog>();
    GameObject* crate = Crate("Crate", {0, 3});
    ContactLog* crateLog = crate->AddComponent<ContactLog>();
    Frames(80);
    const Vec3 p = crate->GetTransform()->GetPosition();
    EXPECT_NEAR(p.y, 0.5f, 0.03f) << "the transform follows the body";
    EXPECT_EQ(p.z, 5) << "depth is kept";
    ASSERT_EQ(crateLog->lines, std::vector<std::string>{"collision enter Ground"});
    ASSERT_EQ(groundLog->lines, std::vector<std::string>{"collision enter Crate"});
    EXPECT_NEAR(crateLog->lastNormal.y, 1, 1e-3f) << "pushes the crate up";
    EXPECT_NEAR(groundLog->lastNormal.y, -1, 1e-3f);
    EXPECT_LT(crateLog->lastRelative.y, -3);
    EXPECT_EQ(crateLog->lastSelf, crate->GetComponent<Collider2D>());
}

TEST_F(Components, MovingTheTransformTeleportsTheBody) {
    GameObject* crate = Crate("Crate", {0, 0});
    Rigidbody2D* rb = crate->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    Frames(2);
    crate->GetTransform()->SetPosition({7, 8, 0});
    Frames(1);
    EXPECT_NEAR(rb->position().x, 7, 1e-5f);
    EXPECT_NEAR(rb->position().y, 8, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({7, 8}), crate->GetComponent<Collider2D>());
    rb->SetPosition({-3, 1});
    EXPECT_EQ(crate->GetTransform()->GetPosition().x, -3) << "and the other way round";
}

// Game code moves objects through their transforms in many ways between steps; each move reaches the
// world at the next step, for bodies and for static colliders, however often it happens.
TEST_F(Components, EveryMoveThroughATransformReachesTheWorldAtTheNextStep) {
    struct MoveCase {
        const char* name;
        void (*move)(Transform* holder, Transform* crate, Transform* other, float k);
        bool underHolder;
    };
    const MoveCase cases[] = {
        {"the object itself, at the top level",
         [](Transform*, Transform* crate, Transform*, float k) { crate->SetPosition({k, 2 * k, 0}); }, false},
        {"the object itself, under a parent",
         [](Transform*, Transform* crate, Transform*, float k) { crate->SetPosition({k, 2 * k, 0}); }, true},
        {"its parent moves", [](Transform* holder, Transform*, Transform*, float k) { holder->SetLocalPosition({k, -k, 0}); }, true},
        {"its parent turns", [](Transform* holder, Transform*, Transform*, float k) { holder->SetLocalRotationZ(30 * k); }, true},
        {"under another parent",
         [](Transform*, Transform* crate, Transform* other, float k) {
             other->SetLocalPosition({3 * k, 0, 0});
             crate->SetParent(other, false);
         },
         true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        Transform* holder = GameObject::Create("Holder")->GetTransform();
        Transform* other = GameObject::Create("Other")->GetTransform();
        GameObject* crate = Crate("Crate", {1, 0});
        if (c.underHolder) crate->GetTransform()->SetParent(holder);
        Rigidbody2D* rb = crate->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        GameObject* post = GameObject::Create("Post", holder);  // a static collider: no body above it
        post->GetTransform()->SetLocalPosition({0, 3, 0});
        post->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        Frames(1);
        for (int round = 1; round <= 3; ++round) {
            c.move(holder, crate->GetTransform(), other, static_cast<float>(round));
            Frames(1);
            const Transform* t = crate->GetTransform();
            EXPECT_NEAR(rb->position().x, t->GetPosition().x, 1e-4f) << "round " << round;
            EXPECT_NEAR(rb->position().y, t->GetPosition().y, 1e-4f) << "round " << round;
            EXPECT_NEAR(std::remainder(rb->rotation() - t->GetRotationZ(), 360.0f), 0, 1e-3f) << "round " << round;
            const Vec2 postAt = post->GetTransform()->GetPosition().xy();
            EXPECT_EQ(Physics2D::OverlapPoint(postAt), post->GetComponent<Collider2D>()) << "round " << round;
        }
    }
}

// A parked body (its object off, its component off, switched off, or made static) is left out of the
// steps: it does not fall and its transform is not written. It comes back where its transform was put.
TEST_F(Components, AParkedBodyStaysOutOfTheStepsAndComesBackWhereItWasPut) {
    struct ParkCase {
        const char* name;
        void (*park)(GameObject* crate, bool parked);
        bool movesWhileParkedArePushed;  // a static body is still in the world and moves when moved
    };
    const ParkCase cases[] = {
        {"object off", [](GameObject* crate, bool parked) { crate->SetActive(!parked); }, false},
        {"component off", [](GameObject* crate, bool parked) { crate->GetComponent<Rigidbody2D>()->SetEnabled(!parked); },
         false},
        {"switched off", [](GameObject* crate, bool parked) { crate->GetComponent<Rigidbody2D>()->SetSimulated(!parked); },
         false},
        {"made static",
         [](GameObject* crate, bool parked) {
             crate->GetComponent<Rigidbody2D>()->SetBodyType(parked ? BodyType::Static : BodyType::Dynamic);
         },
         true},
    };
    for (const ParkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        GameObject* crate = Crate("Crate", {0, 3});
        Rigidbody2D* rb = crate->GetComponent<Rigidbody2D>();
        Frames(2);
        c.park(crate, true);
        const float parkedAt = crate->GetTransform()->GetPosition().y;
        Frames(5);
        EXPECT_EQ(crate->GetTransform()->GetPosition().y, parkedAt) << "does not fall while parked";
        EXPECT_EQ(rb->position().y, parkedAt);
        crate->GetTransform()->SetPosition({4, 6, 0});
        Frames(2);
        EXPECT_EQ(rb->position().x, c.movesWhileParkedArePushed ? 4.0f : 0.0f);
        c.park(crate, false);
        Frames(1);
        EXPECT_NEAR(rb->position().x, 4, 1e-5f) << "back where the transform was put";
        Frames(5);
        EXPECT_LT(crate->GetTransform()->GetPosition().y, 6) << "falls again";
        EXPECT_NEAR(crate->GetTransform()->GetPosition().y, rb->position().y, 1e-5f) << "and its transform follows";
    }
}

// The steps move a changing set of bodies: whichever join or leave it (parked, destroyed, made,
// made static, brought back, taken under a parent), each transform follows its own body.
TEST_F(Components, EveryMovingBodysTransformFollowsItsOwnBodyAsTheSetChanges) {
    std::vector<GameObject*> crates;
    auto add = [&crates](float x) {
        GameObject* crate = Crate("Crate", {x, 0});
        Rigidbody2D* rb = crate->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity({0.5f * x, 1 + 0.25f * x});
        crates.push_back(crate);
    };
    for (int i = 0; i < 6; ++i) add(static_cast<float>(3 * i));
    Transform* holder = GameObject::Create("Holder")->GetTransform();
    holder->SetLocalPosition({0.5f, -2, 0});
    holder->SetLocalRotationZ(20);
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"one parked", [&] { crates[2]->GetComponent<Rigidbody2D>()->SetSimulated(false); }},
        {"one destroyed", [&] { Engine::Instance().DestroyImmediate(crates[4]); crates[4] = nullptr; }},
        {"one made", [&] { add(20); }},
        {"one made static", [&] { crates[1]->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Static); }},
        {"the parked one back", [&] { crates[2]->GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"the first one's object off", [&] { crates[0]->SetActive(false); }},
        {"one under a turned parent", [&] { crates[3]->GetTransform()->SetParent(holder); }},
        {"the static one moving again", [&] { crates[1]->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Dynamic); }},
        {"the first one's object on", [&] { crates[0]->SetActive(true); }},
    };
    Frames(1);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.change();
        Frames(2);
        for (GameObject* crate : crates) {
            if (!crate) continue;
            const Rigidbody2D* rb = crate->GetComponent<Rigidbody2D>();
            const Vec3 p = crate->GetTransform()->GetPosition();
            EXPECT_NEAR(p.x, rb->position().x, 1e-4f);
            EXPECT_NEAR(p.y, rb->position().y, 1e-4f);
        }
    }
}

// The world takes part in steps exactly when the body is switched on, its component enabled and its
// object active, whatever order those change in and however often the same switch is asked for again.
TEST_F(Components, ABodyIsSimulatedExactlyWhenSwitchedOnEnabledAndActive) {
    struct Switch {
        const char* name;
        void (*apply)(GameObject* crate);
    };
    const Switch steps[] = {
        {"switch off", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetSimulated(false); }},
        {"switch off again", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetSimulated(false); }},
        {"deactivate", [](GameObject* c) { c->SetActive(false); }},
        {"switch on while inactive", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"switch on again while inactive", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"activate", [](GameObject* c) { c->SetActive(true); }},
        {"switch on again", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"disable the component", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetEnabled(false); }},
        {"switch on while disabled", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"switch off while disabled", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetSimulated(false); }},
        {"enable the component", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetEnabled(true); }},
        {"switch on", [](GameObject* c) { c->GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"deactivate once more", [](GameObject* c) { c->SetActive(false); }},
        {"activate once more", [](GameObject* c) { c->SetActive(true); }},
    };
    GameObject* crate = Crate("Crate", {0, 3});
    Rigidbody2D* rb = crate->GetComponent<Rigidbody2D>();
    Frames(1);
    for (const Switch& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(crate);
        const bool expected = rb->simulated() && rb->enabled() && crate->activeInHierarchy();
        EXPECT_EQ(Physics2D::World().IsSimulated(rb->GetBodyId()), expected);
        const float before = rb->position().y;
        Frames(2);
        EXPECT_EQ(rb->position().y < before, expected) << "falls only while simulated";
    }
}

TEST_F(Components, ABodyThatWokeStaticFallsOnceMadeDynamic) {
    GameObject* crate = GameObject::Create("Crate");
    crate->SetActive(false);
    crate->GetTransform()->SetPosition({0, 3, 0});
    Rigidbody2D* rb = crate->AddComponent<Rigidbody2D>();
    rb->m_BodyType = BodyType::Static;  // as a template sets it, before the body exists
    crate->AddComponent<BoxCollider2D>();
    crate->SetActive(true);
    Frames(5);
    EXPECT_EQ(crate->GetTransform()->GetPosition().y, 3);
    rb->SetBodyType(BodyType::Dynamic);
    Frames(5);
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 3);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, rb->position().y, 1e-5f);
}

struct ExitCase {
    const char* name;
    void (*remove)(GameObject* visitor);
    bool atOnce;  // reported inside the removal rather than at the next physics step
};

TEST_F(Components, DeactivatingOrDestroyingTheVisitorReportsTriggerExit) {
    const ExitCase cases[] = {
        {"deactivate the object", [](GameObject* v) { v->SetActive(false); }, false},
        {"disable the collider", [](GameObject* v) { v->GetComponent<Collider2D>()->SetEnabled(false); },
         false},
        {"destroy the object", [](GameObject* v) { Destroy(v); }, true},
        {"switch the body off", [](GameObject* v) { v->GetComponent<Rigidbody2D>()->SetSimulated(false); },
         false},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
        zone->GetComponent<BoxCollider2D>()->SetSize({3, 3});
        ContactLog* log = zone->AddComponent<ContactLog>();
        GameObject* visitor = Crate("Visitor", {0, 0});
        visitor->GetComponent<Rigidbody2D>()->SetGravityScale(0);
        Frames(3);
        ASSERT_EQ(log->lines, std::vector<std::string>{"trigger enter Visitor"});
        EXPECT_GE(log->stays, 1);
        c.remove(visitor);
        if (c.atOnce)
            Engine::Instance().FlushDestroys();  // the end of this frame, before any further step
        else
            Frames(1);
        ASSERT_EQ(log->lines.size(), 2u);
        EXPECT_EQ(log->lines[1], "trigger exit Visitor");
        const int stays = log->stays;
        Frames(2);
        EXPECT_EQ(log->stays, stays) << "nothing after the exit";
    }
}

// Stays are only handed to receivers with a component that listens for them; a listener is found on
// the collider's object, on its body's object when the collider sits on a child, and through a base class,
// also when it is added while the pair already touches.
struct StayCase {
    const char* name;
    bool trigger;        // a trigger zone, or a crate resting on the ground
    bool onChild;        // the visitor's collider sits on a child of its body
    bool listenOnZone;   // the listener sits on the static side, else on the visitor's body object
    bool inherited;
    bool addedLate = false;  // the listener comes after the pair has touched for a few steps
};

TEST_F(Components, StaysReachListenersWhereverTheReceiverKeepsThem) {
    const StayCase cases[] = {
        {"trigger, listener on the zone", true, false, true, false},
        {"trigger, inherited listener on the zone", true, false, true, true},
        {"trigger, listener on the body above a child collider", true, true, false, false},
        {"collision, listener on the ground", false, false, true, false},
        {"collision, inherited listener on the crate", false, false, false, true},
        {"collision, listener on the body above a child collider", false, true, false, false},
        {"trigger, listener added to the touching zone", true, false, true, false, true},
        {"collision, listener added to the body above a touching child", false, true, false, false, true},
    };
    for (const StayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        GameObject* zone = Ground();
        zone->GetComponent<Collider2D>()->SetTrigger(c.trigger);
        GameObject* visitor = GameObject::Create("Visitor");
        visitor->GetTransform()->SetPosition({0, c.trigger ? 0.0f : 0.5f, 0});
        visitor->AddComponent<Rigidbody2D>()->SetGravityScale(c.trigger ? 0.0f : 1.0f);
        GameObject* holder = c.onChild ? GameObject::Create("Box", visitor->GetTransform()) : visitor;
        holder->AddComponent<BoxCollider2D>();
        GameObject* listener = c.listenOnZone ? zone : visitor;
        if (c.addedLate) Frames(5);
        ContactLog* log = c.inherited ? listener->AddComponent<InheritedLog>() : listener->AddComponent<ContactLog>();
        Frames(5);
        EXPECT_GE(c.trigger ? log->stays : log->collisionStays, 3);
        EXPECT_EQ(c.trigger ? log->collisionStays : log->stays, 0);
    }
}

// Runs a test's action from a zone's enter or stay hook, on the other collider.
class ZoneAction : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override {
        if (onStay) onStay(other);
    }
    std::function<void(Collider2D&)> onEnter, onStay;
};

// Handlers change the receivers while a step's contacts are handed out: the rest of the batch still
// reaches the others and what they destroy hears nothing more (its exit, recorded after it left the
// registry, cannot name it to the zone), and a listener they add hears the events of the batch still
// to come. Enters come in the order Box2D began the contacts, stays in the order of the pairs.
struct HandlerChangeCase {
    const char* name;
    void (*arm)(ZoneAction& zone, GameObject* first, GameObject* second);
    bool secondListens;  // the second visitor has a log from the start, else a handler adds one
    std::vector<std::string> zoneLines;  // at the end
    int secondStays;  // the stays the second visitor's log heard up to the first step of stays
    bool firstDestroyed = false;
};

TEST_F(Components, HandlersThatDestroyOrAddReceiversKeepTheEventsInOrder) {
    const HandlerChangeCase cases[] = {
        {"a stay handler destroys the first visitor",
         [](ZoneAction& zone, GameObject* first, GameObject*) {
             zone.onStay = [first](Collider2D& other) {
                 if (other.GetGameObject() == first) Engine::Instance().DestroyImmediate(first);
             };
         },
         true, {"trigger enter Second", "trigger enter First"}, 1, true},
        // The second visitor's stay comes after the first's in the batch: its new listener hears it.
        {"a stay handler gives the second visitor its listener",
         [](ZoneAction& zone, GameObject* first, GameObject* second) {
             zone.onStay = [first, second](Collider2D& other) {
                 if (other.GetGameObject() == first && !second->GetComponent<InheritedLog>())
                     second->AddComponent<InheritedLog>();
             };
         },
         false, {"trigger enter Second", "trigger enter First"}, 1},
        {"an enter handler gives the second visitor its listener",
         [](ZoneAction& zone, GameObject*, GameObject* second) {
             zone.onEnter = [second](Collider2D& other) {
                 if (other.GetGameObject() == second && !second->GetComponent<InheritedLog>())
                     second->AddComponent<InheritedLog>();
             };
         },
         false, {"trigger enter Second", "trigger enter First"}, 1},
    };
    for (const HandlerChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
        zone->GetComponent<BoxCollider2D>()->SetSize({3, 3});
        ContactLog* zoneLog = zone->AddComponent<ContactLog>();
        ZoneAction* action = zone->AddComponent<ZoneAction>();
        GameObject* first = Crate("First", {-0.6f, 0});
        GameObject* second = Crate("Second", {0.6f, 0});
        for (GameObject* visitor : {first, second}) {
            visitor->GetComponent<Rigidbody2D>()->SetGravityScale(0);
            visitor->GetComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        }
        first->AddComponent<ContactLog>();
        if (c.secondListens) second->AddComponent<ContactLog>();
        c.arm(*action, first, second);
        Frames(1);  // the enters
        ASSERT_EQ(zoneLog->stays, 0);
        Frames(1);  // the first stays
        auto secondLog = [&]() -> ContactLog* {
            if (ContactLog* late = second->GetComponent<InheritedLog>()) return late;
            return second->GetComponent<ContactLog>();
        };
        ASSERT_NE(secondLog(), nullptr);
        EXPECT_EQ(secondLog()->stays, c.secondStays);
        Frames(3);
        EXPECT_EQ(zoneLog->lines, c.zoneLines);
        EXPECT_EQ(zoneLog->stays, c.firstDestroyed ? 1 + 4 : 2 * 4) << "each visitor once a step while it is there";
        EXPECT_EQ(secondLog()->stays, c.secondStays + 3);
    }
}

// Counts the trigger entries and stays it hears into numbers the test keeps, which outlive it.
class TriggerCounter : public Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { ++counts->enters; }
    void OnTriggerStay2D(Collider2D&) override { ++counts->stays; }
    struct Counts {
        int enters = 0, stays = 0;
    };
    Counts* counts = nullptr;
};

// A static trigger zone, and a box on a child of a floating holder's body inside it.
struct ListenerScene {
    GameObject* zone;
    GameObject* holder;
    GameObject* box;
    TriggerCounter::Counts* counts;
    TriggerCounter* Listen(GameObject* on) const {
        TriggerCounter* counter = on->AddComponent<TriggerCounter>();
        counter->counts = counts;
        return counter;
    }
    static ListenerScene Make(TriggerCounter::Counts& counts) {
        ListenerScene s{};
        s.counts = &counts;
        s.zone = GameObject::Create("Zone");
        s.zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
        s.zone->GetComponent<BoxCollider2D>()->SetSize({3, 3});
        s.holder = GameObject::Create("Holder");
        s.holder->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        s.box = GameObject::Create("Box", s.holder->GetTransform());
        s.box->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return s;
    }
};

// What the receivers of a collider listen for is kept from step to step (the world makes no stay
// nobody hears, and delivery passes over sides without the hook); whatever changes them — a listener
// added, destroyed, switched off or on, the collider taken to another body, also by a contact handler
// in the middle of a dispatch — the stays and entries that follow go exactly where listeners are.
struct ListenerChangeCase {
    const char* name;
    void (*arrange)(const ListenerScene& s);  // before the pair first touches
    bool heardBefore;
    void (*change)(const ListenerScene& s);  // while it touches
    bool heardAfter;
};

TEST_F(Components, ContactsFollowEveryChangeOfWhoListens) {
    const auto none = [](const ListenerScene&) {};
    const ListenerChangeCase cases[] = {
        {"a listener added to a zone nobody listened at", none, false,
         [](const ListenerScene& s) { s.Listen(s.zone); }, true},
        {"a listener added to the body's object above the collider", none, false,
         [](const ListenerScene& s) { s.Listen(s.holder); }, true},
        {"the listener destroyed", [](const ListenerScene& s) { s.Listen(s.box); }, true,
         [](const ListenerScene& s) { Destroy(s.box->GetComponent<TriggerCounter>()); }, false},
        {"the listener disabled (disabled components hear contacts too)",
         [](const ListenerScene& s) { s.Listen(s.zone); }, true,
         [](const ListenerScene& s) { s.zone->GetComponent<TriggerCounter>()->SetEnabled(false); }, true},
        {"the listener disabled and enabled again", [](const ListenerScene& s) { s.Listen(s.holder); }, true,
         [](const ListenerScene& s) {
             s.holder->GetComponent<TriggerCounter>()->SetEnabled(false);
             s.holder->GetComponent<TriggerCounter>()->SetEnabled(true);
         },
         true},
        {"a body on the collider's own object takes it off the listening holder's body",
         [](const ListenerScene& s) { s.Listen(s.holder); }, true,
         [](const ListenerScene& s) { s.box->AddComponent<Rigidbody2D>()->SetGravityScale(0); }, false},
        {"the collider's own body destroyed puts it on the listening holder's body",
         [](const ListenerScene& s) {
             s.box->AddComponent<Rigidbody2D>()->SetGravityScale(0);
             s.Listen(s.holder);
         },
         false, [](const ListenerScene& s) { Destroy(s.box->GetComponent<Rigidbody2D>()); }, true},
        {"a stay handler adds the listener while the stays are handed out", none, false,
         [](const ListenerScene& s) {
             s.zone->AddComponent<ZoneAction>()->onStay = [s](Collider2D&) {
                 if (!s.holder->GetComponent<TriggerCounter>()) s.Listen(s.holder);
             };
         },
         true},
        {"a stay handler destroys the listener while the stays are handed out",
         [](const ListenerScene& s) { s.Listen(s.box); }, true,
         [](const ListenerScene& s) {
             s.zone->AddComponent<ZoneAction>()->onStay = [s](Collider2D&) {
                 if (TriggerCounter* counter = s.box->GetComponent<TriggerCounter>()) Destroy(counter);
             };
         },
         false},
    };
    for (const ListenerChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        TriggerCounter::Counts counts;
        const ListenerScene s = ListenerScene::Make(counts);
        c.arrange(s);
        Frames(4);
        EXPECT_EQ(counts.enters, c.heardBefore ? 1 : 0);
        EXPECT_EQ(counts.stays, c.heardBefore ? 3 : 0);
        c.change(s);
        Frames(2);  // the change settles (a collider put on another body touches anew)
        counts = {};
        Frames(3);
        EXPECT_EQ(counts.stays, c.heardAfter ? 3 : 0) << "once a step";
        s.box->SetActive(false);
        Frames(1);
        s.box->SetActive(true);
        Frames(1);
        EXPECT_EQ(counts.enters, c.heardAfter ? 1 : 0) << "a new entry";
    }
}

// One delivery goes to the collider's object first, then to its body's object as that object holds
// its components by then: a listener a handler on the collider's object gives the body's object hears
// the same entry, one it destroys there hears nothing, and one it adds to its own object waits for the
// next contact.
TEST_F(Components, ADeliveryReachesTheBodysObjectAsTheCollidersObjectsHandlersLeftIt) {
    struct Case {
        const char* name;
        void (*act)(const ListenerScene& s);  // by the box's handler, as the entry reaches it
        bool holderListens;  // before the entry
        int enters;
    };
    const Case cases[] = {
        {"a listener added to the body's object", [](const ListenerScene& s) { s.Listen(s.holder); }, false, 1},
        {"the body's object's listener destroyed",
         [](const ListenerScene& s) { Destroy(s.holder->GetComponent<TriggerCounter>()); }, true, 0},
        {"a listener added to the collider's own object", [](const ListenerScene& s) { s.Listen(s.box); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        TriggerCounter::Counts counts;
        const ListenerScene s = ListenerScene::Make(counts);
        if (c.holderListens) s.Listen(s.holder);
        s.box->AddComponent<ZoneAction>()->onEnter = [&s, &c](Collider2D&) { c.act(s); };
        Frames(2);
        EXPECT_EQ(counts.enters, c.enters);
    }
}

// Hears the entry only; its subclass adds the exit and keeps the inherited entry.
class EnterOnly : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { lines.push_back("enter " + other.GetName()); }
    std::vector<std::string> lines;
};
class EnterAndExit : public EnterOnly {
public:
    void OnTriggerExit2D(Collider2D& other) override { lines.push_back("exit " + other.GetName()); }
};
class Deaf : public Component {};

// Each component hears the hooks its own class replaced or inherited, whatever its neighbours on the
// receiver replaced, and in whatever order their classes were first met.
TEST_F(Components, EachComponentHearsTheContactHooksItsClassHas) {
    for (bool subclassFirst : {false, true}) {
        SCOPED_TRACE(subclassFirst ? "the subclass added first" : "the base class added first");
        Engine::Instance().Reset();
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
        zone->GetComponent<BoxCollider2D>()->SetSize({3, 3});
        zone->AddComponent<Deaf>();
        EnterAndExit* both = subclassFirst ? zone->AddComponent<EnterAndExit>() : nullptr;
        EnterOnly* enter = zone->AddComponent<EnterOnly>();
        if (!both) both = zone->AddComponent<EnterAndExit>();
        GameObject* visitor = Crate("Visitor", {0, 0});
        visitor->GetComponent<Rigidbody2D>()->SetGravityScale(0);
        // The visitor's side has no listener at all, which must not keep the zone's from hearing.
        visitor->AddComponent<Deaf>();
        Frames(3);
        visitor->SetActive(false);
        Frames(1);
        EXPECT_EQ(enter->lines, std::vector<std::string>{"enter Visitor"});
        EXPECT_EQ(both->lines, (std::vector<std::string>{"enter Visitor", "exit Visitor"}));
    }
}

TEST_F(Components, CollidersTakeTheirObjectsLayer) {
    Ground()->SetLayer(LayerMask::NameToLayer("Ground"));
    GameObject* a = Crate("A", {0, 2});
    GameObject* b = Crate("B", {0, 4});
    a->SetLayer(LayerMask::NameToLayer("Zombie"));
    b->SetLayer(LayerMask::NameToLayer("Zombie"));  // zombies pass through each other
    Frames(120);
    EXPECT_NEAR(a->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(b->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    b->SetLayer(LayerMask::NameToLayer("PhysicsObject"));
    b->GetTransform()->SetPosition({0, 3, 0});
    Frames(120);
    EXPECT_NEAR(b->GetTransform()->GetPosition().y, 1.5f, 0.05f) << "a physics object stands on a zombie";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}, LayerMask::GetMask({"Zombie"})),
              a->GetComponent<Collider2D>());
}

TEST_F(Components, ChildCollidersRideOnTheParentsBodyWithTheirPlacement) {
    GameObject* parent = GameObject::Create("Hero");
    parent->GetTransform()->SetPosition({2, 5, 0});
    Rigidbody2D* rb = parent->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    GameObject* child = GameObject::Create("HitBox", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({1, 0, 0});
    child->GetTransform()->SetLocalScale({2, 2, 1});
    BoxCollider2D* box = child->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    EXPECT_EQ(box->attachedRigidbody(), rb);
    ASSERT_EQ(rb->GetAttachedColliders().size(), 1u);
    Rect bounds = box->bounds();
    EXPECT_NEAR(bounds.Center().x, 3, 1e-4f);
    EXPECT_NEAR(bounds.w, 1, 0.03f) << "scaled with its object";
    rb->SetVelocity({5, 0});
    Frames(10);
    bounds = box->bounds();
    EXPECT_NEAR(bounds.Center().x, 4, 1e-3f) << "moves with the body";
    EXPECT_NEAR(child->GetTransform()->GetPosition().x, 4, 1e-3f);
}

TEST_F(Components, AMirroredHolderTakesItsChildCollidersToTheOtherSideOfTheBody) {
    // An enemy turns by mirroring a holder; the sensors under it must look the other way too.
    GameObject* parent = GameObject::Create("Runner");
    Rigidbody2D* rb = parent->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    GameObject* holder = GameObject::Create("Holder", parent->GetTransform());
    GameObject* sensor = GameObject::Create("Sensor", holder->GetTransform());
    sensor->GetTransform()->SetLocalPosition({1, 0, 0});
    BoxCollider2D* box = sensor->AddComponent<BoxCollider2D>();
    box->SetSize({0.2f, 0.2f});
    box->SetTrigger(true);
    EXPECT_NEAR(box->bounds().Center().x, 1, 1e-3f);
    holder->GetTransform()->SetLocalScale({-1, 1, 1});
    Frames(1);
    EXPECT_NEAR(box->bounds().Center().x, -1, 1e-3f) << "ahead of the body the other way";
    holder->GetTransform()->SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_NEAR(box->bounds().Center().x, 1, 1e-3f);
}

// The step writes a falling body's pose back to its object on every step. A scale or layer given to
// that object (or to a child carrying one of its colliders) right after still reaches the world.
TEST_F(Components, ScaleAndLayerOfAMovingBodyReachTheWorldAtTheNextStep) {
    struct ChangeCase {
        const char* name;
        bool onChild;
        bool scale;  // otherwise the layer
    };
    const ChangeCase cases[] = {
        {"the body's own object is scaled", false, true},
        {"the body's own object changes layer", false, false},
        {"a child under the body is scaled", true, true},
        {"a child under the body changes layer", true, false},
    };
    const int zombie = LayerMask::NameToLayer("Zombie");
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        GameObject* crate = Crate("Crate", {0, 50});
        GameObject* holder = crate;
        if (c.onChild) {
            holder = GameObject::Create("Arm", crate->GetTransform());
            holder->AddComponent<BoxCollider2D>()->SetTrigger(true);
        }
        Collider2D* box = holder->GetComponent<Collider2D>();
        for (int round = 1; round <= 3; ++round) {
            Frames(2);  // falling: the pull writes the transform on each step
            ASSERT_GT(std::fabs(crate->GetComponent<Rigidbody2D>()->velocity().y), 0.1f);
            const float size = static_cast<float>(round + 1);
            if (c.scale) {
                holder->GetTransform()->SetLocalScale({size, size, 1});
            } else {
                holder->SetLayer(round % 2 == 1 ? zombie : 0);
            }
            Frames(1);
            if (c.scale) {
                EXPECT_NEAR(box->bounds().w, size, 0.05f) << "round " << round;
            } else {
                EXPECT_EQ(Physics2D::World().GetLayer(box->GetColliderId()), round % 2 == 1 ? zombie : 0)
                    << "round " << round;
            }
        }
    }
}

TEST_F(Components, QueriesAnswerComponentsOnTheirObjectsLayerAtOnce) {
    GameObject* ground = Ground();
    ground->SetLayer(LayerMask::NameToLayer("Ground"));  // no step in between
    const RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1}, 10, LayerMask::GetMask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject(), ground);
    EXPECT_EQ(hit.transform(), ground->GetTransform());
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"Default"}))) << "it left its old layer";
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0).size(), 1u);
    // After a step has copied the layer, another move is seen at once too.
    Frames(1);
    ground->SetLayer(LayerMask::NameToLayer("Platform"));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"Platform"})), ground->GetComponent<Collider2D>());
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"Ground"})));
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    EXPECT_TRUE(Physics2D::BoxCast({0, 1}, {0.5f, 0.5f}, 0, {0, -1}, 1, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -9.81f));
}

// The overlaps answer each component once, whatever number of its pieces they meet, in the world's
// order, and the first-hit forms the first of those on the mask.
TEST_F(Components, OverlapsListAColliderOfSeveralPiecesOnce) {
    GameObject* ell = GameObject::Create("Ell");
    ell->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-1, -1}, {1, -1}, {1, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}});
    GameObject* post = GameObject::Create("Post");
    post->GetTransform()->SetPosition({0.5f, 0.5f, 0});
    post->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    post->SetLayer(LayerMask::NameToLayer("Ground"));
    Frames(1);
    const Collider2D* ellCollider = ell->GetComponent<Collider2D>();
    struct Case {
        const char* name;
        std::vector<Collider2D*> found;
        Collider2D* first;
    };
    const LayerMask defaultLayer = LayerMask::GetMask({"Default"});
    const Case cases[] = {
        {"box", Physics2D::OverlapBoxAll({0, 0}, {3, 3}, 0), Physics2D::OverlapBox({0, 0}, {3, 3}, 0, defaultLayer)},
        {"circle", Physics2D::OverlapCircleAll({0, 0}, 1.5f), Physics2D::OverlapCircle({0, 0}, 1.5f, defaultLayer)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.found.size(), 2u);
        EXPECT_EQ(std::count(c.found.begin(), c.found.end(), ellCollider), 1);
        EXPECT_EQ(std::count(c.found.begin(), c.found.end(), post->GetComponent<Collider2D>()), 1);
        EXPECT_EQ(c.first, ellCollider) << "the post is on another layer";
    }
    std::vector<Collider2D*> kept{nullptr, nullptr, nullptr};
    Physics2D::OverlapBoxAll({0, 0}, {3, 3}, 0, LayerMask::GetMask({"Ground"}), kept);
    EXPECT_EQ(kept, std::vector<Collider2D*>{post->GetComponent<Collider2D>()}) << "the list is emptied first";
}

// The probe walks the world once for several masks and must answer exactly what one OverlapBox per
// mask does: the first hit on each, objects moved to another layer just now included.
TEST_F(Components, OverlapBoxUnderSeveralMasksAnswersWhatOneQueryPerMaskWould) {
    auto block = [](const char* name, Vec2 at, const char* layer, bool trigger = false) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        BoxCollider2D* box = object->AddComponent<BoxCollider2D>();
        box->SetSize({2, 1});
        box->SetTrigger(trigger);
        object->SetLayer(LayerMask::NameToLayer(layer));
        return object;
    };
    block("Floor", {0, 0}, "Ground");
    block("Ledge", {0, 0.2f}, "Platform");
    block("Slab", {5, 0}, "Platform");
    block("Crate", {5, 0.4f}, "PhysicsObject");
    GameObject* moved = block("Moved", {10, 0}, "Platform");
    block("Zone", {15, 0}, "Ground", true);
    Frames(1);
    moved->SetLayer(LayerMask::NameToLayer("Ground"));  // not yet copied into the world

    const LayerMask masks[] = {LayerMask::GetMask({"Ground"}), LayerMask::GetMask({"Platform"}),
                               LayerMask::GetMask({"PhysicsObject"}), LayerMask{}};
    struct Case {
        Vec2 center;
        const char* expected[4];  // the first hit under each mask, "" for none
    };
    const Case cases[] = {
        {{0, 0.3f}, {"Floor", "Ledge", "", ""}},
        {{5, 0.3f}, {"", "Slab", "Crate", ""}},
        {{10, 0}, {"Moved", "", "", ""}},
        {{15, 0}, {"Zone", "", "", ""}},
        {{2.5f, 0}, {"", "", "", ""}},
    };
    auto name = [](const Collider2D* c) { return c ? c->GetGameObject()->GetName() : std::string(); };
    for (const Case& c : cases) {
        Collider2D* firsts[std::size(masks)];
        Physics2D::OverlapBoxFirstOfEach(c.center, {0.1f, 0.5f}, 0, masks, firsts);
        for (size_t i = 0; i < std::size(masks); ++i) {
            EXPECT_EQ(name(firsts[i]), c.expected[i]) << "at " << c.center.x << " under mask " << i;
            EXPECT_EQ(firsts[i], Physics2D::OverlapBox(c.center, {0.1f, 0.5f}, 0, masks[i])) << "at " << c.center.x;
        }
    }
    Collider2D* onlyFirst[1] = {};
    Physics2D::OverlapBoxFirstOfEach({0, 0.3f}, {0.1f, 0.5f}, 0, std::span(masks, 1), onlyFirst);
    EXPECT_EQ(name(onlyFirst[0]), "Floor") << "fewer masks, fewer answers";
}

TEST_F(Components, AShapelessColliderIsReportedByNameUnlessItsObjectIsScaledFlat) {
    const auto logPath = std::filesystem::temp_directory_path() / "physics_components_shapeless.log";
    std::filesystem::remove(logPath);
    SetLogFile(logPath.string());
    GameObject* plank = GameObject::Create("Plank");
    plank->AddComponent<BoxCollider2D>()->SetSize({0, 1});
    // An appearing enemy squashes its skeleton flat for a moment; the sensors under it have no area then.
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetLocalScale({1, 0, 1});
    GameObject* sensor = GameObject::Create("Sensor", holder->GetTransform());
    BoxCollider2D* box = sensor->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    EXPECT_NE(Physics2D::World().ShapeProblem(box->GetColliderId()), nullptr);
    holder->GetTransform()->SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_EQ(Physics2D::World().ShapeProblem(box->GetColliderId()), nullptr);
    EXPECT_GT(box->bounds().h, 0.9f) << "unfolded with its object";
    SetLogFile("");
    std::ifstream in(logPath);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("collider on 'Plank' has no shape in the world"), std::string::npos) << log;
    EXPECT_EQ(log.find("'Sensor'"), std::string::npos) << log;
}

TEST_F(Components, IgnoringTwoCollidersLetsOneFallThroughTheOther) {
    GameObject* ground = Ground();
    GameObject* crate = Crate("Crate", {0, 2});
    Physics2D::IgnoreCollision(crate->GetComponent<Collider2D>(), ground->GetComponent<Collider2D>());
    EXPECT_TRUE(
        Physics2D::GetIgnoreCollision(ground->GetComponent<Collider2D>(), crate->GetComponent<Collider2D>()));
    Frames(60);
    EXPECT_LT(crate->GetTransform()->GetPosition().y, -1);
}

TEST_F(Components, CollidersUseTheBodysMaterialUntilGivenTheirOwn) {
    Ground()->GetComponent<Collider2D>()->SetFriction(1);
    GameObject* crate = Crate("Crate", {0, 0.5f});
    Rigidbody2D* rb = crate->GetComponent<Rigidbody2D>();
    Collider2D* box = crate->GetComponent<Collider2D>();
    rb->SetConstraints(BodyConstraints::FreezeRotation);
    Frames(10);
    auto speedLost = [&](int frames) {
        rb->SetVelocity({6, 0});
        Frames(frames);
        return 6 - rb->velocity().x;
    };
    rb->SetFriction(kFrictionless);  // the air friction, set on the body's material
    EXPECT_EQ(box->friction(), kFrictionless);
    EXPECT_LT(speedLost(10), 0.01f);
    box->SetFriction(1);  // the collider's own material wins from now on
    EXPECT_GT(speedLost(10), 1.5f);
    rb->SetFriction(0);
    EXPECT_EQ(box->friction(), 1);
    EXPECT_GT(speedLost(10), 1.5f);
}

TEST_F(Components, FixedJointHoldsUntilSwitchedOff) {
    GameObject* engineBlock = GameObject::Create("Engine");
    engineBlock->GetTransform()->SetPosition({0, 6, 0});
    Rigidbody2D* main = engineBlock->AddComponent<Rigidbody2D>();
    main->SetBodyType(BodyType::Static);
    GameObject* platform = Crate("Platform", {0, 4});
    FixedJoint2D* joint = platform->AddComponent<FixedJoint2D>();
    joint->SetConnectedBody(main);
    Frames(30);
    EXPECT_NEAR(platform->GetTransform()->GetPosition().y, 4, 0.02f);
    joint->SetEnabled(false);
    Frames(30);
    EXPECT_LT(platform->GetTransform()->GetPosition().y, 3) << "falls once the joint is off";
}

TEST_F(Components, DestroyingTheBodyLeavesChildCollidersAsStaticOnes) {
    GameObject* crate = Crate("Crate", {0, 3});
    Collider2D* box = crate->GetComponent<Collider2D>();
    Destroy(crate->GetComponent<Rigidbody2D>());
    Frames(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    const float y = crate->GetTransform()->GetPosition().y;
    Frames(20);
    EXPECT_EQ(crate->GetTransform()->GetPosition().y, y) << "no longer falls";
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), box);
}

TEST_F(Components, TemplatesCanNameEveryTypeAndItsFields) {
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"Rigidbody2D",
         {"m_BodyType", "m_Simulated", "m_GravityScale", "m_Mass", "m_Constraints", "m_Continuous"}},
        {"BoxCollider2D", {"m_IsTrigger", "m_Offset", "m_Size", "m_Friction", "m_OneWay"}},
        {"CircleCollider2D", {"m_Radius", "m_IsTrigger"}},
        {"CapsuleCollider2D", {"m_Size", "m_Direction"}},
        {"PolygonCollider2D", {"m_Points"}},
        {"EdgeCollider2D", {"m_Points"}},
        {"FixedJoint2D", {"m_ConnectedBody", "m_Anchor", "m_AutoConfigureConnectedAnchor"}},
    };
    for (const auto& [type, fields] : types) {
        SCOPED_TRACE(type);
        const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
        ASSERT_NE(info, nullptr);
        for (const char* field : fields) EXPECT_NE(info->FindField(field), nullptr) << field;
    }
}

TEST_F(Components, AResetStartsAFreshWorld) {
    Crate("Crate", {0, 3});
    Frames(5);
    Engine::Instance().Reset();
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 3})) << "nothing of the old scene is left";
    GameObject* crate = Crate("Again", {0, 3});
    const uint64_t steps = Physics2D::World().StepCount();
    Frames(5);
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 3) << "the new world steps";
    EXPECT_EQ(Physics2D::World().StepCount(), steps + 5) << "once a frame: the scene installed itself once";
    Engine::Instance().Reset();
    Crate("Third", {0, 3});
    const uint64_t thirdSteps = Physics2D::World().StepCount();
    Frames(3);
    EXPECT_EQ(Physics2D::World().StepCount(), thirdSteps + 3) << "and once again after another reset";
}

}  // namespace

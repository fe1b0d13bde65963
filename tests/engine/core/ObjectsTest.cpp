/*
 * Exercises the engine's objects, components, finders and transforms through small component
 * classes that write a line to one shared log, g_Hooks, when the engine calls their hooks. A hook
 * test builds its objects, clears the log so that set-up calls don't count, makes one change or
 * runs a frame, and compares the log with an exact list, so the order of calls is checked as well
 * as their presence. Finder and transform tests instead compare the engine's answers with slow
 * references computed afresh here. The fixture resets the log and the static singleton handle
 * before each test, since both outlive a test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

#include "CoreTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"

using namespace engine;
using coretest::CoreTest;

namespace {

coretest::HookLog g_Hooks;

// Logs each lifecycle and frame hook as "tag.Hook". The tag is read at the moment of the call, so
// a test that changes it after AddComponent changes later entries but not the Awake and OnEnable
// already logged on an active object.
class Recorder : public Component {
public:
    std::string tag = "r";
    void Awake() override { g_Hooks.Add(tag + ".Awake"); }
    void OnEnable() override { g_Hooks.Add(tag + ".OnEnable"); }
    void Start() override { g_Hooks.Add(tag + ".Start"); }
    void Update() override { g_Hooks.Add(tag + ".Update"); }
    void FixedUpdate() override { g_Hooks.Add(tag + ".FixedUpdate"); }
    void LateUpdate() override { g_Hooks.Add(tag + ".LateUpdate"); }
    void OnDisable() override { g_Hooks.Add(tag + ".OnDisable"); }
    void OnDestroy() override { g_Hooks.Add(tag + ".OnDestroy"); }
};

// Sets its tag from a template field, so hook order across a hierarchy is visible.
class TaggedRecorder : public Recorder {
public:
    std::string m_Tag;
    // The tag must be copied before the base logs, or the entry would read "r.Awake" instead of,
    // say, "root.Awake". This relies on template fields being filled in before Awake runs, which
    // the hierarchy test thereby checks too.
    void Awake() override {
        tag = m_Tag;
        Recorder::Awake();
    }
};

// Overrides no hook at all, so it serves as the component that must add nothing to the hook lists
// and still be found by type.
class Quiet : public Component {};

// Keeps the first live copy and destroys the game object of any later one from inside Awake. An
// empty handle lets a new copy take over, so the instance may be destroyed and replaced.
class SingletonLike : public Component {
public:
    static inline Handle<SingletonLike> instance;
    void Awake() override {
        // The handle must be non-empty and point elsewhere for this copy to give way. With an
        // empty handle the copy falls through and claims the place.
        if (instance && instance.Get() != this) {
            Destroy(GetGameObject());
            // Leaving here keeps the doomed copy from overwriting the handle and from being marked
            // to outlive a load.
            return;
        }
        instance = this;
        DontDestroyOnLoad(GetGameObject());
    }
};

class ThrowsInUpdate : public Component {
public:
    // Counted before the throw, so it gives the number of calls attempted, not the number that
    // finished.
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class ObjectsTest : public CoreTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so the registrations below are made after its own
        // preparation.
        CoreTest::SetUp();
        g_Hooks.Clear();
        // The handle is a static member, so without this reset a test would start with whatever an
        // earlier one left in it.
        SingletonLike::instance = {};
        // A template names its component types and fields by these strings, so they must match the
        // "type" and "fields" entries in the JSON assets that the tests write.
        RegisterComponent<TaggedRecorder>("TaggedRecorder").Field("m_Tag", &TaggedRecorder::m_Tag);
        RegisterComponent<SingletonLike>("SingletonLike");
    }
};

// The first list is compared before any frame has run, which proves that Awake and OnEnable happen
// inside AddComponent. The second shows Start held back to the frame, ahead of even FixedUpdate,
// and one fixed step in a frame of 0.02 s.
TEST_F(ObjectsTest, AddComponentRunsAwakeAndOnEnableBeforeReturningAndStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_Hooks.Clear();
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(g_Hooks.calls,
              (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(ObjectsTest, InstantiateRunsAwakeOfEveryComponentInHierarchyOrderBeforeReturning) {
    WriteAsset("Prefabs/Tree.json", R"({
        "name": "Root",
        "components": [{"type": "TaggedRecorder", "fields": {"m_Tag": "root"}}],
        "children": [
            {"name": "A", "components": [{"type": "TaggedRecorder", "fields": {"m_Tag": "a"}}],
             "children": [{"name": "A1", "components": [{"type": "TaggedRecorder", "fields": {"m_Tag": "a1"}}]}]},
            {"name": "B", "components": [{"type": "TaggedRecorder", "fields": {"m_Tag": "b"}}]},
            {"name": "Hidden", "active": false,
             "components": [{"type": "TaggedRecorder", "fields": {"m_Tag": "hidden"}}]}
        ]})");
    GameObject* root = Instantiate(Resources::Load<ObjectTemplate>("Prefabs/Tree"));
    ASSERT_NE(root, nullptr);
    // The walk is depth first: a1, the child of A, comes before A's sibling B. Each object gets
    // both Awake and OnEnable before the next object gets either, so this is not one pass of Awake
    // followed by one of OnEnable. Nothing is logged for the inactive child.
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable",
                                                       "a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable"}));
    // An object that is inactive wakes when it is first activated.
    g_Hooks.Clear();
    // Find has to reach an inactive child here, unlike GameObject::Find, which passes over
    // inactive objects.
    root->GetTransform()->Find("Hidden")->GetGameObject()->SetActive(true);
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(ObjectsTest, DeactivationAndDisableRunTheirHooksAtOnceAndStopFrameHooks) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    // This frame uses up Start, so the exact lists further down hold no "r.Start".
    Frames(1);
    g_Hooks.Clear();

    parent->SetActive(false);
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"r.OnDisable"}));
    // Switching off the parent leaves the child's own flag alone; only the combined state in the
    // hierarchy turns false. That is why activating the parent again is enough to bring the child
    // back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    g_Hooks.Clear();
    Frames(1);
    EXPECT_TRUE(g_Hooks.calls.empty());

    parent->SetActive(true);
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"r.OnEnable"}));  // Start ran already, not again
    g_Hooks.Clear();
    r->SetEnabled(false);
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"r.OnDisable"}));
    g_Hooks.Clear();
    Frames(1);
    EXPECT_TRUE(g_Hooks.calls.empty());
    // OnEnable is logged by the call itself and the three frame hooks by the frame after it, so
    // the list below covers both.
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_Hooks.calls,
              (std::vector<std::string>{"r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(ObjectsTest, DestroyIsDeferredToTheEndOfTheFrameButHandlesReadEmptyAtOnce) {
    GameObject* go = GameObject::Create("Doomed");
    GameObject* child = GameObject::Create("Child", go->GetTransform());
    auto* r = go->AddComponent<Recorder>();
    // One handle each for the object, its child and its component: destroying the object must
    // empty all three, though only the object is passed to Destroy.
    Handle<GameObject> objectHandle(go);
    Handle<GameObject> childHandle(child);
    Handle<Recorder> componentHandle(r);
    Frames(1);
    g_Hooks.Clear();

    Destroy(go);
    EXPECT_TRUE(objectHandle.IsEmpty());
    EXPECT_TRUE(!childHandle);
    EXPECT_TRUE(componentHandle.IsEmpty());
    EXPECT_TRUE(g_Hooks.calls.empty());  // hooks wait for the flush
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);

    Frames(1);
    // The flush at the end of the frame runs OnDisable before OnDestroy. No frame hook appears, so
    // an object awaiting destruction takes no part in the frame that frees it.
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    // Zero objects means that the child was freed along with its parent.
    EXPECT_EQ(Engine::Instance().Objects().size(), 0u);
    // The slot can be reused; the old handle still reads empty.
    GameObject* reuse = GameObject::Create("New");
    // A handle must tell the old occupant of a slot from a new one, so creating another object
    // must not bring the old handle back to life.
    EXPECT_TRUE(objectHandle.IsEmpty());
    EXPECT_EQ(Handle<GameObject>(reuse).Get(), reuse);
}

TEST_F(ObjectsTest, DestroyWithDelayAndDestroyOfOneComponent) {
    GameObject* go = GameObject::Create("Timed");
    auto* r = go->AddComponent<Recorder>();
    auto* q = go->AddComponent<Quiet>();
    Handle<GameObject> h(go);
    Handle<Quiet> quietHandle(q);
    // Destroying a component leaves its object and the other components alone; only the handle to
    // that component empties.
    Destroy(q);
    EXPECT_TRUE(quietHandle.IsEmpty());
    EXPECT_FALSE(h.IsEmpty());
    Frames(1);
    EXPECT_EQ(go->GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);

    Destroy(go, 0.1f);
    // The delay is 0.1 s and a frame lasts 0.02 s, so after four frames the object must still be
    // alive, and the fifth brings the total to 0.1 s.
    Frames(4);  // 0.08 s
    EXPECT_FALSE(h.IsEmpty());
    Frames(1);
    EXPECT_TRUE(h.IsEmpty());
}

TEST_F(ObjectsTest, SecondCopyOfASingletonDestroysItselfInsideInstantiate) {
    WriteAsset("Prefabs/Manager.json", R"({"name": "Manager", "components": [{"type": "SingletonLike"}]})");
    auto source = Resources::Load<ObjectTemplate>("Prefabs/Manager");
    GameObject* first = Instantiate(source);
    // Instantiate still returns a pointer to the second copy although its Awake destroyed it. The
    // memory stays until the end of the frame, but a handle made from that pointer reads empty, so
    // callers should test a handle rather than compare the pointer with null.
    GameObject* second = Instantiate(source);
    EXPECT_EQ(SingletonLike::instance.Get(), first->GetComponent<SingletonLike>());
    EXPECT_TRUE(Handle<GameObject>(second).IsEmpty());
    EXPECT_TRUE(first->IsPersistent());
}

TEST_F(ObjectsTest, OnlyComponentsThatOverrideAFrameHookAreCalledForIt) {
    GameObject* go = GameObject::Create("Mixed");
    go->AddComponent<Quiet>();
    go->AddComponent<Quiet>();
    go->AddComponent<Recorder>();
    // Three components are on the object, yet each count is one, as Quiet overrides nothing. The
    // counts are right as soon as the components are added, with no frame run.
    EXPECT_EQ(Engine::Instance().UpdateHookCount(), 1u);
    EXPECT_EQ(Engine::Instance().FixedUpdateHookCount(), 1u);
    EXPECT_EQ(Engine::Instance().LateUpdateHookCount(), 1u);
}

// Each hook list calls the function the component's own class runs for the hook: an override several
// classes down, one inherited from a base, and one of a class whose Component part is not its first base.
struct Padding {
    virtual ~Padding() = default;
    // Gives the first base some size, so that the Component part of SecondBaseTicker does not
    // start where the object starts.
    int pad[6] = {};
};
class BaseTicker : public Component {
public:
    std::string name = "base";
    void Update() override { g_Hooks.Add(name + " base Update"); }
    void LateUpdate() override { g_Hooks.Add(name + " base LateUpdate"); }
};
// Overrides Update alone, so its LateUpdate must come from BaseTicker while still using this
// object's name: "derived base LateUpdate".
class DerivedTicker : public BaseTicker {
public:
    void Update() override { g_Hooks.Add(name + " derived Update"); }
};
class SecondBaseTicker : public Padding, public Component {
public:
    // Reading this member in the hook checks the object pointer as well as the function: a call
    // made without adjusting for the Component base would not find "second" here.
    std::string name = "second";
    void FixedUpdate() override { g_Hooks.Add(name + " FixedUpdate"); }
};

TEST_F(ObjectsTest, EachHookCallsTheFunctionOfTheComponentsOwnClass) {
    GameObject* go = GameObject::Create("Tickers");
    go->AddComponent<BaseTicker>();
    // Setting the name after AddComponent is in time, since the tickers override only frame hooks
    // and no frame has run yet.
    go->AddComponent<DerivedTicker>()->name = "derived";
    go->AddComponent<SecondBaseTicker>();
    g_Hooks.Clear();
    Frames(1);
    // All components finish one phase before the next phase starts, and within a phase they run in
    // the order they were added. Hence the component added last comes first here: it is the only
    // one with FixedUpdate.
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"second FixedUpdate", "base base Update",
                                                       "derived derived Update", "base base LateUpdate",
                                                       "derived base LateUpdate"}));
}

TEST_F(ObjectsTest, AnExceptionInAHookIsLoggedWithTypeAndObjectAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("Faulty");
    auto* bad = go->AddComponent<ThrowsInUpdate>();
    // A healthy component on another object, created after the faulty one, shows whether the frame
    // carries on past the exception.
    GameObject::Create("Fine")->AddComponent<Recorder>();
    g_Hooks.Clear();
    Frames(2);
    // Two updates in two frames: throwing does not disable the component, and it is called again
    // next frame, with one log message each time.
    EXPECT_EQ(bad->updates, 2);
    EXPECT_EQ(LoggedContaining("Update of ThrowsInUpdate on 'Faulty' failed: boom"), 2);
    EXPECT_NE(std::find(g_Hooks.calls.begin(), g_Hooks.calls.end(), "r.LateUpdate"), g_Hooks.calls.end());
}

TEST_F(ObjectsTest, FindsObjectsAndComponentsByNamePathAndType) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* panel = GameObject::Create("Panel", ui->GetTransform());
    GameObject* button = GameObject::Create("Button", panel->GetTransform());
    auto* rec = button->AddComponent<Recorder>();
    panel->SetActive(false);

    // Transform::Find takes a path relative to its transform and sees through the inactive Panel,
    // while the type finders below need the extra true argument to do so.
    EXPECT_EQ(ui->GetTransform()->Find("Panel/Button"), button->GetTransform());
    EXPECT_EQ(ui->GetTransform()->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("UI"), ui);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);  // inactive objects are not found
    EXPECT_EQ(ui->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(ui->GetComponentInChildren<Recorder>(true), rec);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), rec);

    panel->SetActive(true);
    EXPECT_EQ(GameObject::Find("UI/Panel/Button"), button);
    // The search upwards begins at the object itself, which is where the recorder sits.
    EXPECT_EQ(button->GetComponentInParent<Recorder>(), rec);
    EXPECT_EQ(ui->GetComponentsInChildren<Component>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

// A type that is not a component: found through the class's second base.
struct Marker {
    virtual ~Marker() = default;
    // A known value to read through a found pointer. If a finder returned the address of the whole
    // object instead of its Marker part, this would not read 7.
    int mark = 7;
};
class MarkedRecorder : public Recorder, public Marker {};

// The finders answer from per-class lists; what they return must stay the walk over every object in
// the engine's order, each object's components in the order they were added.
template <typename T>
std::vector<T*> WalkEveryObject(bool includeInactive) {
    std::vector<T*> out;
    for (const auto& object : Engine::Instance().Objects()) {
        // A destroyed object stays in the engine's list until the end of the frame, so it has to
        // be skipped by its flag, even when inactive objects are wanted.
        if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        for (const auto& c : object->GetAllComponents()) {
            // The cast may go sideways to a base that is not a Component, such as Marker, and
            // yields the adjusted pointer. The component is checked for destruction on its own, as
            // it can be destroyed while its object lives on.
            if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        }
    }
    return out;
}

TEST_F(ObjectsTest, FindersKeepSceneOrderAcrossDestroysLateAddsAndBaseTypes) {
    // Generic in the component type, so the tag can be set in one expression and the caller still
    // gets the concrete pointer back.
    auto add = [](auto* component, const char* tag) {
        component->tag = tag;
        return component;
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    GameObject* d = GameObject::Create("D");
    a->AddComponent<Quiet>();
    add(a->AddComponent<Recorder>(), "a1");
    add(b->AddComponent<Recorder>(), "b");
    add(c->AddComponent<MarkedRecorder>(), "c");
    Recorder* d1 = add(d->AddComponent<Recorder>(), "d1");
    Destroy(b);
    Frames(1);  // B is freed: the last object takes its place in the engine's list
    add(a->AddComponent<MarkedRecorder>(), "a2");
    add(d->AddComponent<Recorder>(), "d2");
    Destroy(d1);  // a destroyed component is skipped at once
    GameObject* e = GameObject::Create("E");
    add(e->AddComponent<Recorder>(), "e");
    e->SetActive(false);

    auto tags = [](const std::vector<Recorder*>& found) {
        std::vector<std::string> out;
        for (Recorder* r : found) out.push_back(r->tag);
        return out;
    };
    // The engine's list goes from A, B, C, D to A, D, C once B is freed, and E joins at the end.
    // So a2 comes straight after a1 although it was added later, d2 comes before c, d1 is left out
    // as destroyed, and e is left out as inactive.
    const std::vector<std::string> expected = {"a1", "a2", "d2", "c"};
    EXPECT_EQ(tags(FindObjectsOfType<Recorder>()), expected);
    // Compares pointers in order, so a finder that returned the right set in another order would
    // fail.
    EXPECT_EQ(FindObjectsOfType<Recorder>(), WalkEveryObject<Recorder>(false));
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), WalkEveryObject<Recorder>(true));
    EXPECT_EQ(tags(FindObjectsOfType<Recorder>(true)).back(), "e");
    EXPECT_EQ(FindObjectOfType<Recorder>()->tag, "a1");
    EXPECT_EQ(FindObjectsOfType<Component>().size(), 5u);  // Quiet and four recorders

    // The second base of a class: the same pointers a dynamic_cast gives.
    const std::vector<Marker*> marked = FindObjectsOfType<Marker>();
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked, WalkEveryObject<Marker>(false));
    EXPECT_EQ(marked[0]->mark, 7);
    EXPECT_EQ(a->GetComponent<Marker>(), marked[0]);
    EXPECT_EQ(c->GetComponent<Marker>(), marked[1]);
    EXPECT_EQ(a->GetComponent<TaggedRecorder>(), nullptr);
    // No frame has run since d1 was destroyed, so it is still attached; the count of one shows
    // that GetComponents skips it too.
    EXPECT_EQ(d->GetComponents<Recorder>().size(), 1u);

    e->SetActive(true);
    Destroy(a);
    // No frame has run since A was destroyed, so the remaining objects keep their order and only
    // A's recorders drop out.
    EXPECT_EQ(tags(FindObjectsOfType<Recorder>()), (std::vector<std::string>{"d2", "c", "e"}));
    Frames(1);
    // Freeing A moves the last object, E, into its place, so the order changes to e, d2, c. The
    // reference walk follows that change.
    EXPECT_EQ(FindObjectsOfType<Recorder>(), WalkEveryObject<Recorder>(false));
    EXPECT_EQ(FindObjectOfType<Marker>(), c->GetComponent<Marker>());
}

TEST_F(ObjectsTest, TransformComposesPositionRotationAndScaleThroughParents) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    Transform* p = parent->GetTransform();
    Transform* c = child->GetTransform();
    // Points are scaled, then turned, then moved. The child's local (1, 0) becomes (2, 0), turned
    // by 90 degrees (0, 2), and moved by the parent (10, 2). The point (0, 1) goes through (0, 2)
    // and (-2, 0) to (8, 0).
    p->SetPosition({10, 0, 0});
    p->SetRotationZ(90);
    p->SetLocalScale({2, 2, 1});
    c->SetLocalPosition({1, 0, 0});

    struct Case {
        const char* what;
        // The values are read while the array is being built, so the whole set-up must come before
        // it and the re-parenting after it.
        Vec3 got, want;
    } cases[] = {
        {"child world position", c->GetPosition(), {10, 2, 0}},
        {"transform point", p->TransformPoint({0, 1, 0}), {8, 0, 0}},
        {"inverse transform point", p->InverseTransformPoint({10, 2, 0}), {1, 0, 0}},
        {"lossy scale", c->GetLossyScale(), {2, 2, 1}},
    };
    for (const auto& k : cases) {
        EXPECT_NEAR(k.got.x, k.want.x, 1e-4) << k.what;
        EXPECT_NEAR(k.got.y, k.want.y, 1e-4) << k.what;
    }
    EXPECT_NEAR(c->GetRotationZ(), 90, 1e-4);

    // Re-parenting keeps the world placement by default, the local one on request.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->GetPosition().y, 2, 1e-4);
    EXPECT_NEAR(c->GetRotationZ(), 90, 1e-4);
    c->SetParent(p, false);
    // At the top level the child's local position became its world position, (10, 2). Going back
    // under the parent with false keeps those numbers as local ones, so y is still 2 while the
    // world position changes.
    EXPECT_NEAR(c->GetLocalPosition().y, 2, 1e-4);
    // A cycle is refused.
    p->SetParent(c);
    EXPECT_EQ(p->GetParent(), nullptr);
    EXPECT_EQ(LoggedContaining("own descendant"), 1);
}

// World values are kept between reads; every kind of change above or at an object must reach them.
// The reference composes the local values up the chain afresh.
struct WorldRef {
    Vec3 position;
    float rotation;
    Vec3 scale;
};
// Starts in the object's own local values and carries them outwards one parent at a time: scale,
// turn, then shift. It reads only local values, so stale kept world values can't leak into the
// reference.
WorldRef ComposeFromLocals(const Transform* t) {
    WorldRef w{t->GetLocalPosition(), t->GetLocalRotationZ(), t->GetLocalScale()};
    for (const Transform* p = t->GetParent(); p; p = p->GetParent()) {
        const float rad = p->GetLocalRotationZ() * kDeg2Rad;
        const Vec3 s = p->GetLocalScale();
        // Both scaled coordinates are taken before the position is overwritten, since each new
        // coordinate needs the old x and the old y.
        const float x = w.position.x * s.x, y = w.position.y * s.y;
        w.position = {std::cos(rad) * x - std::sin(rad) * y + p->GetLocalPosition().x,
                      std::sin(rad) * x + std::cos(rad) * y + p->GetLocalPosition().y,
                      w.position.z * s.z + p->GetLocalPosition().z};
        // World rotation is the plain sum of the angles and world scale the product per axis. A
        // mirrored parent, such as scale (2, -1), does not reverse the angle, and the engine is
        // held to the same rule.
        w.rotation += p->GetLocalRotationZ();
        w.scale = Vec3::Scale(s, w.scale);
    }
    return w;
}

TEST_F(ObjectsTest, KeptWorldValuesFollowEveryChangeAboveAndAtTheObject) {
    Transform* root = GameObject::Create("Root")->GetTransform();
    Transform* other = GameObject::Create("Other")->GetTransform();
    Transform* mid = GameObject::Create("Mid", root)->GetTransform();
    Transform* leaf = GameObject::Create("Leaf", mid)->GetTransform();
    other->SetLocalPosition({-4, 3, 0});
    other->SetLocalRotationZ(30);
    mid->SetLocalPosition({1, 2, 0});
    leaf->SetLocalPosition({0.5f, -1, 2});

    // The steps run in order on the same four transforms, each starting from what the last one
    // left. The middle can go under the leaf only because the leaf has moved to another parent by
    // then; earlier it would have been a cycle.
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"root moves", [&] { root->SetLocalPosition({3, 1, 0}); }},
        {"root turns", [&] { root->SetLocalRotationZ(45); }},
        {"root scales", [&] { root->SetLocalScale({2, -1, 1}); }},
        {"middle turns", [&] { mid->SetRotationZ(10); }},
        {"middle placed in the world", [&] { mid->SetPosition({7, 7, 0}); }},
        {"leaf moved in the world", [&] { leaf->SetPosition({0, 0, 1}); }},
        {"leaf to another parent, world kept", [&] { leaf->SetParent(other); }},
        {"old parent moves", [&] { mid->SetLocalPosition({9, 9, 0}); }},
        {"new parent moves", [&] { other->SetLocalPosition({5, 5, 0}); }},
        {"middle under the leaf, local kept", [&] { mid->SetParent(leaf, false); }},
        {"to the top level", [&] { leaf->SetParent(nullptr); }},
    };
    for (const Step& step : steps) {
        // Without these reads a change that fails to mark the kept values as stale could pass
        // unnoticed, because the next read might be the first one and compose everything anyway.
        for (Transform* t : {mid, leaf}) (void)t->GetPosition(), (void)t->GetLossyScale();  // fill the caches
        step.change();
        for (Transform* t : {root, other, mid, leaf}) {
            const WorldRef want = ComposeFromLocals(t);
            const Vec3 got = t->GetPosition();
            EXPECT_NEAR(got.x, want.position.x, 1e-3) << step.what << ": " << t->GetGameObject()->GetName();
            EXPECT_NEAR(got.y, want.position.y, 1e-3) << step.what << ": " << t->GetGameObject()->GetName();
            EXPECT_NEAR(got.z, want.position.z, 1e-3) << step.what << ": " << t->GetGameObject()->GetName();
            EXPECT_NEAR(t->GetRotationZ(), want.rotation, 1e-3) << step.what;
            EXPECT_NEAR(t->GetLossyScale().x, want.scale.x, 1e-4) << step.what;
            EXPECT_NEAR(t->GetLossyScale().y, want.scale.y, 1e-4) << step.what;
            // Going to world space and back must return the point, which checks the inverse
            // against the same placement. It needs scales other than zero, and the steps use none.
            const Vec3 back = t->InverseTransformPoint(t->TransformPoint({1, 2, 3}));
            EXPECT_NEAR(back.x, 1, 1e-3) << step.what;
            EXPECT_NEAR(back.y, 2, 1e-3) << step.what;
        }
    }
}

// The same chain of local values made afresh, so that its world values are composed from nothing.
Transform* CopyOfChain(const Transform* t) {
    // Recursion reaches the top of the chain first, so each parent's copy exists before its child
    // is created under it.
    Transform* parent = t->GetParent() ? CopyOfChain(t->GetParent()) : nullptr;
    Transform* copy = GameObject::Create("Copy", parent)->GetTransform();
    // The local values are set after the copy has its parent, so that they are exact copies and no
    // re-parenting can recompute them.
    copy->SetLocalPosition(t->GetLocalPosition());
    copy->SetLocalRotationZ(t->GetLocalRotationZ());
    copy->SetLocalScale(t->GetLocalScale());
    return copy;
}

// Comparing bit patterns is stricter than comparing floats: 0 and -0 count as different, and a
// difference in the last digit from another order of arithmetic shows up.
void ExpectSameBits(float got, float want, const std::string& what) {
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << what << ": " << got << " vs " << want;
}

// A transform whose local position alone changed since its world values were composed composes only
// their translation; anything else changed before the next read (a turn, a scale, a parent's move, a
// new parent) needs the whole composition. Either way the world values are bit for bit those composed
// from nothing.
TEST_F(ObjectsTest, WorldValuesAfterAShiftAreThoseComposedAfresh) {
    struct Case {
        const char* what;
        // The lambdas capture nothing and get the transforms as arguments, so every case can run
        // on a new set built inside the loop.
        void (*change)(Transform* root, Transform* mid, Transform* leaf, Transform* other);
    };
    const Case cases[] = {
        {"the leaf shifts", [](Transform*, Transform*, Transform* leaf, Transform*) { leaf->SetLocalPosition({0.3f, 7.1f, -2}); }},
        {"the leaf shifts twice",
         [](Transform*, Transform*, Transform* leaf, Transform*) {
             leaf->SetLocalPosition({0.3f, 7.1f, -2});
             // Setting the world position also changes only the local position, so two shifts in a
             // row still leave turn and scale as they were.
             leaf->SetPosition({-1.7f, 2.9f, 4});
         }},
        {"the leaf shifts, then turns",
         [](Transform*, Transform*, Transform* leaf, Transform*) {
             leaf->SetLocalPosition({0.3f, 7.1f, -2});
             leaf->SetLocalRotationZ(33);
         }},
        {"the leaf shifts, then scales",
         [](Transform*, Transform*, Transform* leaf, Transform*) {
             leaf->SetLocalPosition({0.3f, 7.1f, -2});
             leaf->SetLocalScale({-1, 2, 1});
         }},
        {"the leaf shifts, then its parent shifts",
         [](Transform*, Transform* mid, Transform* leaf, Transform*) {
             leaf->SetLocalPosition({0.3f, 7.1f, -2});
             // The leaf's own change is only a shift, but the parent's move alters what it is
             // composed from, so updating the leaf from kept parent values would be wrong.
             mid->SetLocalPosition({5.5f, -0.25f, 1});
         }},
        {"the leaf shifts, then the top of the chain turns",
         [](Transform* root, Transform*, Transform* leaf, Transform*) {
             leaf->SetLocalPosition({0.3f, 7.1f, -2});
             root->SetLocalRotationZ(-71);
         }},
        {"the top of the chain shifts, then the leaf",
         [](Transform* root, Transform*, Transform* leaf, Transform*) {
             root->SetLocalPosition({2.25f, 1, 0});
             leaf->SetLocalPosition({0.3f, 7.1f, -2});
         }},
        {"the leaf shifts, then goes to another parent with its local values",
         [](Transform*, Transform*, Transform* leaf, Transform* other) {
             leaf->SetLocalPosition({0.3f, 7.1f, -2});
             leaf->SetParent(other, false);
         }},
        {"the leaf shifts, then goes to the top level keeping its place",
         [](Transform*, Transform*, Transform* leaf, Transform*) {
             leaf->SetLocalPosition({0.3f, 7.1f, -2});
             leaf->SetParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform* root = GameObject::Create("Root")->GetTransform();
        Transform* mid = GameObject::Create("Mid", root)->GetTransform();
        Transform* leaf = GameObject::Create("Leaf", mid)->GetTransform();
        Transform* other = GameObject::Create("Other")->GetTransform();
        root->SetLocalPosition({1.5f, -2, 0.5f});
        root->SetLocalRotationZ(37);
        root->SetLocalScale({1.25f, 0.75f, 2});
        mid->SetLocalPosition({-0.7f, 3.3f, 1});
        mid->SetLocalRotationZ(-12.5f);
        leaf->SetLocalPosition({2.2f, 0.1f, 0});
        other->SetLocalPosition({4, 4, 4});
        other->SetLocalRotationZ(90);
        // Reading the leaf composes its ancestors too. The change below thus meets values that are
        // already kept, which is the state in which the shorter composition can apply at all.
        for (Transform* t : {leaf, other}) (void)t->GetPosition();  // the chains composed: every value kept
        c.change(root, mid, leaf, other);
        for (const Transform* t : {mid, leaf}) {
            const Transform* fresh = CopyOfChain(t);
            const std::string name = t->GetGameObject()->GetName();
            // A point away from the origin brings turn and scale into the result as well as the
            // translation.
            const Vec3 got = t->TransformPoint({1, -2, 3}), want = fresh->TransformPoint({1, -2, 3});
            ExpectSameBits(got.x, want.x, name + " x");
            ExpectSameBits(got.y, want.y, name + " y");
            ExpectSameBits(got.z, want.z, name + " z");
            ExpectSameBits(t->GetPosition().x, fresh->GetPosition().x, name + " position");
            ExpectSameBits(t->GetRotationZ(), fresh->GetRotationZ(), name + " rotation");
            ExpectSameBits(t->GetLossyScale().y, fresh->GetLossyScale().y, name + " scale");
        }
    }
}

// Records the hierarchy hooks of its object under the object's name.
class HierarchyListener : public Component {
public:
    void OnTransformParentChanged() override { g_Hooks.Add(GetGameObject()->GetName() + ".parent"); }
    void OnTransformChildrenChanged() override { g_Hooks.Add(GetGameObject()->GetName() + ".children"); }
};

TEST_F(ObjectsTest, HierarchyHooksReachTheMovedObjectAndBothParents) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* x = GameObject::Create("X", a->GetTransform());
    GameObject* y = GameObject::Create("Y", a->GetTransform());
    // The listeners are added after the hierarchy is built, and all four objects have one, so a
    // hook sent to an object not involved would show up as an extra entry.
    for (GameObject* o : {a, b, x, y}) o->AddComponent<HierarchyListener>();
    y->SetActive(false);  // an inactive object hears them too

    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> heard;
    } cases[] = {
        {"to another parent", [&] { x->GetTransform()->SetParent(b->GetTransform()); },
         {"X.parent", "A.children", "B.children"}},
        {"the same parent again", [&] { x->GetTransform()->SetParent(b->GetTransform()); }, {}},
        {"inactive to the top level", [&] { y->GetTransform()->SetParent(nullptr); }, {"Y.parent", "A.children"}},
        {"back under a parent", [&] { y->GetTransform()->SetParent(b->GetTransform(), false); },
         {"Y.parent", "B.children"}},
        {"moved among siblings", [&] { y->GetTransform()->SetAsFirstSibling(); }, {"B.children"}},
        {"already first", [&] { y->GetTransform()->SetAsFirstSibling(); }, {}},
        {"destroyed: the parent hears at the call", [&] { Destroy(x); }, {"B.children"}},
    };
    for (const Case& c : cases) {
        g_Hooks.Clear();
        c.change();
        EXPECT_EQ(g_Hooks.calls, c.heard) << c.what;
    }
}

// Classes that listen to one of the two hierarchy hooks, each found on its own.
class ParentListener : public Component {
public:
    void OnTransformParentChanged() override { g_Hooks.Add(GetGameObject()->GetName() + ".parent"); }
};
class ChildrenListener : public Component {
public:
    void OnTransformChildrenChanged() override { g_Hooks.Add(GetGameObject()->GetName() + ".children"); }
};
// Declares no hook itself, so B hears of its new child only if an inherited override counts as
// well.
class ChildrenListenerSubclass : public ChildrenListener {};

TEST_F(ObjectsTest, EachHierarchyHookReachesTheClassesThatOverrideIt) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* x = GameObject::Create("X", a->GetTransform());
    a->AddComponent<ChildrenListener>();
    b->AddComponent<ChildrenListenerSubclass>();
    b->AddComponent<ParentListener>();  // B is not moved: it hears nothing of its own parent
    x->AddComponent<ChildrenListener>();
    x->AddComponent<ParentListener>();

    g_Hooks.Clear();
    x->GetTransform()->SetParent(b->GetTransform());
    // X also has a ChildrenListener, but its own children did not change, so that one stays
    // silent.
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"X.parent", "A.children", "B.children"}));
}

// Classes that override one activation hook each (one through its base): each hook reaches exactly the
// classes that have it, in component order.
class AwakeListener : public Component {
public:
    void Awake() override { g_Hooks.Add(GetGameObject()->GetName() + ".awake"); }
};
class EnableListener : public Component {
public:
    void OnEnable() override { g_Hooks.Add(GetGameObject()->GetName() + ".enable"); }
};
class DisableListener : public Component {
public:
    void OnDisable() override { g_Hooks.Add(GetGameObject()->GetName() + ".disable"); }
};
class DisableListenerSubclass : public DisableListener {};

TEST_F(ObjectsTest, EachActivationHookReachesTheClassesThatOverrideIt) {
    GameObject* go = GameObject::Create("G");
    // Deactivated before the components go on, so adding them runs no hook. This also leaves time
    // to set the recorder's tag before its Awake.
    go->SetActive(false);
    go->AddComponent<Quiet>();
    go->AddComponent<DisableListenerSubclass>();
    go->AddComponent<EnableListener>();
    go->AddComponent<AwakeListener>();
    go->AddComponent<Recorder>()->tag = "R";
    EXPECT_TRUE(g_Hooks.calls.empty());
    go->SetActive(true);
    // "G.enable" comes before "G.awake" because the EnableListener was added first: each component
    // gets its Awake and OnEnable together before the next component's turn.
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"G.enable", "G.awake", "R.Awake", "R.OnEnable"}));
    g_Hooks.Clear();
    go->SetActive(false);
    // Disabling goes through the components in the order they were added too, not in reverse.
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"G.disable", "R.OnDisable"}));
    g_Hooks.Clear();
    go->SetActive(true);
    EXPECT_EQ(g_Hooks.calls, (std::vector<std::string>{"G.enable", "R.OnEnable"})) << "Awake runs once";
}

TEST_F(ObjectsTest, TheMoveListenerHearsRealMovesOfTransformsThatAsked) {
    // Static storage lets the listener below use the list without capturing it. It therefore
    // survives the test and is cleared in case the test runs again in the same process.
    static std::vector<Transform*> heard;
    heard.clear();
    Transform::SetMoveListener([](Transform& moved) { heard.push_back(&moved); });
    Transform* watched = GameObject::Create("Watched")->GetTransform();
    Transform* child = GameObject::Create("Child", watched)->GetTransform();
    watched->SetReportsMoves(true);

    watched->SetLocalPosition({1, 2, 0});
    watched->SetLocalPosition({1, 2, 0});  // the same bits: no move
    // For an object at the top level world and local position agree, so this is a real move from
    // (1, 2) to (3, 2) and gives the second entry.
    watched->SetPosition({3, 2, 0});
    watched->SetLocalRotationZ(30);  // turning and scaling are not moves of the position
    watched->SetLocalScale({2, 2, 1});
    child->SetLocalPosition({5, 5, 0});  // did not ask
    EXPECT_EQ(heard, (std::vector<Transform*>{watched, watched}));

    watched->SetReportsMoves(false);
    watched->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(heard.size(), 2u);
    // The listener is shared by all transforms, so it must be taken off here or transforms in
    // later tests could still call it.
    Transform::SetMoveListener(nullptr);
}

// Counts the change notices of the transform it watches.
struct CountingWatcher : TransformWatcher {
    int heard = 0;
    void OnTransformChanged() override { ++heard; }
};

TEST_F(ObjectsTest, AWatcherHearsEveryChangeAboveAndAtItsObjectAfterItRefreshed) {
    Transform* root = GameObject::Create("Root")->GetTransform();
    Transform* other = GameObject::Create("Other")->GetTransform();
    Transform* mid = GameObject::Create("Mid", root)->GetTransform();
    GameObject* leafObject = GameObject::Create("Leaf", mid);
    Transform* leaf = leafObject->GetTransform();
    CountingWatcher watcher;
    // The transform is given a pointer to a local variable, so the watcher must be removed before
    // this function returns; the leaf itself is not destroyed here.
    leaf->AddWatcher(&watcher);

    struct Step {
        const char* what;
        std::function<void()> change;
        // Whether at least one notice is expected. The number of notices per change is left open,
        // since only a count above zero is compared.
        bool heard;
    } steps[] = {
        {"root moves", [&] { root->SetLocalPosition({3, 1, 0}); }, true},
        {"root moves again", [&] { root->SetLocalPosition({4, 1, 0}); }, true},
        {"root turns", [&] { root->SetLocalRotationZ(45); }, true},
        {"middle scales", [&] { mid->SetLocalScale({-1, 1, 1}); }, true},
        {"leaf moves", [&] { leaf->SetLocalPosition({1, 0, 0}); }, true},
        {"leaf set to where it is", [&] { leaf->SetLocalPosition({1, 0, 0}); }, false},
        {"an unrelated object moves", [&] { other->SetLocalPosition({9, 9, 0}); }, false},
        {"leaf to another parent", [&] { leaf->SetParent(other); }, true},
        {"the new parent moves", [&] { other->SetLocalPosition({5, 5, 0}); }, true},
        {"the old parent moves", [&] { mid->SetLocalPosition({2, 2, 0}); }, false},
        {"the layer changes", [&] { leafObject->SetLayer(3); }, true},
        {"the same layer again", [&] { leafObject->SetLayer(3); }, false},
    };
    for (const Step& step : steps) {
        // Each step is judged from a refreshed state. What a watcher hears of a second change
        // without a refresh in between is not checked.
        leaf->RefreshWorld();  // the watcher has taken the placement as it is
        watcher.heard = 0;
        step.change();
        EXPECT_EQ(watcher.heard > 0, step.heard) << step.what;
    }
    leaf->RemoveWatcher(&watcher);
    // Refreshed once more before the parent moves, so that the silence below comes from the
    // removal and not from the world values being out of date already.
    leaf->RefreshWorld();
    watcher.heard = 0;
    other->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(watcher.heard, 0) << "a removed watcher hears nothing";
}

TEST_F(ObjectsTest, LayerOutsideRangeIsRefused) {
    GameObject* go = GameObject::Create("L");
    go->SetLayer(31);
    // 32 is one past the highest layer. The call leaves the layer at 31 and logs one message, and
    // the total of one also shows that 31 itself was accepted without complaint.
    go->SetLayer(32);
    EXPECT_EQ(go->GetLayer(), 31);
    EXPECT_EQ(LoggedContaining("outside 0..31"), 1);
}

}  // namespace

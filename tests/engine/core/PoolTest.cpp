#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/ComponentRegistry.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class Bullet : public Component {
public:
    int enables = 0;
    int disables = 0;
    bool hit = false;  // state of one life; OnEnable must clear it
    void OnEnable() override {
        ++enables;
        hit = false;
    }
    void OnDisable() override { ++disables; }
};

// A pooled enemy with a walk routine and a delayed call, as the game's enemies have.
class Walker : public Component {
    ENGINE_METHODS(Walker, Component, {"ShowShadow", &Walker::ShowShadow})
    int steps = 0;
    int shadows = 0;
    void ShowShadow() { ++shadows; }
    Routine Walk() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
};

// Fires a volley as it is put away: its pool's disable hook takes from another pool.
class Volley : public Component {
public:
    std::vector<GameObject*> shots;
    void OnDisable() override {
        for (int i = 0; i < 100; ++i) shots.push_back(ObjectPool::Instance().Take("Prefabs/Bullet", {}));
    }
};

class PoolTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterComponent<Bullet>("Bullet");
        RegisterComponent<Walker>("Walker");
        RegisterComponent<Volley>("Volley");
        WriteAsset("Prefabs/Volley.json", R"({"name": "Volley", "components": [{"type": "Volley"}]})");
        WriteAsset("Prefabs/Walker.json", R"({"name": "Walker", "components": [{"type": "Walker"}]})");
        WriteAsset("Prefabs/Bullet.json", R"({"name": "Bullet", "components": [{"type": "Bullet"}]})");
    }
    ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(PoolTest, AReturnedObjectIsReusedAndGetsOnEnableAgain) {
    GameObject* first = pool.Take("Prefabs/Bullet", {1, 2, 0});
    ASSERT_NE(first, nullptr);
    auto* bullet = first->GetComponent<Bullet>();
    EXPECT_EQ(bullet->enables, 1);
    bullet->hit = true;

    pool.Return(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(bullet->disables, 1);
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 1);

    GameObject* again = pool.Take("Prefabs/Bullet", {5, 6, 0});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->GetTransform()->GetPosition(), Vec3(5, 6, 0));
    EXPECT_EQ(again->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(bullet->enables, 2);
    EXPECT_FALSE(bullet->hit);
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 0);
}

TEST_F(PoolTest, ASecondReturnIsHarmless) {
    GameObject* b = pool.Take("Prefabs/Bullet", {});
    pool.Return(b);
    pool.Return(b);
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 1);
    EXPECT_EQ(b->GetComponent<Bullet>()->disables, 1);
    GameObject* x = pool.Take("Prefabs/Bullet", {});
    GameObject* y = pool.Take("Prefabs/Bullet", {});
    EXPECT_NE(x, y);
}

TEST_F(PoolTest, PrefillParksInstancesThatSurviveASceneLoad) {
    WriteAsset("Scenes/Next.json", "{}");
    pool.Prefill("Prefabs/Bullet", 3);
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 3);
    GameObject* taken = pool.Take("Prefabs/Bullet", {});
    Handle<GameObject> takenHandle(taken);
    auto op = SceneManager::Instance().LoadSceneAsync("Next");
    Frames(4);
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 2);
    EXPECT_TRUE(takenHandle.IsEmpty());  // it lived in the old scene
}

// Parked objects that something destroyed are passed over: takes hand out the live ones in the order
// they were parked, and only live ones are counted.
TEST_F(PoolTest, TakesPassOverParkedObjectsThatWereDestroyed) {
    pool.Prefill("Prefabs/Bullet", 4);
    std::vector<GameObject*> parked;
    for (int i = 0; i < 4; ++i) parked.push_back(pool.Take("Prefabs/Bullet", {}));
    for (GameObject* b : parked) pool.Return(b);
    Destroy(parked[0]);
    Destroy(parked[2]);
    Frames(1);
    EXPECT_EQ(pool.Take("Prefabs/Bullet", {}), parked[1]);
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 1);
    EXPECT_EQ(pool.Take("Prefabs/Bullet", {}), parked[3]);
    GameObject* fresh = pool.Take("Prefabs/Bullet", {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 0);
}

TEST_F(PoolTest, DelayedReturnsParkLaterAndSkipObjectsThatAreGoneOrTakenAgain) {
    GameObject* a = pool.Take("Prefabs/Bullet", {});
    pool.Return(a, 0.1f);
    Frames(4);
    EXPECT_TRUE(a->activeSelf());
    Frames(2);
    EXPECT_FALSE(a->activeSelf());

    GameObject* b = pool.Take("Prefabs/Bullet", {});
    EXPECT_EQ(b, a);
    pool.Return(b, 0.1f);
    pool.Return(b);                                   // returned early...
    GameObject* c = pool.Take("Prefabs/Bullet", {});  // ...and taken again
    EXPECT_EQ(c, b);
    Frames(10);
    EXPECT_TRUE(c->activeSelf());  // the stale delayed return did nothing

    pool.Return(c, 0.1f);
    Destroy(c);
    Frames(10);
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 0);
}

TEST_F(PoolTest, ParkingEndsTheRoutinesOfAnObjectWhileItsDelayedCallsStillRun) {
    GameObject* enemy = pool.Take("Prefabs/Walker", {});
    auto* walker = enemy->GetComponent<Walker>();
    walker->StartCoroutine(walker->Walk());
    walker->Invoke("ShowShadow", 0.1f);
    Frames(2);
    EXPECT_EQ(walker->steps, 3);

    pool.Return(enemy);
    Frames(10);
    EXPECT_EQ(walker->steps, 3);
    EXPECT_EQ(walker->shadows, 1);

    // Taken again, it starts clean: nothing of its last life runs on.
    EXPECT_EQ(pool.Take("Prefabs/Walker", {}), enemy);
    Frames(5);
    EXPECT_EQ(walker->steps, 3);
    EXPECT_EQ(Engine::Instance().LiveRoutines(), 0u);
}

// Hundreds of members, many added by a hook while its own object is being parked: every one keeps its
// state, so returns, second returns and stale delayed returns behave as with a few.
TEST_F(PoolTest, MembersAddedWhileAnObjectIsParkedKeepEveryMemberState) {
    GameObject* volley = pool.Take("Prefabs/Volley", {});
    std::vector<GameObject*> early;
    for (int i = 0; i < 40; ++i) early.push_back(pool.Take("Prefabs/Bullet", {}));
    pool.Return(early[0], 0.1f);
    pool.Return(early[0]);
    EXPECT_EQ(pool.Take("Prefabs/Bullet", {}), early[0]);  // taken again: its delayed return is stale
    for (size_t i = 1; i < early.size(); ++i) pool.Return(early[i]);

    pool.Return(volley);
    const auto& shots = volley->GetComponent<Volley>()->shots;
    ASSERT_EQ(shots.size(), 100u);
    EXPECT_TRUE(pool.IsParked(volley));
    EXPECT_EQ(pool.ParkedCount("Prefabs/Volley"), 1);
    for (GameObject* shot : shots) {
        EXPECT_TRUE(pool.IsPooled(shot));
        EXPECT_FALSE(pool.IsParked(shot));
    }
    for (GameObject* shot : shots) pool.Return(shot);
    for (GameObject* shot : shots) pool.Return(shot);  // second returns change nothing
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 100);
    Frames(10);
    EXPECT_TRUE(early[0]->activeSelf());
    EXPECT_EQ(pool.ParkedCount("Prefabs/Bullet"), 100);
    EXPECT_EQ(pool.Take("Prefabs/Volley", {}), volley);
}

TEST_F(PoolTest, UnknownTemplatesAndForeignObjects) {
    ClearLog();
    EXPECT_EQ(pool.Take("Prefabs/Nothing", {}), nullptr);
    EXPECT_EQ(LoggedContaining("no template for pool 'Prefabs/Nothing'"), 1);
    GameObject* stranger = GameObject::Create("Stranger");
    pool.Return(stranger);
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_EQ(LoggedContaining("was not taken from a pool"), 1);
}

TEST_F(PoolTest, RegisteringATemplateTwiceKeepsTheFirstPool) {
    auto source = Resources::Load<ObjectTemplate>("Prefabs/Bullet");
    pool.Register(source, 2);
    pool.Register(source, 5);
    EXPECT_EQ(pool.ParkedCount("Bullet"), 2);
    GameObject* b = pool.Take(source, {3, 0, 0});
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool.ParkedCount("Bullet"), 1);
}

}  // namespace

/*
 * Drives scene loading through the frame loop and checks which objects survive, in what order
 * component hooks run, and what a failed load leaves behind. The fixture writes two small scene
 * files and registers the component they name, then a helper starts a load and steps frames until
 * it is done. Component hooks append to one global list, which is how the order of destruction and
 * waking is observed. That list outlives a single test, so it is cleared during setup.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/ComponentRegistry.h"

using namespace engine;
using coretest::CoreTest;

namespace {

std::vector<std::string> g_Events;

class Marker : public Component {
public:
    // Read when a hook runs, so a label from a scene file must be set before Awake for "Awake
    // home" to appear.
    std::string m_Label;
    void Awake() override { g_Events.push_back("Awake " + m_Label); }
    void Start() override { g_Events.push_back("Start " + m_Label); }
    void OnDestroy() override { g_Events.push_back("OnDestroy " + m_Label); }
};

class Loader : public Component {
public:
    std::vector<float> progress;
    bool finished = false;
    // The name is taken by value: the coroutine keeps its own copy across suspensions, where a
    // reference to the caller's temporary would dangle.
    Routine Load(std::string name) {
        auto op = SceneManager::Instance().LoadSceneAsync(name);
        while (!op->isDone) {
            // Sampled only while the load is unfinished, so the value at completion is not
            // recorded.
            progress.push_back(op->progress);
            co_await NextFrame();
        }
        finished = true;
    }
};

class ScenesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_Events.clear();
        RegisterComponent<Marker>("Marker").Field("m_Label", &Marker::m_Label);
        WriteAsset("Scenes/Home.json", R"({"objects": [
            {"name": "HomeController", "components": [{"type": "Marker", "fields": {"m_Label": "home"}}]},
            {"name": "Header", "children": [{"name": "Gold"}]}
        ]})");
        WriteAsset("Scenes/Empty.json", "{}");
    }
    void LoadAndWait(const std::string& name) {
        auto op = SceneManager::Instance().LoadSceneAsync(name);
        // The limit of ten frames keeps a load that never ends from hanging the test.
        for (int i = 0; i < 10 && !op->isDone; ++i) Frames(1);
        ASSERT_TRUE(op->isDone);
        ASSERT_FALSE(op->failed);
    }
};

TEST_F(ScenesTest, ASingleModeLoadReplacesTheSceneButKeepsSurvivors) {
    LoadAndWait("Empty");
    GameObject* manager = GameObject::Create("Manager");
    // Only the parent is marked to survive; the child is there to show that it is kept along with
    // it.
    GameObject* managerChild = GameObject::Create("Child", manager->GetTransform());
    manager->AddComponent<Marker>()->m_Label = "manager";
    DontDestroyOnLoad(manager);
    GameObject* local = GameObject::Create("Local");
    local->AddComponent<Marker>()->m_Label = "local";
    // Handles can still be asked whether their object exists after the load, when a raw pointer
    // could not be used.
    Handle<GameObject> managerHandle(manager), childHandle(managerChild), localHandle(local);
    // Lets both markers get through Awake and Start before the clear, so the list compared below
    // holds only what the load caused.
    Frames(1);
    g_Events.clear();

    std::vector<std::string> loaded;
    SceneManager::Instance().AddSceneLoadedCallback([&](const Scene& s) { loaded.push_back(s.name); });
    LoadAndWait("Home");

    EXPECT_EQ(SceneManager::Instance().GetActiveScene().name, "Home");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Home"}));
    EXPECT_FALSE(managerHandle.IsEmpty());
    EXPECT_FALSE(childHandle.IsEmpty());
    EXPECT_TRUE(localHandle.IsEmpty());
    EXPECT_NE(GameObject::Find("HomeController"), nullptr);
    EXPECT_NE(GameObject::Find("Header/Gold"), nullptr);
    // The old scene is gone before the new one wakes; Start waits for the next frame.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"OnDestroy local", "Awake home"}));
    Frames(1);
    EXPECT_EQ(g_Events.back(), "Start home");

    // An object moved to the top level of the new scene goes with it on the next load.
    managerChild->GetTransform()->SetParent(nullptr);
    LoadAndWait("Empty");
    EXPECT_TRUE(childHandle.IsEmpty());
    EXPECT_FALSE(managerHandle.IsEmpty());
}

TEST_F(ScenesTest, ProgressRisesOverSeveralFramesAndNeverGoesDown) {
    auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
    // Loading replaces the scene, so the loader must outlive it to record the end.
    DontDestroyOnLoad(loader->GetGameObject());
    loader->StartCoroutine(loader->Load("Home"));
    Frames(6);
    EXPECT_TRUE(loader->finished);
    // Three samples give the loop below at least two pairs to compare.
    ASSERT_GE(loader->progress.size(), 3u);
    for (size_t i = 1; i < loader->progress.size(); ++i)
        EXPECT_GE(loader->progress[i], loader->progress[i - 1]);
    EXPECT_EQ(loader->progress.front(), 0);
    EXPECT_FLOAT_EQ(loader->progress.back(), 0.9f);
}

TEST_F(ScenesTest, AMissingOrBrokenSceneFailsWithOneErrorAndTheOldSceneStays) {
    LoadAndWait("Home");
    WriteAsset("Scenes/Broken.json", "[1, 2");
    struct Case {
        const char* name;
        const char* logged;
    } cases[] = {
        {"Nowhere", "scene 'Nowhere' not found"},
        {"Broken", "Broken.json: not a valid scene file"},
        {"../Home", "refused"},
    };
    for (const auto& c : cases) {
        // Cleared per case, so the count of one covers this failure alone.
        ClearLog();
        auto op = SceneManager::Instance().LoadSceneAsync(c.name);
        for (int i = 0; i < 5 && !op->isDone; ++i) Frames(1);
        EXPECT_TRUE(op->isDone) << c.name;
        EXPECT_TRUE(op->failed) << c.name;
        EXPECT_EQ(Logged().size(), 1u) << c.name;
        EXPECT_EQ(LoggedContaining(c.logged), 1) << c.name;
        EXPECT_EQ(SceneManager::Instance().GetActiveScene().name, "Home");
        EXPECT_NE(GameObject::Find("HomeController"), nullptr);
    }
}

// The shipped first scene is a readable scene file. Its components are the game's, which this engine-only
// test does not register; the game's content tests check them.
TEST_F(ScenesTest, TheShippedSplashSceneLoads) {
    // Points loading at the game's own assets instead of the files written in setup.
    SetAssetsPath(GAME_ASSETS_DIR);
    LoadAndWait("SplashScreen");
    EXPECT_EQ(SceneManager::Instance().GetActiveScene().name, "SplashScreen");
    EXPECT_EQ(LoggedContaining("not JSON"), 0);
    EXPECT_NE(GameObject::Find("SceneSplash"), nullptr);
}

}  // namespace

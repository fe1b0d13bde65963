// The one-instance rule of managers and popups.
#include <gtest/gtest.h>

#include "app/Singleton.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/app/AppTestEnv.h"

namespace {

// Both types here must be registered by name in SetUp, because the scene and template JSON create
// them through those names.
class TestManager : public SingletonObject<TestManager> {
public:
    int m_Value = 0;
};

class TestPopup : public SingletonPopup<TestPopup> {
public:
    std::string m_Text;
    // Binds the base lookup to this popup's template path and object name. The name passed here
    // wins over the one in the template: the object is called "TestPopup", not "Whatever".
    static TestPopup* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Test/TestPopup", "TestPopup");
    }
};

class SingletonTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The instances are static and outlive a test, so both are cleared before an object from
        // an earlier test can be taken for the current one.
        TestManager::instance.Reset();
        TestPopup::instance.Reset();
        engine::RegisterComponent<TestManager>("TestManager").Field("m_Value", &TestManager::m_Value);
        engine::RegisterComponent<TestPopup>("TestPopup").Field("m_Text", &TestPopup::m_Text);
        WriteAsset(
            "Prefabs/UI/Test/TestPopup.json",
            R"({"name": "Whatever", "components": [{"type": "TestPopup", "fields": {"m_Text": "fresh"}}]})");
    }
};

TEST_F(SingletonTest, ManagerCopyInANewSceneDestroysItselfAndTheFirstKeepsItsState) {
    TestManager* first = TestManager::getInstance("TestManager");
    first->m_Value = 7;
    EXPECT_EQ(first->GetGameObject()->GetName(), "TestManager");
    // The scene's copy carries m_Value 1 against the first manager's 7, so a wrong survivor would
    // show in the value as well as in the pointer.
    WriteAsset(
        "Scenes/Home.json",
        R"({"objects": [{"name": "Copy", "components": [{"type": "TestManager", "fields": {"m_Value": 1}}]}]})");
    auto op = engine::SceneManager::Instance().LoadSceneAsync("Home");
    ASSERT_TRUE(StepUntil([&] { return op->isDone; }));
    Step(0.1f);

    ASSERT_TRUE(TestManager::instance);
    EXPECT_EQ(TestManager::instance.Get(), first);
    EXPECT_EQ(TestManager::instance->m_Value, 7);
    EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(TestManager::getInstance("TestManager"), first);
}

TEST_F(SingletonTest, HideKeepsThePopupAndRemoveBuildsAFreshOne) {
    TestPopup* popup = TestPopup::getInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetGameObject()->GetName(), "TestPopup");
    EXPECT_EQ(popup->m_Text, "fresh");
    // A changed text tells a kept popup from a rebuilt one, since a new build reads "fresh" from
    // the template again.
    popup->m_Text = "changed";
    popup->Show();
    popup->Hide();
    EXPECT_FALSE(popup->GetGameObject()->activeSelf());
    EXPECT_EQ(TestPopup::getInstance(), popup);
    EXPECT_EQ(TestPopup::getInstance()->m_Text, "changed");

    popup->RemovePopup();
    Step(0.02f);
    TestPopup* fresh = TestPopup::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_Text, "fresh");
}

TEST_F(SingletonTest, ReleaseInstanceAndAMissingTemplate) {
    TestPopup* popup = TestPopup::getInstance();
    popup->ReleaseInstance();
    EXPECT_FALSE(TestPopup::instance);

    std::filesystem::remove(m_Dir / "assets/Prefabs/UI/Test/TestPopup.json");
    // The file and the resource cache both have to go; otherwise the template loaded by the first
    // getInstance could still serve the second.
    engine::Resources::ClearCache();
    EXPECT_EQ(TestPopup::getInstance(), nullptr);
    EXPECT_TRUE(LogContains("Popup template missing: TestPopup"));
}

}  // namespace

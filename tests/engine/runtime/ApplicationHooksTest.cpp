// The application hooks through the main loop: window focus and minimise edges of the frame's input
// reach the components' OnApplicationFocus and OnApplicationPause; ApplicationQuit reaches
// OnApplicationQuit. Only enabled components on active objects hear them, and one that throws does not
// keep the others from hearing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/runtime/EngineRuntime.h"

namespace {

using namespace engine;

class Listener : public Component {
public:
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override {
        heard.push_back("quit");
        if (throwOnQuit) throw std::runtime_error("boom");
    }
    std::vector<std::string> heard;
    bool throwOnQuit = false;
};

class ApplicationHooks : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        Input::Instance().Reset();
        SetAssetsPath(GAME_ASSETS_DIR);
        SetLogToStderr(false);
        SetLogListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) m_Errors.emplace_back(text);
        });
        InstallEngineRuntime(&m_Device);
    }
    void TearDown() override {
        SetLogListener({});
        Input::Instance().Reset();
        Engine::Instance().Reset();
    }
    // One frame of the game: the frame's input edges come first, as the game's input reader leaves them.
    template <typename Inject>
    void FrameWith(Inject inject) {
        Input::Instance().BeginFrame();
        inject(Input::Instance());
        Engine::Instance().Frame(0.02f);
    }

    NullRenderDevice m_Device{320, 240};
    std::vector<std::string> m_Errors;
};

TEST_F(ApplicationHooks, WindowEdgesOfTheFrameReachEveryListeningComponent) {
    auto* live = GameObject::Create("Live")->AddComponent<Listener>();
    auto* hidden = GameObject::Create("Hidden")->AddComponent<Listener>();
    hidden->GetGameObject()->SetActive(false);
    auto* disabled = GameObject::Create("Disabled")->AddComponent<Listener>();
    disabled->SetEnabled(false);

    struct Step {
        void (*inject)(Input&);
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {[](Input& in) { in.InjectFocus(false); }, {"blur"}},
        {[](Input& in) { in.InjectBackground(true); }, {"pause"}},
        {[](Input&) {}, {}},  // edges last one frame only
        {[](Input& in) {
             in.InjectBackground(false);
             in.InjectFocus(true);
         },
         {"focus", "resume"}},
    };
    for (const Step& step : steps) {
        live->heard.clear();
        FrameWith(step.inject);
        EXPECT_EQ(live->heard, step.expected);
    }
    EXPECT_TRUE(hidden->heard.empty());
    EXPECT_TRUE(disabled->heard.empty());
}

TEST_F(ApplicationHooks, QuitReachesEveryoneEvenPastAThrowingComponent) {
    auto* first = GameObject::Create("First")->AddComponent<Listener>();
    first->throwOnQuit = true;
    auto* second = GameObject::Create("Second")->AddComponent<Listener>();
    Engine::Instance().ApplicationQuit();
    EXPECT_EQ(first->heard, (std::vector<std::string>{"quit"}));
    EXPECT_EQ(second->heard, (std::vector<std::string>{"quit"}));
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("OnApplicationQuit"), std::string::npos);
}

}  // namespace

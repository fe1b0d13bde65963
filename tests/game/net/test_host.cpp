// The persistent host object of the client and the routines it steps.
#include "NetTestEnv.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "net/APIServiceHost.h"
#include "net/HttpUtils.h"

namespace {

// The engine is reset before and after each test, so a host object or routine left by one test
// cannot be stepped in the next.
class HostTest : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        engine::Engine::Instance().Reset();
    }
    void TearDown() override {
        engine::Engine::Instance().Reset();
        NetTestEnv::TearDown();
    }
};

// Never ends by itself. It counts before it suspends, so the counter equals the number of steps
// taken so far.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await nullptr;
    }
}

TEST_F(HostTest, OneHostNamedAfterTheServiceStepsRoutines) {
    // Set to true beforehand so that the later check can tell that creating the host turns it off.
    APIService::getInstance().DEBUG_SERVER_LOCAL = true;
    APIServiceHost* host = APIServiceHost::getInstance();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetGameObject()->GetName(), "APIServices");
    EXPECT_FALSE(APIService::getInstance().DEBUG_SERVER_LOCAL);
    EXPECT_EQ(APIServiceHost::getInstance(), host);

    // A second host component on another object must not take over, even after a frame has let it
    // start up.
    engine::GameObject::Create("copy")->AddComponent<APIServiceHost>();
    engine::Engine::Instance().Frame(0.02f);
    EXPECT_EQ(APIServiceHost::getInstance(), host);

    int frames = 0;
    APIServiceHost::StartRoutine(CountFrames(&frames));
    for (int i = 0; i < 3; ++i) engine::Engine::Instance().Frame(0.02f);
    EXPECT_EQ(frames, 4);  // the first step runs inside StartRoutine
}

class PlainGetTest : public NetTestEnv {};

// Success here means status 200 with a body that parses. The record's own success flag is not
// looked at, so "success":0 still counts as done, while a 304 fails even with a good body. Exactly
// one of the two callbacks may run.
TEST_F(PlainGetTest, OnlyAReadable200Succeeds) {
    m_Net.Install();
    struct Case {
        int status;
        std::string body;
        bool success;
    };
    for (const Case& c : {Case{200, R"({"success":0,"msg":"x"})", true}, Case{304, R"({"success":1})", false},
                          Case{0, "", false}, Case{200, "nope", false}}) {
        int done = 0, failed = 0;
        m_Net.Reply(c.status, c.body);
        HttpUtils::Get<DataServices::API::Response::BaseResponse>(
            "http://elsewhere.test/a", [&](auto) { ++done; }, [&] { ++failed; });
        ASSERT_TRUE(PumpUntil([&] { return done + failed > 0; }));
        EXPECT_EQ(done, c.success ? 1 : 0);
        EXPECT_EQ(failed, c.success ? 0 : 1);
        EXPECT_TRUE(m_Net.Last().headers.empty());
    }
}

}  // namespace

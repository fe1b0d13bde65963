// The event bus and the delayed-call host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CallFuncDelay.h"
#include "app/GameEvent.h"
#include "app/NotificationCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using Notification = NotificationCenter::Notification;

// Handlers append here in the order they run, so comparing the whole vector checks order, count
// and payload at once. It is global because the bus creates no link from a handler back to the
// test; SetUp empties it.
std::vector<std::string> g_Calls;

class EnemyWatcher : public engine::Component {
public:
    void OnEnemyDie(Notification& n) {
        // Get returns null when the post carries no "enemy" entry, and the record then reads
        // "watcher:?". Tests that post without data rely on that text.
        const std::string* who = n.Get<std::string>("enemy");
        g_Calls.push_back("watcher:" + (who ? *who : std::string("?")));
    }
    // The string in this table is the name a post is matched against, so it must equal the
    // notification name used in AddObserver and PostNotification.
    ENGINE_METHODS(EnemyWatcher, engine::Component, {"OnEnemyDie", &EnemyWatcher::OnEnemyDie})
};

// A handler that takes no parameter still runs when the post carries data.
class PlainWatcher : public engine::Component {
public:
    void OnEnemyDie() { g_Calls.push_back("plain"); }
    ENGINE_METHODS(PlainWatcher, engine::Component, {"OnEnemyDie", &PlainWatcher::OnEnemyDie})
};

// Has no method table of its own, so it can be registered as an observer but has nothing for a
// post to call.
class NoHandler : public engine::Component {};

// Each test gets a reset engine, and so a new notification centre and delayed-call host, plus a
// record of the lines logged while it runs.
class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Instance().Reset();
        g_Calls.clear();
        engine::SetLogToStderr(false);
        // The listener captures this fixture and copies the text, because a string_view need not
        // outlive the call.
        engine::SetLogListener([this](engine::LogLevel, std::string_view text) { m_Log.emplace_back(text); });
    }
    void TearDown() override {
        // Removed before the engine is reset, so nothing logged from here on can reach a fixture
        // that is about to be destroyed.
        engine::SetLogListener({});
        engine::Engine::Instance().Reset();
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : m_Log)
            if (l == line) return true;
        return false;
    }
    // Puts the component on an object of its own. That matters here because a post reaches the
    // other components of an observer's object too.
    template <typename T>
    T* Spawn(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    std::vector<std::string> m_Log;
};

TEST_F(EventBusTest, PostBeforeAnyRegistrationLogsNotFound) {
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, NotificationKey::OnEnemyDie);
    EXPECT_TRUE(Logged("Notify list not found in PostNotification: OnEnemyDie"));
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(EventBusTest, DeliversInRegistrationOrderOnceEachWithPayload) {
    auto* center = NotificationCenter::DefaultCenter();
    auto* a = Spawn<EnemyWatcher>("a");
    auto* b = Spawn<PlainWatcher>("b");
    auto* c = Spawn<NoHandler>("c");
    center->AddObserver(a, "OnEnemyDie");
    center->AddObserver(b, "OnEnemyDie");
    center->AddObserver(a, "OnEnemyDie");  // twice has the effect of once
    center->AddObserver(c, "OnEnemyDie");  // no handler: passed over silently
    // The value is wrapped as std::string because std::any keeps the exact type: a bare literal
    // would be held as const char*, and the handler asks for std::string.
    center->PostNotification(nullptr, "OnEnemyDie", {{"enemy", std::any(std::string("zombie"))}});
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"watcher:zombie", "plain"}));
}

TEST_F(EventBusTest, EveryComponentOfTheObserversObjectWithTheHandlerIsCalled) {
    auto* center = NotificationCenter::DefaultCenter();
    engine::GameObject* obj = engine::GameObject::Create("both");
    auto* first = obj->AddComponent<EnemyWatcher>();
    obj->AddComponent<PlainWatcher>();
    // Only the first component is registered, yet the PlainWatcher beside it is called as well,
    // after it, in the order the two were added.
    center->AddObserver(first, "OnEnemyDie");
    center->PostNotification(nullptr, "OnEnemyDie");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"watcher:?", "plain"}));
}

TEST_F(EventBusTest, RemovalAndEmptyNames) {
    auto* center = NotificationCenter::DefaultCenter();
    auto* a = Spawn<EnemyWatcher>("a");
    auto* b = Spawn<PlainWatcher>("b");
    // An empty name is logged and refused on both sides, with a different message for each, so the
    // two checks cannot satisfy one another.
    center->AddObserver(a, "");
    EXPECT_TRUE(Logged("Null name specified for notification in AddObserver."));
    center->PostNotification(nullptr, "");
    EXPECT_TRUE(Logged("Null name sent to PostNotification."));

    center->AddObserver(a, "OnEnemyDie");
    center->RemoveObserver(b, "OnEnemyDie");  // not registered: the others stay
    // Asserted rather than expected, since the next line follows the pointer. A name without
    // observers gives null, not an empty list, as the end of this test shows.
    ASSERT_NE(center->ObserversOf("OnEnemyDie"), nullptr);
    EXPECT_EQ(center->ObserversOf("OnEnemyDie")->size(), 1u);
    center->RemoveObserver(a, "OnEnemyDie");  // the last one: the entry goes away
    EXPECT_EQ(center->ObserversOf("OnEnemyDie"), nullptr);
}

TEST_F(EventBusTest, DestroyedObserverIsPrunedAtTheNextPostAndOthersStillGetIt) {
    auto* center = NotificationCenter::DefaultCenter();
    auto* gone = Spawn<EnemyWatcher>("gone");
    auto* stays = Spawn<PlainWatcher>("stays");
    center->AddObserver(gone, "OnEnemyDie");
    center->AddObserver(stays, "OnEnemyDie");
    engine::Destroy(gone->GetGameObject());
    engine::Engine::Instance().Frame(0.016f);  // the destroy takes effect at the end of the frame
    center->PostNotification(nullptr, "OnEnemyDie");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"plain"}));
    // The post itself drops the dead entry: two observers were registered and one is left. After
    // the frame above, the pointer "gone" must not be used.
    EXPECT_EQ(center->ObserversOf("OnEnemyDie")->size(), 1u);
}

TEST_F(EventBusTest, SecondCentreDestroysItselfAndTheFirstSurvivesSceneLoads) {
    // Asking for the default centre first makes it the one that stays; the centre spawned next
    // finds it in place and is gone after one frame.
    auto* first = NotificationCenter::DefaultCenter();
    auto* second = Spawn<NotificationCenter>("another");
    engine::Handle<NotificationCenter> secondHandle(second);
    engine::Engine::Instance().Frame(0.016f);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(NotificationCenter::DefaultCenter(), first);
    EXPECT_TRUE(first->GetGameObject()->IsPersistent());
}

TEST_F(EventBusTest, HandlerRegisteringDuringAPostDoesNotBreakIt) {
    auto* center = NotificationCenter::DefaultCenter();
    auto* a = Spawn<EnemyWatcher>("a");
    center->AddObserver(a, "OnEnemyDie");
    struct Adder : engine::Component {
        void OnEnemyDie() {
            // The handler takes itself off the list while the post is still going through it. The
            // first post reaches both observers and the second only the watcher, which gives three
            // records in all.
            NotificationCenter::DefaultCenter()->RemoveObserver(this, "OnEnemyDie");
            g_Calls.push_back("adder");
        }
        ENGINE_METHODS(Adder, engine::Component, {"OnEnemyDie", &Adder::OnEnemyDie})
    };
    auto* adder = Spawn<Adder>("adder");
    center->AddObserver(adder, "OnEnemyDie");
    center->PostNotification(nullptr, "OnEnemyDie");
    center->PostNotification(nullptr, "OnEnemyDie");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"watcher:?", "adder", "watcher:?"}));
}

TEST_F(EventBusTest, APostFromInsideAHandlerReachesItsObserversAndTheOuterPostCarriesOn) {
    // The outer post's copies of its observers and of their components must survive the inner one.
    auto* center = NotificationCenter::DefaultCenter();
    struct Relay : engine::Component {
        void OnEnemyDie() {
            g_Calls.push_back("relay");
            // This inner post finishes before the outer one moves on, so "relay:boss" is recorded
            // ahead of "plain". The PlainWatcher on the same object has no OnBossDie and is passed
            // over.
            NotificationCenter::DefaultCenter()->PostNotification(this, "OnBossDie");
        }
        void OnBossDie() { g_Calls.push_back("relay:boss"); }
        ENGINE_METHODS(Relay, engine::Component, {"OnEnemyDie", &Relay::OnEnemyDie}, {"OnBossDie", &Relay::OnBossDie})
    };
    auto* relay = Spawn<Relay>("relay");
    relay->GetGameObject()->AddComponent<PlainWatcher>();
    auto* last = Spawn<EnemyWatcher>("last");
    center->AddObserver(relay, "OnEnemyDie");
    center->AddObserver(relay, "OnBossDie");
    center->AddObserver(last, "OnEnemyDie");
    // The second round shows that the nested post left nothing behind that changes a later one:
    // the same four records simply appear twice.
    for (int round = 0; round < 2; ++round) center->PostNotification(nullptr, "OnEnemyDie");
    const std::vector<std::string> once{"relay", "relay:boss", "plain", "watcher:?"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(g_Calls, twice);
}

// Delayed calls ----------------------------------------------------------------------------------

TEST_F(EventBusTest, DelayedCallsRunInDueOrderNeverInsideTheCall) {
    // Queued in the reverse of their due order, so the result cannot come from queue order. A
    // delay of 0 still waits for a frame, and 40 frames of 0.02 make 0.8 seconds, past the longest
    // delay.
    CallFuncDelay::CallFunc(0.5f, false, [] { g_Calls.push_back("0.5"); });
    CallFuncDelay::CallFunc(0.25f, false, [] { g_Calls.push_back("0.25"); });
    CallFuncDelay::CallFunc(0, false, [] { g_Calls.push_back("0"); });
    EXPECT_TRUE(g_Calls.empty());
    for (int i = 0; i < 40; ++i) engine::Engine::Instance().Frame(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"0", "0.25", "0.5"}));
}

TEST_F(EventBusTest, RealTimeDelayRunsDuringPauseGameTimeDelayWaits) {
    // With a time scale of 0, 70 frames of 0.02 pass 1.4 seconds of real time and no game time, so
    // one of the two calls is due. Afterwards 60 frames give 1.2 seconds of game time for the
    // other.
    engine::Time::SetTimeScale(0);
    CallFuncDelay::CallFunc(1, true, [] { g_Calls.push_back("real"); });
    CallFuncDelay::CallFunc(1, false, [] { g_Calls.push_back("game"); });
    for (int i = 0; i < 70; ++i) engine::Engine::Instance().Frame(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"real"}));
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 60; ++i) engine::Engine::Instance().Frame(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"real", "game"}));
}

TEST_F(EventBusTest, DelayedCallHostIsOneAndNamed) {
    CallFuncDelay* host = CallFuncDelay::getInstance();
    EXPECT_EQ(host, CallFuncDelay::getInstance());
    EXPECT_EQ(host->GetGameObject()->GetName(), "CallFuncDelay");
    CallFuncDelay::CallFunc(0.1f, false, nullptr);  // no action: waits, then does nothing
    // Ten frames make 0.2 seconds, past the 0.1 delay, so the empty action does come due. The test
    // passes if that does not crash.
    for (int i = 0; i < 10; ++i) engine::Engine::Instance().Frame(0.02f);
}

}  // namespace

// A currency change reaches the screens that show money as "OnUpdateMoney", on the main thread.
#include "app/AppComponents.h"
#include "data/DataEvents.h"
#include "data/tables/DBGameData.h"
#include "engine/core/MainThreadExecutor.h"

namespace {

// A counter of its own, which the fixture does not clear; the test below sets it to 0. Both
// unnamed namespaces in this file are the same one, so EventBusTest can be used here.
int g_MoneyUpdates = 0;
class MoneyLabel : public engine::Component {
public:
    void OnUpdateMoney() { ++g_MoneyUpdates; }
    ENGINE_METHODS(MoneyLabel, engine::Component, {"OnUpdateMoney", &MoneyLabel::OnUpdateMoney})
};

TEST_F(EventBusTest, CurrencyChangePostsUpdateMoneyOnTheMainThread) {
    RegisterAppComponents();
    g_MoneyUpdates = 0;
    auto* label = Spawn<MoneyLabel>("label");
    // The constant has to hold the same text as the name in MoneyLabel's method table, or the post
    // would find no handler.
    NotificationCenter::DefaultCenter()->AddObserver(label, GameConstants::GameEvent::UPDATE_MONEY);
    DataEvents::OnCurrencyChanged()("gold", DBGameData{});
    EXPECT_EQ(g_MoneyUpdates, 0) << "delivered through the main-thread queue, not inside the change";
    // Runs the queued work by hand in place of a frame; one currency change must give exactly one
    // update.
    engine::MainThreadExecutor::Instance().RunPending();
    EXPECT_EQ(g_MoneyUpdates, 1);
}

}  // namespace

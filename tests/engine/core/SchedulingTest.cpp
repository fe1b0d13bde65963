/*
 * Checks calls made by method name, at once or after a delay, against the simulated clock. Classes
 * publish their callable methods in a table that continues their base's, and the test methods
 * write to a shared list when they run. The tests then step frames of known length and compare
 * that list with the expected calls and order. The later tests cover pausing, cancelling,
 * repeating, wrong arguments and the exact frame in which a delayed call runs. The list is global,
 * so setup empties it before creating the component under test.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace engine;
using coretest::CoreTest;

namespace {

std::vector<std::string> g_Calls;

// A deep hierarchy in the shape the game uses: base -> archetype -> concrete kind.
class EnemyBase : public Component {
    // Pairs each name with a member function; a name missing here cannot be called by name on this
    // class.
    ENGINE_METHODS(EnemyBase, Component, {"ShowShadow", &EnemyBase::ShowShadow},
                   {"Appear", &EnemyBase::Appear}, {"OnHit", &EnemyBase::OnHit}, {"Tick", &EnemyBase::Tick})
    void ShowShadow() { g_Calls.push_back("EnemyBase.ShowShadow"); }  // not virtual
    // The table holds a pointer to a virtual member, so calling through it would reach an override
    // even without a new entry in the derived class.
    virtual void Appear() { g_Calls.push_back("EnemyBase.Appear"); }
    void OnHit(int damage) { g_Calls.push_back("EnemyBase.OnHit " + std::to_string(damage)); }
    void Tick() { g_Calls.push_back("Tick"); }
};

class ZombieKind : public EnemyBase {
    // The entry is needed because ShowShadow is not virtual: the base's pointer would go on
    // calling the base's version.
    ENGINE_METHODS(ZombieKind, EnemyBase, {"ShowShadow", &ZombieKind::ShowShadow})
    void ShowShadow() { g_Calls.push_back("ZombieKind.ShowShadow"); }  // hides the base's
};

class ConcreteZombie : public ZombieKind {
    ENGINE_METHODS(ConcreteZombie, ZombieKind, {"Appear", &ConcreteZombie::Appear},
                   {"OnNote", &ConcreteZombie::OnNote})
    void Appear() override { g_Calls.push_back("ConcreteZombie.Appear"); }
    void OnNote(const std::string& note) { g_Calls.push_back("note " + note); }
    void Update() override {
        // Works once per request: without clearing the flag, each later Update would queue another
        // Tick.
        if (invokeInUpdate) {
            Invoke("Tick", 0);
            g_Calls.push_back("after Invoke");
            invokeInUpdate = false;
        }
    }
    bool invokeInUpdate = false;
};

// Adds nothing by name: inherits its base's whole table.
template <typename T>
class PlainKind : public ConcreteZombie {
    // The empty list still gives the class a table of its own, whose class name is "PlainKind"
    // without the template argument.
    ENGINE_METHODS(PlainKind, ConcreteZombie)
};

class SchedulingTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_Calls.clear();
        zombie = GameObject::Create("Z")->AddComponent<ConcreteZombie>();
    }
    ConcreteZombie* zombie = nullptr;
};

TEST_F(SchedulingTest, ACallByNameRunsTheMostDerivedMethodOfThatName) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"ShowShadow", "ZombieKind.ShowShadow"},  // non-virtual, redefined one level down
        {"Appear", "ConcreteZombie.Appear"},      // virtual, redefined at the bottom
        {"Tick", "Tick"},                         // only the base has it
    };
    for (const auto& c : cases) {
        g_Calls.clear();
        // 0.1 s is five frames of 0.02 s; the sixth leaves room for rounding.
        zombie->Invoke(c.name, 0.1f);
        Frames(6);
        EXPECT_EQ(g_Calls, (std::vector<std::string>{c.expected})) << c.name;
        // Emptied again so that the immediate call is checked apart from the delayed one.
        g_Calls.clear();
        EXPECT_TRUE(zombie->SendMessage(c.name));
        EXPECT_EQ(g_Calls, (std::vector<std::string>{c.expected})) << c.name;
    }
}

TEST_F(SchedulingTest, AClassTemplateWithAnEmptyListInheritsItsBasesTable) {
    auto* plain = GameObject::Create("P")->AddComponent<PlainKind<int>>();
    EXPECT_TRUE(plain->SendMessage("ShowShadow"));
    EXPECT_TRUE(plain->SendMessage("Appear"));
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"ZombieKind.ShowShadow", "ConcreteZombie.Appear"}));
    EXPECT_EQ(plain->GetMethodTable().ClassName(), "PlainKind");
}

TEST_F(SchedulingTest, DelayZeroRunsOnALaterFrameNeverInsideTheCall) {
    Frames(1);
    zombie->invokeInUpdate = true;
    // Update queues Tick with no delay and then logs "after Invoke". Tick is absent after this
    // frame, so it ran neither inside Invoke nor later in the same frame.
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"after Invoke"}));
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"after Invoke", "Tick"}));
}

TEST_F(SchedulingTest, CancelByNameCancelsEveryPendingCallOfThatNameOnly) {
    zombie->Invoke("Tick", 0.1f);
    zombie->Invoke("Tick", 0.2f);
    // The repeating call goes under the same name, so one cancel has to remove it together with
    // the two single ones.
    zombie->InvokeRepeating("Tick", 0.05f, 0.05f);
    zombie->Invoke("Appear", 0.1f);
    EXPECT_TRUE(zombie->IsInvoking("Tick"));
    zombie->CancelInvoke("Tick");
    EXPECT_FALSE(zombie->IsInvoking("Tick"));
    EXPECT_TRUE(zombie->IsInvoking());
    // 0.4 s is past both single delays and several turns of the repeating call, so a Tick left
    // behind would show up.
    Frames(20);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"ConcreteZombie.Appear"}));
    EXPECT_FALSE(zombie->IsInvoking());

    zombie->Invoke("Tick", 0.1f);
    zombie->Invoke("Appear", 0.1f);
    zombie->CancelInvoke();
    Frames(10);
    // The one entry is the Appear from before; cancelling without a name dropped both new calls.
    EXPECT_EQ(g_Calls.size(), 1u);
}

TEST_F(SchedulingTest, DueCallsRunInOrderOfTheirTime) {
    // Asked for first but due second, so running in the order of asking would fail here.
    zombie->Invoke("Appear", 0.05f);
    zombie->Invoke("ShowShadow", 0.03f);
    Engine::Instance().Frame(0.1f);  // both due in the same frame
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"ZombieKind.ShowShadow", "ConcreteZombie.Appear"}));
}

TEST_F(SchedulingTest, InvokeRepeatingRepeatsAtItsRate) {
    zombie->InvokeRepeating("Tick", 0.1f, 0.2f);
    Frames(50);  // 1 s: at 0.1, 0.3, 0.5, 0.7, 0.9
    // The first call comes after 0.1 s and the rest 0.2 s apart; the sixth would be due at 1.1 s,
    // after the last frame.
    EXPECT_EQ(g_Calls.size(), 5u);
    EXPECT_TRUE(zombie->IsInvoking("Tick"));
}

TEST_F(SchedulingTest, DelayedCallsKeepTheirTimeOnAnInactiveObjectAndDieWithIt) {
    zombie->Invoke("Tick", 0.1f);
    zombie->GetGameObject()->SetActive(false);
    Frames(6);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Tick"}));

    zombie->Invoke("Tick", 0.1f);
    Destroy(zombie->GetGameObject());
    Frames(10);
    // Still the one Tick from the inactive object: the second call went away with the destroyed
    // one.
    EXPECT_EQ(g_Calls.size(), 1u);
}

TEST_F(SchedulingTest, GameTimeCallsWaitThroughAPause) {
    zombie->Invoke("Tick", 0.1f);
    Time::SetTimeScale(0);
    // 0.4 s of frames go by, but at time scale 0 none of it counts towards the 0.1 s delay.
    Frames(20);
    EXPECT_TRUE(g_Calls.empty());
    Time::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(g_Calls.size(), 1u);
}

TEST_F(SchedulingTest, MessagesCarryOneArgumentOfAnyType) {
    EXPECT_TRUE(zombie->CallMethod("OnHit", 7));
    EXPECT_TRUE(zombie->CallMethod("OnNote", std::string("hello")));
    // Sent to the object rather than the component, the message still reaches the component's
    // method.
    EXPECT_TRUE(zombie->GetGameObject()->SendMessage("OnNote", std::string("all")));
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"EnemyBase.OnHit 7", "note hello", "note all"}));

    ClearLog();
    EXPECT_FALSE(zombie->CallMethod("OnHit", std::string("wrong type")));
    // OnHit needs an argument, so sending it without one fails like a wrong type does.
    EXPECT_FALSE(zombie->SendMessage("OnHit"));
    EXPECT_FALSE(zombie->SendMessage("NoSuchMethod"));
    // No frame runs before the log is counted, so the unknown name is reported when the call is
    // asked for, not when it falls due.
    zombie->Invoke("NoSuchMethod", 0);
    EXPECT_EQ(Logged().size(), 4u);
    // Unchanged from the three successful calls above: none of the refused ones ran a method.
    EXPECT_EQ(g_Calls.size(), 3u);
}

// Notes each call with the frame it ran in; "Chain" asks for "A" at once from inside its call.
class FrameNoter : public Component {
    ENGINE_METHODS(FrameNoter, Component, {"A", &FrameNoter::A}, {"B", &FrameNoter::B},
                   {"Chain", &FrameNoter::Chain})
    void A() { Note("A"); }
    void B() { Note("B"); }
    void Chain() {
        Note("Chain");
        // Queued while a due call is running; it must wait for the next frame, which gives
        // "Chain@2" and then "A@3".
        Invoke("A", 0);
    }
    void Note(const char* name) {
        g_Calls.push_back(name + std::string("@") + std::to_string(Time::frameCount()));
    }
};

// Frames with no call due yet skip the pending list: a call due before every other pending one, one asked
// for from inside a call, the next turns of a repeating call and one behind a cancelled sooner call must
// each still run in the frame it falls due (frames of 0.02 s).
TEST_F(SchedulingTest, EachDelayedCallRunsInTheFrameItFallsDue) {
    // The delays end halfway through a frame, so rounding cannot move a call to a neighbouring
    // one. In the first case B is asked for after two frames, at 0.04 s, and is due at 0.09 s,
    // which is 4.5 frames and so frame 5; A at 0.51 s is 25.5 frames and runs in frame 26. The
    // repeating call is due at 0.03 s and then every 0.1 s, hence frames 2, 7, 12 and so on; its
    // turn at 0.63 s lies beyond the run.
    struct Case {
        const char* what;
        void (*arrange)(FrameNoter& noter);
        std::vector<std::string> expected;
    } cases[] = {
        {"a sooner call asked for after a later one",
         [](FrameNoter& n) {
             n.Invoke("A", 0.51f);
             Frames(2);
             n.Invoke("B", 0.05f);
         },
         {"B@5", "A@26"}},
        {"a call asked for from inside a call",
         [](FrameNoter& n) { n.Invoke("Chain", 0.03f); },
         {"Chain@2", "A@3"}},
        {"a repeating call",
         [](FrameNoter& n) { n.InvokeRepeating("A", 0.03f, 0.1f); },
         {"A@2", "A@7", "A@12", "A@17", "A@22", "A@27"}},
        {"a call behind a cancelled sooner one",
         [](FrameNoter& n) {
             n.Invoke("A", 0.03f);
             n.Invoke("B", 0.07f);
             n.CancelInvoke("A");
         },
         {"B@4"}},
    };
    for (const auto& c : cases) {
        // Starts the engine anew so that the expected frame numbers count from the same point in
        // each case.
        Engine::Instance().Reset();
        g_Calls.clear();
        auto* noter = GameObject::Create("N")->AddComponent<FrameNoter>();
        c.arrange(*noter);
        // The setup step may already have run frames, two in the first case, so only the rest up
        // to frame 30 are run here.
        Frames(30 - static_cast<int>(Time::frameCount()));
        EXPECT_EQ(g_Calls, c.expected) << c.what;
    }
}

TEST_F(SchedulingTest, ScheduledActionsUseGameOrRealTime) {
    auto& engine = Engine::Instance();
    std::vector<std::string> ran;
    // The second argument picks the clock: false waits on game time, which stops at time scale 0,
    // and true on real time.
    engine.Schedule(0.1, false, [&] { ran.push_back("game"); });
    engine.Schedule(0.1, true, [&] { ran.push_back("real"); });
    Time::SetTimeScale(0);
    Frames(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"real", "game"}));
}

}  // namespace

// The typewriter label: per-character delays, punctuation pauses and a replaced text.
#include "game/home/TutorialTestEnv.h"

#include "home/tutorial/UITextTypeWriter.h"

namespace {

class TypewriterTest : public TutorialTestEnv {
protected:
    UITextTypeWriter* MakeWriter() {
        engine::GameObject* object = engine::GameObject::Create("Label");
        object->AddComponent<engine::RectTransform>();
        m_Label = object->AddComponent<engine::Text>();
        return object->AddComponent<UITextTypeWriter>();
    }
    // The label after each frame of `dt`, recorded whenever it changes, with the game time of the change.
    std::vector<std::pair<float, std::string>> Record(float seconds, float dt = 0.005f) {
        std::vector<std::pair<float, std::string>> changes;
        std::string last = m_Label->GetText();
        const double start = engine::Time::time();
        for (float t = 0; t < seconds; t += dt) {
            Frame(dt);
            if (m_Label->GetText() != last) {
                last = m_Label->GetText();
                changes.emplace_back(static_cast<float>(engine::Time::time() - start), last);
            }
        }
        return changes;
    }
    engine::Text* m_Label = nullptr;
};

TEST_F(TypewriterTest, PausesAfterCommasAndPeriodsThenCallsBack) {
    UITextTypeWriter* writer = MakeWriter();
    int finished = 0;
    writer->OnFinishTextCallback = [&] { ++finished; };
    writer->ChangeText("Hi, you.", 0);
    auto changes = Record(4.0f);
    // Delays after each character: H .125, i .125, ',' .125, then .5 before the space and .5 after it,
    // then .125 after y, o, u and '.'.
    std::vector<std::pair<float, std::string>> expected = {
        {0.000f, "H"}, {0.125f, "Hi"}, {0.250f, "Hi,"}, {0.875f, "Hi, "}, {1.375f, "Hi, y"},
        {1.500f, "Hi, yo"}, {1.625f, "Hi, you"}, {1.750f, "Hi, you."},
    };
    ASSERT_EQ(changes.size(), expected.size());
    const float first = changes[0].first;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].second, expected[i].second);
        EXPECT_NEAR(changes[i].first - first, expected[i].first, 0.011f) << expected[i].second;
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterTest, ANewTextReplacesTheOneBeingTyped) {
    UITextTypeWriter* writer = MakeWriter();
    writer->ChangeText("abcdef", 0);
    Step(0.3f);
    writer->ChangeText("xy", 0.2f);
    EXPECT_EQ(m_Label->GetText(), "");
    Step(1.0f);
    EXPECT_EQ(m_Label->GetText(), "xy");
}

}  // namespace

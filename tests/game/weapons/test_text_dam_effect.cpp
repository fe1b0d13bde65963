// Floating damage numbers: which text, colour and size a hit shows, how long it holds, where it floats,
// the setting switch, and the way back to the pool.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetting.h"
#include "content/GamePrefabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/render/TextMesh.h"
#include "game/app/AppTestEnv.h"
#include "weapons/TextDamEffect.h"
#include "weapons/WeaponsComponents.h"

namespace {

// Sets up what the spawners without a template argument rely on: a template in GamePrefabManager
// and the setting switched on. The template is a small one written here, with a different pure
// colour for each kind of hit, so that a mix-up of colours shows at once.
class TextDamEffectTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterWeaponsComponents();
        WriteAsset("Prefabs/Test/TextDam.json", R"({
            "components": [{"type": "TextDamEffect", "fields": {"m_LbDam": "Label",
                "m_ColorDam": "#FF0000FF", "m_ColorCrit": "#FFFF00FF", "m_ColorSkill": "#0000FFFF"}}],
            "children": [{"name": "Label", "components": [{"type": "TextMesh"}]}]})");
        m_Template = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/TextDam");
        ASSERT_NE(m_Template, nullptr);
        GamePrefabManager::getInstance()->m_PrefTextDam = m_Template;
        // The setting lives in a shared instance and one test switches it off, so each test starts
        // by switching it on.
        GameSetting::getInstance()->SHOW_TEXT_DAM = true;
    }

    static std::string Text(TextDamEffect* n) { return n->m_LbDam->GetText(); }
    static engine::Color Color(TextDamEffect* n) { return n->m_LbDam->GetColor(); }

    std::shared_ptr<engine::ObjectTemplate> m_Template;
};

// A negative amount is damage and a positive one shows in green, whatever its kind; the sign
// itself is not printed. When a hit is both critical and a skill, the skill wins: -10 with both
// flags is blue at 2.5, not yellow at 2.
TEST_F(TextDamEffectTest, TheSignPicksTheColourAndTheKindPicksTheSize) {
    const engine::Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    struct Case {
        int dam;
        bool crit, skill;
        const char* text;
        engine::Color color;
        float scale;
    };
    const Case cases[] = {
        {-35, false, false, "35", red, 1},   {20, true, true, "20", green, 2.5f},
        {-10, true, false, "10", yellow, 2}, {-10, true, true, "10", blue, 2.5f},
        {-7, false, true, "7", blue, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dam);
        TextDamEffect* number = TextDamEffect::Spawn(0, 0, 0, c.dam, c.crit, c.skill);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(Text(number), c.text);
        EXPECT_EQ(Color(number), c.color);
        EXPECT_FLOAT_EQ(number->GetTransform()->GetLocalScale().x, c.scale);
        EXPECT_EQ(number->m_LbDam->GetSortingOrder(), TextDamEffect::kSortingOrder);
    }
    // An amount of 0 makes no number at all, so callers have to expect null.
    EXPECT_EQ(TextDamEffect::Spawn(0, 0, 0, 0, false, false), nullptr);
}

// Plain hits hold for a quarter of the last argument: 0.5 gives 0.125 and 1.0 gives 0.25. The
// skill hit does not follow that rule, since 2.0 gives 0.6 and not 0.5.
TEST_F(TextDamEffectTest, QuickHitsHoldShorter) {
    EXPECT_FLOAT_EQ(TextDamEffect::Spawn(0, 0, 0, -5, false, false, 0.5f)->HoldTime(), 0.125f);
    EXPECT_FLOAT_EQ(TextDamEffect::Spawn(0, 0, 0, -5, false, false, 1.0f)->HoldTime(), 0.25f);
    EXPECT_FLOAT_EQ(TextDamEffect::Spawn(0, 0, 0, -5, false, true, 2.0f)->HoldTime(), 0.6f);
}

TEST_F(TextDamEffectTest, MessagesShowInWhiteAndAnEmptyOneShowsNothing) {
    EXPECT_EQ(TextDamEffect::Spawn(0, 0, 0, std::string(), false, false), nullptr);
    // Passing a std::string selects the overload for messages. White is none of the template's
    // colours, so it has to come from the code.
    TextDamEffect* stunned = TextDamEffect::Spawn(0, 0, 0, std::string("Stunned!"), false, false);
    ASSERT_NE(stunned, nullptr);
    EXPECT_EQ(Text(stunned), "Stunned!");
    EXPECT_EQ(Color(stunned), (engine::Color{1, 1, 1, 1}));
}

// The spawners that look up the shared template obey the setting. Those that are handed a template
// ignore it, and fail just when that template is null.
TEST_F(TextDamEffectTest, WithTheSettingOffOnlyTheTemplateSpawnersShow) {
    GameSetting::getInstance()->SHOW_TEXT_DAM = false;
    EXPECT_EQ(TextDamEffect::Spawn(0, 0, 0, -5, false, false), nullptr);
    EXPECT_EQ(TextDamEffect::Spawn(0, 0, 0, -5, false, false, 1), nullptr);
    EXPECT_EQ(TextDamEffect::Spawn(0, 0, 0, std::string("Stunned!"), false, false), nullptr);
    EXPECT_NE(TextDamEffect::Spawn(m_Template, 0, 0, 0, -5, false, false, 1), nullptr);
    EXPECT_NE(TextDamEffect::Spawn(m_Template, 0, 0, 0, std::string("Miss"), false, false, 1), nullptr);
    EXPECT_EQ(TextDamEffect::Spawn(nullptr, 0, 0, 0, -5, false, false, 1), nullptr);  // no template: nothing
}

TEST_F(TextDamEffectTest, NumbersNeverStartBelowOrDriftDownAndThenGoBackToThePool) {
    // The offset is random, so many draws are tested. Each has to lie in the upper half of a
    // circle of radius 1.2 and no higher than kMaxOffsetY; the 1e-4 allows for rounding.
    for (int i = 0; i < 40; ++i) {
        const engine::Vec3 offset = TextDamEffect::RandomOffset();
        EXPECT_GE(offset.y, 0);
        EXPECT_LE(offset.y, TextDamEffect::kMaxOffsetY);
        EXPECT_LE(offset.x * offset.x + offset.y * offset.y, 1.2f * 1.2f + 1e-4f);
        EXPECT_FLOAT_EQ(offset.z, 0);
    }
    TextDamEffect* number = TextDamEffect::Spawn(3, 5, 0, -12, false, false);
    ASSERT_NE(number, nullptr);
    engine::GameObject* object = number->GetGameObject();
    float lowest = object->GetTransform()->GetPosition().y;
    EXPECT_GE(lowest, 5);
    for (int frame = 0; frame < 50; ++frame) {  // hold and drift: one second
        engine::Engine::Instance().Frame(0.02f);
        const float y = object->GetTransform()->GetPosition().y;
        // Compared with the height of the frame before, so even a single step downwards fails,
        // beyond a tiny rounding margin.
        EXPECT_GE(y, lowest - 1e-5f);
        lowest = y;
    }
    EXPECT_FLOAT_EQ(number->m_LbDam->GetColor().a, 0);  // faded out
    // Faded out is not yet finished: after one second the object is invisible but still active,
    // and it is parked some time within the next 3.2 seconds.
    EXPECT_TRUE(object->activeSelf());
    Step(3.2f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));

    // Reused: the previous show leaves nothing behind.
    TextDamEffect* again = TextDamEffect::Spawn(0, 0, 0, -3, false, false);
    // The pool has to hand out the very same object, or the checks below would pass on a fresh
    // one. It was parked with an alpha of 0, so the new show must set the alpha back to 1 and
    // start the animation again.
    ASSERT_EQ(again, number);
    EXPECT_FLOAT_EQ(again->m_LbDam->GetColor().a, 1);
    EXPECT_FLOAT_EQ(again->GetTransform()->GetLocalScale().x, 1);
    EXPECT_TRUE(again->IsAnimating());
    Step(1);
    EXPECT_FLOAT_EQ(again->m_LbDam->GetColor().a, 0);  // the second show fades out as well
}

}  // namespace

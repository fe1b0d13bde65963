// Floating texts over characters from their pooled template: each label with its colour, scale and life,
// the pop and the rise, the return to the pool, a reuse that starts fresh, and nothing while damage
// texts are off.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSetting.h"
#include "content/GamePrefabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/app/AppTestEnv.h"
#include "run_ui/RunUiComponents.h"
#include "run_ui/TextEffect.h"

namespace {

// Works on the shipped template, copied into the test's own asset folder, with a small pool behind
// it. Tests spawn labels, step the clock and read scale, height and alpha to see which phase a
// label is in.
class TextEffectTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunUiComponents();
        const auto file = std::filesystem::path(GAME_ASSETS_DIR) / "Prefabs/UI/Common/TextEffect.json";
        std::filesystem::create_directories(m_Dir / "assets/Prefabs/UI/Common");
        std::filesystem::copy_file(file, m_Dir / "assets/Prefabs/UI/Common/TextEffect.json");
        m_Prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/UI/Common/TextEffect");
        // Without the template every later step would fail for the wrong reason, so set-up stops
        // here.
        ASSERT_TRUE(m_Prefab);
        // The pool is created with four copies. The template is also stored in the prefab manager,
        // where a Spawn without a template of its own finds it.
        GamePrefabManager::CreateRecyleBin(m_Prefab, 4);
        GamePrefabManager::getInstance()->m_PrefTextFX = m_Prefab;
        GameSetting::getInstance()->SHOW_TEXT_DAM = true;
    }

    // Game seconds in physics-sized frames.
    void GameSeconds(float seconds) { Step(seconds); }

    std::shared_ptr<engine::ObjectTemplate> m_Prefab;
};

TEST_F(TextEffectTest, EachLabelPopsHoldsRisesAndGoesBackToItsPool) {
    struct Case {
        const char* text;
        engine::Color color;
        float scale, life;
    };
    const Case cases[] = {
        {"DODGE", engine::Color::Green(), 1.25f, 0.25f},   {"HEAD SHOT", engine::Color::Red(), 2, 0.5f},
        {"INSTANT KILL", engine::Color::Red(), 2, 0.25f},  {"JACK POT", engine::Color::Yellow(), 2, 0.5f},
        {"XMAS", engine::Color::Yellow(), 2, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextEffect* effect = TextEffect::Spawn(c.text, {3, 4, 0}, c.color, c.scale, c.life);
        ASSERT_NE(effect, nullptr);
        engine::GameObject* object = effect->GetGameObject();
        engine::Transform* t = object->GetTransform();
        ASSERT_TRUE(effect->m_LbDam);
        EXPECT_EQ(effect->m_LbDam->GetText(), c.text);
        EXPECT_EQ(effect->m_LbDam->GetColor(), c.color);
        EXPECT_EQ(effect->m_LbDam->GetSortingOrder(), TextEffect::kSortingOrder);
        EXPECT_EQ(t->GetParent(), TextEffect::GetTextFXParent());
        EXPECT_FLOAT_EQ(t->GetLocalScale().x, c.scale);
        // The phases follow one clock: a pop, a settling and hold until 0.3 s + life, then the
        // rise. At 0.16 s the label is near the top of its pop, at more than 1.3 times its scale.
        GameSeconds(0.16f);
        EXPECT_GT(t->GetLocalScale().x, c.scale * 1.3f) << "no pop";
        // Brings the total to 0.26 s + life, 0.04 s before the rise. For DODGE with a life of 0.25
        // that is a step of 0.35 s, ending at 0.51 s of 0.55.
        GameSeconds(0.3f + c.life - 0.16f - 0.04f);
        EXPECT_NEAR(t->GetPosition().y, 4, 0.01f) << "rose before its life ended";
        EXPECT_LT(t->GetLocalScale().x, c.scale) << "did not settle smaller";
        // Now 0.92 s + life has passed: the rise and fade are done, but the object is still active
        // because its return has a delay of its own.
        GameSeconds(0.66f);
        EXPECT_NEAR(t->GetPosition().y, 4 + TextEffect::kRise, 0.01f);
        EXPECT_LT(effect->m_LbDam->GetColor().a, 0.2f) << "did not fade";
        EXPECT_TRUE(object->activeSelf());
        GameSeconds(TextEffect::kReturnDelay + 0.05f);
        EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));
    }
}

TEST_F(TextEffectTest, AReusedLabelStartsFreshAndIsOpaqueWhateverTheColoursAlpha) {
    TextEffect* first = TextEffect::Spawn("HEAD SHOT", {0, 0, 0}, engine::Color::Red(), 2, 0.5f);
    ASSERT_NE(first, nullptr);
    // Stops in the middle of the pop, so the label goes back with a changed scale and unfinished
    // animation that a careless reuse would inherit.
    GameSeconds(0.2f);
    engine::GameObject* object = first->GetGameObject();
    engine::ObjectPool::Instance().Return(object);
    // Fewer parked copies than asked for would hand out a new one: take until this one comes back.
    TextEffect* again = nullptr;
    // Eight tries are twice the pool's four copies, and the loop ends as soon as the same object
    // is handed out again. The assertion below catches the case where it never is.
    for (int i = 0; i < 8 && (!again || again->GetGameObject() != object); ++i)
        again = TextEffect::Spawn("DODGE", {1, 1, 0}, engine::Color{0, 1, 0, 0.3f}, 1.25f, 0.25f);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetGameObject(), object);
    EXPECT_EQ(again->m_LbDam->GetText(), "DODGE");
    // The colour was given with alpha 0.3, yet the label must start at 1. The scale must likewise
    // be the new 1.25 and not what is left of the earlier 2.
    EXPECT_FLOAT_EQ(again->m_LbDam->GetColor().a, 1);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalScale().x, 1.25f);
    EXPECT_EQ(object->GetTransform()->GetPosition(), (engine::Vec3{1, 1, 0}));
}

TEST_F(TextEffectTest, NothingShowsWhileDamageTextsAreOff) {
    GameSetting::getInstance()->SHOW_TEXT_DAM = false;
    // The null result is a normal answer, so callers of Spawn must be ready for it.
    EXPECT_EQ(TextEffect::Spawn("DODGE", {0, 0, 0}, engine::Color::Green(), 1.25f, 0.25f), nullptr);
    // A template given by hand skips the setting.
    EXPECT_NE(TextEffect::Spawn(m_Prefab, "XMAS", {0, 0, 0}, engine::Color::Yellow(), 2, 0.5f), nullptr);
}

}  // namespace

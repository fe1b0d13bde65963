// Dropped pickups: the throw, landing and activation, the magnet that only pulls once the room is clear
// (health kits fly in at once), collection and the health kit's heal, and the labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/DBHelper.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/hero/HeroFixture.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/InGameManager.h"
#include "run/RunComponents.h"
#include "run_ui/ItemDropController.h"

namespace {

// Throws pickups near a standing hero on real physics and follows them through their life: thrown,
// active, landed, pulled by the magnet, collected. Two flags gate the flight, IS_ACTIVE and
// IS_DROP_TO_GROUND, and the hero's m_SqrRangeMagnetItem opens the magnet for everything but
// health kits. Tests wait with bounded loops, so a drop that never arrives fails a check instead
// of hanging.
class ItemDropTest : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        RegisterRunComponents();
        m_Hero = StandingHero(0);
        // A drop is not handed a hero when it is thrown, so the run's manager has to know the one
        // the test changes.
        InGameManager::getInstance()->m_Hero = m_Hero;
    }

    template <typename Drop = ItemDropController>
    Drop* MakeDrop() {
        engine::GameObject* object = engine::GameObject::Create("Drop");
        object->SetLayer(engine::LayerMask::NameToLayer("ItemDrop"));
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.18f);
        // The drop component is added last, when the body and collider already exist. The tests
        // read its m_RigidBody without ever setting it.
        return object->AddComponent<Drop>();
    }

    // Builds a reward with just a type and a count; the display name stays unset, which the label
    // test relies on.
    static ItemRewardData Line(RewardType type, int count = 1) {
        ItemRewardData line;
        line.type = static_cast<int>(type);
        line.count = count;
        return line;
    }

    HeroController* m_Hero = nullptr;
};

TEST_F(ItemDropTest, ADropIsThrownWithWholeSpeedsInItsRange) {
    // The throw is random, so it is repeated 40 times to cover more of the range.
    for (int i = 0; i < 40; ++i) {
        ItemDropController* drop = MakeDrop();
        drop->DropItem(Line(RewardType::gold), 0, 5, 1);
        // The velocity is read before any step, so gravity has not yet changed the whole numbers.
        // Sideways they run from -5 to 4, not evenly around 0, and upwards from 6 to 11.
        const engine::Vec2 v = drop->m_RigidBody->velocity();
        EXPECT_EQ(v.x, std::round(v.x));
        EXPECT_EQ(v.y, std::round(v.y));
        EXPECT_GE(v.x, -5);
        EXPECT_LE(v.x, 4);
        EXPECT_GE(v.y, 6);
        EXPECT_LE(v.y, 11);
        EXPECT_FALSE(drop->IS_ACTIVE);
        EXPECT_FALSE(drop->AUTO_COLLECT);
        engine::Destroy(drop->GetGameObject());
    }
}

TEST_F(ItemDropTest, GoldLiesUntilTheRoomIsClearThenFliesInAndIsCollected) {
    ItemDropController* drop = MakeDrop();
    drop->DropItem(Line(RewardType::gold, 0), 30, 2, 1);
    EXPECT_EQ(drop->m_RewardData.count, 1);  // a count of 0 drops as 1
    Seconds(3);
    ASSERT_TRUE(drop->IS_ACTIVE);
    ASSERT_TRUE(drop->IS_DROP_TO_GROUND);
    const float lyingAt = drop->GetTransform()->GetPosition().x;
    Seconds(1);
    // A second of waiting may not move a lying drop, which shows that nothing pulls it yet.
    EXPECT_NEAR(drop->GetTransform()->GetPosition().x, lyingAt, 0.05f);
    EXPECT_FALSE(drop->m_IsMagnetEffect);

    // The range is stored squared: 1000000 reaches 1000 units, far more than the distance to this
    // drop.
    m_Hero->m_SqrRangeMagnetItem = 1000000;
    Step(1);
    EXPECT_TRUE(drop->m_IsMagnetEffect);
    float fastest = 0;
    // The speed is sampled after each step, because only the peak during the flight shows whether
    // the limit is kept. The loop ends on collection or after 200 steps.
    for (int i = 0; i < 200 && drop->IS_ACTIVE; ++i) {
        Step(1);
        fastest = std::max(fastest, drop->moveSpeed);
    }
    EXPECT_FALSE(drop->IS_ACTIVE) << "the drop was not collected";
    EXPECT_LE(fastest, ItemDropController::kMaxFlySpeed);
}

TEST_F(ItemDropTest, AHealthKitFliesInAtOnceAndHealsFivePercentPlusTheBonus) {
    // Starting at half health leaves room for the full heal, so the maximum cannot cut it short.
    m_Hero->m_HeroDataCurrent->m_HP = 50;
    m_Hero->m_HeroDataCurrent->m_Stat_BonusHealthKit = 2;
    ItemDropController* drop = MakeDrop();
    drop->DropItem(Line(RewardType::health_kit), 12, 2, 1);
    EXPECT_TRUE(drop->AUTO_COLLECT);
    // A kit needs both flags before it flies, and they may be set in different steps, so the wait
    // is for the two together.
    for (int i = 0; i < 400 && !(drop->IS_ACTIVE && drop->IS_DROP_TO_GROUND); ++i) Step(1);
    ASSERT_TRUE(drop->IS_DROP_TO_GROUND);
    // Landed and active: it flies at once, without the room being clear.
    Step(1);
    EXPECT_TRUE(drop->m_IsMagnetEffect);
    for (int i = 0; i < 300 && drop->IS_ACTIVE; ++i) Step(1);
    EXPECT_FALSE(drop->IS_ACTIVE) << "the kit was not collected";
    // Full health 100: 5 % when the configuration has no "health_kit_percent", plus the bonus.
    EXPECT_NEAR(m_Hero->m_HeroDataCurrent->m_HP, 50 + 100 * 0.05f + 2, 0.01f);
}

// A landed drop asks its body for physics on every step, and only asks the body again when it wants
// the other state: whatever happens between two steps, the body's simulation in the world must follow
// the magnet, a hero out of reach, a pool round trip and a new life.
TEST_F(ItemDropTest, TheBodyFollowsTheMagnetStateThroughEveryChange) {
    ItemDropController* drop = MakeDrop();
    drop->DropItem(Line(RewardType::gold), 30, 2, 1);
    Seconds(3);
    ASSERT_TRUE(drop->IS_ACTIVE && drop->IS_DROP_TO_GROUND);
    // Asks the physics world about the body and not the component, since the component's idea of
    // its state is what could be out of date.
    auto inWorld = [&] { return engine::Physics2D::World().IsSimulated(drop->m_RigidBody->GetBodyId()); };
    // Returns the change as a function to be run later. The range is captured by value, because
    // the parameter is gone by the time the case runs.
    auto magnet = [&](float sqrRange) { return [this, sqrRange] { m_Hero->m_SqrRangeMagnetItem = sqrRange; }; };
    auto heroAt = [&](float x) { return [this, x] { m_Hero->GetTransform()->SetPosition({x, 2, 0}); }; };
    // The cases are a sequence, not independent: each starts from the state the one before it
    // left, so their order matters. A hero at 5000 units is out of reach because the squared
    // distance, about 25000000, is above the range of 1000000, which stays set until the end.
    const struct {
        const char* what;
        std::function<void()> change;
        bool flies;
    } cases[] = {
        {"lying, magnet off", [] {}, false},
        {"magnet on", magnet(1000000), true},
        {"still flying", [] {}, true},
        {"magnet off in flight", magnet(0), false},
        {"object switched off and on while lying",
         [&] {
             drop->GetGameObject()->SetActive(false);
             drop->GetGameObject()->SetActive(true);
         },
         false},
        {"magnet on again", magnet(1000000), true},
        {"hero far out of reach", heroAt(5000), false},
        {"hero back", heroAt(0), true},
    };
    for (const auto& c : cases) {
        c.change();
        // One step has to be enough for the drop to notice the change and pass it on to its body.
        Step(1);
        EXPECT_EQ(drop->m_IsMagnetEffect, c.flies) << c.what;
        // The body is simulated exactly when the drop is not flying; during the flight the drop
        // moves itself.
        EXPECT_EQ(inWorld(), !c.flies) << c.what;
    }

    // Off in the pool, thrown anew: the new life's body is simulated again.
    drop->ForceDestroy();
    Step(1);
    drop->DropItem(Line(RewardType::gold), 30, 2, 1);
    drop->GetGameObject()->SetActive(true);
    // Checked before the first step and again after it, so neither the throw nor the first update
    // may leave the body switched off.
    EXPECT_TRUE(inWorld());
    Step(1);
    EXPECT_TRUE(inWorld());
}

TEST_F(ItemDropTest, ADropCannotBeCollectedBeforeItIsActive) {
    ItemDropController* drop = MakeDrop();
    drop->DropItem(Line(RewardType::gold), 0, 2, 1);
    // The call is ignored while the drop is inactive: the object stays on, and the drop still
    // becomes active 0.3 s later as usual.
    drop->DoCollected(m_Hero);
    EXPECT_TRUE(drop->GetGameObject()->activeSelf());
    EXPECT_FALSE(drop->IS_ACTIVE);
    Seconds(0.3f);
    EXPECT_TRUE(drop->IS_ACTIVE);
}

TEST_F(ItemDropTest, LabelsNameTheRewardAndCountTheStackedKinds) {
    ItemRewardData equipment = Line(RewardType::equipment);
    // Equipment has a fixed text and needs no display name.
    EXPECT_EQ(ItemDropController::LabelOf(equipment), "Random Equipment");
    ItemRewardData material = Line(RewardType::material, 3);
    material.display_name_code = "Iron";
    EXPECT_EQ(ItemDropController::LabelOf(material), "Iron x3");
    ItemRewardData gold = Line(RewardType::gold, 5);
    gold.display_name_code = "Gold";
    // The count of 5 is left out for gold, while material shows its 3. A reward without a name
    // gives an empty label.
    EXPECT_EQ(ItemDropController::LabelOf(gold), "Gold");
    EXPECT_EQ(ItemDropController::LabelOf(Line(RewardType::ruby)), "");
}

TEST_F(ItemDropTest, AnEventItemShowsOnlyItsOwnDisplayAndIsGoneAtOnceWhenCollected) {
    auto* drop = MakeDrop<ItemEventDropController>();
    engine::GameObject* display = engine::GameObject::Create("Display");
    display->GetTransform()->SetParent(drop->GetTransform(), false);
    // Starts hidden, so that DropItem has to be what switches it on.
    display->SetActive(false);
    drop->_Display = display;
    drop->DropItem(Line(RewardType::event_item), 6, 2, 1);
    EXPECT_TRUE(display->activeSelf());
    for (int i = 0; i < 400 && !(drop->IS_ACTIVE && drop->IS_DROP_TO_GROUND); ++i) Step(1);
    ASSERT_TRUE(drop->IS_DROP_TO_GROUND);
    m_Hero->m_SqrRangeMagnetItem = 1000000;
    for (int i = 0; i < 300 && drop->IS_ACTIVE; ++i) Step(1);
    EXPECT_FALSE(drop->IS_ACTIVE) << "the event item was not collected";
    // No second of the collected animation: back in its pool on collection.
    EXPECT_FALSE(display->activeSelf());
    // Read directly after the step that collected the item, with no time in between for an
    // animation.
    EXPECT_FALSE(drop->GetGameObject()->activeSelf());
}

TEST_F(ItemDropTest, ACoinIsWorthAtLeastTwoWaitsForTheMagnetAndFliesSlowerThanOtherDrops) {
    auto* coin = MakeDrop<CoinDrop>();
    coin->DropCoin(20, 2, 1, 1);
    // The coin was thrown with a value of 1 and raised to 2. The 7 at the end of the test is kept,
    // so 2 is only a lower limit.
    EXPECT_EQ(coin->m_CoinValue, 2);
    EXPECT_EQ(coin->moveSpeed, CoinDrop::kDropSpeed);
    const engine::Vec2 v = coin->m_RigidBody->velocity();
    EXPECT_GE(v.x, -5);
    EXPECT_LE(v.x, 4);
    EXPECT_GE(v.y, 6);
    EXPECT_LE(v.y, 11);
    coin->DoCollected(m_Hero);  // not yet active: nothing happens
    EXPECT_TRUE(coin->GetGameObject()->activeSelf());
    Seconds(3);
    ASSERT_TRUE(coin->IS_ACTIVE);
    ASSERT_TRUE(coin->IS_DROP_TO_GROUND);
    Seconds(1);
    EXPECT_FALSE(coin->m_IsMagnetEffect) << "a coin never flies in on its own";
    // A coin that is not pulled keeps its starting speed; it must gain speed only during the
    // flight below.
    EXPECT_EQ(coin->moveSpeed, CoinDrop::kDropSpeed);

    m_Hero->m_SqrRangeMagnetItem = 1000000;
    float fastest = 0;
    for (int i = 0; i < 400 && coin->IS_ACTIVE; ++i) {
        Step(1);
        fastest = std::max(fastest, coin->moveSpeed);
    }
    EXPECT_FALSE(coin->IS_ACTIVE) << "the coin was not collected";
    // The coin has to speed up on its way in, yet never pass its own limit.
    EXPECT_GT(fastest, CoinDrop::kDropSpeed);
    EXPECT_LE(fastest, CoinDrop::kMaxFlySpeed);

    auto* rich = MakeDrop<CoinDrop>();
    rich->DropCoin(0, 2, 7, 1);
    EXPECT_EQ(rich->m_CoinValue, 7);
}

}  // namespace

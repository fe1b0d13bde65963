// The charge-up effect's timings, the one-hit area blast, and the equipment manager's working skin and
// its clone cache.
#include <gtest/gtest.h>

#include "enemies_e/ChargeFX.h"
#include "enemies_e/EnemyEquipManager.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Skin.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/enemies_e/EnemyEFixture.h"

namespace {

// Builds the charge effect by hand from plain particle systems, so the timings under test come
// from ChargeFX and not from a template.
class EffectsTest : public enemyetest::EnemyETest {
protected:
    engine::ParticleSystem* System(const char* name, engine::Transform* parent) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
    }

    // The three systems are assigned before Awake is called by hand, so Awake already finds them
    // in place.
    ChargeFX* Charge() {
        engine::GameObject* object = engine::GameObject::Create("Charge");
        auto* trail = System("Trail", object->GetTransform());
        auto* seed = System("Seed", object->GetTransform());
        auto* center = System("Center", object->GetTransform());
        auto* charge = object->AddComponent<ChargeFX>();
        charge->m_Trail = trail;
        charge->m_Seed = seed;
        charge->m_Center = center;
        charge->Awake();
        return charge;
    }
};

// With a charge of 0.5 s, seeds still show at 0.42 s, and seeds and trail are hidden by 0.48 s.
// The centre still plays then and has stopped by 0.74 s. The steps add up, so changing one shifts
// all later checks.
TEST_F(EffectsTest, AChargeHidesItsSeedsAndTrailWhenTheChargeEndsAndTheCentreFadesAfter) {
    ChargeFX* charge = Charge();
    charge->SetLifeTime(0.5f);
    charge->StartCharge();
    EXPECT_FLOAT_EQ(charge->m_Center->startLifetime, 0.45f);
    Step(0.42f);
    EXPECT_TRUE(charge->m_Seed->GetGameObject()->activeSelf());
    Step(0.06f);
    EXPECT_FALSE(charge->m_Seed->GetGameObject()->activeSelf());
    EXPECT_FALSE(charge->m_Trail->GetGameObject()->activeSelf());
    EXPECT_TRUE(charge->m_Center->isPlaying());
    Step(0.26f);
    EXPECT_FALSE(charge->m_Center->isPlaying());
}

// The third argument limits the hiding to the trail, and the second sets the simulation speed. For
// a charge of 1 s the trail is gone at 0.98 s and the centre has stopped at 1.74 s, while the
// seeds play on.
TEST_F(EffectsTest, AChargeThatHidesOnlyItsTrailRunsFasterAndKeepsItsSeeds) {
    ChargeFX* charge = Charge();
    charge->SetLifeTime(1, 2, true);
    charge->StartCharge();
    EXPECT_FLOAT_EQ(charge->m_Center->simulationSpeed, 2);
    Step(0.98f);
    EXPECT_FALSE(charge->m_Trail->GetGameObject()->activeSelf());
    EXPECT_TRUE(charge->m_Seed->GetGameObject()->activeSelf());
    EXPECT_TRUE(charge->m_Center->isPlaying());
    Step(0.76f);
    EXPECT_FALSE(charge->m_Center->isPlaying());
    EXPECT_TRUE(charge->m_Seed->isPlaying());
}

TEST_F(EffectsTest, AnAreaBlastHurtsAHeroAtItsEdgeOnceAndRefusesASecondBlastMeanwhile) {
    Block("Ground", -30, 30, 0);
    HeroController* hero = MakeHero(0);
    // Distances are measured from the hit box and not from the hero's feet, since the cases sit
    // just on either side of the blast's reach of 4.
    const engine::Vec2 box = hero->m_HitBox->GetTransform()->GetPosition().xy();
    const struct {
        float distance;
        bool hurts;
    } cases[] = {{4, true}, {4.01f, false}};
    for (const auto& c : cases) {
        // Read anew for each case, because the first one leaves the hero 30 HP poorer.
        const float hp = HeroHP(hero);
        auto* blast = engine::GameObject::Create("Blast")->AddComponent<AOEEnemyDamFX>();
        blast->DoBoom(30, {box.x + c.distance, box.y});
        // Placed right on the hero, so if it were accepted, the case at 4.01 would lose HP and
        // fail.
        blast->DoBoom(30, {box.x, box.y});  // refused: the first blast still runs
        Step(0.2f);
        EXPECT_EQ(HeroHP(hero) < hp, c.hurts) << c.distance;
        if (c.hurts) {
            EXPECT_FLOAT_EQ(HeroHP(hero), hp - 30);
        }
        EXPECT_TRUE(blast->IS_ACTIVE);
        // Lets the blast run out, so the next case starts with no other blast in the scene.
        Step(3);
        EXPECT_FALSE(blast->IS_ACTIVE);
    }
}

class EquipmentTest : public enemyetest::EnemyETest {
protected:
    // Builds an enemy with a real gunner skeleton and one equippable entry, which ties weapon gear
    // to the slot and template piece named "gun". The skeleton must be initialised before SetSkin
    // or Equip can look anything up in it.
    EnemyEquipManager* Equipped() {
        engine::GameObject* object = engine::GameObject::Create("Enemy");
        engine::GameObject* skeletonObject = engine::GameObject::Create("Skeleton", object->GetTransform());
        auto* skeleton = skeletonObject->AddComponent<engine::anim::SkeletonAnimation>();
        skeleton->SetSkeletonDataPath("Anim/Enemies/Gunner");
        skeleton->Initialize(true);
        auto* equip = object->AddComponent<EnemyEquipManager>();
        equip->skeletonAnimation = skeleton;
        equip->equippables.push_back({EnemyGearType::Weapon, "gun", "default", "gun"});
        return equip;
    }
};

// Every update passes a new asset object with the same sprite, so a cache that went by the asset's
// address would end up with five clones instead of one.
TEST_F(EquipmentTest, AGunPictureReplacesTheTemplatePieceAndRepeatedUpdatesReuseOneClone) {
    EnemyEquipManager* equip = Equipped();
    ASSERT_TRUE(equip->SetSkin("default"));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = "Images/EnemyGun/Rifle/e_rifle";
    for (int update = 0; update < 5; ++update)
        equip->Equip(std::make_shared<EnemyEquipAsset>(EnemyGearType::Weapon, "e_rifle", sprite));
    EXPECT_EQ(equip->CachedAttachmentCount(), 1u);
    const int slot = equip->skeletonAnimation->GetSkeletonData()->FindSlotIndex("gun");
    // The clone is stored under the template piece's key, "gun", while its path is that of the new
    // picture. That is how it takes the template's place.
    auto shown = equip->equipsSkin->GetAttachment(slot, "gun");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Path(), sprite->path);
}

TEST_F(EquipmentTest, AnUnlistedGearTypeOnlyRemembersTheAssetAndAnUnknownSkinLeavesAnEmptyWorkingSkin) {
    EnemyEquipManager* equip = Equipped();
    // Without an entry for weapons, Equip has no slot to fill: it keeps the asset as the current
    // one and makes no clone.
    equip->equippables.clear();
    ASSERT_TRUE(equip->SetSkin("default"));
    auto asset = std::make_shared<EnemyEquipAsset>(EnemyGearType::Weapon, "e_rifle", std::make_shared<engine::Sprite>());
    equip->Equip(asset);
    EXPECT_EQ(equip->m_CurAsset, asset);
    EXPECT_EQ(equip->CachedAttachmentCount(), 0u);
    // The failed call must also drop what the earlier SetSkin("default") had put into the working
    // skin, so no pieces of the old look remain.
    EXPECT_FALSE(equip->SetSkin("skin_missing"));
    EXPECT_TRUE(equip->equipsSkin->Empty());
}

}  // namespace

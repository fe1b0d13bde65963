// Pets and skin add-ons: the dragon-companion perk brings a pet that follows the hero's point, aims at
// the hero's target and shoots; a skin's own pet replaces the frost wyvern; the snow trail and the bats.
#include <gtest/gtest.h>

#include "RosterFixture.h"
#include "engine/render/ParticleSystem.h"
#include "roster/Pets.h"
#include "roster/SkinAddons.h"

namespace {

using rostertest::HankTest;
using Code = HeroSkill::NameCode;

// Adds what the pet tests share: giving a hero the companion perk and counting the shots in
// flight.
class PetTest : public HankTest {
protected:
    // The flag is set before the initialize call that brings the pet, and a few steps pass before
    // the search. Returns null when no pet came, so callers assert on the result.
    PetController* TakeDragonCompanion(HeroController* hero) {
        hero->ActivateDragonCompanion = true;
        hero->DragonCompanionInitialize();
        Seconds(0.1f);
        auto pets = engine::FindObjectsOfType<PetController>();
        return pets.empty() ? nullptr : pets.front();
    }
    // Adds each shot's IS_ACTIVE as 0 or 1, so shots that exist but are not flying do not count.
    static int FlyingShots() {
        int flying = 0;
        for (PetBulletController* shot : engine::FindObjectsOfType<PetBulletController>()) flying += shot->IS_ACTIVE;
        return flying;
    }
};

TEST_F(PetTest, DragonCompanionFollowsAimsAndShoots) {
    ASSERT_TRUE(MakeHank());
    PetController* pet = TakeDragonCompanion(hank);
    ASSERT_TRUE(pet);
    // A find result of 0 means the name begins with this text; anything after it is ignored.
    EXPECT_EQ(pet->GetGameObject()->GetName().find("FrostWyvern"), 0u) << pet->GetGameObject()->GetName();
    // Time for the pet to fly to its point, and also for a shot fired without a target to show up.
    Seconds(3);
    auto* holder = engine::FindObjectOfType<PetPositonController>();
    ASSERT_TRUE(holder);
    const engine::Vec3 point = holder->m_Target->GetTransform()->GetPosition();
    const engine::Vec3 centre = holder->m_Center->GetTransform()->GetPosition();
    EXPECT_NEAR(point.x, centre.x - 1, 1e-3f) << "behind the hero facing right";
    EXPECT_NEAR(point.y, centre.y + 1, 1e-3f) << "no ceiling: one unit up";
    EXPECT_LT((pet->GetTransform()->GetPosition() - point).Length(), 0.1f) << "the pet has come to its point";
    EXPECT_EQ(FlyingShots(), 0) << "no target, no shot";

    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({12, 1.5f, 0});
    hank->m_CurAimTarget = target;
    // The target was written straight into the field, so the event is raised by hand; the pet
    // takes its own target from it.
    hank->m_OnAimTargetChange.Invoke();
    EXPECT_EQ(pet->m_CurrentTarget.Get(), target);
    PetBulletController* shot = nullptr;
    // Waits up to 2 s, because the pet shoots in its own time and not on the event.
    for (int i = 0; i < 100 && !shot; ++i) {
        Step();
        for (PetBulletController* s : engine::FindObjectsOfType<PetBulletController>())
            if (s->IS_ACTIVE) shot = s;
    }
    ASSERT_TRUE(shot) << "the pet shoots at the hero's target";
    const engine::Vec2 to = (target->GetTransform()->GetPosition() - shot->GetTransform()->GetPosition()).xy().Normalized();
    const engine::Vec2 heading = shot->m_MoveDirect.xy().Normalized();
    // A dot product above 0.99 allows an error of about 8 degrees.
    EXPECT_GT(to.x * heading.x + to.y * heading.y, 0.99f) << "aimed at the target";
    EXPECT_FLOAT_EQ(shot->m_Dmg, hank->m_HeroDataCurrent->m_Dmg * pet->m_AtkDamRatio);
}

TEST_F(PetTest, FragmentsOfASpecialShotSpreadOverAFullTurn) {
    ASSERT_TRUE(MakeHank());
    PetController* pet = TakeDragonCompanion(hank);
    ASSERT_TRUE(pet);
    const auto frags = pet->SpawnFrags({0, 3}, 0, 6);
    ASSERT_EQ(frags.size(), 6u);
    for (size_t i = 0; i < frags.size(); ++i) {
        SCOPED_TRACE(i);
        // Six fragments are 360 / 6 = 60 degrees apart, starting at -180. Fragment 0 flies left at
        // (-1, 0), fragment 1 at -120 degrees gives (-0.5, 0.87), and fragment 3 flies right at
        // (1, 0). The sine is negated, so negative angles point up.
        const float a = (-180 + 60.0f * static_cast<float>(i)) * 0.01745329f;
        const engine::Vec2 d = frags[i]->m_MoveDirect.xy().Normalized();
        EXPECT_NEAR(d.x, std::cos(a), 1e-3f);
        EXPECT_NEAR(d.y, -std::sin(a), 1e-3f);
    }
    EXPECT_TRUE(pet->SpawnFrags({0, 3}, 0, 0).empty());
}

TEST_F(PetTest, ASkinsOwnPetComesInsteadOfTheWyvern) {
    // The pet is chosen by the add-on on this skin's template, while the perk is taken exactly as
    // for Hank. The two skill rows carry no numbers because the test uses no skill.
    HeroController* jenny = MakeHero("Prefabs/GamePlay/Characters/Heroes/Sniper/Jenny/Jenny_daneria",
                                     Record({Row(Code::Melt, 9, false, {}), Row(Code::MegaBullet, 9, true, {})}));
    ASSERT_TRUE(jenny);
    ASSERT_TRUE(jenny->GetGameObject()->GetComponent<HeroDaneriaController>());
    PetController* pet = TakeDragonCompanion(jenny);
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->GetGameObject()->GetName().find("DaneriaPet"), 0u) << pet->GetGameObject()->GetName();
}

TEST_F(PetTest, SnowTrailNeedsALandingAndAMove) {
    HeroController* snowy = MakeHero("Prefabs/GamePlay/Characters/Heroes/Assault/Hank/Hank_snowy", Record(HankRows()));
    ASSERT_TRUE(snowy);
    auto* addOn = snowy->GetGameObject()->GetComponent<HeroSnowyController>();
    ASSERT_TRUE(addOn);
    // Inside this test the name hides the fixture's Step(). No frame is run between the rows, so
    // each event must take effect at once.
    struct Step {
        const char* name;
        HeroAction<>* event;
        bool on;
    };
    // MakeHero has already let the hero stand on the floor, so the landing flag and the trail are
    // reset to the state before a first landing.
    addOn->m_IsLanding = false;
    addOn->EndSnowParticle();
    // Each row starts from what the previous one left, so the order matters. Running lasts from
    // the first row through the jump until the move ends, which is why the second landing restarts
    // the trail and the last one does not.
    const Step steps[] = {
        {"running before the first landing: no trail", &snowy->m_OnStartMove, false},
        {"landing while running starts it", &snowy->m_OnLand, true},
        {"a jump stops it", &snowy->m_OnJump, false},
        {"landing again while still running restarts it", &snowy->m_OnLand, true},
        {"the end of the move stops it", &snowy->m_OnMoveEnd, false},
        {"landing while standing does not start it", &snowy->m_OnLand, false},
    };
    snowy->m_MoveDirect = MoveDirect::Left;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.event->Invoke();
        EXPECT_EQ(addOn->m_IsSnowParticleOn, s.on);
        // The add-on's flag and the particle system itself are both checked, since one could
        // change without the other.
        EXPECT_EQ(addOn->m_SnowParticle->isPlaying(), s.on);
    }
}

}  // namespace

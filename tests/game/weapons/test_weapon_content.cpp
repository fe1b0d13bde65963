// The shipped bullet, effect and damage-number templates load cleanly and carry what the code reads;
// a bullet without a hero cannot fly and goes straight back to its pool.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/app/AppTestEnv.h"
#include "run/RunComponents.h"
#include "weapons/BulletController.h"
#include "weapons/E_BulletTriggerProcess.h"
#include "weapons/GunEffect.h"
#include "weapons/TextDamEffect.h"
#include "weapons/WeaponsComponents.h"

namespace {

// Loads the shipped assets in place of ones written by the test. Templates are taken through the
// pool as in play, and whatever the load writes to the captured log can be turned into test
// failures by ExpectNoErrors.
class WeaponContentTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Comes after the base set-up so that the shipped folder is the one in force when a test
        // loads its first template.
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        RegisterRunComponents();
        RegisterWeaponsComponents();
    }

    engine::GameObject* Take(const std::string& path) {
        auto source = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(source, nullptr) << path;
        // A missing template is reported above without stopping the test, so null is returned here
        // and each caller asserts on it before using the object.
        return source ? engine::ObjectPool::Instance().Take(source, {}) : nullptr;
    }

    // Each captured line becomes a failure of its own, so one run lists every problem. Call it
    // last, since it sees just what has been logged so far. The lock is held while the shared log
    // is read.
    void ExpectNoErrors() {
        std::lock_guard lock(m_LogMutex);
        for (const auto& line : m_Log) ADD_FAILURE() << line;
    }
};

TEST_F(WeaponContentTest, BulletTemplatesHaveABodyASpriteAndATriggerChild) {
    for (const char* name : {"bullet_Default", "bullet_side_Default", "bullet_tail_Default", "bullet_frag_Default"}) {
        SCOPED_TRACE(name);
        engine::GameObject* object = Take(std::string("Prefabs/GamePlay/Bullets/Default/") + name);
        ASSERT_NE(object, nullptr);
        BulletController* bullet = object->GetComponent<BulletController>();
        ASSERT_NE(bullet, nullptr);
        EXPECT_NE(bullet->m_RB.Get(), nullptr);
        EXPECT_NE(bullet->_BulletSprite.Get(), nullptr);
        EXPECT_NE(bullet->m_ImpactPrefab, nullptr);
        EXPECT_NE(bullet->m_DamPrefab, nullptr);
        // Without gravity on the body a bullet keeps its straight line.
        EXPECT_FLOAT_EQ(bullet->m_RB->gravityScale(), 0);
        auto* trigger = object->GetComponentInChildren<E_BulletTriggerProcess>();
        ASSERT_NE(trigger, nullptr);
        // The child's reference has to lead to the bullet of this same instance. One that still
        // pointed at another object would pass its hits to the wrong bullet.
        EXPECT_EQ(trigger->m_BulletMain.Get(), bullet);
        EXPECT_TRUE(trigger->m_BoxCollider->isTrigger());
    }
    ExpectNoErrors();
}

TEST_F(WeaponContentTest, EffectAndNumberTemplatesCarryTheirComponents) {
    // These four templates differ in looks but share one contract: a GunEffect on the root object
    // whose particle reference is resolved.
    for (const char* path : {"Prefabs/GamePlay/Bullets/Default/dam_Default", "Prefabs/GamePlay/Bullets/Default/impact_Default",
                             "Prefabs/GamePlay/Bullets/Default/fire_Default", "Prefabs/GamePlay/Weapon/Effect/DamElectric"}) {
        SCOPED_TRACE(path);
        engine::GameObject* object = Take(path);
        ASSERT_NE(object, nullptr);
        GunEffect* effect = object->GetComponent<GunEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->m_Particle.Get(), nullptr);
    }
    engine::GameObject* number = Take("Prefabs/UI/Common/TextDamEffect");
    ASSERT_NE(number, nullptr);
    TextDamEffect* text = number->GetComponent<TextDamEffect>();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->m_LbDam.Get(), nullptr);
    EXPECT_GE(text->m_LbDam->GetFontSize(), 32);  // readable at the play camera's width
    ExpectNoErrors();
}

TEST_F(WeaponContentTest, AnEffectGoesBackToItsPoolAfterItsShow) {
    engine::GameObject* object = Take("Prefabs/GamePlay/Bullets/Default/dam_Default");
    ASSERT_NE(object, nullptr);
    object->GetComponent<GunEffect>()->StartEffect({1, 0, 0}, WeaponModel::BulletColor::orange, false);
    // The show has to be running at 0.5 s and over by 0.9 s, when the object is parked without any
    // call from outside.
    Step(0.5f);
    EXPECT_TRUE(object->activeSelf());
    Step(0.4f);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));
}

TEST_F(WeaponContentTest, ADelayedDeleteReturnsAnEffectToItsPoolAfterItsWait) {
    engine::GameObject* object = Take("Prefabs/GamePlay/Bullets/Default/dam_Default");
    ASSERT_NE(object, nullptr);
    GunEffect* effect = object->GetComponent<GunEffect>();
    // The coroutine is started on its own, without StartEffect, so the wait of 0.3 s is all that
    // can return the object: active at 0.2 s, parked by 0.4 s.
    effect->StartCoroutine(effect->IDeleteObject(0.3f));
    Step(0.2f);
    EXPECT_TRUE(object->activeSelf()) << "still waiting";
    Step(0.2f);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));
}

// No time step runs here: StartMove itself has to notice that there is no hero, end the bullet and
// park it before it returns. Code that calls StartMove can therefore be left holding a bullet that
// is already back in the pool.
TEST_F(WeaponContentTest, ABulletWithoutAHeroEndsAtOnce) {
    engine::GameObject* object = Take("Prefabs/GamePlay/Bullets/Default/bullet_Default");
    ASSERT_NE(object, nullptr);
    BulletController* bullet = object->GetComponent<BulletController>();
    bullet->SetWeaponData(WeaponModel());
    bullet->StartMove(engine::Vec3{10, 0, 0}, 2, true);
    EXPECT_FALSE(bullet->IS_ACTIVE);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));
    // The object is parked already, so a second end must neither fail nor take it out of the pool
    // or change its state.
    bullet->ForceDestroy();  // ending it again does nothing
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));
}

}  // namespace

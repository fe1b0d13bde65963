// The play scene's bullet lists and the homing queue: clearing skips dead bullets, the queue serves five
// turns a frame in order, one routine runs however often it is started, and a destroyed bullet's
// request is dropped.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies_e/E_BulletController.h"
#include "engine/core/GameObject.h"
#include "game/app/AppTestEnv.h"
#include "hero/HeroController.h"
#include "roster/PetBulletController.h"
#include "run/InGameManager.h"
#include "run/RunComponents.h"
#include "run/SceneStoryMode.h"

namespace {

// Counts the turns the queue gives it.
class CountingEnemyBullet : public E_BulletController {
public:
    int destroyed = 0;
    void ForceDestroy() override {
        ++destroyed;
        IS_ALIVE = false;
    }
};

class BulletRegistryTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        m_Scene = engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
    }

    CountingEnemyBullet* EnemyBullet(float x, float rotation, bool alive = true) {
        engine::GameObject* object = engine::GameObject::Create("EnemyBullet");
        object->GetTransform()->SetPosition({x, 0, 0});
        object->GetTransform()->SetLocalRotationZ(rotation);
        auto* bullet = object->AddComponent<CountingEnemyBullet>();
        bullet->IS_ALIVE = alive;
        bullet->m_CurAngelVelocity = 90;
        return bullet;
    }

    std::shared_ptr<HomingRequestModel> Request(E_BulletController* bullet, RotateType type = RotateType::Whole) {
        return std::make_shared<HomingRequestModel>(bullet, engine::Vec3{}, type);
    }

    SceneStoryMode* m_Scene = nullptr;
};

TEST_F(BulletRegistryTest, ClearingEnemyBulletsSkipsDeadOnesAndEmptiesTheList) {
    CountingEnemyBullet* alive = EnemyBullet(0, 0, true);
    CountingEnemyBullet* dead = EnemyBullet(1, 0, false);
    m_Scene->OnEnemyBulletSpawned(alive);
    m_Scene->OnEnemyBulletSpawned(dead);
    EXPECT_EQ(alive->GetTransform()->GetParent()->GetGameObject()->GetName(), "EnemyBullets");
    engine::Destroy(EnemyBullet(2, 0)->GetGameObject());  // gone before the clear
    m_Scene->ClearEnemyBullets();
    EXPECT_EQ(alive->destroyed, 1);
    EXPECT_EQ(dead->destroyed, 0);
    EXPECT_TRUE(m_Scene->m_ListEnemyBullet.empty());
}

TEST_F(BulletRegistryTest, ClearingPetBulletsEndsTheActiveOnes) {
    auto* active = engine::GameObject::Create("Pet")->AddComponent<PetBulletController>();
    active->IS_ACTIVE = true;
    auto* idle = engine::GameObject::Create("Pet")->AddComponent<PetBulletController>();
    m_Scene->AddPetBullet(active);
    m_Scene->AddPetBullet(idle);
    m_Scene->ClearPetBullet();
    EXPECT_FALSE(active->IS_ACTIVE);
    EXPECT_FALSE(active->GetGameObject()->activeSelf());  // back in its pool
    EXPECT_TRUE(idle->GetGameObject()->activeSelf());
    EXPECT_TRUE(m_Scene->m_ListPetBullet.empty());
}

TEST_F(BulletRegistryTest, FiveTurnsAFrameInTheOrderAsked) {
    engine::GameObject* heroObject = engine::GameObject::Create("Hero");
    heroObject->GetTransform()->SetPosition({0, 10, 0});  // straight above the bullets
    InGameManager::getInstance()->m_Hero = heroObject->AddComponent<HeroController>();

    std::vector<CountingEnemyBullet*> bullets;
    for (int i = 0; i < 6; ++i) {
        bullets.push_back(EnemyBullet(0, 0));
        m_Scene->AddRequest(Request(bullets.back()));
    }
    engine::Engine::Instance().Frame(0.02f);  // a frame's time for the turns
    // The scene's own routines (its run start) are not the homing routine.
    const std::size_t sceneRoutines = engine::Engine::Instance().LiveRoutines();
    // The routine serves its first five at once, the sixth at the end of the next frame.
    for (int i = 0; i < 20; ++i) m_Scene->StartHoming();
    int turned = 0;
    for (int i = 0; i < 6; ++i)
        if (bullets[i]->GetTransform()->GetLocalRotationZ() != 0) ++turned;
    EXPECT_EQ(turned, 5);
    for (int i = 0; i < 5; ++i) EXPECT_GT(bullets[i]->GetTransform()->GetLocalRotationZ(), 0) << i;
    EXPECT_FLOAT_EQ(bullets[5]->GetTransform()->GetLocalRotationZ(), 0);
    engine::Engine::Instance().Frame(0.02f);
    EXPECT_GT(bullets[5]->GetTransform()->GetLocalRotationZ(), 0);
    EXPECT_EQ(m_Scene->m_CurrentHomingRequest, nullptr);
    // One homing routine, however often started.
    EXPECT_EQ(engine::Engine::Instance().LiveRoutines(), sceneRoutines + 1);
}

TEST_F(BulletRegistryTest, RequestsOfDestroyedOrPooledBulletsAndSpriteTurnsAreDroppedWithoutStalling) {
    engine::GameObject* heroObject = engine::GameObject::Create("Hero");
    heroObject->GetTransform()->SetPosition({0, 10, 0});
    InGameManager::getInstance()->m_Hero = heroObject->AddComponent<HeroController>();

    CountingEnemyBullet* gone = EnemyBullet(0, 0);
    CountingEnemyBullet* sprite = EnemyBullet(0, 0);
    CountingEnemyBullet* pooled = EnemyBullet(0, 0);
    m_Scene->AddRequest(Request(gone));
    m_Scene->AddRequest(Request(sprite, RotateType::Sprite));
    m_Scene->AddRequest(Request(pooled));
    engine::Destroy(gone->GetGameObject());
    pooled->GetGameObject()->SetActive(false);  // went back to its pool: nothing to turn
    engine::Engine::Instance().Frame(0.02f);
    m_Scene->StartHoming();
    EXPECT_FLOAT_EQ(sprite->GetTransform()->GetLocalRotationZ(), 0);
    EXPECT_FLOAT_EQ(pooled->GetTransform()->GetLocalRotationZ(), 0);
    EXPECT_EQ(m_Scene->m_CurrentHomingRequest, nullptr);
}

}  // namespace

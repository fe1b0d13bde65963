#include "run/SceneStoryMode.h"

#include <algorithm>

#include "app/MyUtils.h"
#include "enemies_e/E_BulletController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "roster/PetBulletController.h"
#include "run/InGameManager.h"
#include "weapons/BulletController.h"

namespace {
constexpr std::size_t kBulletListReserve = 1024;  // a busy room lists its bullets without reallocating

template <typename T>
void RemoveFrom(std::vector<engine::Handle<T>>& list, T* bullet) {
    auto it = std::find_if(list.begin(), list.end(), [bullet](const engine::Handle<T>& h) { return h.Get() == bullet; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

HomingRequestModel::HomingRequestModel(E_BulletController* bullet, engine::Vec3 targetPos, RotateType rotateType)
    : m_Bullet(bullet), m_TargetPos(targetPos), m_RotateType(rotateType) {}

SceneStoryMode* SceneStoryMode::GetInstance() {
    // Outside the play scene every bullet asks on every shot: search the scene at most once a frame.
    static long searchedFrame = -1;
    if (!instance && searchedFrame != static_cast<long>(engine::Time::frameCount())) {
        searchedFrame = static_cast<long>(engine::Time::frameCount());
        instance = engine::FindObjectOfType<SceneStoryMode>();
    }
    return instance.Get();
}

void SceneStoryMode::Awake() {
    if (!instance) instance = this;
    m_ListBullet.reserve(kBulletListReserve);
    m_ListEnemyBullet.reserve(kBulletListReserve);
}

void SceneStoryMode::OnEnemyBulletSpawned(E_BulletController* bullet) {
    if (!engine::Object::IsAlive(bullet)) return;
    bullet->GetTransform()->SetParent(InGameManager::GetEnemyBulletParent());
    m_ListEnemyBullet.emplace_back(bullet);
}

void SceneStoryMode::RemoveEnemyBullet(E_BulletController* bullet) { RemoveFrom(m_ListEnemyBullet, bullet); }

void SceneStoryMode::ClearEnemyBullets() {
    // Ending a bullet may make it leave the list: walk a copy.
    const auto bullets = m_ListEnemyBullet;
    for (const auto& bullet : bullets)
        if (bullet && bullet->IS_ALIVE) bullet->ForceDestroy();
    m_ListEnemyBullet.clear();
}

void SceneStoryMode::AddHeroBullet(BulletController* bullet) {
    if (std::none_of(m_ListBullet.begin(), m_ListBullet.end(),
                     [bullet](const engine::Handle<BulletController>& h) { return h.Get() == bullet; }))
        m_ListBullet.emplace_back(bullet);
}

void SceneStoryMode::RemoveHeroBullet(BulletController* bullet) { RemoveFrom(m_ListBullet, bullet); }

void SceneStoryMode::ClearHeroBullet() {
    const auto bullets = m_ListBullet;
    for (const auto& bullet : bullets)
        if (bullet && bullet->IS_ACTIVE) bullet->ForceDestroy();
    m_ListBullet.clear();
}

void SceneStoryMode::AddPetBullet(PetBulletController* bullet) { m_ListPetBullet.emplace_back(bullet); }

void SceneStoryMode::RemovePetBullet(PetBulletController* bullet) { RemoveFrom(m_ListPetBullet, bullet); }

void SceneStoryMode::ClearPetBullet() {
    const auto bullets = m_ListPetBullet;
    for (const auto& bullet : bullets)
        if (bullet && bullet->IS_ACTIVE) bullet->ForceDestroy();
    m_ListPetBullet.clear();
}

void SceneStoryMode::UpdateEnemiesCount() {
    if (m_TotalEnemies <= 0 || m_KilledEnemies < m_TotalEnemies) return;
    m_KilledEnemies = m_TotalEnemies;
    Invoke("OnRoomClear", 0.25f);
}

void SceneStoryMode::AddRequest(const std::shared_ptr<HomingRequestModel>& request) {
    if (!request) return;
    if (!m_CurrentHomingRequest || !m_LastHomingRequest) {
        m_CurrentHomingRequest = m_LastHomingRequest = request;
        return;
    }
    m_LastHomingRequest->m_NextRequest = request;
    m_LastHomingRequest = request;
}

void SceneStoryMode::StartHoming() {
    if (m_ThreadHomingOn) return;
    m_ThreadHomingOn = true;
    StartCoroutine(HomingControlAll());
}

engine::Routine SceneStoryMode::HomingControlAll() {
    for (;;) {
        m_ThreadHomingOn = true;
        if (!m_CurrentHomingRequest) {
            co_await engine::WaitForFixedUpdate();
            continue;
        }
        for (int served = 0; served < kHomingTurnsPerFrame && m_CurrentHomingRequest; ++served) {
            std::shared_ptr<HomingRequestModel> request = m_CurrentHomingRequest;
            ServeHomingRequest(*request);
            request->m_Served = true;
            m_CurrentHomingRequest = request->m_NextRequest;
            request->m_NextRequest = nullptr;
            if (!m_CurrentHomingRequest) m_LastHomingRequest = nullptr;
        }
        co_await engine::WaitForEndOfFrame();
    }
}

void SceneStoryMode::ServeHomingRequest(const HomingRequestModel& request) {
    // Only whole-bullet turns exist; any other kind is served as nothing and dropped.
    if (request.m_RotateType != RotateType::Whole) return;
    E_BulletController* bullet = request.m_Bullet.Get();
    // Destroyed, burst or back in its pool meanwhile: nothing to turn.
    if (!bullet || !bullet->IS_ALIVE || !bullet->GetGameObject()->activeInHierarchy()) return;
    InGameManager* manager = InGameManager::instance.Get();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    if (!hero) return;
    const engine::Vec3 heroPos = hero->GetTransform()->GetPosition();
    const engine::Vec3 bulletPos = bullet->GetTransform()->GetPosition();
    const engine::Vec2 direction{heroPos.x - bulletPos.x, heroPos.y - bulletPos.y};
    engine::Transform* transform = bullet->GetTransform();
    transform->SetLocalRotationZ(MyUtils::LookToTarget2D(direction, bullet->m_CurAngelVelocity * 4,
                                                         transform->GetLocalRotationZ(), engine::Time::deltaTime()));
}

float SceneStoryMode::GetWallTopPos() const {
    if (auto* top = m_WallTop.Get()) return top->GetTransform()->GetPosition().y;
    return kDefaultWallTop;
}

engine::Vec2 SceneStoryMode::GetWorldCenter() const {
    auto* left = m_WallLeft.Get();
    auto* right = m_WallRight.Get();
    auto* top = m_WallTop.Get();
    auto* bottom = m_WallBottom.Get();
    if (!left || !right || !top || !bottom) return {0, GetWallTopPos() / 2};
    return {(left->GetTransform()->GetPosition().x + right->GetTransform()->GetPosition().x) / 2,
            (top->GetTransform()->GetPosition().y + bottom->GetTransform()->GetPosition().y) / 2};
}

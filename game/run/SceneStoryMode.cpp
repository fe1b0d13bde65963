/*
 * Tracks the bullets in flight in a story-mode room, turns homing enemy bullets through one shared
 * queue, and follows a room from loading the hero to completion. Bullets enter and leave per-owner
 * lists through handles, and clearing a list ends its live bullets first. Homing requests form a
 * linked list that a single coroutine drains a few per pass. Each kill goes through the base
 * class, then the counters, then the drops, and reaching the enemy total schedules the room clear.
 * The wall queries prefer the loaded map over the scene and feed the centre, size and random-point
 * calculations.
 */
#include "run/SceneStoryMode.h"
#include "content/GameUtils.h"
#include <cmath>
#include <random>
#include <optional>

#include <algorithm>

#include "app/CallFuncDelay.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SceneConfig.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "enemies/ZombieController.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroModel.h"
#include "home/UIHeader.h"
#include "run/GameDataManager.h"
#include "run/MissionStoryModeController.h"
#include "run_ui/BloodBar.h"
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

// Erases the first match and keeps the order of the rest; a bullet that is not listed changes
// nothing, so ending a bullet after its list was cleared is harmless.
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
    // A failed search in frame 120 makes later calls in that frame return nullptr without
    // searching; frame 121 searches again. A controller that registers itself in Awake is returned
    // at once, whatever the search did.
    if (!instance && Existing::count > 0 && searchedFrame != static_cast<long>(engine::Time::frameCount())) {
        searchedFrame = static_cast<long>(engine::Time::frameCount());
        instance = engine::FindObjectOfType<SceneStoryMode>();
    }
    return instance.Get();
}

void SceneStoryMode::Awake() {
    // The first live controller keeps the slot; a second one does not replace it.
    if (!instance) instance = this;
    m_ListBullet.reserve(kBulletListReserve);
    m_ListEnemyBullet.reserve(kBulletListReserve);
    InGameBase::Awake();
}

void SceneStoryMode::OnEnemyBulletSpawned(E_BulletController* bullet) {
    // A dead bullet must be turned away here, because its transform is used on the next step.
    if (!engine::Object::IsAlive(bullet)) return;
    bullet->GetTransform()->SetParent(InGameManager::GetEnemyBulletParent());
    m_ListEnemyBullet.emplace_back(bullet);
}

void SceneStoryMode::RemoveEnemyBullet(E_BulletController* bullet) { RemoveFrom(m_ListEnemyBullet, bullet); }

void SceneStoryMode::ClearEnemyBullets() {
    // Ending a bullet may make it leave the list: walk a copy.
    const auto bullets = m_ListEnemyBullet;
    // Both tests are made as the walk reaches the bullet, since ending an earlier one may have
    // ended or destroyed it.
    for (const auto& bullet : bullets)
        if (bullet && bullet->IS_ALIVE) bullet->ForceDestroy();
    // Also drops the entries the loop skipped and those whose bullet did not remove itself.
    m_ListEnemyBullet.clear();
}

void SceneStoryMode::AddHeroBullet(BulletController* bullet) {
    // A bullet that reports itself twice stays listed once, so the single erase in
    // RemoveHeroBullet is enough to take it out.
    if (std::none_of(m_ListBullet.begin(), m_ListBullet.end(),
                     [bullet](const engine::Handle<BulletController>& h) { return h.Get() == bullet; }))
        m_ListBullet.emplace_back(bullet);
}

void SceneStoryMode::RemoveHeroBullet(BulletController* bullet) { RemoveFrom(m_ListBullet, bullet); }

void SceneStoryMode::ClearHeroBullet() {
    // Copied for the same reason as in ClearEnemyBullets: ForceDestroy may call back into
    // RemoveHeroBullet and shift the list during the walk.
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

// Appends to the tail, so requests are served in the order they came. After A, B and C the current
// request is A, A links to B, B links to C, and the last is C.
void SceneStoryMode::AddRequest(const std::shared_ptr<HomingRequestModel>& request) {
    if (!request) return;
    if (!m_CurrentHomingRequest || !m_LastHomingRequest) {
        m_CurrentHomingRequest = m_LastHomingRequest = request;
        return;
    }
    // The old tail must be linked before the tail moves on, or the new request would be cut off
    // from the queue.
    m_LastHomingRequest->m_NextRequest = request;
    m_LastHomingRequest = request;
}

void SceneStoryMode::StartHoming() {
    // One coroutine serves all bullets; a second one would double the turns allowed per frame.
    if (m_ThreadHomingOn) return;
    m_ThreadHomingOn = true;
    StartCoroutine(HomingControlAll());
}

engine::Routine SceneStoryMode::HomingControlAll() {
    for (;;) {
        m_ThreadHomingOn = true;
        if (!m_CurrentHomingRequest) {
            // Yielding while the queue is empty is essential: without this wait the endless loop
            // would never give control back to the engine.
            co_await engine::WaitForFixedUpdate();
            continue;
        }
        // With 12 requests waiting and none added, three passes serve 5, 5 and 2.
        for (int served = 0; served < kHomingTurnsPerFrame && m_CurrentHomingRequest; ++served) {
            // The local shared pointer keeps the request alive while the queue's head moves past
            // it.
            std::shared_ptr<HomingRequestModel> request = m_CurrentHomingRequest;
            ServeHomingRequest(*request);
            request->m_Served = true;
            m_CurrentHomingRequest = request->m_NextRequest;
            // Unlinked so that a bullet still holding its served request does not keep the
            // following requests alive through it.
            request->m_NextRequest = nullptr;
            // Head and tail empty together; otherwise the tail would go on holding the last served
            // request.
            if (!m_CurrentHomingRequest) m_LastHomingRequest = nullptr;
        }
        co_await engine::WaitForEndOfFrame();
    }
}

// Aims at the hero's position at the time of serving, so a request that waited in the queue still
// turns the bullet toward where the hero is now.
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

// ---- The room cycle of a story-mode run ----

void SceneStoryMode::Open(bool fromTut) {
    SimpleLog::Log("Scene StoryMode: Open");
    GameDataManager::getInstance()->isFromTut = fromTut;
    SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_STORY_MODE);
    auto gameData = DBHelper::GetGameData();
    // Without game data the play is counted for level 1.
    GamePlayerPrefs::IncreasePlayCountLevel(gameData ? gameData->level : 1);
}




void SceneStoryMode::ResetData() {
    InGameBase::ResetData();
    if (m_LbTimer) m_LbTimer->SetText(MyUtils::ConvertSecondsToTime(m_Timer));
    // While the total is 0 the kill test in UpdateEnemiesCount cannot pass, so a reset room does
    // not clear through it before its enemies are counted.
    m_TotalEnemies = 0;
    m_KilledEnemies = 0;
    IS_FIRST_ROOM = true;
    m_CacheKilledEnemiesNoDamTotal = 0;
}

void SceneStoryMode::LoadHero() {
    InGameBase::LoadHero();
    // The base call has to come first, as the settings below apply to the hero that m_Hero holds
    // after it.
    if (!m_Hero) return;
    m_Hero->m_SqrRangeMagnetItem = 0;
    m_Hero->IS_IMMORTAL = false;
    m_Hero->IS_ALIVE = true;
    ShowHeroCard();
}

void SceneStoryMode::ShowAnimStartMission() {
    GameDataManager* run = GameDataManager::getInstance();
    // The scene keeps its own clone, apart from the mission held by the run's data; without a
    // current mission the previous value stays.
    if (run->m_CurMission) m_CurMission = run->m_CurMission->Clone();
}

void SceneStoryMode::OnZombieDie(ZombieController* enemy) {
    try {
        InGameBase::OnZombieDie(enemy);
        // Counted before the drops, so an exception thrown while dropping is logged with the kill
        // already counted and the room can still clear.
        m_KilledEnemies += 1;
        m_CacheKilledEnemiesNoDamTotal += 1;
        UpdateEnemiesCount();
        DropOnKill(enemy);
    } catch (const std::exception& error) {
        engine::LogWarning("kill count: {}", error.what());
    }
}

void SceneStoryMode::UpdateEnemiesCount() {
    if (IS_ENDED_GAME) return;
    if (m_TotalEnemies > 0 && m_KilledEnemies >= m_TotalEnemies) {
        // Surplus kills are cut back to the total: 13 kills of 12 become 12, so raising the total
        // to 14 afterwards asks for two more kills.
        m_KilledEnemies = m_TotalEnemies;
        // The name is looked up in the ENGINE_METHODS table of the class; renaming it in one place
        // only breaks the room clear.
        Invoke("OnRoomClear", kRoomClearDelay);
    }
}


void SceneStoryMode::UpdateWaveInfo(const std::string& waveInfo) {
    if (!m_LbWaveInfo) return;
    m_LbWaveInfo->SetText(waveInfo);
    m_LbWaveInfo->GetGameObject()->SetActive(!waveInfo.empty());
}

// The argument is ignored: level and bar are read from the run's data, which must be up to date
// before the call.
void SceneStoryMode::UpdateEXP(float) {
    try {
        GameDataManager* run = GameDataManager::getInstance();
        if (m_LbLevel) m_LbLevel->SetText("LV " + std::to_string(run->m_Level));
        if (m_PrgEXP) m_PrgEXP->SetValue(run->CalcEXPPercent(), true);
    } catch (const std::exception&) {
    }
}

void SceneStoryMode::UpdateCoinCollected(float coin) {
    if (m_LbCoinCollected) m_LbCoinCollected->SetText(AbbrevationUtils::AbbreviateNumber(coin));
    UpdateEventItemCounter();
}

void SceneStoryMode::OnLevelUp(int) {
    if (m_Hero && m_Hero->m_HeroDataCurrent && m_Hero->m_HeroDataCurrent->m_Stat_HealLevelUp > 0)
        m_Hero->SetHPChange(m_Hero->m_HeroDataCurrent->m_Stat_HealLevelUp, true, true);
    // Raised now rather than when the popup opens, so the flag already covers the half second of
    // delay.
    InGameManager::IS_SHOWING_POPUP_PERK = true;
    // The callback holds a handle instead of `this`, because the scene may be gone when the delay
    // ends.
    engine::Handle<SceneStoryMode> self(this);
    CallFuncDelay::CallFunc(kPerkPopupDelay, true, [self] {
        if (self) self->DoShowPopupPerkLevelUp();
    });
}

void SceneStoryMode::DoShowPopupPerkLevelUp() {
    // An uninstalled connection would just run the hide action, which is empty here, and the popup
    // flag would stay raised.
    if (s_ShowPopupPerkLevelUp.IsInstalled()) {
        s_ShowPopupPerkLevelUp([] {});
        return;
    }
    // Without the perk offer the run must not stay frozen behind a popup that never opens.
    engine::LogError("play scene: no level-up perk offer to show");
    InGameManager::IS_SHOWING_POPUP_PERK = false;
}

void SceneStoryMode::UpdateTimer() {
    InGameBase::UpdateTimer();
    if (engine::Text* label = m_LbTimer.Get()) label->SetText(m_TimerText.Of(m_Timer));
}

// Needs the top wall alone, unlike Walls(): a map that has a top wall but lacks another one still
// decides the height here.
float SceneStoryMode::GetWallTopPos() const {
    // The loaded map's top wall, else the scene's own.
    if (const MissionStoryModeController* map = m_MissionController.Get())
        if (auto* top = map->m_WallTop.Get()) return top->GetTransform()->GetPosition().y;
    if (auto* top = m_WallTop.Get()) return top->GetTransform()->GetPosition().y;
    return kDefaultWallTop;
}

SceneStoryMode::RoomWalls SceneStoryMode::Walls() const {
    // The loaded map's four walls when it has them, else the scene's own.
    const MissionStoryModeController* map = m_MissionController.Get();
    // All or nothing: mixing map walls with scene walls would measure a room that does not exist.
    const bool mapWalls = map && map->m_WallLeft && map->m_WallRight && map->m_WallTop && map->m_WallBottom;
    auto at = [](const auto& handle) -> std::optional<engine::Vec3> {
        if (auto* object = handle.Get()) return object->GetTransform()->GetPosition();
        return std::nullopt;
    };
    RoomWalls walls;
    walls.left = at(mapWalls ? map->m_WallLeft : m_WallLeft);
    walls.right = at(mapWalls ? map->m_WallRight : m_WallRight);
    walls.top = at(mapWalls ? map->m_WallTop : m_WallTop);
    walls.bottom = at(mapWalls ? map->m_WallBottom : m_WallBottom);
    return walls;
}

// Walls at x -10 and 14 and y 25 and -5 give (2, 10). With a wall missing and no top wall anywhere
// the default height of 25 gives (0, 12.5).
engine::Vec2 SceneStoryMode::GetWorldCenter() const {
    const RoomWalls w = Walls();
    if (!w.left || !w.right || !w.top || !w.bottom) return {0, GetWallTopPos() / 2};
    return {(w.left->x + w.right->x) / 2, (w.top->y + w.bottom->y) / 2};
}

engine::Vec2 SceneStoryMode::GetWorldBox() const {
    const RoomWalls w = Walls();
    if (!w.left || !w.right || !w.top || !w.bottom) return {0, 0};
    return {std::fabs(w.left->x - w.right->x), std::fabs(w.top->y - w.bottom->y)};
}

engine::Vec2 SceneStoryMode::GetRandomPosInWorld(float scale) {
    const engine::Vec2 centre = GetWorldCenter();
    const engine::Vec2 box = GetWorldBox() * scale;
    auto offset = [](float size) {
        return std::uniform_real_distribution<float>(-size / 2, size / 2)(GameUtils::Random());
    };
    // A 24 by 30 room at scale 0.5 gives offsets within 6 and 7.5 of the centre. An axis without a
    // positive size keeps the centre and takes no draw, which also keeps the distribution's lower
    // bound from exceeding its upper one. The braces evaluate x before y, so a seeded sequence
    // repeats.
    const engine::Vec2 point{centre.x + (box.x > 0 ? offset(box.x) : 0), centre.y + (box.y > 0 ? offset(box.y) : 0)};
    SimpleLog::Log("RandomPos:", point.x, ",", point.y);
    return point;
}

bool SceneStoryMode::IsClearRoom() const {
    const MissionStoryModeController* map = m_MissionController.Get();
    return map && map->CheckRoomClear();
}

engine::Routine SceneStoryMode::IOnRoomComplete() {
    HeroController* hero = m_Hero.Get();
    // Read before the wait, and the hero is not touched after it, since a raw pointer could
    // outlive the hero across the suspension.
    const bool boss = hero && hero->m_Boss;
    if (hero) hero->DoWin();
    co_await engine::WaitForSeconds(boss ? 2.5f : 1);
    DoRoomComplete();
}

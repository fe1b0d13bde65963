/*
 * Runs a list of boss fights back to back, with Update as the clock and notifications as the steps
 * within a fight. StartFight builds the arena, moves camera and hero there and spawns the boss
 * through ArenaDirector. The boss's appearance raises the warning, the end of its appearance leads
 * through the banner to HandOverTarget, and its death sets m_WaitNext, which brings Update to the
 * next StartFight. m_Index is -1 before the first fight and equals the number of bosses after the
 * last. The handlers act only on the enemy held in m_Boss.
 */
#include "arena/TestBossDirector.h"

#include <cmath>

#include "arena/ArenaDirector.h"
#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/InGameManager.h"
#include "run_ui/BloodBar.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/HudBanners.h"

namespace {
constexpr float kFirstFightAfter = 0.6f, kBossAppearDelay = 0.5f, kTargetAfterBanner = 0.25f;
// The hero keeps between these distances from the boss, jumps now and then to clear low shots, and is healed when low,
// so one bench run sees every boss through to its end.
constexpr float kKeepAway = 5, kReach = 9, kJumpEvery = 2.2f, kHealBelow = 0.35f;

// Reads one entry of a per-boss list, or the fallback when the index lies outside it, so the lists
// may be shorter than m_Bosses.
template <typename T>
T At(const std::vector<T>& list, int index, T fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : fallback;
}

// Gives null when the notification carries no enemy, which each handler checks before anything
// else.
ZombieController* EnemyOf(NotificationCenter::Notification& notification) {
    if (auto* const* enemy = notification.Get<ZombieController*>("enemy")) return *enemy;
    return nullptr;
}
}  // namespace

void TestBossDirector::Start() {
    InGameManager::CAN_SPAWN_ENEMY = true;
    if (m_UIBossWarning) m_UIBossWarning->Hide();
    if (m_BossBloodBar) m_BossBloodBar->GetGameObject()->SetActive(false);
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    // The names are keys of the ENGINE_METHODS table in the header, which ties them to the
    // handlers. OnDestroy must remove the same three.
    for (const char* name : {"OnBossAppear", "OnBossAppearFinish", "OnEnemyDie"}) center->AddObserver(this, name);
    m_Observing = true;
}

void TestBossDirector::OnDestroy() {
    // A director destroyed before its Start ran has registered nothing and has nothing to remove.
    if (!m_Observing) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (const char* name : {"OnBossAppear", "OnBossAppearFinish", "OnEnemyDie"}) center->RemoveObserver(this, name);
}

void TestBossDirector::Update() {
    const float step = engine::Time::deltaTime();
    m_Age += step;
    if (m_Index < 0) {
        if (m_Age >= kFirstFightAfter) StartFight(0);
        return;
    }
    // Below zero means no wait is running. Zero or more counts down in unscaled time, so a changed
    // time scale does not stretch the pause, and setting it to 0 asks for the next fight on a
    // following frame. Meanwhile the fight clock and the hero's control rest.
    if (m_WaitNext >= 0) {
        m_WaitNext -= engine::Time::unscaledDeltaTime();
        if (m_WaitNext < 0) StartFight(m_Index + 1);
        return;
    }
    m_FightAge += step;
    ArenaDirector* arena = engine::FindObjectOfType<ArenaDirector>();
    if (HeroController* hero = arena ? arena->GetHero() : nullptr) DriveHero(*hero, step);
    // The fight clock starts in StartFight, so the boss's entrance and the banner use up part of
    // m_FightSeconds. The boss is still alive here; StartFight gives it back to the pool.
    if (m_FightAge >= m_FightSeconds && m_Boss && !m_Boss->IsDie()) {
        engine::LogWarning("boss fight timed out: {}", BossKit::BossName(*m_Boss));
        m_WaitNext = 0;
    }
}

void TestBossDirector::StartFight(int index) {
    if (index >= static_cast<int>(m_Bosses.size())) {
        m_Index = index;
        m_WaitNext = -1;
        engine::LogInfo("boss bench: every boss fought");
        SetEnabled(false);
        return;
    }
    m_Index = index;
    m_WaitNext = -1;
    m_FightAge = 0;
    if (engine::GameObject* old = m_ArenaObject.Get()) engine::Destroy(old);
    if (ZombieController* old = m_Boss.Get()) engine::ObjectPool::Instance().Return(old->GetGameObject());
    // Cleared before anything below can fail, so a skipped fight does not leave the old boss to be
    // driven against or timed out.
    m_Boss = nullptr;
    const float x = ArenaX(index);
    const std::string arenaPath = At<std::string>(m_Arenas, index, kDefaultArena);
    // An empty entry also means the default arena, which lets a later boss name its own without
    // shifting the indexes.
    auto arenaTemplate = engine::Resources::Load<engine::ObjectTemplate>(arenaPath.empty() ? kDefaultArena : arenaPath);
    if (!arenaTemplate) engine::LogError("boss bench: arena template '{}' is missing", arenaPath);
    else m_ArenaObject = engine::Instantiate(arenaTemplate, engine::Vec3(x, 0, 0));
    // The scene's camera, when the director is not told which: the play camera's object.
    engine::GameObject* camera = m_Camera.Get();
    if (!camera)
        if (auto* play = engine::FindObjectOfType<GameCameraController>()) camera = play->GetGameObject();
    if (camera) {
        engine::Vec3 at = camera->GetTransform()->GetPosition();
        camera->GetTransform()->SetPosition({x, at.y, at.z});
    }
    ArenaDirector* arena = engine::FindObjectOfType<ArenaDirector>();
    HeroController* hero = arena ? arena->GetHero() : nullptr;
    if (hero) {
        const engine::Vec2 heroAt = At<engine::Vec2>(m_HeroAt, index, {-6, 0.05f});
        hero->GetTransform()->SetPosition({x + heroAt.x, heroAt.y, 0});
        // Drops the last fight's enemies. It has to come before SpawnEnemy, which adds the new
        // boss to this list.
        hero->m_ListEnemies.clear();
    }
    const std::string bossClass = m_Bosses[static_cast<size_t>(index)];
    // Here the class name picks the template and the name code is "None", the reverse of
    // ArenaDirector::SpawnEnemyByName.
    auto prefab = GamePrefabManager::getInstance()->GetPrefabEnemy("None", bossClass);
    if (!prefab || !arena) {
        engine::LogError("boss bench: no boss template for '{}'", bossClass);
        // Moves on to the next boss, so one bad entry does not stop the bench.
        m_WaitNext = 0;
        return;
    }
    const engine::Vec2 bossAt = At<engine::Vec2>(m_BossAt, index, {6, 0});
    ZombieController* boss = arena->SpawnEnemy(prefab, {x + bossAt.x, bossAt.y}, kBossAppearDelay, At<int>(m_Facings, index, -1));
    if (!boss) {
        m_WaitNext = 0;
        return;
    }
    const float scale = At<float>(m_HPScales, index, 1);
    // The scale also holds through the reload of its record when the boss starts.
    if (scale > 0) boss->m_ScaleHP = scale;
    // Scales the full health and fills the current health to match: a record of 2000 at scale 0.5
    // starts at 1000 of 1000, a full bar.
    if (boss->m_ZombieData && boss->m_ZombieDataCurrent && scale > 0) {
        boss->m_ZombieData->m_HP *= scale;
        boss->m_ZombieDataCurrent->m_HP = boss->m_ZombieData->m_HP;
    }
    // The handlers compare against m_Boss, so the boss's appearance is taken up only if it is
    // announced after this line.
    m_Boss = boss;
}

// --- the boss flow, as the play scene runs it ---------------------------------------------------------------

void TestBossDirector::OnBossAppearEvent(NotificationCenter::Notification& notification) {
    ZombieController* boss = EnemyOf(notification);
    if (!boss || !boss->IsBoss() || boss != m_Boss.Get()) return;
    engine::LogInfo("boss: {}", BossKit::BossName(*boss));
    // Takes away the target SpawnEnemy gave, until HandOverTarget returns it after the banner.
    boss->m_TargetAttack = nullptr;
    if (m_BossBloodBar) {
        m_BossBloodBar->GetGameObject()->SetActive(true);
        m_BossBloodBar->SetValue(1, false);
    }
    // The callback holds a handle to the bar and not the director, so a hit after the bar is
    // destroyed does nothing.
    engine::Handle<BloodBar> bar = m_BossBloodBar;
    boss->m_OnHitted = [bar](ZombieController* hit) {
        if (bar && hit) bar->SetValue(hit->GetHPRatio(), true);
    };
    ArenaDirector* arena = engine::FindObjectOfType<ArenaDirector>();
    if (HeroController* hero = arena ? arena->GetHero() : nullptr) hero->m_Boss = boss;
    if (m_UIBossWarning) m_UIBossWarning->ShowWarning();
}

void TestBossDirector::OnBossAppearFinishEvent(NotificationCenter::Notification& notification) {
    ZombieController* boss = EnemyOf(notification);
    if (!boss || boss != m_Boss.Get()) return;
    if (m_UIBossWarning) m_UIBossWarning->Hide();
    // The banner may call back after the director is gone, so the callback checks a handle instead
    // of using this. Without a banner it runs at once and the fight still begins.
    engine::Handle<TestBossDirector> self(this);
    auto finish = [self] {
        if (!self) return;
        if (self->m_BossBloodBar) self->m_BossBloodBar->Show();
        self->Invoke("HandOverTarget", kTargetAfterBanner);
    };
    if (UIFight* fight = UIFight::getInstance()) fight->Show(finish);
    else finish();
}

void TestBossDirector::HandOverTarget() {
    ZombieController* boss = m_Boss.Get();
    ArenaDirector* arena = engine::FindObjectOfType<ArenaDirector>();
    HeroController* hero = arena ? arena->GetHero() : nullptr;
    if (!boss || !hero) return;
    if (ZombieTargetAttack* target = hero->m_ZombieTargetAttack.Get()) {
        target->CAN_ATTACK = true;
        boss->m_TargetAttack = target;
    }
    // Comes after the target is set, so the boss already has it when told that its intro is over.
    boss->OnBossIntroFinish();
}

void TestBossDirector::OnEnemyDieEvent(NotificationCenter::Notification& notification) {
    ZombieController* boss = EnemyOf(notification);
    if (!boss || boss != m_Boss.Get()) return;
    engine::LogInfo("boss died: {}", BossKit::BossName(*boss));
    if (m_BossBloodBar) m_BossBloodBar->GetGameObject()->SetActive(false);
    InGameManager::ShakeCam(0.35f, 8, 9);
    m_WaitNext = m_NextBossDelay;
}

// --- the hero's automatic control ---------------------------------------------------------------------------

void TestBossDirector::DriveHero(HeroController& hero, float step) {
    HeroControlEventHandler* control = hero.m_HeroControlEventHandler.Get();
    if (!control) return;
    // Heals by exactly what is missing: with 100 full health, the hero at 30 is below 35 and gets
    // 70 back.
    if (hero.m_HeroData && hero.m_HeroDataCurrent && hero.m_HeroDataCurrent->m_HP < kHealBelow * hero.m_HeroData->m_HP)
        hero.SetHPChange(hero.m_HeroData->m_HP - hero.m_HeroDataCurrent->m_HP, false, false);
    ZombieController* boss = m_Boss.Get();
    // Until the boss has finished appearing, the hero stands still and does not begin to shoot.
    if (!boss || boss->IsDie() || !boss->IS_APPEAR_FINISH) {
        if (control->ActionMoveEnd) control->ActionMoveEnd();
        return;
    }
    if (!hero.m_IsShooting && control->ActionShootStart) control->ActionShootStart();
    const float heroX = hero.GetTransform()->GetPosition().x, bossX = boss->GetHitPosition().x;
    const float centre = ArenaX(m_Index);
    if (std::abs(heroX - bossX) < kKeepAway) {
        // Away from the boss, toward the roomier side of the arena.
        const bool left = bossX > centre ? true : (bossX < centre ? false : heroX < bossX);
        if (left && control->ActionMoveLeft) control->ActionMoveLeft();
        if (!left && control->ActionMoveRight) control->ActionMoveRight();
    } else if (std::abs(heroX - bossX) > kReach) {
        // A boss that stands still is walked up to, into the gun's reach.
        const bool left = bossX < heroX;
        if (left && control->ActionMoveLeft) control->ActionMoveLeft();
        if (!left && control->ActionMoveRight) control->ActionMoveRight();
    } else if (control->ActionMoveEnd) {
        control->ActionMoveEnd();
    }
    // The clock runs only while there is a boss to fight. Start and end are sent in the same
    // frame, as a short tap.
    m_JumpClock += step;
    if (m_JumpClock >= kJumpEvery) {
        m_JumpClock = 0;
        if (control->ActionJumpStart) control->ActionJumpStart();
        if (control->ActionJumpEnd) control->ActionJumpEnd();
    }
}

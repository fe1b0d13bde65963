// The enemy list, the automatic choice of an aim target (least HP or nearest), the ground test, the
// start and end of aiming, the hit mark, manual aim, the marker objects and the start of a mission.
#include <algorithm>

#include "content/GameUtils.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "enemies/ZombieController.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "engine/render/SpriteRenderer.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"

namespace {
// Starting bounds for ScanEnemies, which an enemy must meet or beat to be chosen. The distance is
// squared, so 10000 means 100 world units.
constexpr float kBestHP = 100000, kBestSqrDistance = 10000;
// Seconds between throttled scans. The short interval applies when enemies are listed but none is
// targeted; an empty list or a held enemy target uses the long one.
constexpr float kRescanNoTarget = 0.1f, kRescanWithTarget = 0.5f;
constexpr float kNoGunDetectRange = 18;
// Squared speed, so a hero moving at up to 0.1 units per second still counts as standing.
constexpr float kStandStillSqrSpeed = 0.01f;

// Passes a null template through as a null object, so LoadPrefabs can skip a resource that failed
// to load with one test on the result.
engine::GameObject* InstantiateTemplate(const std::shared_ptr<engine::ObjectTemplate>& prefab) {
    return prefab ? engine::Instantiate(prefab) : nullptr;
}
}  // namespace

// Gate for automatic targeting. The hit box test matters to ScanEnemies, which reads the hit box
// position right after this check without testing it again.
bool HeroController::Qualifies(ZombieController* enemy) {
    return enemy && !enemy->IsDie() && enemy->IS_ALIVE && enemy->CAN_GET_DAM && enemy->CAN_FOCUS &&
           enemy->GetGameObject()->activeInHierarchy() && enemy->m_HitBox;
}


// The default target is what the hero aims at when there is no enemy. A null target gives false,
// so a caller asking for "no enemy" has to test for null as well.
bool HeroController::IsDefaultAimTarget(engine::GameObject* target) const {
    return target && target == m_DefaultAimTarget.Get();
}

bool HeroController::HasEnemyTarget() {
    engine::GameObject* target = m_CurAimTarget.Get();
    return target && !IsDefaultAimTarget(target);
}

// Raises the change event on every call, even when the target stays the same. The marker is not
// moved here, which is why callers pair this with MarkerFollow.
void HeroController::SetAimTarget(engine::GameObject* target) {
    m_CurAimTarget = target;
    m_OnAimTargetChange.Invoke();
}

void HeroController::MarkerFollow(engine::GameObject* target) {
    if (m_AimTarget) m_AimTarget->SetTarget(target);
}

// ---------------------------------------------------------------- the enemy list

void HeroController::AddEnemyToList(ZombieController* enemy) {
    if (!enemy) return;
    engine::Handle<ZombieController> handle(enemy);
    if (std::find(m_ListEnemies.begin(), m_ListEnemies.end(), handle) == m_ListEnemies.end())
        m_ListEnemies.push_back(handle);
    // Pruning runs after the insert, so an enemy that is already dying or inactive is dropped
    // again at once.
    UpdateListEnemies();
}

void HeroController::RemoveEnemyFromList(ZombieController* enemy) {
    // Resets the target directly instead of through SetAimTarget, so listeners hear of the change
    // once, after the enemy has also left the list.
    if (enemy && enemy->m_HitBox && m_CurAimTarget.Get() == enemy->m_HitBox.Get()) m_CurAimTarget.Reset();
    if (enemy) std::erase(m_ListEnemies, engine::Handle<ZombieController>(enemy));
    m_OnAimTargetChange.Invoke();
    UpdateListEnemies();
}

void HeroController::UpdateListEnemies() {
    std::erase_if(m_ListEnemies, [](const engine::Handle<ZombieController>& h) {
        ZombieController* enemy = h.Get();
        return !enemy || enemy->IsDie() || !enemy->GetGameObject()->activeInHierarchy();
    });
}

std::vector<ZombieController*> HeroController::GetListZombieInRange() {
    std::vector<ZombieController*> inRange;
    const engine::Vec2 hero = Position2D();
    for (const auto& h : m_ListEnemies) {
        ZombieController* enemy = h.Get();
        if (!enemy) continue;
        // Squares are compared to avoid a root: with a range of 18, an enemy 12 across and 13 up
        // gives 144 + 169 = 313, which is within 324.
        if ((enemy->GetTransform()->GetPosition().xy() - hero).SqrLength() <= m_DetectRange * m_DetectRange)
            inRange.push_back(enemy);
    }
    return inRange;
}


void HeroController::CalcRangeDetect() {
    // m_DetectRange is a stored result that GetListZombieInRange does not refresh, so this has to
    // run again after the hero record or its weapon changes.
    const WeaponModel* gun = m_HeroDataCurrent ? m_HeroDataCurrent->m_Weapon.get() : nullptr;
    m_DetectRange = gun ? GameUtils::CalcEnemyDetectRange(gun->m_Range, m_HeroDataCurrent->m_RangeDetect)
                        : kNoGunDetectRange;
}

// ---------------------------------------------------------------- the automatic choice

void HeroController::UpdateAiming() {
    if (m_CanControl && m_CanShoot) UpdateAimAuto(true);
}

// Retargets each time a better candidate turns up, so m_CurAimTarget ends on the best one and the
// change event may fire several times in one scan. In HP order, values of 50, 30 and 40 move the
// target to 50, then to 30, and 40 is passed over. If no candidate is accepted, the target stays
// as it was.
bool HeroController::ScanEnemies(bool checkGround, bool& outOfRange, bool forced) {
    float bestHP = kBestHP, bestSqrDistance = kBestSqrDistance;
    bool found = false;
    outOfRange = false;
    const engine::Vec2 hero = Position2D();
    // Walk a copy: DoActive may change the list.
    const engine::KeptCopy enemies(m_ScanCopy, m_ListEnemies);
    for (const auto& h : enemies) {
        ZombieController* enemy = h.Get();
        if (!Qualifies(enemy)) continue;
        engine::GameObject* hitBox = enemy->m_HitBox.Get();
        const engine::Vec3 point = hitBox->GetTransform()->GetPosition();
        // In forced mode a qualifying enemy counts as found even if the tests below skip it, which
        // is why ForceChooseTarget also asks HasEnemyTarget.
        if (forced) found = true;
        if (!InGameManager::CheckPointInsideScreen(point, 0)) continue;
        // The ground test stands last, so the scan casts a ray only for enemies that passed the
        // other tests.
        if ((checkGround || forced) && AimToGround(point.xy())) continue;
        if (m_ZombieSortType == ZombieSortType::Distance) {
            const float sqrDistance = (point.xy() - hero).SqrLength();
            // Ties go to the later entry. For a hero at the origin, an enemy at (6, 8) gives 100
            // and is taken, then one at (3, 4) gives 25 and replaces it.
            if (sqrDistance <= bestSqrDistance) {
                SetAimTarget(hitBox);
                enemy->DoActive();
                found = true;
                outOfRange = false;
                bestSqrDistance = sqrDistance;
            } else {
                // This counts when nothing was chosen: the bound is then still 10000, so true
                // means an enemy on screen is more than 100 units away. After a successful scan
                // the value is ignored.
                outOfRange = true;
            }
        } else {
            const float hp = enemy->GetCurrentHP();
            if (hp <= bestHP) {
                SetAimTarget(hitBox);
                enemy->DoActive();
                found = true;
                bestHP = hp;
            }
        }
    }
    return found;
}


// The marker must follow the target before DoStartAim, because the aim controller is pointed at
// the marker object and not at the enemy. DoStartAim(false) leaves a running aim alone, so
// repeated scans do not restart its animation.
void HeroController::OnTargetFound() {
    MarkerFollow(m_CurAimTarget.Get());
    m_OnAimTargetChange.Invoke();
    if (m_AimTarget) m_AimTarget->Show();
    DoStartAim(false);
    ShowOutOfRange(false);
    DoStartShoot();
}

void HeroController::ClearAimToDefault(bool outOfRange) {
    MarkerFollow(m_DefaultAimTarget.Get());
    SetAimTarget(m_DefaultAimTarget.Get());
    ShowOutOfRange(outOfRange);
    DoEndShootImmediate();
}

// With checkGround true this is the throttled pass; false skips the throttle and the ground test
// during the scan. The recursion goes one level deep, because the inner call ends in
// ClearAimToDefault instead of calling again.
void HeroController::UpdateAimAuto(bool checkGround) {
    // Handled before the throttle, so firing stops on the first call that finds the list empty and
    // not up to half a second later.
    if (m_ListEnemies.empty() && m_IsShooting) {
        MarkerFollow(m_DefaultAimTarget.Get());
        SetAimTarget(m_DefaultAimTarget.Get());
        DoEndShootImmediate();
        return;
    }
    engine::GameObject* target = m_CurAimTarget.Get();
    const bool noTarget = !target || IsDefaultAimTarget(target);
    const float interval = noTarget && !m_ListEnemies.empty() ? kRescanNoTarget : kRescanWithTarget;
    const float now = engine::Time::time();
    // If the last scan ran at 10.0 s, the next may run from 10.1 s with enemies listed and no
    // target, or from 10.5 s with an enemy targeted.
    if (checkGround && now - m_TimeFindNewEnemy < interval) return;
    m_TimeFindNewEnemy = now;

    // The default target may itself be null, hence the repeated null test below.
    if (!target || !target->activeInHierarchy()) SetAimTarget(m_DefaultAimTarget.Get());
    target = m_CurAimTarget.Get();
    // A standing hero keeps its enemy while no ground blocks the shot, even if a nearer or weaker
    // one turns up. Moving, or a blocked line, leads to a full scan.
    if (CheckIsStandStill() && target && !IsDefaultAimTarget(target) &&
        !AimToGround(target->GetTransform()->GetPosition().xy())) {
        DoStartAim(true);
        return;
    }
    bool outOfRange = false;
    if (ScanEnemies(checkGround, outOfRange, false)) return OnTargetFound();
    // No enemy had a clear line, so the second pass also accepts those behind ground.
    if (checkGround) return UpdateAimAuto(false);
    ClearAimToDefault(outOfRange);
}

// Chooses a target without waiting for the throttle, as mission start and resume need. If the
// forced scan leaves no enemy targeted, the unthrottled pass takes over and may end on the default
// target.
void HeroController::ForceChooseTarget() {
    bool outOfRange = false;
    if (ScanEnemies(true, outOfRange, true) && HasEnemyTarget())
        OnTargetFound();
    else
        UpdateAimAuto(false);
    // Repeated for both branches, so the marker also matches the target when UpdateAimAuto
    // returned early for a standing hero.
    MarkerFollow(m_CurAimTarget.Get());
    m_OnAimTargetChange.Invoke();
}

bool HeroController::AimToGround(engine::Vec2 position) {
    // With fewer than two listed enemies the answer is false, so a lone enemy stays selectable
    // behind ground. Weapons whose shots ignore ground skip the ray too.
    if (!m_CurrentWeapon || !m_CurrentWeapon->m_CollideWithGround || m_ListEnemies.size() < 2) return false;
    const FireDirect fd = GetFireDirect(false, WeaponHandSide::All);
    const engine::Vec2 toTarget = position - fd.m_FirePoint;
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(fd.m_FirePoint, toTarget.Normalized(), m_CurrentWeapon->m_Range, m_LayerGround);
    // Ground behind the target does not block: for a target 5 units away, a hit at 3 gives 9 < 25
    // and blocks, while a hit at 6 gives 36 and does not.
    if (!hit || (hit.point - fd.m_FirePoint).SqrLength() >= toTarget.SqrLength()) return false;
    return HeroLinks::IsSolidGround(hit.collider);
}

bool HeroController::CheckIsStandStill() {
    return Velocity().SqrLength() <= kStandStillSqrSpeed;
}

bool HeroController::CanShootOverGround() {
    return m_CurrentWeapon && !m_CurrentWeapon->m_CollideWithGround;
}

void HeroController::OnZombieDie(ZombieController* enemy) {
    if (enemy && enemy->m_HitBox && m_CurAimTarget.Get() == enemy->m_HitBox.Get()) {
        // Zero makes the last scan look long past, so the throttle in UpdateAimAuto does not delay
        // the search for a replacement.
        m_TimeFindNewEnemy = 0;
        if (m_CanControl && m_CanShoot) UpdateAimAuto(true);
    }
    DoEffectPerkZombieDie(enemy);
}


// Restarts the aim but does not pick a target; the new order takes effect the next time
// ScanEnemies runs.
void HeroController::SwitchZombieSortType() {
    m_ZombieSortType = m_ZombieSortType == ZombieSortType::HP ? ZombieSortType::Distance : ZombieSortType::HP;
    DoEndAim();
    DoStartAim(true);
}

// ---------------------------------------------------------------- aiming on and off

void HeroController::DoStartAim(bool force) {
    // Without control nothing starts, so StartControl has to come before any call that is meant to
    // raise the weapon.
    if (!m_CanControl || m_CurrentState == HeroState::Win) return;
    // An end of aiming scheduled earlier would otherwise switch off the aim that starts here.
    CancelInvoke("DoEndAim");
    HeroAimController* aim = m_AimController.Get();
    if (HeroLinks::IsAiming(aim) && !force) return;
    if (!m_AimTarget || !HeroLinks::SetTargetAim(aim, m_AimTarget->GetGameObject())) return;
    if (m_SkeletonAnim && m_SkeletonAnim->HasAnimation("aim_on")) {
        engine::anim::AnimationState* state = m_SkeletonAnim->GetAnimationState();
        state->ClearTrack(HeroAnimTrack::Aim);
        // A cleared track and a mix time of 0 make the aim pose cut in without a blend.
        state->SetAnimation(HeroAnimTrack::Aim, "aim_on", false)->SetMixDuration(0);
        m_SkeletonAnim->UpdateNow();
    }
    m_OnAimTargetChange.Invoke();
}

void HeroController::DoEndAim() {
    CancelInvoke("DoEndAim");
    HeroAimController* aim = m_AimController.Get();
    // A repeated call stops here, so the off animation and the event are not triggered twice.
    // m_CurAimTarget is left unchanged by this method.
    if (!HeroLinks::IsAiming(aim)) return;
    HeroLinks::SetTargetAim(aim, nullptr);
    MarkerFollow(m_DefaultAimTarget.Get());
    if (m_AimTarget) m_AimTarget->Hide();
    if (m_SkeletonAnim && m_SkeletonAnim->HasAnimation("aim_off")) {
        engine::anim::AnimationState* state = m_SkeletonAnim->GetAnimationState();
        state->ClearTrack(HeroAnimTrack::Aim);
        state->SetAnimation(HeroAnimTrack::Aim, "aim_off", false)->SetMixDuration(0);
    }
    m_OnAimTargetChange.Invoke();
    engine::LogInfo("EndAim");
}

void HeroController::ShowOutOfRange(bool show) {
    // The reload display takes precedence: asking for the sign while a reload is shown hides the
    // sign instead.
    const bool reloadShown = m_ReloadPrg && m_ReloadPrg->GetGameObject()->activeSelf();
    if (m_OutOfRange) m_OutOfRange->SetActive(show && !reloadShown);
}

void HeroController::ShowAimingLine(bool show) {
    HeroLinks::ShowLine(m_AimingLine.Get(), show);
}

// ---------------------------------------------------------------- hit mark

bool HeroController::CheckCanChooseHitMark() {
    if (!m_HeroDataCurrent || m_HeroDataCurrent->m_Stat_HitMark <= 0) return false;
    // More than a test: a mark whose enemy is gone or dead is forgotten here, which frees the
    // single slot for a new one.
    ZombieController* marked = m_CurMarkEnemy.Get();
    if (marked && marked->IS_ALIVE) return false;
    m_CurMarkEnemy.Reset();
    return true;
}

void HeroController::FindHitMarkInList() {
    if (!CheckCanChooseHitMark()) return;
    if (m_ListEnemies.empty()) {
        if (m_HitMarkTarget) m_HitMarkTarget->SetTarget(nullptr);
        m_CurMarkEnemy.Reset();
        return;
    }
    // The list is not empty here, so the upper bound is at least 0; four enemies give the bounds 0
    // and 3.
    const int index = HeroLinks::RandomInt(0, static_cast<int>(m_ListEnemies.size()) - 1);
    // The drawn entry can be refused as gone, dead or a boss, and then this call sets no mark.
    ForceHitMark(m_ListEnemies[static_cast<size_t>(index)].Get());
}

void HeroController::ForceHitMark(ZombieController* enemy) {
    if (!enemy || !enemy->IS_ALIVE || enemy->IsBoss()) return;
    // Reads m_HeroDataCurrent without a test, so a hero record must be loaded. FindHitMarkInList
    // ensures that through CheckCanChooseHitMark.
    enemy->m_HitMarkTrack = m_HeroDataCurrent->m_Stat_HitMark;
    m_CurMarkEnemy = enemy;
    if (m_HitMarkTarget) m_HitMarkTarget->SetTarget(enemy);
}


// ---------------------------------------------------------------- manual aim

void HeroController::UpdateAimManual() {
    HeroControlEventHandler* handler = m_HeroControlEventHandler.Get();
    if (!handler || !m_AimTarget) return;
    if (m_CanControl) ShowAimingLine(true);
    engine::Transform* marker = m_AimTarget->GetTransform();
    if (handler->m_InputType == HeroControlEventHandler::InputType::MobileTouch) {
        if (handler->m_AutoAim) {
            if (m_DefaultAimTarget) marker->SetPosition(m_DefaultAimTarget->GetTransform()->GetPosition());
        } else {
            // Normalizing makes the aim depend on the stick's direction and not on how far it is
            // pushed: axes (0.3, 0.4) become (0.6, 0.8), which puts the marker 600 and 800 units
            // from the hero.
            const engine::Vec2 dir = engine::Vec2{handler->m_AxisX_Fire, handler->m_AxisY_Fire}.Normalized();
            const engine::Vec3 hero = GetTransform()->GetPosition();
            marker->SetPosition({hero.x + dir.x * 1000, hero.y + dir.y * 1000, marker->GetPosition().z});
        }
    } else if (handler->m_InputType == HeroControlEventHandler::InputType::PC_Keyboard) {
        if (engine::Camera* cam = engine::Camera::main()) {
            m_MousePos = cam->ScreenToWorldPointOnPlane(engine::Input::Instance().MousePosition(), 0);
            marker->SetPosition(m_MousePos);
        }
    }
    // A hand-placed marker must follow nothing, so a target left by the automatic choice is
    // removed.
    m_AimTarget->SetTarget(nullptr);
    DoStartAim(false);
}

// ---------------------------------------------------------------- marker objects and mission start

void HeroController::LoadPrefabs() {
    LoadGunEffect();
    if (auto heroPos = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Common/HeroPos")) {
        if (engine::GameObject* made = InstantiateTemplate(heroPos)) {
            m_HeroPos = made->GetComponent<HeroPos>();
            if (m_HeroPos) m_HeroPos->SetHero(this);
        }
    }
    // A marker prefab set on the hero wins over the shared one.
    auto aimPrefab = m_PrefabAimTarget ? m_PrefabAimTarget
                                       : engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Common/AimTarget");
    if (engine::GameObject* made = InstantiateTemplate(aimPrefab)) {
        m_AimTarget = made->GetComponent<AimTargetController>();
        if (m_AimTarget) {
            m_AimTarget->SetTarget(nullptr);
            m_AimTarget->Hide();
        }
    }
    HeroLinks::SetLineColor(m_AimingLine.Get(), "00FF00");
    if (!m_HitMarkTarget) {
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Common/HitMarkTarget");
        if (engine::GameObject* made = InstantiateTemplate(prefab)) {
            m_HitMarkTarget = made->GetComponent<HitMarkTarget>();
            if (m_HitMarkTarget) m_HitMarkTarget->SetTarget(nullptr);
        }
    }
    if (!m_HeroReviveFX) {
        auto prefab =
            engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Heroes/Common/HeroReviveFX");
        if (engine::GameObject* made = InstantiateTemplate(prefab)) {
            m_HeroReviveFX = made->GetComponent<HeroReviveFX>();
            // As a child of the hit box, or of the hero if there is none, the effect moves along
            // with the body. It stays inactive until needed.
            engine::Transform* parent = m_HitBox ? m_HitBox->GetTransform() : GetTransform();
            made->GetTransform()->SetParent(parent, false);
            made->GetTransform()->SetLocalPosition({0, 0, 0});
            made->SetActive(false);
        }
    }
}

void HeroController::StartMission() {
    const engine::Vec3 p = GetTransform()->GetPosition();
    SetRespawnPos(p.x, p.y, p.z, true);
    // Control has to be granted before the last two calls, because DoStartAim returns at once
    // while m_CanControl is false.
    StartControl();
    DoIdle(false);
    ApplyEffectRoomStart();
    ForceChooseTarget();
    DoStartAim(true);
}

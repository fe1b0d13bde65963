// The aimed-fire archetype's aim and fire cycle: loading its bullet templates, the aim phase and its
// lock, the attack animation, the burst of batches and fans, one bullet's start, recoil, the end of an
// attack, knockback while shooting, death and the reset for a new life.
#include "enemies_e/E_ClassAttackFire.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/EnemyEquipManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"

namespace {
// Runs an enemy's shooting as a chain of timed steps. DoAttack checks the range and starts
// IScheduleFire, which tracks the target, locks the aim point and schedules DoAnimAttack; that
// starts ISpawnBullet, which fires the batches and schedules OnAttackFinish. m_Attacking keeps a
// second chain from starting, m_IsAiming guards the aim pose, and m_IsLockAim freezes both the
// facing and the aim bone on m_LastAimPos. Since the steps live in coroutines and delayed calls,
// ResetData has to stop them before the enemy is used again. LoadPrefabs and InitAim must have
// supplied the gun, bullet template and bones first.
constexpr const char* kAimOn = "aim_on";
constexpr const char* kAimOff = "aim_off";
constexpr int kMuzzlePoolSize = 30;

void PlayFireSound(ZombieController& enemy, const std::shared_ptr<EnemyGunModel>& gun) {
    if (!gun) return;
    if (auto* sound = enemy.GetSoundConfig()) sound->PlaySoundEnemyFire(static_cast<int>(gun->m_GunType));
}

// An empty text counts as blank, because all_of is true for an empty range. Taking unsigned char
// matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::shared_ptr<engine::ObjectTemplate> LoadBullet(const EnemyGunModel& gun, const std::string& name) {
    const std::string type = EnemyGunTypeText(gun.m_GunType);
    return GameUtils::LoadPrefabEnemyBullet(type, name, type);
}
}  // namespace

// --- loading -------------------------------------------------------------------------------------------

void E_ClassAttackFire::LoadPrefabs() {
    // The configuration is loaded before anything reads m_CurGun, whose type and name code select
    // the bullet template below.
    LoadConfig();
    LoadWeaponConfig();
    ZombieController::LoadPrefabs();
    m_PrefabBullet = m_CurGun ? LoadBullet(*m_CurGun, m_CurGun->m_NameCode) : nullptr;
    m_PrefabVoltrane = m_PrefabVoltraneEffect;
    SimpleLog::Log("Gun name code: " + (m_PrefabBullet ? m_PrefabBullet->GetName() : std::string()));
    if (m_PrefabBullet) GamePrefabManager::CreateRecyleBin(m_PrefabBullet, m_BulletInitiateAmount);
    if (m_PrefabVoltrane) GamePrefabManager::CreateRecyleBin(m_PrefabVoltrane, kMuzzlePoolSize);
    // The second weapon needs both a name in the enemy's data and a loaded model; either one
    // missing leaves m_Weapon2Prefab as it was.
    if (m_ZombieData && !IsBlank(m_ZombieData->m_Weapon2) && m_Weapon2) {
        std::shared_ptr<engine::ObjectTemplate> second;
        bool skip = false;
        if (m_UseEspecialWeapon2Prefab) {
            if (m_EspecialWeapon2PrefabName.empty())
                skip = true;
            else
                second = LoadBullet(*m_Weapon2, m_EspecialWeapon2PrefabName);
        } else {
            second = LoadBullet(*m_Weapon2, m_Weapon2->m_NameCode);
        }
        // Leaves the whole method, so customeConfig and customeBulletPrefab keep their earlier
        // values. When those are null, FiringGun and SpawnBullet fall back to the current gun and
        // its template.
        if (skip) return;
        if (second) {
            GamePrefabManager::CreateRecyleBin(second, m_BulletInitiateAmount);
            m_Weapon2Prefab = second;
        }
    }
    customeConfig = m_CurGun;
    customeBulletPrefab = m_PrefabBullet;
}

// --- bones ---------------------------------------------------------------------------------------------------

void E_ClassAttackFire::InitAnim() {
    ZombieController::InitAnim();
    InitAim();
}

// Finds the bones that the aim and the muzzle depend on, with "Aim" as a second choice for the
// root. Without a skeleton nothing is set, and GetFireDirect and UpdateAiming then return early.
void E_ClassAttackFire::InitAim() {
    engine::anim::Skeleton* skeleton = m_SkeletonAnim ? m_SkeletonAnim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    m_BoneFirePoint = skeleton->FindBone("fire_point");
    m_BoneGunDirect = skeleton->FindBone("gun_direct");
    m_BoneAimRoot = skeleton->FindBone("Aim_root");
    if (!m_BoneAimRoot) m_BoneAimRoot = skeleton->FindBone("Aim");
    if (!m_BoneAim) m_BoneAim = skeleton->FindBone("Aim_target");
    if (auto* aim = m_DefaultAimTarget.Get(); aim && m_BoneAimRoot) {
        // The pose has to be current before a bone's world position is read, otherwise the default
        // target would get an outdated height.
        m_SkeletonAnim->UpdateNow();
        const engine::Vec2 root = BoneWorld(m_BoneAimRoot);
        engine::Transform* transform = aim->GetTransform();
        // Puts the default target far out along x at the height of the aim root, so an enemy
        // standing well to its left holds the gun nearly level.
        transform->SetPosition({1000, root.y, transform->GetPosition().z});
    }
}

// Falls back to the enemy's own position, so callers get a usable point even without the bone.
engine::Vec2 E_ClassAttackFire::BoneWorld(const engine::anim::Bone* bone) const {
    auto* skeleton = m_SkeletonAnim.Get();
    if (!bone || !skeleton) return Position();
    return skeleton->SkeletonToWorld(bone->WorldPosition());
}

ZombieController::FireDirect E_ClassAttackFire::GetFireDirect() {
    if (!m_BoneFirePoint || !m_BoneGunDirect || !m_SkeletonAnim) return {};
    // Brings the bones up to date first, so that muzzle and gun direction match the pose at the
    // moment of the shot.
    m_SkeletonAnim->UpdateNow();
    FireDirect direct;
    direct.m_FirePoint = BoneWorld(m_BoneFirePoint);
    direct.m_GunDirect = BoneWorld(m_BoneGunDirect);
    return direct;
}

// Prefers the hero's hitbox and uses the target's own object when there is no hero or hitbox; null
// means there is nothing to follow.
engine::GameObject* E_ClassAttackFire::TargetObject() const {
    if (auto* hero = m_Hero.Get())
        if (auto* hitBox = hero->m_HitBox.Get()) return hitBox->GetGameObject();
    if (auto* target = m_TargetAttack.Get()) return target->GetGameObject();
    return nullptr;
}

// --- attack start and the aim phase -------------------------------------------------------------------------

void E_ClassAttackFire::DoAttack() {
    if (m_UnaimEnemy) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // A range of 0 or less means no limit, and the enemy attacks from any distance.
    if (m_FireRange > 0) {
        if (!target) return;
        const float dx = std::abs(target->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x);
        // Looks at the horizontal distance alone, with the limit itself already out of range:
        // range 6, enemy at x = 10 and target at x = 4 give dx = 6, so the enemy goes back to
        // patrolling.
        if (dx >= m_FireRange) {
            m_OnRange = false;
            m_ZombieData->m_EnemyMoveType = ZombieModel::EnemyMoveType::RunPatrol;
            return;
        }
        m_OnRange = true;
        if (m_OnlyFireOnRange) m_ZombieData->m_EnemyMoveType = ZombieModel::EnemyMoveType::Stable;
    }
    ZombieController::DoAttack();
    DoStartAim();
    // An attack already under way is not scheduled twice. The flag stays up until OnAttackFinish,
    // so every path through an attack has to reach that method.
    if (m_Attacking) return;
    m_Attacking = true;
    m_ScheduleFire = StartCoroutine(IScheduleFire());
}

// Follows the target for m_Phase1, then fixes the aim point and leaves m_Phase2 before the shot,
// which is the time the target has to move away from that point.
engine::Routine E_ClassAttackFire::IScheduleFire() {
    DoStartAim();
    const float phase1 = m_CurGun ? m_CurGun->m_Phase1 : 0;
    const float phase2 = m_CurGun ? m_CurGun->m_Phase2 : 0;
    float timer = 0;
    // The test includes the limit, so at least one pass runs even with a phase of 0. With m_Phase1
    // = 0.5 and a step of 0.125, passes start at 0, 0.125, 0.25, 0.375 and 0.5, five in all.
    while (timer <= phase1) {
        timer += engine::Time::fixedDeltaTime();
        UpdateAiming();
        co_await engine::WaitForSeconds(engine::Time::fixedDeltaTime());
    }
    SetLockAim(true);
    // Stored in the same step as the lock, because UpdateAimPos reads m_LastAimPos as soon as the
    // aim is locked. Without a target the previous point is kept.
    GetLastAimPos();
    Invoke("DoAnimAttack", phase2);
}

void E_ClassAttackFire::GetLastAimPos() {
    if (auto* target = m_TargetAttack.Get()) m_LastAimPos = target->GetTransform()->GetPosition();
}

void E_ClassAttackFire::SetLockAim(bool isLock) { m_IsLockAim = isLock; }

// Brings an AimShot enemy to a halt and starts the aim pose. DoAttack, IScheduleFire and
// ISpawnBullet may all call it in one attack; m_IsAiming makes the later calls do nothing.
void E_ClassAttackFire::DoStartAim() {
    if (m_UnaimEnemy || !m_CurGun || m_CurGun->m_FireType != FireType::AimShot || m_IsAiming) return;
    if (!m_BoneAim && m_SkeletonAnim && m_SkeletonAnim->GetSkeleton())
        m_BoneAim = m_SkeletonAnim->GetSkeleton()->FindBone("Aim_target");
    CancelInvoke("DoEndAim");
    m_IsAiming = true;
    DoIdle(false);
    m_CurrentState = ZombieState::None;
    CAN_MOVE = false;
    SetVelocity({0, 0});
    Invoke("AimOn", 0.05f);
    // Places the aim bone right away, ahead of the delayed AimOn animation.
    UpdateAiming();
}

// Undoes DoStartAim: idle, movement and free turning come back. It does nothing unless an AimShot
// gun is aiming, so it can be called at the end of any attack.
void E_ClassAttackFire::DoEndAim() {
    if (!m_CurGun || m_CurGun->m_FireType != FireType::AimShot || !m_IsAiming) return;
    CancelInvoke("DoEndAim");
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    CAN_MOVE = true;
    m_IsAiming = false;
    SetLockAim(false);
    Invoke("AimOff", 0.1f);
}

void E_ClassAttackFire::AimOn() {
    if (!m_SkeletonAnim || !m_SkeletonAnim->HasAnimation(kAimOff)) return;
    auto* state = GetAnimState();
    if (!state) return;
    state->ClearTrack(kTrackAim);
    // The blend lasts m_Phase1, the same span in which IScheduleFire follows the target, so the
    // gun comes up gradually over the aim phase.
    if (auto entry = state->SetAnimation(kTrackAim, kAimOn, false)) entry->SetMixDuration(m_CurGun ? m_CurGun->m_Phase1 : 0);
}

void E_ClassAttackFire::AimOff() {
    if (!m_SkeletonAnim || !m_SkeletonAnim->HasAnimation(kAimOff)) return;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAim);
    PlayOnce(kTrackAim, kAimOff);
}

// --- aiming ------------------------------------------------------------------------------------------------------

void E_ClassAttackFire::UpdateAI() {
    // While the perk popup is shown, both the base behaviour and the aim stand still.
    if (InGameManager::IS_SHOWING_POPUP_PERK) return;
    ZombieController::UpdateAI();
    UpdateAiming();
}

// Turns the enemy towards the target, chooses the aim object and moves the aim bone. A sleeping,
// blinded or dead enemy keeps its last aim.
void E_ClassAttackFire::UpdateAiming() {
    if (IS_SLEEPING || IS_BLINDING || IsDie() || !m_IsAiming || !m_BoneAim) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (target) {
        const float dx = target->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x;
        // A target at exactly the same x counts as being on the right. Once the aim is locked, the
        // override of SetDirectToward ignores this call.
        SetDirectToward(dx >= 0 ? MoveDirect::Right : MoveDirect::Left, true);
    }
    m_CurAimTarget = (m_CorrectAim && target) ? target->GetGameObject() : m_DefaultAimTarget.Get();
    if (auto* aim = m_CurAimTarget.Get()) m_AimPosition = aim->GetTransform()->GetPosition();
    UpdateAimPos();
}

void E_ClassAttackFire::UpdateAimPos() {
    auto* skeleton = m_SkeletonAnim.Get();
    if (!m_BoneAim || !skeleton) return;
    engine::Vec3 point;
    // A locked aim uses the stored point and no longer follows the target, which is what makes the
    // shot possible to dodge.
    if (m_IsLockAim) {
        point = m_LastAimPos;
    } else if (auto* aim = m_CurAimTarget.Get()) {
        point = aim->GetTransform()->GetPosition();
    } else {
        return;
    }
    // The point is in world space and has to be converted to skeleton space before the bone can
    // take it.
    m_BoneAim->SetLocalPosition(skeleton->WorldToSkeleton(point.xy()));
}

void E_ClassAttackFire::SetDirectToward(MoveDirect moveDirect, bool force) {
    // The lock beats even a forced turn; a turn after the lock would point the gun away from the
    // stored aim point.
    if (m_IsLockAim) return;
    ZombieController::SetDirectToward(moveDirect, force);
}

// --- attack animation and the burst --------------------------------------------------------------------------------

void E_ClassAttackFire::DoAnimAttack() {
    ZombieController::DoAnimAttack();
    const bool gunner = m_ZombieData && m_ZombieData->m_AttackType == AttackType::Gunner;
    // Firing needs both gun bones, because GetFireDirect returns an empty result without them.
    if (gunner && m_BoneGunDirect && m_BoneFirePoint) {
        // Ends a running knockback before the burst begins; from then on DoKnockBack rejects new
        // ones through m_IsShooting.
        DoEndKnockback();
        m_SpawnBulletRoutine = StartCoroutine(ISpawnBullet(GetFireDirect()));
        return;
    }
    // No burst follows (a melee attack, or a skeleton without the gun bones): the attack still ends once
    // its animation has played, so the cool-down runs again and the enemy attacks again.
    if (!m_Attacking) return;
    // The longer of the two times wins: m_Phase3 = 0.3 with an animation of 0.8 seconds ends the
    // attack after 0.8, so the animation is not cut off.
    float finish = m_CurGun ? m_CurGun->m_Phase3 : 0;
    if (auto data = m_SkeletonAnim ? m_SkeletonAnim->GetSkeletonData() : nullptr)
        if (const auto* animation = data->FindAnimation(GetAnimAttack()))
            finish = std::max(finish, animation->Duration());
    Invoke("OnAttackFinish", finish);
}

// Calls the base version on purpose: this class's DoAnimAttack would start another burst for each
// bullet fired.
void E_ClassAttackFire::DoAnimAttackOnly() { ZombieController::DoAnimAttack(); }

const std::shared_ptr<EnemyGunModel>& E_ClassAttackFire::FiringGun() const {
    return customeConfigExist && customeConfig ? customeConfig : m_CurGun;
}

engine::Routine E_ClassAttackFire::ISpawnBullet(FireDirect fireDirect) {
    CAN_MOVE = false;
    // Holds its own shared pointer, so the model stays alive while the coroutine is suspended,
    // even if the enemy's gun is replaced meanwhile.
    const std::shared_ptr<EnemyGunModel> gun = FiringGun();
    if (!gun) {
        OnAttackFinish();
        co_return;
    }
    const int n = gun->m_BulletsPerShot;
    const float d = gun->m_BulletDeltaTime;
    const float a = gun->m_BulletDeltaAngle;
    const float batchDelay = gun->m_BatchDelay;
    const int batches = gun->m_BatchCount;
    const float finishDelay = gun->m_Phase3;
    const bool laser = gun->m_BeLazer;
    m_IsShooting = true;
    if (batchDelay == 0) PlayFireSound(*this, m_CurGun);
    // Counts down by one per bullet and is passed on through SetFrameWait: with n = 3, the bullets
    // of the first batch get 2, 1 and 0.
    FrameWait = n;
    if (m_AimOnFire) {
        DoStartAim();
        // Releases the lock made by IScheduleFire, so the aim follows the target again during the
        // burst.
        SetLockAim(false);
    }
    SubControlBeforeShoot();
    if (!m_PrefabBullet) {
        if (!DefaultBulletPrefab) {
            OnAttackFinish();
            co_return;
        }
        // The gun's own bullet is missing: the burst goes on with the template's default bullet.
        m_PrefabBullet = DefaultBulletPrefab;
        if (!customeBulletPrefab) customeBulletPrefab = DefaultBulletPrefab;
        GamePrefabManager::CreateRecyleBin(m_PrefabBullet, m_BulletInitiateAmount);
    }
    for (;;) {
        while (OnFreezing) co_await engine::NextFrame();
        if (m_AimOnFire) UpdateAiming();
        if (!m_IgnoreVoltrane) {
            if (IsFlyer())
                SpawnVoltraneFX(fireDirect);
            else
                SpawnVoltraneEffect(fireDirect);
        }
        // Read anew for each batch, since the pose and the enemy's position may change during the
        // delay between batches.
        const FireDirect batch = GetFireDirect();
        const engine::Vec2 F = batch.m_FirePoint, B = batch.m_GunDirect;
        // Width of the whole fan, used to centre it on the aim line. With n = 3 and a = 10 it is
        // 20, and the offsets are -10, 0 and 10; a single bullet gets 0 and flies straight.
        const float total = a * static_cast<float>(n - 1);
        ++m_BatchCount;
        PlayFireSound(*this, m_CurGun);
        for (int i = 0; i < n; ++i) {
            co_await engine::WaitForEndOfFrame();
            // A bullet whose turn falls in a freeze is dropped, not postponed: the loop moves on
            // and neither counter changes.
            if (OnFreezing) {
                co_await engine::NextFrame();
                continue;
            }
            ++m_CountBulletShoot;
            --FrameWait;
            Invoke("DoAnimAttackOnly", 0.05f);
            // Picks the point to shoot at. A laser keeps the gun's direction bone, a homing gun
            // takes the target's present position, and other guns take the point stored when the
            // aim was locked.
            engine::Vec2 P = B;
            if (auto* target = m_TargetAttack.Get(); target && !laser) P = target->GetTransform()->GetPosition().xy();
            if (m_CurGun && !m_CurGun->m_Homing && !laser) P = m_LastAimPos.xy();
            // A positive fan angle turns clockwise on screen: counter-clockwise by its negative.
            const engine::Vec2 dir =
                MyUtils::RotateVector2((P - F).Normalized(), a * static_cast<float>(i) - total / 2).Normalized();
            const float range = m_ZombieData ? m_ZombieData->m_Range : kUnlimitedFireRange;
            engine::Vec3 targetPoint = engine::Vec3(F + dir * range);
            if (m_AimOnFire)
                if (auto* aim = m_CurAimTarget.Get()) targetPoint = aim->GetTransform()->GetPosition();
            SpawnBullet(F, targetPoint);
            if (d > 0 && m_CurGun) {
                PlayFireSound(*this, m_CurGun);
                // A positive delta time spaces the bullets out as a sequence; otherwise they leave
                // one per frame.
                co_await engine::WaitForSeconds(d);
            }
        }
        // The count lives in a member and is cleared here for the next attack. With m_BatchCount =
        // 3 the loop repeats after batches 1 and 2 and ends after the third; a setting of 0 or 1
        // still fires one batch.
        if (m_BatchCount >= batches) {
            m_BatchCount = 0;
            SubControlAfterShoot();
            // The recovery time m_Phase3 passes before the attack counts as finished.
            Invoke("OnAttackFinish", finishDelay);
            co_return;
        }
        if (batchDelay > 0) co_await engine::WaitForSeconds(batchDelay);
    }
}

// Prefers the centre of the hitbox collider; without a collider it uses the hitbox's position, and
// without a hitbox the hero's own.
engine::Vec2 E_ClassAttackFire::HeroHitCenter(const HeroController& hero) {
    if (auto* hitBox = hero.m_HitBox.Get()) {
        if (auto* box = hitBox->GetGameObject()->GetComponent<engine::Collider2D>()) return box->bounds().Center();
        return hitBox->GetTransform()->GetPosition().xy();
    }
    return hero.GetTransform()->GetPosition().xy();
}

void E_ClassAttackFire::ShowGunImage() {
    if (!m_CurGun) return;
    auto sprite = GameUtils::LoadEnemyGunSprite(m_CurGun->GetGunTypeName(), m_CurGun->m_NameCode);
    if (auto* image = m_ImgGun.Get()) image->SetSprite(sprite);
    if (auto* equip = m_EquipManager.Get())
        equip->Equip(std::make_shared<EnemyEquipAsset>(EnemyGearType::Weapon, m_CurGun->m_NameCode,
                                                      std::const_pointer_cast<engine::Sprite>(sprite)));
}

void E_ClassAttackFire::SpawnVoltraneFX(const FireDirect& fireDirect) {
    if (!m_PrefabVoltrane || m_IgnoreVoltrane) return;
    engine::GameObject* effect =
        engine::ObjectPool::Instance().Take(m_PrefabVoltrane, engine::Vec3(fireDirect.m_FirePoint), GetTransform());
    if (!effect) return;
    // Set again after the take, so a reused effect starts at the muzzle and at normal scale
    // instead of keeping values from its last use.
    effect->GetTransform()->SetPosition(engine::Vec3(fireDirect.m_FirePoint));
    effect->GetTransform()->SetLocalScale({1, 1, 1});
}

// --- one bullet --------------------------------------------------------------------------------------------------------

E_BulletController* E_ClassAttackFire::TakeBullet(const std::shared_ptr<engine::ObjectTemplate>& prefab,
                                                  const std::shared_ptr<EnemyGunModel>& gun, engine::Vec2 posStart) {
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, engine::Vec3(posStart));
    auto* bullet = object ? object->GetComponent<E_BulletController>() : nullptr;
    if (!bullet) {
        // The object was already taken from the pool, so it has to go back before the method gives
        // up.
        if (object) engine::ObjectPool::Instance().Return(object);
        engine::LogError("Enemy bullet template without a bullet: {}", prefab->GetName());
        return nullptr;
    }
    bullet->SetData(m_ZombieData, gun, this);
    bullet->SetManagers(GetInGameManager(), SceneStoryMode::GetInstance(), GetSoundConfig(), GetPhysicsManager());
    object->GetTransform()->SetPosition(engine::Vec3(posStart));
    return bullet;
}

void E_ClassAttackFire::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    const auto& prefab = customeConfigExist && customeBulletPrefab ? customeBulletPrefab : m_PrefabBullet;
    E_BulletController* bullet = TakeBullet(prefab, FiringGun(), posStart);
    if (!bullet) return;
    bullet->SetFrameWait(FrameWait);
    const std::shared_ptr<EnemyGunModel>& config = customeConfig ? customeConfig : m_CurGun;
    if (config && config->m_FireType == FireType::AimShot) {
        engine::GameObject* target = TargetObject();
        // The order of the cases matters: a homing gun with a fan starts as homing, and the second
        // weapon is considered only for bullets that neither home nor belong to a fan.
        if (config->m_BeLazer) {
            const engine::Vec3 start =
                m_CustomFirePoint ? m_CustomFirePoint->GetTransform()->GetPosition() : engine::Vec3(posStart);
            bullet->SpawnLaser(targetPos, start);
        } else if (config->m_Homing) {
            bullet->StartMove(targetPos, target);
        } else if ((config->m_BulletsPerShot > 1 && config->m_BulletDeltaAngle > 0) || m_AimOnFire) {
            // A fan bullet gets just its own point. The shared m_LastAimPos is the same for the
            // whole fan and is left out here.
            bullet->StartMove(targetPos);
        } else if (m_W1SpawnW2 && m_Weapon2Prefab) {
            bullet->StartMove(targetPos, target, m_Weapon2, m_Weapon2Prefab, GetGameObject());
            // Returns before KnockBack, so this kind of shot gives the enemy no recoil.
            return;
        } else {
            bullet->StartMove(targetPos, m_LastAimPos);
        }
    }
    KnockBack(posStart, targetPos);
}

// Uses the current gun and its template directly, without the custom ones, and ignores the float
// argument. A bullet that does not home flies by the locked point unless its acceleration is above
// 1 and its fan angle above 0; then it gets the target object.
void E_ClassAttackFire::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos, float) {
    if (!m_PrefabBullet) return;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefabBullet, engine::Vec3(posStart));
    auto* bullet = object ? object->GetComponent<E_BulletController>() : nullptr;
    if (!bullet) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    bullet->SetData(m_ZombieData, m_CurGun, this);
    object->GetTransform()->SetPosition(engine::Vec3(posStart));
    if (m_CurGun && m_CurGun->m_FireType == FireType::AimShot) {
        if (m_CurGun->m_Homing)
            bullet->StartMove(targetPos, TargetObject());
        else if (m_CurGun->m_BulletAccelerate <= 1 || m_CurGun->m_BulletDeltaAngle <= 0)
            bullet->StartMove(targetPos, m_LastAimPos);
        else
            bullet->StartMove(targetPos, TargetObject(), true, false);
    }
    KnockBack(posStart, targetPos);
}

void E_ClassAttackFire::KnockBack(engine::Vec2 posStart, engine::Vec3 targetPos) {
    auto* body = m_RigidBody.Get();
    if (!body || !m_CurGun) return;
    const engine::Vec2 away = (posStart - targetPos.xy()).Normalized();
    // Pushes the enemy away from the target. With the muzzle at (2, 0), the target at (5, 0) and
    // m_KnockBack = 3, the direction is (-1, 0) and the force (-30, 0).
    body->AddForce(away * m_CurGun->m_KnockBack * 10);
}

// --- end of an attack, knockback, death, reset -------------------------------------------------------------------------------

void E_ClassAttackFire::OnAttackFinish() {
    ZombieController::OnAttackFinish();
    m_Attacking = false;
    m_IsShooting = false;
    DoEndAim();
    // Comes after DoEndAim, which gives CAN_MOVE back to an aiming enemy, so the patrol can go on
    // in the current direction.
    if (m_ZombieData && m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::RunPatrol)
        UpdateMove(m_CurrentDirect);
}

// Knockback is refused during a burst, and for a boss already while it aims, so the shot is not
// pushed off its line.
void E_ClassAttackFire::DoKnockBack(float knockBackForce, engine::Vec2 direct) {
    if (m_IsShooting) return;
    if (m_ZombieData && m_ZombieData->m_EnemyRank == EnemyRank::Boss && m_IsAiming) return;
    ZombieController::DoKnockBack(knockBackForce, direct);
}

void E_ClassAttackFire::DoDie(float dam, DamType damType, bool animDie) {
    SimpleLog::Log("Teminated");
    // Tested before the base class handles the death, so a further call on a dead enemy neither
    // duplicates it nor fires its last bullets again.
    if (IS_ALIVE) {
        if (m_ZombieData && m_ZombieData->m_SpawnDieCount > 0) Duplicate();
        if (m_BulletSpawnOnDie) FireOnDie();
    }
    ZombieController::DoDie(dam, damType, animDie);
}

void E_ClassAttackFire::ResetData() {
    // Goes first because its DoEndAim may schedule AimOff, which the cancel calls below then
    // remove.
    OnAttackFinish();
    StopCoroutine(m_ScheduleFire);
    StopCoroutine(m_SpawnBulletRoutine);
    // A pending call would otherwise start a burst in the enemy's next life.
    CancelInvoke("DoAnimAttack");
    CancelInvoke("AimOn");
    CancelInvoke("AimOff");
    SetVelocity({0, 0});
    m_IsShooting = false;
    // A burst stopped halfway leaves the count standing: at 2 of 3, the next attack would end
    // after a single batch.
    m_BatchCount = 0;
    ZombieController::ResetData();
    // ISpawnBullet uses this range as the distance of the point it shoots at, so an enemy without
    // a fire range gets the unlimited value.
    if (m_ZombieData) m_ZombieData->m_Range = m_FireRange > 0 ? m_FireRange : kUnlimitedFireRange;
    // Removes a finish scheduled by the previous life, which would otherwise clear m_Attacking in
    // the middle of a new attack.
    CancelInvoke("OnAttackFinish");
}

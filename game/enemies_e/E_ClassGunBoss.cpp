// The jumping aimers and the angle-spread shooters: facing and the backwards walk, gun-typed names,
// the bouncing aim line, the weapon draws and alternation, and the fan of bullets with its links.
#include "enemies_e/E_ClassGunBoss.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "app/GameConfigManager.h"
#include "app/MyUtils.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/EnemyEquipManager.h"
#include "enemies_e/TriggerGround.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "run/InGameManager.h"
#include "run_ui/PhysicsManager.h"

namespace {
// After a bounce the next ray starts on the surface just hit, so hits closer than this are taken
// to be that same surface.
constexpr float kRayStartsInside = 1e-4f;

// An empty string counts as blank too, since a test over no characters holds. The unsigned char
// matters because isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Zero gives +1, so a scale built from it never collapses to 0, and a target straight above counts
// as being on the right.
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }

std::shared_ptr<EnemyGunModel> CopyOf(const std::shared_ptr<EnemyGunModel>& gun) {
    return gun ? std::make_shared<EnemyGunModel>(*gun) : nullptr;
}

// The first hit of a ray that does not start inside the collider it meets: the ray leaves the surface
// it starts on, whatever the physics world's setting for queries starting in colliders.
engine::RaycastHit2D FirstHitLeaving(engine::Vec2 from, engine::Vec2 direction, engine::LayerMask mask) {
    engine::RaycastHit2D best;
    // Every hit is compared by distance, so the result does not depend on the order in which
    // RaycastAll returns them. With no usable hit the empty result tests false.
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(from, direction, engine::kInfiniteDistance, mask))
        if (hit.distance > kRayStartsInside && (!best || hit.distance < best.distance)) best = hit;
    return best;
}
}  // namespace

// --- shared ------------------------------------------------------------------------------------------------

std::string E_GunBossBase::TestName(const std::string& name) {
    return GameConfigManager::getInstance().CF_TEST_ANIM_ENEMY ? name + "_2" : name;
}

void E_GunBossBase::SetDirectToward(MoveDirect moveDirect, bool force) {
    // An unchanged direction is skipped unless forced, and a sleeping enemy does not turn even
    // then. None is stored as Right, so the wall sensor's scale is taken from a real side.
    if (IS_SLEEPING || (moveDirect == m_TowardDirect && !force)) return;
    m_TowardDirect = moveDirect == MoveDirect::None ? MoveDirect::Right : moveDirect;
    if (auto* sensor = m_WallCheckDir.Get()) sensor->GetTransform()->SetLocalScale({DirectSign(m_TowardDirect), 1, 1});
}

std::string E_GunBossBase::GetAnimByGunType(const std::string& anim) {
    // The configured gun decides whether the plain name may be used, while the number comes from
    // the current gun, or is 1 without one. With type 3, "run" becomes "w3_run", and "w1_run" if
    // that is missing. In test mode "w3_run_2" is tried, then "w1_run_2", and last the plain
    // "w1_run".
    const EnemyGunType configured = m_ZombieData && m_ZombieData->m_Gun ? m_ZombieData->m_Gun->m_GunType : EnemyGunType::None;
    if ((configured == EnemyGunType::None || configured == EnemyGunType::Default) && HasAnim(anim)) return anim;
    const int type = m_CurGun ? static_cast<int>(m_CurGun->m_GunType) : 1;
    std::string name = "w" + std::to_string(type) + "_" + anim;
    if (GameConfigManager::getInstance().CF_TEST_ANIM_ENEMY) name = HasAnim(name + "_2") ? name + "_2" : "w1_" + anim + "_2";
    return HasAnim(name) ? name : "w1_" + anim;
}

void E_GunBossBase::DoAnimJump() {
    m_CurrentState = ZombieState::Jump;
    const std::string jump = GetAnimJumpUp();
    if (IsPlayingAnim(jump, kTrackBody)) return;  // held, not restarted every step in the air
    if (auto* state = GetAnimState()) state->SetEmptyAnimation(kTrackBody, 0);
    PlayOnce(kTrackBody, jump);
}

// True when walk and target point opposite ways: walking right with the target at x -2 gives a
// negative product. It reads the stored m_DirectToHero, so RefreshDirectToHero should come first.
bool E_GunBossBase::TargetBehindWalk() const { return Sign(m_DirectToHero.x) * DirectSign(m_TowardDirect) < 0; }

// Turns the body towards the target whichever way it walks, which is why a backwards walk is
// needed at all. Without a target the last known direction stays.
void E_GunBossBase::RefreshDirectToHero() {
    if (ZombieTargetAttack* target = m_TargetAttack.Get())
        m_DirectToHero = target->GetTransform()->GetPosition() - GetTransform()->GetPosition();
    if (auto* holder = m_SpineHolder.Get()) holder->GetTransform()->SetLocalScale({Sign(m_DirectToHero.x), 1, 1});
}

void E_GunBossBase::PlatformAttackStep() {
    // A cooldown of zero or less means this enemy does not attack through this step.
    if (IsDie() || !CheckCanMove() || !IS_ALIVE || IS_SLEEPING || !m_ZombieData || m_ZombieData->m_CoolDownATK <= 0)
        return;
    deltaTimeAttack += engine::Time::fixedDeltaTime();
    // The time goes on counting in the air, so an attack that falls due during a jump starts once
    // the boss is on a platform.
    if (deltaTimeAttack >= m_ZombieData->m_CoolDownATK && OnPlatform()) E_ClassAttackFire::DoAttack();
}

// --- GunnerBouncingBoss --------------------------------------------------------------------------------------

void E_ClassGunnerBouncingBoss::OnCreate() {
    E_GunBossBase::OnCreate();
    m_ChangeToJump = 0.5f;
    // One point for the start, one for the end and one for each bounce, so 3 bounces need 5
    // points. A missing gun leaves a straight line of 2. The count is read after the base call,
    // since it comes from m_CurGun.
    m_AimLinePoints = (m_CurGun ? static_cast<int>(m_CurGun->m_ReflectCount) : 0) + 2;
    if (auto* line = m_AimLine.Get()) line->SetPositionCount(m_AimLinePoints);
    ShowAimLine(false);
}

void E_ClassGunnerBouncingBoss::ShowAimLine(bool show) {
    if (auto* line = m_AimLine.Get()) line->GetGameObject()->SetActive(show);
}

// Runs every move step, so it compares with the animation already playing and changes the track
// only when the walk really switches between forwards and backwards; a restart each step would
// hold it on its first frame.
void E_ClassGunnerBouncingBoss::WalkAnimStep() {
    if (!OnPlatform()) {
        DoAnimJump();
        return;
    }
    const std::string back = TestName("w1_runback");
    if (TargetBehindWalk()) {
        if (IsPlayingAnim(back, kTrackBody)) return;
        m_AnimBack = true;
        if (auto* state = GetAnimState()) state->SetEmptyAnimation(kTrackBody, 0);
        PlayLoop(kTrackBody, back);
    } else if (m_AnimBack || !IsPlayingAnim(TestName("w1_run"), kTrackBody)) {
        m_AnimBack = false;
        ClearAllTracks();
        PlayLoop(kTrackBody, TestName("w1_run"));
    }
}

void E_ClassGunnerBouncingBoss::AIUpdateMove() {
    m_ApplySpeed = true;
    m_FlipCountDown += engine::Time::fixedDeltaTime();
    if (!CheckCanMove()) return;
    TriggerGround* wall = m_WallCheck.Get();
    TriggerGround* ground = m_GroundCheck.Get();
    // Turns at a wall or where the ground ends. A missing sensor does not cause a turn, nor does
    // the boss turn while its speed is 0.
    if (((wall && wall->m_HasGround) || (ground && !ground->m_HasGround)) && GetMoveSpeed() != 0) ChangeMoveDirect();
    DoJumpUp();
    BaseAIUpdateMove();
    // During an attack both the facing and the body animation are left alone; WalkAnimAfterAttack
    // puts the walk back afterwards.
    if (m_Attacking) return;
    RefreshDirectToHero();
    WalkAnimStep();
}

// Unlike WalkAnimStep this sets the walk without looking at what is playing.
void E_ClassGunnerBouncingBoss::WalkAnimAfterAttack() {
    if (TargetBehindWalk()) {
        m_AnimBack = true;
        if (auto* state = GetAnimState()) state->SetEmptyAnimation(kTrackBody, 0);
        PlayLoop(kTrackBody, TestName("w1_runback"));
    } else {
        m_AnimBack = false;
        ClearAllTracks();
        PlayLoop(kTrackBody, TestName("w1_run"));
    }
}

void E_ClassGunnerBouncingBoss::OnAttackFinish() {
    E_GunBossBase::OnAttackFinish();
    WalkAnimAfterAttack();
    ShowAimLine(false);
}

void E_ClassGunnerBouncingBoss::SubControlBeforeShoot() {
    if (m_TurnOffAimLineBeforeShoot) ShowAimLine(false);
}

void E_ClassGunnerBouncingBoss::DoJumpUp() {
    // The distribution leaves out its upper end, so the limit is moved up to the next float to let
    // kJumpSpeedMax itself be drawn.
    m_JumpSpeed = std::uniform_real_distribution<float>(kJumpSpeedMin, std::nextafter(kJumpSpeedMax, 100.0f))(GameUtils::Random());
    E_GunBossBase::DoJumpUp();
}

// A placed object takes precedence over the bone, for the fire point and the gun direction alike.
engine::Vec2 E_ClassGunnerBouncingBoss::PointOf(const engine::Handle<engine::GameObject>& point,
                                                const engine::anim::Bone* bone) const {
    if (auto* object = point.Get()) return object->GetTransform()->GetPosition().xy();
    return BoneWorld(bone);
}

void E_ClassGunnerBouncingBoss::UpdateAiming() {
    E_GunBossBase::UpdateAiming();
    if (!m_IsAiming) return;
    // The pose is brought up to date before the points are read, otherwise the line would start
    // from where the gun was earlier.
    if (m_SkeletonAnim) m_SkeletonAnim->UpdateNow();
    const engine::Vec2 fire = PointOf(m_FirePoint, m_BoneFirePoint);
    ProjectionVec = PointOf(m_GunDirect, m_BoneGunDirect) - fire;
    // The start and direction are set anew on each call because AbsoluteAiming overwrites both
    // while it follows the bounces.
    startpoint = fire;
    ShowAimLine(true);
    // With the aim locked, the line keeps the points it was last given while the boss itself may
    // go on moving.
    if (!m_IsLockAim) AbsoluteAiming();
}

void E_ClassGunnerBouncingBoss::AbsoluteAiming() {
    m_LinePosList.clear();
    m_LinePosList.push_back(engine::Vec3(startpoint));
    PhysicsManager* physics = GetPhysicsManager();
    const engine::LayerMask ground = physics ? physics->m_LayerGround : engine::LayerMask::GetMask({"Ground"});
    // Casts one ray fewer than there are points, as the start is already in the list: 5 points
    // take 4 rays. A ray that meets nothing ends the line early.
    for (int i = 0; i <= m_AimLinePoints - 2; ++i) {
        const engine::RaycastHit2D hit = FirstHitLeaving(startpoint, ProjectionVec.Normalized(), ground);
        if (!hit) break;
        // Mirrors the direction about the surface and keeps its length: (1, -1) on a floor with
        // normal (0, 1) has a dot product of -1 and becomes (1, 1).
        ProjectionVec = ProjectionVec - hit.normal * (2 * engine::Vec2::Dot(ProjectionVec, hit.normal));
        startpoint = hit.point;
        // Only the first hit is kept as lastAim; the later bounces serve the drawn line.
        if (i == 0) lastAim = engine::Vec3(hit.point);
        m_LinePosList.push_back(engine::Vec3(hit.point));
    }
    if (auto* line = m_AimLine.Get()) line->SetPositions(m_LinePosList);
}

// --- GunMecha ------------------------------------------------------------------------------------------------

void E_ClassGunMecha::LoadWeaponConfig() {
    E_ClassGunnerBouncingBoss::LoadWeaponConfig();
    const std::shared_ptr<EnemyGunModel> configured = m_ZombieData ? m_ZombieData->m_Gun : nullptr;
    // A blank code means the third gun is a copy of the configured one, so changes to it do not
    // reach the shared data.
    m_Weapon3 = IsBlank(m_Weapon3NameCode) ? CopyOf(configured) : GameUtils::LoadEnemyGunModel(m_Weapon3NameCode);
}

void E_ClassGunMecha::LoadPrefabs() {
    E_ClassGunnerBouncingBoss::LoadPrefabs();
    // Without a code no bullet prefab is loaded for the third gun. LoadWeaponConfig must have run
    // by now, because the gun's type and name code are read here.
    if (!m_Weapon3 || m_Weapon3NameCode.empty()) return;
    const std::string type = m_Weapon3->GetGunTypeName();
    m_Weapon3Prefab = GameUtils::LoadPrefabEnemyBullet(type, m_Weapon3->m_NameCode, type);
    if (m_Weapon3Prefab) GamePrefabManager::CreateRecyleBin(m_Weapon3Prefab, kWeapon3Pool);
}

void E_ClassGunMecha::UpdateAI() {
    if (InGameManager::IS_SHOWING_POPUP_PERK) return;
    // The gun is drawn before the attack update, so an attack that starts in this step already has
    // its settings.
    DeciceAttack();
    E_ClassAttackFire::UpdateAI();
}

void E_ClassGunMecha::DeciceAttack() {
    // One draw holds until OnAttackFinish asks for another, so the gun cannot change in the middle
    // of an attack.
    if (!MakeDecision) return;
    // Both ends are included, so each of the three guns has the same chance and one can come up
    // twice running. The chosen settings are copied, which keeps the loaded guns unchanged if
    // customeConfig is altered.
    const int r = std::uniform_int_distribution<int>(0, 2)(GameUtils::Random());
    customeConfigExist = true;
    if (r == 1) {
        customeConfig = CopyOf(m_Weapon2);
        customeBulletPrefab = m_Weapon2Prefab;
    } else if (r == 2) {
        customeConfig = CopyOf(m_Weapon3);
        customeBulletPrefab = m_Weapon3Prefab;
    } else {
        customeConfig = CopyOf(m_CurGun);
        customeBulletPrefab = m_PrefabBullet;
    }
    MakeDecision = false;
}

void E_ClassGunMecha::OnAttackFinish() {
    E_ClassGunnerBouncingBoss::OnAttackFinish();
    MakeDecision = true;
}

void E_ClassGunMecha::DoJumpUp() {
    // Goes straight to E_GunBossBase, since the bouncing boss's version would replace this speed
    // with a random one.
    m_JumpSpeed = kJumpSpeed;
    E_GunBossBase::DoJumpUp();
}

// --- angle-spread shooters -------------------------------------------------------------------------------------

void E_AngleSpreadBoss::LoadPrefabs() {
    E_GunBossBase::LoadPrefabs();
    m_bulletAttack2Model = m_ZombieData ? GameUtils::LoadEnemyGunModel(m_ZombieData->m_Weapon2) : nullptr;
    m_PrefabBulletAttact2 = nullptr;
    if (m_bulletAttack2Model) {
        const std::string rifle = EnemyGunTypeText(EnemyGunType::Rifle);
        // The second bullet is looked up under the rifle type whatever type its gun has, so its
        // prefab must exist under that name.
        m_PrefabBulletAttact2 = GameUtils::LoadPrefabEnemyBullet(rifle, m_bulletAttack2Model->m_NameCode, rifle);
        if (m_PrefabBulletAttact2) GamePrefabManager::CreateRecyleBin(m_PrefabBulletAttact2, kSecondPool);
    }
    // The main gun is in place from the start, so both members hold something before the first
    // decision.
    customeConfig = m_CurGun;
    m_ChosenBulletPrefab = m_PrefabBullet;
}

void E_AngleSpreadBoss::UpdateWeapon() {
    ZombieController::UpdateWeapon();
    UpdateWeaponImage();
}

void E_AngleSpreadBoss::UpdateWeaponImage() { ShowGunImage(); }

void E_AngleSpreadBoss::OnPhysicsStep() {
    E_GunBossBase::OnPhysicsStep();
    if (!m_IsAiming) return;
    m_CurrentState = ZombieState::None;
    DoStartAim();
}

// While the perk popup shows, the body is taken out of the physics simulation as well, not just
// left without decisions; the first step after it puts the body back.
void E_AngleSpreadBoss::UpdateAI() {
    if (InGameManager::IS_SHOWING_POPUP_PERK) {
        SetSimulated(false);
        return;
    }
    SetSimulated(true);
    DeciceAttack();
    E_ClassAttackFire::UpdateAI();
}

void E_AngleSpreadBoss::DeciceAttack() {
    if (!MakeDecision) return;
    // Strict alternation, with 0 for the main gun and 1 for the second. The index moves only when
    // a decision is due, so it counts attacks and not steps.
    attackIndex = (attackIndex + 1) % 2;
    if (attackIndex == 0) {
        customeConfig = m_CurGun;
        m_ChosenBulletPrefab = m_PrefabBullet;
    } else {
        customeConfig = m_bulletAttack2Model;
        m_ChosenBulletPrefab = m_PrefabBulletAttact2;
    }
    customeConfigExist = true;
    MakeDecision = false;
}

void E_AngleSpreadBoss::OnAttackFinish() {
    E_GunBossBase::OnAttackFinish();
    MakeDecision = true;
}

// After the base step this corrects the walk animation alone. m_AnimBack remembers which walk is
// on, so each loop starts once, at the change, and runs on undisturbed.
void E_AngleSpreadBoss::AIUpdateMove() {
    E_GunBossBase::AIUpdateMove();
    if (m_Attacking) return;
    RefreshDirectToHero();
    if (TargetBehindWalk()) {
        if (!OnPlatform()) {
            if (JumpsInAir()) DoAnimJump();
            return;
        }
        if (m_AnimBack) return;
        m_AnimBack = true;
        ClearAllTracks();
        PlayLoop(kTrackBody, TestName(BackWalkAnim()));
    } else if (m_AnimBack) {
        m_AnimBack = false;
        ClearAllTracks();
        PlayLoop(kTrackBody, TestName("w1_run"));
    }
}

// Finishes at once, as the fan runs in a coroutine of its own; waiting for this routine therefore
// does not wait for the bullets.
engine::Routine E_AngleSpreadBoss::ISpawnBullet(FireDirect fireDirect) {
    SpawnBullet(fireDirect.m_FirePoint, engine::Vec3(fireDirect.m_GunDirect));
    SpawnVoltraneEffect(fireDirect);
    co_return;
}

void E_AngleSpreadBoss::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_ChosenBulletPrefab) return;
    // At most one fan runs at a time: a new shot ends whatever is left of the previous one.
    StopCoroutine(m_Fan);
    m_Fan = StartCoroutine(FanRoutine(posStart, targetPos));
}

engine::Routine E_AngleSpreadBoss::FanRoutine(engine::Vec2 start, engine::Vec3 target) {
    // Gun and prefab are held locally because the members can change while the routine waits, and
    // one fan must keep one set of settings.
    const std::shared_ptr<EnemyGunModel> gun = customeConfig ? customeConfig : m_CurGun;
    const std::shared_ptr<engine::ObjectTemplate> prefab = m_ChosenBulletPrefab;
    if (!gun) {
        // Closing the attack here lets the next decision be made; otherwise the boss would stay in
        // an attack that fires nothing.
        OnAttackFinish();
        co_return;
    }
    // With 5 bullets 10 degrees apart the fan runs from -20 to +20 degrees about the target
    // direction; a single bullet goes straight along it.
    const int n = gun->m_BulletsPerShot;
    const float delta = gun->m_BulletDeltaAngle;
    const engine::Vec2 v = target.xy() - start;
    // Turned clockwise by half the fan: the fan is symmetric about v.
    const engine::Vec2 first = MyUtils::RotateVector2(v, -delta * static_cast<float>(n - 1) / 2);
    engine::GameObject* aimAt = m_TargetAttack ? m_TargetAttack->GetGameObject() : nullptr;
    for (int batch = 1;; ++batch) {
        while (OnFreezing) co_await engine::NextFrame{};
        // Cleared for each batch, so bullets are tied together only within one fan. The first
        // bullet actually obtained becomes the host and each later one is passed to OnFanBullet
        // with it.
        E_BulletController* host = nullptr;
        for (int i = 0; i < n; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;  // a bullet falling due while frozen is dropped
            }
            const engine::Vec2 direction = MyUtils::RotateVector2(first, delta * static_cast<float>(i));
            if (E_BulletController* bullet = TakeBullet(prefab, gun, start)) {
                bullet->StartMove(engine::Vec3(start + direction), aimAt, true, false);
                if (!host) {
                    host = bullet;
                } else {
                    OnFanBullet(*bullet, host);
                }
            }
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds(gun->m_BulletDeltaTime);
        }
        // The sound follows the main gun's type even when the second gun fired.
        if (m_CurGun)
            if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyFire(static_cast<int>(m_CurGun->m_GunType));
        // A batch count of 0 fires one batch, just like 1. The attack is closed after m_Phase3 by
        // a delayed call, so the routine itself can end here.
        if (gun->m_BatchCount == 0 || batch >= gun->m_BatchCount) {
            Invoke("OnAttackFinish", gun->m_Phase3);
            co_return;
        }
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds(gun->m_BatchDelay);
    }
}

// --- LinkBoss --------------------------------------------------------------------------------------------------------

void E_ClassLinkBoss::LoadPrefabs() {
    E_AngleSpreadBoss::LoadPrefabs();
    if (m_PreBulletLinkCollision) GamePrefabManager::CreateRecyleBin(m_PreBulletLinkCollision, kLinkPool);
}

// Ties a later bullet of the fan to the host. Each later bullet points at the host, while the host
// keeps only the latest: with three bullets it ends up pointing at the third.
void E_ClassLinkBoss::OnFanBullet(E_BulletController& bullet, E_BulletController* host) {
    host->m_LinkBullet = true;
    host->m_BeHost = true;
    host->m_LinkedBullet = &bullet;
    bullet.m_LinkBullet = true;
    bullet.m_LinkedBullet = host;
    // The bullets stay linked even without the collision prefab; only the object between them is
    // left out.
    if (!m_PreBulletLinkCollision) return;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PreBulletLinkCollision, host->GetTransform()->GetPosition());
    if (!object) return;
    // The link component is expected on the first child of the pooled object, not on its root.
    // Without it the whole object goes back to the pool, so none is left lying in the room.
    engine::Transform* child = object->GetTransform()->ChildCount() > 0 ? object->GetTransform()->GetChild(0) : nullptr;
    auto* link = child ? child->GetGameObject()->GetComponent<E_BulletLinkCollision>() : nullptr;
    if (!link) {
        engine::ObjectPool::Instance().Return(object);
        return;
    }
    link->GetGameObject()->SetActive(true);
    link->m_MainBullet = host;
    link->m_InGameManager = GetInGameManager();
    // Both bullets refer to the same link, though on the host a later bullet's link replaces the
    // earlier one.
    host->m_LinkedCollision = link;
    bullet.m_LinkedCollision = link;
}

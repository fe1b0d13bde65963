// One shot's volley: main bullets side by side, side bullets outside them, back and vertical shots, a
// fan of spread bullets, delayed tails, the firecracker, the buckshot blast, the muzzle flash and the
// shell; the damage of a bullet, the fire direction, and the frag and reflection request queues.
#include <algorithm>
#include <cmath>

#include "app/SoundManager.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "app/GameSetting.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "run/InGameManager.h"
#include "weapons/BulletController.h"

namespace {
constexpr float kMinAimDistanceSq = 16;   // a marker nearer than 4 units to the muzzle is not aimed at
// Multiplies the short muzzle-to-gun vector, so that without a usable marker the aim point lies
// far out on the barrel's line.
constexpr float kFarAhead = 10000;
constexpr float kBulletLife = 2;
constexpr float kSpawnBackIntoBarrel = 0.25f;
constexpr float kMainBulletGap = 0.5f;
constexpr float kSideBulletDamage = 0.2f, kSpreadBulletDamage = 0.75f, kTailBulletDamage = 0.9f;
// The fan's whole angle in degrees: 3 spread bullets give 3 * 7.5 + 75 = 97.5.
constexpr float kSpreadBaseWidth = 75, kSpreadWidthPerBullet = 7.5f;
// Distances, not times: each is divided by the bullet speed to get a delay, so 2.5 units at speed
// 20 is a wait of 0.125 seconds.
constexpr float kTailStepDistance = 2.5f, kFireCrackerDelayDistance = 3;
constexpr float kFragRayLength = 40;
constexpr int kBuckShotPool = 5;

// Positive degrees turn counterclockwise: {1, 0} by 90 becomes {0, 1}. The length of the vector is
// kept.
engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float a = degrees * engine::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Guards the divisions that turn a distance into a delay. A speed of zero or less counts as 1, so
// a tail step then takes 2.5 seconds.
float SafeSpeed(float speed) {
    return speed > 0 ? speed : 1;
}

// Bullets are launched once the bullet's contact code is linked into the game.
// One pooled bullet of the template at the position, under the play scene's bullet parent.
BulletController* TakeBullet(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 position) {
    // A missing template gives null instead of an error, so callers can pass optional templates
    // and only have to test the result.
    if (!prefab) return nullptr;
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(prefab, {position.x, position.y, 0}, InGameManager::GetBulletParent());
    BulletController* bullet = object ? object->GetComponent<BulletController>() : nullptr;
    // An object without the component goes back to the pool at once, as the caller gets null and
    // could not return it.
    if (object && !bullet) {
        engine::LogError("Bullet template '{}' has no bullet", prefab->GetName());
        engine::ObjectPool::Instance().Return(object);
    }
    return bullet;
}

// The bullet takes the hero, its services and the hero's managers.
void HandOver(BulletController& bullet, HeroController& hero, engine::Vec2 position) {
    bullet.m_Hero = &hero;
    bullet.m_InGameManager = hero.GetInGameManager();
    bullet.m_GamePrefabManager = hero.GetGamePrefabManager();
    bullet.m_Soundconfig = hero.GetSoundConfig();
    bullet.GetTransform()->SetPosition({position.x, position.y, 0});
    // Looked up only when the handle is empty, as it is after SpawnBuckShotBullet has dropped it.
    if (!bullet.m_RB) bullet.m_RB = bullet.GetGameObject()->GetComponent<engine::Rigidbody2D>();
}


// Accepts null because DoSpawnBullet returns null when the weapon or the template is missing.
void MarkFirstOfRound(BulletController* bullet) {
    if (bullet) bullet->IS_FIRST_OF_ROUND = true;
}
}  // namespace

// ---------------------------------------------------------------- the bullet routine

engine::Routine HeroController::ISpawnBullet(WeaponHandSide side) {
    // The shared pointer keeps this gun alive over the waits below. Bullet count and delay stay
    // those of this gun for the whole volley, while SpawnBullet reads m_CurrentWeapon afresh for
    // each position.
    std::shared_ptr<WeaponModel> gun = m_CurrentWeapon;
    if (!gun) co_return;
    const float delta = gun->m_DeltaTimeBullet;
    // False asks for the true muzzle, not the point pulled back into the barrel, since this one
    // places the flash.
    const FireDirect fd = GetFireDirect(false, side);
    SpawnVoltraneEffect(fd);
    if (HeroLinks::HandlerIsAutoAim(m_HeroControlEventHandler.Get()))
        m_OnShoot.Invoke();
    else
        m_OnAimShoot.Invoke();
    const int count = gun->m_BulletsPerShot;
    for (int i = 0; i < count; ++i) {
        // The counter is not reset here, so it runs on from shot to shot. With
        // m_CountSpecialBullet at 5 and 3 bullets per shot, counting from zero, the second bullet
        // of the second shot is special. The test for more than 0 also keeps the remainder from
        // dividing by zero.
        ++m_CountBulletShoot;
        if (gun->m_CountSpecialBullet > 0 && m_CountBulletShoot % gun->m_CountSpecialBullet == 0)
            SpawnSpecialBullet(i, side);
        else
            SpawnNormalBullet(i, side);
        // With no delay all bullets leave together and one sound covers them; with a delay each
        // bullet has its own.
        if ((delta > 0 || i == 0) && m_CurSoundWeapon)
            if (SoundManager* player = GetSoundManager()) player->PlaySound(m_CurSoundWeapon, false, 1);
        // No wait follows the last bullet, so the routine ends as soon as that one is fired.
        if (delta > 0 && i + 1 < count) co_await engine::WaitForSeconds(delta);
    }
}

void HeroController::SpawnNormalBullet(int index, WeaponHandSide side) {
    SpawnBullet(index, m_PrefabMainBullet, side, false);
}

void HeroController::SpawnSpecialBullet(int index, WeaponHandSide side) {
    TemplatePtr special = HeroLinks::SpecialTemplateOf(m_PrefabMainBullet);
    // Leaves before the forced crit is armed; otherwise the flag would stay set and pass to a
    // later normal bullet.
    if (!special) return;
    // Must be set before SpawnBullet, which reads the flag, clears it and raises the crit chance
    // to 1.
    m_IsForceCrit = true;
    SpawnBullet(index, special, side, true);
    SpawnVoltraneEffectSpecial(side);
}

// ---------------------------------------------------------------- one bullet position

void HeroController::SpawnBullet(int index, const TemplatePtr& prefab, WeaponHandSide side, bool isSpecial) {
    // Runs for each bullet position, because a volley with delays can outlive the hero, his weapon
    // or his data.
    if (m_CurrentState == HeroState::Die || !m_CurrentWeapon || !m_HeroDataCurrent) return;
    const WeaponModel& gun = *m_CurrentWeapon;
    FireDirect fd = GetFireDirect(true, side);
    const engine::Vec2 F = fd.m_FirePoint;
    // P is a point in the world, not a direction. This default is used unless the marker below
    // qualifies.
    engine::Vec2 P = F + (fd.m_GunDirect - F) * kFarAhead;
    // The marker takes over only when it holds a target, that target is not the default one, and
    // it is at least 4 units from the muzzle (16 is the square). Closer in, a small move of the
    // marker would swing the angle widely.
    if (m_AimTarget && m_AimTarget->HasTarget() &&
        !IsDefaultAimTarget(HeroLinks::AimControllerTarget(m_AimController.Get()))) {
        const engine::Vec2 marker = m_AimTarget->GetTransform()->GetPosition().xy();
        if ((marker - F).SqrLength() >= kMinAimDistanceSq) P = marker;
    }
    // The final aim point replaces the bone's point before the direction is stored and m_OnAttack
    // is raised, so both fireDirect and the buckshot below work with the aim really used.
    fd.m_GunDirect = P;
    fireDirect = fd;
    m_OnAttack.Invoke();
    m_CountTimeIdle = 0;

    const engine::Vec2 D = P - F;
    engine::Vec2 T;
    // Bullets fired together share m_Accurency as the total angle of an even fan. With 3 bullets
    // and 20 degrees the step is 10, and indexes 0, 1 and 2 turn by -10, 0 and 10. A single bullet
    // gets step 0, which avoids dividing by zero and keeps it on the aim line.
    if (gun.m_DeltaTimeBullet <= 0) {
        const int n = gun.m_BulletsPerShot;
        const float step = n >= 2 ? gun.m_Accurency / static_cast<float>(n - 1) : 0;
        T = F + Rotate(D, (static_cast<float>(index) - static_cast<float>(n - 1) / 2) * step);
    } else {
        // Bullets fired one after another scatter at random instead. The target moves by up to
        // tan(m_Accurency) * m_Range: 5 degrees and range 10 give about 0.87 units.
        const engine::Vec2 scatter = HeroLinks::RandomInsideUnitCircle();
        T = F + D + scatter * (std::tan(gun.m_Accurency * engine::kDeg2Rad) * gun.m_Range);
    }

    const float dam = GetDamBullet(isSpecial);
    float critChance = m_HeroDataCurrent->m_CritChance;
    // The flag is used up here, so it raises the crit chance for this bullet position only and the
    // next one is back to the hero's own chance.
    if (m_IsForceCrit) {
        m_IsForceCrit = false;
        critChance = 1;
    }
    const float critValue = m_HeroDataCurrent->m_Crit;
    if (gun.m_Stat_DamShotRange > 0) SpawnBuckShotBullet(fd);
    StartCoroutine(SpawnMainBullet(prefab, F, T, index, dam, critChance, critValue));
    if (gun.m_Stat_TailBulletCount > 0) StartCoroutine(ISpawnMainTailBullet(F, T));

    const bool tails = gun.m_Stat_TailBulletCount > 0;
    // Fires one extra bullet and, if the gun has tails, starts a tail routine toward the same
    // target. It captures locals by reference, so it must not be kept or called after this
    // function returns.
    auto spawnExtra = [&](WeaponModel::BulletPositionType type, engine::Vec2 target) {
        MarkFirstOfRound(DoSpawnBullet(prefab, type, F, target, dam, critChance, critValue, 0, 0));
        if (tails) StartCoroutine(ISpawnTailBullet(prefab, target));
    };
    if (gun.m_Stat_BackShot) spawnExtra(WeaponModel::BulletPositionType::backshot_bullet, F + Rotate(D, 180));
    // Both directions are at right angles to the aim, not to the ground: aiming straight right
    // sends one bullet up and one down.
    if (gun.m_Stat_VerticalShot) {
        spawnExtra(WeaponModel::BulletPositionType::vertical_bullet, F + Rotate(D, 90));
        spawnExtra(WeaponModel::BulletPositionType::vertical_bullet, F + Rotate(D, -90));
    }
    const int spread = gun.m_Stat_SpreadBulletCount;
    if (spread > 0) {
        // For 3 bullets the width is 97.5, so the first is turned by +48.75 and the step is 48.75:
        // the bullets leave at +48.75, 0 and -48.75 degrees.
        const float width = static_cast<float>(spread) * kSpreadWidthPerBullet + kSpreadBaseWidth;
        const engine::Vec2 first = Rotate(D, width / 2);
        // A single spread bullet flies straight along the aim; more fan out from +W/2 to -W/2.
        const float step = spread > 1 ? width / static_cast<float>(spread - 1) : 0;
        std::vector<engine::Vec2> targets;
        for (int j = 0; j < spread; ++j) {
            const engine::Vec2 dir = spread > 1 ? Rotate(first, -static_cast<float>(j) * step) : D;
            const engine::Vec2 target = F + dir;
            targets.push_back(target);
            // Spread bullets carry three quarters of the damage and no crit chance, even when this
            // position was forced to crit.
            BulletController* bullet =
                DoSpawnBullet(m_PrefabSpreadBullet, WeaponModel::BulletPositionType::spread_bullet, F, target,
                              dam * kSpreadBulletDamage, 0, 0, 0, 0);
            if (j == 0) MarkFirstOfRound(bullet);
        }
        // One routine serves the whole fan, so a tail step reads the muzzle once and fires at each
        // stored target. These tails use the template of this shot, not the spread template.
        if (tails) StartCoroutine(ISpawnTailBullet(prefab, targets));
    }
    if (ActivateFireCracker) {
        const int every = HeroLinks::FireCrackerEvery(m_FireCrackerPrefab);
        // Counts main bullets, not shots, and the count carries over between calls. With every = 2
        // and 4 main bullets, one position starts two firecrackers. An interval of 0 starts none.
        for (int m = 0; m < gun.m_Stat_MainBulletCount; ++m) {
            ++m_CountBulletFireCracker;
            if (every > 0 && m_CountBulletFireCracker % every == 0) StartCoroutine(ISpawnFireCrackerBullet(F, T));
        }
    }
    m_OnUpdateCurrentWeaponStats.Invoke(m_CurrentWeapon);
}

// Lays out one row of main bullets, then the side bullets outside it. ISpawnMainTailBullet also
// comes through here, so changes to the row apply to tails as well.
engine::Routine HeroController::SpawnMainBullet(TemplatePtr prefab, engine::Vec2 spawn, engine::Vec2 target, int index,
                                                float dam, float critChance, float critValue) {
    std::shared_ptr<WeaponModel> gun = m_CurrentWeapon;
    if (!gun || !m_HeroDataCurrent) co_return;
    const engine::Vec2 u = (target - spawn).Normalized();
    // Even a main bullet count of zero fires one bullet.
    const int M = std::max(gun->m_Stat_MainBulletCount, 1);
    // Half the row's width, counted in gaps. For 3 bullets h is 1, so they sit 0.5 to one side, in
    // the middle and 0.5 to the other side; for 2 bullets h is 0.5 and the offsets are 0.25 each
    // way.
    const float h = static_cast<float>(M) * 0.5f - 0.5f;
    for (int b = 0; b < M; ++b) {
        const engine::Vec2 side = Rotate(u, b < M / 2 ? -90.0f : 90.0f);
        const engine::Vec2 offset = side * std::abs((static_cast<float>(b) - h) * kMainBulletGap);
        // Head shot and freeze chances go only to the first bullet of the row at index 0; the
        // others get 0, so extra bullets do not multiply these chances.
        const bool lead = b == 0 && index == 0;
        // Spawn point and target move by the same offset, which keeps the paths of the row
        // parallel instead of meeting at the target.
        BulletController* bullet = DoSpawnBullet(
            prefab, WeaponModel::BulletPositionType::main_bullet, spawn + offset, target + offset, dam, critChance,
            m_HeroDataCurrent->m_Crit, lead ? gun->m_Stat_HeadShotChance : 0, lead ? gun->m_Stat_FreezeChange : 0);
        if (index == 0) MarkFirstOfRound(bullet);
    }
    (void)critValue;
    // One shell for the whole row, however many bullets it has.
    SpawnCartouche();
    // Side bullets come only after this wait, so hero data has to be tested again below;
    // DoSpawnBullet does the same for the weapon.
    co_await engine::WaitForEndOfFrame();
    const int N = gun->m_Stat_SideBulletCount;
    for (int e = 0; e < N; ++e) {
        // The sign of a pushes each side bullet outward by the half width h. With 3 main bullets
        // (h = 1) and 2 side bullets, a is -0.25 and 0.25, which becomes 1.25 on each side, beyond
        // the outermost main bullets at 0.5.
        const float a = (static_cast<float>(e) - (static_cast<float>(N) * 0.5f - 0.5f)) * kMainBulletGap;
        const float s = a >= 0 ? 1.0f : -1.0f;
        const engine::Vec2 side = Rotate(u, e < N / 2 ? -90.0f : 90.0f);
        const engine::Vec2 offset = side * std::abs(a + s * std::abs(h));
        DoSpawnBullet(m_PrefabSideBullet, WeaponModel::BulletPositionType::side_bullet, spawn + offset,
                      target + offset, dam * kSideBulletDamage, critChance,
                      m_HeroDataCurrent ? m_HeroDataCurrent->m_Crit : 0, 0, 0);
    }
}

// The common path for hero bullets other than frags and buckshot: take one from the pool, give it
// the gun's data, override what differs for this bullet, then launch it. Returns null if nothing
// could be fired.
BulletController* HeroController::DoSpawnBullet(const TemplatePtr& prefab, WeaponModel::BulletPositionType type,
                                                engine::Vec2 spawn, engine::Vec2 target, float dam, float critChance,
                                                float critValue, float headShotChance, float freezeChance) {
    if (!m_CurrentWeapon) return nullptr;
    BulletController* bullet = TakeBullet(prefab, spawn);
    if (!bullet) return nullptr;
    WeaponModel& copy = bullet->SetWeaponData(*m_CurrentWeapon);
    // These values are written after SetWeaponData, because they replace what the gun supplied.
    copy.m_Dmg = dam;
    copy.m_Stat_HeadShotChance = headShotChance;
    copy.m_Stat_FreezeChange = freezeChance;
    copy.m_PositionType = type;
    HandOver(*bullet, *this, spawn);
    if (copy.m_IsBoomAtShoot || m_CurrentWeapon->m_Stat_BoomAtImpact) bullet->m_PrefabCritBullet = m_PrefabCritBullet;
    bullet->m_CritChance = critChance;
    bullet->m_CritValue = critValue;
    const engine::Vec3 to{target.x, target.y, 0};
    // With an enemy target the bullet gets its transform along with the aim point; without one it
    // gets only the point and a life of 2 seconds. Gun data, hero and crit values are all set
    // before either call.
    if (HasEnemyTarget())
        bullet->StartMove(m_CurAimTarget->GetTransform(), to);
    else
        bullet->StartMove(to, kBulletLife, true);
    return bullet;
}

// ---------------------------------------------------------------- tails and firecracker

engine::Routine HeroController::ISpawnMainTailBullet(engine::Vec2 /*spawn*/, engine::Vec2 /*target*/) {
    std::shared_ptr<WeaponModel> gun = m_CurrentWeapon;
    if (!gun) co_return;
    // The delay is the time a bullet needs for 2.5 units, so the rows follow one another at about
    // that distance whatever the speed.
    const float step = kTailStepDistance / SafeSpeed(gun->m_BulletSpeed);
    // Taken once, before the first wait: a later change of health does not alter these tails. The
    // factor does not build up, so the third tail has 0.9 of the damage just like the first.
    const float dam = GetDamBullet(false) * kTailBulletDamage;
    for (int k = 0; k < gun->m_Stat_TailBulletCount; ++k) {
        co_await engine::WaitForSeconds(step);
        // Tested again after each wait, since the hero may have died or lost his data meanwhile.
        if (m_CurrentState == HeroState::Die || !m_HeroDataCurrent) co_return;
        // Muzzle and direction are read anew, so this row goes where the gun points now and not to
        // the target of the original shot.
        const FireDirect fd = GetFireDirect(true, WeaponHandSide::All);
        // Each tail is a full row with its own side bullets and shell. Index 0 makes its first
        // bullet a lead bullet again, with the head shot and freeze chances.
        StartCoroutine(SpawnMainBullet(m_PrefabMainBullet, fd.m_FirePoint, fd.m_GunDirect, 0, dam,
                                       m_HeroDataCurrent->m_CritChance, m_HeroDataCurrent->m_Crit));
    }
}

// Not a coroutine itself: it wraps the single target in a list and hands back the routine of the
// version below.
engine::Routine HeroController::ISpawnTailBullet(TemplatePtr prefab, engine::Vec2 target) {
    return ISpawnTailBullet(std::move(prefab), std::vector<engine::Vec2>{target});
}

// Template and targets are taken by value because the coroutine outlives the call; references to
// the locals of SpawnBullet would dangle after the first wait.
engine::Routine HeroController::ISpawnTailBullet(TemplatePtr prefab, std::vector<engine::Vec2> targets) {
    std::shared_ptr<WeaponModel> gun = m_CurrentWeapon;
    if (!gun) co_return;
    const float step = kTailStepDistance / SafeSpeed(gun->m_BulletSpeed);
    const float dam = GetDamBullet(false) * kTailBulletDamage;
    for (int k = 0; k < gun->m_Stat_TailBulletCount; ++k) {
        co_await engine::WaitForSeconds(step);
        if (m_CurrentState == HeroState::Die || !m_HeroDataCurrent) co_return;
        const FireDirect fd = GetFireDirect(true, WeaponHandSide::All);
        // Unlike the main tails, these keep the targets of the original shot and take only the
        // muzzle from the present moment.
        for (const engine::Vec2& target : targets)
            DoSpawnBullet(prefab, WeaponModel::BulletPositionType::tail_bullet, fd.m_FirePoint, target, dam,
                          m_HeroDataCurrent->m_CritChance, m_HeroDataCurrent->m_Crit, 0, 0);
    }
}

// Fires one tail at once, with the same damage factor as the routines but no delay.
void HeroController::SpawnTail(const TemplatePtr& prefab, engine::Vec2 target) {
    if (!m_CurrentWeapon || !m_HeroDataCurrent) return;
    const FireDirect fd = GetFireDirect(true, WeaponHandSide::All);
    DoSpawnBullet(prefab, WeaponModel::BulletPositionType::tail_bullet, fd.m_FirePoint, target,
                  GetDamBullet(false) * kTailBulletDamage, m_HeroDataCurrent->m_CritChance, m_HeroDataCurrent->m_Crit,
                  0, 0);
}

engine::Routine HeroController::ISpawnFireCrackerBullet(engine::Vec2 /*spawn*/, engine::Vec2 target) {
    std::shared_ptr<WeaponModel> gun = m_CurrentWeapon;
    if (!gun || !m_FireCrackerPrefab) co_return;
    // Damage is fixed when the shot is fired, while crit values are read at launch. The tail
    // factor does not apply here.
    const float dam = GetDamBullet(false);
    // 3 units at speed 20 make a wait of 0.15 seconds.
    co_await engine::WaitForSeconds(kFireCrackerDelayDistance / SafeSpeed(gun->m_BulletSpeed));
    if (m_CurrentState == HeroState::Die || !m_HeroDataCurrent) co_return;
    const FireDirect fd = GetFireDirect(true, WeaponHandSide::All);
    BulletController* bullet =
        DoSpawnBullet(m_FireCrackerPrefab, WeaponModel::BulletPositionType::special_bullet, fd.m_FirePoint, target,
                      dam, m_HeroDataCurrent->m_CritChance, m_HeroDataCurrent->m_Crit, 0, 0);
    if (!bullet) co_return;
    WeaponModel& copy = *bullet->m_WeaponData;
    // Takes ground reflection, splitting, homing and turning away from this one bullet, so the
    // gun's upgrades for them do not carry over to the firecracker.
    copy.m_Stat_GroundReflect = 0;
    bullet->m_Reflectable = false;
    bullet->m_ReflectCount = 1;
    copy.m_Stat_SplitAtImpact = false;
    bullet->ActivateHoming = false;
    copy.m_Stat_AngleVelocity = 0;
    // DoSpawnBullet has already called StartMove with the gun's speed, so both speed fields are
    // replaced afterwards and RequestVelovity is raised.
    bullet->m_BulletSpeed = bullet->m_FireCrackerBulletSpeed;
    copy.m_BulletSpeed = bullet->m_FireCrackerBulletSpeed;
    bullet->RequestVelovity = true;
}

// ---------------------------------------------------------------- buckshot

void HeroController::LoadPrefabBuckShot() {
    // The template is loaded only once, but every call with a template registers it with the pool.
    if (!m_PrefabBuckShot) m_PrefabBuckShot = HeroLinks::LoadBuckShotTemplate();
    if (m_PrefabBuckShot) engine::ObjectPool::Instance().Register(m_PrefabBuckShot, kBuckShotPool);
}

// The point-blank blast of a gun with a shot range: a still, bodiless bullet parked at the muzzle.
void HeroController::SpawnBuckShotBullet(const FireDirect& fd) {
    // Loads on first use. If loading fails, TakeBullet gets a null template and the blast is
    // simply left out.
    if (!m_PrefabBuckShot) LoadPrefabBuckShot();
    if (!m_CurrentWeapon) return;
    BulletController* bullet = TakeBullet(m_PrefabBuckShot, fd.m_FirePoint);
    if (!bullet) return;
    // Has to come before the body is switched off below, since this call is what fills an empty
    // m_RB.
    HandOver(*bullet, *this, fd.m_FirePoint);
    WeaponModel& copy = bullet->SetWeaponData(*m_CurrentWeapon);
    copy.m_PositionType = WeaponModel::BulletPositionType::start_shoot;
    copy.m_Stat_HeadShotChance = 0;
    copy.m_Stat_FreezeChange = 0;
    copy.m_BulletSpeed = 0;
    // The stat is a bonus on top of normal damage: 0.5 gives 1.5 times the damage.
    copy.m_Dmg = GetDamBullet(false) * (m_CurrentWeapon->m_Stat_DamShotRange + 1);
    bullet->m_CritChance = 0;
    if (bullet->m_PhysicCollider) bullet->m_PhysicCollider->SetEnabled(false);
    // Simulation is turned off before the handle is dropped; the other way round the body could no
    // longer be reached through it.
    if (bullet->m_RB) bullet->m_RB->SetSimulated(false);
    bullet->m_RB.Reset();
    bullet->m_TargetMove = m_AimTarget ? m_AimTarget->GetGameObject() : nullptr;
    // As a child of the hero the blast moves along with him. The position is set after the change
    // of parent, so it ends up on the muzzle.
    bullet->GetTransform()->SetParent(GetTransform(), true);
    bullet->GetTransform()->SetPosition({fd.m_FirePoint.x, fd.m_FirePoint.y, 0});
}

// ---------------------------------------------------------------- damage and direction

float HeroController::GetDamBullet(bool /*isSpecial*/) {
    if (!m_HeroDataCurrent) return 0;
    float dam = m_HeroDataCurrent->m_Dmg;
    const float maxHP = m_HeroData ? m_HeroData->m_HP : 0;
    const float hp = m_HeroDataCurrent->m_HP;
    // Berserk grows with lost health: at 25 of 100 HP and a stat of 0.5 the factor is 1 + 0.75 *
    // 0.5 = 1.375. The test of maxHP prevents a division by zero.
    if (m_HeroDataCurrent->m_Stat_DamBerserk > 0 && maxHP > 0)
        dam *= 1 + (1 - hp / maxHP) * m_HeroDataCurrent->m_Stat_DamBerserk;
    // Needs exactly full health, where the berserk factor is 1, so the two bonuses never add up.
    if (ActivatePowerTripper && hp == maxHP) dam += dam * PowerTripperDamRate;
    return dam;
}

// The bones give the muzzle and a point ahead of it; without a skeleton the hero's fire point node (or
// the hero itself) and its facing stand in.
FireDirect HeroController::GetFireDirect(bool forSpawn, WeaponHandSide /*side*/) {
    FireDirect fd;
    engine::anim::SkeletonAnimation* skeleton = m_SkeletonAnim.Get();
    // Both bone names are needed; with only one set, muzzle and direction both come from the
    // fallback.
    const bool bones = skeleton && skeleton->GetSkeleton() && !m_BoneFirePoint.empty() && !m_BoneGunDirect.empty();
    if (bones) {
        fd.m_FirePoint = skeleton->BoneWorldPosition(m_BoneFirePoint);
        fd.m_GunDirect = skeleton->BoneWorldPosition(m_BoneGunDirect);
    } else {
        fd.m_FirePoint = m_FirePoint ? m_FirePoint->GetTransform()->GetPosition().xy() : Position2D();
        // m_GunDirect is a point here too, one unit ahead of the muzzle on the side the hero
        // faces.
        fd.m_GunDirect = fd.m_FirePoint + engine::Vec2{DirectSign(m_TowardDirect), 0};
    }
    // Pulls only the muzzle back along the barrel's line: from (5, 2) with the gun point at (6, 2)
    // it becomes (4.75, 2). The gun point stays, so the direction does not change.
    if (forSpawn) {
        const engine::Vec2 back = (fd.m_FirePoint - fd.m_GunDirect).Normalized();
        fd.m_FirePoint = fd.m_FirePoint + back * kSpawnBackIntoBarrel;
    }
    return fd;
}

// ---------------------------------------------------------------- muzzle flash and shell

void HeroController::SpawnVoltraneEffect(const FireDirect& fd) {
    if (!CheckCanSpawnVoltrane() || !m_PrefabVoltrane || !m_CurrentWeapon) return;
    HeroLinks::StartMuzzle(m_PrefabVoltrane, *this, fd, m_CurrentWeapon->m_BulletColor);
}

void HeroController::SpawnVoltraneEffectSpecial(WeaponHandSide side) {
    // Does not ask CheckCanSpawnVoltrane, so a special bullet's flash can show where the normal
    // one is held back.
    if (!m_PrefabVoltraneSpecial || !m_CurrentWeapon) return;
    HeroLinks::StartMuzzle(m_PrefabVoltraneSpecial, *this, GetFireDirect(false, side), m_CurrentWeapon->m_BulletColor);
}

void HeroController::SpawnCartouche() {
    if (!m_CartoucheSmall) return;
    // Shells leave from the hit box, or from the hero's position when there is none.
    const engine::Vec2 from = m_HitBox ? m_HitBox->GetTransform()->GetPosition().xy() : Position2D();
    HeroLinks::EjectShell(m_CartoucheSmall, from, m_TowardDirect);
}

// ---------------------------------------------------------------- frag and reflection queues

namespace {

// Appends to a chained queue of requests (each links to its next), with `current` the head and `last`
// the latest request added.
template <typename Request>
void AppendRequest(std::shared_ptr<Request>& current, std::shared_ptr<Request>& last,
                   const std::shared_ptr<Request>& request) {
    if (!request) return;
    if (!current) {
        current = request;
        // For a lone request this is normally null. Adding A, B and C gives: A is head with no
        // last, B hangs on A and becomes last, C hangs on B.
        last = request->m_NextRequest;
        return;
    }
    // A head without a successor takes the request directly, which is why last may be null while
    // only one is queued.
    if (!current->m_NextRequest)
        current->m_NextRequest = request;
    else if (last)
        last->m_NextRequest = request;
    last = request;
}

}  // namespace

void HeroController::AddSpawnFragRequest(const std::shared_ptr<FragSplitModel>& request) {
    AppendRequest(m_CurrentSplitModel, m_NextSplitModel, request);
}

void HeroController::AddReflectionRequest(const std::shared_ptr<ReflectionRequestModel>& request) {
    AppendRequest(m_CurrentReflectionModel, m_NextReflectionModel, request);
}

engine::Routine HeroController::SpawnFragAll() {
    while (true) {
        m_FragSpawnOn = m_FragSpawnOnWork = true;
        // Every way through the loop must reach a wait, or it would spin forever within one frame.
        if (!m_CurrentSplitModel) {
            co_await engine::WaitForFixedUpdate();
            continue;
        }
        // At most two requests per pass, so a burst of six is spread over three passes.
        for (int handled = 0; handled < 2 && m_CurrentSplitModel; ++handled) {
            std::shared_ptr<FragSplitModel> before = m_CurrentSplitModel;
            if (before->m_ColEnum == FragSplitModel::ColEnum::Enemy)
                DoSpawnFragEnemy();
            else
                DoSpawnFragGround();
            // An unchanged head means the handler returned without removing it, which also happens
            // without a current weapon. The request is tried again on the next pass.
            if (m_CurrentSplitModel == before) break;  // no frag template: the request stays
        }
        co_await engine::WaitForEndOfFrame();
    }
}

// One frag: its own gun copy carries the frag damage and range, flying as any hero bullet.
BulletController* HeroController::LaunchFrag(engine::Vec2 from, engine::Vec2 target, float requestDam) {
    BulletController* frag = TakeBullet(m_PrefabFragBullet, from);
    if (!frag || !m_CurrentWeapon) return frag;
    const WeaponModel& gun = *m_CurrentWeapon;
    WeaponModel& copy = frag->SetWeaponData(gun);
    copy.m_NameCode = gun.m_NameCode;
    // A share of the damage in the request: a stat of 0.3 and a request of 100 give 30.
    copy.m_Dmg = gun.m_Stat_FragImpactDam * requestDam;
    copy.m_Range = gun.m_SubRange;
    copy.m_CollideWithGround = true;
    // Frags fly at this fixed speed, not the gun's; range, pierce and ground reflection come from
    // the gun's separate frag values.
    copy.m_BulletSpeed = 20;
    copy.m_PositionType = WeaponModel::BulletPositionType::frag_bullet;
    copy.m_Stat_Pierce = gun.m_Shrapnel_Pierce_Count;
    copy.m_Stat_GroundReflect = gun.m_Shrapnel_Ground_Reflect;
    HandOver(*frag, *this, from);
    frag->StartMove(engine::Vec3{target.x, target.y, 0}, kBulletLife, true);
    return frag;
}

void HeroController::DoSpawnFragGround() {
    const std::shared_ptr<FragSplitModel> request = m_CurrentSplitModel;
    if (!request || !m_CurrentWeapon) return;
    // Returns without taking the request off the queue, which SpawnFragAll recognises by the
    // unchanged head.
    if (!m_PrefabFragBullet) {
        engine::LogError("Hero has no frag bullet template for main bullet '{}'",
                         m_PrefabMainBullet ? m_PrefabMainBullet->GetName() : std::string("none"));
        return;
    }
    const engine::Vec2 dir{request->m_MoveDir.x, request->m_MoveDir.y};
    // The ray is needed for the normal of the surface that was hit, since the frags fan out from
    // that surface.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(request->m_SpawnPosition, dir.Normalized(), kFragRayLength, m_LayerGround);
    if (hit) {
        // Starts along the surface and turns away from it. On flat ground with both frag counts at
        // 3, base points right and the step is 45, so frags leave at 45, 90 and 135 degrees, none
        // of them along the ground.
        const engine::Vec2 base = Rotate(hit.normal, -90);
        const float step = 180.0f / static_cast<float>(m_CurrentWeapon->m_Stat_FragImpactCount + 1);
        for (int f = 1; f <= request->m_FragNumber; ++f) {
            const engine::Vec2 target =
                request->m_SpawnPosition + Rotate(base, static_cast<float>(f) * step) * m_CurrentWeapon->m_SubRange;
            LaunchFrag(request->m_SpawnPosition, target, request->m_Dam);
        }
    }
    // Reached also when the ray finds no ground: the request then makes no frags but still makes
    // way for the next.
    m_CurrentSplitModel = request->m_NextRequest;
    // Once the queue is empty the last pointer is cleared too, or it would keep a finished request
    // alive.
    if (!m_CurrentSplitModel) m_NextSplitModel.reset();
}

void HeroController::DoSpawnFragEnemy() {
    const std::shared_ptr<FragSplitModel> request = m_CurrentSplitModel;
    if (!request || !m_CurrentWeapon) return;
    if (!m_PrefabFragBullet) {
        engine::LogError("Hero has no frag bullet template for main bullet '{}'",
                         m_PrefabMainBullet ? m_PrefabMainBullet->GetName() : std::string("none"));
        return;
    }
    // At least 1, as the next line divides by it.
    const int number = std::max(request->m_FragNumber, 1);
    const float step = 180.0f / static_cast<float>(number);
    const engine::Vec2 dir{request->m_MoveDir.x, request->m_MoveDir.y};
    // The fan is centred on the bullet's direction: for 3 frags the step is 60 and the first is
    // turned by +60, followed by 0 and -60. The number of frags launched comes from the weapon,
    // the angles from the request.
    const engine::Vec2 first = Rotate(dir, step * static_cast<float>(number - 1) / 2);
    for (int f = 0; f < m_CurrentWeapon->m_Stat_FragEnemyImpactCount; ++f) {
        const engine::Vec2 target = request->m_SpawnPosition + Rotate(first, -static_cast<float>(f) * step);
        BulletController* frag =
            LaunchFrag(request->m_SpawnPosition, target, request->m_Dam);
        HeroLinks::ProtectFromFrag(request->m_DamagedZombie, frag);
    }
    m_CurrentSplitModel = request->m_NextRequest;
    if (!m_CurrentSplitModel) m_NextSplitModel.reset();
}

void HeroController::ClearFragSpawnThread() {
    // Both ends are dropped, since either pointer alone would keep requests alive. SpawnFragAll
    // never ends by itself and has to be stopped here.
    m_CurrentSplitModel.reset();
    m_NextSplitModel.reset();
    if (m_FragRoutine.IsRunning()) StopCoroutine(m_FragRoutine);
    m_FragSpawnOn = false;
}

void HeroController::ClearReflectionRequest() {
    m_CurrentReflectionModel.reset();
    m_NextReflectionModel.reset();
    m_ReflectionOn = false;
}

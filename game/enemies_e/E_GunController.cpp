// Gunners with weapon images: the gun picture, gun-typed animations, the aiming line, the attack that
// waits for a clear line of sight; the yeti's splitting bullets; the snowman's stamp and snowball.
#include "enemies_e/E_GunController.h"

#include "app/GameConfigManager.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/EnemyEquipManager.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"
#include "weapons/DamModel.h"

#include <algorithm>
#include <cctype>

namespace {
// SetLockAim picks between these two: the line is drawn fully once the aim is locked and at half
// strength before that.
constexpr float kLockedOpacity = 1, kAimingOpacity = 0.5f;
constexpr int kWeapon3Pool = 100;

// An empty text counts as blank too, because all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for the negative values a plain char can hold.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

// --- gunner ------------------------------------------------------------------------------------------------

void E_GunController::OnCreate() {
    E_ClassMoveRunPatrol::OnCreate();
    if (!m_AimingLine) return;
    // SetLockAim turns the line on for snipers and rockets, so after creation theirs is visible at
    // half opacity. Other guns get it hidden explicitly, since SetLockAim leaves their line's
    // active state alone.
    SetLockAim(false);
    if (!m_IsShowAimLine) ShowAimLine(false);
}

void E_GunController::LoadConfig() {
    E_ClassMoveRunPatrol::LoadConfig();
    // Read after the base call, so the flag follows the gun the base has left in m_CurGun. Without
    // a gun the type is None and the line stays off.
    const EnemyGunType type = m_CurGun ? m_CurGun->m_GunType : EnemyGunType::None;
    m_IsShowAimLine = type == EnemyGunType::Sniper || type == EnemyGunType::Rocket;
}

void E_GunController::ResetData() {
    E_ClassMoveRunPatrol::ResetData();
    // A sequence flag left standing would make AIUpdateAttack return early and the enemy would not
    // attack again.
    m_OnAttackSequence = false;
    if (m_AimingLine && m_IsShowAimLine) {
        // The order counts: SetLockAim(false) shows the line as a side effect, so hiding it has to
        // come second.
        SetLockAim(false);
        ShowAimLine(false);
    }
}

void E_GunController::UpdateWeapon() {
    E_ClassMoveRunPatrol::UpdateWeapon();
    if (m_CurGun && m_CurGun->m_GunType != EnemyGunType::None && m_CurGun->m_GunType != EnemyGunType::Default)
        UpdateWeaponImage();
}

void E_GunController::UpdateWeaponImage() {
    if (m_IgnoreGun || m_InitedPrefabSkin.empty() || m_InitedPrefabSkin == "default" || !m_CurGun) return;
    auto sprite = GameUtils::LoadEnemyGunSprite(m_CurGun->GetGunTypeName(), m_CurGun->m_NameCode);
    // The body image and the equipment manager are independent and either may be absent; both get
    // the same sprite so they cannot disagree.
    if (auto* image = m_ImgGun.Get()) image->SetSprite(sprite);
    if (auto* equip = m_EquipManager.Get())
        equip->Equip(std::make_shared<EnemyEquipAsset>(EnemyGearType::Weapon, m_CurGun->m_NameCode, sprite));
}

// Builds the name from the gun type's number and falls back to the rifle set. For type 3 and "run"
// it tries "w3_run", then returns "w1_run" if the skeleton lacks it. With the test flag on, an
// existing "w3_run_2" wins over both. The rifle name is returned without checking that it exists.
std::string E_GunController::GetAnimByGunType(const std::string& anim) {
    const std::string rifle = "w1_" + anim;
    if (m_IgnoreGunTypeOnAnim) return rifle;
    const int type = m_CurGun ? static_cast<int>(m_CurGun->m_GunType) : 1;
    std::string name = "w" + std::to_string(type) + "_" + anim;
    if (GameConfigManager::getInstance().CF_TEST_ANIM_ENEMY && HasAnim(name + "_2")) name += "_2";
    // Most skeletons animate only the rifle set: another gun type's set is optional.
    return HasAnim(name) ? name : rifle;
}

void E_GunController::DoStartAim() {
    E_ClassMoveRunPatrol::DoStartAim();
    if (m_AimingLine && m_IsShowAimLine) ShowAimLine(true);
}

void E_GunController::DoEndAim() {
    E_ClassMoveRunPatrol::DoEndAim();
    if (m_AimingLine && m_IsShowAimLine) ShowAimLine(false);
}

void E_GunController::SetLockAim(bool isLock) {
    // The lock state is stored even when there is no line to draw, so the aim can be locked on
    // enemies without one.
    m_IsLockAim = isLock;
    auto* line = m_AimingLine.Get();
    if (!line) return;
    if (m_IsShowAimLine) ShowAimLine(true);
    line->SetOpacity(isLock ? kLockedOpacity : kAimingOpacity);
}

void E_GunController::ShowAimLine(bool show) {
    if (auto* line = m_AimingLine.Get()) line->GetGameObject()->SetActive(show);
}

void E_GunController::AIUpdateAttack() {
    if (IsDie() || !CheckCanMove() || !IS_ALIVE || IS_SLEEPING) return;
    // A cooldown of zero or less switches this attack off altogether, rather than making it fire
    // on each step.
    if (!m_ZombieData || m_ZombieData->m_CoolDownATK <= 0) return;
    // The timer stands still only while a sequence is running with m_ActivateLineOfside set.
    // Otherwise it counts on, even during an attack. At a step of 0.02 s, a cooldown of 2 s is
    // reached after about 100 steps.
    if (!(m_ActivateLineOfside && m_OnAttackSequence)) deltaTimeAttack += engine::Time::fixedDeltaTime();
    // One line-of-sight watch per attack sequence: a blocked line keeps the one watch testing, it never
    // starts another watch per physics step.
    if (deltaTimeAttack < m_ZombieData->m_CoolDownATK || m_Attacking || m_OnAttackSequence) return;
    // From here the flag blocks further watches until OnAttackFinish or ResetData clears it, or
    // ClearToEngare finds that the attack was refused.
    m_OnAttackSequence = true;
    m_LineOfSideRoutine = StartCoroutine(LineOfSideChecking());
}

void E_GunController::ClearToEngare() {
    E_ClassMoveRunPatrol::ClearToEngare();
    // DoAttack returns nothing, so m_Attacking is how its outcome is read; an override has to set
    // it when it accepts the attack, as the snowman's does.
    DoAttack();
    // An attack the fire range (or a missing target) refused is tried again by the next watch.
    if (!m_Attacking) m_OnAttackSequence = false;
}

void E_GunController::OnAttackFinish() {
    m_OnAttackSequence = false;
    E_ClassMoveRunPatrol::OnAttackFinish();
}

// --- yeti ----------------------------------------------------------------------------------------------------

void E_ClassYeti::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (!bullet) return;
    bullet->StartMove(targetPos, TargetObject(), m_Weapon2, m_Weapon2Prefab, GetGameObject());
}

// --- snowman ---------------------------------------------------------------------------------------------------

void E_ClassSnowMen::OnCreate() {
    E_ClassYeti::OnCreate();
    // Set after the base call, so it stops UpdateWeaponImage from this point on; an image update
    // during the base's creation still sees the template's value.
    m_IgnoreGun = true;
}

void E_ClassSnowMen::LoadPrefabs() {
    // The config is loaded first because the prefab is loaded only when a config was found. If
    // either name is blank, ISnowball passes the null pointers on to the bullet.
    if (!IsBlank(m_Weapon3ConfigName)) m_Weapon3Config = GameUtils::LoadEnemyGunModel(m_Weapon3ConfigName);
    if (!IsBlank(m_Weapon3PrefabName) && m_Weapon3Config) {
        m_Weapon3Prefab = GameUtils::LoadPrefabEnemyBullet("Default", m_Weapon3PrefabName, "Default");
        if (m_Weapon3Prefab) GamePrefabManager::CreateRecyleBin(m_Weapon3Prefab, kWeapon3Pool);
    }
    E_ClassYeti::LoadPrefabs();
}

void E_ClassSnowMen::InitAnim() {
    E_ClassYeti::InitAnim();
    auto* state = GetAnimState();
    if (!state) return;
    // Running this again without removing the earlier listener would handle each event twice, so
    // one stamp would deal its damage twice.
    if (m_SnowEventListener >= 0) state->RemoveListener(m_SnowEventListener);
    engine::Handle<E_ClassSnowMen> self(this);
    m_SnowEventListener = state->AddEventListener([self](engine::anim::TrackEntry&, const engine::anim::Event& event) {
        auto* snowman = self.Get();
        if (!snowman) return;
        if (event.name == "earthshaker") snowman->CreateAOEDmg();
        // The event only raises a flag; ISnowball, which holds the ball, sees it on a later
        // physics step and does the throwing.
        if (event.name == "snowball") snowman->m_StartThrow = true;
    });
}

void E_ClassSnowMen::Appear() {
    // DoWeaponOff clears all tracks, so here, in DoIdle and in DoAnimMove it must run before the
    // base, or it would wipe the animation the base has just started.
    DoWeaponOff();
    E_ClassYeti::Appear();
}

void E_ClassSnowMen::DoIdle(bool isForce) {
    DoWeaponOff();
    E_ClassYeti::DoIdle(isForce);
}

void E_ClassSnowMen::DoAnimMove() {
    DoWeaponOff();
    E_ClassYeti::DoAnimMove();
}

void E_ClassSnowMen::OnAttackFinish() {
    E_ClassYeti::OnAttackFinish();
    if (auto* effect = AOEEffect.Get()) effect->GetGameObject()->SetActive(false);
}

void E_ClassSnowMen::DoWeaponOff() {
    ClearAllTracks();
    PlayLoop(kTrackAttack, "weapon_off");
}

void E_ClassSnowMen::DoAttack() {
    if (m_CurrentState == ZombieState::Attack || IsDie() || IS_SLEEPING || !CheckCanMove() || !IS_ALIVE ||
        !m_TargetAttack)
        return;
    DecideAttack();
    deltaTimeAttack = 0;
    m_Attacking = true;
}

void E_ClassSnowMen::DecideAttack() {
    SetVelocity({0, 0});
    CAN_MOVE = false;
    const float dx = m_TargetAttack->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x;
    SetDirectToward(dx >= 0 ? MoveDirect::Right : MoveDirect::Left, true);
    HeroController* hero = m_Hero.Get();
    HeroHitboxController* hitBox = hero ? hero->m_HitBox.Get() : nullptr;
    // Without a hitbox the offset is 1000 units, far beyond the stamp's range, so the snowball is
    // chosen.
    const engine::Vec2 toHero = hitBox ? hitBox->GetTransform()->GetPosition().xy() - Position() : engine::Vec2{1000, 0};
    // The square of the distance against the radius itself: the stamp is for a hero very close by.
    if (toHero.SqrLength() < m_DamRadius) {
        // With the default radius of 8 the stamp starts below about 2.83 units: at 2.5 the square
        // is 6.25 and it stamps, at 3 it is 9 and it throws. The end of this attack is scheduled
        // in CreateAOEDmg, so the animation has to carry the "earthshaker" event.
        ClearAllTracks();
        DoWeaponOff();
        PlayOnce(kTrackAttack, "earthshaker");
        return;
    }
    Invoke("DoAnimCreateSnowBall", 0.05f);
    m_SpawnBulletRoutine = StartCoroutine(ISnowball());
}

void E_ClassSnowMen::CreateAOEDmg() {
    if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyBoom();
    InGameManager* manager = InGameManager::getInstance();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    HeroHitboxController* hitBox = hero ? hero->m_HitBox.Get() : nullptr;
    if (auto* effect = AOEEffect.Get(); effect && AOESpawn) {
        const engine::Vec3 at = AOESpawn->GetTransform()->GetPosition();
        effect->GetTransform()->SetPosition({at.x, at.y - 1.5f, at.z});
        // Activated before playing because OnAttackFinish leaves the effect inactive after each
        // attack.
        effect->GetGameObject()->SetActive(true);
        effect->Play();
    }
    if (hitBox) {
        const engine::Vec2 d = hitBox->GetTransform()->GetPosition().xy() - Position();
        // Here the radius is squared, so the blast reaches a full 8 units by default, and a hero
        // who backs off from 2 to 6 units during the wind-up is still hit.
        if (d.SqrLength() <= m_DamRadius * m_DamRadius) {
            DamModel dam;
            dam.m_DamType = DamType::Melee;
            dam.m_DamTypeByRange = DamTypeByRange::AOE;
            dam.m_Knockback = 0;
            dam.m_Dam = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_DamMelee : 0;
            dam.m_ImpactDirect = d;
            // A hitbox was found only through the manager and its hero, so both are non-null in
            // this block.
            dam.m_InstanceID = manager->GenDamInstanceID();
            hero->DoHitted(dam, this);
        }
    }
    // Outside the hitbox test, so the attack also ends when there is no hero to hit.
    Invoke("OnAttackFinish", m_CurGun ? m_CurGun->m_Phase3 : 0);
}

void E_ClassSnowMen::DoAnimCreateSnowBall() {
    ClearAllTracks();
    DoWeaponOff();
    PlayOnce(kTrackAttack, "snowball");
}

engine::Routine E_ClassSnowMen::ISnowball() {
    if (!m_PrefabBullet) co_return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, BoneWorld(m_BoneFirePoint));
    if (!bullet) co_return;
    bullet->HideImpactParticle();
    // The ball may disappear while it is held, so it is looked up again on each step and the
    // routine ends if it is gone.
    engine::Handle<E_BulletController> ball(bullet);
    bullet->GetTransform()->SetLocalScale({0.1f, 0.1f, 1});
    float growth = 0;
    for (;;) {
        co_await engine::WaitForFixedUpdate();
        while (OnFreezing) co_await engine::NextFrame();
        E_BulletController* held = ball.Get();
        if (!held) co_return;
        SetVelocity({0, 0});
        growth += engine::Time::fixedDeltaTime();
        const engine::Vec2 hand = BoneWorld(m_BoneFirePoint);
        held->GetTransform()->SetPosition(engine::Vec3(hand));
        // The size grows linearly with the time held and has no upper limit: 0.125 s gives scale
        // 1, 0.5 s gives 4. Time spent frozen is not counted, because the wait above comes before
        // the growth.
        held->GetTransform()->SetLocalScale({kSnowballGrowth * growth, kSnowballGrowth * growth, 1});
        if (!m_StartThrow) continue;
        if (auto* target = m_TargetAttack.Get()) {
            const float dx = target->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x;
            SetDirectToward(dx >= 0 ? MoveDirect::Right : MoveDirect::Left, true);
        }
        held->StartMove(engine::Vec3(hand), TargetObject(), m_Weapon2, m_Weapon2Prefab, m_Weapon3Config, m_Weapon3Prefab,
                        GetGameObject());
        // Left set, the flag would release the next snowball on its first step, before it had
        // grown.
        m_StartThrow = false;
        Invoke("OnAttackFinish", m_CurGun ? m_CurGun->m_Phase3 : 0);
        co_return;
    }
}

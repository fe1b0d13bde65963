// What the perks of a run do to the hero: the two stat tables (hero and gun), the effects of a kill, a
// hit count, a room clear and a bullet kill, the aura shield, the picked-up items, and the companions
// and extra guns that perks bring along.
#include <algorithm>
#include <cmath>

#include "app/GameConfigManager.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkStatSupport.h"
#include "weapons/AOEDamFX.h"
#include "weapons/GunDPS.h"

namespace {
constexpr float kSpeedUpSeconds = 1.5f;
constexpr float kHideAuraShieldDelay = 0.5f;
// The health item restores 30% of maximum HP but at least 500: a maximum of 1000 gives 300 and is
// lifted to 500, while a maximum of 3000 gives 900.
constexpr float kItemHPShare = 0.3f, kItemHPFloor = 500;
// The first portion lands at once and the other seven follow a quarter of a second apart, so the
// whole heal takes about 1.75 seconds.
constexpr int kItemHPTicks = 8;
constexpr float kItemHPTickSeconds = 0.25f;
constexpr float kItemSpeedBonus = 0.5f, kItemSpeedSeconds = 10;
constexpr int kPoolSoul = 50, kPoolXmasTree = 5, kPoolFireCracker = 5, kPoolBlizzard = 20;
constexpr float kXmasTreeSeconds = 3.5f;

const char* const kSoulPath = "Prefabs/GamePlay/Characters/CommonEffect/FX_SoulPrefab";
const char* const kPetHolderPath = "Prefabs/GamePlay/Characters/CommonEffect/PetPositionController";
const char* const kDragonPath = "Prefabs/GamePlay/Characters/Pet/FrostWyvern/FrostWyvern";
const char* const kSnowEyePath = "Prefabs/GamePlay/Characters/CommonEffect/PerkSnowEye";
const char* const kXmasTreePath = "Prefabs/GamePlay/Characters/CommonEffect/XmasTree";
const char* const kFireCrackerPath = "Prefabs/GamePlay/Characters/CommonEffect/bullet_PerkFireCracker";
const char* const kBlizzardPath = "Prefabs/GamePlay/Bullets/WeaponBlizzard/bullet_WeaponBlizzard2nd";

// Perk values are floats even where a count is meant. The cast cuts toward zero, so 2.9 becomes 2
// and -0.5 becomes 0.
int Whole(float v) { return static_cast<int>(v); }

using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
// A failed load is logged and comes back as null, so callers test the result before they pool or
// instantiate it.
TemplatePtr LoadTemplate(const char* path) {
    TemplatePtr found = engine::Resources::Load<engine::ObjectTemplate>(path);
    if (!found) engine::LogError("Template missing: {}", path);
    return found;
}

// The returned template is dropped on purpose. The getter runs when the perk is taken, so the
// request does not have to wait for the first kill, when SpawnFX_AOE asks the same getter for its
// blast.
void MakeReady(TemplatePtr (GamePrefabManager::*getter)(const std::string&), const char* name) {
    if (GamePrefabManager* prefabs = GamePrefabManager::getInstance()) (prefabs->*getter)(name);
}

void MakeDamFXReady(const char* effect) {
    if (GamePrefabManager* prefabs = GamePrefabManager::getInstance()) prefabs->GetPrefabDamFX(effect, false);
}

// Falls back to the enemy's own position when its hit box no longer exists. The enemy itself must
// be alive, which DoEffectPerkZombieDie checks before this is reached.
engine::Vec3 HitBoxPosition(ZombieController* enemy) {
    engine::GameObject* box = enemy->m_HitBox.Get();
    return box ? box->GetTransform()->GetPosition() : enemy->GetTransform()->GetPosition();
}
}  // namespace

// ---------------------------------------------------------------- applying a perk

void HeroController::ApplyPerk(const std::shared_ptr<PerkModel>& perk) {
    if (!perk) return;
    // Instant perks take effect below but are not remembered. The list holds a clone rather than
    // the object that was passed in.
    if (!perk->m_IsInstant) m_ListPerks.push_back(perk->Clone());
    // The main stat goes first, so where both stats assign the same field, the sub stat wins.
    // Either may be null, which the two apply methods check for. UpdateHP runs once, after both
    // have changed the tables.
    DoApplyPerk(perk->m_MainStat.get());
    DoApplyPerk(perk->m_SubStat.get());
    UpdateHP();
}

// Each stat is offered to both tables, and no kind is handled by both switches; the one that
// doesn't know it falls to its default. A new kind therefore needs a case in just one of them, or
// it does nothing. The resets below run even for a null stat.
void HeroController::DoApplyPerk(const PerkStatSupportModel* stat) {
    ApplyPerkHeroStats(stat);
    ApplyPerkBullet(stat);
    // The frag switch that the shrapnel and frag perks set stays set for the run (control stopping and
    // death clear it); only the frag routine and the reflection switch are reset here.
    if (m_FragRoutine.IsRunning()) StopCoroutine(m_FragRoutine);
    m_ReflectionOn = false;
}

void HeroController::UpdateHeroStats() { UpdateHP(); }

// The boost goes into the running values and the base values alike. Several methods copy or
// compute from the base table, so a boost to the running values alone would be missed there.
void HeroController::ApplyBoost(const EquipmentStat& stat) {
    if (m_HeroDataCurrent) m_HeroDataCurrent->ApplyBoost(stat);
    if (m_HeroData) m_HeroData->ApplyBoost(stat);
}

PerkStatSupport HeroController::SupportTypeOf(const PerkStatSupportModel& stat) {
    return stat.m_SupportType;
}

void HeroController::ApplyPerkHeroStats(const PerkStatSupportModel* stat) {
    if (!stat || !m_HeroDataCurrent || !m_HeroData) return;
    HeroModel& cur = *m_HeroDataCurrent;
    HeroModel& base = *m_HeroData;
    const float v = stat->m_SupportValue;
    using S = PerkStatSupport;
    switch (SupportTypeOf(*stat)) {
        case S::aoe_1_damage: cur.m_Stat_AOEDmg *= 1 + v; break;
        case S::aoe_2_damage_over_time: cur.m_Stat_AOEDmgDPS *= 1 + v; break;
        case S::aoe_armor: cur.m_Stat_AOEArmor += v; break;
        case S::armor: cur.m_Stat_Armor += v; break;
        // The base damage is raised first and then copied, because DoStartShoot reloads the
        // running damage from the base. A raise of the running value alone would be lost at the
        // next start of shooting. Base 100 with v = 0.5 gives 150 in both tables.
        case S::attack_damage:
            base.m_Dmg *= 1 + v;
            cur.m_Dmg = base.m_Dmg;
            if (GameDataManager* run = GetGameDataManager()) run->OnHero_ChangeDMG(cur.m_Dmg);
            break;
        // This changes the gun although it sits in the hero switch, and it needs a current weapon.
        // GetFirePeriod takes the inverse: a rate of 2 with v = 0.25 becomes 2.5, which shortens
        // the period from 0.5 to 0.4 seconds.
        case S::attack_rate:
            if (m_CurrentWeapon) m_CurrentWeapon->m_Rate *= 1 + v;
            break;
        case S::bonus_exp: cur.m_Stat_BonusEXP += v; break;
        case S::bonus_healing: cur.m_Stat_BonusHealing += v; break;
        case S::crit_chance: cur.m_CritChance += v; break;
        // The base HP serves as the maximum, so the heal is a share of it, enlarged by the healing
        // bonus and cut to a whole number. A maximum of 1000, v = 0.25 and a bonus of 0.5 give
        // 375.
        case S::current_hp: SetHPChange(std::trunc(base.m_HP * v * (1 + cur.m_Stat_BonusHealing)), true, true); break;
        case S::dodge_chance: cur.m_Stat_DodgeChance += v; break;
        case S::gem_drop_chance: cur.m_Stat_GemDropChance += v; break;
        case S::gravity_scale_jump: m_GravityScaleJump *= v; break;
        // Just the maximum in the base table grows here; UpdateHP, called at the end of ApplyPerk,
        // follows up on it.
        case S::hp_max: base.m_HP *= 1 + v; break;
        // The count replaces the old one in both tables, so two perks of 2 still give 2 jumps.
        case S::jump_count:
            base.m_JumpCount = Whole(v);
            cur.m_JumpCount = Whole(v);
            break;
        // The height is worked out from the configured value each time, so repeated perks replace
        // one another instead of compounding. CalcJumpSpeed has to follow, since it must see the
        // new height.
        case S::jump_height:
            m_JumpHeightBase = v * GetGameConfigManager()->CF_JUMP_HEIGHT;
            CalcJumpSpeed();
            break;
        case S::move_speed:
            // The factor is held at 1 or more, so a negative value can't slow the hero: v = -0.2
            // leaves the speed as it was. The member m_MoveSpeed is a copy and has to be refreshed
            // with it.
            cur.m_MoveSpeed *= std::max(1 + v, 1.0f);
            m_MoveSpeed = cur.m_MoveSpeed;
            if (m_FXSpeedUp) HeroLinks::PlayFor(m_FXSpeedUp.Get(), kSpeedUpSeconds);
            break;
        case S::shop_price_reduce: cur.m_Stat_ShopPriceReduce += v; break;
        case S::size_scale:
            // The scale is absolute, not relative to the present size: 1.5 applied twice stays
            // 1.5.
            cur.m_Stat_SizeScale = v;
            GetTransform()->SetLocalScale({v, v, v});
            break;
        case S::stealth_duration: cur.m_Stat_Invincible += v; break;
        case S::wall_hug: cur.m_Stat_WallHug += v; break;
        case S::life_steal:
            ActivateLifeSteal = true;
            cur.m_Stat_Lifesteal += v;
            break;
        case S::flame_thrower:
            cur.m_Stat_FlameThrowerDmg += v;
            EquipFireThrowerGun();
            break;
        case S::enemy_bullet_speed: cur.m_Stat_EnemyBulletSpeed = v; break;
        // For the five kill_aoe stats the value doubles as the switch: DoEffectPerkZombieDie_AOE
        // spawns a blast for each one above zero.
        case S::kill_aoe_electric:
            cur.m_Stat_KillFX_AOE_Electric = v;
            MakeReady(&GamePrefabManager::GetPrefabAOEDamFX, "Electric");
            break;
        case S::kill_aoe_fire:
            cur.m_Stat_KillFX_AOE_Fire = v;
            MakeReady(&GamePrefabManager::GetPrefabAOEDamFX, "Fire");
            MakeDamFXReady("Fire");
            break;
        case S::kill_aoe_ice:
            cur.m_Stat_KillFX_AOE_Ice = v;
            MakeReady(&GamePrefabManager::GetPrefabAOEDamFX, "Ice");
            MakeDamFXReady("Ice");
            break;
        case S::kill_aoe_poison:
            cur.m_Stat_KillFX_AOE_Poison = v;
            MakeReady(&GamePrefabManager::GetPrefabAOEDamFX, "Poison");
            MakeDamFXReady("Poison");
            break;
        case S::kill_aoe_normal:
            cur.m_Stat_KillFX_AOE = v;
            MakeReady(&GamePrefabManager::GetPrefabAOEDamFX, "Normal");
            break;
        case S::focus_shot: cur.m_Stat_FocusShot = v; break;
        case S::hit_mark: cur.m_Stat_HitMark = v; break;
        case S::more_coin: cur.m_Stat_BonusGold += v; break;
        case S::melee_armor: cur.m_Stat_MeleeArmor += v; break;
        case S::adrenaline: cur.m_Stat_Adrenaline += v; break;
        case S::jetpack: cur.m_Stat_Jetpack += v; break;
        case S::band_aid: cur.m_Stat_BandAid += v; break;
        // From here on many perks pair an Activate flag with a value of their own. The flag gates
        // the effect elsewhere in the class, so both have to be set together.
        case S::stress_shot:
            ActivateStressShot = true;
            StressShotReduceRate = v;
            break;
        case S::power_tripper:
            ActivatePowerTripper = true;
            PowerTripperDamRate = v;
            break;
        case S::absorb:
            ActivateAbsord = true;
            AbsorbHPRate = v;
            break;
        case S::acid_shot:
            ActivateAcidShot = true;
            InstantKillActivateAmount = v;
            break;
        case S::wrath:
            ActivateWrath = true;
            WrathDamRate = v;
            break;
        case S::gutsy_shot:
            ActivateGutsyShot = true;
            GutsyShotKnockBackRate = v;
            break;
        case S::revenge: ActivateRevengeShot = true; break;
        case S::personal_shield:
            ActivatePersonalShield = true;
            PersonalShieldExistTime = v;
            break;
        case S::aura_shield:
            ActivateAuraShield = true;
            AuraShieldCountCondition = v;
            break;
        // SisuCount is set to 1, not increased, so taking the perk again refills the single use
        // and does not stack a second one.
        case S::sisu:
            ActivateIzanami = true;
            SisuCount = 1;
            SisuOnCondition = v;
            break;
        case S::titan_mode:
            ActivateTitan = true;
            if (m_LowPositionBox) m_LowPositionBox->SetActive(true);
            break;
        case S::turtle:
            ActivateTurtle = true;
            TitanDamReduce = v;
            break;
        case S::homing_shot: ActivateHomingShot = true; break;
        case S::gambit: ActivateGambit = true; break;
        // The latest value goes to BloodLustRate while the hero table keeps the sum, and
        // BloodLustHeal uses the sum: perks of 0.01 and 0.02 heal at 0.03. The flag must be set
        // before SoulInitialize, which tests it before loading; the companion and gun perks below
        // follow the same order.
        case S::bloodlust:
            ActivateBloodLust = true;
            BloodLustRate = v;
            cur.m_Stat_BloodLustRate += v;
            SoulInitialize();
            break;
        case S::dragoncompanion:
            ActivateDragonCompanion = true;
            cur.m_Stat_DragonCompanionRate = v;
            DragonCompanionInitialize();
            break;
        case S::snoweye:
            ActivateSnowEye = true;
            cur.m_Stat_SnowEyeDamRate += v;
            SnowEyeInit();
            break;
        case S::merryxmas:
            ActivateMerryXmas = true;
            XmasTreeInit();
            break;
        case S::firecracker:
            ActivateFireCracker = true;
            FireCrackerGun();
            break;
        case S::glaciershot:
            ActivateGlacierShot = true;
            BlizzardGun();
            break;
        case S::crit_value: cur.m_Crit += v; break;
        case S::dam_berserk: cur.m_Stat_DamBerserk += v; break;
        case S::gravity_scale_fall_after_jump: m_GravityScaleFallJump *= v; break;
        default: break;
    }
}

// Gun stats are written straight into the model of the weapon held at this moment. Without a
// weapon the stat is dropped, not saved for later.
void HeroController::ApplyPerkBullet(const PerkStatSupportModel* stat) {
    if (!stat || !m_CurrentWeapon) return;
    WeaponModel& gun = *m_CurrentWeapon;
    const float v = stat->m_SupportValue;
    using S = PerkStatSupport;
    switch (SupportTypeOf(*stat)) {
        case S::angle_velocity: gun.m_Stat_AngleVelocity += v; break;
        // The on/off stats take any positive value as on. Since they assign, a later perk with
        // zero or less switches the feature off again.
        case S::boom_at_impact: gun.m_Stat_BoomAtImpact = v > 0; break;
        case S::bounce_check: gun.m_Stat_BounceCheck += Whole(v); break;
        case S::bullet_speed: gun.m_BulletSpeed *= 1 + v; break;
        case S::back_shot: gun.m_Stat_BackShot = v > 0; break;
        case S::vertical_shot: gun.m_Stat_VerticalShot = v > 0; break;
        case S::frag_damage: gun.m_Stat_FragImpactDam += v; break;
        case S::ground_reflect: gun.m_Stat_GroundReflect = Whole(v); break;
        // The ramp is rebuilt from the summed chance, with its inverse as the second parameter: a
        // chance of 0.05 gives 20, and another 0.05 brings the sum to 0.1 and the parameter down
        // to 10. HitCount copes with the ramp being absent.
        case S::head_shot_chance: {
            ActivateHeadshot = true;
            gun.m_Stat_HeadShotChance += v;
            m_HeadShotDefaultRate = gun.m_Stat_HeadShotChance;
            // No chance left (a negative perk value) gives no ramp at all rather than one of endless length.
            if (gun.m_Stat_HeadShotChance > 0)
                m_HeadShotEquation = std::make_shared<ParabolEquation>(1.0f, 1.0f / gun.m_Stat_HeadShotChance);
            else
                m_HeadShotEquation.reset();
            break;
        }
        case S::main_bullet_count: gun.m_Stat_MainBulletCount = Whole(v); break;
        case S::piercing: gun.m_Stat_Pierce += Whole(v); break;
        // This assigns, whereas side_bullet_count_2 further down adds, so the order of perks
        // matters: 2 and then +1 gives 3, but +1 and then 2 gives 2.
        case S::side_bullet_count: gun.m_Stat_SideBulletCount = Whole(v); break;
        case S::bullet_size_overtime: gun.m_Stat_BulletSizeOvertime += v; break;
        case S::boomerang_bullet: gun.m_Stat_Boomerang = v > 0; break;
        case S::bullet_electric:
            gun.m_Stat_FXElectric += v;
            if (GamePrefabManager* prefabs = GetGamePrefabManager()) {
                prefabs->GetPrefabElectric();
                prefabs->GetPrefabElectricDamFX();
            }
            break;
        // Both kinds feed one fire stat and add up, as the three poison kinds do below.
        case S::bullet_fire:
        case S::napalm_shot:
            gun.m_Stat_FXFire += v;
            MakeDamFXReady("Fire");
            break;
        case S::bullet_ice:
            gun.m_Stat_FXIce += v;
            MakeDamFXReady("Ice");
            break;
        case S::bullet_poison:
        case S::venom_shot:
        case S::toxic_shot:
            gun.m_Stat_FXPoison += v;
            MakeDamFXReady("Poison");
            break;
        case S::snow_ball_effect: gun.m_Stat_SnowBall = v; break;
        // The shrapnel and frag_count stats fill separate counters but share m_FragSpawnOn, so
        // either one is enough to turn it on.
        case S::shrapnel_shot:
            gun.m_Stat_FragEnemyImpactCount = Whole(v);
            m_FragSpawnOn = true;
            break;
        case S::Shrapnel_pierce: gun.m_Shrapnel_Pierce_Count = Whole(v); break;
        case S::Shrapnel_bounce: gun.m_Shrapnel_Ground_Reflect = Whole(v); break;
        case S::sustained_fire:
            gun.m_BulletDeltaTimeReduce = v;
            ActivateSustainedFire = true;
            break;
        case S::side_bullet_count_2: gun.m_Stat_SideBulletCount += Whole(v); break;
        case S::freeze_shot: gun.m_Stat_FreezeChange += v; break;
        case S::bullet_aoe_electric: gun.m_Stat_FXAOEElectric += v; break;
        case S::tail_bullet_count: gun.m_Stat_TailBulletCount = Whole(v); break;
        case S::spread_bullet_count: gun.m_Stat_SpreadBulletCount += Whole(v); break;
        case S::dam_short_range:
            gun.m_Stat_DamShotRange += v;
            LoadPrefabBuckShot();
            break;
        case S::split_at_impact: gun.m_Stat_SplitAtImpact = v > 0; break;
        case S::frag_count:
            gun.m_Stat_FragImpactCount = Whole(v);
            m_FragSpawnOn = true;
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- on a kill

void HeroController::DoEffectPerkZombieDie(ZombieController* enemy) {
    // The helpers below dereference the enemy and the hero tables without checking again, so this
    // guard has to stay ahead of them.
    if (!engine::Object::IsAlive(enemy) || !m_HeroDataCurrent || !m_HeroData) return;
    DoEffectPerkZombieDie_AOE(enemy);
    if (ActivateAbsord) {
        // The gain is computed once, from the maximum before the raise, so the maximum and the
        // current HP are given the same amount: a rate of 0.01 at 1000 HP adds 10 to both. The
        // next kill starts from 1010, so the growth compounds.
        const float gain = AbsorbHPRate * m_HeroData->m_HP;
        m_HeroData->m_HP += gain;
        SetHPChange(gain, true, true);
    }
    KillCount();
}

// One kill can set off several blasts, one for each stat above zero. The position is read once,
// before the first of them, so they share the same spot.
void HeroController::DoEffectPerkZombieDie_AOE(ZombieController* enemy) {
    const HeroModel& cur = *m_HeroDataCurrent;
    const engine::Vec3 at = HitBoxPosition(enemy);
    const std::pair<float, DamEffect> blasts[] = {{cur.m_Stat_KillFX_AOE_Electric, DamEffect::Electric},
                                                  {cur.m_Stat_KillFX_AOE_Poison, DamEffect::Poison},
                                                  {cur.m_Stat_KillFX_AOE_Fire, DamEffect::Fire},
                                                  {cur.m_Stat_KillFX_AOE_Ice, DamEffect::Ice},
                                                  {cur.m_Stat_KillFX_AOE, DamEffect::Normal}};
    for (const auto& [stat, effect] : blasts)
        if (stat > 0) SpawnFX_AOE(at, effect, false);
}

void HeroController::SpawnFX_AOE(engine::Vec3 position, DamEffect effect, bool shakeCam) {
    GamePrefabManager* prefabs = GetGamePrefabManager();
    if (!prefabs || !m_HeroDataCurrent) return;
    // The template is looked up by the effect's name, and a missing one just means no blast.
    TemplatePtr prefab = prefabs->GetPrefabAOEDamFX(DamEffectName(effect));
    if (!prefab) return;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, position, InGameManager::GetBulletParent());
    AOEDamFX* blast = object ? object->GetComponent<AOEDamFX>() : nullptr;
    // An object without the blast component goes straight back to the pool; otherwise it would
    // stay in the scene with nothing to end it.
    if (!blast) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    // Set on each use, and before DoBoom, because a pooled object may still carry the flag from
    // its previous blast.
    blast->REQUIRE_SHAKE_CAM = shakeCam;
    // A firework blast gets its damage from the Firework entry but lands as fire. The damage call
    // therefore takes the original effect and not the carried one.
    const DamEffect carried = effect == DamEffect::Firework ? DamEffect::Fire : effect;
    blast->DoBoom(m_HeroDataCurrent->CalcDam_Kill_AOEEffect(effect), position, carried);
}

// With a condition of 10 the shield comes on at the tenth kill, when the count passes 9. Kills are
// counted even without the perk, so earlier ones can help reach the condition. While the shield is
// up nothing is counted, and the next round starts from zero.
void HeroController::KillCount() {
    if (!m_AuraShieldOn) m_KillCount += 1;
    if (m_KillCount > AuraShieldCountCondition - 1 && ActivateAuraShield && !m_AuraShieldOn) {
        m_AuraShieldOn = true;
        m_KillCount = 0;
        TurnOnAuraShield();
    }
}

// The two perks work apart: blood lust just sends out a soul here, its heal being in
// BloodLustHeal, while life steal heals on the spot. A maximum of 1000, a life steal of 0.02 and a
// healing bonus of 0.5 give 30 HP.
void HeroController::OnBulletKillEnemy(ZombieController* enemy) {
    if (m_CurrentState == HeroState::Die || !m_HeroDataCurrent || !m_HeroData) return;
    if (ActivateBloodLust && engine::Object::IsAlive(enemy)) CreateSoul(enemy->GetTransform()->GetPosition());
    const HeroModel& cur = *m_HeroDataCurrent;
    if (ActivateLifeSteal && cur.m_Stat_Lifesteal > 0)
        SetHPChange(m_HeroData->m_HP * cur.m_Stat_Lifesteal * (1 + cur.m_Stat_BonusHealing), true, true);
}

// The same formula as life steal, but with the summed blood lust rate. The healing bonus is read
// at the time of healing, so a bonus perk taken later still counts.
void HeroController::BloodLustHeal() {
    if (!ActivateBloodLust || !m_HeroDataCurrent || !m_HeroData) return;
    const HeroModel& cur = *m_HeroDataCurrent;
    if (cur.m_Stat_BloodLustRate > 0)
        SetHPChange(m_HeroData->m_HP * cur.m_Stat_BloodLustRate * (1 + cur.m_Stat_BonusHealing), true, true);
}

// ---------------------------------------------------------------- head-shot ramp

void HeroController::HitCount() {
    // The rate is computed anew from the number of hits, not stepped up from the last rate.
    // Without a ramp the hits are still counted but the rate stays put.
    if (!ActivateHeadshot) return;
    HeadShotCount += 1;
    if (m_HeadShotEquation) m_HeadShotRealTimeRate = m_HeadShotEquation->CalculateEquation(HeadShotCount);
}

// Just the code "HeadShot" resets anything; other codes leave the count and the rate alone. The
// default rate and the ramp survive, so the next hit starts again at 1.
void HeroController::ResetBulletPossibilityPerk(const std::string& perkCode) {
    if (perkCode != "HeadShot" || !ActivateHeadshot) return;
    HeadShotCount = 0;
    m_HeadShotRealTimeRate = 0;
}

// ---------------------------------------------------------------- room clear and shields

void HeroController::ApplyEffectRoomClear() {
    if (!m_HeroDataCurrent || !m_HeroData) return;
    const HeroModel& cur = *m_HeroDataCurrent;
    // Heals a share of the maximum HP, cut to a whole number; without the perk the stat isn't
    // above zero and nothing happens.
    if (cur.m_Stat_BandAid > 0)
        SetHPChange(std::trunc(m_HeroData->m_HP * cur.m_Stat_BandAid * (1 + cur.m_Stat_BonusHealing)), true, true);
}

void HeroController::TurnOnAuraShield() {
    // A shield that comes back within half a second of going down still has a hide pending.
    // Without this cancel that call would switch the new shield off. The string must match the one
    // in TurnOffAuraShield.
    CancelInvoke("HideAuraShield");
    if (!m_AuraShield) return;
    m_AuraShield->GetGameObject()->SetActive(true);
    m_AuraShield->Play();
}

// Clearing the flag lets KillCount count again at once, without waiting for the visuals. The
// object is hidden only after a delay, which leaves particles already in the air time to fade.
void HeroController::TurnOffAuraShield() {
    m_AuraShieldOn = false;
    if (m_AuraShield) m_AuraShield->Stop();
    Invoke("HideAuraShield", kHideAuraShieldDelay);
}

void HeroController::HideAuraShield() {
    if (m_AuraShield) m_AuraShield->GetGameObject()->SetActive(false);
}

// ---------------------------------------------------------------- picked-up items

void HeroController::ApplyItem(ItemType type) {
    // An inactive hero starts no routine, so an item picked up then has no effect.
    if (!GetGameObject()->activeInHierarchy()) return;
    if (type == ItemType::ItemHP)
        StartCoroutine(IApplyItemHP());
    else if (type == ItemType::ItemSpeed)
        StartCoroutine(IApplyItemSpeed());
}

engine::Routine HeroController::IApplyItemHP() {
    // The total is fixed at the start, so a change of maximum HP during the ticks doesn't alter
    // it. At the floor of 500 each of the eight ticks gives 62.5.
    const float total = std::max((m_HeroData ? m_HeroData->m_HP : 0) * kItemHPShare, kItemHPFloor);
    if (m_FXHPUp) {
        m_FXHPUp->GetGameObject()->SetActive(true);
        m_FXHPUp->Play();
    }
    for (int i = 0; i < kItemHPTicks; ++i) {
        if (i > 0) co_await engine::WaitForSeconds(kItemHPTickSeconds);
        SetHPChange(total / kItemHPTicks, true, true);
    }
    // The effect is tested again because it may have been destroyed during the waits.
    if (m_FXHPUp) m_FXHPUp->Stop();
}

engine::Routine HeroController::IApplyItemSpeed() {
    if (m_FXSpeedUp) {
        m_FXSpeedUp->GetGameObject()->SetActive(true);
        m_FXSpeedUp->Play();
    }
    // Buffs from overlapping items add up, and each routine takes back just its own share. With
    // two running the buff is 1.0; the first to end brings it to 0.5, which keeps the effect
    // playing, and the second brings it to 0 and stops it.
    m_SpeedBuff += kItemSpeedBonus;
    co_await engine::WaitForSeconds(kItemSpeedSeconds);
    m_SpeedBuff = std::max(m_SpeedBuff - kItemSpeedBonus, 0.0f);
    if (m_SpeedBuff < kItemSpeedBonus && m_FXSpeedUp) m_FXSpeedUp->Stop();
}

// The first parameter is ignored; just the duration counts. This shows the effect without healing.
engine::Routine HeroController::IShowFXHPUp(float, float seconds) {
    if (!m_FXHPUp) co_return;
    m_FXHPUp->GetGameObject()->SetActive(true);
    m_FXHPUp->Play();
    co_await engine::WaitForSeconds(seconds);
    if (m_FXHPUp) m_FXHPUp->Stop();
}

engine::Routine HeroController::IShowFXSpeedUp(float seconds) {
    if (!m_FXSpeedUp) co_return;
    m_FXSpeedUp->GetGameObject()->SetActive(true);
    m_FXSpeedUp->Play();
    co_await engine::WaitForSeconds(seconds);
    if (m_FXSpeedUp) m_FXSpeedUp->Stop();
}

// ---------------------------------------------------------------- companions and extra guns

void HeroController::SoulInitialize() {
    // The template is loaded only while the perk is on and is kept, so a repeated perk doesn't
    // load it again. CreateSoul does nothing as long as it is missing.
    if (ActivateBloodLust && !m_BloodLustEffectPrefab) m_BloodLustEffectPrefab = LoadTemplate(kSoulPath);
    if (m_BloodLustEffectPrefab) GamePrefabManager::CreateRecyleBin(m_BloodLustEffectPrefab, kPoolSoul);
}

void HeroController::CreateSoul(engine::Vec3 position) {
    if (!m_BloodLustEffectPrefab) return;
    engine::GameObject* soul = engine::ObjectPool::Instance().Take(m_BloodLustEffectPrefab, position);
    if (soul) HeroLinks::SoulFollowHero(soul, *this);
    if (m_HeroReviveFX) m_HeroReviveFX->GetGameObject()->SetActive(false);
}

void HeroController::PetHolderInit() {
    // Companions share one holder, so this can be called before each pet is added. If the template
    // fails to load, a null holder is passed on, which is why DragonCompanionInitialize checks
    // again afterwards.
    if (HeroLinks::HasPetHolder(m_PetHolder)) return;
    TemplatePtr prefab = LoadTemplate(kPetHolderPath);
    engine::GameObject* holder = prefab ? engine::Instantiate(prefab, GetTransform()->GetPosition()) : nullptr;
    m_PetHolder = HeroLinks::SetUpPetHolder(holder, *this);
}

void HeroController::DragonCompanionInitialize() {
    if (!ActivateDragonCompanion) return;
    PetHolderInit();
    if (!HeroLinks::HasPetHolder(m_PetHolder)) return;
    // A skin add-on's own pet comes instead of the frost wyvern.
    TemplatePtr prefab = HeroLinks::SkinPetTemplate(*this);
    // The order of choice is the skin's pet, then the template already set on the hero, and the
    // load by path last, so the load is skipped when either of the others exists.
    if (!prefab) prefab = m_DaneriaPetPrefab ? m_DaneriaPetPrefab : LoadTemplate(kDragonPath);
    HeroLinks::AddPet(m_PetHolder, prefab);
}

// Each call creates one more eye, with no pool and no reference kept in this class; the eye is
// only told which hero it belongs to.
void HeroController::SnowEyeInit() {
    if (!ActivateSnowEye) return;
    TemplatePtr prefab = LoadTemplate(kSnowEyePath);
    if (!prefab) return;
    if (engine::GameObject* eye = engine::Instantiate(prefab, GetTransform()->GetPosition()))
        HeroLinks::SetSnowEyeHero(eye, *this);
}

void HeroController::XmasTreeInit() {
    if (ActivateMerryXmas && !m_XmasTreePrefab) m_XmasTreePrefab = LoadTemplate(kXmasTreePath);
    if (m_XmasTreePrefab) GamePrefabManager::CreateRecyleBin(m_XmasTreePrefab, kPoolXmasTree);
}

// The template's presence stands for the perk being ready: it is true once XmasTreeInit has loaded
// it.
bool HeroController::CanCreateXmasTree() const { return static_cast<bool>(m_XmasTreePrefab); }

void HeroController::CreateXmasTree(engine::Vec3 position, ZombieController* enemy) {
    if (!CanCreateXmasTree()) return;
    // The text needs a living enemy for its position, but the tree is placed either way, at the
    // position given.
    if (engine::Object::IsAlive(enemy))
        HeroLinks::ShowFloatingText("XMAS", enemy->GetTextFXPosition(), engine::Color::Yellow(), 2, 0.5f);
    engine::GameObject* tree = engine::ObjectPool::Instance().Take(m_XmasTreePrefab, position);
    if (tree) {
        HeroLinks::StartXmasTree(tree, enemy);
        // This is a delayed return: the tree stays for 3.5 seconds before the pool gets it back.
        engine::ObjectPool::Instance().Return(tree, kXmasTreeSeconds);
    }
    ResetBulletPossibilityPerk("MerryXmas");
}

void HeroController::FireCrackerGun() {
    // The stored template also marks the work as done, so the pool is set up once. After a failed
    // load it stays null, and the next such perk tries again. BlizzardGun works the same way.
    if (!ActivateFireCracker || m_FireCrackerPrefab) return;
    m_FireCrackerPrefab = LoadTemplate(kFireCrackerPath);
    if (m_FireCrackerPrefab) GamePrefabManager::CreateRecyleBin(m_FireCrackerPrefab, kPoolFireCracker);
}

void HeroController::BlizzardGun() {
    if (!ActivateGlacierShot || m_BlizzardPrefab) return;
    m_BlizzardPrefab = LoadTemplate(kBlizzardPath);
    if (m_BlizzardPrefab) GamePrefabManager::CreateRecyleBin(m_BlizzardPrefab, kPoolBlizzard);
}

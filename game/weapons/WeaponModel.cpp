/*
 * Holds a gun's numbers and keeps them in usable ranges. Construction, cloning and ResetData all
 * pass through Normalize, which replaces missing or impossible values, so the other methods can
 * rely on them until a field is written directly. LoadStat overwrites rate and damage from an
 * equipment item, and calcDPSValue and CalcPower work from the current fields at each call, with
 * nothing cached.
 */
#include "weapons/WeaponModel.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <utility>

#include "progression/TextCase.h"
#include "content/GameUtils.h"
#include "data/tables/HeroTables.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentStat.h"

namespace {
using Color = WeaponModel::BulletColor;
const std::array<std::pair<const char*, Color>, 12> kColors{{
    {"orange", Color::orange},
    {"green", Color::green},
    {"blue", Color::blue},
    {"pink", Color::pink},
    {"purple", Color::purple},
    {"yellow", Color::yellow},
    {"turquoise", Color::turquoise},
    {"red", Color::red},
    {"blue_yellow", Color::blue_yellow},
    {"pink_yellow", Color::pink_yellow},
    {"purple_blue", Color::purple_blue},
    {"turquoise_pink", Color::turquoise_pink},
}};
}  // namespace

// The match is exact, including case, and unknown text gives no colour rather than a default one.
std::optional<WeaponModel::BulletColor> WeaponModel::ParseBulletColor(const std::string& text) {
    for (const auto& [name, color] : kColors)
        if (text == name) return color;
    return std::nullopt;
}

WeaponModel::WeaponModel(std::string nameCode, bool isSeriable, float rate, float dmg, bool isAura,
                         bool isHitAndRun, bool isNeedPrepare, bool isBeam, float timePrepare, int bullets)
    : m_NameCode(std::move(nameCode)),
      m_Dmg(dmg),
      m_Rate(rate),
      m_Bullets(bullets),
      m_CurBullets(static_cast<float>(bullets)),
      m_TimePrepare(timePrepare),
      m_IsAura(isAura),
      m_IsSeriable(isSeriable),
      m_IsHitAndRun(isHitAndRun),
      m_IsNeedPrepare(isNeedPrepare),
      m_IsBeam(isBeam) {
    Normalize();
}

std::shared_ptr<WeaponModel> WeaponModel::Clone() const {
    auto copy = std::make_shared<WeaponModel>(*this);
    copy->Normalize();
    return copy;
}

// Overwrites an existing model, so a caller can reuse one instead of allocating as Clone does.
void WeaponModel::CloneInto(WeaponModel& copy) const {
    copy = *this;
    copy.Normalize();
}

// Safe to repeat: a second call changes nothing.
void WeaponModel::Normalize() {
    if (m_PoseType != static_cast<int>(WeaponPoseType::Pose_1)) m_PoseType = static_cast<int>(WeaponPoseType::Pose_2);
    if (m_BulletsPerShot <= 0) m_BulletsPerShot = 1;
    const float capacity = static_cast<float>(std::max(0, m_Bullets));
    // Capacity is never below zero, so a negative m_Bullets leaves an empty magazine.
    if (m_CurBullets < 0 || m_CurBullets > capacity) m_CurBullets = std::clamp(m_CurBullets, 0.0f, capacity);
    if (m_Stat_MainBulletCount <= 0) m_Stat_MainBulletCount = 1;
    m_SubRarity = std::clamp(m_SubRarity, 0, 20);
    if (m_Range <= 10) m_Range = 10;  // the shortest range a gun has
    if (m_SubRange <= 3) m_SubRange = 3;
    if (m_SubDamRatio <= 0) m_SubDamRatio = 0.5f;
    if (m_BulletSpeed <= 0) m_BulletSpeed = 25;
    m_CollideWithGround = true;
    // The total falls back to the base damage, so a clone or a reset gun doesn't keep a total that
    // was changed since.
    m_TotalDamage = m_Dmg;
}

void WeaponModel::ResetData() {
    Normalize();
    m_CurBullets = m_Bullets > 0 ? static_cast<float>(m_Bullets) : 0;
}

void WeaponModel::SetNumberBullet(float n) { m_CurBullets = std::clamp(n, 0.0f, static_cast<float>(std::max(0, m_Bullets))); }

// A negative amount takes bullets away; the count stops at 0 and at m_Bullets.
void WeaponModel::AddBullet(float n) { SetNumberBullet(m_CurBullets + n); }

// Keys match in any case, and an unknown key gives 0, the same as a stat that is zero.
float WeaponModel::GetStat(const std::string& statKey) const {
    const std::string key = ToLowerText(statKey);
    if (key == "dps") return calcDPSValue();
    if (key == "reload") return m_Reload;
    if (key == "rate") return m_Rate;
    if (key == "range") return m_Range;
    return 0;
}

float WeaponModel::calcDPSValue() const {
    const float bullets = static_cast<float>(m_Bullets);
    const float shotsPerSecond = m_Rate * static_cast<float>(m_BulletsPerShot);
    // A gun that cannot fire, or a cycle of no length, has no damage rate (not an infinity or NaN).
    if (shotsPerSecond <= 0) return 0;
    const float cycle = m_Reload + bullets / shotsPerSecond;
    // Written as a negated test so that a NaN cycle is caught too.
    if (!(cycle > 0)) return 0;
    const float dps = m_Dmg * bullets / cycle;
    if (!std::isfinite(dps)) return 0;
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);  // halves go to the even neighbour
    const float rounded = std::nearbyint(dps);
    // The rounding mode belongs to the whole thread, so it must be put back before returning.
    std::fesetround(previous);
    return rounded;
}

float WeaponModel::CalcValue(float base_stats, int level) const { return GameUtils::CalcStat(base_stats, level, 1); }

float WeaponModel::CalcPower() const {
    // A gun without damage has no power, whatever its level and base power.
    if (m_Dmg <= 0) return 0;
    return GameUtils::CalcPowerItem(m_BasePower, m_Level, 1);
}

DamEffectList WeaponModel::GetListDamEffect() const {
    DamEffectList list;
    if (m_Stat_FXIce > 0) list.Add(DamEffect::Ice, m_Stat_FXIce);
    if (m_Stat_FXElectric > 0) list.Add(DamEffect::Electric, m_Stat_FXElectric);
    if (m_Stat_FXPoison > 0) list.Add(DamEffect::Poison, m_Stat_FXPoison);
    if (m_Stat_FXFire > 0) list.Add(DamEffect::Fire, m_Stat_FXFire);
    return list;
}

bool WeaponModel::isDefault() const { return ToLowerText(m_Name) == "default"; }

std::shared_ptr<const engine::Sprite> WeaponModel::GetDefaultSprite() const { return GameUtils::LoadWeaponImage(m_NameCode); }

std::shared_ptr<const engine::Sprite> WeaponModel::GetSpriteWithSkin(const DBSkin& dbSkin) const {
    // The picture follows the skin's own item code, not this gun's m_NameCode.
    return GameUtils::LoadWeaponImageWithSkin(dbSkin.item_code, dbSkin.skin_name);
}

// Each missing stat ends the load early and keeps the older value: without an attack stat both
// damages stay, and without atk_dmg only m_DmgShow changes. m_DmgShow is the attack before the
// factor. With attack 100, an added 20 and a percent factor of 1.2 both make m_Dmg 120.
void WeaponModel::LoadStat(const EquipmentModel& equipment) {
    m_Stats = equipment.m_Stats;
    if (auto rate = equipment.FindStat(ItemStatType::weapon_rate)) m_Rate = rate->value;
    auto attack = equipment.FindStat(ItemStatType::weapon_attack);
    if (!attack) return;
    m_DmgShow = attack->value;
    auto factor = equipment.FindStat(ItemStatType::atk_dmg);
    if (!factor) return;
    // A percent factor is the multiplier itself (1.2 means 120 %), not 1 + value.
    if (factor->m_Operator == ItemStatOperator::add)
        m_Dmg = attack->value + factor->value;
    else if (factor->m_Operator == ItemStatOperator::percent)
        m_Dmg = attack->value * factor->value;
}

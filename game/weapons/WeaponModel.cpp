#include "weapons/WeaponModel.h"

#include <array>
#include <utility>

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
      m_IsBeam(isBeam) {}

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

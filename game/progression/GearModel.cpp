/*
 * Works out a gear's power and support values and prepares the lines the panels show. The main
 * support and the power go through GameUtils::CalcStat with the gear's level, while the list shows
 * the other supports as stored. getListSupportData puts both kinds in one list and can rate each
 * line against a second gear.
 */
#include "progression/GearModel.h"

#include <algorithm>
#include <array>

#include "content/GameUtils.h"
#include "engine/core/Log.h"

namespace {
// The order must follow the BaseStat values, since BaseStatName uses the enum number as the index.
constexpr std::array<const char*, 10> kBaseStatNames{"HP",         "Dmg",       "Crit",       "Crit_Chance",
                                                     "Move_Speed", "CD_Reduce", "Max_Bullet", "Reload_Reduce",
                                                     "Aim_Range",  "Attack"};

SupportDataDisplayType Compare(float value, float other) {
    return value < other ? SupportDataDisplayType::Worse : SupportDataDisplayType::Better;
}
}  // namespace

std::string GearModel::BaseStatName(BaseStat stat) {
    // The unsigned cast turns a negative number into a very large one, so the single bound check
    // below catches both ends.
    const auto index = static_cast<size_t>(stat);
    return index < kBaseStatNames.size() ? kBaseStatNames[index] : std::string();
}

std::shared_ptr<GearModel> GearModel::Clone() const {
    // The copy has its own list of other supports but points to the same main support object, so
    // an edit to that object shows in both gears.
    auto copy = std::make_shared<GearModel>(*this);
    copy->Normalize();
    return copy;
}

void GearModel::Normalize() {
    m_SubRarity = std::clamp(m_SubRarity, 0, kMaxSubRarity);
}

float GearModel::CalcPower() const {
    return GameUtils::CalcStat(m_BasePower, m_Level, 1);
}

float GearModel::calcSupportValue(float baseStat) const {
    return GameUtils::CalcStat(baseStat, m_Level, 1);
}

float GearModel::calcMainSupportValue() const {
    if (!m_MainStatSupport) {
        engine::LogWarning("Null mainsupport {}", m_PlayerGearUId);
        return 0;
    }
    return GameUtils::CalcStat(m_MainStatSupport->m_SupportValue, m_Level, 1);
}

float GearModel::GetSupportValueByType(BaseStat type) const {
    if (m_MainStatSupport && m_MainStatSupport->m_SupportType == type)
        return m_MainStatSupport->m_SupportValue;
    for (const GearStatSupport& support : m_OthersStatSupport)
        if (support.m_SupportType == type) return support.m_SupportValue;
    return 0;
}

std::vector<ItemSupportData> GearModel::getListSupportData(const GearModel* compareToModel) const {
    std::vector<ItemSupportData> lines;
    const int heroClass = static_cast<int>(m_HeroClass);
    if (m_MainStatSupport) {
        ItemSupportData line(BaseStatName(m_MainStatSupport->m_SupportType), calcMainSupportValue(), "gear",
                             heroClass);
        if (compareToModel) {
            // A gear without a main support counts as 0 here; calling calcMainSupportValue on it
            // instead would also log a warning.
            float other = compareToModel->m_MainStatSupport
                              ? GameUtils::CalcStat(compareToModel->m_MainStatSupport->m_SupportValue,
                                                    compareToModel->m_Level, 1)
                              : 0;
            line.displayType = Compare(line.value, other);
        }
        lines.push_back(line);
    }
    for (const GearStatSupport& support : m_OthersStatSupport) {
        ItemSupportData line(BaseStatName(support.m_SupportType), support.m_SupportValue, "gear", heroClass);
        // Both sides are unscaled here: the line carries the stored value and the lookup returns
        // stored values too. A stat the other gear lacks counts as 0.
        if (compareToModel)
            line.displayType =
                Compare(line.value, compareToModel->GetSupportValueByType(support.m_SupportType));
        lines.push_back(line);
    }
    return lines;
}

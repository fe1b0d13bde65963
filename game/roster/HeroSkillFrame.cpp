#include "roster/HeroSkillFrame.h"

#include <stdexcept>

#include "hero/HeroSkill.h"
#include "run/GameDataManager.h"

namespace HeroSkillFrame {
namespace {

const HeroSkill& Row(const std::shared_ptr<HeroSkill>& row, const std::string& key) {
    if (!row) throw std::runtime_error("the hero data has no skill row for '" + key + "'");
    return *row;
}

}  // namespace

void Read(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out) {
    const auto& data = Row(row, key).m_SkillData;
    auto found = data.find(key);
    out = found == data.end() ? 0.0f : found->second;
}

void ReadDuel(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out) {
    if (!GameDataManager::IsPvP()) return;
    const auto& data = Row(row, key).m_SkillData;
    auto found = data.find(key + "_pvp");
    if (found != data.end()) out = found->second;
}

}  // namespace HeroSkillFrame

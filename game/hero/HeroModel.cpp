#include "hero/HeroModel.h"

#include <algorithm>

#include "data/tables/HeroTables.h"

HeroModel::HeroModel()
    : m_ListSkill(std::make_shared<std::vector<HeroSkill>>()),
      m_ListSkins(std::make_shared<std::vector<HeroSkin>>()),
      m_ListGear(std::make_shared<std::vector<std::shared_ptr<EquipmentModel>>>()),
      m_ListHeroPerks(std::make_shared<std::vector<std::shared_ptr<PerkModel>>>()),
      m_ListEquipmentPerks(std::make_shared<std::vector<std::shared_ptr<PerkModel>>>()) {}

void HeroModel::Normalize() {
    if (m_JumpCount <= 1) m_JumpCount = 2;
    if (m_Level <= 0) m_Level = 1;
    if (m_Evolve > 5) m_Evolve = 5;
    if (m_Evolve <= 0) m_Evolve = 1;
    if (m_Energy <= 0) m_Energy = 1000;
    if (m_EnergyRegen <= 0) m_EnergyRegen = 100;
    NormalizeSkins();
}

void HeroModel::NormalizeSkins() {
    if (!m_ListSkins) m_ListSkins = std::make_shared<std::vector<HeroSkin>>();
    for (HeroSkin& skin : *m_ListSkins) {
        skin.m_HeroName = m_Name;
        skin.m_HeroNameCode = m_NameCode;
    }
    bool hasDefault = std::any_of(m_ListSkins->begin(), m_ListSkins->end(),
                                  [](const HeroSkin& skin) { return skin.m_NameCode == "default"; });
    if (hasDefault) return;
    HeroSkin skin;
    skin.m_Name = "default";
    skin.m_NameCode = "default";
    skin.m_IsUnlock = true;
    skin.m_HeroName = m_Name;
    skin.m_HeroNameCode = m_NameCode;
    m_ListSkins->insert(m_ListSkins->begin(), skin);
}

std::shared_ptr<HeroModel> HeroModel::Clone() const {
    auto copy = std::make_shared<HeroModel>(*this);
    copy->Normalize();
    return copy;
}

int HeroModel::StarIndex(int evolve) {
    return std::clamp(evolve, 1, 5);
}

std::optional<int> HeroModel::StarBaseHp(int index) const {
    if (!m_Data) return std::nullopt;
    return DBHeroData::At(m_Data->star_base_hp, index);
}

std::optional<int> HeroModel::StarBaseDmg(int index) const {
    if (!m_Data) return std::nullopt;
    return DBHeroData::At(m_Data->star_base_dmg, index);
}

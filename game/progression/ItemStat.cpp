/*
 * Builds a stat row's text and writes it to the label; SetStat goes through SetCustomText, so both
 * skip a missing label.
 */
#include "progression/ItemStat.h"

#include "app/LanguageUtils.h"
#include "engine/core/ComponentRegistry.h"

std::string ItemStat::StatLine(const EquipmentStat& stat) {
    return LanguageUtils::GetLocalizeShort(EquipmentStat::StatTypeName(stat.m_StatType)) + ": +" +
           stat.GetValueText();
}

void ItemStat::SetStat(const EquipmentStat& stat) {
    SetCustomText(StatLine(stat));
}

void ItemStat::SetCustomText(const std::string& text) {
    if (txtStat) txtStat->SetText(text);
}

// Without a label the answer is empty text, even after SetStat.
std::string ItemStat::GetText() const {
    return txtStat ? txtStat->GetText() : std::string();
}

void RegisterEquipmentWidgets() {
    engine::RegisterComponent<ItemStat>("ItemStat").Field("txtStat", &ItemStat::txtStat);
}

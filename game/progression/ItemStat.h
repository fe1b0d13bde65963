#pragma once
// One stat row of the equipment popups: the stat's short name and value, or a custom line.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "progression/EquipmentStat.h"

class ItemStat : public engine::Component {
public:
    engine::Handle<engine::Text> txtStat;

    // The short localised name of the lower-case stat type, ": +" and the value text ("5%" for percent).
    void SetStat(const EquipmentStat& stat);
    void SetCustomText(const std::string& text);
    std::string GetText() const;

    // The name of the stat row as SetStat writes it.
    static std::string StatLine(const EquipmentStat& stat);
};

// Registers the equipment widgets of this folder with the component registry (templates name them).
void RegisterEquipmentWidgets();

#pragma once
// Equipment rules shared by the reward grant and the equipment screens.
#include <memory>

#include "data/tables/EquipmentTables.h"

class EquipmentUtils {
public:
    // A uniformly random equipment config among the ordinary ones (special 0) and the special ones
    // (special 1) whose name code the player already owns; none when there is none.
    static std::shared_ptr<DBEquipment> GetRandomEquipment();
};

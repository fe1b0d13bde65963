// Reward strings ("Ruby:100;KeyWood:1;Shard:5:Hank"): any text read item by item without tables.
#include <cstdint>
#include <sstream>
#include <string>

#include "economy/GachaManager.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Split at semicolons, so "Ruby:100;;KeyWood:1" gives three items, the middle one empty.
    std::stringstream items(text);
    std::string item;
    std::string problem;
    // Takes the place of a table lookup: names starting with E count as equipment. The empty test
    // must come first, before the first character is read.
    auto isEquipment = [](const std::string& name) { return !name.empty() && name[0] == 'E'; };
    while (std::getline(items, item, ';')) GachaManager::ParseRewardItem(item, isEquipment, &problem);
    return 0;
}

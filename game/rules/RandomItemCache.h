#pragma once
// Which equipment a reward item without a name code becomes, and at which level: picks that may have been
// rolled ahead are kept in "random_cache.json" in the data folder (reward key -> name code, key + "_level"
// -> level). A reward previewed on a screen and then granted must give the same item, so a key that the
// cache does not hold is rolled once and remembered (and saved) the first time it is asked for.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/OfferData.h"

enum class CacheStatus { NotHas = 0, Cached = 1, NotCached = 2 };

class RandomItemCache {
public:
    static constexpr const char* _jsonFileName = "random_cache.json";

    std::map<std::string, std::string> randomCacheId;
    int max_level = 0;

    static RandomItemCache& getInstance();
    static void ResetForTests();

    void LoadJson();
    void SaveJson() const;
    void UpdateMaxLevel() { max_level = 10; }
    void RandomWeapons(const std::vector<std::shared_ptr<EquipmentItem>>* list);
    void RandomEquipment(const EquipmentItem& item);
    std::string RandomId(const EquipmentItem& item) const;
    static int RandomLevel(int level, const std::string& flevel, int max_level);
    std::string GetItemId(const EquipmentItem& item);
    int GetItemLevel(const EquipmentItem& item);
    CacheStatus IsExist(const OfferData* bundle) const;

    static std::string FilePath();

private:
    static std::unique_ptr<RandomItemCache>& Slot();
};

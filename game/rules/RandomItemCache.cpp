/*
 * Picks an equipment code and level for rewards that have a key but no code of their own, and
 * keeps both as text in randomCacheId, the in-memory copy of the JSON file. The first getInstance
 * call loads that file. GetItemId rolls a missing key and saves it, whereas RandomWeapons and
 * RandomEquipment change memory only, so their caller must call SaveJson to keep the picks.
 * GetItemLevel never rolls, so for a new key GetItemId has to come first.
 */
#include "rules/RandomItemCache.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/MyUtils.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "progression/EquipmentUtils.h"
#include "rules/RulesQueries.h"

namespace {

bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// Gives an empty code when there is no equipment to pick from. GetItemId treats an empty cached
// code as missing, so such a key is rolled again on the next request.
std::string RandomCode() {
    auto row = EquipmentUtils::GetRandomEquipment();
    if (!row) engine::LogError("no equipment config to pick a random reward item from");
    return row ? row->name_code : std::string();
}

}  // namespace

// Returns a reference to the pointer itself, so that getInstance can fill it and ResetForTests can
// empty it.
std::unique_ptr<RandomItemCache>& RandomItemCache::Slot() {
    static std::unique_ptr<RandomItemCache> instance;
    return instance;
}

RandomItemCache& RandomItemCache::getInstance() {
    if (!Slot()) {
        Slot() = std::make_unique<RandomItemCache>();
        Slot()->LoadJson();
    }
    return *Slot();
}

// The next getInstance call builds a new cache from the file. References obtained earlier are
// invalid after this.
void RandomItemCache::ResetForTests() {
    Slot().reset();
}

std::string RandomItemCache::FilePath() {
    return engine::JoinPath(engine::DataPath(), _jsonFileName);
}

// Clearing first means that a file which is missing, empty or not an object leaves an empty cache,
// not the old picks. One bad member costs only itself.
void RandomItemCache::LoadJson() {
    randomCacheId.clear();
    std::ifstream in(FilePath());
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().empty()) return;
    auto parsed = engine::json::ParseWithin(text.str());
    if (!parsed.is_object()) {
        engine::LogError("{} is not a JSON object; the random item cache starts empty", _jsonFileName);
        return;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string())
            randomCacheId[key] = value.get<std::string>();
        else
            engine::LogError("{}: member \"{}\" is not a string and is skipped", _jsonFileName, key);
    }
}

void RandomItemCache::SaveJson() const {
    // Parentheses matter here: with braces some compilers wrap the map in an array, which LoadJson
    // would reject. An empty map still gives an object.
    nlohmann::json object(randomCacheId);
    std::string text = object.dump();
    if (!engine::WriteTextFile(FilePath(), text)) engine::LogError("{} could not be written", _jsonFileName);
}

void RandomItemCache::RandomWeapons(const std::vector<std::shared_ptr<EquipmentItem>>* list) {
    if (!list) return;
    for (const auto& item : *list)
        if (item) RandomEquipment(*item);
}

// Rolls again even if the key is already cached, replacing both entries. For the key "a" these are
// "a" and "a_level", which GetItemId and GetItemLevel look up.
void RandomItemCache::RandomEquipment(const EquipmentItem& item) {
    if (!IsBlank(item.e_name_code) || IsBlank(item.key)) return;
    randomCacheId[*item.key] = RandomCode();
    int level = RandomLevel(item.level, item.flevel.value_or(""), max_level);
    randomCacheId[*item.key + "_level"] = std::to_string(level);
}

std::string RandomItemCache::RandomId(const EquipmentItem&) const {
    return RandomCode();
}

// A fixed level wins, then the formula, then a random level when there is no formula. Formula
// results are rounded down and raised to at least 1: 4.7 gives 4, and 0.6 gives 0 and then 1.
int RandomItemCache::RandomLevel(int level, const std::string& flevel, int max_level) {
    if (level > 0) return level;
    if (flevel.empty()) return RulesQueries::RandomEquipmentLevel();
    try {
        CompiledFormula formula = MyUtils::ParseFunc(flevel, "max_level");
        double value = formula ? formula->Evaluate({static_cast<double>(max_level)}) : 1.0;
        int result = static_cast<int>(std::floor(value));
        return result < 1 ? 1 : result;
    } catch (const std::exception& e) {
        engine::LogError("level formula \"{}\" unreadable ({}); level 1", flevel, e.what());
        return 1;
    }
}

// An item with neither code nor key has nothing to be remembered under, so each call may return a
// different code.
std::string RandomItemCache::GetItemId(const EquipmentItem& item) {
    if (!IsBlank(item.e_name_code)) return *item.e_name_code;
    if (!IsBlank(item.key)) {
        auto it = randomCacheId.find(*item.key);
        if (it != randomCacheId.end() && !it->second.empty()) return it->second;
        // Rolled once and kept, so the preview and the grant of this key agree.
        RandomEquipment(item);
        SaveJson();
        return randomCacheId[*item.key];
    }
    return RandomCode();
}

// Returns 0 when no level is known. The whole text must be a number: for "12x" only two of three
// characters are read, so the result is 0.
int RandomItemCache::GetItemLevel(const EquipmentItem& item) {
    if (item.level > 0) return item.level;
    if (IsBlank(item.key)) return 0;
    auto it = randomCacheId.find(*item.key + "_level");
    if (it == randomCacheId.end()) return 0;
    try {
        size_t used = 0;
        int value = std::stoi(it->second, &used);
        return used == it->second.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// The first item that has a key but no code decides for the whole bundle; later ones are not
// looked at. NotHas means that no item needs the cache.
CacheStatus RandomItemCache::IsExist(const OfferData* bundle) const {
    if (!bundle || bundle->equipments.empty()) return CacheStatus::NotHas;
    for (const auto& item : bundle->equipments) {
        if (!item || !IsBlank(item->e_name_code) || IsBlank(item->key)) continue;
        auto it = randomCacheId.find(*item->key);
        return it != randomCacheId.end() && !it->second.empty() ? CacheStatus::Cached
                                                                : CacheStatus::NotCached;
    }
    return CacheStatus::NotHas;
}

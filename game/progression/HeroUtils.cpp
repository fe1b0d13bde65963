/*
 * Walks the player's hero list and equipment to derive power figures, unlocked classes and unworn
 * items. TotalPower and FindCurrentBestHero both go through CalcCurrentPower, which clones and
 * recalculates one hero at a time, so their cost grows with the number of unlocked heroes.
 * GetListEquipments filters the full item list through IsEquipped. No result is kept here, so a
 * repeated call does the work again.
 */
#include "progression/HeroUtils.h"

#include <algorithm>
#include <exception>

#include "data/DBHelper.h"
#include "data/tables/DBPlayerEquipment.h"
#include "engine/core/Log.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "progression/EquipmentModelQueries.h"

float HeroUtils::CalcCurrentPower(const HeroModel& hero) {
    if (!hero.m_IsUnlock) return 0;
    // LoadEquipments and CalcStats work on the clone, in this order: stats calculated first would
    // miss the worn items.
    std::shared_ptr<HeroModel> copy = hero.Clone();
    copy->LoadEquipments();
    std::shared_ptr<HeroModel> calculated = copy->CalcStats();
    return calculated ? calculated->m_TotalPower : 0;
}

std::pair<float, float> HeroUtils::TotalPower() {
    float sum = 0;
    float best = 0;
    for (const std::shared_ptr<HeroModel>& hero : DBHelper::GetListHero()) {
        if (!hero || !hero->m_IsUnlock) continue;
        float power = CalcCurrentPower(*hero);
        sum += power;
        best = std::max(best, power);
    }
    return {sum, best};
}

std::pair<float, std::shared_ptr<HeroModel>> HeroUtils::FindCurrentBestHero() {
    std::pair<float, std::shared_ptr<HeroModel>> best{0.0f, nullptr};
    for (const std::shared_ptr<HeroModel>& hero : DBHelper::GetListHero()) {
        if (!hero || !hero->m_IsUnlock) continue;
        float power = CalcCurrentPower(*hero);
        // Powers of 120, 300 and 300 yield the second hero.
        if (power > best.first) best = {power, hero};
    }
    return best;
}

std::vector<HeroClass> HeroUtils::GetUnlockedClass() {
    std::vector<HeroClass> classes;
    for (const std::shared_ptr<HeroModel>& hero : DBHelper::GetListHero()) {
        if (!hero || !hero->m_IsUnlock) continue;
        if (std::find(classes.begin(), classes.end(), hero->m_HeroClass) == classes.end())
            classes.push_back(hero->m_HeroClass);
    }
    return classes;
}

std::vector<std::shared_ptr<EquipmentModel>> HeroUtils::GetListEquipments() {
    std::vector<std::shared_ptr<EquipmentModel>> unworn;
    try {
        auto worn = DBHelper::GetPlayerEquipment();
        // Without an equipment row nothing counts as worn and the whole list is returned.
        for (const auto& item : GetListAlllEquipments())
            if (item && !(worn && IsEquipped(item->m_Uid, *worn))) unworn.push_back(item);
    } catch (const std::exception& e) {
        engine::LogError("HeroUtils: the unworn equipment could not be listed: {}", e.what());
        // Drops the items gathered before the failure, so a partial list is never returned.
        unworn.clear();
    }
    return unworn;
}

std::vector<std::shared_ptr<EquipmentModel>> HeroUtils::GetListAlllEquipments() {
    return DBHelper::GetListPlayerEquipmentItems();
}

bool HeroUtils::IsEquipped(const std::string& uid, const DBPlayerEquipment& playerEquipment) {
    // An empty uid would otherwise equal a slot whose text is empty.
    if (uid.empty()) return false;
    return uid == playerEquipment.weapon || uid == playerEquipment.armor || uid == playerEquipment.gear1 ||
           uid == playerEquipment.gear2;
}

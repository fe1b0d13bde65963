#include "hero/HeroModelQueries.h"
#include "progression/HeroUtils.h"

#include <algorithm>

#include "data/DBHelper.h"
#include "hero/HeroModel.h"

float HeroUtils::CalcCurrentPower(const HeroModel& hero) {
    if (!hero.m_IsUnlock) return 0;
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

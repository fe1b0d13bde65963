#pragma once
// Rules over the player's heroes that the progression screens and the repository's hero-stat update
// share: the owned equipment (worn or not), the current power of a hero with its worn equipment, the
// summed and best power of them all, and the classes the player has unlocked.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hero/HeroClass.h"

class HeroModel;
class EquipmentModel;
class DBPlayerEquipment;

class HeroUtils {
public:
    // 0 for a locked hero; else the total power of a copy of the hero wearing its equipment, its stats
    // calculated. The given hero is left as it was.
    static float CalcCurrentPower(const HeroModel& hero);
    // (sum, max) of CalcCurrentPower over the player's unlocked heroes.
    static std::pair<float, float> TotalPower();
    // The unlocked hero of the greatest power; a later hero must be strictly stronger to replace an
    // earlier one. (0, none) when no hero has power above 0.
    static std::pair<float, std::shared_ptr<HeroModel>> FindCurrentBestHero();
    // The distinct classes of the unlocked heroes, in list order.
    static std::vector<HeroClass> GetUnlockedClass();

    // The owned items that no worn slot holds; a failure is logged and answers an empty list.
    static std::vector<std::shared_ptr<EquipmentModel>> GetListEquipments();
    static std::vector<std::shared_ptr<EquipmentModel>> GetListAlllEquipments();
    // The uid is worn in one of the four slots of the row (never for an empty uid).
    static bool IsEquipped(const std::string& uid, const DBPlayerEquipment& playerEquipment);
};

/*
 * Turns the gun type and fire type texts of enemy weapons into enumeration values and back, and
 * copies gun records. Two tables pair each name with its value and both directions read them, so
 * parsing and printing cannot drift apart. A new enumerator needs its entry here, or its name
 * reads as the fallback and its value prints as a number.
 */
#include "enemies/EnemyGunModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {
bool SameIgnoringCase(const std::string& a, const char* b) {
    const std::string other = b;
    // The sizes are compared first because std::equal walks the whole of a and would run past the
    // end of a shorter other.
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <typename E, size_t N>
E ParseByName(const std::string& text, const std::array<std::pair<const char*, E>, N>& names, E fallback) {
    for (const auto& [name, value] : names)
        if (SameIgnoringCase(text, name)) return value;
    return fallback;
}

template <typename E, size_t N>
std::string NameOf(E value, const std::array<std::pair<const char*, E>, N>& names) {
    for (const auto& [name, named] : names)
        if (named == value) return name;
    // The number is no name: 7 gives "7", which ParseEnemyGunType would read back as Default.
    return std::to_string(static_cast<int>(value));
}

constexpr std::array<std::pair<const char*, EnemyGunType>, 5> kGunTypes{{{"None", EnemyGunType::None},
                                                                         {"Default", EnemyGunType::Default},
                                                                         {"Rifle", EnemyGunType::Rifle},
                                                                         {"Sniper", EnemyGunType::Sniper},
                                                                         {"Rocket", EnemyGunType::Rocket}}};

constexpr std::array<std::pair<const char*, FireType>, 4> kFireTypes{{{"None", FireType::None},
                                                                      {"AimShot", FireType::AimShot},
                                                                      {"RoundShot", FireType::RoundShot},
                                                                      {"Throw", FireType::Throw}}};
}  // namespace

EnemyGunType ParseEnemyGunType(const std::string& text) {
    return ParseByName(text, kGunTypes, EnemyGunType::Default);
}

FireType ParseFireType(const std::string& text) {
    return ParseByName(text, kFireTypes, FireType::None);
}

std::string EnemyGunTypeText(EnemyGunType type) {
    return NameOf(type, kGunTypes);
}

std::string FireTypeText(FireType type) {
    return NameOf(type, kFireTypes);
}

// The copy constructor takes every field, so a field added to the class is cloned without a change
// here.
std::shared_ptr<EnemyGunModel> EnemyGunModel::Clone() const {
    return std::make_shared<EnemyGunModel>(*this);
}

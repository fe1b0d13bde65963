/*
 * Translates skill codes to and from their text and fills in the defaults a skill's numbers may
 * lack. Both translations scan one table, so a code missing there can be neither parsed nor
 * printed.
 */
#include "hero/HeroSkill.h"

#include <array>
#include <utility>

namespace {
using Code = HeroSkill::NameCode;
// The size must equal the number of rows: a larger one compiles, but leaves null names for the
// string comparison in ParseNameCode to read.
const std::array<std::pair<const char*, Code>, 21> kNames{{
    {"None", Code::None},
    {"Blink", Code::Blink},
    {"SilentSlash", Code::SilentSlash},
    {"Melt", Code::Melt},
    {"MegaBullet", Code::MegaBullet},
    {"Grenade", Code::Grenade},
    {"RocketLauncher", Code::RocketLauncher},
    {"KiBarrier", Code::KiBarrier},
    {"KirinFist", Code::KirinFist},
    {"RocketLauncher_Ship", Code::RocketLauncher_Ship},
    {"IonShield_Ship", Code::IonShield_Ship},
    {"TrickKnife", Code::TrickKnife},
    {"Retreat", Code::Retreat},
    {"EnterSandman", Code::EnterSandman},
    {"SmashingSolo", Code::SmashingSolo},
    {"BerserkerRage", Code::BerserkerRage},
    {"Punish", Code::Punish},
    {"FlashBang", Code::FlashBang},
    {"Chakram", Code::Chakram},
    {"SplitShot", Code::SplitShot},
    {"Hawkeye", Code::Hawkeye},
}};
}  // namespace

std::optional<HeroSkill::NameCode> HeroSkill::ParseNameCode(const std::string& text) {
    for (const auto& [name, code] : kNames)
        if (text == name) return code;
    return std::nullopt;
}

std::string HeroSkill::NameCodeText(NameCode code) {
    for (const auto& [name, value] : kNames)
        if (value == code) return name;
    // A value outside the table gives empty text, while None gives "None".
    return "";
}

void HeroSkill::Normalize() {
    if (m_Energy <= 0) m_Energy = 150;
    // Each bound is filled on its own: cool-down 8 with min 0 and max 12 becomes min 8, max 12.
    if (m_CoolDownPvPMin == 0) m_CoolDownPvPMin = m_CoolDown;
    if (m_CoolDownPvPMax == 0) m_CoolDownPvPMax = m_CoolDown;
}

HeroSkill HeroSkill::Clone() const {
    // Only the copy is normalized; the source keeps its raw values.
    HeroSkill copy = *this;
    copy.Normalize();
    return copy;
}

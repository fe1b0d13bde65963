/*
 * Maps tutorial codes to names and back through one table, and sorts the codes into those with a
 * step and those without. The names also form the preference keys, so changing one orphans the
 * flags stored under it.
 */
#include "tutorial/TutCode.h"

#include <array>
#include <utility>

namespace {
// A new code needs a row here and a larger array size; without a row its name comes out as "None".
constexpr std::array<std::pair<TutCode, const char*>, 12> kNames{{
    {TutCode::None, "None"},
    {TutCode::Move, "Move"},
    {TutCode::Jump, "Jump"},
    {TutCode::Fire, "Fire"},
    {TutCode::Skill_1, "Skill_1"},
    {TutCode::Skill_2, "Skill_2"},
    {TutCode::AimShoot, "AimShoot"},
    {TutCode::FlyParachute, "FlyParachute"},
    {TutCode::JumpHold, "JumpHold"},
    {TutCode::JumpDouble, "JumpDouble"},
    {TutCode::JumpPlatform, "JumpPlatform"},
    {TutCode::JumpDown, "JumpDown"},
}};
}  // namespace

std::string TutCodeName(TutCode code) {
    for (const auto& [value, name] : kNames)
        if (value == code) return name;
    return "None";
}

std::optional<TutCode> ParseTutCode(const std::string& name) {
    // The match is exact, case included. "None" is a known name and yields TutCode::None, not an
    // empty result.
    for (const auto& [value, text] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

bool IsJumpStep(TutCode code) {
    switch (code) {
        case TutCode::Jump:
        case TutCode::JumpHold:
        case TutCode::JumpDouble:
        case TutCode::JumpPlatform:
        case TutCode::JumpDown: return true;
        default: return false;
    }
}

bool TutCodeHasStep(TutCode code) { return code == TutCode::Move || code == TutCode::Fire || IsJumpStep(code); }

std::string TutPrefs::ShownKey(TutCode code) { return "show_tut_" + TutCodeName(code); }

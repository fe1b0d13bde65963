#pragma once
// The codes of the in-run tutorial's steps and the two phases a tutorial volume can fire.
#include <cstdint>
#include <optional>
#include <string>

enum class TutCode : int32_t {
    None = -1,
    Move = 0,
    Jump = 1,
    Fire = 2,
    Skill_1 = 3,
    Skill_2 = 4,
    AimShoot = 5,
    FlyParachute = 6,
    JumpHold = 1001,
    JumpDouble = 1002,
    JumpPlatform = 1003,
    JumpDown = 1004,
};

enum class TriggerPhase : int32_t { StartTut = 0, EndTut = 1 };

// The enumerator's own name ("Move", "JumpDouble", ...); "None" for a value outside the list.
std::string TutCodeName(TutCode code);
// The code of an enumerator name; nothing for an unknown name.
std::optional<TutCode> ParseTutCode(const std::string& name);
// True for the codes that have a step of their own: Move, the five jumps and Fire.
bool TutCodeHasStep(TutCode code);
bool IsJumpStep(TutCode code);

namespace TutPrefs {
// 1 once a start volume of the step has fired: "show_tut_" + the code's name.
std::string ShownKey(TutCode code);
// 1 once the double-jump step has started or ended.
inline constexpr const char* kStartDoubleJump = "start_tut_double_jump";
}  // namespace TutPrefs

#pragma once
// What every hero's skill code shares: reading its numbers from a skill row. A number the row lacks reads
// as 0 (a construction default does not survive a missing key); in a duel a key + "_pvp" present in the
// row replaces the plain key.
#include <memory>
#include <string>

class HeroSkill;

namespace HeroSkillFrame {

// The row's value of `key` into `out`, 0 when the row lacks it. A missing row is an error: the caller's
// loading stops there and the numbers it read so far keep their new values.
void Read(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out);
// In a duel, the row's `key` + "_pvp" over `out` when the row has it; nothing otherwise.
void ReadDuel(const std::shared_ptr<HeroSkill>& row, const std::string& key, float& out);

}  // namespace HeroSkillFrame

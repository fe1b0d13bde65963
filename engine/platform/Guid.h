#pragma once
// Random (version 4) GUIDs as 36-character lower-case text, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
// The generator is seeded from the system's entropy unless a test seeds it.
#include <cstdint>
#include <string>

namespace engine {

std::string NewGuid();
void SeedGuidRandom(uint64_t seed);
bool IsGuidText(const std::string& text);  // 36 characters, lower-case hex and dashes in place

}  // namespace engine

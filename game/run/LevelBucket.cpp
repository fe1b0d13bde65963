/*
 * Maps room buckets to their names and back through one table, so the name LevelBucketName gives a
 * listed bucket parses to that same bucket.
 */
#include "run/LevelBucket.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {
using B = LevelBucket;
// A new enum value needs a row here and a larger array size; without a row it has no name and no
// text parses to it.
const std::array<std::pair<const char*, B>, 24> kBuckets{{
    {"None", B::None},   {"Start", B::Start}, {"Angel", B::Angel},   {"TUT1", B::TUT1},
    {"TUT2", B::TUT2},   {"TUT3", B::TUT3},   {"TUT4", B::TUT4},     {"TUT5", B::TUT5},
    {"Easy", B::Easy},   {"Boss", B::Boss},   {"Chest", B::Chest},   {"A", B::A},
    {"AEasy", B::AEasy}, {"ABoss", B::ABoss}, {"AChest", B::AChest}, {"B", B::B},
    {"BEasy", B::BEasy}, {"BBoss", B::BBoss}, {"BChest", B::BChest}, {"C", B::C},
    {"CEasy", B::CEasy}, {"CBoss", B::CBoss}, {"CChest", B::CChest}, {"D", B::D},
}};

std::string Lower(std::string text) {
    // tolower is undefined for negative values, so each byte goes through unsigned char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

std::optional<LevelBucket> ParseLevelBucket(const std::string& text) {
    std::string lower = Lower(text);
    for (const auto& [name, bucket] : kBuckets)
        if (Lower(name) == lower) return bucket;
    return std::nullopt;
}

std::string LevelBucketName(LevelBucket bucket) {
    for (const auto& [name, value] : kBuckets)
        if (value == bucket) return name;
    // Empty means the value has no row; BucketText in RoomModel.cpp then writes its number.
    return "";
}

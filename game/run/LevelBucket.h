#pragma once
// The buckets a run's rooms are drawn from; the names are folder names and JSON texts.
#include <cstdint>
#include <optional>
#include <string>

enum class LevelBucket {
    None = -1,
    Start = 0,
    Angel = 1,
    TUT1 = 101,
    TUT2 = 102,
    TUT3 = 103,
    TUT4 = 104,
    TUT5 = 105,
    Easy = 200,
    Boss = 201,
    Chest = 202,
    A = 1000,
    AEasy = 1001,
    ABoss = 1003,
    AChest = 1004,
    B = 2000,
    BEasy = 2001,
    BBoss = 2003,
    BChest = 2004,
    C = 3000,
    CEasy = 3001,
    CBoss = 3003,
    CChest = 3004,
    D = 4000,
};

// The state of a run's current room.
enum class RoomState : int32_t { Start = 0, Clear = 1, Complete = 2 };

// The bucket a text names, letter case ignored; nullopt when it names none.
std::optional<LevelBucket> ParseLevelBucket(const std::string& text);
std::string LevelBucketName(LevelBucket bucket);

#pragma once
// Checks on worlds and their achievements shared by the home card and the world map.
#include <string>

class DBWorldConfig;

class WorldUtils {
public:
    static std::string AchievementType(int worldIndex) { return "World" + std::to_string(worldIndex); }
    // The rooms of a world after its first row (the world's own entry room).
    static int GetRoomCount(int worldIndex);
    static int GetProgress(int worldIndex);

    // Every achievement of the world is collected (true when it has none).
    static bool HasReceiveAllAchievement(const DBWorldConfig& world);
    static bool HasWorldComplete(int worldId);
    // Some story world has an achievement whose target is reached and that is not collected yet.
    static bool HasGiftButNotReceive();
    // The first achievement target of the world above `roomComplete`; `max` when there is none.
    static int GetNextLevel(int worldId, int roomComplete, int max);
};

#pragma once
// Where the game's content and the player's data live. Both are set once at start-up (the game's
// --data-dir switch, tests use a temporary folder) and read everywhere else.
#include <string>

namespace engine {

// Folder of the shipped content ("assets/"): templates, scenes, sprites, sounds, fonts, the seed database.
void SetAssetsPath(const std::string& path);
const std::string& AssetsPath();

// The app's persistent data folder (preferences, the local database, caches). Created when set.
void SetDataPath(const std::string& path);
const std::string& DataPath();

// Joins a folder and a relative path with exactly one '/'.
std::string JoinPath(const std::string& folder, const std::string& relative);

}  // namespace engine

#pragma once
// Developer aid for level design: places the map that the bundles hold for a mode, act and mission.
// Also the authoring paths of bundle sources, used by content tools.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class LevelDesignAB : public engine::Component {
    ENGINE_METHODS(LevelDesignAB, engine::Component, {"TestLoadMap", &LevelDesignAB::TestLoadMap})
public:
    std::string m_GameMode = "StoryMode";
    int m_Act = 1;
    int m_Mission = 1;
    engine::Handle<engine::GameObject> m_Map;  // the map object placed last

    // Removes the map placed last and, when the bundles hold the chosen map, places an instance of it.
    void TestLoadMap();
};

// "Assets/ResAssetBundle/" + path + the file extension of the asset kind.
namespace ResAssetBundlePaths {
std::string GetResAssetBundlePathPrefab(const std::string& path);
std::string GetResAssetBundlePathImagePNG(const std::string& path);
std::string GetResAssetBundlePathImageJPG(const std::string& path);
std::string GetResAssetBundlePathAudioMP3(const std::string& path);
std::string GetResAssetBundlePathAudioWAV(const std::string& path);
std::string GetResAssetBundlePathAudioOGG(const std::string& path);
}  // namespace ResAssetBundlePaths

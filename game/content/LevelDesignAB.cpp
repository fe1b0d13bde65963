/*
 * Replaces the map under test with a new instance picked by the mode, act and mission fields, and
 * builds the project paths of bundle sources. The path functions are pure string work on one
 * helper and differ just in the extension they append.
 */
#include "content/LevelDesignAB.h"

#include "content/AssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void LevelDesignAB::TestLoadMap() {
    // The old map goes before the lookup, so a failed lookup leaves an empty handle and no placed
    // map.
    if (m_Map) engine::Destroy(m_Map.Get());
    m_Map.Reset();
    AssetBundleManager* bundles = AssetBundleManager::getInstance();
    auto map = bundles ? bundles->LoadMap(m_GameMode, m_Act, m_Mission) : nullptr;
    if (!map) {
        engine::LogWarning("LevelDesignAB: no map for {} act {} mission {}", m_GameMode, m_Act, m_Mission);
        return;
    }
    m_Map = engine::Instantiate(map);
}

namespace {
// The path is inserted as it stands: "UI/Icon" with ".png" gives
// "Assets/ResAssetBundle/UI/Icon.png".
std::string ResPath(const std::string& path, const char* extension) {
    return "Assets/ResAssetBundle/" + path + extension;
}
}  // namespace

std::string ResAssetBundlePaths::GetResAssetBundlePathPrefab(const std::string& path) {
    return ResPath(path, ".prefab");
}
std::string ResAssetBundlePaths::GetResAssetBundlePathImagePNG(const std::string& path) {
    return ResPath(path, ".png");
}
std::string ResAssetBundlePaths::GetResAssetBundlePathImageJPG(const std::string& path) {
    return ResPath(path, ".jpg");
}
std::string ResAssetBundlePaths::GetResAssetBundlePathAudioMP3(const std::string& path) {
    return ResPath(path, ".mp3");
}
std::string ResAssetBundlePaths::GetResAssetBundlePathAudioWAV(const std::string& path) {
    return ResPath(path, ".wav");
}
std::string ResAssetBundlePaths::GetResAssetBundlePathAudioOGG(const std::string& path) {
    return ResPath(path, ".ogg");
}

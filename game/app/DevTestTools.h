#pragma once
// Two developer tools of test builds, part of no scene flow: a load test that fires a burst of requests
// at the game server, and a bundle-loading check. Both refuse to act in release builds
// (Constants::TEST_MODE off) and send nothing to an address that is not http or https.
#include <memory>
#include <string>
#include <vector>

#include "content/BundleArchive.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SceneTestAPI : public engine::Component {
    ENGINE_METHODS(SceneTestAPI, engine::Component,
                   {"OnClick_APIGachaBox", &SceneTestAPI::OnClick_APIGachaBox},
                   {"OnClick_APIRunStat", &SceneTestAPI::OnClick_APIRunStat})
public:
    int m_APICallCount = 100;
    std::string m_GachaBoxID = "GachaBoxW1Wrapper";

    // m_APICallCount GET requests at once to the game server's "/v2/player/gachabox_reward/<box id>";
    // the answers are ignored. Answers how many were sent.
    int OnClick_APIGachaBox();
    // The same requests with an empty form as query ("?").
    int OnClick_APIRunStat();
    // The address both buttons use; empty when the game server's address is not http or https.
    std::string GachaBoxUrl() const;

private:
    int SendBurst(const std::string& url);
};

class Loader : public engine::Component {
    ENGINE_METHODS(Loader, engine::Component, {"LoadABFromStreamingAsset", &Loader::LoadABFromStreamingAsset},
                   {"LoadLevelDesign", &Loader::LoadLevelDesign},
                   {"LoadLevelDesign_Share", &Loader::LoadLevelDesign_Share},
                   {"OnLoadLevelDesignComplete", &Loader::OnLoadLevelDesignComplete})
public:
    // The development content server (a setting); "/assets/StandaloneWindows/<bundle>" is appended.
    static inline std::string s_DevContentServer = "http://127.0.0.1:8090";
    static constexpr const char* kStreamingBundle = "level_1";
    static constexpr const char* kStreamingScene = "Level_1";

    // Unpacked contents of the last bundles loaded; nothing else uses them.
    std::vector<BundleFile> m_StreamingBundle;
    std::vector<BundleFile> m_LevelDesign;
    std::vector<BundleFile> m_LevelDesignShare;

    // Opens the bundle "level_1" of the streaming-assets folder (assets/StreamingAssets) on the next
    // frame, then loads the scene "Level_1"; "Failed to load AssetBundle!" when it cannot be read.
    void LoadABFromStreamingAsset();
    // Downloads "leveldesign" from the development content server, then "leveldesign_share".
    void LoadLevelDesign();
    void LoadLevelDesign_Share();
    void OnLoadLevelDesignComplete() {}

    static std::string StreamingBundlePath();
    // The bundle's address on the development content server; empty when that is not http or https.
    static std::string DevBundleUrl(const std::string& bundle);

private:
    engine::Routine OpenStreamingBundle();
    void DownloadBundle(const std::string& bundle, std::vector<BundleFile> Loader::*into, bool thenShare);
};

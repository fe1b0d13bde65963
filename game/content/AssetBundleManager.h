#pragma once
// Downloads the game's asset bundles from the bundle server, keeps them unpacked in the bundle cache
// (one folder per bundle name and URL), falls back to the last version that loaded when a new one
// cannot be had, and answers the loaders' asset lookups. With Constants::USE_ASSET_BUNDLE off nothing
// registers a bundle, so every lookup misses and the built-in resources are used.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ConnectionPoint.h"
#include "content/BundleArchive.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"

// An unpacked bundle: assets are files named by asset name (".png", ".wav"/".ogg", ".json").
class LoadedBundle {
public:
    LoadedBundle(std::string name, std::string folder)
        : m_Name(std::move(name)), m_Folder(std::move(folder)) {}
    const std::string& Name() const { return m_Name; }
    const std::string& Folder() const { return m_Folder; }
    bool Contains(const std::string& assetName) const;
    std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& assetName) const;
    std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& assetName) const;
    std::shared_ptr<engine::ObjectTemplate> LoadObject(const std::string& assetName) const;

private:
    std::string FindFile(const std::string& assetName, std::initializer_list<const char*> extensions) const;
    std::string m_Name;
    std::string m_Folder;
};

// What a failed web request tells the check scene.
struct BundleRequest {
    std::string url;
    int status = 0;
    bool isNetworkError = false;  // no reply at all
};

class AssetBundleModel {
public:
    std::string m_Name;
    std::string m_Group;
    std::string m_URL;
    int m_VersionCode = 1;
    bool m_NeedUpdate = true;
    std::shared_ptr<LoadedBundle> m_AssetBundle;
    int64_t m_FileSize = 0;
    bool m_CanDownloadLater = false;
    std::string m_Sha256;  // from the manifest, read by the size probe

    AssetBundleModel(std::string name, std::string group, int version, bool canDownloadLater = false);
    void SetVersion(int version);
    bool IsCached() const;
    int GetLastAvailableVersionCode() const;
    void SaveLastAvailableVersionCode() const;
    void ClearCache() const;
    // The cache key: the bundle name and the 128-bit hash of the URL text.
    std::string GetCacheFormat() const;
    std::string CacheFolder() const;
};

class AssetBundleManager : public engine::Component {
    ENGINE_METHODS(AssetBundleManager, engine::Component,
                   {"DownloadNextAsset", &AssetBundleManager::DownloadNextAsset},
                   {"HideUIDownload", &AssetBundleManager::HideUIDownload})
public:
    static constexpr const char* ASSET_LEVELDESIGN = "leveldesign";
    static constexpr const char* ASSET_HERO_SHARE = "hero_share";
    static constexpr const char* ASSET_ENEMY = "enemy";
    static constexpr const char* ASSET_WEAPON = "weapon";
    static constexpr const char* ASSET_UI = "ui";
    static constexpr const char* ASSET_IMAGES = "images";
    static constexpr const char* ASSET_SCENE = "scene";
    static constexpr const char* ASSET_AUDIO = "audio";
    static constexpr const char* ASSET_DEPENDENCE = "dependence";

    // The bundle server: plain HTTP, a setting whose path ends in "/cdn/assets".
    static std::string BASE_URL();
    static void SetBundleServer(const std::string& hostAndPort);
    static std::string GetPlatformName() { return "Android"; }
    static std::string GetAssetBundleURL(const std::string& name, const std::string& group, int version);
    static std::string GetBundleNameHero(const std::string& heroNameCode);
    // Hero name codes owned by the player; the roster installs it. The penguin jet is always added.
    static inline engine::ConnectionPoint<std::vector<std::string>()> s_OwnedHeroNameCodes{
        "AssetBundleManager.s_OwnedHeroNameCodes", [] { return std::vector<std::string>{}; }};

    std::map<std::string, std::shared_ptr<AssetBundleModel>> m_ListAB;
    std::vector<std::shared_ptr<AssetBundleModel>> m_ListABDownload;
    int m_CurIndex = -1;
    int64_t m_CurDownloadedBytes = 0;
    int64_t m_TotalDownloadBytes = 0;
    float m_TimeStartDownload = 0;
    float m_TotalTimeDownload = 0;
    bool IS_FORCE_UPDATE = false;
    bool m_IsDownloadAsync = false;
    bool m_IsDownloadAdditional = false;
    bool m_HasCache = false;
    bool m_CanUpdateByAssetBundle = true;
    bool DOWNLOAD_ASYNC_FIRST_TIME = true;
    bool DOWNLOAD_MULTI_TASK = false;
    bool SHOW_UI_DOWNLOAD = false;
    int m_ActNumber = 7;
    float m_TimeCheckOffline = 10;
    engine::Handle<engine::GameObject> m_PanelUI;
    float m_ImgProgress = 0;  // fill of the download bar
    std::string m_LbBundleName;
    std::string m_LbProgress;

    std::function<void()> m_OnDownloadStart;
    std::function<void()> m_OnDownloadComplete;
    std::function<void()> m_OnPrepareSuccess;
    std::function<void(const BundleRequest*)> m_OnDownloadFail;
    std::function<void(const BundleRequest*)> m_OnPrepareFail;
    std::function<void(bool)> m_OnPrepareDownloadComplete;
    std::function<void(float)> m_OnProgress;

    static AssetBundleManager* getInstance();
    // Read without creating the manager: a lookup before any bundle exists is a plain miss.
    static AssetBundleManager* GetIfExists();

    static bool CheckNeedDownloadAssets();
    // Lets tests and bundle tooling run the foreground download while the bundle switch is off.
    static inline bool s_ForegroundDownloadWithoutSwitch = false;
    // Whether the foreground download fetches the bundles; otherwise it has nothing to fetch and
    // completes at once, every asset coming from the built-in resources.
    static bool ForegroundDownloadOn() {
        return CheckNeedDownloadAssets() || s_ForegroundDownloadWithoutSwitch;
    }
    bool CheckCanUpdateByAssetBundle() const;

    std::shared_ptr<const engine::Sprite> LoadImageAsset(const std::string& name) const;
    std::shared_ptr<engine::AudioClip> LoadAudioAsset(const std::string& name) const;
    std::shared_ptr<engine::ObjectTemplate> LoadUIAsset(const std::string& name) const;
    std::shared_ptr<engine::ObjectTemplate> LoadLevelDesignAsset(const std::string& name) const;
    std::shared_ptr<engine::ObjectTemplate> LoadEnemyAsset(const std::string& name) const;
    std::shared_ptr<engine::ObjectTemplate> LoadWeaponAsset(const std::string& name) const;
    std::shared_ptr<engine::ObjectTemplate> LoadHeroAsset(const std::string& heroNameCode,
                                                          const std::string& name) const;
    std::shared_ptr<const engine::Sprite> LoadHeroImage(const std::string& heroNameCode,
                                                        const std::string& name) const;
    std::shared_ptr<engine::ObjectTemplate> LoadBossAsset(const std::string& bossNameCode) const;
    // gameMode: "StoryMode", "Survival", "Challenge", "Strike", "Arena"; others name maps as StoryMode.
    std::shared_ptr<engine::ObjectTemplate> LoadMap(const std::string& gameMode, int act, int level) const;
    static std::string MapObjectName(const std::string& gameMode, int act, int level);

    bool IsAssetLoaded(const std::string& name) const;
    static void ClearCaches();

    void InitListAssets(bool isAdditional);
    void StartDownloadAsync();
    void DownloadCommonAssets();
    void DownloadAdditionalAssets();
    void StartDownloadAssets(float delay);
    void StartDownloadSingleBundle(const std::string& name, std::function<void(const BundleRequest*)> onFail,
                                   std::function<void()> onSuccess);
    void PrepareDownloadAssetsMultiThread(std::function<void(bool)> onComplete);
    void DownloadNextAsset();
    void HideUIDownload();

    using LoadCallback = std::function<void(std::shared_ptr<LoadedBundle>, const BundleRequest*)>;
    void LoadAssetBundle(const std::shared_ptr<AssetBundleModel>& record, LoadCallback onComplete,
                         std::function<void(float)> onProgress = {});
    // The size (and checksum) probe of one record: (success, bytes).
    void GetFileSize(const std::shared_ptr<AssetBundleModel>& record,
                     std::function<void(bool, int64_t)> result);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<LoadedBundle> Loaded(const std::string& name) const;
    void UnloadAll();
    void OnPreparationDone(bool success);
    void RetryLoadOldVersion(const std::shared_ptr<AssetBundleModel>& record, const BundleRequest* request);
    void OnDownloadAssetFail(const BundleRequest* request);
    void StoreLoaded(const std::shared_ptr<AssetBundleModel>& record, std::shared_ptr<LoadedBundle> bundle);
    void FinishLoad(const std::shared_ptr<AssetBundleModel>& record, const std::string& archive,
                    int64_t earlier, const LoadCallback& onComplete);
    bool PassesOrderGate(const std::string& name) const;
    float Now() const;

    int m_PrepareId = 0;
    static inline engine::Handle<AssetBundleManager> instance;
    static inline std::string s_BundleServer = "127.0.0.1:8090";
};

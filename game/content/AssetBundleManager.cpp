/*
 * Keeps the game's versioned asset bundles: it fetches their manifests and archives, unpacks them
 * into a cache on disk and answers asset lookups from the unpacked files. InitListAssets builds
 * the records, and a preparation pass reads each manifest for size and checksum.
 * StartDownloadAssets then walks the list, and LoadAssetBundle and FinishLoad turn a record into a
 * LoadedBundle that StoreLoaded publishes. Lookups read m_ListAB, while m_ListABDownload holds
 * just the work of the current round. Network replies arrive later, so their callbacks hold a
 * handle to the manager and drop out when it is gone.
 */
#include "content/AssetBundleManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "app/Singleton.h"
#include "data/DBHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Files.h"
#include "engine/platform/Hash.h"
#include "engine/render/RenderDevice.h"

namespace {
constexpr const char* kCacheFolder = "AssetBundles";
// Written as the last step of unpacking, so a folder without this file is an interrupted unpack
// and does not count as cached.
constexpr const char* kCompleteMarker = ".complete";
// Seconds allowed for a manifest request; the archive itself is timed by m_TimeCheckOffline.
constexpr double kProbeTimeout = 10;

std::string CacheRoot() {
    return engine::JoinPath(engine::DataPath(), kCacheFolder);
}

// The last field is set when no reply came at all, which lets a failure handler tell a dead
// connection from an error status sent by the server.
BundleRequest ToRequest(const std::string& url, const engine::HttpResponse& response) {
    return BundleRequest{url, response.status, !response.HasReply()};
}

// Takes a fraction, not a percentage: 0.5 gives "50.00%" and 1 gives "100.00%".
std::string FormatPercent(float progress) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", progress * 100.0f);
    return text;
}
}  // namespace

// --- LoadedBundle --------------------------------------------------------------------------------------

std::string LoadedBundle::FindFile(const std::string& assetName,
                                   std::initializer_list<const char*> extensions) const {
    // The name becomes part of a disk path, so one that fails the relative path check finds
    // nothing and the loaders return null for it.
    if (!engine::IsSafeRelativePath(assetName)) return {};
    // The order of the extensions is the priority: LoadAudio lists .wav first, so a .wav hides an
    // .ogg of the same name.
    for (const char* extension : extensions) {
        std::string file = engine::JoinPath(m_Folder, assetName + extension);
        if (engine::FileExists(file)) return file;
    }
    return {};
}

// Checks only that a file exists; a damaged file still counts as contained although its loader
// returns null.
bool LoadedBundle::Contains(const std::string& assetName) const {
    return !FindFile(assetName, {".png", ".wav", ".ogg", ".json"}).empty();
}

std::shared_ptr<const engine::Sprite> LoadedBundle::LoadSprite(const std::string& assetName) const {
    const std::string file = FindFile(assetName, {".png"});
    if (file.empty()) return nullptr;
    engine::RenderDevice& device = engine::Sprite::Device();
    auto sprite = std::make_shared<engine::Sprite>();
    // The sprite is known by bundle and asset name, not by its place on disk, which changes with
    // the hashed cache folder.
    sprite->path = m_Name + "/" + assetName;
    sprite->texture = device.LoadTexture(file);
    if (device.IsPlaceholder(sprite->texture)) return nullptr;
    const engine::Size2i size = device.TextureSize(sprite->texture);
    sprite->rect = engine::Rect{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    return sprite;
}

std::shared_ptr<engine::AudioClip> LoadedBundle::LoadAudio(const std::string& assetName) const {
    const std::string file = FindFile(assetName, {".wav", ".ogg"});
    if (file.empty()) return nullptr;
    // Only the audio description is needed here; the clip keeps the file path with it, and a file
    // without a readable description gives null.
    auto info = engine::ReadAudioInfo(file);
    if (!info) return nullptr;
    return std::make_shared<engine::AudioClip>(m_Name + "/" + assetName, file, *info);
}

std::shared_ptr<engine::ObjectTemplate> LoadedBundle::LoadObject(const std::string& assetName) const {
    const std::string file = FindFile(assetName, {".json"});
    if (file.empty()) return nullptr;
    auto text = engine::ReadTextFile(file);
    if (!text) return nullptr;
    nlohmann::json json = engine::json::ParseWithin(*text);
    // The parser reports bad text through a discarded value, so this test has to come before the
    // template is built from it.
    if (json.is_discarded()) {
        engine::LogError("{}: not JSON", file);
        return nullptr;
    }
    return engine::ObjectTemplate::FromJson(json, file, m_Name + "/" + assetName);
}

// --- AssetBundleModel -----------------------------------------------------------------------------------

AssetBundleModel::AssetBundleModel(std::string name, std::string group, int version, bool canDownloadLater)
    : m_Name(std::move(name)), m_Group(std::move(group)), m_CanDownloadLater(canDownloadLater) {
    // Has to run after the name and group are set, because the URL is built from both.
    SetVersion(version);
}

// Version and URL change together, and the URL also decides the cache folder. The stored checksum
// is not touched, so a caller that switches an already probed record must clear it.
void AssetBundleModel::SetVersion(int version) {
    m_VersionCode = version;
    m_URL = AssetBundleManager::GetAssetBundleURL(m_Name, m_Group, version);
}

// The hash covers the whole URL, so another server, app version, platform or bundle version gets
// its own folder under the bundle's name. MD5 only shapes a folder name here; content is checked
// with SHA-256.
std::string AssetBundleModel::GetCacheFormat() const {
    return m_Name + "/" + engine::Md5Hex(m_URL);
}

std::string AssetBundleModel::CacheFolder() const {
    return engine::JoinPath(CacheRoot(), GetCacheFormat());
}

// Both tests are needed. With version 5 wanted and 4 saved, the bundle is not cached whatever lies
// on disk; with 5 saved but no marker, the files are gone or half unpacked.
bool AssetBundleModel::IsCached() const {
    return GetLastAvailableVersionCode() == m_VersionCode &&
           engine::FileExists(engine::JoinPath(CacheFolder(), kCompleteMarker));
}

// Gives -1 for a bundle that was never stored, which RetryLoadOldVersion reads as having nothing
// to fall back to.
int AssetBundleModel::GetLastAvailableVersionCode() const {
    return GamePlayerPrefs::GetInt("last_version_" + m_Name, -1);
}

void AssetBundleModel::SaveLastAvailableVersionCode() const {
    GamePlayerPrefs::SetInt("last_version_" + m_Name, m_VersionCode);
}

// Removes the folder above CacheFolder, and with it every version of this bundle. The saved
// version number stays, so a later fallback to that version has to download it again.
void AssetBundleModel::ClearCache() const {
    engine::DeleteDirectory(engine::JoinPath(CacheRoot(), m_Name));
}

// --- manager: life and settings -------------------------------------------------------------------------

AssetBundleManager* AssetBundleManager::getInstance() {
    if (AssetBundleManager* existing = singleton_detail::Adopt<AssetBundleManager>(instance, true))
        return existing;
    // The prefab is preferred because it can carry set-up fields such as the download panel;
    // without it a bare object with the component is made, and m_PanelUI is tested before use for
    // that reason.
    auto source = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Manager/AssetBundleManager");
    engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
    if (!object) {
        object = engine::GameObject::Create("AssetBundleManager");
        object->AddComponent<AssetBundleManager>();
    }
    object->SetName("AssetBundleManager");
    // Awake may already have registered the new component; this covers the case where the instance
    // is still unset.
    if (!instance) instance = object->GetComponent<AssetBundleManager>();
    return instance.Get();
}

// Unlike getInstance, this creates nothing and returns null when there is no manager.
AssetBundleManager* AssetBundleManager::GetIfExists() {
    return instance.Get();
}

void AssetBundleManager::Awake() {
    if (!singleton_detail::Register<AssetBundleManager>(instance, this)) return;
    GetGameObject()->SetName("AssetBundleManager");
}

void AssetBundleManager::Start() {
    HideUIDownload();
}

void AssetBundleManager::OnDestroy() {
    // Only the registered manager clears the pointer; a duplicate being destroyed must leave the
    // live one reachable.
    if (instance.Get() == this) instance.Reset();
}

std::string AssetBundleManager::BASE_URL() {
    return "http://" + s_BundleServer + "/cdn/assets";
}

void AssetBundleManager::SetBundleServer(const std::string& hostAndPort) {
    s_BundleServer = hostAndPort;
}

// With app version 5, bundle version 3, group "hero" and name "penguinjet", the path after the
// base is /v_5/v_5_3/, then the platform name, then /hero/penguinjet. An empty group drops its
// segment rather than leaving a double slash.
std::string AssetBundleManager::GetAssetBundleURL(const std::string& name, const std::string& group,
                                                  int version) {
    const std::string app = "v_" + std::to_string(Constants::APP_VERSION_CODE);
    std::string url =
        BASE_URL() + "/" + app + "/" + app + "_" + std::to_string(version) + "/" + GetPlatformName();
    if (!group.empty()) url += "/" + group;
    return url + "/" + name;
}

// Registration and hero lookups both go through this lower-casing; a lookup that skipped it would
// miss the record in m_ListAB.
std::string AssetBundleManager::GetBundleNameHero(const std::string& heroNameCode) {
    return MyUtils::ToLower(heroNameCode);
}

bool AssetBundleManager::CheckNeedDownloadAssets() {
    return Constants::USE_ASSET_BUNDLE && !Constants::TEST_ASSETBUNDLE_LOCAL;
}

// Needs the bundle switch off, while CheckNeedDownloadAssets needs it on, so the two never hold
// together.
bool AssetBundleManager::CheckCanUpdateByAssetBundle() const {
    return !Constants::USE_ASSET_BUNDLE && m_CanUpdateByAssetBundle;
}

float AssetBundleManager::Now() const {
    return engine::Time::realtimeSinceStartup();
}

void AssetBundleManager::HideUIDownload() {
    if (m_PanelUI) m_PanelUI->SetActive(false);
}

// Saved version numbers survive this; the missing marker files are what make IsCached fail
// afterwards. A LoadedBundle still held searches the disk on each lookup, so it finds nothing
// until its bundle is unpacked again.
void AssetBundleManager::ClearCaches() {
    engine::DeleteDirectory(CacheRoot());
}

// --- lookups --------------------------------------------------------------------------------------------

std::shared_ptr<LoadedBundle> AssetBundleManager::Loaded(const std::string& name) const {
    // Null covers both an unregistered name and a registered bundle that is not loaded at the
    // moment, so callers need a single test.
    auto it = m_ListAB.find(name);
    return it == m_ListAB.end() || !it->second ? nullptr : it->second->m_AssetBundle;
}

bool AssetBundleManager::IsAssetLoaded(const std::string& name) const {
    return Loaded(name) != nullptr;
}

std::shared_ptr<const engine::Sprite> AssetBundleManager::LoadImageAsset(const std::string& name) const {
    auto bundle = Loaded(ASSET_IMAGES);
    return bundle ? bundle->LoadSprite(name) : nullptr;
}

std::shared_ptr<engine::AudioClip> AssetBundleManager::LoadAudioAsset(const std::string& name) const {
    auto bundle = Loaded(ASSET_AUDIO);
    return bundle ? bundle->LoadAudio(name) : nullptr;
}

std::shared_ptr<engine::ObjectTemplate> AssetBundleManager::LoadUIAsset(const std::string& name) const {
    auto bundle = Loaded(ASSET_UI);
    return bundle ? bundle->LoadObject(name) : nullptr;
}

std::shared_ptr<engine::ObjectTemplate> AssetBundleManager::LoadLevelDesignAsset(
    const std::string& name) const {
    auto bundle = Loaded(ASSET_LEVELDESIGN);
    return bundle ? bundle->LoadObject(name) : nullptr;
}

// Enemy, weapon, hero and boss objects are given out only while the dependence bundle is loaded
// too. Sprites, audio, UI, level design and maps have no such condition.
std::shared_ptr<engine::ObjectTemplate> AssetBundleManager::LoadEnemyAsset(const std::string& name) const {
    auto bundle = Loaded(ASSET_ENEMY);
    return bundle && IsAssetLoaded(ASSET_DEPENDENCE) ? bundle->LoadObject(name) : nullptr;
}

std::shared_ptr<engine::ObjectTemplate> AssetBundleManager::LoadWeaponAsset(const std::string& name) const {
    auto bundle = Loaded(ASSET_WEAPON);
    return bundle && IsAssetLoaded(ASSET_DEPENDENCE) ? bundle->LoadObject(name) : nullptr;
}

std::shared_ptr<engine::ObjectTemplate> AssetBundleManager::LoadHeroAsset(const std::string& heroNameCode,
                                                                          const std::string& name) const {
    auto bundle = Loaded(GetBundleNameHero(heroNameCode));
    return bundle && IsAssetLoaded(ASSET_DEPENDENCE) ? bundle->LoadObject(name) : nullptr;
}

std::shared_ptr<const engine::Sprite> AssetBundleManager::LoadHeroImage(const std::string& heroNameCode,
                                                                        const std::string& name) const {
    auto bundle = Loaded(GetBundleNameHero(heroNameCode));
    return bundle ? bundle->LoadSprite(name) : nullptr;
}

std::shared_ptr<engine::ObjectTemplate> AssetBundleManager::LoadBossAsset(
    const std::string& bossNameCode) const {
    if (!IsAssetLoaded(ASSET_DEPENDENCE)) return nullptr;
    // Act 1 is not searched. With m_ActNumber at 4 the scan tries boss_act_2, boss_act_3 and
    // boss_act_4, passes over a bundle that is registered but not loaded, and returns the first
    // match.
    for (int act = 2; act <= m_ActNumber; ++act) {
        auto it = m_ListAB.find("boss_act_" + std::to_string(act));
        if (it == m_ListAB.end()) return nullptr;  // the first failing lookup ends the scan
        if (!it->second->m_AssetBundle) continue;
        if (auto found = it->second->m_AssetBundle->LoadObject(bossNameCode)) return found;
    }
    return nullptr;
}

// For act 3 and level 7, Challenge gives "Challenge_3_7", while Strike, Survival and Arena ignore
// the act and give names like "Strike_7". An unknown mode falls through to "Story_3_7".
std::string AssetBundleManager::MapObjectName(const std::string& gameMode, int act, int level) {
    const std::string a = std::to_string(act), l = std::to_string(level);
    if (gameMode == "Survival") return "Survival_" + l;
    if (gameMode == "Challenge") return "Challenge_" + a + "_" + l;
    if (gameMode == "Strike") return "Strike_" + l;
    if (gameMode == "Arena") return "Arena_" + l;
    return "Story_" + a + "_" + l;
}

std::shared_ptr<engine::ObjectTemplate> AssetBundleManager::LoadMap(const std::string& gameMode, int act,
                                                                    int level) const {
    const std::string name = MapObjectName(gameMode, act, level);
    // The act argument only shapes the object name; it does not pick the bundle. The scan goes
    // through the act bundles in order, under the same rules as LoadBossAsset.
    for (int n = 2; n <= m_ActNumber; ++n) {
        auto it = m_ListAB.find("act_" + std::to_string(n));
        if (it == m_ListAB.end()) return nullptr;
        if (!it->second->m_AssetBundle) continue;
        if (auto found = it->second->m_AssetBundle->LoadObject(name)) return found;
    }
    return nullptr;
}

// --- the list -------------------------------------------------------------------------------------------

void AssetBundleManager::UnloadAll() {
    // Drops only the manager's share of each bundle: the records stay registered, and a bundle
    // held elsewhere lives on until its last owner lets go.
    for (auto& [name, record] : m_ListAB)
        if (record) record->m_AssetBundle.reset();
}

void AssetBundleManager::InitListAssets(bool isAdditional) {
    IS_FORCE_UPDATE = DBHelper::GetConfigInt("force_update_bundle", 0) > 0;
    m_ListABDownload.clear();
    m_IsDownloadAdditional = isAdditional;
    // A full round starts from nothing, so lookups return null until the bundles are loaded again.
    // An additional round keeps the registry and what is loaded.
    if (!isAdditional) {
        UnloadAll();
        m_ListAB.clear();
        for (const char* name : {ASSET_DEPENDENCE, ASSET_LEVELDESIGN, ASSET_ENEMY, ASSET_WEAPON, ASSET_UI,
                                 ASSET_IMAGES, ASSET_AUDIO, ASSET_SCENE, ASSET_HERO_SHARE}) {
            // The wanted version comes from the config key made of the bundle name and "_version";
            // without such an entry it is 1.
            m_ListABDownload.push_back(std::make_shared<AssetBundleModel>(
                name, "", DBHelper::GetConfigInt(std::string(name) + "_version", 1)));
        }
        std::vector<std::string> heroes =
            s_OwnedHeroNameCodes();
        // Added whatever heroes the player owns, so this bundle is part of every full round.
        heroes.push_back("PenguinJet");
        for (const std::string& hero : heroes) {
            const std::string name = GetBundleNameHero(hero);
            m_ListABDownload.push_back(std::make_shared<AssetBundleModel>(
                name, "hero", DBHelper::GetConfigInt(name + "_version", 1)));
        }
    }
    // Starts true and falls on the first record that is not cached, so an empty list counts as
    // fully cached.
    m_HasCache = true;
    for (const auto& record : m_ListABDownload) {
        m_ListAB[record->m_Name] = record;
        if (!record->IsCached()) m_HasCache = false;
    }
}

// --- preparation ----------------------------------------------------------------------------------------

void AssetBundleManager::GetFileSize(const std::shared_ptr<AssetBundleModel>& record,
                                     std::function<void(bool, int64_t)> result) {
    // Reads the small manifest stored beside the bundle, so size and checksum are known without
    // fetching the archive. An error status and an unreadable manifest are both reported as
    // failure with size 0.
    engine::HttpRequest request;
    request.url = record->m_URL + ".manifest";
    request.timeoutSeconds = kProbeTimeout;
    engine::HttpClient::Send(request, [record, result](const engine::HttpResponse& response) {
        auto manifest = response.IsSuccess() ? BundleArchive::ReadManifest(response.body) : std::nullopt;
        if (!manifest) {
            engine::LogWarning("Bundle probe failed: {} (status {})", record->m_Name, response.status);
            if (result) result(false, 0);
            return;
        }
        // Stored before the callback runs, because that callback may start the download whose
        // archive is checked against this value.
        record->m_Sha256 = manifest->sha256;
        if (result) result(true, manifest->size);
    });
}

// Probes all records at once and adds up the bytes still to fetch. With sizes 10, 20 and 30 and
// the second one cached, the total is 40. Cached records are probed too, so one failed manifest
// fails the preparation even if its bundle is on disk.
void AssetBundleManager::PrepareDownloadAssetsMultiThread(std::function<void(bool)> onComplete) {
    m_CurDownloadedBytes = 0;
    m_TotalDownloadBytes = 0;
    m_CurIndex = -1;
    m_OnPrepareDownloadComplete = std::move(onComplete);
    m_TimeStartDownload = Now();
    // A newer preparation raises this number, so late answers belonging to an earlier one are
    // recognised and ignored.
    const int prepareId = ++m_PrepareId;
    if (m_ListABDownload.empty()) {
        // Nothing to probe: the preparation is complete at once rather than never.
        if (m_OnPrepareDownloadComplete) m_OnPrepareDownloadComplete(true);
        return;
    }
    // The count and the flag are shared by the callbacks and must outlive this call, hence the
    // shared pointers rather than locals.
    auto successes = std::make_shared<size_t>(0);
    auto reported = std::make_shared<bool>(false);
    engine::Handle<AssetBundleManager> self(this);
    for (const auto& record : m_ListABDownload) {
        GetFileSize(record, [self, record, successes, reported, prepareId](bool ok, int64_t size) {
            if (!self || self->m_PrepareId != prepareId || *reported) return;
            if (!ok) {
                *reported = true;  // one failure answer per preparation
                if (self->m_OnPrepareDownloadComplete) self->m_OnPrepareDownloadComplete(false);
                return;
            }
            record->m_FileSize = size;
            if (!record->IsCached()) self->m_TotalDownloadBytes += size;
            if (++*successes == self->m_ListABDownload.size()) {
                *reported = true;
                if (self->m_OnPrepareDownloadComplete) self->m_OnPrepareDownloadComplete(true);
            }
        });
    }
}

void AssetBundleManager::OnPreparationDone(bool success) {
    if (success) {
        m_CurIndex = -1;
        m_CurDownloadedBytes = 0;
        if (m_OnPrepareSuccess) m_OnPrepareSuccess();
        return;
    }
    m_TotalTimeDownload = Now() - m_TimeStartDownload;
    // Moved out before the call so that it fires once, and so that a handler which starts a new
    // attempt can set a new callback without having it wiped afterwards.
    auto onFail = std::move(m_OnPrepareFail);
    m_OnPrepareFail = nullptr;
    if (onFail) onFail(nullptr);
}

void AssetBundleManager::DownloadCommonAssets() {
    StopAllCoroutines();
    // A DownloadNextAsset still waiting on its delay from an earlier round would otherwise start
    // walking the new list.
    CancelInvoke();
    UnloadAll();
    m_IsDownloadAsync = false;
    if (ForegroundDownloadOn()) {
        InitListAssets(false);
    } else {
        // Bundle switch off: no bundle is needed or registered, so the list stays empty and the check
        // passes at once instead of probing a bundle server that this build never uses.
        m_ListABDownload.clear();
        m_ListAB.clear();
        m_IsDownloadAdditional = false;
        m_HasCache = true;
    }
    engine::Handle<AssetBundleManager> self(this);
    PrepareDownloadAssetsMultiThread([self](bool ok) {
        if (self) self->OnPreparationDone(ok);
    });
}

void AssetBundleManager::DownloadAdditionalAssets() {
    m_IsDownloadAsync = false;
    InitListAssets(true);
    engine::Handle<AssetBundleManager> self(this);
    PrepareDownloadAssetsMultiThread([self](bool ok) {
        if (self) self->OnPreparationDone(ok);
    });
}

// --- loading --------------------------------------------------------------------------------------------

bool AssetBundleManager::PassesOrderGate(const std::string& name) const {
    // The gate concerns only the scene bundle in a background round with the bundle switch off:
    // dependence, images and UI must be loaded before it. InitListAssets lists those three ahead
    // of the scene, so the one-by-one walk meets the condition unless one of them failed.
    if (!m_IsDownloadAsync || Constants::USE_ASSET_BUNDLE || name != ASSET_SCENE) return true;
    return IsAssetLoaded(ASSET_DEPENDENCE) && IsAssetLoaded(ASSET_IMAGES) && IsAssetLoaded(ASSET_UI);
}

void AssetBundleManager::FinishLoad(const std::shared_ptr<AssetBundleModel>& record,
                                    const std::string& archive, int64_t earlier,
                                    const LoadCallback& onComplete) {
    Invoke("HideUIDownload", 0.1f);
    // LoadAssetBundle passes an empty archive for a cached bundle, which skips the checksum and
    // the unpacking because both were done when it was first stored.
    const bool fromCache = archive.empty();
    if (!fromCache) {
        // Checked before unpacking, so an archive that differs from its manifest never reaches the
        // cache folder.
        if (!BundleArchive::MatchesChecksum(archive, record->m_Sha256)) {
            engine::LogError("Bundle {} refused: its SHA-256 does not match the manifest", record->m_Name);
            m_CurDownloadedBytes = earlier;
            m_LbProgress = "0%";
            BundleRequest failed{record->m_URL, 200, false};
            onComplete(nullptr, &failed);
            return;
        }
        const std::string folder = record->CacheFolder();
        // The order matters: a failed extraction skips the marker, and without the marker the
        // folder is not taken as cached next time.
        if (!BundleArchive::Extract(archive, folder) ||
            !engine::WriteTextFile(engine::JoinPath(folder, kCompleteMarker), record->m_URL)) {
            m_CurDownloadedBytes = earlier;
            m_LbProgress = "0%";
            BundleRequest failed{record->m_URL, 200, false};
            onComplete(nullptr, &failed);
            return;
        }
    }
    // Counted from the value at the start of this bundle: with 30 bytes earlier and a size of 12
    // the result is 42, and a failure goes back to 30. A cached bundle adds nothing, which matches
    // the total from the preparation.
    m_CurDownloadedBytes = fromCache ? earlier : earlier + record->m_FileSize;
    m_LbProgress = "100%";
    if (!PassesOrderGate(record->m_Name)) {
        // Two nulls tell the caller that the bundle was held back by the order gate and not by a
        // failed transfer.
        onComplete(nullptr, nullptr);
        return;
    }
    onComplete(std::make_shared<LoadedBundle>(record->m_Name, record->CacheFolder()), nullptr);
}

// A cached bundle is finished before this returns, so onComplete may run inside the call;
// otherwise it runs from a network callback. A caller must have its state ready beforehand.
void AssetBundleManager::LoadAssetBundle(const std::shared_ptr<AssetBundleModel>& record,
                                         LoadCallback onComplete, std::function<void(float)> onProgress) {
    m_LbBundleName = "Package: " + record->m_Name;
    const bool cached = record->IsCached();
    if (cached) {
        HideUIDownload();
    } else {
        if (SHOW_UI_DOWNLOAD && m_PanelUI) m_PanelUI->SetActive(true);
        // Old versions are removed only when the wanted version differs from the saved one. If
        // just the marker is missing, the folder stays and is unpacked over.
        if (record->m_VersionCode != record->GetLastAvailableVersionCode()) record->ClearCache();
    }
    // The previously loaded bundle is let go first, so lookups by this name return null until
    // StoreLoaded publishes the new one.
    if (auto it = m_ListAB.find(record->m_Name); it != m_ListAB.end() && it->second)
        it->second->m_AssetBundle.reset();
    const int64_t earlier = m_CurDownloadedBytes;
    if (cached) {
        FinishLoad(record, {}, earlier, onComplete);
        return;
    }
    engine::Handle<AssetBundleManager> self(this);
    // Kept as a closure because it runs either at once or after the manifest has been read,
    // depending on whether the checksum is known.
    auto download = [self, record, earlier, onComplete, onProgress] {
        engine::HttpRequest request;
        request.url = record->m_URL;
        request.timeoutSeconds = self ? self->m_TimeCheckOffline : 10;  // a stalled download fails
        // 256 shifted left by 20 bits is 268,435,456 bytes, or 256 MiB.
        request.maxReplyBytes = 256u << 20;  // bundles are larger than any server reply
        engine::HttpClient::Send(
            request, [self, record, earlier, onComplete, onProgress](const engine::HttpResponse& response) {
                if (!self) return;
                if (!response.IsSuccess()) {
                    self->m_CurDownloadedBytes = earlier;
                    self->m_LbProgress = "0%";
                    BundleRequest failed = ToRequest(record->m_URL, response);
                    onComplete(nullptr, &failed);
                    return;
                }
                if (self->SHOW_UI_DOWNLOAD) {
                    self->m_LbProgress = FormatPercent(1.0f);
                    self->m_ImgProgress = 1.0f;
                }
                // Progress is reported once, as complete, when the whole reply is in; no partial
                // values are sent during the transfer.
                if (self->m_OnProgress) self->m_OnProgress(1.0f);
                if (onProgress) onProgress(1.0f);
                self->FinishLoad(record, response.body, earlier, onComplete);
            });
    };
    // A checksum left by the preparation pass saves a second manifest request.
    if (!record->m_Sha256.empty()) {
        download();
        return;
    }
    // Never probed: read the manifest first, since nothing is used without its checksum.
    GetFileSize(record, [self, record, earlier, onComplete, download](bool ok, int64_t size) {
        if (!self) return;
        if (!ok) {
            self->m_CurDownloadedBytes = earlier;
            // Status 0 and the manifest's own URL show the failure handler that the archive was
            // never requested.
            BundleRequest failed{record->m_URL + ".manifest", 0, false};
            onComplete(nullptr, &failed);
            return;
        }
        record->m_FileSize = size;
        download();
    });
}

void AssetBundleManager::StoreLoaded(const std::shared_ptr<AssetBundleModel>& record,
                                     std::shared_ptr<LoadedBundle> bundle) {
    record->m_AssetBundle = std::move(bundle);
    // Registers the record again because the list may have been rebuilt while the download was
    // running.
    m_ListAB[record->m_Name] = record;
    // Saved only after a successful load: this number is what IsCached compares and what a later
    // fallback returns to.
    record->SaveLastAvailableVersionCode();
}

void AssetBundleManager::StartDownloadAssets(float delay) {
    // DownloadNextAsset raises the index before using it, so -1 makes the walk begin at record 0.
    m_CurIndex = -1;
    m_CurDownloadedBytes = 0;
    if (m_OnDownloadStart) m_OnDownloadStart();
    Invoke("DownloadNextAsset", delay);
}

// Bundles load strictly one after another, since the next step is taken only from the previous
// bundle's callback. Cached bundles answer at once, so a run of them is worked through in nested
// calls.
void AssetBundleManager::DownloadNextAsset() {
    ++m_CurIndex;
    if (m_CurIndex >= static_cast<int>(m_ListABDownload.size())) {
        m_TotalTimeDownload = Now() - m_TimeStartDownload;
        if (m_OnDownloadComplete) m_OnDownloadComplete();
        return;
    }
    // A copy of the shared pointer keeps the record alive if the download list is replaced while
    // the request is under way.
    auto record = m_ListABDownload[m_CurIndex];
    engine::Handle<AssetBundleManager> self(this);
    LoadAssetBundle(record,
                    [self, record](std::shared_ptr<LoadedBundle> bundle, const BundleRequest* request) {
                        if (!self) return;
                        if (bundle) {
                            self->StoreLoaded(record, std::move(bundle));
                            self->DownloadNextAsset();
                        } else {
                            self->RetryLoadOldVersion(record, request);
                        }
                    });
}

void AssetBundleManager::RetryLoadOldVersion(const std::shared_ptr<AssetBundleModel>& record,
                                             const BundleRequest* request) {
    const int last = record->GetLastAvailableVersionCode();
    // With version 5 wanted and 4 saved, version 4 is tried. With nothing saved, or 5 saved, there
    // is no other version to try, and a forced update rules out an older one.
    if (IS_FORCE_UPDATE || last == -1 || last == record->m_VersionCode) {
        OnDownloadAssetFail(request);
        return;
    }
    SimpleLog::LogWarning("Bundle " + record->m_Name + " falls back to version ", last);
    record->SetVersion(last);
    // The checksum belonged to the newer version; clearing it makes LoadAssetBundle read the
    // manifest of the older one.
    record->m_Sha256.clear();
    engine::Handle<AssetBundleManager> self(this);
    LoadAssetBundle(record,
                    [self, record](std::shared_ptr<LoadedBundle> bundle, const BundleRequest* failed) {
                        if (!self) return;
                        if (bundle) {
                            self->StoreLoaded(record, std::move(bundle));
                            self->DownloadNextAsset();
                        } else {
                            // A second failure goes straight to the failure handler, so a record
                            // falls back at most once and cannot loop.
                            self->OnDownloadAssetFail(failed);
                        }
                    });
}

void AssetBundleManager::OnDownloadAssetFail(const BundleRequest* request) {
    if (m_IsDownloadAsync) {
        DownloadNextAsset();  // the background road skips the bundle
        return;
    }
    // In the foreground one failed bundle ends the round: pending calls are cancelled and the
    // failure callback gets the request that failed.
    StopAllCoroutines();
    CancelInvoke();
    m_TotalTimeDownload = Now() - m_TimeStartDownload;
    auto onFail = std::move(m_OnDownloadFail);
    m_OnDownloadFail = nullptr;
    if (onFail) onFail(request);
}

void AssetBundleManager::StartDownloadSingleBundle(const std::string& name,
                                                   std::function<void(const BundleRequest*)> onFail,
                                                   std::function<void()> onSuccess) {
    auto it = m_ListAB.find(name);
    if (it == m_ListAB.end()) {
        engine::LogError("Bundle {} is not registered", name);
        // A null request marks a failure that happened before anything was sent.
        if (onFail) onFail(nullptr);
        return;
    }
    // Replaces the whole download list, so the usual walk handles this one record and then reports
    // completion.
    m_ListABDownload = {it->second};
    m_OnDownloadFail = std::move(onFail);
    m_OnDownloadComplete = std::move(onSuccess);
    StartDownloadAssets(0);
}

void AssetBundleManager::StartDownloadAsync() {
    // Runs when either the bundle switch or the update flag is on, and never in local test mode or
    // with the first-time background download turned off.
    if (!(Constants::USE_ASSET_BUNDLE || m_CanUpdateByAssetBundle) || Constants::TEST_ASSETBUNDLE_LOCAL ||
        !DOWNLOAD_ASYNC_FIRST_TIME) {
        return;
    }
    InitListAssets(false);
    // From here on a failed bundle in the one-by-one walk is skipped instead of ending the round,
    // and the order gate can apply to the scene bundle.
    m_IsDownloadAsync = true;
    m_TimeStartDownload = Now();
    if (!DOWNLOAD_MULTI_TASK) {
        StartDownloadAssets(0);
        return;
    }
    // Counts successes across parallel loads. The completion callback needs all of them: with 10
    // records and one failure the count stops at 9 and it is not called. This path does not try
    // older versions either.
    auto loaded = std::make_shared<size_t>(0);
    engine::Handle<AssetBundleManager> self(this);
    for (const auto& record : m_ListABDownload) {
        LoadAssetBundle(record,
                        [self, record, loaded](std::shared_ptr<LoadedBundle> bundle, const BundleRequest*) {
                            if (!self || !bundle) return;  // a failed record is simply not counted
                            self->StoreLoaded(record, std::move(bundle));
                            if (++*loaded == self->m_ListABDownload.size()) {
                                self->m_TotalTimeDownload = self->Now() - self->m_TimeStartDownload;
                                if (self->m_OnDownloadComplete) self->m_OnDownloadComplete();
                            }
                        });
    }
}

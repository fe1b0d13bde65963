#pragma once
// Pictures that are not shipped: fetched from the picture host under "/images/" and kept in the
// "CachedImages" folder of the data folder for 48 hours, one PNG file per URL named by the URL's MD5.
// A sprite made from a picture covers the whole picture.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace Utils {

struct PngSize {
    int width = 0;
    int height = 0;
};

class ImageCacheLoader {
public:
    enum class ImageCacheStatus { Loaded = 0, LoadOk = 1, LoadFail = 2 };

    // The picture host (HTTPS); a setting.
    static inline std::string ASSETS_ENDPOINT = "https://assets.rqm.example";
    static constexpr double kFreshHours = 48;

    static std::string CacheFolder();
    static std::string CachePath(const std::string& url);
    static bool IsCacheFresh(const std::string& url);
    // Width and height of PNG bytes; nullopt when they are not a PNG.
    static std::optional<PngSize> ReadPngSize(const std::string& bytes);
    static bool CacheImage(const std::string& url, const std::string& pngBytes);
    // A sprite covering the whole cached picture of `url`, or nothing.
    static std::shared_ptr<const engine::Sprite> LoadImageCache(const std::string& url);

    // Any cached file counts (no age check); otherwise downloads and caches.
    static void CheckCacheOrDownload(const std::string& url, std::function<void(ImageCacheStatus)> callback);
};

// A plain download of picture bytes; nothing is cached.
class ImageDownloadRequest {
public:
    using DataCallback = std::function<void(bool, const std::string& url, const std::string* bytes)>;
    ImageDownloadRequest(std::string url, DataCallback callback)
        : m_Url(std::move(url)), m_Callback(std::move(callback)) {}
    void StartDownload();

private:
    std::string m_Url;
    DataCallback m_Callback;
};

}  // namespace Utils

namespace GameUI {
class ImageCacheMgr {
public:
    // Once per installation: caches the two tutorial characters.
    static void LoadCache();
};
}  // namespace GameUI

// Fills a UI image from a URL through the cache; only the latest URL asked for is shown.
class RemoteImage : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> m_Img;  // the image's current sprite
    std::shared_ptr<const engine::Sprite> m_OriginSprite;
    std::string m_URL;
    int m_MinSize = 0;
    std::function<void(bool)> callback;
    engine::Handle<engine::GameObject> m_IcLoading;

    void Start() override;
    // Shows the sprite on the UI image beside this component and keeps it as the current one.
    void ShowSprite(std::shared_ptr<const engine::Sprite> sprite);
    void LoadImageFromURL(const std::string& url, int minSize, std::function<void(bool)> onDone);
    void DownloadImage() { StartDownload(); }
    void StartDownload();
    void LoadImageFromCache(const std::string& url);

private:
    void OnDownloadFinish(std::shared_ptr<const engine::Sprite> sprite);
    void Fail();
    void ShowLoading(bool show);
    bool m_Started = false;
};

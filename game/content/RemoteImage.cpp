/*
 * Downloads pictures, stores accepted PNG bytes on disk under a hash of their URL and turns the
 * stored files into sprites for a UI image. A load by URL first puts the starting sprite back,
 * then takes a fresh cached file or starts a download, and both routes meet in OnDownloadFinish.
 * Sprites are built from the cached file and not from the response, so the bytes must be written
 * before the sprite is loaded. The prefetch of fixed pictures goes through the same cache but
 * accepts a file of any age.
 */
#include "content/RemoteImage.h"

#include <filesystem>

#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"

namespace Utils {

std::string ImageCacheLoader::CacheFolder() {
    return engine::JoinPath(engine::DataPath(), "CachedImages");
}

std::string ImageCacheLoader::CachePath(const std::string& url) {
    return engine::JoinPath(CacheFolder(), MyUtils::Md5Sum(url));
}

bool ImageCacheLoader::IsCacheFresh(const std::string& url) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(CachePath(url), ec);
    // A missing or unreadable file sets the error code, so it counts as stale and the caller
    // downloads.
    if (ec) return false;
    const auto age = std::filesystem::file_time_type::clock::now() - written;
    // The age is compared in fractional hours: 47.5 hours is still fresh, exactly 48 is not.
    return age < std::chrono::duration<double, std::ratio<3600>>(kFreshHours);
}

std::optional<PngSize> ImageCacheLoader::ReadPngSize(const std::string& bytes) {
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    // The header must reach through byte 23, because the height is read from bytes 20 to 23; the
    // size check comes first so the compares and reads stay inside the string.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto be32 = [&bytes](size_t at) {
        // Going through uint8_t stops a byte above 127 from sign-extending over the higher bits.
        // Bytes 00 00 01 00 give 256.
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    const uint32_t w = be32(16), h = be32(20);
    // The bound also guarantees that both values fit in int. Zero passes here, so a caller that
    // needs a non-empty picture checks for it, as RemoteImage does.
    if (w > 100000 || h > 100000) return std::nullopt;
    return PngSize{static_cast<int>(w), static_cast<int>(h)};
}

bool ImageCacheLoader::CacheImage(const std::string& url, const std::string& pngBytes) {
    engine::CreateDirectories(CacheFolder());
    return engine::WriteBinaryFile(CachePath(url), std::vector<uint8_t>(pngBytes.begin(), pngBytes.end()));
}

std::shared_ptr<const engine::Sprite> ImageCacheLoader::LoadImageCache(const std::string& url) {
    const std::string file = CachePath(url);
    // Age is not looked at here; callers that care ask IsCacheFresh first.
    if (!engine::FileExists(file)) return nullptr;
    engine::RenderDevice& device = engine::Sprite::Device();
    auto sprite = std::make_shared<engine::Sprite>();
    // The sprite carries the URL as its path, not the hashed file name it was read from.
    sprite->path = url;
    sprite->texture = device.LoadTexture(file);
    const engine::Size2i size = device.TextureSize(sprite->texture);
    sprite->rect = engine::Rect{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = engine::Sprite::kDefaultPixelsPerUnit;
    sprite->placeholder = device.IsPlaceholder(sprite->texture);
    return sprite;
}

void ImageCacheLoader::CheckCacheOrDownload(const std::string& url,
                                            std::function<void(ImageCacheStatus)> callback) {
    // Lets callers pass nullptr when they don't need the result, as LoadCache does.
    auto report = [callback](ImageCacheStatus status) {
        if (callback) callback(status);
    };
    // A cached file or an empty URL is reported before this function returns; a download reports
    // from the response handler.
    if (!url.empty() && engine::FileExists(CachePath(url))) {
        report(ImageCacheStatus::Loaded);
        return;
    }
    if (url.empty()) {
        report(ImageCacheStatus::LoadFail);
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    engine::HttpClient::Send(request, [url, report](const engine::HttpResponse& response) {
        // The checks run left to right, so nothing is written unless the request succeeded and the
        // body has a PNG header. LoadOk therefore means the write succeeded too.
        if (!response.IsSuccess() || !ReadPngSize(response.body) || !CacheImage(url, response.body)) {
            report(ImageCacheStatus::LoadFail);
            return;
        }
        report(ImageCacheStatus::LoadOk);
    });
}

void ImageDownloadRequest::StartDownload() {
    if (m_Url.empty()) {
        if (m_Callback) m_Callback(false, m_Url, nullptr);
        return;
    }
    engine::HttpRequest request;
    request.url = m_Url;
    engine::HttpClient::Send(request,
                             [url = m_Url, callback = m_Callback](const engine::HttpResponse& response) {
                                 if (!callback) return;
                                 if (response.IsSuccess()) {
                                     // The bytes belong to the response; a callback that needs
                                     // them later must copy them.
                                     callback(true, url, &response.body);
                                 } else {
                                     callback(false, url, nullptr);
                                 }
                             });
}

}  // namespace Utils

void GameUI::ImageCacheMgr::LoadCache() {
    const std::string key = "pref_load_cache_images_18";
    if (GamePlayerPrefs::GetInt(key, 0) > 0) return;
    const std::string base = Utils::ImageCacheLoader::ASSETS_ENDPOINT + "/images/Character/";
    Utils::ImageCacheLoader::CheckCacheOrDownload(base + "hank.png", nullptr);
    Utils::ImageCacheLoader::CheckCacheOrDownload(base + "jenny.png", nullptr);
    GamePlayerPrefs::SetInt(key, 1);
}

// --- RemoteImage -----------------------------------------------------------------------------------------

void RemoteImage::Start() {
    // Runs once, whether the engine or LoadImageFromURL calls it first. A second pass could take a
    // downloaded picture for the starting sprite.
    if (m_Started) return;
    m_Started = true;
    // A sprite already set in m_Img wins over the one on the UI image.
    if (!m_Img)
        if (auto* image = GetGameObject()->GetComponent<engine::Image>()) m_Img = image->GetSprite();
    m_OriginSprite = m_Img;
}

void RemoteImage::ShowSprite(std::shared_ptr<const engine::Sprite> sprite) {
    m_Img = std::move(sprite);
    if (auto* image = GetGameObject()->GetComponent<engine::Image>())
        image->SetSprite(std::const_pointer_cast<engine::Sprite>(m_Img));
}

void RemoteImage::ShowLoading(bool show) {
    if (m_IcLoading) m_IcLoading->SetActive(show);
}

void RemoteImage::LoadImageFromURL(const std::string& url, int minSize, std::function<void(bool)> onDone) {
    Start();  // a load may come before the first frame; the starting sprite is taken first
    ShowLoading(false);
    callback = std::move(onDone);
    // Puts the starting sprite back so the previous picture doesn't stay up while the new one
    // loads or if it fails.
    if (m_OriginSprite) ShowSprite(m_OriginSprite);
    if (url.empty()) {
        if (callback) callback(false);
        return;
    }
    m_MinSize = minSize;
    m_URL = url;
    // With a fresh file that loads, the callback runs before this function returns.
    if (Utils::ImageCacheLoader::IsCacheFresh(url)) {
        OnDownloadFinish(Utils::ImageCacheLoader::LoadImageCache(url));
        return;
    }
    StartDownload();
}

// Fetches m_URL without looking at the cache, so a direct call refreshes a file that is still
// fresh.
void RemoteImage::StartDownload() {
    ShowLoading(true);
    const std::string url = m_URL;
    // The handle lets the response handler notice that the component was destroyed in the
    // meantime.
    engine::Handle<RemoteImage> self(this);
    engine::HttpRequest request;
    request.url = url;
    engine::HttpClient::Send(request, [self, url](const engine::HttpResponse& response) {
        auto size = response.IsSuccess() ? Utils::ImageCacheLoader::ReadPngSize(response.body) : std::nullopt;
        // Tiny pictures are refused by width: 10x50 fails, 11x1 passes.
        const bool accepted = size && size->width > 10 && size->height > 0;
        // Stored before the handle is tested, so the download is kept for later loads even when
        // the component is gone.
        if (accepted) Utils::ImageCacheLoader::CacheImage(url, response.body);
        if (!self) return;
        if (!accepted) {
            SimpleLog::LogWarning("RemoteImage: download refused ", url);
            self->Fail();
            return;
        }
        self->ShowLoading(false);
        // If another URL was asked for meanwhile, this picture stays in the cache but is not
        // shown.
        if (url == self->m_URL) self->OnDownloadFinish(Utils::ImageCacheLoader::LoadImageCache(url));
    });
}

// Accepts a file of any age; when there is none, the current sprite stays.
void RemoteImage::LoadImageFromCache(const std::string& url) {
    OnDownloadFinish(Utils::ImageCacheLoader::LoadImageCache(url));
}

void RemoteImage::Fail() {
    ShowLoading(false);
    if (callback) callback(false);
}

void RemoteImage::OnDownloadFinish(std::shared_ptr<const engine::Sprite> sprite) {
    ShowLoading(false);
    if (!engine::Object::IsAlive(this) || !sprite) return;
    // The sprite is set before the callback, so the callback already sees the new m_Img.
    ShowSprite(std::move(sprite));
    if (callback) callback(true);
}

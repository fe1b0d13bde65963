#include "app/DevTestTools.h"

#include "app/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "net/APIService.h"
#include "net/BaseResponse.h"

namespace {
bool AllowedInThisBuild(const char* tool) {
    if (Constants::TEST_MODE) return true;
    engine::LogWarning("{}: a developer tool of test builds; nothing done", tool);
    return false;
}

std::string TrimmedBase(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}
}  // namespace

// --- load-test screen -------------------------------------------------------------------------------

std::string SceneTestAPI::GachaBoxUrl() const {
    const std::string base = TrimmedBase(APIService::getInstance().API_ENDPOINT);
    if (!engine::IsWebUrl(base)) return "";
    // The box id is a setting of the screen: encoded, it stays one path segment.
    return base + "/v2/player/gachabox_reward/" + engine::UrlEncode(m_GachaBoxID);
}

int SceneTestAPI::SendBurst(const std::string& url) {
    if (!AllowedInThisBuild("SceneTestAPI")) return 0;
    if (url.empty()) {
        engine::LogError("SceneTestAPI: the game server's address is not http or https; nothing sent");
        return 0;
    }
    int sent = 0;
    for (; sent < m_APICallCount; ++sent)
        APIService::getInstance().SendBaseRequest<DataServices::API::Response::BaseResponse>(
            url, [](bool, int, std::shared_ptr<DataServices::API::Response::BaseResponse>) {});
    return sent;
}

int SceneTestAPI::OnClick_APIGachaBox() {
    return SendBurst(GachaBoxUrl());
}

int SceneTestAPI::OnClick_APIRunStat() {
    const std::string url = GachaBoxUrl();
    return SendBurst(url.empty() ? url : url + "?" + APIService::FormEncode({}));
}

// --- bundle-loading check ---------------------------------------------------------------------------

std::string Loader::StreamingBundlePath() {
    return engine::JoinPath(engine::JoinPath(engine::AssetsPath(), "StreamingAssets"), kStreamingBundle);
}

std::string Loader::DevBundleUrl(const std::string& bundle) {
    const std::string base = TrimmedBase(s_DevContentServer);
    if (!engine::IsWebUrl(base)) return "";
    return base + "/assets/StandaloneWindows/" + bundle;
}

void Loader::LoadABFromStreamingAsset() {
    if (!AllowedInThisBuild("Loader")) return;
    StartCoroutine(OpenStreamingBundle());
}

engine::Routine Loader::OpenStreamingBundle() {
    co_await engine::NextFrame{};
    std::string archive;
    std::string error;
    std::optional<std::vector<BundleFile>> files;
    if (engine::Resources::ReadFile(StreamingBundlePath(), archive))
        files = BundleArchive::Unpack(archive, error);
    if (!files) {
        engine::LogError("Failed to load AssetBundle!");
        co_return;
    }
    m_StreamingBundle = std::move(*files);
    engine::SceneManager::Instance().LoadSceneAsync(kStreamingScene);
}

void Loader::LoadLevelDesign() {
    if (!AllowedInThisBuild("Loader")) return;
    DownloadBundle("leveldesign", &Loader::m_LevelDesign, true);
}

void Loader::LoadLevelDesign_Share() {
    if (!AllowedInThisBuild("Loader")) return;
    DownloadBundle("leveldesign_share", &Loader::m_LevelDesignShare, false);
}

void Loader::DownloadBundle(const std::string& bundle, std::vector<BundleFile> Loader::*into,
                            bool thenShare) {
    const std::string url = DevBundleUrl(bundle);
    if (url.empty()) {
        engine::LogError("Loader: the development content server is not an http or https address");
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    engine::Handle<Loader> self(this);
    engine::HttpClient::Send(request, [self, bundle, into, thenShare](const engine::HttpResponse& response) {
        if (!self) return;
        std::string error;
        auto files = response.IsSuccess() ? BundleArchive::Unpack(response.body, error) : std::nullopt;
        if (files) {
            (self.Get()->*into) = std::move(*files);
        } else {
            engine::LogError("Loader: bundle {} not loaded (status {}{}{})", bundle, response.status,
                             error.empty() ? "" : ", ", error);
        }
        if (thenShare) self->LoadLevelDesign_Share();
    });
}

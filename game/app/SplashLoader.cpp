/*
 * Builds the address of the stored background picture and hands it, with a local sprite name, to
 * the shared image loader, which fills the boot screen's image.
 */
#include "app/SplashLoader.h"

#include "app/GamePlayerPrefs.h"
#include "content/GameUtils.h"
#include "content/RemoteImage.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "net/APIService.h"

namespace GameUI::Common {

std::string SplashLoader::SplashUrl(const std::string& name) {
    // The name comes from stored data: encoded, it can only ever name a file under "/images/splash/".
    return APIService::getInstance().ASSETS_ENDPOINT + "/images/splash/" + engine::UrlEncode(name);
}

void SplashLoader::LoadSplashImage() {
    const std::string name = GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_SPLASH_SCREEN_BG, "");
    if (name.empty()) return;
    const std::string url = SplashUrl(name);
    engine::LogInfo("Splash:{}", url);
    // An image that is already assigned wins, and the lookup on this object is the fallback. When
    // both fail, the method logs and returns before the image is dereferenced.
    if (!imgSplash) imgSplash = GetGameObject()->GetComponent<engine::Image>();
    if (!imgSplash) {
        engine::LogError("SplashLoader on '{}': no background image to fill", GetGameObject()->GetName());
        return;
    }
    engine::GameObject* target = imgSplash->GetGameObject();
    GameUtils::LoadImageOrUrl(target, "Splash", "Images/UI/Splash", url, nullptr, nullptr);
}

}  // namespace GameUI::Common

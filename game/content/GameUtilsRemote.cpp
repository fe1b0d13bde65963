// GameUtils' picture loaders that fall back to the picture host.
#include <algorithm>

#include "app/MyUtils.h"
#include "content/GameUtils.h"
#include "content/RemoteImage.h"
#include "data/DBHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {
// Shared tail of the loaders below. `name` is the bundle key, `local` the built-in path without
// extension, and `urlPath` the path under the host's images folder, with its extension.
void Load(engine::GameObject* target, const std::string& name, const std::string& local,
          const std::string& urlPath, GameUtils::SpritePtr defaultSprite = nullptr,
          std::function<void(bool)> callback = nullptr) {
    GameUtils::LoadImageOrUrl(target, name, local, GameUtils::ImageUrl(urlPath), std::move(defaultSprite),
                              std::move(callback));
}
}  // namespace

std::string GameUtils::ImageUrl(const std::string& relative) {
    return Utils::ImageCacheLoader::ASSETS_ENDPOINT + "/images/" + relative;
}

void GameUtils::LoadImageOrUrl(engine::GameObject* target, const std::string& imageName,
                               const std::string& spriteLink, const std::string& url, SpritePtr defaultSprite,
                               std::function<void(bool)> callback) {
    // A dead target ends the call without running the callback, so callers must not count on being
    // called back.
    if (!engine::Object::IsAlive(target)) return;
    RemoteImage* image = target->GetComponent<RemoteImage>();
    // The component is reused when present, so repeated loads on one target do not stack up
    // several of them.
    if (!image) image = target->AddComponent<RemoteImage>();
    // LoadImage tries the bundle and then the built-in file. A hit reports success before this
    // function returns and makes no request to the host.
    if (auto local = LoadImage(imageName, spriteLink)) {
        image->ShowSprite(local);
        if (callback) callback(true);
        return;
    }
    // The default is shown before the request starts, so the target has a picture while it waits.
    if (defaultSprite) image->ShowSprite(defaultSprite);
    // The callback is moved only here, after the local branch has returned, so it is still valid
    // wherever it is used.
    image->LoadImageFromURL(url, 0, std::move(callback));
}

void GameUtils::LoadShopItemBg(engine::GameObject* target, const std::string& nameCode) {
    Load(target, nameCode, "Images/Shop/" + nameCode, "shop/" + nameCode + ".png");
}

void GameUtils::LoadShopOfferIcon(engine::GameObject* target, const std::string& menuIcon) {
    // An empty icon name is replaced before any path is built, so the bundle, local and remote
    // lookups all ask for the default icon.
    const std::string name = menuIcon.empty() ? "ic_offer_default" : menuIcon;
    Load(target, name, "Images/Shop/Offer/Icon/" + name, "Shop/" + name + ".png");
}

void GameUtils::LoadShopOfferItemBG(engine::GameObject* target, const std::string& nameCode,
                                    const std::string& bgColor) {
    const std::string name = nameCode.empty() ? "ic_offer_default" : "bg_" + nameCode;
    std::string local = "Images/Shop/Offer/ItemBG/" + name;
    // This tests the built-in file only. When it is absent, the local path becomes a plain
    // coloured square, green if no colour is given. `name` stays the same, so a bundle picture
    // still wins over the square. If the square is missing too, the host is asked for the item's
    // own background.
    if (!LoadBuiltInSprite(local))
        local = "Images/Shop/item_bg_square_" + (bgColor.empty() ? "green" : bgColor);
    Load(target, name, local, "Shop/Offer/ItemBG/" + name + ".png");
}

void GameUtils::LoadGearImage(engine::GameObject* target, const std::string& code,
                              const std::string& gearType) {
    // Checked here as well as in LoadImageOrUrl because the target's transform is used before that
    // call.
    if (!engine::Object::IsAlive(target)) return;
    engine::Handle<engine::GameObject> icon(nullptr);
    if (engine::Transform* child = target->GetTransform()->Find("icon_loading"))
        icon = child->GetGameObject();
    // Switched on before the load because a local hit runs the callback at once; the other order
    // would leave the icon showing.
    if (icon) icon->SetActive(true);
    // The callback may run after this function has returned, so it holds its own copy of the
    // handle. A failed load leaves the loading icon on over the default gear picture.
    Load(target, code, "Images/Gears/" + code, "Gears/" + code + ".png", LoadDefaultGearSprite(gearType),
         [icon](bool ok) {
             if (ok && icon) icon->SetActive(false);
         });
}

// Fills a target object, unlike the one-argument overload in the header, which returns a sprite
// from the equipment folder.
void GameUtils::LoadWeaponImage(engine::GameObject* target, const std::string& code) {
    Load(target, code, "Images/Weapons/" + code, "Weapons/" + code + ".png");
}

void GameUtils::LoadSurvivalImage(engine::GameObject* target, const std::string& name) {
    Load(target, name, "Images/Survival/" + name, "Survival/" + name + ".png");
}

void GameUtils::LoadStrikeImage(engine::GameObject* target, const std::string& name) {
    Load(target, name, "Images/Strike/" + name, "Strike/" + name + ".png");
}

void GameUtils::LoadChallengePackImage(engine::GameObject* target, const std::string& pack) {
    const std::string name = "challenge_pack_" + pack;
    // The local folder is Challenge but the remote one is Challenge2, so the two paths cannot be
    // derived from each other.
    Load(target, name, "Images/Challenge/" + name, "Challenge2/" + name + ".png");
}

void GameUtils::LoadChallengeMissionImage(engine::GameObject* target, const std::string& pack, int num) {
    // Pack "ice" and number 3 give "challenge_mission_ice_3".
    const std::string name = "challenge_mission_" + pack + "_" + std::to_string(num);
    Load(target, name, "Images/Challenge/" + name, "Challenge2/" + name + ".png");
}

void GameUtils::LoadEventImage(engine::GameObject* target, const std::string& code) {
    const std::string name = "bg_event_" + code;
    Load(target, name, "Images/Event/" + name, "Event/" + name + ".png");
}

void GameUtils::LoadEventShopImage(engine::GameObject* target, const std::string& code) {
    const std::string name = "event_store_icon_" + code;
    Load(target, name, "Images/Event/" + name, "Event/" + name + ".png");
}

void GameUtils::LoadIconSpecial(engine::GameObject* target, const std::string& code) {
    // The bundle key and local path are lower case, while the URL keeps the caller's spelling and
    // adds its own prefix and suffix.
    Load(target, MyUtils::ToLower(code), "Images/Event/" + MyUtils::ToLower(code),
         "Event/event_store_icon_" + code + "_small.png");
}

void GameUtils::LoadHomeNoticeIcon(engine::GameObject* target, const std::string& imgName) {
    // Only the local path is lowered; the bundle key and the URL keep the name as given.
    Load(target, imgName, "Images/Event/" + MyUtils::ToLower(imgName), "home_notice/" + imgName + ".png");
}

void GameUtils::LoadToken(engine::GameObject* target, const std::string& tokenName) {
    const std::string key = "token_" + tokenName;
    // The configuration may point a token at another picture. The key doubles as the default, so
    // "token_gold" without a setting loads the picture "token_gold".
    const std::string name = DBHelper::GetConfigString(key, key);
    Load(target, name, "Images/Event/" + MyUtils::ToLower(name), "Token/" + name + ".png");
}

void GameUtils::LoadWeaponDemoImage(engine::GameObject* target, const std::string& code,
                                    std::function<void(bool)> callback) {
    const std::string name = "demo_weapon_" + code;
    // The null keeps the place of the default sprite, so nothing new is shown while the picture is
    // being fetched.
    Load(target, name, "Images/Weapon_Demo/" + name, "Weapon_Demo/" + name + ".png", nullptr,
         std::move(callback));
}

void GameUtils::LoadCharacterImage(engine::GameObject* target, const std::string& code) {
    Load(target, code, "Images/Tutorial/Character/" + code, "Character/" + code + ".png");
}

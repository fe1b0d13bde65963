#pragma once
// Where the hub reaches screens and services that are built elsewhere: the shop, mail, battle pass,
// season event, offers and the comeback, notice, start-chest, weekly-gift and endless-reward popups, the
// push service, the store, the profile and settings popups, the tutorials and the UI kit's presenters.
// Each link has the behaviour the hub relies on while its screen is not there (switched-off checks answer
// false, a screen link opens its scene), and the screen that owns it replaces it at boot.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "home/ui_kit/SharedPopups.h"
#include "net/ReplyRecords.h"
#include "services/ua/PurchaseItemData.h"

class PerkModel;

struct HomeLinks {
    using Done = std::function<void()>;
    using Reward = std::shared_ptr<DataServices::API::Response::BaseRewardData>;

    // --- home popup chain checks (each answers true when it opened its popup) ---
    std::function<bool(bool force)> weeklyGiftCheckAndShow;
    std::function<bool()> comebackGiftCheck;
    std::function<bool()> endlessRewardCheck;
    std::function<bool(const std::string& key)> homeNoticeTrigger;
    std::function<bool()> startChestCheck;
    std::function<bool(engine::GameObject* offerMgr)> triggerOffer;
    // --- offers, shop, mail, battle pass, season event, leaderboard ---
    std::function<void()> updateOfferList;
    std::function<void()> checkNewVersionMessage;
    std::function<void()> openShop;
    std::function<void()> openMailbox;
    std::function<void(Done)> loadMail;
    std::function<bool()> shouldNoticeMail;
    std::function<void()> openBattlePass;
    std::function<void(engine::GameObject* button)> updateBattlePassButton;
    std::function<void(engine::GameObject* label)> updateJackpotLabel;
    std::function<void(const std::string& from)> openEventScene;
    std::function<void()> openLeaderboard;
    std::function<void()> openTowerInfo;
    std::function<void(std::function<void(bool ok, const engine::DateTime& date)>)> seasonEventCheckAlert;
    std::function<void()> showSeasonEventPopup;
    std::function<bool()> seasonIsOn;
    std::function<std::string(const std::string& key, const std::string& fallback)> seasonText;
    std::function<void()> seasonApplyTextures;
    std::function<void()> seasonMigrateData;
    std::function<bool()> seasonTesterIsOn;
    // Fills a panel with one perk cell per perk (not clickable, no title, no spin).
    std::function<void(engine::GameObject* panel, const std::vector<std::shared_ptr<PerkModel>>& perks)>
        showPerks;
    // Shows a gacha box's chest (or its possible rewards) in a reward cell.
    std::function<void(engine::GameObject* holder, const std::string& box)> showGachaBox;
    // --- platform services ---
    std::function<void()> pushReInit;
    std::function<void(const std::string& uid)> pushSetExternalUserId;
    std::function<void()> pushResendId;
    std::function<bool()> pushIsInitialised;
    // --- tutorials ---
    std::function<bool(const std::string& trigger)> triggerTutorial;
    std::function<bool(const std::string& fromScene, int level)> triggerSceneToHome;
    std::function<bool(const std::string& nameCode)> isTutorialOpened;
    // --- profile and settings popups ---
    std::function<void()> openUserProfile;
    std::function<void(bool inGame)> openSettings;
    std::function<void()> openGiftCode;
    // --- shared popups and the reward presenter ---
    // Presents a granted reward (go-to-chest disabled) and calls back when the player has closed it.
    std::function<void(Reward reward, Done done)> showReward;
    std::function<void(engine::GameObject* icon, const ConfirmItemData& data, std::function<void(bool)>)>
        confirmRuby;
    // True when the mode behind the remote key may start now (no requirement, or a connection).
    std::function<bool(const std::string& remoteKey)> canPlayWithNoInternet;
    // Opens a link for the player (http, https and mailto only).
    std::function<bool(const std::string& url)> openUrl;
    // The app store: the localised price of a product, and a purchase answered once (ok and its record).
    std::function<std::string(const std::string& iapId)> storePrice;
    std::function<void(const std::string& iapId, std::function<void(bool ok, const PurchaseItemData&)>)>
        storeBuy;
    // The flying-icon effect: its manager exists, and the header's counters are the flight targets of
    // "Gold", "Ruby", "EXP" and "Stamina".
    std::function<void()> ensureCountFx;
    std::function<void(const std::string& kind, engine::GameObject* target)> setCountTarget;
    // Opens the play scene.
    std::function<void(bool fromTut)> openStoryMode;

    static HomeLinks& Get();
    // Back to the stand-in behaviour of every link (tests, and a full restart).
    static void Reset();
};

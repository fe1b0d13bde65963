#pragma once
// Where the hub reaches screens and services that are built elsewhere: the shop, mail, battle pass,
// season event, offers and the comeback, notice, start-chest, weekly-gift and endless-reward popups, the
// push service, the store, the profile and settings popups, the tutorials, the play scene and the UI
// kit's presenters. Every link is a connection point installed at start-up. Its fallback is what the hub
// relies on while the link is not installed (switched-off checks answer false, a screen link logs that it
// is not connected). A link whose screen is not in the game yet is declared by that screen, so the boot
// check grows with the game; until then it keeps its fallback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ConnectionPoint.h"
#include "engine/core/GameObject.h"
#include "home/ui_kit/SharedPopups.h"
#include "net/ReplyRecords.h"
#include "services/ua/PurchaseItemData.h"

class PerkModel;

struct HomeLinks {
    template <typename Signature>
    using Point = engine::ConnectionPoint<Signature>;
    using Done = std::function<void()>;
    using Reward = std::shared_ptr<DataServices::API::Response::BaseRewardData>;

    // --- home popup chain checks (each answers true when it opened its popup) ---
    Point<bool(bool force)> weeklyGiftCheckAndShow;
    Point<bool()> comebackGiftCheck;
    Point<bool()> endlessRewardCheck;
    Point<bool(const std::string& key)> homeNoticeTrigger;
    Point<bool()> startChestCheck;
    Point<bool(engine::GameObject* offerMgr)> triggerOffer;
    // --- offers, shop, mail, battle pass, season event, leaderboard ---
    Point<void()> updateOfferList;
    Point<void()> checkNewVersionMessage;
    Point<void()> openShop;
    Point<void()> openMailbox;
    Point<void(Done)> loadMail;
    Point<bool()> shouldNoticeMail;
    Point<void()> openBattlePass;
    Point<void(engine::GameObject* button)> updateBattlePassButton;
    Point<void(engine::GameObject* label)> updateJackpotLabel;
    Point<void(const std::string& from)> openEventScene;
    Point<void()> openLeaderboard;
    Point<void()> openTowerInfo;
    Point<void(std::function<void(bool ok, const engine::DateTime& date)>)> seasonEventCheckAlert;
    Point<void()> showSeasonEventPopup;
    Point<bool()> seasonIsOn;
    Point<std::string(const std::string& key, const std::string& fallback)> seasonText;
    Point<void()> seasonApplyTextures;
    Point<void()> seasonMigrateData;
    Point<bool()> seasonTesterIsOn;
    // Fills a panel with one perk cell per perk (not clickable, no title, no spin).
    Point<void(engine::GameObject* panel, const std::vector<std::shared_ptr<PerkModel>>& perks)> showPerks;
    // Shows a gacha box's chest (or its possible rewards) in a reward cell.
    Point<void(engine::GameObject* holder, const std::string& box)> showGachaBox;
    // --- platform services ---
    Point<void()> pushReInit;
    Point<void(const std::string& uid)> pushSetExternalUserId;
    Point<void()> pushResendId;
    Point<bool()> pushIsInitialised;
    // --- tutorials ---
    Point<bool(const std::string& trigger)> triggerTutorial;
    Point<bool(const std::string& fromScene, int level)> triggerSceneToHome;
    Point<bool(const std::string& nameCode)> isTutorialOpened;
    // --- profile and settings popups ---
    Point<void()> openUserProfile;
    Point<void(bool inGame)> openSettings;
    Point<void()> openGiftCode;
    // --- shared popups and the reward presenter ---
    // Presents a granted reward (go-to-chest disabled) and calls back when the player has closed it.
    Point<void(Reward reward, Done done)> showReward;
    Point<void(engine::GameObject* icon, const ConfirmItemData& data, std::function<void(bool)>)> confirmRuby;
    // True when the mode behind the remote key may start now (no requirement, or a connection).
    Point<bool(const std::string& remoteKey)> canPlayWithNoInternet;
    // Opens a link for the player (http, https and mailto only).
    Point<bool(const std::string& url)> openUrl;
    // The app store: the localised price of a product, and a purchase answered once (ok and its record).
    Point<std::string(const std::string& iapId)> storePrice;
    Point<void(const std::string& iapId, std::function<void(bool ok, const PurchaseItemData&)>)> storeBuy;
    // The flying-icon effect: its manager exists, and the header's counters are the flight targets of
    // "Gold", "Ruby", "EXP" and "Stamina".
    Point<void()> ensureCountFx;
    Point<void(const std::string& kind, engine::GameObject* target)> setCountTarget;
    // Opens the play scene.
    Point<void(bool fromTut)> openStoryMode;

    HomeLinks();
    HomeLinks(const HomeLinks&) = delete;
    HomeLinks& operator=(const HomeLinks&) = delete;

    static HomeLinks& Get();
    // Back to the fallback of every link (tests, and a full restart).
    static void Reset();
};

/*
 * Builds the single table of links through which the hub calls screens and services, giving each
 * link a name, a fallback and, for some, the mark that its own screen declares it. Callers go
 * through HomeLinks::Get, and a link with nothing installed runs its fallback: popup checks answer
 * false, screen openers log, and callbacks are answered or passed on so that a waiting flow can
 * continue. A static initialiser creates the table at start-up, and Reset returns the links to
 * their fallbacks by name prefix.
 */
#include "home/HomeLinks.h"

#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "run/GameDataManager.h"
#include "app/Toast.h"

namespace {
using engine::Declaration;

// A warning, because the links that use it are not marked as awaiting their screen: reaching this
// fallback means that start-up left one uninstalled.
void NotConnected(const char* link) { engine::LogWarning("home link {}: not connected", link); }
// Only information, because the links that use it are marked kAwaitsItsScreen and reaching the
// fallback is expected until that screen exists.
void NotBuiltYet(const char* what) { engine::LogInfo("{}: not available in this build", what); }

// A link whose screen is not in the game yet: its screen declares it when it is built.
constexpr Declaration kAwaitsItsScreen = Declaration::ByInstaller;

// Answers false while the game data or its inner record is absent, so it can be asked before the
// player's data has been loaded.
bool SeasonTester() {
    auto gameData = DBHelper::GetGameData();
    return gameData && gameData->data && gameData->data->bl_tester > 0;
}

// Answers at once, before returning, with false and a record that holds only the requested product
// id. The caller can thus still tell which purchase failed, but must be ready for its callback to
// run inside the call.
void NoStore(const std::string& iapId, std::function<void(bool, const PurchaseItemData&)> done) {
    engine::LogWarning("store: no payment service for {}", iapId);
    PurchaseItemData none;
    none.iap_id = iapId;
    if (done) done(false, none);
}
}  // namespace

// Each name is the text HomeLinks. followed by the member's own name; keep that form, since Reset
// finds the links by the prefix. Members are constructed in the order the struct declares them,
// whatever the order here, so keep both lists alike. A fallback must give an answer its caller can
// go on with, as it may be what the player gets.
HomeLinks::HomeLinks()
    : weeklyGiftCheckAndShow{"HomeLinks.weeklyGiftCheckAndShow", [](bool) { return false; }, kAwaitsItsScreen},
      comebackGiftCheck{"HomeLinks.comebackGiftCheck", [] { return false; }, kAwaitsItsScreen},
      endlessRewardCheck{"HomeLinks.endlessRewardCheck", [] { return false; }, kAwaitsItsScreen},
      homeNoticeTrigger{"HomeLinks.homeNoticeTrigger", [](const std::string&) { return false; }, kAwaitsItsScreen},
      startChestCheck{"HomeLinks.startChestCheck", [] { return false; }, kAwaitsItsScreen},
      triggerOffer{"HomeLinks.triggerOffer", [](engine::GameObject*) { return false; }, kAwaitsItsScreen},
      updateOfferList{"HomeLinks.updateOfferList", [] {}, kAwaitsItsScreen},
      checkNewVersionMessage{"HomeLinks.checkNewVersionMessage", [] {}, kAwaitsItsScreen},
      openShop{"HomeLinks.openShop", [] { NotConnected("openShop"); }},
      openMailbox{"HomeLinks.openMailbox", [] { NotBuiltYet("mailbox"); }, kAwaitsItsScreen},
      loadMail{"HomeLinks.loadMail",
               [](Done done) {
                   // With no mailbox there is nothing to load, but the callback still runs so that
                   // whatever waits for the mail goes on.
                   if (done) done();
               },
               kAwaitsItsScreen},
      shouldNoticeMail{"HomeLinks.shouldNoticeMail", [] { return false; }, kAwaitsItsScreen},
      openBattlePass{"HomeLinks.openBattlePass", [] { NotBuiltYet("battle pass"); }, kAwaitsItsScreen},
      updateBattlePassButton{"HomeLinks.updateBattlePassButton", [](engine::GameObject*) {}, kAwaitsItsScreen},
      updateJackpotLabel{"HomeLinks.updateJackpotLabel", [](engine::GameObject*) {}, kAwaitsItsScreen},
      openEventScene{"HomeLinks.openEventScene", [](const std::string&) { NotConnected("openEventScene"); }},
      openLeaderboard{"HomeLinks.openLeaderboard", [] { NotConnected("openLeaderboard"); }},
      openTowerInfo{"HomeLinks.openTowerInfo", [] { NotBuiltYet("endless tower information"); }, kAwaitsItsScreen},
      seasonEventCheckAlert{"HomeLinks.seasonEventCheckAlert",
                            [](std::function<void(bool, const engine::DateTime&)> done) {
                                // Still asks for the server time, so the caller gets its answer
                                // and date from there even without a season screen.
                                GameDataManager::getInstance()->LoadServerTime(std::move(done));
                            },
                            kAwaitsItsScreen},
      showSeasonEventPopup{"HomeLinks.showSeasonEventPopup",
                           [] {
                               NotBuiltYet("season event popup");
                               // The toast is an extra for the player; without an instance the log
                               // line above is the only trace.
                               if (Toast* toast = Toast::getInstance()) toast->ShowComingShoon();
                           },
                           kAwaitsItsScreen},
      seasonIsOn{"HomeLinks.seasonIsOn", [] { return false; }, kAwaitsItsScreen},
      seasonText{"HomeLinks.seasonText", [](const std::string&, const std::string& fallback) { return fallback; },
                 kAwaitsItsScreen},
      seasonApplyTextures{"HomeLinks.seasonApplyTextures", [] {}, kAwaitsItsScreen},
      seasonMigrateData{"HomeLinks.seasonMigrateData", [] {}, kAwaitsItsScreen},
      seasonTesterIsOn{"HomeLinks.seasonTesterIsOn", &SeasonTester, kAwaitsItsScreen},
      showPerks{"HomeLinks.showPerks",
                [](engine::GameObject*, const std::vector<std::shared_ptr<PerkModel>>&) { NotConnected("showPerks"); }},
      showGachaBox{"HomeLinks.showGachaBox",
                   [](engine::GameObject*, const std::string& box) {
                       // Only logs, and leaves the holder as it is.
                       engine::LogInfo("gacha box {}: no chest widget in this build", box);
                   },
                   kAwaitsItsScreen},
      pushReInit{"HomeLinks.pushReInit", [] {}},
      pushSetExternalUserId{"HomeLinks.pushSetExternalUserId", [](const std::string&) {}},
      pushResendId{"HomeLinks.pushResendId", [] {}},
      pushIsInitialised{"HomeLinks.pushIsInitialised", [] { return false; }},
      triggerTutorial{"HomeLinks.triggerTutorial", [](const std::string&) { return false; }},
      triggerSceneToHome{"HomeLinks.triggerSceneToHome", [](const std::string&, int) { return false; }},
      isTutorialOpened{"HomeLinks.isTutorialOpened", [](const std::string&) { return false; }},
      openUserProfile{"HomeLinks.openUserProfile", [] { NotConnected("openUserProfile"); }},
      openSettings{"HomeLinks.openSettings", [](bool) { NotConnected("openSettings"); }},
      openGiftCode{"HomeLinks.openGiftCode", [] { NotConnected("openGiftCode"); }},
      showReward{"HomeLinks.showReward",
                 [](Reward, Done done) {
                     NotConnected("showReward");
                     // Reports the reward as closed although nothing was presented; a flow that
                     // waits for the player to close it would otherwise stop here.
                     if (done) done();
                 }},
      confirmRuby{"HomeLinks.confirmRuby",
                  [](engine::GameObject*, const ConfirmItemData&, std::function<void(bool)> done) {
                      NotConnected("confirmRuby");
                      // No confirmation can be asked for, so the answer is a refusal and the
                      // caller does not take it as consent to spend.
                      if (done) done(false);
                  }},
      canPlayWithNoInternet{"HomeLinks.canPlayWithNoInternet", [](const std::string&) { return true; }},
      openUrl{"HomeLinks.openUrl",
              [](const std::string&) {
                  // False tells the caller that no link was opened.
                  NotConnected("openUrl");
                  return false;
              }},
      storePrice{"HomeLinks.storePrice", [](const std::string&) { return std::string("-"); }, kAwaitsItsScreen},
      storeBuy{"HomeLinks.storeBuy", &NoStore, kAwaitsItsScreen},
      ensureCountFx{"HomeLinks.ensureCountFx", [] {}},
      setCountTarget{"HomeLinks.setCountTarget", [](const std::string&, engine::GameObject*) {}},
      openStoryMode{"HomeLinks.openStoryMode", [](bool) { NotConnected("openStoryMode"); }} {}

// The table is built on the first call, so other static initialisers may use it whatever order
// they run in. The constant below makes that first call itself, which names the links even if no
// hub code has run yet.
HomeLinks& HomeLinks::Get() {
    static HomeLinks links;
    return links;
}

namespace {
// Listed from start-up, so the boot check sees them before the hub first uses them.
[[maybe_unused]] const bool kLinksListed = (HomeLinks::Get(), true);
}  // namespace

// Affects only what was installed: the HomeLinks object and its fallbacks stay, so references
// obtained from Get remain valid.
void HomeLinks::Reset() { engine::ConnectionPointBase::UninstallAll("HomeLinks."); }

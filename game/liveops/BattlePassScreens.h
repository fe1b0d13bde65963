/*
 * Splits the popup into a shell, two panels and their rows. PopupBattlePass holds the token
 * counter and one handle to each panel; a panel holds the template for its rows and handles to the
 * rows themselves; a row holds its table row as a shared_ptr. Clicks travel upward through
 * std::function fields on the rows, whose parameters match the panels' ClickClaim and ClickByPass,
 * so a row needs no pointer to its panel. The popup and both panels each keep their own
 * currentSeason, which starts at 0, so a season change has to reach all three.
 */
#pragma once
// The battle-pass popup: the reward track (free and premium reward per row, token thresholds, skips for
// ruby) and the task tab (the daily set and the season tasks), with the season's time left, the daily
// reset time, the token count and the premium marks. Every rule is BattlePassUtils' and the task
// recorder's; every grant goes through the rules layer and is presented by the reward presenter.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "liveops/BattlePassUtils.h"

class ButtonTabHolder;
class FillBar;
class DBBattlePassReward;
class DBBattlePassTask;
namespace engine {
class ObjectTemplate;
}

// The popup's balance and both token displays of a task row use this one component, so a change to
// how SetToken formats a count shows in all of those places.
class BPToken : public engine::Component {
public:
    engine::Handle<engine::Text> txtCount;
    void SetToken(int count);
};

// One row of the reward track.
class BPRewardItem : public engine::Component {
    // Pairs a string with each click handler. Renaming a method here is checked by the compiler,
    // but changing the string is not, so anything that looks a handler up by name would stop
    // finding it.
    ENGINE_METHODS(BPRewardItem, engine::Component, {"ClickNormal", &BPRewardItem::ClickNormal},
                   {"ClickPremium", &BPRewardItem::ClickPremium}, {"ClickByPass", &BPRewardItem::ClickByPass})
public:
    engine::Handle<engine::GameObject> itemNormal, itemPremium, boxRewardNormal, boxRewardPremium;
    engine::Handle<engine::GameObject> iconBP, iconPremiumLock, btnPass, txtCollect, txtCollectPremium;
    engine::Handle<engine::GameObject> claim_normal, claim_premium;
    engine::Handle<FillBar> fillBar;
    engine::Handle<engine::Text> txtToken, txtPassPrice;

    std::shared_ptr<DBBattlePassReward> _bpReward;
    int reward_index = 0;
    // Threshold of the following row, in the form BattlePassUtils::GetNextThreshold returns it: -1
    // means there is no following row. With thresholds 10 and 20, the first row holds 20 and the
    // last holds -1.
    int token_next = -1;
    // All false until a row has been set, so a freshly created item offers nothing to claim.
    bool canClaimNormal = false, canClaimPremium = false, isPurchasedBP = false;
    std::string time_frame;
    // The reward type travels with the row because one item serves both sides of the track, and
    // the claim flag is stored per side. The last string has the place of timeFrame in
    // PanelBPReward::ClickClaim.
    std::function<void(std::shared_ptr<DBBattlePassReward>, BPRewardType, const std::string&)> ClaimRewardAction;
    // The parameters are the row's index, the next threshold and the row, in the order
    // PanelBPReward::ClickByPass takes them. The two ints can be swapped without a compile error.
    std::function<void(int, int, std::shared_ptr<DBBattlePassReward>)> ClickPassItem;

    void SetBP(std::shared_ptr<DBBattlePassReward> row, int index, int tokenNext, bool isPurchaseBP);
    void UpdateUI();
    void UpdateButton(int index, int tokenNext);
    void ClickNormal();
    void ClickPremium();
    void ClickByPass();

private:
    // Receives the objects, reward text and claim state of one side as arguments, so the free and
    // premium sides can share one implementation.
    void ShowSide(engine::GameObject* side, engine::GameObject* holder, const std::string& reward, bool canClaim,
                  engine::GameObject* collect);
};

// One battle-pass task.
class BPTaskItem : public engine::Component {
    ENGINE_METHODS(BPTaskItem, engine::Component, {"ClickClaim", &BPTaskItem::ClickClaim})
public:
    engine::Handle<engine::Text> txtDesc, txtCollected;
    engine::Handle<FillBar> fillBar;
    engine::Handle<BPToken> bpToken, bpTokenCollect;
    engine::Handle<engine::GameObject> icon_claimed, lockIcon, layoutClickClaim;
    engine::Handle<engine::Image> imgBg;
    engine::Color color_normal{0.12f, 0.17f, 0.24f, 0.9f};
    engine::Color color_claimed{0.1f, 0.3f, 0.15f, 0.9f};

    std::shared_ptr<DBBattlePassTask> _battlePassTask;
    // Starts false, so an item without a task is not claimable. The rule for a claimable task is
    // BattlePassUtils::IsPendingTask: achieved but not yet marked complete.
    bool _canClaim = false;
    std::function<void(std::shared_ptr<DBBattlePassTask>)> ClickClaimAction;

    void SetTask(std::shared_ptr<DBBattlePassTask> task);
    void ClickClaim();
};

class PanelBPReward : public engine::Component {
public:
    engine::Handle<engine::GameObject> rewardList;
    std::shared_ptr<engine::ObjectTemplate> prefab_BPRewardItem, prefab_BPHeader;
    int currentSeason = 0;
    bool firstTime = true;
    std::vector<engine::Handle<BPRewardItem>> listExistingItems;

    void LoadReward(int season);
    void ClickClaim(std::shared_ptr<DBBattlePassReward> row, BPRewardType type, const std::string& timeFrame);
    void ClickByPass(int index, int tokenNext, std::shared_ptr<DBBattlePassReward> row);
};

class PanelBPMission : public engine::Component {
public:
    engine::Handle<engine::GameObject> listDailyMission, listSeasonMission;
    std::shared_ptr<engine::ObjectTemplate> prefab_BPTaskItem;
    engine::Handle<engine::Text> txtTimeSeason;
    int currentSeason = 0;
    // Rows are grouped under a string key, so the daily and season lists can be kept apart and
    // refreshed separately.
    std::map<std::string, std::vector<engine::Handle<BPTaskItem>>> existingItems;

    void LoadMissions(int season);
    void LoadMissionType(int season, const std::string& type, engine::GameObject* container);
    void UpdateTaskSeason();
    void ClickClaim(std::shared_ptr<DBBattlePassTask> task);
};

class PopupBattlePass : public SingletonPopup<PopupBattlePass> {
    // The string "RemovePopup" is bound to ClickClose, not to the method of that name; ClickClose
    // then calls the virtual RemovePopup. Code that closes the popup by string and code that calls
    // the override therefore end in the same place.
    ENGINE_METHODS(PopupBattlePass, engine::Component, {"RemovePopup", &PopupBattlePass::ClickClose},
                   {"ClickPurchase", &PopupBattlePass::ClickPurchase}, {"ClickTest", &PopupBattlePass::ClickTest},
                   {"OnUpdateBPToken", &PopupBattlePass::OnUpdateBPToken},
                   {"OnShowBPReward", &PopupBattlePass::OnShowBPReward},
                   {"OnBPUpdateNoti", &PopupBattlePass::OnBPUpdateNoti})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/BattlePass/PopupBattlePass";
    engine::Handle<engine::Text> txtTitle, txtSeasonTime, txtDailyMissionTime;
    engine::Handle<ButtonTabHolder> buttonTabHolder;
    engine::Handle<PanelBPMission> panelMission;
    engine::Handle<PanelBPReward> panelReward;
    engine::Handle<BPToken> currentToken;
    engine::Handle<engine::GameObject> icBPToken, bp_claimed, bp_unclaimed, btnMission, btnReward;
    int currentSeason = 0;

    static PopupBattlePass* getInstance();
    void Show() override;
    void RemovePopup() override;
    void ClickClose() { RemovePopup(); }
    void OnTabSelected(int tabId);
    void ClickPurchase();
    void ClickTest();
    void OnUpdateBPToken();
    void OnShowBPReward();
    void OnBPUpdateNoti();
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTimes();
    void ShowPremiumMarks();
};

// Whole minutes from now (UTC) to a time; 0 once it is past.
int MinutesUntil(const engine::DateTime& when);

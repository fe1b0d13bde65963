/*
 * Draws the battle-pass popup with its reward track and task lists, and carries each tap through
 * to a claim. The popup reads the player's season once in Show and hands it to the panel of the
 * chosen tab, which fills reusable cells from the season's rows. Cells decide what can be claimed
 * while drawing and pass taps up through callbacks. The panel then asks OfflineLogic, presents the
 * reward, and only afterwards runs the reset check, posts notifications and redraws. Callbacks
 * hold handles, since a screen may close before they run.
 */
#include "liveops/BattlePassScreens.h"

#include <algorithm>
#include <cmath>

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBGameData.h"
#include "economy/GachaManager.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/platform/DateTime.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "home/ui_kit/SmallWidgets.h"
#include "home/ui_kit/TabWidgets.h"
#include "liveops/AchievementUtils.h"
#include "liveops/BattlePassPurchase.h"
#include "net/ErrorMgr.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskCreator.h"
#include "services/MVGameLog.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {
void Shown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Post(const char* name) { NotificationCenter::DefaultCenter()->PostNotification(nullptr, name); }

// Without game data the player counts as having 0 tokens, and PlayerSeason falls back to season 0
// in the same way.
int Tokens() {
    auto gameData = DBHelper::GetGameData();
    return gameData && gameData->data ? gameData->data->bp_token : 0;
}

int PlayerSeason() {
    auto gameData = DBHelper::GetGameData();
    return gameData && gameData->data ? gameData->data->bp_season : 0;
}

// Makes one cell from a template and returns its T component. A null result has been logged
// already, and callers stop filling their list on it.
template <typename T>
T* NewCell(const std::shared_ptr<engine::ObjectTemplate>& source, engine::GameObject* container) {
    if (!source || !container) {
        engine::LogError("battle pass: a cell template or its list is missing");
        return nullptr;
    }
    engine::GameObject* cell = engine::Instantiate(source, container->GetTransform());
    T* item = cell ? cell->GetComponent<T>() : nullptr;
    if (!item) engine::LogError("battle pass: a cell template lacks its component");
    return item;
}

// A reset after a claim is only on the device until it is pushed; the next load of the player's data would
// bring the old pass (and its redraw) back.
void PushIfChanged(const std::string& before) {
    // The caller takes the key before running the reset; equal keys mean that nothing was reset
    // and no push is needed.
    if (BattlePassUtils::StateKey() != before) TaskCreator::PushGameData("battle_pass_reset", 0, nullptr, false, false);
}

void PresentThen(std::shared_ptr<DataServices::API::Response::BaseRewardData> reward, std::function<void()> then) {
    HomeLinks::Get().showReward(std::move(reward), std::move(then));
}
}  // namespace

// The time must be in UTC, as it is compared with UtcNow. Part minutes are dropped, so 90 seconds
// gives 1, and a moment already past gives 0.
int MinutesUntil(const engine::DateTime& when) {
    double minutes = (when - engine::DateTime::UtcNow()).TotalMinutes();
    return minutes > 0 ? static_cast<int>(minutes) : 0;
}

// --- small cells ---------------------------------------------------------------------------------------

void BPToken::SetToken(int count) {
    if (txtCount) txtCount->SetText(std::to_string(count));
}

// The values are stored first because UpdateUI takes no arguments and draws from these fields. A
// null row leaves the cell looking as it did.
void BPRewardItem::SetBP(std::shared_ptr<DBBattlePassReward> row, int index, int tokenNext, bool isPurchaseBP) {
    _bpReward = std::move(row);
    reward_index = index;
    token_next = tokenNext;
    isPurchasedBP = isPurchaseBP;
    UpdateUI();
}

// Draws one half of a row, normal or premium. An empty reward code hides the half and returns
// before the collect label is touched, which is why UpdateUI hides both labels beforehand.
void BPRewardItem::ShowSide(engine::GameObject* side, engine::GameObject* holder, const std::string& reward,
                            bool canClaim, engine::GameObject* collect) {
    Shown(side, !reward.empty());
    if (reward.empty()) return;
    auto bundle = GachaManager::GetBPOffer(reward);
    if (holder) OfferMgr::Show(bundle.get(), holder->GetTransform(), false, nullptr);
    Shown(collect, canClaim);
    if (side) MyUtils::ShowNoticeOnObject(side, canClaim);
}

void BPRewardItem::UpdateUI() {
    if (!_bpReward) return;
    const DBBattlePassReward& row = *_bpReward;
    // The season frame is noted while drawing and sent along with the claim, so a claim names the
    // frame the player was looking at.
    time_frame = BattlePassUtils::GetCurrentBPTaskFrame(BattlePassUtils::TASK_SEASON);
    if (txtToken) txtToken->SetText(token_next > 0 ? std::to_string(token_next) : "");
    hub::SetShown(txtCollect, false);
    hub::SetShown(txtCollectPremium, false);
    // Both answers are kept for the click handlers, which do not ask again; they are as fresh as
    // the last UpdateUI.
    canClaimNormal = BattlePassUtils::CanClaimNormal(_bpReward.get());
    canClaimPremium = BattlePassUtils::CanClaimPremium(_bpReward.get());
    ShowSide(itemNormal.Get(), boxRewardNormal.Get(), row.box_normal, canClaimNormal, txtCollect.Get());
    ShowSide(itemPremium.Get(), boxRewardPremium.Get(), row.box_bp, canClaimPremium, txtCollectPremium.Get());
    hub::SetShown(claim_normal, BattlePassUtils::IsClaim(row, BPRewardType::Normal));
    // The premium check mark also needs the pass to be owned, whatever the claim record says.
    hub::SetShown(claim_premium, isPurchasedBP && BattlePassUtils::IsClaim(row, BPRewardType::Premium));
    hub::SetShown(iconPremiumLock, !isPurchasedBP);
    hub::SetShown(iconBP, reward_index == 0);
    UpdateButton(reward_index, token_next);
}

// Shows progress from this row's threshold to the next one, and the skip button on the row where
// the player now stands. A negative tokenNext means there is no next row, so both bar and button
// are hidden.
void BPRewardItem::UpdateButton(int index, int tokenNext) {
    if (!_bpReward) return;
    const int tokens = Tokens();
    const int own = _bpReward->token;
    if (fillBar) {
        Shown(fillBar->GetGameObject(), tokenNext >= 0);
        // The bar counts from this row's own threshold: with 120 tokens between 100 and 150 it
        // shows 20 of 50. The minimum of 1 keeps the range above zero when two thresholds are
        // equal.
        if (tokenNext >= 0) fillBar->SetValue(tokens - own, std::max(tokenNext - own, 1), "");
    }
    // With thresholds 100 and 150 this holds for 100 to 149 tokens, so rows already passed or not
    // yet reached offer no skip.
    const bool skip = tokenNext >= 0 && tokens < tokenNext && tokens >= own;
    hub::SetShown(btnPass, skip);
    if (skip && txtPassPrice) txtPassPrice->SetText(std::to_string(DBHelper::GetPriceBPByPass(index)));
}

// Does nothing unless the last drawing found the reward claimable and a panel has set the
// callback.
void BPRewardItem::ClickNormal() {
    if (canClaimNormal && ClaimRewardAction) ClaimRewardAction(_bpReward, BPRewardType::Normal, time_frame);
}

void BPRewardItem::ClickPremium() {
    if (canClaimPremium && ClaimRewardAction) ClaimRewardAction(_bpReward, BPRewardType::Premium, time_frame);
}

void BPRewardItem::ClickByPass() {
    if (ClickPassItem) ClickPassItem(reward_index, token_next, _bpReward);
}

// Redraws the cell from the task's claimed flag, lock and progress. A null task is still stored,
// which makes ClickClaim do nothing, but the picture stays as it was.
void BPTaskItem::SetTask(std::shared_ptr<DBBattlePassTask> task) {
    _battlePassTask = std::move(task);
    if (!_battlePassTask) return;
    const std::string& action = _battlePassTask->action;
    if (txtDesc) txtDesc->SetText(LanguageUtils::GetLocalizeString(MyUtils::ToLower(action), action));
    const int tokens = BattlePassUtils::GetTokenCount(_battlePassTask.get());
    if (bpToken) bpToken->SetToken(tokens);
    if (bpTokenCollect) bpTokenCollect->SetToken(tokens);
    const bool locked = !BattlePassUtils::CanUnlockTask(*_battlePassTask);
    hub::SetShown(lockIcon, locked);
    const bool claimed = AchievementUtils::GetAchievementComplete(action);
    const bool done = AchievementUtils::CheckAchievementSuccess(action);
    // A task can be claimed when it is done, unlocked and not yet claimed; the button, the notice
    // dot and ClickClaim all rely on this one flag.
    _canClaim = !claimed && !locked && done;
    hub::SetShown(layoutClickClaim, _canClaim);
    MyUtils::ShowNoticeOnObject(GetGameObject(), _canClaim);
    hub::SetShown(icon_claimed, claimed);
    if (txtCollected) Shown(txtCollected->GetGameObject(), claimed);
    if (fillBar) Shown(fillBar->GetGameObject(), !claimed);
    if (imgBg) imgBg->SetColor(claimed ? color_claimed : color_normal);
    auto achievement = DBHelper::GetAchievement(action);
    if (!fillBar || !achievement) return;
    // For a Min achievement a lower value is better and an absent one reads 999, so a count
    // against the target would mislead. The bar shows just "0/1" or "1/1".
    if (achievement->rtype == static_cast<int>(AchivementRecordType::Min)) {
        fillBar->SetValue(done ? 1 : 0, 1, done ? "1/1" : "0/1");
        return;
    }
    const int current = AchievementUtils::GetAchivementValue(*achievement);
    // The stored count is shown as it is: 2 runs towards a target of 5 read "2/5".
    fillBar->SetValue(current, achievement->value,
                      std::to_string(current) + "/" + std::to_string(achievement->value));
}

void BPTaskItem::ClickClaim() {
    if (!_canClaim || !_battlePassTask) return;
    // The Login task gets its claimed flag before the claim runs. The claim can still grant, since
    // a grant is recorded as the value 2 and this sets 1. SetTask then finds the flag set and
    // turns _canClaim off, so a second tap does nothing.
    if (_battlePassTask->action == "Login") {
        AchievementUtils::SetAchievementComplete("Login");
        if (ClickClaimAction) ClickClaimAction(_battlePassTask);
        SetTask(_battlePassTask);
        return;
    }
    if (ClickClaimAction) ClickClaimAction(_battlePassTask);
}

// --- the reward track ----------------------------------------------------------------------------------

void PanelBPReward::LoadReward(int season) {
    currentSeason = season;
    // Runs once per panel: it removes the children the list came with and puts the header on top.
    // Later loads keep the cells and refill them.
    if (firstTime && rewardList) {
        firstTime = false;
        MyUtils::RemoveAllChildrenObject(rewardList->GetTransform());
        if (prefab_BPHeader) engine::Instantiate(prefab_BPHeader, rewardList->GetTransform());
        listExistingItems.clear();
    }
    const bool premium = BattlePassUtils::IsPurchasedBP();
    const auto track = DBHelper::GetListBPReward(season);
    engine::Handle<PanelBPReward> self(this);
    for (size_t i = 0; i < track.size(); ++i) {
        BPRewardItem* cell = i < listExistingItems.size() ? listExistingItems[i].Get() : nullptr;
        if (cell) {
            cell->GetGameObject()->SetActive(true);
        } else if ((cell = NewCell<BPRewardItem>(prefab_BPRewardItem, rewardList.Get()))) {
            listExistingItems.emplace_back(cell);
        } else {
            return;
        }
        // The cell calls back through a handle, so a tap after the panel is destroyed is ignored.
        cell->ClaimRewardAction = [self](auto row, BPRewardType type, const std::string& frame) {
            if (self) self->ClickClaim(std::move(row), type, frame);
        };
        cell->ClickPassItem = [self](int index, int next, auto row) {
            if (self) self->ClickByPass(index, next, std::move(row));
        };
        cell->SetBP(track[i], static_cast<int>(i), BattlePassUtils::GetNextThreshold(track, i), premium);
    }
    // A shorter track hides its spare cells instead of destroying them: after 30 rows, a track of
    // 20 switches off cells 20 to 29, and a later load can show them again.
    for (size_t i = track.size(); i < listExistingItems.size(); ++i)
        if (listExistingItems[i]) listExistingItems[i]->GetGameObject()->SetActive(false);
}

// The claim is made first and the reward shown afterwards, so closing the reward screen cannot
// undo it. A refused claim ends here without a message.
void PanelBPReward::ClickClaim(std::shared_ptr<DBBattlePassReward> row, BPRewardType type,
                               const std::string& timeFrame) {
    if (!row) return;
    auto response = OfflineLogic::ClaimBPReward(*row, type, timeFrame);
    if (!response || response->success != 1) return;
    engine::Handle<PanelBPReward> self(this);
    // Copied out so that the callback needs only the id and does not have to keep the row alive.
    const int rewardId = row->rewardId;
    PresentThen(response->data, [self, rewardId] {
        MVGameLog::LogClaimBPReward(rewardId);
        Post(GameEvent::UPDATE_MONEY);
        Post(GameEvent::BP_UPDATE_NOTI);
        // Must be read before the reset check, or PushIfChanged would compare the new state with
        // itself.
        const std::string before = BattlePassUtils::StateKey();
        BattlePassUtils::CheckAndResetBattlePass();
        PushIfChanged(before);
        // Only the redraw needs the panel; the log entry, notifications and reset above run even
        // when it has closed.
        if (self) self->LoadReward(self->currentSeason);
    });
}

void PanelBPReward::ClickByPass(int index, int tokenNext, std::shared_ptr<DBBattlePassReward>) {
    ConfirmItemData confirm;
    confirm.ruby = DBHelper::GetPriceBPByPass(index);
    // The amount offered is what is still missing: with 120 tokens and a next threshold of 150 it
    // is 30.
    confirm.quantity = tokenNext - Tokens();
    confirm.text_code = "buy_bp_point";
    confirm.bgColor = "";
    engine::Handle<PanelBPReward> self(this);
    HomeLinks::Get().confirmRuby(nullptr, confirm, [self, index, tokenNext](bool yes) {
        // A refusal, or a panel closed in the meantime, ends here before any purchase is made.
        if (!yes || !self) return;
        auto response = OfflineLogic::ByPassBP(index, tokenNext);
        if (!response || response->success != 1) {
            ErrorMgr::ShowError(response.get());
            return;
        }
        Post(GameEvent::UPDATE_MONEY);
        Post(GameEvent::BP_UPDATE_NOTI);
        Post(GameEvent::UPDATE_BP_TOKEN);
        PresentThen(response->data, [self] {
            if (self) self->LoadReward(self->currentSeason);
        });
    });
}

// --- the task lists ------------------------------------------------------------------------------------

void PanelBPMission::LoadMissions(int season) {
    // Set before the lists load because UpdateTaskSeason reads its tasks by this season.
    currentSeason = season;
    LoadMissionType(season, BattlePassUtils::TASK_DAILY, listDailyMission.Get());
    LoadMissionType(season, BattlePassUtils::TASK_SEASON, listSeasonMission.Get());
    UpdateTaskSeason();
}

// Fills one list, daily or season, with cells kept per type, so the two lists never share cells.
void PanelBPMission::LoadMissionType(int season, const std::string& type, engine::GameObject* container) {
    if (!container) return;
    auto found = existingItems.find(type);
    // A missing map entry marks the first load of this type. Only then are the container's
    // children cleared; later on they are the cells being reused.
    if (found == existingItems.end()) {
        MyUtils::RemoveAllChildrenObject(container->GetTransform());
        found = existingItems.emplace(type, std::vector<engine::Handle<BPTaskItem>>{}).first;
    }
    auto& cells = found->second;
    const auto tasks = DBHelper::GetListBPTask(season, type);
    engine::Handle<PanelBPMission> self(this);
    for (size_t i = 0; i < tasks.size(); ++i) {
        BPTaskItem* cell = i < cells.size() ? cells[i].Get() : nullptr;
        if (cell) {
            cell->GetGameObject()->SetActive(true);
        } else if ((cell = NewCell<BPTaskItem>(prefab_BPTaskItem, container))) {
            cells.emplace_back(cell);
        } else {
            return;
        }
        cell->ClickClaimAction = [self](auto task) {
            if (self) self->ClickClaim(std::move(task));
        };
        cell->SetTask(tasks[i]);
    }
    // Cells beyond the last task are hidden and stay in the list for a longer one.
    for (size_t i = tasks.size(); i < cells.size(); ++i)
        if (cells[i]) cells[i]->GetGameObject()->SetActive(false);
}

void PanelBPMission::UpdateTaskSeason() {
    if (!txtTimeSeason) return;
    auto season = DBHelper::GetBPSeason(PlayerSeason());
    if (!season) {
        Shown(txtTimeSeason->GetGameObject(), false);
        return;
    }
    // Elapsed time counts from the start of the player's own season, in UTC minutes.
    const double elapsedMinutes = (engine::DateTime::UtcNow() - season->start_date).TotalMinutes();
    for (const auto& task : DBHelper::GetListBPTask(currentSeason, BattlePassUtils::TASK_SEASON)) {
        // A task's dul is measured in days from the season start, 1440 minutes each. Tasks already
        // open are skipped, and the first locked one in list order sets the label.
        if (!task || task->dul <= elapsedMinutes / 1440.0) continue;
        Shown(txtTimeSeason->GetGameObject(), true);
        // With dul 3 and 2.5 days gone, this is 4320 - 3600 = 720 minutes.
        const int left = static_cast<int>(task->dul * 1440 - elapsedMinutes);
        txtTimeSeason->SetText(LanguageUtils::GetLocalizeString("season_task_unlock", "New task unlock in:") + " " +
                               MyUtils::FormatTimeDayOrHour(left));
        return;
    }
    // Reached when no task is still locked, so there is no unlock to count down to.
    Shown(txtTimeSeason->GetGameObject(), false);
}

void PanelBPMission::ClickClaim(std::shared_ptr<DBBattlePassTask> task) {
    if (!task) return;
    auto response = OfflineLogic::ClaimBPTask(*task);
    if (!response || response->success != 1) return;
    engine::Handle<PanelBPMission> self(this);
    // The callback holds the task itself, which keeps it alive until the reward has been shown,
    // even if the list is reloaded meanwhile.
    PresentThen(response->data, [self, task] {
        MVGameLog::LogClaimBPTask(task->action);
        // Taken ahead of the daily check so that PushIfChanged can tell whether the tasks were
        // renewed.
        const std::string before = BattlePassUtils::StateKey();
        BattlePassUtils::CheckAndRestDailyTask();
        PushIfChanged(before);
        if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
        Post(GameEvent::UPDATE_BP_TOKEN);
        Post(GameEvent::BP_UPDATE_NOTI);
        if (!self) return;
        // Only the list the task belongs to is redrawn; any type other than season goes to the
        // daily list.
        if (task->type == BattlePassUtils::TASK_SEASON)
            self->LoadMissionType(self->currentSeason, task->type, self->listSeasonMission.Get());
        else
            self->LoadMissionType(self->currentSeason, BattlePassUtils::TASK_DAILY, self->listDailyMission.Get());
    });
}

// --- the popup -----------------------------------------------------------------------------------------

PopupBattlePass* PopupBattlePass::getInstance() {
    return SingletonPopup<PopupBattlePass>::getInstance(kTemplatePath, "PopupBattlePass");
}

void PopupBattlePass::OnEnable() {
    // OnDisable has to remove the same three names; a name added here must be added there too.
    for (const char* name : {GameEvent::UPDATE_BP_TOKEN, GameEvent::SHOW_BP_REWARD, GameEvent::BP_UPDATE_NOTI})
        NotificationCenter::DefaultCenter()->AddObserver(this, name);
}

void PopupBattlePass::OnDisable() {
    for (const char* name : {GameEvent::UPDATE_BP_TOKEN, GameEvent::SHOW_BP_REWARD, GameEvent::BP_UPDATE_NOTI})
        NotificationCenter::DefaultCenter()->RemoveObserver(this, name);
}

void PopupBattlePass::Show() {
    SingletonPopup<PopupBattlePass>::Show();
    // Has to come before the tab is chosen, since OnTabSelected loads its panel for this season.
    currentSeason = PlayerSeason();
    if (UIHeader* header = UIHeader::GetIfExists()) header->ShowAPopup();
    engine::Handle<PopupBattlePass> self(this);
    if (buttonTabHolder) {
        // The callback is set before the first tab is clicked, so that click already loads the
        // reward panel. Without a tab bar the panel is selected directly.
        buttonTabHolder->OnTabSelected = [self](int tab) {
            if (self) self->OnTabSelected(tab);
        };
        buttonTabHolder->OnClickTab(0);
    } else {
        OnTabSelected(0);
    }
    ShowTimes();
    OnUpdateBPToken();
    ShowPremiumMarks();
    OnBPUpdateNoti();
    HomeLinks::Get().setCountTarget("BattlePassToken", icBPToken.Get());
    Post(GameEvent::UPDATE_MONEY);
    // The count is read before it is raised, so the tutorial starts only on the first opening.
    const int opened = GamePlayerPrefs::GetInt("pref_open_battle_pass_count", 0);
    GamePlayerPrefs::SetInt("pref_open_battle_pass_count", opened + 1);
    if (opened == 0) HomeLinks::Get().triggerTutorial("trigger_battle_pass");
}

// Writes the season countdown and the daily label. Either text may be absent from the layout and
// is then skipped.
void PopupBattlePass::ShowTimes() {
    if (txtSeasonTime) {
        auto season = DBHelper::GetBPSeason(currentSeason);
        if (season && BattlePassUtils::IsSeasonRunning(currentSeason))
            txtSeasonTime->SetText(LanguageUtils::GetLocalizeString("season_end_in", "Season ends in") + ":\n" +
                                   MyUtils::FormatTimeDayOrHour(MinutesUntil(season->end_date)));
        else
            txtSeasonTime->SetText(LanguageUtils::GetLocalizeString("season_ended", "The season has ended"));
    }
    if (!txtDailyMissionTime) return;
    auto gameData = DBHelper::GetGameData();
    const std::string stored = gameData && gameData->data ? gameData->data->bp_daily_frame.value_or("") : "";
    const int hours = DBHelper::GetConfigInt("bp_daily_time_frame", BattlePassUtils::DEFAULT_DAILY_TIME_FRAME);
    // A configured length of zero or less falls back to 6 hours, so the period always has a
    // positive length.
    const TimeFrame period = MyUtils::GetTimeFrameHoursSince2000(hours > 0 ? hours : 6, engine::DateTime::UtcNow());
    // The stored key differs once the daily period has moved on. If finished tasks are still
    // unclaimed then, the label asks for them to be claimed instead of counting down.
    if (period.key != stored && BattlePassUtils::HasPendingTask(PlayerSeason()))
        txtDailyMissionTime->SetText(
            LanguageUtils::GetLocalizeString("pending_bp_task_reward", "Claims all reward for new tasks"));
    else
        txtDailyMissionTime->SetText(LanguageUtils::GetLocalizeString("daily_reset_in", "Daily tasks reset in") + " " +
                                     MyUtils::FormatTimeDayOrHour(MinutesUntil(period.end)));
}

void PopupBattlePass::ShowPremiumMarks() {
    const bool premium = BattlePassUtils::IsPurchasedBP();
    hub::SetShown(bp_claimed, premium);
    hub::SetShown(bp_unclaimed, !premium);
}

// Tab 0 is the reward track and tab 1 the task lists. A panel loads each time its tab is chosen,
// so it picks up changes made while it was hidden.
void PopupBattlePass::OnTabSelected(int tabId) {
    if (panelReward) {
        panelReward->GetGameObject()->SetActive(tabId == 0);
        if (tabId == 0) panelReward->LoadReward(currentSeason);
    }
    if (panelMission) {
        panelMission->GetGameObject()->SetActive(tabId == 1);
        if (tabId == 1) panelMission->LoadMissions(currentSeason);
    }
}

void PopupBattlePass::RemovePopup() {
    // Pairs with ShowAPopup in Show; leaving either out would put the header's calls out of
    // balance.
    if (UIHeader* header = UIHeader::GetIfExists()) header->HideAPopup();
    SingletonPopup<PopupBattlePass>::RemovePopup();
}

void PopupBattlePass::ClickPurchase() {
    if (PopupPurchaseBP* popup = PopupPurchaseBP::getInstance()) popup->Show();
}

// Sends a PlayRun event of 3 through the normal recorder, so saved progress and the completion
// toast react as they do in play.
void PopupBattlePass::ClickTest() { AchievementUtils::RecordAchievement(BattlePassTaskNameCode::PlayRun, 3); }

void PopupBattlePass::OnUpdateBPToken() {
    if (currentToken) currentToken->SetToken(Tokens());
}

void PopupBattlePass::OnShowBPReward() {
    if (buttonTabHolder) buttonTabHolder->OnClickTab(1);
    // PopupPurchaseBP posts SHOW_BP_REWARD after a bought pass has been presented, so ownership is
    // read again here.
    ShowPremiumMarks();
}

// Both dots use the season read in Show, so they match the lists on screen even if the player's
// stored season changes while the popup is open.
void PopupBattlePass::OnBPUpdateNoti() {
    if (btnMission) MyUtils::ShowNoticeOnObject(btnMission.Get(), BattlePassUtils::HasPendingTask(currentSeason));
    if (btnReward) MyUtils::ShowNoticeOnObject(btnReward.Get(), BattlePassUtils::HasPendingReward(currentSeason));
}

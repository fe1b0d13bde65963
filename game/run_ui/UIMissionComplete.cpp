/*
 * Fills the end-of-run screen, logs the finished run, and later pays out its rewards. Show copies
 * what it needs from the run, draws the page and clears the mission data; the reward copy made by
 * ShowReward is what DoReceiveReward later submits. That coroutine waits for the answer of
 * OfflineLogic, then either plays the rewards and leaves, or re-arms the button so the player can
 * try again. The canClickReward flag keeps a second click from starting another payout meanwhile.
 */
#include "run_ui/UIMissionComplete.h"

#include "app/LanguageUtils.h"
#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/LeaderBoardTables.h"
#include "data/tables/WorldTables.h"
#include "economy/ItemReward.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "home/ui_kit/CountFX.h"
#include "home/ui_kit/RewardShower.h"
#include "home/ui_kit/SharedPopups.h"
#include "liveops/SceneEvent.h"
#include "liveops/SceneLeaderboard.h"
#include "net/ErrorMgr.h"
#include "rules/GameTracking.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/LevelBucket.h"
#include "run/RoomModel.h"
#include "run/RunLogInfo.h"
#include "run_ui/ItemDropController.h"
#include "run_ui/PerkModel.h"
#include "services/MVGameLog.h"

namespace {
// Both helpers skip an empty handle, so a template that lacks a label or holder still works.
void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// Just the first entry is tested for the start room: a start room followed by ten others counts as
// 10. An empty list gives 0.
int UIMissionComplete::GetRoomCount(const std::vector<std::shared_ptr<RoomModel>>& rooms) {
    int count = static_cast<int>(rooms.size());
    if (!rooms.empty() && rooms.front() && rooms.front()->m_LevelBucket == LevelBucket::Start) count -= 1;
    return count;
}

// With a start room and ten others, losing in room 5 gives "4/10" and winning in room 10 gives
// "10/10".
std::string UIMissionComplete::RoomClearText(bool isWin, int roomNumber,
                                             const std::vector<std::shared_ptr<RoomModel>>& rooms) {
    return std::to_string(isWin ? roomNumber : roomNumber - 1) + "/" + std::to_string(GetRoomCount(rooms));
}

void UIMissionComplete::Show(bool isWin, const std::shared_ptr<RoomModel>& roomModel,
                             const std::vector<std::shared_ptr<PerkModel>>& listActivedPerks,
                             const std::vector<std::shared_ptr<RoomModel>>& listRooms) {
    SingletonPopup::Show();
    _lisRooms = listRooms;
    _listActivedPerks = listActivedPerks;
    // A clone keeps the screen independent of later changes to the run's room. Without a room, a
    // default one stands in, so the code below can read _room without a check.
    _room = roomModel ? roomModel->Clone() : std::make_shared<RoomModel>();
    _isWin = isWin;
    SetText(txtResult, isWin ? "VICTORY" : "DEFEAT");
    SetText(txtRoomClear, RoomClearText(isWin, _room->m_RoomNumber, listRooms));
    ShowWorldLine();
    canClickReward = true;
    // Each end screen opens on its rewards, whatever page an earlier one was left on.
    ShowPerksPage(false);
    ShowBtnReceive();
    InGameManager* manager = InGameManager::instance.Get();
    GameDataManager* run = GameDataManager::getInstance();
    // Logged before the mission data is cleared, because the fallback hero comes from the run
    // itself.
    MVGameLog::LogRunComplete(RoomLogOf(_room.get()),
                              manager && manager->m_Hero ? HeroLogOf(manager->m_Hero.Get())
                                                         : HeroLogOf(run->m_CurHero.get()),
                              isWin);
    GameTracking::ClearCurrentMission();
    // Must stay after ShowBtnReceive, which copies the reward out of the run. DoReceiveReward and
    // GoHome still read the event difficulty, game mode and event from the run later, so those
    // have to outlast this call.
    run->ClearMissionData();
}

void UIMissionComplete::ShowWorldLine() {
    // Blanked first because just one branch below fills it; otherwise the line of an earlier run
    // would remain.
    SetText(txtBetterThan, "");
    std::shared_ptr<DBWorldConfig> world = DBHelper::GetWorldByIndex(_room->m_WorldID);
    if (!world) return;
    const std::string worldKey = "WORLD_" + std::to_string(world->index);
    if (world->type == "story") {
        SetText(txtWorld, LanguageUtils::GetLocalizeString(worldKey, "World " + std::to_string(world->index)));
        if (_room->m_Reach > 0) {
            std::string line = LanguageUtils::GetLocalizeString("did_better_than", "You did better than {0} of players");
            const std::string reach = std::to_string(_room->m_Reach) + "%";
            // The 3 is the length of "{0}". With a reach of 75 the placeholder becomes "75%"; a
            // translation without it is shown unchanged.
            if (auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, reach);
            SetText(txtBetterThan, line);
        }
    } else if (world->type == "endless") {
        SetText(txtWorld, LanguageUtils::GetLocalizeString(worldKey, worldKey) + " - " +
                              LanguageUtils::GetLocalizeString("floor", "Floor") + " #" +
                              std::to_string(UserData::GetEndlessLevel()));
        // This is more than display: drawing the line for an endless world also queues the score,
        // so calling this method again would queue it again.
        TaskCreator::AddTaskUpdateEndlessScore(EndlessScore(_isWin, _room->m_RoomNumber));
    } else if (world->type == "event") {
        SetText(txtWorld, LanguageUtils::GetLocalizeString(world->name_code, world->name_code));
    }
}

DBLeaderBoardUser UIMissionComplete::EndlessScore(bool isWin, int roomNumber) {
    DBLeaderBoardUser score;
    score.league = "endless";
    score.floor = UserData::GetEndlessLevel();
    score.room = isWin ? roomNumber : roomNumber - 1;
    if (auto player = DBHelper::GetPlayer()) score.username = player->username;
    // A floor is worth 30 points and a room 1: floor 3 with 12 rooms cleared gives 12 + 90 = 102.
    // A higher floor outranks a lower one as long as the room counts differ by less than 30.
    score.score = score.room + score.floor * 30;
    score.playerUid = DBHelper::GetPlayerId();
    score.time_frame = LeagueUtils::GetEndlessTimeFrame();
    return score;
}

void UIMissionComplete::ShowBtnReceive() {
    SetShown(btnContinue, true);
    SetShown(listRewardHolder, true);
    ShowReward();
}

void UIMissionComplete::ShowReward() {
    GameDataManager* run = GameDataManager::getInstance();
    if (!run->m_GameReward) run->ParseGameReward(true);
    // Works on a copy, so dropping the health kits leaves the run's own reward as it was. With no
    // reward in the run, an empty one is used and the holder is hidden below.
    reward = run->m_GameReward ? std::make_shared<OfferData>(*run->m_GameReward) : std::make_shared<OfferData>();
    // Health kits are used in the run; they are never part of its reward.
    reward->healthKit = 0;
    if (reward->CountItems() <= 0) {
        SetShown(listRewardHolder, false);
        return;
    }
    SetShown(listRewardHolder, true);
    // The callback keeps a bare pointer to this popup, so the cells must not be clicked after the
    // popup is destroyed.
    if (listRewardHolder)
        OfferMgr::Show(reward.get(), listRewardHolder->GetTransform(), false,
                       [this](ItemReward* cell) { ClickItemAction(cell); });
}

void UIMissionComplete::ClickItemAction(ItemReward* cell) {
    if (!cell) return;
    const std::string text = ItemDropController::LabelOf(cell->data);
    if (text.empty()) return;
    if (PopupTooltip* tooltip = PopupTooltip::getInstance()) tooltip->ShowInfo(text, cell->GetGameObject());
}

void UIMissionComplete::ClickToggleShowPerks() { ShowPerksPage(!_showPerks); }

void UIMissionComplete::ShowPerksPage(bool showPerks) {
    _showPerks = showPerks;
    SetShown(perkHolder, _showPerks);
    SetShown(rewardHolder, !_showPerks);
    SetText(txtTogglePerks, _showPerks ? LanguageUtils::GetLocalizeString("reward", "Reward")
                                       : LanguageUtils::GetLocalizeString("active_perks", "Active perks"));
    if (_showPerks && listPerkHolder) ShowPerkRow();
}

void UIMissionComplete::ShowPerkRow() {
    engine::Transform* row = listPerkHolder->GetTransform();
    // Walks backwards so that removing a child does not shift the indexes still to be visited. The
    // row is rebuilt whenever the perk page opens.
    for (int i = row->ChildCount() - 1; i >= 0; --i) engine::Destroy(row->GetChild(i)->GetGameObject());
    for (const std::shared_ptr<PerkModel>& perk : _listActivedPerks) {
        if (!perk) continue;
        engine::GameObject* cell = engine::GameObject::Create("Perk_" + perk->m_NameCode, row);
        cell->AddComponent<engine::RectTransform>()->SetSizeDelta({260, 36});
        engine::Text* label = cell->AddComponent<engine::Text>();
        label->SetText(LanguageUtils::GetLocalizeString(perk->m_Name, perk->m_Name));
        label->SetFontSize(24);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
}

void UIMissionComplete::OnClickReceiveReward() {
    // The flag drops before the coroutine starts, so a double click submits the run once. Show
    // sets it again, and so does a failed payout.
    if (!canClickReward) return;
    canClickReward = false;
    DoReceiveReward();
}

void UIMissionComplete::RemoveAndGoHome() {
    GoHome();
    Hide();
}

engine::Task<void> UIMissionComplete::DoReceiveReward() {
    // The run's end is recorded and pushed even when it paid nothing: the world's progress and the end of
    // the tutorial live in the game data, which Home replaces with the server's copy on arrival.
    const OfferData nothing;
    // A reference, not a copy: the reward member must not be replaced while the coroutine is
    // waiting for its answer.
    const OfferData& paid = reward ? *reward : nothing;
    PopupLoading::Show("Loading");
    GameDataManager* run = GameDataManager::getInstance();
    std::shared_ptr<OfflineLogic::BaseRewardResponse> answer;
    bool answered = false;
    // The callback writes to locals of this coroutine, which stay alive because the loop below
    // does not leave until the reply has arrived. The separate answered flag is needed since the
    // reply itself may be null.
    OfflineLogic::FinishWorld(_isWin, _room ? _room->m_WorldID : run->m_CurWorld, _room ? _room->m_RoomNumber : 0,
                              &paid, static_cast<int>(run->m_EventDifficult),
                              [&answer, &answered](std::shared_ptr<OfflineLogic::BaseRewardResponse> reply) {
                                  answer = std::move(reply);
                                  answered = true;
                              });
    while (!answered) co_await engine::Delay(0, true);
    PopupLoading::Hide();
    if (paid.CountItems() <= 0) {
        // Nothing to show or lose: a push that failed is retried with the next one.
        RemoveAndGoHome();
        co_return;
    }
    // With rewards at stake, the screen stays open and the button works again, so the player can
    // retry.
    if (!answer || answer->success <= 0) {
        canClickReward = true;
        ErrorMgr::ShowError(answer.get());
        co_return;
    }
    // Needs the holder's transform, so it comes before the screen is hidden.
    if (listRewardHolder) CountFXManager::ShowFXCountRewards(listRewardHolder->GetTransform());
    Hide();
    RewardShower shower(answer->data, true);
    shower.disableChest = true;
    co_await shower.ShowReward();
    if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
    GoHome();
}

void UIMissionComplete::GoHome() {
    GameDataManager* run = GameDataManager::getInstance();
    switch (run->m_GameMode) {
        case GameMode::StoryMode:
        case GameMode::Endless: SceneHome::Open("mission"); break;
        // The event screen opens on the played event, whose cell then claims what the run reached.
        case GameMode::Event: SceneEvent::Open(run->m_DBEvent ? run->m_DBEvent->name_code : ""); break;
        // Other modes open no scene here.
        default: break;
    }
}

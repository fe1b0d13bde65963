/*
 * Fills the world, achievement, endless, tower and map-section widgets from table rows and saved
 * player data. A setter stores the row it is given and then writes images, labels and visibility
 * from it; a null row is stored but leaves the widgets as they were. Progress figures come from
 * WorldUtils and UserData, so a redraw picks up changes in the save. The endless line is the
 * exception in timing: it asks the server first and redraws when the reply succeeds. Clicks are
 * passed to callbacks set by the owner or answered with a toast.
 */
#include "home/WorldWidgets.h"
#include "liveops/SceneLeaderboard.h"

#include <algorithm>

#include "app/GameConfigManager.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/StartupCheck.h"
#include "app/Toast.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBGameData.h"
#include "data/tables/WorldTables.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "home/HomeLinks.h"
#include "home/HubUi.h"
#include "home/WorldUtils.h"
#include "home/ui_kit/SmallWidgets.h"
#include "liveops/AchievementUtils.h"
#include "net/APIHelper.h"
#include "rules/UserData.h"

namespace {
// The image is looked up by name_code but the name by index: index 3 reads the text "WORLD_3".
void SetWorldImageAndName(const engine::Handle<engine::Image>& img, const engine::Handle<engine::Text>& name,
                          const DBWorldConfig& world) {
    hub::SetSprite(img, GameUtils::LoadImage(world.name_code, "Images/Kestrun/World/" + world.name_code));
    hub::SetLabel(name, LanguageUtils::GetLocalizeShort("WORLD_" + std::to_string(world.index)));
}
}  // namespace

std::string WorldRateText(int worldIndex) {
    return "Remaining: " + std::to_string(ApplicationManager::getInstance()->GetWorldRate(worldIndex)) + "%";
}

// --- ItemWorld ---------------------------------------------------------------------------------------------

void ItemWorld::Start() { hub::SetShown(objToolTip, false); }

void ItemWorld::SetWorld(std::shared_ptr<DBWorldConfig> world) {
    m_WorldConfig = std::move(world);
    // The stored world is already null at this point, while the card still displays whatever it
    // showed before.
    if (!m_WorldConfig) return;
    const DBWorldConfig& w = *m_WorldConfig;
    SetWorldImageAndName(img, txtName, w);
    bool story = w.type == "story";
    hub::SetShown(txtCleared, story);
    hub::SetShown(objRateRemain, story);
    // Other world types have no cleared count or rate, and both displays were hidden just above.
    if (!story) return;
    int rooms = WorldUtils::GetRoomCount(w.index);
    // Saved progress may exceed the room count, so it is capped: progress 25 in a world of 20
    // rooms reads "20/20".
    int cleared = std::min(WorldUtils::GetProgress(w.index), rooms);
    hub::SetLabel(txtCleared, hub::FormatOne(LanguageUtils::GetLocalizeString("top_room_cleared", "Top room cleared {0}"),
                                   std::to_string(cleared) + "/" + std::to_string(rooms)));
    hub::SetLabel(txtRate, WorldRateText(w.index));
}

void ItemWorld::OnClick() {
    if (OnClickAction) OnClickAction();
}

void ItemWorld::OnClickTooltip() {
    if (objToolTip) objToolTip->SetActive(!objToolTip->activeSelf());
}

// --- ItemWorldAct ------------------------------------------------------------------------------------------

void ItemWorldAct::SetWorld(std::shared_ptr<DBWorldConfig> world) {
    worldConfig = std::move(world);
    if (!worldConfig) return;
    const DBWorldConfig& w = *worldConfig;
    SetWorldImageAndName(img, txtName, w);
    hub::SetLabel(txtLength, MyUtils::ToUpper(LanguageUtils::GetLocalizeString("length", "Length")) + ": " +
                            std::to_string(WorldUtils::GetRoomCount(w.index)));
    if (w.type == "story") {
        hub::SetLabel(txtLockMsg, LanguageUtils::GetLocalizeString("world_lock_msg", "Clear previous world to unlock!"));
        // Shown without regard to the lock, so ShowLock has to be called after SetWorld to hide it
        // on a locked world.
        hub::SetShown(objRateRemain, true);
        hub::SetLabel(txtRate, WorldRateText(w.index));
    } else {
        hub::SetLabel(txtLockMsg, GameConfigManager::CF_MSG_UNLOCK_ENDLESS);
        hub::SetShown(objRateRemain, false);
    }
}

void ItemWorldAct::ShowLock(bool isLock) {
    if (img_lock) img_lock->GetGameObject()->SetActive(isLock);
    // Only a story world has a rate to bring back; an unlocked endless row must keep it hidden, as
    // SetWorld left it.
    if (worldConfig && worldConfig->type == "story") hub::SetShown(objRateRemain, !isLock);
}

void ItemWorldAct::OnClickWorld() {
    // The row passes its own world along, so one handler can serve several rows.
    if (enterWorldAction) enterWorldAction(worldConfig);
}

void ItemWorldAct::OnClickTooltip() {
    if (objToolTip) objToolTip->SetActive(!objToolTip->activeSelf());
}

// --- WorldAchievement --------------------------------------------------------------------------------------

void WorldAchievement::SetAchievement(int world, std::shared_ptr<DBAchievement> row) {
    worldIndex = world;
    achievement = std::move(row);
    UpdateUI();
}

// Reads the counter and the collected flag afresh on each call, so calling it again after a
// collection is enough to move the row to its collected state.
void WorldAchievement::UpdateUI() {
    if (!achievement) return;
    HomeLinks::Get().showGachaBox(gachaBoxItem.Get(), achievement->gachabox);
    roomCurrent = UserData::GetDataInt(achievement->variable, 0);
    roomNeed = achievement->value;
    isReceived = AchievementUtils::GetAchievementComplete(achievement->achieveId);
    if (fill) fill->SetValue(roomCurrent, roomNeed, "");
    hub::SetLabel(txtValue, std::to_string(roomNeed));
    hub::SetLabel(txtDesc, "Clear room " + std::to_string(roomNeed));
    // Target not reached: only the progress layout shows, for example "7/10", and the collected
    // flag is not consulted.
    if (roomCurrent < roomNeed) {
        if (buttonCollect) buttonCollect->GetGameObject()->SetActive(false);
        hub::SetShown(layoutCollected, false);
        hub::SetShown(layoutProgress, true);
        hub::SetLabel(txtProgress, std::to_string(roomCurrent) + "/" + std::to_string(roomNeed));
        return;
    }
    // Target reached: the button and the collected mark exclude each other, and isReceived picks
    // which one is visible.
    if (buttonCollect) {
        buttonCollect->GetGameObject()->SetActive(!isReceived);
        buttonCollect->SetInteractable(!isReceived);
    }
    hub::SetShown(layoutProgress, false);
    hub::SetShown(layoutCollected, isReceived);
}

void WorldAchievement::ClickCollect() {
    // Nothing is granted or redrawn here; the owner does that and receives this row to read its
    // values from.
    if (collectAction) collectAction(this);
}

// --- EndlessInfo -------------------------------------------------------------------------------------------

void EndlessInfo::LoadTopEndless() {
    // Blanked before the request, so a failed reply leaves an empty line instead of outdated
    // figures.
    hub::SetLabel(txtInfo, "");
    engine::Handle<EndlessInfo> self(this);
    // The handle lets a late reply be dropped if the widget was destroyed in the meantime.
    APIHelper::GetEndlessTop([self](bool ok, int, auto) {
        if (ok && self) self->UpdateUI();
    });
}

void EndlessInfo::UpdateUI() {
    if (!Object::IsAlive(this)) return;
    auto board = ApplicationManager::getInstance()->m_LeaderBoardData;
    // Reset on each redraw, so a missing or non-integer rank in the reply does not leave the
    // previous rank in place.
    my_rank = -1;
    if (board && board->m_EndlessTopData && board->m_EndlessTopData->data) {
        const auto& top = board->m_EndlessTopData->data->json;
        auto it = top.find("my_rank");
        if (it != top.end() && it->is_number_integer()) my_rank = it->get<int>();
    }
    // The season's state is read as the leaderboard reads it: the reply's "timeframe" record, whose
    // status makes the season running.
    bool seasonOn = false;
    if (board && board->m_EndlessInfoData && board->m_EndlessInfoData->data) {
        auto info = EndlessInfoModel::Parse(board->m_EndlessInfoData->data->json);
        seasonOn = info->timeframe && info->timeframe->seasonStatus == EndlessSeasonStatus::Running;
    }
    int floor = UserData::GetEndlessLevel();
    // The rank counts from zero and -1 means none, hence the shift by one: my_rank 0 is displayed
    // as "Rank 1". Outside a running season only the floor is shown, even if a rank is known.
    if (seasonOn && my_rank >= 0)
        hub::SetLabel(txtInfo, "Current Floor " + std::to_string(floor) + "  -  Rank " + std::to_string(my_rank + 1));
    else
        hub::SetLabel(txtInfo, "Current Floor " + std::to_string(floor));
}

// --- LevelCompleteInfo -------------------------------------------------------------------------------------

int LevelCompleteInfo::GetNextLevel(int world, int roomComplete, int max) {
    return WorldUtils::GetNextLevel(world, roomComplete, max);
}

void LevelCompleteInfo::UpdateWorld(int world) {
    worldId = world;
    int done = WorldUtils::GetProgress(world);
    // Once the last target is passed, the room count becomes the goal. With targets 5 and 10 in a
    // world of 20 rooms, 7 done aims at 10 and 12 done aims at 20.
    int next = GetNextLevel(world, done, WorldUtils::GetRoomCount(world));
    hub::SetLabel(txtLevelComplete, LanguageUtils::GetLocalizeString("complete_room", "Complete Room") + " " +
                                   std::to_string(next));
    if (fillBar) fillBar->SetValue(done, next, "");
}

// --- ItemTower ---------------------------------------------------------------------------------------------

void ItemTower::SetTower(std::shared_ptr<DBTower> row) {
    dbTower = std::move(row);
    if (!dbTower) return;
    const DBTower& t = *dbTower;
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(t.name_code));
    hub::SetLabel(txtFloor, std::to_string(t.floor) + " floors with 20 rooms");
    // A tower without a data record falls back to element 0.
    hub::SetSprite(imgElement, GameUtils::LoadElementImg(t.data ? t.data->enemy_v : 0));
    hub::SetSprite(imgKey, GameUtils::LoadKeyIcon(t.price_unit));
    hub::SetLabel(txtKey, "<color='#" + MyUtils::GetPriceColorCode(false) + "'>0</color>/" + std::to_string(t.price));
    hub::SetSprite(imgTower, GameUtils::LoadImage(t.name_code, "Images/Tower/" + t.name_code));
}

void ItemTower::Click() { hub::ShowToast("Not enough keys", 1.5f); }

// --- ItemMapSection ----------------------------------------------------------------------------------------

void ItemMapSection::UpdateUI() {
    // This branch hides the lock image but does not touch isLock, which is why OnClick tests
    // ignore_lock as well.
    if (ignore_lock) {
        hub::SetShown(imgLock, false);
    } else {
        // The campaign is open from the start; any other section is locked until its config entry
        // proves otherwise.
        isLock = name_code != "campaign";
        if (name_code != "campaign") {
            auto [exists, level] = DBHelper::GetGameConfigInt(name_code + "_unlock_level", 8);
            engine::LogInfo("{} unlock {} {}", name_code, level, exists);
            auto gameData = DBHelper::GetGameData();
            // A section without an unlock entry stays locked whatever the player's level, and so
            // does one with an entry while no game data is loaded. With an entry of 8, level 7 is
            // locked and level 8 is open.
            if (exists) isLock = !gameData || gameData->level < level;
        }
        hub::SetShown(imgLock, isLock);
        if (isLock && imgMap) {
            // The label takes the image's whole colour, not just its alpha, so the two stay
            // matched.
            engine::Color color = imgMap->GetColor();
            color.a = 0.5f;
            imgMap->SetColor(color);
            if (txtName) txtName->SetColor(color);
        }
    }
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(name_code));
}

void ItemMapSection::SetSelected(const std::string& selected) {
    bool on = selected == name_code;
    if (imgMap) {
        engine::Color color = imgMap->GetColor();
        // Replaces whatever alpha UpdateUI set, so the half-transparent look of a locked section
        // lasts only until the next selection change.
        color.a = on ? 1.0f : 0.3f;
        imgMap->SetColor(color);
        if (txtName) txtName->SetColor(color);
    }
    float scale = on ? 1.2f : 1.0f;
    // The tween runs from the current scale, so a section that is already at the target size does
    // not visibly move.
    engine::DOScale(*GetTransform(), engine::Vec3{scale, scale, 1}, 0.1f);
}

void ItemMapSection::OnClick() {
    if (!isLock || ignore_lock) {
        OnClickSection.Invoke(name_code);
        return;
    }
    std::string text = LanguageUtils::GetLocalizeString("lock_" + name_code, "");
    // The lookup falls back to an empty string, which marks a section that has no lock message of
    // its own.
    if (text.empty()) {
        hub::ShowComingSoon();
    } else {
        hub::ShowToast(hub::FormatOne(text, "8"), 2);
    }
}

void ItemMapSection::ShowNotice(bool show) { MyUtils::ShowNoticeOnObject(GetGameObject(), show); }

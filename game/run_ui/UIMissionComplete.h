#pragma once
// The screen that ends every run, won or lost: the rooms cleared, a line about the world, the run's
// rewards and, on request, the perks that were active. Its continue button hands the rewards to the
// local rules, shows what was granted and returns the player to the hub (or the event scene).
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Text;
}
struct OfferData;
class ItemReward;
class PerkModel;
class RoomModel;
class DBLeaderBoardUser;

class UIMissionComplete : public SingletonPopup<UIMissionComplete> {
public:
    ENGINE_METHODS(UIMissionComplete, engine::Component,
                   {"OnClickReceiveReward", &UIMissionComplete::OnClickReceiveReward},
                   {"ClickToggleShowPerks", &UIMissionComplete::ClickToggleShowPerks})
    static constexpr const char* kTemplatePath = "Prefabs/UI/Missions/UIMissionComplete";
    static constexpr const char* kName = "UIMissionComplete";

    std::shared_ptr<OfferData> reward;
    std::shared_ptr<RoomModel> _room;
    std::vector<std::shared_ptr<PerkModel>> _listActivedPerks;
    engine::Handle<engine::GameObject> btnContinue;
    engine::Handle<engine::GameObject> listPerkHolder;
    engine::Handle<engine::GameObject> listRewardHolder;
    engine::Handle<engine::GameObject> perkHolder;
    engine::Handle<engine::GameObject> rewardHolder;
    engine::Handle<engine::Text> txtTogglePerks;
    engine::Handle<engine::Text> txtRoomClear;
    engine::Handle<engine::Text> txtWorld;
    engine::Handle<engine::Text> txtBetterThan;
    engine::Handle<engine::Text> txtResult;
    bool _showPerks = false;
    bool loadedPerks = false;
    bool _isWin = false;
    std::vector<std::shared_ptr<RoomModel>> _lisRooms;
    bool canClickReward = true;

    static UIMissionComplete* getInstance() { return SingletonPopup::getInstance(kTemplatePath, kName); }

    void Show(bool isWin, const std::shared_ptr<RoomModel>& roomModel,
              const std::vector<std::shared_ptr<PerkModel>>& listActivedPerks,
              const std::vector<std::shared_ptr<RoomModel>>& listRooms);
    // The rooms of a run, one less when its first room is the start room.
    static int GetRoomCount(const std::vector<std::shared_ptr<RoomModel>>& rooms);
    // "<room>/<rooms>": the room the run ended in counts as cleared only when the run was won.
    static std::string RoomClearText(bool isWin, int roomNumber, const std::vector<std::shared_ptr<RoomModel>>& rooms);
    // The endless score an endless run queues at its end: the rooms cleared (the room itself on a win) and
    // the floor, in the current endless cycle.
    static DBLeaderBoardUser EndlessScore(bool isWin, int roomNumber);
    void ShowBtnReceive();
    void ShowReward();
    void ClickItemAction(ItemReward* cell);
    void ClickToggleShowPerks();
    // The toggle's page: the active perks, or the rewards; the toggle names the other page.
    void ShowPerksPage(bool showPerks);
    void OnClickReceiveReward();
    void GoHome();

private:
    engine::Task<void> DoReceiveReward();
    void ShowWorldLine();
    void ShowPerkRow();
    void RemoveAndGoHome();
};

#pragma once
// The controller on the root of every room map template. It holds the room record whose m_EnemyData is
// the room JSON written when the map was authored; in play it reads that JSON and builds the room's spawn
// zones, traps and placed items, closes and opens the room's exit, reports the cleared room to the run
// state and sends the room update to the game server.
//
// A map template's tree: the root (this controller), "Zones" (the zone parent; its parent holds traps
// and items), the camera bounds "WallLeft", "WallRight", "WallTop", "WallBottom", the exit door (a
// TriggerZoneComplete), ground and platforms, respawn points and position markers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyZoneController;
class GameDataManager;
class HeroController;
class InGameManager;
class ItemSupportBase;
class RoomModel;
class TrapController;
class TriggerZoneComplete;
namespace engine {
class Transform;
}

class MissionStoryModeController : public engine::Component {
public:
    ENGINE_METHODS(MissionStoryModeController, engine::Component,
                   {"RequestNextRoom", &MissionStoryModeController::RequestNextRoom})

    static constexpr const char* kLockZoneTemplate = "LevelDesign/ZoneDesign/LockZone";
    static constexpr const char* kRunningZoneTemplate = "LevelDesign/ZoneDesign/RunningZone";
    static constexpr const char* kItemTemplatePrefix = "LevelDesign/ItemSupport/Item";

    std::shared_ptr<RoomModel> m_RoomModel;
    engine::Handle<EnemyZoneController> m_LastZone;
    int m_CountItemFinish = 0;
    engine::Handle<HeroController> m_Hero;
    std::vector<engine::Handle<EnemyZoneController>> m_ListZoneEnemy;
    std::vector<engine::Handle<TrapController>> m_ListTrapController;
    std::vector<engine::Handle<ItemSupportBase>> m_ListItemController;
    engine::Handle<TriggerZoneComplete> m_TriggerZoneComplete;
    engine::Handle<engine::GameObject> m_WallLeft, m_WallRight, m_WallTop, m_WallBottom;
    engine::Handle<engine::GameObject> m_ZoneParent;
    engine::Handle<engine::GameObject> m_TrapParent, m_ItemParent;
    bool GEN_TRAP = false;
    bool IS_CLEAR = false;
    // The room record as the template stores it; copied into m_RoomModel when the map is created.
    std::string m_EnemyData;
    int m_WorldID = 0;
    int m_RoomNumber = 0;
    int m_LevelBucket = 1000;
    bool m_IsFixedCam = false;
    int m_PlayType = 0;
    int m_EvnType = 0;

    // --- play ---
    // Reads the room JSON and, when it read, builds the zones, traps and items. False (nothing built,
    // the room record as it was) when the JSON does not read.
    bool ExtractMapData();
    bool ParseData();
    void GenerateZones();
    void GenerateEnemies();
    void GenerateTraps();
    void GenarateItems();
    void OnItemSupportFinish(ItemSupportBase* item);
    // Whether the room's fight still holds it: the play scene answers true while its kill total is not
    // reached. Finished items clear a room only once nothing holds it.
    std::function<bool()> m_FightPending;
    // The zone marked last; else the one with the greatest x (a later zone wins a tie); none without zones.
    EnemyZoneController* FindLastZone() const;
    void StartRoom();
    // Once per room: room state Clear, the room reward, then the room update (RequestNextRoom).
    void OnRoomClear();
    void RequestNextRoom();
    void DoOpenDoor();
    bool CheckRoomClear() const { return IS_CLEAR; }
    void RemoveDisplay();
    void ShowAllZoneTrigger(bool isShow);
    void UpdateZoneName();

    // --- authoring ---
    std::string UpdateData(const std::function<void()>& onSuccess);
    void UpdateDataZones();
    void UpdateDataItems();
    void UpdateDataTraps();
    std::string CheckZoneTut();
    void OnUpdateLastZone(EnemyZoneController* zone);
    // The room JSON kept on the device while a map is authored: "Story_<world>_<room number>" in the data
    // folder's "EnemyData/StoryMode". Loading reads it into the room and builds the room from it; false
    // when there is no such file or it does not read.
    static constexpr const char* kLocalDataFolder = "EnemyData/StoryMode";
    std::string LocalDataFileName() const;
    bool SaveDataToLocal();
    bool LoadDataFromLocal();
    bool FixGround() { return true; }
    // Every ground group of the room (enemy template set, not a flyer, no "fly" in its name) put its
    // height above the platform or ground below it; answers how many moved.
    int FixRunningEnemyPosition();
    // The design info of every group of every zone of the room.
    void ShowInfo();
    void HideInfo();

    void Awake() override;

private:
    engine::Transform* ZoneHolder();
    engine::Transform* ObjectsHolder();
    void FindExitAndWalls();
};

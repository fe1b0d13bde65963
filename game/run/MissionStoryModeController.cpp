/*
 * Builds a room in play from its stored JSON, and writes that JSON back while the room is
 * authored. In play the text is first parsed into m_RoomModel, and its record lists are then
 * instantiated as zones, traps and items. Clearing the room collects the reward, then sends the
 * update to the server, and the door opens only when the reply is good. Authoring runs the other
 * way: components found in the tree refill the record's lists, which are dumped into m_EnemyData.
 * Both directions share the m_List handle lists and clear them before refilling. Callbacks that
 * may outlive the room capture an engine handle and test it before use.
 */
#include "run/MissionStoryModeController.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"

#include <algorithm>

#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "level/EnemyWaveController.h"
#include "level/EnemyZoneController.h"
#include "level/ItemSupport.h"
#include "level/SpawnRecords.h"
#include "level/TrapController.h"
#include "level/ZoneTriggers.h"
#include "net/APIService.h"
#include "net/ErrorMgr.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "run/RunModel.h"

using DataServices::API::RunStatus;
using DataServices::API::Response::RunResponse;

namespace {
// Depth-first search that tests the root itself before its children, so with two objects of the
// same name the first one in child order wins.
engine::GameObject* FindChildNamed(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->GetGameObject()->GetName() == name) return root->GetGameObject();
    for (int i = 0; i < root->ChildCount(); ++i)
        if (engine::GameObject* found = FindChildNamed(root->GetChild(i), name)) return found;
    return nullptr;
}

engine::GameObject* MakeHolder(const char* name, engine::Transform* parent) {
    engine::GameObject* holder = engine::GameObject::Create(name, parent);
    holder->GetTransform()->SetLocalPosition({0, 0, 0});
    return holder;
}
}  // namespace

void MissionStoryModeController::Awake() {
    // A record assigned before Awake is kept as it is; the template's own fields are copied only
    // when there is none.
    if (!m_RoomModel) {
        m_RoomModel = std::make_shared<RoomModel>();
        m_RoomModel->m_EnemyData = m_EnemyData;
        m_RoomModel->m_WorldID = m_WorldID;
        m_RoomModel->m_RoomNumber = m_RoomNumber;
        m_RoomModel->m_LevelBucket = static_cast<LevelBucket>(m_LevelBucket);
        m_RoomModel->m_IsFixedCam = m_IsFixedCam;
        m_RoomModel->m_PlayType = m_PlayType == 1 ? PlayType::JetRace : PlayType::Normal;
        // A number outside 0 to 4 falls back to Normal, so a stored 7 never becomes an enum value
        // without a name. The play type above is treated alike: only 1 means JetRace.
        m_RoomModel->m_EvnType = m_EvnType >= 0 && m_EvnType <= 4 ? static_cast<EvnType>(m_EvnType) : EvnType::Normal;
    }
    FindExitAndWalls();
}

void MissionStoryModeController::FindExitAndWalls() {
    engine::Transform* root = GetTransform();
    // Only empty handles are looked up, so references already set stay and the method can be
    // called again at any time.
    if (!m_TriggerZoneComplete)
        m_TriggerZoneComplete = GetGameObject()->GetComponentInChildren<TriggerZoneComplete>(true);
    if (!m_WallLeft) m_WallLeft = FindChildNamed(root, "WallLeft");
    if (!m_WallRight) m_WallRight = FindChildNamed(root, "WallRight");
    if (!m_WallTop) m_WallTop = FindChildNamed(root, "WallTop");
    if (!m_WallBottom) m_WallBottom = FindChildNamed(root, "WallBottom");
    // Unlike the walls and the exit, a missing zone parent is created, because the generators need
    // somewhere to put their objects.
    if (!m_ZoneParent) {
        engine::GameObject* zones = FindChildNamed(root, "Zones");
        if (!zones) zones = MakeHolder("Zones", root);
        m_ZoneParent = zones;
    }
}

engine::Transform* MissionStoryModeController::ZoneHolder() {
    // Runs the lookup again when the handle is empty, for example because the holder was
    // destroyed; the controller's own transform is the last resort.
    if (!m_ZoneParent) FindExitAndWalls();
    return m_ZoneParent ? m_ZoneParent->GetTransform() : GetTransform();
}

// Answers the parent of the zone holder, so traps and items become siblings of "Zones" and
// clearing the zones does not take them along.
engine::Transform* MissionStoryModeController::ObjectsHolder() {
    engine::Transform* zones = ZoneHolder();
    engine::Transform* parent = zones ? zones->GetParent() : nullptr;
    return parent ? parent : GetTransform();
}

// --- play --------------------------------------------------------------------------------------------

bool MissionStoryModeController::ExtractMapData() {
    if (!ParseData()) return false;
    GenerateZones();
    return true;
}

bool MissionStoryModeController::ParseData() {
    if (!m_RoomModel) m_RoomModel = std::make_shared<RoomModel>();
    // RoomModel::ParseData writes fields as it goes and can fail halfway. This copy puts the
    // earlier values back, so a bad text does not leave a mixture of two rooms.
    RoomModel kept = *m_RoomModel;
    if (m_RoomModel->ParseData(m_RoomModel->m_EnemyData)) return true;
    engine::LogError("Room {} ({}): the room data does not read; the room is not built",
                     m_RoomModel->GetMissionLogId(), GetGameObject()->GetName());
    *m_RoomModel = kept;
    return false;
}

void MissionStoryModeController::GenerateZones() {
    GenerateEnemies();
    GenerateTraps();
    GenarateItems();
}

void MissionStoryModeController::GenerateEnemies() {
    engine::Transform* holder = ZoneHolder();
    // Zones created under an inactive holder would stay inactive in the hierarchy, so it is
    // switched on first.
    holder->GetGameObject()->SetActive(true);
    // Zones of an earlier build go first; otherwise loading the room a second time, as
    // LoadDataFromLocal can do, would double them.
    MyUtils::RemoveAllChildrenObject<EnemyZoneController>(holder);
    m_ListZoneEnemy.clear();
    m_LastZone = nullptr;
    for (const auto& record : m_RoomModel->m_ListZoneData) {
        if (!record) continue;
        // Only LockScene gets the lock template; any other zone type is built as a running zone.
        const char* path = record->m_ZoneType == ZoneType::LockScene ? kLockZoneTemplate : kRunningZoneTemplate;
        auto zoneTemplate = engine::Resources::Load<engine::ObjectTemplate>(path);
        engine::GameObject* object = zoneTemplate ? engine::Instantiate(zoneTemplate, holder) : nullptr;
        auto* zone = object ? object->GetComponent<EnemyZoneController>() : nullptr;
        if (!zone) {
            engine::LogError("Zone template {} missing or without a zone controller; zone skipped", path);
            // The instance without a controller is destroyed so that no stray object stays in the
            // room. The remaining zones are still built.
            if (object) engine::Destroy(object);
            continue;
        }
        // The zone gets a clone, so later edits to its own data, such as OnUpdateLastZone changing
        // IS_LAST_ZONE, do not reach the room's record.
        zone->m_ZoneData = record->Clone();
        zone->m_MissionData = m_RoomModel->Clone();
        zone->m_Hero = m_Hero;
        object->GetTransform()->SetLocalPosition({record->m_Pos.x, record->m_Pos.y, record->m_Pos.z});
        zone->GenEnemies();
        // When several records carry the mark, the last one in the list wins; when none does,
        // m_LastZone stays empty.
        if (record->IS_LAST_ZONE) m_LastZone = zone;
        m_ListZoneEnemy.emplace_back(zone);
    }
    UpdateZoneName();
}

void MissionStoryModeController::GenerateTraps() {
    // With the switch off, which is the default, trap records are still parsed but no trap object
    // is made.
    if (!GEN_TRAP) return;
    if (!m_TrapParent) {
        // An existing parent is preferred under either name, "Trap" before "Traps"; a new one is
        // made beside the zones only when both lookups fail.
        engine::GameObject* found = engine::GameObject::Find("Trap");
        if (!found) found = engine::GameObject::Find("Traps");
        if (!found) found = MakeHolder("Trap", ObjectsHolder());
        m_TrapParent = found;
    }
    MyUtils::RemoveAllChildrenObject<TrapController>(m_TrapParent->GetTransform());
    m_ListTrapController.clear();
    for (const auto& record : m_RoomModel->m_ListTrapData) {
        if (!record) continue;
        const std::string name = TrapTemplateName(static_cast<int>(record->m_TrapType));
        auto trapTemplate = GameUtils::LoadPrefabTrap(name);
        // An unknown trap costs only itself: it is logged and the loop goes on with the next
        // record.
        if (!trapTemplate) {
            engine::LogWarning("Trap not found: {}", name);
            continue;
        }
        engine::GameObject* object = engine::Instantiate(trapTemplate, m_TrapParent->GetTransform());
        auto* trap = object ? object->GetComponent<TrapController>() : nullptr;
        if (!trap) {
            engine::LogWarning("Trap not found: {}", name);
            if (object) engine::Destroy(object);
            continue;
        }
        // The data must be in place before ApplyData, which works from it. As with zones, the trap
        // owns a clone.
        trap->m_TrapData = record->Clone();
        trap->ApplyData();
        m_ListTrapController.emplace_back(trap);
    }
}

void MissionStoryModeController::GenarateItems() {
    if (!m_ItemParent) {
        engine::GameObject* found = engine::GameObject::Find("Items");
        m_ItemParent = found ? found : MakeHolder("Items", ObjectsHolder());
    }
    MyUtils::RemoveAllChildrenObject<ItemSupportBase>(m_ItemParent->GetTransform());
    m_ListItemController.clear();
    // Items keep the callback below for as long as they live, so it holds a handle that turns
    // empty when this controller is destroyed, not a bare pointer.
    engine::Handle<MissionStoryModeController> self = this;
    for (const auto& record : m_RoomModel->m_ListItemsData) {
        if (!record) continue;
        const std::string name = ItemSupportTypeName(record->m_Type);
        auto itemTemplate = engine::Resources::Load<engine::ObjectTemplate>(std::string(kItemTemplatePrefix) + name);
        engine::GameObject* object = itemTemplate ? engine::Instantiate(itemTemplate, m_ItemParent->GetTransform())
                                                  : nullptr;
        auto* item = object ? object->GetComponent<ItemSupportBase>() : nullptr;
        if (!item) {
            engine::LogWarning("Item not found: {}", name);
            if (object) engine::Destroy(object);
            continue;
        }
        // The item shares this record with m_ListItemsData instead of cloning it, so changes made
        // through the item are visible in the room's record too.
        item->m_ItemData = record;
        object->GetTransform()->SetLocalPosition({record->m_Pos_x, record->m_Pos_y, 0});
        object->SetName("Item_" + name);
        item->ApplyData();
        item->DoAppear();
        item->m_OnFinish.push_back([self](ItemSupportBase* finished) {
            if (self) self->OnItemSupportFinish(finished);
        });
        m_ListItemController.emplace_back(item);
    }
}

void MissionStoryModeController::OnItemSupportFinish(ItemSupportBase*) {
    // This is only a tally; whether the room clears is decided from the IS_FINISH flags below.
    m_CountItemFinish += 1;
    // The room clears on the items a player must finish; a hidden chest never holds it back. A room whose
    // items are all hidden chests clears on the first one found.
    bool anyVisible = false;
    // Starts true because one unfinished item is enough to turn it false. Example: two visible
    // items and a hidden chest, with the chest and one visible item finished, give anyVisible true
    // and allVisibleFinished false, so the room stays closed until the second visible item is
    // done.
    bool allVisibleFinished = true;
    bool anyFinished = false;
    for (const auto& item : m_ListItemController) {
        // An item that has been destroyed counts neither for nor against the clear.
        if (!item || !item->m_ItemData) continue;
        anyFinished = anyFinished || item->IS_FINISH;
        if (item->m_ItemData->m_Type == ItemSupportType::HiddenChest) continue;
        anyVisible = true;
        allVisibleFinished = allVisibleFinished && item->IS_FINISH;
    }
    if (!(anyVisible ? allVisibleFinished : anyFinished)) return;
    // A room with enemies left to kill is cleared by its last kill, not by its items.
    if (m_FightPending && m_FightPending()) return;
    // Further items may finish after this point; OnRoomClear returns at once when the room is
    // already clear.
    OnRoomClear();
}

EnemyZoneController* MissionStoryModeController::FindLastZone() const {
    EnemyZoneController* last = nullptr;
    for (const auto& zone : m_ListZoneEnemy) {
        if (!zone) continue;
        if (!last || zone->GetTransform()->GetPosition().x >= last->GetTransform()->GetPosition().x)
            last = zone.Get();
    }
    return last;
}

void MissionStoryModeController::StartRoom() {
    if (m_TriggerZoneComplete) m_TriggerZoneComplete->DoCloseDoor();
    // Resetting the flag re-arms OnRoomClear, which does nothing while it is set.
    IS_CLEAR = false;
    m_CountItemFinish = 0;
    if (m_Hero && m_Hero->m_HeroControlEventHandler) {
        HeroControlEventHandler* input = m_Hero->m_HeroControlEventHandler.Get();
        input->GetGameObject()->SetActive(true);
        // All buttons are hidden before move and jump are shown; in the opposite order those two
        // would be hidden again.
        input->ShowAllControlBtn(false);
        input->ShowBtnMove(true);
        input->ShowBtnJump(true);
    }
}

void MissionStoryModeController::OnRoomClear() {
    if (IS_CLEAR) return;
    // Set before the reward is collected, so a second call arriving during the collection cannot
    // pay it twice.
    IS_CLEAR = true;
    GameDataManager* run = GameDataManager::getInstance();
    run->m_CurRoomState = RoomState::Clear;
    engine::Handle<MissionStoryModeController> self = this;
    // The update is sent from the reward's callback, so the run data it gathers is read after the
    // reward step and not beside it.
    run->CollectRoomReward([self] {
        if (self) self->RequestNextRoom();
    });
}

// Builds the update from the run's present state and sends it. A retry calls the whole method
// again, so it sends freshly gathered data and not the record of the failed attempt.
void MissionStoryModeController::RequestNextRoom() {
    GameDataManager* run = GameDataManager::getInstance();
    std::shared_ptr<RunModel> record = run->SaveMission(false, RoomState::Clear, false);
    PopupLoading::Show("Loading");
    record->client_data = run->GenRunData(RoomState::Clear);
    // Has to run before the request, which is handed m_RunStatChange.
    run->UpdateRunStatChange(false);
    record->player_info = MakeRunPlayerInfo(run->RunHero());
    engine::Handle<MissionStoryModeController> self = this;
    APIService::getInstance().V2_RunRequestStat(
        RunStatus::UpdateRun, *record, run->m_RunStatChange.get(),
        [self](bool ok, int, std::shared_ptr<RunResponse> reply) {
            // The popup does not belong to this room, so it is hidden before the handle is tested;
            // otherwise a room destroyed during the request would leave "Loading" on screen.
            PopupLoading::Hide();
            if (!self) return;
            // Only a good reply opens the exit, so the player cannot leave a room whose update has
            // not been accepted.
            if (ok) {
                self->DoOpenDoor();
                if (self->m_Hero) {
                    self->m_Hero->ClearFragSpawnThread();
                    self->m_Hero->ClearReflectionRequest();
                }
                return;
            }
            ErrorMgr::ShowWithRetry(reply.get(), [self] {
                PopupLoading::Show("Loading");
                // The new attempt goes through the scheduler and does not start inside the popup's
                // callback; the handle is tested again because the room may be gone by then.
                engine::Engine::Instance().Schedule(1, true, [self] {
                    if (self) self->RequestNextRoom();
                });
            });
        });
}

// Each part is optional: a room without an exit trigger still shows the arrow and plays the sound,
// and a missing hero only drops the arrow.
void MissionStoryModeController::DoOpenDoor() {
    if (m_TriggerZoneComplete) m_TriggerZoneComplete->DoOpenDoor();
    if (m_Hero && m_Hero->m_HeroControlEventHandler)
        m_Hero->m_HeroControlEventHandler->ShowGoArrow(HeroControlEventHandler::GoRight, 2);
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundOpenGate();
}

void MissionStoryModeController::RemoveDisplay() {
    MyUtils::RemoveAllChildrenObject<EnemyZoneController>(ZoneHolder());
    m_ListZoneEnemy.clear();
    MyUtils::RemoveAllChildrenObject<ItemSupportBase>(ObjectsHolder());
    MyUtils::RemoveAllChildrenObject<ItemSupportBase>(nullptr);
    m_ListItemController.clear();
    // Matches GenerateTraps, which builds nothing while the switch is off, so traps that came with
    // the map are left alone.
    if (GEN_TRAP) {
        MyUtils::RemoveAllChildrenObject<TrapController>(ObjectsHolder());
        MyUtils::RemoveAllChildrenObject<TrapController>(nullptr);
        m_ListTrapController.clear();
    }
}

void MissionStoryModeController::ShowAllZoneTrigger(bool isShow) {
    for (const auto& zone : m_ListZoneEnemy) {
        if (!zone) continue;
        if (isShow)
            zone->ShowWallSprite();
        else
            zone->HideWallSprite();
    }
}

// Numbers run over live zones only, so a destroyed zone leaves no gap. A third zone that locks the
// scene and is marked last is named "Zone_3_Lock_LastZone".
void MissionStoryModeController::UpdateZoneName() {
    int number = 1;
    for (const auto& zone : m_ListZoneEnemy) {
        if (!zone) continue;
        zone->m_ZoneNumber = number;
        std::string name = "Zone_" + std::to_string(number);
        if (zone->GetZoneType() == ZoneType::LockScene) name += "_Lock";
        if (zone->IsLastZone()) name += "_LastZone";
        if (zone->m_ZoneData && zone->m_ZoneData->IS_END_LESS) name += "_Endless";
        zone->GetGameObject()->SetName(name);
        ++number;
    }
}

// --- authoring ---------------------------------------------------------------------------------------

std::string MissionStoryModeController::UpdateData(const std::function<void()>& onSuccess) {
    FindExitAndWalls();
    UpdateDataZones();
    // From here on a refusal returns before the text is rewritten, so m_EnemyData keeps its
    // earlier value although UpdateDataZones has already refilled the zone list.
    if (!m_TriggerZoneComplete && m_ListZoneEnemy.empty()) return "WARNING ! Out Port not found !";
    if (!m_WallLeft || !m_WallRight || !m_WallTop || !m_WallBottom) return "No camera bounder";
    if (m_ListZoneEnemy.empty()) return "WARNING ! List Zone Empty !";
    UpdateZoneName();
    UpdateDataItems();
    // Zones and items must be gathered before this dump. It precedes the last-zone check, so that
    // warning still leaves the text up to date and skips only the renaming and onSuccess.
    m_RoomModel->m_EnemyData = m_RoomModel->ConvertToJSON(false).dump();
    if (!m_LastZone) return "WARNING ! Last Zone Not Found !";
    const std::string bucket = LevelBucketName(m_RoomModel->m_LevelBucket);
    // Tutorial rooms are named by bucket alone, such as "TUT3"; others add world and number, so
    // world 2, bucket AEasy, room 7 gives "Story_2_AEasy_7".
    GetGameObject()->SetName(bucket.find("TUT") != std::string::npos
                                 ? bucket
                                 : "Story_" + std::to_string(m_RoomModel->m_WorldID) + "_" + bucket + "_" +
                                       std::to_string(m_RoomModel->m_RoomNumber));
    if (onSuccess) onSuccess();
    return "Update Data Successfully !";
}

void MissionStoryModeController::UpdateDataZones() {
    m_RoomModel->m_ListZoneData.clear();
    m_ListZoneEnemy.clear();
    engine::Handle<MissionStoryModeController> self = this;
    for (EnemyZoneController* zone : ZoneHolder()->GetGameObject()->GetComponentsInChildren<EnemyZoneController>(true)) {
        // The zone refreshes its data before it is cloned, because the clone is what ConvertToJSON
        // later writes.
        zone->UpdateData();
        m_RoomModel->m_ListZoneData.push_back(zone->m_ZoneData->Clone());
        zone->m_OnUpdateLastZone = [self](EnemyZoneController* last) {
            if (self) self->OnUpdateLastZone(last);
        };
        if (zone->IsLastZone()) m_LastZone = zone;
        m_ListZoneEnemy.emplace_back(zone);
    }
}

// Clears every mark before setting one, so at most one zone is last; a null zone leaves none
// marked. The marks change in the zones' own data and reach the room's record at the next
// UpdateDataZones.
void MissionStoryModeController::OnUpdateLastZone(EnemyZoneController* zone) {
    for (const auto& each : m_ListZoneEnemy)
        if (each && each->m_ZoneData) each->m_ZoneData->IS_LAST_ZONE = false;
    if (zone && zone->m_ZoneData) zone->m_ZoneData->IS_LAST_ZONE = true;
    m_LastZone = zone;
    UpdateZoneName();
}

void MissionStoryModeController::UpdateDataItems() {
    m_RoomModel->m_ListItemsData.clear();
    m_ListItemController.clear();
    for (ItemSupportBase* item : ObjectsHolder()->GetGameObject()->GetComponentsInChildren<ItemSupportBase>(true)) {
        // An item without a record gets a default one here, since naming it and cloning its data
        // both read the record.
        if (!item->m_ItemData) item->m_ItemData = std::make_shared<ItemSupportModel>();
        item->GetGameObject()->SetName("Item_" + ItemSupportTypeName(item->m_ItemData->m_Type));
        item->UpdateData();
        m_RoomModel->m_ListItemsData.push_back(item->m_ItemData->Clone());
        m_ListItemController.emplace_back(item);
    }
}

void MissionStoryModeController::UpdateDataTraps() {
    // With traps switched off the record's trap list is not cleared, so traps read from the JSON
    // are written out again unchanged.
    if (!GEN_TRAP) return;
    m_RoomModel->m_ListTrapData.clear();
    m_ListTrapController.clear();
    for (TrapController* trap : ObjectsHolder()->GetGameObject()->GetComponentsInChildren<TrapController>(true)) {
        trap->UpdateData();
        m_RoomModel->m_ListTrapData.push_back(trap->m_TrapData->Clone());
        m_ListTrapController.emplace_back(trap);
    }
}

// Gathers the zones first, so calling this also replaces the record's zone list. Each zone with a
// tutorial code adds " ; name - Tut: code"; the answer is empty when no zone has one.
std::string MissionStoryModeController::CheckZoneTut() {
    UpdateDataZones();
    std::string text;
    for (const auto& zone : m_ListZoneEnemy)
        if (zone && zone->m_ZoneData && !zone->m_ZoneData->m_TutNameCode.empty())
            text += " ; " + zone->GetGameObject()->GetName() + " - Tut: " + zone->m_ZoneData->m_TutNameCode;
    return text;
}

// Uses the record's numbers when there is one and the template's fields before that: world 3, room
// 12 gives "Story_3_12".
std::string MissionStoryModeController::LocalDataFileName() const {
    const int world = m_RoomModel ? m_RoomModel->m_WorldID : m_WorldID;
    const int room = m_RoomModel ? m_RoomModel->m_RoomNumber : m_RoomNumber;
    return "Story_" + std::to_string(world) + "_" + std::to_string(room);
}

// Writes m_EnemyData as it stands, so UpdateData has to run first for recent scene edits to be in
// the file. A failed write is logged and does not change the answer.
bool MissionStoryModeController::SaveDataToLocal() {
    if (!m_RoomModel) return true;
    const std::string folder = engine::JoinPath(engine::DataPath(), kLocalDataFolder);
    if (!engine::CreateDirectories(folder) || !engine::WriteTextFile(engine::JoinPath(folder, LocalDataFileName()), m_RoomModel->m_EnemyData))
        engine::LogError("Room {}: the room data could not be kept on the device", LocalDataFileName());
    return true;
}

bool MissionStoryModeController::LoadDataFromLocal() {
    if (!m_RoomModel) m_RoomModel = std::make_shared<RoomModel>();
    std::optional<std::string> text = MyUtils::ReadStringFromFile(kLocalDataFolder, LocalDataFileName());
    if (!text) return false;
    // ParseData reads the record's own m_EnemyData, so the file's text is stored there first; it
    // stays there even when it does not parse.
    m_RoomModel->m_EnemyData = *text;
    if (!ParseData()) return false;
    GenerateZones();
    return true;
}

// The leading :: picks the free function; without it the method would call itself without end.
int MissionStoryModeController::FixRunningEnemyPosition() { return ::FixRunningEnemyPosition(GetGameObject()); }

void MissionStoryModeController::ShowInfo() {
    // Searches the tree and not m_ListZoneEnemy, so it also reaches zones before any method has
    // filled that list.
    for (EnemyZoneController* zone : ZoneHolder()->GetGameObject()->GetComponentsInChildren<EnemyZoneController>(true))
        zone->ShowInfo();
}

void MissionStoryModeController::HideInfo() {
    for (EnemyZoneController* zone : ZoneHolder()->GetGameObject()->GetComponentsInChildren<EnemyZoneController>(true))
        zone->HideInfo();
}

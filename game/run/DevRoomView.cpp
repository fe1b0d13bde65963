/*
 * Shows room maps one at a time and lets the keyboard step through them, switch their overlays and
 * change their groups. ShowFolder fills the sorted path list and calls ShowMap, which replaces the
 * current map and applies the overlay switches to the new one. Update turns key presses into calls
 * to the other methods, and UpdateHelp shows the resulting status. Having no map is a normal
 * state, as a folder can be empty or a map can fail to load.
 */
#include "run/DevRoomView.h"

#include <algorithm>

#include "content/GamePrefabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "level/EnemyWaveController.h"
#include "level/EnemyZoneController.h"
#include "run/MissionStoryModeController.h"
#include "run/RoomModel.h"

void SceneRoomView::Awake() {
    // The view is design time: groups keep their display and spawn nothing, enemy templates are not pooled.
    m_WasPlaying = GamePrefabManager::s_IsPlaying;
    GamePrefabManager::s_IsPlaying = false;
}

// Puts the global flag back as Awake found it, so design-time mode does not outlast this view.
void SceneRoomView::OnDestroy() { GamePrefabManager::s_IsPlaying = m_WasPlaying; }

void SceneRoomView::Start() { ShowFolder(m_MapFolder); }

bool SceneRoomView::ShowFolder(const std::string& folder) {
    m_MapFolder = folder;
    m_Maps = engine::Resources::ListAll<engine::ObjectTemplate>(m_MapFolder);
    // Sorting gives N and P a fixed order whatever order the listing has.
    std::sort(m_Maps.begin(), m_Maps.end());
    if (m_Maps.empty()) engine::LogError("room view: no map in {}", m_MapFolder);
    ShowMap(0);
    // Tells whether the folder had maps, not whether the first one could be shown.
    return !m_Maps.empty();
}

bool SceneRoomView::ShowMap(int index) {
    if (m_Map) engine::Destroy(m_Map->GetGameObject());
    m_Map = nullptr;
    m_Selected = nullptr;
    if (m_Maps.empty()) {
        m_Status = "no map in " + m_MapFolder;
        UpdateHelp();
        return false;
    }
    const int count = static_cast<int>(m_Maps.size());
    // Wraps in both directions. With 5 maps, index -1 leaves -1 after the first %, and adding 5
    // gives 4, the last map; index 5 gives 0, the first.
    m_Index = ((index % count) + count) % count;
    const std::string& path = m_Maps[static_cast<size_t>(m_Index)];
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(path);
    engine::GameObject* object = prefab ? engine::Instantiate(prefab) : nullptr;
    auto* map = object ? object->GetComponent<MissionStoryModeController>() : nullptr;
    // m_Index already points at this map, so N and P still step past one that does not load.
    if (!map) {
        engine::LogError("room view: {} is no room map (missing, or without a room controller)", path);
        if (object) engine::Destroy(object);
        m_Status = path + ": not a room map";
        UpdateHelp();
        return false;
    }
    m_Map = map;
    // Unreadable room data is only logged; the map stays on view.
    if (!map->ExtractMapData()) engine::LogError("room view: the room data of {} does not read", path);
    std::vector<EnemyGroupController*> groups = Groups();
    // The overlay switches outlive a map change, so they are applied again to each new map.
    for (EnemyGroupController* group : groups) {
        group->OnValidate();
        if (m_ShowMarkers)
            group->ShowUIInfo();
        else
            group->HideUIInfo();
    }
    if (m_ShowInfo)
        map->ShowInfo();
    else
        map->HideInfo();
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform* view = camera->GetTransform();
        const engine::Vec3 at = view->GetPosition();
        // The view opens on the middle of the room's groups, else on its last zone.
        float x = at.x;
        if (EnemyZoneController* last = map->FindLastZone()) x = last->GetTransform()->GetPosition().x;
        if (!groups.empty()) {
            auto [left, right] = std::minmax_element(groups.begin(), groups.end(), [](auto* a, auto* b) {
                return a->GetTransform()->GetPosition().x < b->GetTransform()->GetPosition().x;
            });
            // Takes the midpoint of the outermost groups, not the average of all: groups at x 4,
            // 10 and 30 give 17.
            x = ((*left)->GetTransform()->GetPosition().x + (*right)->GetTransform()->GetPosition().x) / 2;
        }
        view->SetPosition({x, at.y, at.z});
    }
    m_Status = path;
    engine::LogInfo("room view: {} ({}/{}), {} zones, {} groups", path, m_Index + 1, count,
                    map->m_ListZoneEnemy.size(), groups.size());
    UpdateHelp();
    return true;
}

MissionStoryModeController* SceneRoomView::Map() const { return m_Map.Get(); }

EnemyGroupController* SceneRoomView::Selected() const { return m_Selected.Get(); }

// Collected afresh on each call, so the pointers should not be kept across a map change.
std::vector<EnemyGroupController*> SceneRoomView::Groups() const {
    if (!m_Map) return {};
    return m_Map->GetGameObject()->GetComponentsInChildren<EnemyGroupController>(true);
}

void SceneRoomView::ToggleInfo() {
    m_ShowInfo = !m_ShowInfo;
    if (m_Map) {
        if (m_ShowInfo)
            m_Map->ShowInfo();
        else
            m_Map->HideInfo();
    }
    engine::LogInfo("room view: group info {}", m_ShowInfo ? "shown" : "hidden");
    UpdateHelp();
}

void SceneRoomView::ToggleMarkers() {
    m_ShowMarkers = !m_ShowMarkers;
    for (EnemyGroupController* group : Groups()) {
        if (m_ShowMarkers)
            group->ShowUIInfo();
        else
            group->HideUIInfo();
    }
    engine::LogInfo("room view: group markers {}", m_ShowMarkers ? "shown" : "hidden");
    UpdateHelp();
}

int SceneRoomView::FixRunningEnemyPosition() {
    if (!m_Map) return 0;
    const int moved = m_Map->FixRunningEnemyPosition();
    engine::LogInfo("room view: {} ground groups of {} put on what lies below them", moved, m_Status);
    m_Status = std::to_string(moved) + " ground groups placed by height";
    UpdateHelp();
    return moved;
}

std::string SceneRoomView::WriteRoomData() {
    if (!m_Map) return {};
    // The save is handed to UpdateData as a callback; the text that comes back goes to the log,
    // the status line and the caller.
    const std::string message = m_Map->UpdateData([this] { m_Map->SaveDataToLocal(); });
    engine::LogInfo("room view: {}: {}", m_Map->LocalDataFileName(), message);
    m_Status = m_Map->LocalDataFileName() + ": " + message;
    UpdateHelp();
    return message;
}

void SceneRoomView::SelectNextGroup() {
    std::vector<EnemyGroupController*> groups = Groups();
    if (groups.empty()) return;
    auto it = std::find(groups.begin(), groups.end(), m_Selected.Get());
    // With nothing selected, find returns end and the first group is taken; the || then skips the
    // increment, which end does not allow. After the last group the choice wraps to the first.
    EnemyGroupController* next = (it == groups.end() || ++it == groups.end()) ? groups.front() : *it;
    // The old mark is cleared before the new one is set: with a single group both are the same
    // object, and the other order would leave it unmarked.
    if (m_Selected) m_Selected->SetSelected(false);
    m_Selected = next;
    next->SetSelected(true);
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform* view = camera->GetTransform();
        const engine::Vec3 at = view->GetPosition();
        view->SetPosition({next->GetTransform()->GetPosition().x, at.y, at.z});
    }
}

bool SceneRoomView::MeasureSelectedHeight() {
    if (!m_Selected) return false;
    const bool measured = m_Selected->SetHeight();
    if (!measured) engine::LogWarning("room view: no ground below group {}", m_Selected->GetGameObject()->GetName());
    return measured;
}

void SceneRoomView::Update() {
    const engine::Input& input = engine::Input::Instance();
    using engine::KeyCode;
    if (input.GetKeyDown(KeyCode::I)) ToggleInfo();
    if (input.GetKeyDown(KeyCode::M)) ToggleMarkers();
    if (input.GetKeyDown(KeyCode::F)) FixRunningEnemyPosition();
    if (input.GetKeyDown(KeyCode::Tab)) SelectNextGroup();
    if (input.GetKeyDown(KeyCode::H)) MeasureSelectedHeight();
    if (input.GetKeyDown(KeyCode::W)) WriteRoomData();
    if (input.GetKeyDown(KeyCode::N)) ShowMap(m_Index + 1);
    // The world is the offset from Digit0, which needs Digit0 to Digit8 to have consecutive codes.
    for (int world = 0; world <= 8; ++world)
        if (input.GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + world)))
            ShowFolder(kWorldFolderPrefix + std::to_string(world));
    if (input.GetKeyDown(KeyCode::P)) ShowMap(m_Index - 1);
    // Opposite keys held together cancel to 0 and leave the camera where it is.
    float pan = 0;
    if (input.GetKey(KeyCode::Left) || input.GetKey(KeyCode::A)) pan -= 1;
    if (input.GetKey(KeyCode::Right) || input.GetKey(KeyCode::D)) pan += 1;
    if (pan != 0)
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::Transform* view = camera->GetTransform();
            engine::Vec3 at = view->GetPosition();
            // Unscaled time keeps the pan speed the same when game time is slowed or stopped.
            at.x += pan * m_PanSpeed * engine::Time::unscaledDeltaTime();
            view->SetPosition(at);
        }
}

void SceneRoomView::UpdateHelp() {
    // The label is optional; without it the view still works through keys and log.
    if (!m_LbHelp) return;
    m_LbHelp->SetText(m_Status + "\nI info (" + (m_ShowInfo ? "on" : "off") +
                      ")   M markers   F fix ground groups   Tab select   H measure   W write room data   N/P map   0-8 world   Left/Right move");
}

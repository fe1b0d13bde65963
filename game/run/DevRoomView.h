#pragma once
// The room view ("RoomView", reached with --scene): a map author's look at the room maps of one folder,
// built from their room data as play builds them but with nothing spawning, every spawn group standing
// where its enemies would appear with its marker, facing and labels (kind, count and timing, height).
//
// Keys: I shows or hides the info of every group, M their markers and height lines; F puts every ground group its height above the platform
// or ground below it; Tab selects the next group (its height line shows) and H measures its height; N and
// P go to the next and the previous map; W writes the shown room's data from its objects and keeps it on
// the device (the data folder's "EnemyData/StoryMode"); the digits 0 to 8 show the maps of that world
// (0 the tutorial); Left and Right (or A and D) move the view.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyGroupController;
class MissionStoryModeController;
namespace engine {
class TextMesh;
}

class SceneRoomView : public engine::Component {
public:
    static constexpr const char* kSceneName = "RoomView";
    static constexpr const char* kWorldFolderPrefix = "LevelDesign/Level/StoryMode/Act_";

    std::string m_MapFolder = "LevelDesign/Level/StoryMode/Act_1";
    float m_PanSpeed = 14;
    bool m_ShowInfo = true;
    bool m_ShowMarkers = true;
    engine::Handle<engine::TextMesh> m_LbHelp;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the map at `index` of the folder's maps (wrapping), replacing the one shown; false when the
    // folder has no map or that map has no room controller (logged).
    bool ShowMap(int index);
    // The maps of another folder, from its first; false when it holds none.
    bool ShowFolder(const std::string& folder);
    void ToggleInfo();
    void ToggleMarkers();
    // The ground groups of the shown map put on what lies below them; how many moved.
    int FixRunningEnemyPosition();
    // The room's data written from its objects and kept on the device; the writer's message.
    std::string WriteRoomData();
    void SelectNextGroup();
    bool MeasureSelectedHeight();

    const std::vector<std::string>& Maps() const { return m_Maps; }
    MissionStoryModeController* Map() const;
    EnemyGroupController* Selected() const;

private:
    std::vector<EnemyGroupController*> Groups() const;
    void UpdateHelp();
    std::vector<std::string> m_Maps;
    int m_Index = -1;
    engine::Handle<MissionStoryModeController> m_Map;
    engine::Handle<EnemyGroupController> m_Selected;
    bool m_WasPlaying = true;
    std::string m_Status;
};

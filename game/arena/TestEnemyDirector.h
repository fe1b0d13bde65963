#pragma once
// The level-design bench for enemy kinds ("TestEnemy", reached with --scene): a line-up of every kind it
// lists, each on a point of its own with its label just over its head (a label wider than its cell takes
// two lines); labels never cover one another, and the arena keeps each one coming as it falls. Any other
// kind can be spawned by name too.
//
// The kinds come from the scene's own list and then from every kind list in `m_KindFolder` (text files
// read in name order, one kind a line: its name code, then the label text, then "| tall" for a kind that
// stands higher than a cell; a line "page" puts the kinds after it on a page of their own; '#' starts a
// comment), so a new family of kinds joins the bench by adding a file or a line. The points are laid out from the count
// alone: the frames (the parts of the view the on-screen controls leave free, `m_Frames` as pairs of
// lower-left and upper-right corners) are cut into grids of the largest cells of `m_CellSize`'s shape that
// give every kind one; the tall kinds take the highest cells, the others follow in reading order.
//
// A view holds only as many kinds as its frames fit at `m_MinCellScale` of the wanted cell, so every label
// has its room: the kinds fill the pages in reading order, more going on further pages, each a view's
// width (and a gap) to the right of the last, and the camera visits the pages in turn, `m_PageSeconds` on
// each and `m_FirstPageSeconds` on the first (the view the bench opens on, which its kinds settle into
// before the camera moves on).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ArenaEnemySpawn;
class ZombieController;
namespace engine {
class TextMesh;
}

class TestEnemyDirector : public engine::Component {
public:
    struct Kind {
        std::string code;
        std::string label;
        bool tall = false;  // stands higher than a cell: it gets one of the highest cells, nothing above it
        bool newPage = false;  // starts a page of its own ("page" on the line before it)
    };

    std::vector<std::string> m_Kinds;   // name codes, in reading order
    std::vector<std::string> m_Labels;  // what each kind's label says (the name code when missing)
    std::string m_KindFolder;           // resource folder of further kind lists
    std::vector<engine::Vec2> m_Frames{{-10, 1}, {10, 10}};  // areas the points fill, corner pairs
    bool m_FramesInView = false;  // the corners are fractions of the main camera's view (0..1, y up), not world points
    engine::Vec2 m_CellSize{2.4f, 2.2f};       // the cell the layout aims at
    float m_LabelHeight = 0.45f;               // a label's place below the top of its cell
    float m_SpawnGap = 0.3f;                   // between the first appearances of two kinds
    // Each enemy is kept on its point (its attacks still fly), so the line-up stays readable.
    bool m_HoldInPlace = false;
    float m_FlyerLift = 0.9f;  // a held flyer's middle above its point
    // The kinds' health factor: the hero's fire takes its time over each, so the line-up stays whole
    // while it is looked at (they still fall, and come back).
    float m_HealthScale = 1;
    float m_MinCellScale = 0.1f;  // the smallest share of the wanted cell a page's layout may shrink to
    float m_PageSeconds = 8;      // how long the camera stays on one page
    float m_FirstPageSeconds = 0; // how long it stays on the first page (at least m_PageSeconds)
    float m_PageGap = 4;          // between two pages, beyond the view's width

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Spawns one enemy of the name code at a point, facing left; null (logged) when no template has it.
    ZombieController* SpawnKind(const std::string& nameCode, engine::Vec2 at);
    const std::vector<engine::Handle<ArenaEnemySpawn>>& Spawns() const { return m_Spawns; }
    const std::vector<engine::Handle<engine::TextMesh>>& Labels() const { return m_LabelTexts; }

    // The kinds of one list's text; a line without a code is skipped, a line "page" marks the next kind.
    static std::vector<Kind> ParseKindList(const std::string& text);
    // The points (the bottom centres of the cells) of `count` kinds in the frames, highest first and left
    // to right; fewer when the frames have no room for them at a tenth of the wanted cell.
    static std::vector<engine::Vec2> LayOut(int count, const std::vector<engine::Rect>& frames, engine::Vec2 cell,
                                            engine::Vec2* cellUsed = nullptr, float minScale = 0.1f);
    // How many cells of `scale` times `cell` the frames hold.
    static int Room(const std::vector<engine::Rect>& frames, engine::Vec2 cell, float scale);
    // The frames of the first page (the view as the camera starts).
    std::vector<engine::Rect> Frames() const;
    int PageCount() const { return m_PageCount; }
    int PageOf(size_t kind) const { return kind < m_PageOfKind.size() ? m_PageOfKind[kind] : 0; }
    int CurrentPage() const { return m_Page; }
    // How far right of the first page page `page` lies.
    float PageOffset(int page) const { return m_PageStride * static_cast<float>(page); }
    // Moves the camera onto a page (also what the timed visit does).
    void ShowPage(int page);

private:
    std::vector<Kind> AllKinds() const;
    void SpreadLabels(const std::vector<engine::Vec2>& wanted);
    void Hold(ArenaEnemySpawn& spawn, ZombieController& enemy);
    std::vector<engine::Handle<ArenaEnemySpawn>> m_Spawns;
    std::vector<engine::Handle<engine::TextMesh>> m_LabelTexts;
    engine::Vec2 m_CellUsed;  // the cell the layout settled on
    std::vector<int> m_PageOfKind;
    int m_PageCount = 1, m_Page = 0;
    float m_PageStride = 0, m_PageClock = 0, m_CameraStartX = 0;
    bool m_CameraKnown = false;
};

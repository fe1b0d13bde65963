// The "TestEnemy" bench: its kinds come from the scene and from every kind list of its folder, its points
// are laid out from the count alone inside the frames the on-screen controls leave free, and its labels
// never cover one another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaDirector.h"
#include "arena/TestEnemyDirector.h"
#include "bench/ArenaHarness.h"
#include "game/arena/ShippedDataTest.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "hero/HeroControlEventHandler.h"

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: with x 0 to 1 and x
// 1 to 2, the test 1 < 1 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// One frame holding the point is enough, and its edges count, with a thousandth of slack for float
// error. With no frames the answer is false.
bool Inside(engine::Vec2 p, const std::vector<engine::Rect>& frames) {
    for (const engine::Rect& f : frames)
        if (p.x >= f.x - 1e-3f && p.x <= f.x + f.w + 1e-3f && p.y >= f.y - 1e-3f && p.y <= f.y + f.h + 1e-3f) return true;
    return false;
}

TEST(TestEnemyBenchLists, ALineGivesACodeAndTheRestOfTheLineIsItsLabel) {
    // The text mixes what a list may hold: a comment line, blank lines, leading spaces, a tab
    // between code and label, a comment after a label, a page line and a mark after a bar.
    const auto kinds = TestEnemyDirector::ParseKindList(
        "# a comment\n\nplant_1_0_12   Spitter  \n  spider_1_0_0\tBig spider # the wall crawler\nblood_mother\n   \n"
        "page\ncloud_boss  Glalie  | tall\n");
    // Comments, blank lines and the page line give no kind of their own. This is an ASSERT because
    // the checks below index the list.
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_TRUE(kinds[3].newPage) << "the kind after a \"page\" line starts a page";
    EXPECT_FALSE(kinds[0].newPage || kinds[1].newPage || kinds[2].newPage);
    EXPECT_EQ(kinds[3].code, "cloud_boss");
    // The label ends before the bar, with the spaces around it cut; the word after the bar sets
    // the tall flag.
    EXPECT_EQ(kinds[3].label, "Glalie");
    EXPECT_TRUE(kinds[3].tall);
    EXPECT_FALSE(kinds[0].tall);
    EXPECT_EQ(kinds[0].code, "plant_1_0_12");
    EXPECT_EQ(kinds[0].label, "Spitter");
    EXPECT_EQ(kinds[1].code, "spider_1_0_0");
    EXPECT_EQ(kinds[1].label, "Big spider");
    EXPECT_EQ(kinds[2].label, "blood_mother") << "without a label the code shows";
}

TEST(TestEnemyBenchLayout, EveryCountGetsDistinctCellsInsideTheFrames) {
    // Each frame is x, y, width, height with y upwards. The first two meet at x = 3 without
    // overlapping.
    const std::vector<engine::Rect> frames{{-16, 8, 19, 9}, {3, 13, 13, 4}, {-7, 2, 10, 5.5f}};
    const engine::Vec2 cell{2.7f, 2.6f};
    // Whole cells of 2.7 by 2.6 fit 7 * 3 + 4 * 1 + 3 * 2 = 31 times into these frames, so 34, 50
    // and 80 ask for more points than that and must still all be placed, apart from each other.
    for (int count : {1, 7, 34, 50, 80}) {
        SCOPED_TRACE(count);
        const auto points = TestEnemyDirector::LayOut(count, frames, cell);
        ASSERT_EQ(static_cast<int>(points.size()), count);
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_TRUE(Inside(points[i], frames)) << i;
            for (size_t j = i + 1; j < points.size(); ++j) {
                const engine::Vec2 d = points[i] - points[j];
                // A gap on one axis is enough, as neighbours in a row have the same height. Half a
                // unit is far below the cell size, which leaves room for tighter layouts.
                EXPECT_TRUE(std::abs(d.x) > 0.5f || std::abs(d.y) > 0.5f) << i << " and " << j << " share a cell";
            }
        }
    }
    // Highest cells first, left to right within a height.
    const auto points = TestEnemyDirector::LayOut(34, frames, cell);
    // Heights within a thousandth count as one row, and within a row x must grow strictly, so two
    // equal points fail here too.
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_TRUE(points[i].y < points[i - 1].y - 1e-3f ||
                    (std::abs(points[i].y - points[i - 1].y) <= 1e-3f && points[i].x > points[i - 1].x));
    EXPECT_TRUE(TestEnemyDirector::LayOut(0, frames, cell).empty());
    EXPECT_TRUE(TestEnemyDirector::LayOut(5, {}, cell).empty()) << "no frame, no room";
}

// The name codes of the bench's kind lists, in file and line order; with a prefix, of the lists whose file
// names start with it only.
std::vector<std::string> ListedCodes(const TestEnemyDirector& bench, const std::string& prefix = "") {
    std::vector<std::string> codes;
    // A search held to position 0 matches only at the start of the file name. Files keep the order
    // of the listing, so a call with a prefix gives its codes in the same order as the full list.
    for (const std::string& path : engine::Resources::ListAll<engine::TextAsset>(bench.m_KindFolder))
        if (std::filesystem::path(path).filename().string().rfind(prefix, 0) == 0)
            for (const auto& kind : TestEnemyDirector::ParseKindList(engine::Resources::Load<engine::TextAsset>(path)->text))
                codes.push_back(kind.code);
    return codes;
}

class TestEnemyBenchTest : public arenatest::ShippedDataTest {};

// Every kind of every list in the folder stands on the bench, once, with its label; after every kind has
// come out, no two labels overlap and each stands over its own enemy within the view.
TEST_F(TestEnemyBenchTest, EveryListedKindStandsOnItsPointWithALabelNoOtherCovers) {
    arena::ArenaHarness arena(GAME_ASSETS_DIR, m_Data.string());
    ASSERT_TRUE(arena.LoadArena("TestEnemy"));
    auto* bench = engine::FindObjectOfType<TestEnemyDirector>();
    ASSERT_NE(bench, nullptr);
    const std::vector<std::string> listed = ListedCodes(*bench);
    ASSERT_GE(listed.size(), 30u);
    // From here on one index stands for the same kind in the listed codes, the spawn points and
    // the labels; the loops below rely on that.
    EXPECT_EQ(bench->m_Kinds, listed) << "the lists' kinds, in file and line order";
    ASSERT_EQ(bench->Spawns().size(), listed.size());
    ASSERT_EQ(bench->Labels().size(), listed.size());

    // Kinds come out one after another, so the wait grows with the list: half a second, one gap
    // per kind and two seconds to settle, at 60 frames a second. With 40 kinds and a gap of 0.1
    // that is 6.5 * 60 = 390 frames.
    arena.Frames(static_cast<int>((0.5f + bench->m_SpawnGap * static_cast<float>(listed.size()) + 2) * 60));
    const std::vector<engine::Rect> frames = bench->Frames();
    std::vector<engine::Rect> boxes;
    int held = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        ArenaEnemySpawn* spawn = bench->Spawns()[i].Get();
        ASSERT_NE(spawn, nullptr);
        // Pages lie side by side along x. Taking off the page's offset moves the point back to the
        // first page, so one set of frames serves them all.
        const engine::Vec2 onFirstPage = spawn->GetTransform()->GetPosition().xy() - engine::Vec2(bench->PageOffset(bench->PageOf(i)), 0);
        EXPECT_TRUE(Inside(onFirstPage, frames)) << listed[i] << " has its point in a frame of its page";
        ZombieController* enemy = spawn->m_Enemy.Get();
        // A kind that is not out, is inactive or is dying is passed over here; the count of those
        // held is checked after the loop.
        if (enemy && enemy->GetGameObject()->activeInHierarchy() && !enemy->IsDie()) {
            ++held;
            const engine::Vec2 d = enemy->GetTransform()->GetPosition().xy() - spawn->GetTransform()->GetPosition().xy();
            // An enemy may hang above its point by up to the flyer lift, so that is the distance
            // allowed, plus a little slack.
            EXPECT_LT(d.Length(), bench->m_FlyerLift + 0.05f) << listed[i] << " is held on its point";
        }
        const std::optional<engine::Rect> box = bench->Labels()[i]->GetWorldBounds();
        ASSERT_TRUE(box.has_value()) << listed[i];
        boxes.push_back(*box);
    }
    // Whole-number arithmetic rounds down: 34 kinds need 34 * 3 / 4 = 25.
    EXPECT_GE(held, static_cast<int>(listed.size()) * 3 / 4) << "most kinds are out and standing";
    // On each page no kind stands above a tall one.
    std::vector<float> lowestTall(static_cast<size_t>(bench->PageCount()), 1e9f), highestOther(lowestTall.size(), -1e9f);
    // The lists are read again because the tall flag is not among the codes collected above.
    for (const std::string& path : engine::Resources::ListAll<engine::TextAsset>(bench->m_KindFolder))
        for (const auto& kind : TestEnemyDirector::ParseKindList(engine::Resources::Load<engine::TextAsset>(path)->text)) {
            // The lookup finds the first entry with this code, so a code listed twice would be
            // measured at its first point both times.
            const size_t i = static_cast<size_t>(std::find(listed.begin(), listed.end(), kind.code) - listed.begin());
            const float y = bench->Spawns()[i]->GetTransform()->GetPosition().y;
            const size_t page = static_cast<size_t>(bench->PageOf(i));
            if (kind.tall)
                lowestTall[page] = std::min(lowestTall[page], y);
            else
                highestOther[page] = std::max(highestOther[page], y);
        }
    // The starting values of 1e9 and -1e9 let a page with no tall kind, or with nothing else,
    // pass. Equal heights are allowed, since both sorts may share a row.
    for (size_t page = 0; page < lowestTall.size(); ++page)
        EXPECT_LE(highestOther[page], lowestTall[page] + 1e-3f) << "the tall kinds have the highest cells of page " << page;
    // Labels are compared across pages as well, because their boxes are in world units and the
    // pages do not share the same place.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << bench->m_Labels[i] << " covers " << bench->m_Labels[j];
}

// The parts of the view (fractions, y up) the visible on-screen controls cover: every shown image and
// text of the control overlay but its full-screen blood tint.
std::vector<engine::Rect> ControlRects() {
    std::vector<engine::Rect> rects;
    auto* controls = engine::FindObjectOfType<HeroControlEventHandler>();
    // Without the overlay the list stays empty, which the caller has to check, or every label
    // would count as clear.
    if (!controls) return rects;
    const engine::Size2i screen = engine::UiScreen::Size();
    const float w = static_cast<float>(screen.w), h = static_cast<float>(screen.h);
    for (engine::Graphic* graphic : controls->GetGameObject()->GetComponentsInChildren<engine::Graphic>()) {
        // A graphic that is off or almost transparent covers nothing a player would notice.
        if (!graphic->isActiveAndEnabled() || graphic->EffectiveColor().a < 0.05f) continue;
        if (graphic->GetGameObject()->GetName() == "BloodScreen") continue;
        engine::RectTransform* rect = graphic->GetRectTransform();
        if (!rect) continue;
        const engine::Rect r = rect->GetScreenRect();
        // Empty rects and anything at least nine tenths of the screen wide are left out; a
        // full-width backdrop would otherwise cover every label.
        if (r.w <= 0 || r.h <= 0 || r.w >= 0.9f * w) continue;
        // Screen rects count y from the top and the view counts it from the bottom, so y is turned
        // over. On a screen 720 high, a rect at y 600 with height 100 has its lower edge at (720 -
        // 600 - 100) / 720, about 0.03.
        rects.push_back({r.x / w, (h - r.y - r.h) / h, r.w / w, r.h / h});
    }
    return rects;
}

// Page by page, as the camera visits them: every label of the page lies inside the view, under no
// on-screen control, and no two labels touch (a pixel of room kept between them).
TEST_F(TestEnemyBenchTest, EachPageShowsItsLabelsApartInsideTheViewClearOfTheControls) {
    arena::ArenaHarness arena(GAME_ASSETS_DIR, m_Data.string());
    ASSERT_TRUE(arena.LoadArena("TestEnemy"));
    auto* bench = engine::FindObjectOfType<TestEnemyDirector>();
    ASSERT_NE(bench, nullptr);
    arena.Frames(static_cast<int>((0.5f + bench->m_SpawnGap * static_cast<float>(bench->m_Kinds.size()) + 2) * 60));
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Measured once: the rects are fractions of the view, so they can be compared with the labels
    // of each page.
    const std::vector<engine::Rect> controls = ControlRects();
    ASSERT_FALSE(controls.empty()) << "the control overlay is on screen";
    // One pixel as a fraction of the view's height, used as the margin on both axes.
    const float pixel = 1.0f / static_cast<float>(engine::UiScreen::Size().h);
    for (int page = 0; page < bench->PageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        bench->ShowPage(page);
        // The page is shown first and then two frames run, so that the camera is in place before
        // anything is projected.
        arena.Frames(2);
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (size_t i = 0; i < bench->Labels().size(); ++i) {
            // Labels of other pages are out of the camera's sight and would fail the check for
            // lying inside the view.
            if (bench->PageOf(i) != page) continue;
            const std::optional<engine::Rect> box = bench->Labels()[i]->GetWorldBounds();
            ASSERT_TRUE(box.has_value());
            // Two opposite corners are enough for an upright box; the minimum and the absolute
            // difference below rebuild it whichever corner comes out lower.
            const engine::Vec3 a = camera->WorldToViewportPoint({box->x, box->y, 0});
            const engine::Vec3 b = camera->WorldToViewportPoint({box->x + box->w, box->y + box->h, 0});
            const engine::Rect view{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            const std::string& label = bench->m_Labels[i];
            EXPECT_TRUE(view.x >= 0 && view.y >= 0 && view.x + view.w <= 1 && view.y + view.h <= 1)
                << label << " lies inside the view";
            // Controls are tested against the label's true box; only the comparison between labels
            // uses the widened one.
            for (const engine::Rect& control : controls)
                EXPECT_FALSE(Overlap(view, control)) << label << " lies under an on-screen control";
            // The box moves out by one margin on each side, so its width and height grow by two.
            // Both boxes of a pair are widened, so the margins add up.
            shown.push_back({label, {view.x - pixel, view.y - pixel, view.w + 2 * pixel, view.h + 2 * pixel}});
        }
        // A page without labels would pass all the checks above without testing anything.
        EXPECT_FALSE(shown.empty());
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(shown[i].second, shown[j].second)) << shown[i].first << " touches " << shown[j].first;
    }
}

// The frame the bench shows at 20 s is its first page with every E-family kind (the kinds of the
// "efam" lists) out, held on its point inside the view, its look shown, and its label just over it,
// inside the view and clear of the other labels.
TEST_F(TestEnemyBenchTest, AtTwentySecondsTheFirstPageShowsEveryEFamilyKindUnderItsLabel) {
    arena::ArenaHarness arena(GAME_ASSETS_DIR, m_Data.string());
    ASSERT_TRUE(arena.LoadArena("TestEnemy"));
    auto* bench = engine::FindObjectOfType<TestEnemyDirector>();
    ASSERT_NE(bench, nullptr);
    const std::vector<std::string> family = ListedCodes(*bench, "efam");
    ASSERT_GE(family.size(), 30u);
    // The bench runs by itself for 1200 frames, which is 20 seconds at 60 a second. No page is
    // picked here, so the current page is the bench's own choice.
    arena.Frames(20 * 60);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(bench->CurrentPage(), 0) << "the camera is on the first page at 20 s";
    // The view runs from 0 to 1 on both axes, edges included, and points are taken at depth 0.
    auto inView = [&](engine::Vec2 p) {
        const engine::Vec3 v = camera->WorldToViewportPoint({p.x, p.y, 0});
        return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    };
    std::vector<std::pair<std::string, engine::Rect>> labels;
    for (const std::string& code : family) {
        SCOPED_TRACE(code);
        const size_t i = static_cast<size_t>(std::find(bench->m_Kinds.begin(), bench->m_Kinds.end(), code) - bench->m_Kinds.begin());
        // A code that is not found gives an index equal to the size, so this stops the test before
        // the index is used.
        ASSERT_LT(i, bench->m_Kinds.size());
        EXPECT_EQ(bench->PageOf(i), 0) << "on the first page";
        ArenaEnemySpawn* spawn = bench->Spawns()[i].Get();
        ASSERT_NE(spawn, nullptr);
        ZombieController* enemy = spawn->m_Enemy.Get();
        // Stricter than the test of all kinds, which lets a quarter be absent: each kind of this
        // family has to be out.
        ASSERT_TRUE(enemy && enemy->GetGameObject()->activeInHierarchy() && !enemy->IsDie()) << "out and alive";
        // The look is the holder object if the enemy has one, otherwise the object of its
        // skeleton; with neither it is null and the check below fails.
        engine::GameObject* look = enemy->m_SpineHolder ? enemy->m_SpineHolder.Get()
                                                        : (enemy->m_SkeletonAnim ? enemy->m_SkeletonAnim->GetGameObject() : nullptr);
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->activeInHierarchy()) << "its look is shown";
        const engine::Vec2 point = spawn->GetTransform()->GetPosition().xy();
        const engine::Vec2 at = enemy->GetTransform()->GetPosition().xy();
        EXPECT_LT((at - point).Length(), bench->m_FlyerLift + 0.05f) << "held on its point";
        EXPECT_TRUE(inView(at) && inView(point)) << "inside the view";
        const std::optional<engine::Rect> box = bench->Labels()[i]->GetWorldBounds();
        ASSERT_TRUE(box.has_value());
        // Both opposite corners in view put the whole upright box in view.
        EXPECT_TRUE(inView({box->x, box->y}) && inView({box->x + box->w, box->y + box->h})) << "its label lies inside the view";
        // Measured against the spawn point and not the enemy, which may stand slightly off it.
        EXPECT_NEAR(box->x + box->w / 2, point.x, 0.05f) << "its label is centred over it";
        // The gap runs from the spot where the enemy's text effects appear up to the label's lower
        // edge. With these at 10.0 and 10.3 it is 0.3 and passes; below 0 the label would cut into
        // that spot, and from 0.6 it counts as too far off.
        const float overHead = box->y - enemy->GetTextFXPosition().y;
        EXPECT_TRUE(box->y > point.y && overHead >= 0 && overHead < 0.6f) << "its label stands just over its head, " << overHead << " above";
        labels.push_back({code, *box});
    }
    // Starting the second index one further compares each pair once and no label with itself.
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Overlap(labels[i].second, labels[j].second)) << labels[i].first << " covers " << labels[j].first;
}

}  // namespace

#include "arena/TestEnemyDirector.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "arena/ArenaDirector.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace {
constexpr int kLabelSorting = 140, kLabelFontSize = 28;
constexpr float kLabelCharacterSize = 1.35f, kLabelMargin = 0.06f, kLabelOverHead = 0.35f;
const engine::Color kLabelColour{1, 0.95f, 0.6f, 1};

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
// The text broken at the space nearest its middle (unchanged without a space).
std::string TwoLines(const std::string& text) {
    size_t best = std::string::npos;
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (best == std::string::npos || std::abs(static_cast<double>(i) - text.size() / 2.0) <
                                             std::abs(static_cast<double>(best) - text.size() / 2.0))
            best = i;
    if (best == std::string::npos) return text;
    return text.substr(0, best) + "\n" + text.substr(best + 1);
}
}  // namespace

std::vector<TestEnemyDirector::Kind> TestEnemyDirector::ParseKindList(const std::string& text) {
    std::vector<Kind> kinds;
    std::istringstream lines(text);
    bool newPage = false;
    for (std::string line; std::getline(lines, line);) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        if (line == "page") {
            newPage = true;
            continue;
        }
        Kind kind;
        kind.newPage = std::exchange(newPage, false);
        if (const size_t bar = line.find('|'); bar != std::string::npos) {
            std::istringstream options(line.substr(bar + 1));
            for (std::string option; options >> option;) {
                if (option == "tall") kind.tall = true;
                else engine::LogError("TestEnemy: unknown kind option '{}'", option);
            }
            line = Trim(line.substr(0, bar));
        }
        const size_t gap = line.find_first_of(" \t");
        kind.code = line.substr(0, gap);
        kind.label = gap == std::string::npos ? std::string() : Trim(line.substr(gap));
        if (kind.label.empty()) kind.label = kind.code;
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

std::vector<engine::Rect> TestEnemyDirector::Frames() const {
    std::vector<engine::Rect> frames;
    const engine::Camera* camera = m_FramesInView ? engine::Camera::main() : nullptr;
    if (m_FramesInView && !camera) engine::LogError("TestEnemy: frames in the view without a main camera; read as world points");
    auto world = [&](engine::Vec2 corner) {
        return camera ? camera->ViewportToWorldPoint(engine::Vec3(corner.x, corner.y, 0)).xy() : corner;
    };
    for (size_t i = 0; i + 1 < m_Frames.size(); i += 2) {
        const engine::Vec2 a = world(m_Frames[i]), b = world(m_Frames[i + 1]);
        frames.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    return frames;
}

// The cell shrinks from one and a half times the wanted size in small steps until the frames hold every
// kind; each frame's grid is centred in it.
int TestEnemyDirector::Room(const std::vector<engine::Rect>& frames, engine::Vec2 cell, float scale) {
    if (cell.x <= 0 || cell.y <= 0 || scale <= 0) return 0;
    int room = 0;
    for (const engine::Rect& frame : frames)
        room += static_cast<int>(frame.w / (cell.x * scale)) * static_cast<int>(frame.h / (cell.y * scale));
    return room;
}

std::vector<engine::Vec2> TestEnemyDirector::LayOut(int count, const std::vector<engine::Rect>& frames, engine::Vec2 cell,
                                                     engine::Vec2* cellUsed, float minScale) {
    std::vector<engine::Vec2> points;
    if (count <= 0 || cell.x <= 0 || cell.y <= 0) return points;
    auto grid = [&](const engine::Rect& frame, float scale) {
        return std::pair<int, int>{static_cast<int>(frame.w / (cell.x * scale)), static_cast<int>(frame.h / (cell.y * scale))};
    };
    for (float scale = 1.5f; scale >= minScale - 1e-4f; scale -= 0.02f) {
        if (Room(frames, cell, scale) < count) continue;
        const engine::Vec2 size = cell * scale;
        if (cellUsed) *cellUsed = size;
        for (const engine::Rect& frame : frames) {
            const auto [columns, rows] = grid(frame, scale);
            const float left = frame.x + (frame.w - size.x * static_cast<float>(columns)) * 0.5f;
            const float top = frame.y + frame.h - (frame.h - size.y * static_cast<float>(rows)) * 0.5f;
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                    points.emplace_back(left + size.x * (static_cast<float>(column) + 0.5f), top - size.y * static_cast<float>(row + 1));
        }
        std::stable_sort(points.begin(), points.end(), [](engine::Vec2 a, engine::Vec2 b) {
            return std::abs(a.y - b.y) > 1e-3f ? a.y > b.y : a.x < b.x;
        });
        points.resize(static_cast<size_t>(count));
        return points;
    }
    return points;
}

std::vector<TestEnemyDirector::Kind> TestEnemyDirector::AllKinds() const {
    std::vector<Kind> kinds;
    for (size_t i = 0; i < m_Kinds.size(); ++i)
        kinds.push_back({m_Kinds[i], i < m_Labels.size() && !m_Labels[i].empty() ? m_Labels[i] : m_Kinds[i]});
    if (m_KindFolder.empty()) return kinds;
    const std::vector<std::string> lists = engine::Resources::ListAll<engine::TextAsset>(m_KindFolder);
    if (lists.empty()) engine::LogError("TestEnemy: no kind list in '{}'", m_KindFolder);
    for (const std::string& path : lists) {
        const auto list = engine::Resources::Load<engine::TextAsset>(path);
        if (!list) continue;
        for (Kind& kind : ParseKindList(list->text)) {
            const bool twice = std::any_of(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.code == kind.code; });
            if (twice) {
                engine::LogError("TestEnemy: '{}' listed twice (again in {})", kind.code, path);
                continue;
            }
            kinds.push_back(std::move(kind));
        }
    }
    return kinds;
}

void TestEnemyDirector::Awake() {
    const std::vector<Kind> kinds = AllKinds();
    // Every kind of the bench, also those of the lists: tests and tools read them here.
    m_Kinds.clear();
    m_Labels.clear();
    for (const Kind& kind : kinds) {
        m_Kinds.push_back(kind.code);
        m_Labels.push_back(kind.label);
    }
    const std::vector<engine::Rect> frames = Frames();
    if (const engine::Camera* camera = engine::Camera::main()) {
        m_CameraStartX = camera->GetTransform()->GetPosition().x;
        m_CameraKnown = true;
        const float viewWidth = camera->ViewportToWorldPoint({1, 0, 0}).x - camera->ViewportToWorldPoint({0, 0, 0}).x;
        m_PageStride = viewWidth + m_PageGap;
    } else {
        float right = 0, left = 0;
        for (const engine::Rect& frame : frames) {
            right = std::max(right, frame.x + frame.w);
            left = std::min(left, frame.x);
        }
        m_PageStride = right - left + m_PageGap;
    }
    // The kinds fill the pages in reading order, each page as many as it holds at the smallest cell
    // allowed; a kind marked to start a page starts the next one.
    const int perPageRoom = std::max(1, Room(frames, m_CellSize, m_MinCellScale));
    std::vector<std::pair<size_t, size_t>> pages{{0, 0}};  // first and one past the last kind of each
    for (size_t i = 0; i < kinds.size(); ++i) {
        auto& [first, last] = pages.back();
        if (last > first && (kinds[i].newPage || static_cast<int>(last - first) >= perPageRoom)) pages.push_back({i, i});
        pages.back().second = i + 1;
    }
    m_PageCount = static_cast<int>(pages.size());
    m_PageOfKind.assign(kinds.size(), 0);
    std::vector<engine::Vec2> points(kinds.size());
    size_t placed = 0;
    for (int page = 0; page < m_PageCount; ++page) {
        const auto [first, last] = pages[static_cast<size_t>(page)];
        if (first >= last) break;
        engine::Vec2 cellUsed = m_CellUsed;
        const std::vector<engine::Vec2> cells =
            LayOut(static_cast<int>(last - first), frames, m_CellSize, &cellUsed, m_MinCellScale);
        // Every page settles on the first page's cell, so the labels sit alike on each.
        if (page == 0) m_CellUsed = cellUsed;
        // The tall kinds take the highest cells of their page, the others the rest, each in reading order.
        size_t next = 0;
        for (bool tall : {true, false})
            for (size_t i = first; i < last; ++i)
                if (kinds[i].tall == tall && next < cells.size()) {
                    points[i] = cells[next++] + engine::Vec2(PageOffset(page), 0);
                    m_PageOfKind[i] = page;
                    ++placed;
                }
    }
    if (placed < kinds.size()) engine::LogError("TestEnemy: the frames hold no room for {} kinds", kinds.size());
    for (size_t i = 0; i < kinds.size() && placed == kinds.size(); ++i) {
        const engine::Vec2 at = points[i];
        engine::GameObject* point = engine::GameObject::Create("Spawn_" + kinds[i].code, GetTransform());
        point->GetTransform()->SetPosition(engine::Vec3(at));
        auto* spawn = point->AddComponent<ArenaEnemySpawn>();
        spawn->m_NameCode = kinds[i].code;
        spawn->m_Delay = 0.5f + m_SpawnGap * static_cast<float>(i);
        spawn->m_Facing = -1;
        spawn->m_ScaleHP = m_HealthScale;
        m_Spawns.emplace_back(spawn);

        engine::GameObject* label = engine::GameObject::Create("Label_" + kinds[i].code, GetTransform());
        label->GetTransform()->SetPosition(engine::Vec3(at + engine::Vec2(0, m_CellUsed.y - m_LabelHeight)));
        auto* text = label->AddComponent<engine::TextMesh>();
        text->SetText(kinds[i].label);
        text->SetFontSize(kLabelFontSize);
        text->SetCharacterSize(kLabelCharacterSize);
        text->SetColor(kLabelColour);
        text->SetBold(true);
        text->SetAnchor(engine::TextMesh::Anchor::LowerCenter);
        text->SetSortingOrder(kLabelSorting);
        // A label wider than its cell takes two lines, so it never reaches over its neighbours' labels.
        if (const std::optional<engine::Rect> bounds = text->GetWorldBounds();
            bounds && bounds->w > m_CellUsed.x - 2 * kLabelMargin)
            text->SetText(TwoLines(kinds[i].label));
        m_LabelTexts.emplace_back(text);
    }
}

void TestEnemyDirector::ShowPage(int page) {
    if (m_PageCount <= 0) return;
    m_Page = ((page % m_PageCount) + m_PageCount) % m_PageCount;
    // The page's time starts now, whoever turned to it.
    m_PageClock = 0;
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !m_CameraKnown) return;
    engine::Transform* view = camera->GetTransform();
    const engine::Vec3 at = view->GetPosition();
    view->SetPosition({m_CameraStartX + PageOffset(m_Page), at.y, at.z});
    engine::LogInfo("TestEnemy: page {} of {}", m_Page + 1, m_PageCount);
}

void TestEnemyDirector::Update() {
    if (m_PageCount <= 1 || m_PageSeconds <= 0) return;
    // A bench whose points were all taken away serves as a plain arena: its camera stays on the first page.
    const bool pointsLeft = std::any_of(m_Spawns.begin(), m_Spawns.end(), [](const auto& spawn) { return static_cast<bool>(spawn); });
    if (!pointsLeft) {
        if (m_Page != 0) ShowPage(0);
        return;
    }
    m_PageClock += engine::Time::deltaTime();
    if (m_PageClock < (m_Page == 0 ? std::max(m_PageSeconds, m_FirstPageSeconds) : m_PageSeconds)) return;
    ShowPage(m_Page + 1);
}

void TestEnemyDirector::Start() {
    // The arena director may have looked for its points before these were made.
    if (ArenaDirector* arena = engine::FindObjectOfType<ArenaDirector>())
        for (const auto& spawn : m_Spawns)
            if (ArenaEnemySpawn* point = spawn.Get()) arena->AddSpawn(point);
}

void TestEnemyDirector::Hold(ArenaEnemySpawn& spawn, ZombieController& enemy) {
    engine::Vec3 point = spawn.GetTransform()->GetPosition();
    // A flyer's origin is its body's middle: it floats in its cell instead of hanging into the one below.
    if (enemy.m_ZombieData && enemy.m_ZombieData->m_PhysicsMoveType == ZombiePhysicMoveType::Fly) point.y += m_FlyerLift;
    engine::Transform* transform = enemy.GetTransform();
    transform->SetPosition({point.x, point.y, transform->GetPosition().z});
    if (engine::Rigidbody2D* body = enemy.m_RigidBody.Get()) body->SetVelocity({0, 0});
    // Held, a kind stays in sight: one that hides its look between moves (a teleporter between its jumps)
    // keeps it shown here.
    if (engine::GameObject* look = enemy.m_SpineHolder.Get(); look && !look->activeSelf()) look->SetActive(true);
}

void TestEnemyDirector::LateUpdate() {
    std::vector<engine::Vec2> wanted(m_LabelTexts.size());
    for (size_t i = 0; i < m_Spawns.size() && i < m_LabelTexts.size(); ++i) {
        ArenaEnemySpawn* spawn = m_Spawns[i].Get();
        if (!spawn) continue;
        ZombieController* enemy = spawn->m_Enemy.Get();
        const bool alive = enemy && enemy->GetGameObject()->activeInHierarchy() && !enemy->IsDie();
        if (alive && m_HoldInPlace) Hold(*spawn, *enemy);
        // A kind's label stands just over its head (a held one's over its point), so it reads as that
        // kind's and no other's; before the kind is out it keeps to the top of the cell.
        const engine::Vec2 point = spawn->GetTransform()->GetPosition().xy();
        wanted[i] = point + engine::Vec2(0, m_CellUsed.y - m_LabelHeight);
        if (alive) {
            const engine::Vec2 head = enemy->GetTextFXPosition() + engine::Vec2(0, kLabelOverHead);
            wanted[i] = m_HoldInPlace ? engine::Vec2(point.x, head.y) : head;
        }
    }
    SpreadLabels(wanted);
}

// Each label goes where it wants to be unless it would cover a label placed before it; then it rises
// just above that one. Lower labels are placed first, so a crowd of enemies stacks its labels upward.
void TestEnemyDirector::SpreadLabels(const std::vector<engine::Vec2>& wanted) {
    std::vector<size_t> order;
    for (size_t i = 0; i < wanted.size() && i < m_LabelTexts.size(); ++i)
        if (m_LabelTexts[i].Get()) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return wanted[a].y != wanted[b].y ? wanted[a].y < wanted[b].y : wanted[a].x < wanted[b].x;
    });
    std::vector<engine::Rect> placed;
    for (size_t i : order) {
        engine::TextMesh* text = m_LabelTexts[i].Get();
        engine::Vec2 at = wanted[i];
        text->GetTransform()->SetPosition(engine::Vec3(at));
        const std::optional<engine::Rect> bounds = text->GetWorldBounds();
        if (!bounds) continue;
        engine::Rect box = *bounds;
        box.x -= kLabelMargin;
        box.w += 2 * kLabelMargin;
        for (bool moved = true; moved;) {
            moved = false;
            for (const engine::Rect& other : placed) {
                const bool apart = box.x + box.w <= other.x || other.x + other.w <= box.x || box.y + box.h <= other.y ||
                                   other.y + other.h <= box.y;
                if (apart) continue;
                const float rise = other.y + other.h + kLabelMargin - box.y;
                box.y += rise;
                at.y += rise;
                moved = true;
            }
        }
        text->GetTransform()->SetPosition(engine::Vec3(at));
        placed.push_back(box);
    }
}

ZombieController* TestEnemyDirector::SpawnKind(const std::string& nameCode, engine::Vec2 at) {
    ArenaDirector* arena = engine::FindObjectOfType<ArenaDirector>();
    return arena ? arena->SpawnEnemyByName(nameCode, at, 0, -1) : nullptr;
}

// The maps a run's rooms are drawn from: the act tables, one shuffled stack of maps per level bucket,
// and the refill of an emptied stack.
#include <algorithm>
#include <chrono>

#include "app/MyUtils.h"
#include "content/GameUtils.h"
#include "data/tables/EventTables.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"

namespace {
// The fourteen buckets that get a stack. Story loading fills one for each, and Endless loading
// creates the same entries even where no map fits, because PopRoom refuses a bucket that has no
// entry at all.
constexpr LevelBucket kStoryBuckets[] = {
    LevelBucket::Start, LevelBucket::Angel, LevelBucket::A,     LevelBucket::AEasy, LevelBucket::AChest,
    LevelBucket::ABoss, LevelBucket::B,     LevelBucket::BEasy, LevelBucket::BChest, LevelBucket::BBoss,
    LevelBucket::C,     LevelBucket::CEasy, LevelBucket::CChest, LevelBucket::CBoss};

bool IsOneOf(LevelBucket bucket, std::initializer_list<LevelBucket> list) {
    return std::find(list.begin(), list.end(), bucket) != list.end();
}

void Shuffle(GameDataManager::RoomStack& rooms) { MyUtils::MixRandom(rooms, GameUtils::Random()); }

// The map folder of a bucket: the story folder per act and bucket, or the event's folder in Event mode.
std::string BucketFolder(int worldID, LevelBucket bucket, const GameDataManager* run) {
    // In Event mode worldID plays no part in the path. Without an event record the lookup falls
    // through to the story folders below.
    if (run && run->m_GameMode == GameMode::Event && run->m_DBEvent)
        return std::string(GameDataManager::kEventFolder) + run->m_DBEvent->name_code + "/" + LevelBucketName(bucket);
    // For world 0 and below the bucket is left out of the path, so any bucket asked for leads to
    // the same folder.
    if (worldID <= 0) return std::string(GameDataManager::kStoryFolder) + "Act_0";
    return std::string(GameDataManager::kStoryFolder) + "Act_" + std::to_string(worldID) + "/" + LevelBucketName(bucket);
}

// Returns what follows the last slash: "Act_1/A/map" gives "map", and a path without a slash comes
// back whole.
std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// Searching backwards from position 0 can match only at the very start, so the second test means
// "begins with". A path that holds the folder name further along is refused.
bool GameDataManager::IsMapPathAllowed(const std::string& filePath) {
    if (!engine::Resources::IsSafePath(filePath)) return false;
    return filePath.rfind("LevelDesign/Level/", 0) == 0;
}

// --- act tables ---------------------------------------------------------------------------------------

void GameDataManager::LoadJsonActInfo() {
    _ListActInfo.clear();
    // The tables are numbered from 1; the first number without a file ends the list.
    const std::string prefix = kActTablePrefix;
    // The table folder is the prefix up to its last slash. It is listed once, so a number without
    // a file is noticed before any load is tried.
    const std::vector<std::string> present = engine::Resources::ListAll<engine::TextAsset>(prefix.substr(0, prefix.rfind('/')));
    for (int n = 1; n <= kActTableCount; ++n) {
        const std::string path = prefix + std::to_string(n);
        if (std::find(present.begin(), present.end(), path) == present.end()) break;
        auto text = engine::Resources::Load<engine::TextAsset>(path);
        if (!text) break;
        nlohmann::json j = engine::json::ParseWithin(text->text);
        // An unreadable table ends the loading instead of being skipped. Act n must stay at index
        // n - 1, which RoomsOfReachedActs relies on; skipping table 2 would put act 3 in its
        // place.
        if (j.is_discarded()) {
            engine::LogError("Act table {}{} is not JSON", kActTablePrefix, n);
            break;
        }
        _ListActInfo.push_back(std::make_shared<JsonActInfo>(JsonActInfo::FromJson(j)));
    }
}

const std::vector<std::shared_ptr<JsonActInfo>>& GameDataManager::GetListJsonActInfo() {
    // Loads on first use, and tries again on each call as long as the list is empty. The result
    // refers to the member itself, so a later LoadJsonActInfo changes what the caller holds.
    if (_ListActInfo.empty()) LoadJsonActInfo();
    return _ListActInfo;
}

// --- stacks -------------------------------------------------------------------------------------------

void GameDataManager::LoadCacheRoomModel_StoryMode() {
    // The old stacks go even when no world is set. PopRoom then finds no entry and returns null,
    // so m_CurWorld must be set before this call.
    m_StackRoomModel.clear();
    if (m_CurWorld <= 0) return;
    for (LevelBucket bucket : kStoryBuckets) m_StackRoomModel[bucket] = GetAllRoomByLevelBucket(m_CurWorld, bucket, true);
}

// Events share the story loading because BucketFolder switches to the event's folders by itself.
// m_CurWorld must still be above 0, which SetupEventMode takes from the event's worldId.
void GameDataManager::LoadCacheRoomModel_Event() { LoadCacheRoomModel_StoryMode(); }

GameDataManager::RoomStack GameDataManager::GetAllRoomByLevelBucket(int worldID, LevelBucket levelBucket, bool randomMix) {
    GameDataManager* run = instance.Get();
    const std::string folder = BucketFolder(worldID, levelBucket, run);
    std::vector<std::string> paths = engine::Resources::ListAll<engine::ObjectTemplate>(folder);
    if (randomMix) MyUtils::MixRandom(paths, GameUtils::Random());
    // Rooms of an event carry the event's own world id, whatever worldID the caller passed.
    const int world = run && run->m_GameMode == GameMode::Event && run->m_DBEvent ? run->m_DBEvent->worldId : worldID;
    RoomStack stack;
    // The search for a further slash starts just past the one that ends the folder name. With
    // folder "X/A", "X/A/map" is kept and "X/A/sub/map" is passed over.
    for (const std::string& path : paths) {
        // Only maps directly in the bucket's folder belong to it (a neighbouring bucket may sit below it).
        if (path.size() <= folder.size() || path.find('/', folder.size() + 1) != std::string::npos) continue;
        auto room = std::make_shared<RoomModel>();
        room->m_FileName = LastSegment(path);
        room->m_FilePath = folder;
        room->m_WorldID = world;
        room->m_LevelBucket = levelBucket;
        stack.push_back(room);
    }
    engine::LogInfo("Room Level Bucket: {} {} {}", LevelBucketName(levelBucket), stack.size(), folder);
    return stack;
}

void GameDataManager::LoadCacheRoomModel_Endless() {
    const auto started = std::chrono::steady_clock::now();
    const auto& acts = GetListJsonActInfo();
    // Cleared before the check for tables, so without act tables no stack of an earlier run
    // remains and PopRoom reports each bucket as missing.
    m_StackRoomModel.clear();
    // Every act table present serves the tower: a world whose table is shipped joins the stacks with it.
    if (acts.empty()) {
        engine::LogError("Endless stacks: no act table is present");
        return;
    }
    if (acts.size() < static_cast<size_t>(kActTableCount))
        engine::LogInfo("Endless stacks: {} of {} act tables are present", acts.size(), kActTableCount);
    RoomStack starts, normals, bosses, chests, angels;
    // Copies each room out of the act table, so a change to a stacked room does not reach the
    // table that later refills read.
    auto gather = [](RoomStack& into, const std::vector<RoomModel>& rooms) {
        for (const RoomModel& room : rooms) into.push_back(std::make_shared<RoomModel>(room));
    };
    for (const auto& act : acts) {
        gather(starts, act->StartBucket);
        gather(normals, act->ABucket);
        gather(normals, act->BBucket);
        gather(normals, act->CBucket);
        gather(bosses, act->BossBucket);
        gather(chests, act->ChessBucket);
        gather(angels, act->AngelBucket);
    }
    // Mixing the pooled lists is enough: handing the rooms out below keeps their order, so each
    // bucket's stack ends up mixed across the acts.
    for (RoomStack* list : {&starts, &normals, &bosses, &chests, &angels}) Shuffle(*list);
    // Indexing creates an empty stack where there is none. PopRoom can then try a refill for a
    // bucket that received no map, instead of failing at once.
    for (LevelBucket bucket : kStoryBuckets) m_StackRoomModel[bucket];
    m_StackRoomModel[LevelBucket::Chest];
    m_StackRoomModel[LevelBucket::Boss];
    using B = LevelBucket;
    for (const auto& room : starts) m_StackRoomModel[B::Start].push_back(room);
    // A normal room whose level bucket is not one of these six joins no stack.
    for (const auto& room : normals)
        if (IsOneOf(room->m_LevelBucket, {B::A, B::AEasy, B::B, B::BEasy, B::C, B::CEasy}))
            m_StackRoomModel[room->m_LevelBucket].push_back(room);
    // A boss room can be stacked under its level bucket and also under the tower's Boss bucket. An
    // ABoss room with tower bucket Boss lands on both as one shared object. Chests below work the
    // same way.
    for (const auto& room : bosses) {
        if (IsOneOf(room->m_LevelBucket, {B::Boss, B::ABoss, B::BBoss, B::CBoss}))
            m_StackRoomModel[room->m_LevelBucket].push_back(room);
        if (room->m_TowerBucket == B::Boss) m_StackRoomModel[B::Boss].push_back(room);
    }
    for (const auto& room : chests) {
        if (IsOneOf(room->m_LevelBucket, {B::Chest, B::AChest, B::BChest, B::CChest}))
            m_StackRoomModel[room->m_LevelBucket].push_back(room);
        if (room->m_TowerBucket == B::Chest) m_StackRoomModel[B::Chest].push_back(room);
    }
    for (const auto& room : angels) m_StackRoomModel[B::Angel].push_back(room);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::LogInfo("Time load level:{}", elapsed.count());
}

// Takes a map off the bucket's stack, so a stacked entry is not dealt again before the stack runs
// out and is refilled. Returns null when there is no stack or the refill brings nothing; callers
// must check.
std::shared_ptr<RoomModel> GameDataManager::PopRoom(LevelBucket levelBucket) {
    auto it = m_StackRoomModel.find(levelBucket);
    if (it == m_StackRoomModel.end()) {
        engine::LogError("Pop Room: no stack for bucket {}", LevelBucketName(levelBucket));
        return nullptr;
    }
    if (it->second.empty()) {
        it->second = ReloadRoomByLevelBucket(m_CurWorld, levelBucket);
        engine::LogWarning("Pop Room: Stack is overload {}", LevelBucketName(levelBucket));
    }
    if (it->second.empty()) {
        engine::LogError("Pop Room: fail room null {}", LevelBucketName(levelBucket));
        return nullptr;
    }
    std::shared_ptr<RoomModel> room = it->second.back();
    it->second.pop_back();
    return room;
}

GameDataManager::RoomStack GameDataManager::ReloadRoomByLevelBucket(int worldID, LevelBucket levelBucket) {
    // Story maps are read from their folder again and come back in a new order.
    if (m_GameMode == GameMode::StoryMode) return GetAllRoomByLevelBucket(worldID, levelBucket, true);
    // Boss and Chest are collective buckets here, so they are matched by name part; other buckets
    // need an exact match.
    if (levelBucket == LevelBucket::Boss || levelBucket == LevelBucket::Chest)
        return GetAllRoomContainTowerBucket(levelBucket);
    return GetAllRoomByTowerBucket(levelBucket);
}

namespace {
// Collects the rooms that satisfy match from act 1 up to the player's best world, then mixes them.
// With a best world of 3 and two tables loaded, acts 1 and 2 are used and the third is logged. A
// best world of 0 gives an empty stack.
template <typename Match>
GameDataManager::RoomStack RoomsOfReachedActs(GameDataManager& run, Match match) {
    GameDataManager::RoomStack stack;
    const auto& acts = run.GetListJsonActInfo();
    const int best = UserData::GetBestWorld();
    for (int act = 1; act <= best; ++act) {
        if (act > static_cast<int>(acts.size())) {
            engine::LogError("Act table {} is not loaded", act);
            break;
        }
        for (const auto& room : acts[static_cast<size_t>(act - 1)]->GetAllRoom())
            if (match(*room)) stack.push_back(room);
    }
    Shuffle(stack);
    return stack;
}
}  // namespace

GameDataManager::RoomStack GameDataManager::GetAllRoomByTowerBucket(LevelBucket towerBucket) {
    return RoomsOfReachedActs(*this, [towerBucket](const RoomModel& room) { return room.m_TowerBucket == towerBucket; });
}

// Accepts a room when the name of its tower bucket contains the requested name, so buckets that
// share the word are drawn together. The name is worked out once and copied into the test.
GameDataManager::RoomStack GameDataManager::GetAllRoomContainTowerBucket(LevelBucket towerBucket) {
    const std::string name = LevelBucketName(towerBucket);
    return RoomsOfReachedActs(*this, [name](const RoomModel& room) {
        return LevelBucketName(room.m_TowerBucket).find(name) != std::string::npos;
    });
}

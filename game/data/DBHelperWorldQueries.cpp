// The equipped-slots row, and the world, mission, room, perk and player-level rows.
#include <algorithm>
#include <limits>

#include "data/DataEvents.h"
#include "data/DBHelper.h"
#include "data/RowQuery.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/EventTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/PerkTables.h"
#include "data/tables/WorldTables.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"

namespace {
// Takes the list by value, so sorting reorders this copy and not the caller's list. Rooms with
// equal numbers may end up in either order, and the list must not contain null rows.
RowList<DBRoom> SortedByNumber(RowList<DBRoom> rooms) {
    std::sort(rooms.begin(), rooms.end(),
              [](const auto& a, const auto& b) { return a->room_number < b->room_number; });
    return rooms;
}
}  // namespace

// --- equipped slots ---------------------------------------------------------------------------------

std::shared_ptr<DBPlayerEquipment> DBHelper::GetPlayerEquipment() {
    const std::string playerId = GetPlayerId();
    if (auto row = FirstRow(GetList<DBPlayerEquipment>(),
                            [&](const DBPlayerEquipment& r) { return r.playerUid == playerId; }))
        return row;
    // With no row stored for this player, a new one is built but not saved. Until it is stored,
    // each call gives another uid and asks for another lucky stat, so two results should not be
    // expected to agree.
    auto fresh = std::make_shared<DBPlayerEquipment>();
    fresh->uid = engine::NewGuid();
    fresh->playerUid = playerId;
    fresh->lucky_stat = DataEvents::RandomLuckyStat()();
    return fresh;
}

// --- worlds ---------------------------------------------------------------------------------------

RowList<DBWorldConfig> DBHelper::GetListWorlds() {
    return GetList<DBWorldConfig>();
}

RowList<DBWorldConfig> DBHelper::GetListWorldStorys() {
    return FilterRows(GetListWorlds(), [](const DBWorldConfig& r) { return r.type == "story"; });
}

RowList<DBWorldConfig> DBHelper::GetListWorldEndless() {
    return FilterRows(GetListWorlds(), [](const DBWorldConfig& r) { return r.type == "endless"; });
}

std::shared_ptr<DBWorldConfig> DBHelper::GetWorldByIndex(int index) {
    return FirstRow(GetListWorlds(), [&](const DBWorldConfig& r) { return r.index == index; });
}

bool DBHelper::CanPlayEndless() {
    // The unlock world itself counts: with a threshold of 5, a best world of 5 opens endless play
    // and 4 does not.
    return DataEvents::BestWorld()() >= DataEvents::EndlessUnlockWorld()();
}

bool DBHelper::CanPlayWorld(int index) {
    auto world = GetWorldByIndex(index);
    // An index without a world row is logged and refused, not treated as an error for the caller.
    if (!world) {
        engine::LogWarning("No world of index {}", index);
        return false;
    }
    // A story world needs both the player's progress and its release to reach the index. With a
    // best world of 6 and a highest available world of 3, world 3 is playable and world 4 is not.
    if (world->type == "story")
        return DataEvents::BestWorld()() >= index && DataEvents::MaxWorldAvailable()() >= index;
    // The index plays no further part for an endless world; the unlock threshold alone decides. A
    // world of any other type is refused below.
    if (world->type == "endless") return CanPlayEndless();
    return false;
}

// --- missions -------------------------------------------------------------------------------------

RowList<DBMissionConfig> DBHelper::GetListMissionConfigForAct(int actId) {
    return FilterRows(GetList<DBMissionConfig>(),
                      [&](const DBMissionConfig& r) { return r.act_ref_id == actId; });
}

std::shared_ptr<DBMissionConfig> DBHelper::GetMissionConfigById(int missionId) {
    return FirstRow(GetList<DBMissionConfig>(),
                    [&](const DBMissionConfig& r) { return r.missionId == missionId; });
}

std::shared_ptr<DBMissionConfig> DBHelper::GetMissionConfigByActAndNum(int actId, int number) {
    // The number is matched together with the act, so missions in different acts can share a
    // number.
    return FirstRow(GetList<DBMissionConfig>(),
                    [&](const DBMissionConfig& r) { return r.act_ref_id == actId && r.number == number; });
}

// --- rooms ----------------------------------------------------------------------------------------

std::shared_ptr<DBRoom> DBHelper::GetDBRoom(int worldId, int roomNumber) {
    return FirstRow(GetList<DBRoom>(),
                    [&](const DBRoom& r) { return r.worldId == worldId && r.room_number == roomNumber; });
}

RowList<DBRoom> DBHelper::GetListRoomForWorld(int worldId) {
    return SortedByNumber(
        FilterRows(GetList<DBRoom>(), [&](const DBRoom& r) { return r.worldId == worldId; }));
}

RowList<DBRoom> DBHelper::GetListRoomEndless() {
    // Endless rooms are stored under world id 1000, so they come back sorted by room number like
    // those of any other world.
    return GetListRoomForWorld(1000);
}

RowList<DBRoom> DBHelper::GetListRoomForEventWorld(const DBEvent& event, int difficulty) {
    // Both additions start at 0, so an event without a data record still gets its rooms, with
    // their strength unchanged.
    float hp = 0;
    float dmg = 0;
    if (event.data) {
        hp = event.data->HpScaleAt(difficulty);
        dmg = event.data->DmgScaleAt(difficulty);
    } else {
        engine::LogError("Event {} has no data record", event.name_code);
    }
    RowList<DBRoom> rooms;
    // Rooms keep their table order here; they are not sorted by number as in GetListRoomForWorld.
    for (const auto& row : GetList<DBRoom>()) {
        if (!row || row->worldId != event.worldId) continue;
        // The bonuses go onto a clone because the row belongs to the room table. Adding to the row
        // itself would leak event difficulty into normal play and pile up with each call.
        auto copy = row->Clone();
        copy->ehpi += hp;
        copy->edmgi += dmg;
        rooms.push_back(copy);
    }
    return rooms;
}

// --- perks ----------------------------------------------------------------------------------------

RowList<DBPerk> DBHelper::GetListDBPerks() {
    return GetList<DBPerk>();
}

RowList<DBPerk> DBHelper::GetListDBPerkAds() {
    // A perk without a data record is left out, as its ads flag cannot be read.
    return FilterRows(GetListDBPerks(), [](const DBPerk& r) { return r.data && r.data->ads == 1; });
}

std::shared_ptr<DBPerk> DBHelper::GetDBPerkByNameCode(const std::string& nameCode) {
    // The name is turned into a lookup key once, before the search, so it is compared in the same
    // form as the rows' own keys.
    const std::string key = DBPerk::MakeLookupKey(nameCode);
    return FirstRow(GetListDBPerks(), [&](const DBPerk& r) { return r.LookupKey() == key; });
}

RowList<DBPerkChance> DBHelper::GetListPerkChances() {
    return GetList<DBPerkChance>();
}

std::shared_ptr<DBPerkChance> DBHelper::GetPerkChance(const std::string& perkName) {
    return FindByLookupKey(GetListPerkChances(), perkName);
}

// --- player levels --------------------------------------------------------------------------------

std::shared_ptr<DBPlayerLevel> DBHelper::GetPlayerLevel(int level) {
    return FirstRow(GetList<DBPlayerLevel>(), [&](const DBPlayerLevel& r) { return r.level == level; });
}

int64_t DBHelper::GetXPLevel(int level) {
    if (auto row = GetPlayerLevel(level)) return row->xp;
    engine::LogWarning("No player level row for level {}", level);
    // A missing level costs the largest possible amount of XP, so a player past the last row
    // cannot level up by comparison. Adding to this value would overflow, so callers should just
    // compare with it.
    return std::numeric_limits<int64_t>::max();
}

/*
 * Flattens a room, a hero record or a hero in play into plain log structs. A null argument yields
 * a default-filled struct, so callers need no check of their own. The overload for the hero in
 * play starts from the record's figures and then replaces the health values.
 */
#include "run/RunLogInfo.h"

#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/LevelBucket.h"
#include "run/RoomModel.h"

RoomLogInfo RoomLogOf(const RoomModel* room) {
    RoomLogInfo info;
    if (!room) return info;
    info.worldId = room->m_WorldID;
    info.roomNumber = room->m_RoomNumber;
    info.levelBucket = LevelBucketName(room->m_LevelBucket);
    info.fileName = room->m_FileName;
    info.edmgi = room->m_Edmgi;
    info.ehpi = room->m_Ehpi;
    return info;
}

HeroLogInfo HeroLogOf(const HeroModel* hero) {
    HeroLogInfo info;
    if (!hero) return info;
    info.nameCode = hero->m_NameCode;
    info.level = hero->m_Level;
    info.element = hero->m_ElementType;
    // A record alone has no history, so start and end health are equal.
    info.hpStart = hero->m_HP;
    info.hpEnd = hero->m_HP;
    return info;
}

HeroLogInfo HeroLogOf(const HeroController* hero) {
    if (!hero) return {};
    HeroLogInfo info = HeroLogOf(hero->m_HeroData.get());
    info.hpStart = hero->m_StartRoomHP;
    // Without a current record, the end health stays the base record's value.
    if (hero->m_HeroDataCurrent) info.hpEnd = hero->m_HeroDataCurrent->m_HP;
    // Negative when health was lost: 500 at the start and 320 now give -180.
    info.hpChange = info.hpEnd - info.hpStart;
    return info;
}

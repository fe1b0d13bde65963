#pragma once
// Configuration rows of the battle pass (seasons, tasks, reward track) and the achievements its tasks,
// the worlds and the events count on.
#include <memory>
#include <string>

#include "data/DBTable.h"
#include "data/OfferData.h"
#include "data/tables/RowLookup.h"
#include "engine/platform/DateTime.h"

// One battle-pass season (LookupKey `season`); it runs while `show` > 0 and start_date <= now < end_date.
class DBBattlePassSeason : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int season = 0;
    int show = 0;
    std::string name_code;
    engine::DateTime start_date;
    engine::DateTime end_date;
    // The bundle granted when the premium pass is bought.
    std::shared_ptr<OfferData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return KeyText(season); }
    static const DBTable<DBBattlePassSeason>& Table();
};

// A task of a season (LookupKey `action`_`season`); `type` is "daily" or "season".
class DBBattlePassTask : public CachableObject {
public:
    // The `type` of the season's own tasks; every other type is a daily task.
    static constexpr const char* TYPE_SEASON = "season";

    int id = 0;
    int version = 0;
    int season = 0;
    std::string type;
    std::string action;
    int dul = 0;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return action + "_" + KeyText(season); }
    static const DBTable<DBBattlePassTask>& Table();
};

// One step of a season's reward track (LookupKey `season`_`rewardId`); each box holds one reward text.
class DBBattlePassReward : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int token = 0;
    int season = 0;
    int rewardId = 0;
    std::string box_normal;
    std::string box_bp;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return KeyText(season) + "_" + KeyText(rewardId); }
    static const DBTable<DBBattlePassReward>& Table();
};

// An achievement, counter or goal, found by `achieveId` (LookupKey).
class DBAchievement : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string achieveId;
    std::string type;
    std::string gachabox;
    std::string variable;
    std::string comparison;
    int value = 0;
    int rtype = 0;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return achieveId; }
    static const DBTable<DBAchievement>& Table();
};

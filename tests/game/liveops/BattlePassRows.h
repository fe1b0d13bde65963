/*
 * Fills the DBHelper tables with the rows a battle-pass test needs and fixes the time
 * engine::DateTime reports. Each row builder creates a row, takes its id from one shared counter
 * and registers it through DBHelper::AddNewItem; all but SetConfig also return the registered
 * pointer. Nothing here removes rows again, so clearing the tables between tests is up to the
 * caller.
 */
#pragma once
// Builders of battle-pass configuration rows (seasons, tasks, track rows, achievements), added in table
// order, and a hand-set UTC clock.
#include <memory>
#include <string>

#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBGameConfig.h"
#include "engine/platform/DateTime.h"

namespace bptest {

inline engine::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return engine::DateTime(year, month, day, hour, minute, 0, engine::DateTimeKind::Utc);
}

// Ids rise across all tests, so rows keep the order in which a test adds them.
inline int NextId() {
    // A static inside an inline function is one object for the whole program, so test files that
    // include this header share the count. The first id is 1 and it is never reset, so tests
    // should not rely on particular ids.
    static int id = 0;
    return ++id;
}

inline std::shared_ptr<DBBattlePassSeason> AddSeason(int season, engine::DateTime start, engine::DateTime end,
                                                     int show = 1,
                                                     std::shared_ptr<OfferData> pack = nullptr) {
    auto row = std::make_shared<DBBattlePassSeason>();
    row->id = NextId();
    row->season = season;
    row->show = show;
    row->start_date = start;
    row->end_date = end;
    row->data = std::move(pack);
    DBHelper::AddNewItem(row);
    return row;
}

inline std::shared_ptr<DBBattlePassTask> AddTask(int season, const std::string& type,
                                                 const std::string& action, int dul = 0) {
    auto row = std::make_shared<DBBattlePassTask>();
    row->id = NextId();
    row->season = season;
    row->type = type;
    row->action = action;
    row->dul = dul;
    DBHelper::AddNewItem(row);
    return row;
}

inline std::shared_ptr<DBBattlePassReward> AddReward(int season, int rewardId, int token,
                                                     const std::string& normal, const std::string& premium) {
    auto row = std::make_shared<DBBattlePassReward>();
    row->id = NextId();
    row->season = season;
    row->rewardId = rewardId;
    row->token = token;
    row->box_normal = normal;
    row->box_bp = premium;
    DBHelper::AddNewItem(row);
    return row;
}

// Only id has to be filled in; the defaults then describe a daily task that is met once its
// variable reaches 1.
struct AchievementFields {
    std::string id{};
    std::string type = "PassDaily";
    std::string gachabox = "Token:10";
    std::string variable{};
    std::string comparison = ">=";
    int value = 1;
    int rtype = 0;
};

inline std::shared_ptr<DBAchievement> AddAchievement(const AchievementFields& fields) {
    auto row = std::make_shared<DBAchievement>();
    row->id = NextId();
    row->achieveId = fields.id;
    row->type = fields.type;
    row->gachabox = fields.gachabox;
    // An empty variable falls back to the id, so a task with id "Kill" and no variable tracks
    // "Kill".
    row->variable = fields.variable.empty() ? fields.id : fields.variable;
    row->comparison = fields.comparison;
    row->value = fields.value;
    row->rtype = fields.rtype;
    DBHelper::AddNewItem(row);
    return row;
}

// Builds a new row on every call and does not look for an existing one of the same name.
inline void SetConfig(const std::string& name, const std::string& value) {
    auto row = std::make_shared<DBGameConfig>();
    row->id = NextId();
    row->name = name;
    row->value = value;
    DBHelper::AddNewItem(row);
}

// Holds the clock at a chosen UTC time for the life of the object.
class FixedClock {
public:
    explicit FixedClock(engine::DateTime now) : m_Now(now) {
        // The callback reads m_Now through this object each time, so Set and AddHours take effect
        // at once. It also ties the override to this object's address, which is why copying is
        // deleted.
        engine::DateTime::SetClockOverride([this] { return m_Now; });
    }
    // Clears the override instead of restoring an earlier one, so keep only one FixedClock alive
    // at a time.
    ~FixedClock() { engine::DateTime::SetClockOverride({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(engine::DateTime now) { m_Now = now; }
    void AddHours(double hours) { m_Now = m_Now.AddHours(hours); }

private:
    engine::DateTime m_Now;
};

}  // namespace bptest

// The database service over a real SQLite file in a temporary data folder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "DataTestEnv.h"
#include "data/AllTables.h"
#include "data/DBService.h"

namespace {

// The uid is the row's key, so two heroes built with the same uid compete for one row.
std::shared_ptr<DBPlayerHero> Hero(const std::string& uid, int level) {
    auto h = std::make_shared<DBPlayerHero>();
    h->uid = uid;
    h->level = level;
    h->hero_name_code = "Hank";
    return h;
}

std::shared_ptr<DBGameConfig> Config(int id, const std::string& name, const std::string& value) {
    auto c = std::make_shared<DBGameConfig>();
    c->id = id;
    c->name = name;
    c->value = value;
    return c;
}

// Leaves the id unset, because the database assigns it on insert. Status 0 counts as pending; the
// tests pass 1 for a finished task.
std::shared_ptr<DBUpdateTask> Task(const std::string& name, int retry, int status = 0) {
    auto t = std::make_shared<DBUpdateTask>();
    t->name_code = name;
    t->type = "override";
    t->data = "{}";
    t->retry_count = retry;
    t->status = status;
    return t;
}

// Keeps the order of the rows, so comparing the result also checks the order in which the table
// returned them.
std::vector<std::string> Uids(const RowList<DBPlayerHero>& rows) {
    std::vector<std::string> uids;
    for (const auto& r : rows) uids.push_back(r->uid);
    return uids;
}

// Runs SQL on the file through a connection of the test's own.
void RawExec(const std::string& path, const std::string& sql) {
    // This connection lives only for the call and is separate from the service's, so the service
    // meets the change as one made from outside.
    SqliteConnection c(path);
    c.Execute(sql);
}

// The result can also hold tables that SQLite makes for itself, such as sqlite_sequence for
// autoincrement keys. Callers should look for names in the set rather than compare its size.
std::set<std::string> TableNames(DBService& db) {
    SqliteStatement stmt(db.GetConnection(), "SELECT name FROM sqlite_master WHERE type = 'table'");
    std::set<std::string> names;
    while (stmt.Step()) names.insert(std::get<std::string>(stmt.Column(0)));
    return names;
}

}  // namespace

class DBServiceTest : public DataTestEnv {};

TEST_F(DBServiceTest, CreatesEveryListedTableWithItsKeys) {
    DBService& db = OpenDb();
    std::set<std::string> names = TableNames(db);
    int listed = 0;
    // The templated lambda runs once per table type, so a type added to the list is checked here
    // without further work.
    ForEachTable([&]<typename T>() {
        ++listed;
        EXPECT_TRUE(names.count(T::Table().Name())) << T::Table().Name();
    });
    // Ties the list to its declared count; adding or removing a table means changing both.
    EXPECT_EQ(listed, kTableCount);

    // SQLite keeps the text of the CREATE statement, so the key clause can be checked word for
    // word. Autoincrement matters for this table because its tasks are inserted without an id.
    SqliteStatement stmt(db.GetConnection(), "SELECT sql FROM sqlite_master WHERE name = 'DBUpdateTask'");
    ASSERT_TRUE(stmt.Step());
    std::string sql = std::get<std::string>(stmt.Column(0));
    EXPECT_NE(sql.find("\"id\" integer primary key autoincrement not null"), std::string::npos) << sql;
    EXPECT_NE(sql.find("\"retry_count\" integer"), std::string::npos);
}

TEST_F(DBServiceTest, FirstStartCopiesTheShippedFileOnlyOnce) {
    // Has to exist before OpenDb, since the copy is made while the database opens.
    std::string shipped = (m_Dir / "assets" / "rqm_database.db").string();
    RawExec(shipped,
            "CREATE TABLE DBGameConfig (id integer primary key not null, version integer, name varchar, "
            "value varchar); INSERT INTO DBGameConfig VALUES (1, 1, 'stamina_max', '60')");
    DBService& db = OpenDb();
    // Both messages belong to the first start: one for the missing file, one for the finished
    // copy.
    EXPECT_NE(LogText().find("Database not in Persistent path"), std::string::npos);
    EXPECT_NE(LogText().find("Database written"), std::string::npos);
    ASSERT_EQ(db.GetList<DBGameConfig>().size(), 1u);
    db.AddNewItem(Config(2, "max_world", "8"));

    // The shipped file changes; the data folder's copy (with its new row) is what opens next time.
    RawExec(shipped, "DELETE FROM DBGameConfig");
    // Closing and opening again stands in for a restart. OpenDb brings back the same service, so
    // the reference db is still good afterwards.
    db.Close();
    OpenDb();
    // A second copy would give 0 rows, as the shipped table is now empty. Two rows, the shipped
    // one and the added one, show that the existing file was opened.
    EXPECT_EQ(db.GetList<DBGameConfig>().size(), 2u);
}

TEST_F(DBServiceTest, MissingShippedFileStartsAnEmptyDatabase) {
    DBService& db = OpenDb();
    // A missing shipped file is logged but does not stop the start; the tables are created empty.
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.GetList<DBGameConfig>().empty());
    EXPECT_NE(LogText().find("cannot read the shipped database"), std::string::npos);
}

TEST_F(DBServiceTest, OlderFileGainsMissingColumnsAndKeepsItsRows) {
    // Has two of the mapped columns, one of them in different case, plus one that no field maps.
    RawExec(DbPath(),
            "CREATE TABLE DBPlayer (uid varchar primary key not null, USERNAME varchar, old_col integer);"
            "INSERT INTO DBPlayer VALUES ('p1', 'Guest', 7)");
    DBService& db = OpenDb();
    auto player = db.GetPlayer("p1");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->username, "Guest");  // matched without regard to case, not added twice
    // Columns the old row never had read back as 0 and as empty text.
    EXPECT_EQ(player->first_config, 0);
    EXPECT_EQ(player->email, "");
    SqliteStatement stmt(db.GetConnection(), "SELECT count(*) FROM pragma_table_info('DBPlayer')");
    ASSERT_TRUE(stmt.Step());
    EXPECT_EQ(std::get<int64_t>(stmt.Column(0)), 14);  // 13 mapped columns + the unmapped old one
}

TEST_F(DBServiceTest, GenericInsertReplaceUpdateAndDelete) {
    DBService& db = OpenDb();
    // Adding a stored key again replaces the row: the old one is deleted and a new one written,
    // which is why "a" ends up behind "b".
    db.AddNewItem(Hero("a", 1));
    db.AddNewItem(Hero("b", 2));
    db.AddNewItem(Hero("a", 5));  // replace moves the row to the end of storage order
    EXPECT_EQ(Uids(db.GetList<DBPlayerHero>()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(db.GetList<DBPlayerHero>().back()->level, 5);

    EXPECT_THROW(db.InsertNew(Hero("a", 9)), DBError);  // plain insert of a stored key
    // A null item is ignored.
    db.AddNewItem<DBPlayerHero>(nullptr);

    auto ghost = Hero("zzz", 3);
    EXPECT_NO_THROW(db.UpdateItem(ghost));  // no stored row: nothing changes
    EXPECT_EQ(db.GetList<DBPlayerHero>().size(), 2u);

    // An update changes the row in place, so "b" stays at the front, unlike a row that was
    // replaced.
    auto b = Hero("b", 40);
    db.UpdateItem(b);
    EXPECT_EQ(db.GetList<DBPlayerHero>().front()->level, 40);
    db.DeleteItem(b);
    EXPECT_EQ(Uids(db.GetList<DBPlayerHero>()), (std::vector<std::string>{"a"}));
}

// Null and empty lists are different requests, and the operations do not agree on them.
// ReplaceItems empties the table for both, SaveConfigs keeps the rows on null but empties on an
// empty list, and SavePlayerHeros keeps them on an empty list.
TEST_F(DBServiceTest, ReplaceOperationsTreatNullAndEmptyListsAsSpecified) {
    DBService& db = OpenDb();
    RowList<DBGameConfig> two{Config(1, "a", "1"), Config(2, "b", "2")};
    RowList<DBGameConfig> empty;
    struct Case {
        const char* name;
        std::function<void()> op;
        size_t expected;
    };
    const Case cases[] = {
        {"ReplaceItems null empties", [&] { db.ReplaceItems<DBGameConfig>(nullptr); }, 0},
        {"ReplaceItems empty empties", [&] { db.ReplaceItems(&empty); }, 0},
        {"SaveConfigs null keeps", [&] { db.SaveConfigs<DBGameConfig>(nullptr); }, 2},
        {"SaveConfigs empty empties", [&] { db.SaveConfigs(&empty); }, 0},
        {"ReplaceAllowEmpty null keeps", [&] { db.ReplaceAllowEmpty<DBGameConfig>(nullptr); }, 2},
    };
    for (const Case& c : cases) {
        // Puts the same two rows back before each operation, so an expected 2 means "kept" and 0
        // means "emptied", whatever the previous case did.
        db.ReplaceItems(&two);
        c.op();
        EXPECT_EQ(db.GetList<DBGameConfig>().size(), c.expected) << c.name;
    }

    // Null must be accepted here as well; the table is still empty at this point.
    db.SavePlayerHeros(nullptr);
    RowList<DBPlayerHero> heroes{Hero("h1", 1)};
    db.SavePlayerHeros(&heroes);
    RowList<DBPlayerHero> noHeroes;
    db.SavePlayerHeros(&noHeroes);  // an empty list leaves the table as it was
    EXPECT_EQ(db.GetList<DBPlayerHero>().size(), 1u);
}

TEST_F(DBServiceTest, FailedReplaceKeepsTheOldRows) {
    DBService& db = OpenDb();
    RowList<DBGameConfig> before{Config(1, "a", "1")};
    db.ReplaceItems(&before);
    // Both rows use key 5, so the second insert fails after the replacement has begun. Clearing
    // and inserting share one transaction, so the old row comes back with the rollback.
    RowList<DBGameConfig> duplicate{Config(5, "x", "1"), Config(5, "y", "2")};
    EXPECT_THROW(db.ReplaceItems(&duplicate), DBError);
    auto rows = db.GetList<DBGameConfig>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->name, "a");
    // The connection is usable afterwards: the failed transaction was rolled back.
    db.AddNewItem(Config(2, "b", "2"));
    EXPECT_EQ(db.GetList<DBGameConfig>().size(), 2u);
}

TEST_F(DBServiceTest, SavePlayerKeepsExactlyThatRow) {
    DBService& db = OpenDb();
    auto first = std::make_shared<DBPlayer>();
    first->uid = "old";
    // Saving a player replaces the whole table, not just the row with the same uid, so "old" is
    // gone after the second save.
    db.SavePlayer(first);
    auto second = std::make_shared<DBPlayer>();
    second->uid = "new";
    second->username = "Guest";
    db.SavePlayer(second);
    // Null does nothing; it does not clear the stored player.
    db.SavePlayer(nullptr);
    auto players = db.GetPlayers();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->uid, "new");
    EXPECT_EQ(db.GetPlayer("old"), nullptr);
}

// A saved row is on disk when the save returns: a process killed right after it, without closing the
// database, loses nothing.
TEST_F(DBServiceTest, SavedRowSurvivesAKillRightAfterTheSave) {
    // The statement runs in a child process, and SIGKILL cannot be caught, so no destructor or
    // close runs there. The parent has not opened the database yet, so no SQLite connection is
    // carried across the fork.
    EXPECT_EXIT(
        {
            auto player = std::make_shared<DBPlayer>();
            player->uid = "kept";
            OpenDb().SavePlayer(player);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The parent now opens the file the killed child left behind.
    auto players = OpenDb().GetPlayers();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->uid, "kept");
}

TEST_F(DBServiceTest, UpdateTasksGetIncreasingIdsAndPendingFilters) {
    DBService& db = OpenDb();
    auto t1 = Task("task_update_game_data", 5);
    auto t2 = Task("task_update_game_data", 6);
    auto done = Task("task_update_game_data", 0, 1);
    db.InsertNew(t1);
    db.InsertNew(t2);
    db.InsertNew(done);
    // InsertNew writes the generated id back into the object it was given. The ids have no value
    // before the insert, so this must hold before they are read below.
    ASSERT_TRUE(t1->id && t2->id);
    EXPECT_LT(*t1->id, *t2->id);
    EXPECT_EQ(t1->getId(), std::to_string(*t1->id));

    // Reading the optional id directly is fine here, because rows loaded from the table have one.
    auto ids = [](const RowList<DBUpdateTask>& rows) {
        std::vector<int> out;
        for (const auto& r : rows) out.push_back(*r->id);
        return out;
    };
    // A limit of 0 means no limit on retries. Otherwise tasks up to and including the limit pass:
    // 5 keeps the task with 5 retries and drops the one with 6. The finished task is missing from
    // both results.
    EXPECT_EQ(ids(db.GetPendingUpdateTask(0)), (std::vector<int>{*t1->id, *t2->id}));
    EXPECT_EQ(ids(db.GetPendingUpdateTask(5)), (std::vector<int>{*t1->id}));
    EXPECT_EQ(ids(db.GetPendingTaskByNameCode("task_update_game_data", "override", 0)).size(), 2u);
    EXPECT_TRUE(db.GetPendingTaskByNameCode("task_update_game_data", "increment", 0).empty());
    // The longer form also compares the data text; with limit 6 both pending tasks pass.
    EXPECT_EQ(db.GetPendingTaskByNameCode("task_update_game_data", "override", "{}", 6).size(), 2u);
    EXPECT_TRUE(db.GetPendingTaskByNameCode("task_update_game_data", "override", "other", 0).empty());
}

TEST_F(DBServiceTest, WorkerThreadQueriesThroughItsOwnConnection) {
    DBService& db = OpenDb();
    db.InsertNew(Task("task_a", 0));
    // The service keeps one connection per thread, so this handle belongs to the test's main
    // thread.
    sqlite3* mainHandle = db.GetConnection().Handle();
    sqlite3* workerHandle = nullptr;
    size_t workerRows = 0;
    std::thread worker([&] {
        workerHandle = db.GetConnection().Handle();
        workerRows = db.GetPendingUpdateTask(0).size();
    });
    // The worker writes two plain variables; joining first makes them readable here without a
    // lock.
    worker.join();
    // The main connection is still open, so a different address really means a second connection.
    EXPECT_NE(workerHandle, mainHandle);
    EXPECT_EQ(workerRows, 1u);
    EXPECT_EQ(db.GetConnection().Handle(), mainHandle);

    // Re-running the opening sequence on the same file keeps the live connection.
    db.InitDB(DBService::DB_FILE_NAME);
    EXPECT_EQ(db.GetConnection().Handle(), mainHandle);
}

// The connection keeps each statement text compiled between uses: a use starts again at the first row
// with no binding left from the last one, follows schema changes, and a text in use twice at once runs
// as two independent statements.
TEST_F(DBServiceTest, StatementsOfOneTextRunIndependently) {
    SqliteConnection c((m_Dir / "kept.db").string());
    c.Execute("CREATE TABLE t (v INTEGER)");
    c.Execute("INSERT INTO t VALUES (1), (2), (3)");
    // Makes a new statement object from the same text on each call, so the connection can hand out
    // the compiled one it kept.
    auto countAbove = [&](std::optional<int64_t> above) {
        SqliteStatement s(c, "SELECT count(*) FROM t WHERE v > ?");
        if (above) s.Bind(1, *above);
        EXPECT_TRUE(s.Step());
        return std::get<int64_t>(s.Column(0));
    };
    EXPECT_EQ(countAbove(1), 2);
    EXPECT_EQ(countAbove(2), 1);
    // Comparing with NULL is never true, so no row counts. Had the 2 from the previous call stayed
    // bound, the result would be 1.
    EXPECT_EQ(countAbove(std::nullopt), 0) << "an unbound value is NULL, not the last one bound";

    const std::string all = "SELECT * FROM t ORDER BY v";
    std::vector<std::pair<int64_t, int64_t>> pairs;
    {
        // The inner loop runs to its end for each outer row. If both shared one compiled
        // statement, the inner loop would move the outer one along and the 3 * 3 = 9 pairs would
        // not come out. The block also ends both statements before the table is altered.
        SqliteStatement outer(c, all);
        while (outer.Step()) {
            SqliteStatement inner(c, all);
            while (inner.Step())
                pairs.emplace_back(std::get<int64_t>(outer.Column(0)), std::get<int64_t>(inner.Column(0)));
        }
    }
    EXPECT_EQ(pairs.size(), 9u);
    EXPECT_EQ(pairs.back(), std::make_pair(int64_t{3}, int64_t{3}));

    // The text kept from before the change must be compiled again, or its star would still stand
    // for one column. The existing rows show the new column's default, 7.
    c.Execute("ALTER TABLE t ADD COLUMN w INTEGER DEFAULT 7");
    SqliteStatement after(c, all);
    ASSERT_TRUE(after.Step());
    EXPECT_EQ(after.ColumnCount(), 2);
    EXPECT_EQ(std::get<int64_t>(after.Column(1)), 7);
}

TEST_F(DBServiceTest, KeyedReads) {
    DBService& db = OpenDb();
    auto error = std::make_shared<DBErrorCode>();
    error->id = 3;
    error->error_code = 131;
    error->languages = std::map<std::string, std::string>{{"en", "Session expired"}};
    db.AddNewItem(error);
    auto stamina = std::make_shared<DBPlayerStamina>();
    stamina->uid = "s1";
    stamina->staminaId = 2;
    stamina->time_frame = "2026_3_7_0";
    stamina->count = 4;
    db.AddNewItem(stamina);
    // Stored out of order, with 11 in another tutorial, so both the filter and the ordering are
    // put to work.
    for (int id : {12, 10, 11}) {
        auto step = std::make_shared<DBTutorialAction>();
        step->id = id;
        step->tutorialId = id == 11 ? 2 : 1;
        db.AddNewItem(step);
    }

    ASSERT_TRUE(db.GetError(131));
    EXPECT_EQ(db.GetError(131)->languages->at("en"), "Session expired");
    EXPECT_EQ(db.GetError(132), nullptr);
    ASSERT_TRUE(db.getPlayerStaminaBy(2, "2026_3_7_0"));
    EXPECT_EQ(db.getPlayerStaminaBy(2, "2026_3_7_0")->count, 4);
    // The stamina id matches but the time frame does not; both are needed.
    EXPECT_EQ(db.getPlayerStaminaBy(2, "2026_3_7_1"), nullptr);
    auto steps = db.GetTutorialActions(1);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->id, 10);  // ascending key
    EXPECT_EQ(steps[1]->id, 12);
}

TEST_F(DBServiceTest, ServiceWithoutConnection) {
    // InitDB was never called on this service. Single lookups answer null in that state, while
    // reading a list throws, so a caller cannot mistake a closed database for an empty table.
    DBService closed;
    EXPECT_EQ(closed.GetPlayer("x"), nullptr);
    EXPECT_EQ(closed.GetConfigVersions(), nullptr);
    EXPECT_THROW(closed.GetList<DBPlayer>(), DBError);
}

TEST_F(DBServiceTest, ClearAllPlayerDataEmptiesOnlyPlayerTables) {
    // A second service on the same file, with no InitDB call, so ClearAllPlayerData has to open
    // the database before it can clear anything.
    DBService never;  // opens the file itself
    {
        DBService& db = OpenDb();
        db.AddNewItem(Hero("h", 1));
        db.InsertNew(Task("t", 0));
        db.AddNewItem(Config(1, "stamina_max", "50"));
        auto mail = std::make_shared<DBMail>();
        mail->id = 7;
        db.AddNewItem(mail);
    }
    never.ClearAllPlayerData();
    EXPECT_TRUE(never.IsOpen());
    EXPECT_TRUE(never.GetList<DBPlayerHero>().empty());
    EXPECT_TRUE(never.GetList<DBUpdateTask>().empty());
    EXPECT_TRUE(never.GetList<DBMail>().empty());
    // Configuration is not player data, so this row stays.
    EXPECT_EQ(never.GetList<DBGameConfig>().size(), 1u);
    // A table that should be emptied with the player's data has to be in this list; adding one
    // changes the count.
    EXPECT_EQ(DBService::PlayerTableNames().size(), 12u);
}

TEST_F(DBServiceTest, StoredValueForms) {
    DBService& db = OpenDb();
    auto mail = std::make_shared<DBMail>();
    mail->id = 1;
    // The 456 milliseconds are there to be lost: the stored text ends at whole seconds.
    mail->time_expired =
        engine::DateTime(2026, 3, 7, 10, 20, 30, engine::DateTimeKind::Utc).AddMilliseconds(456);
    db.AddNewItem(mail);
    auto gift = std::make_shared<DBPlayerGiftCode>();
    gift->uid = "g";
    gift->name_code = "WELCOME";
    gift->is_receive = true;
    db.AddNewItem(gift);

    {
        // Reads the columns directly, past the record mapping, to see what is really in the file.
        // The block ends the statement before the later writes.
        SqliteStatement stmt(db.GetConnection(), "SELECT time_expired, db_title, db_rewards FROM DBMail");
        ASSERT_TRUE(stmt.Step());
        EXPECT_EQ(std::get<std::string>(stmt.Column(0)), "2026-03-07 10:20:30");
        EXPECT_TRUE(std::holds_alternative<std::monostate>(stmt.Column(1)));  // a null map is stored as NULL
    }

    auto back = db.GetList<DBMail>().at(0);
    EXPECT_EQ(back->time_expired.Millisecond(), 0);  // cut to the whole second
    // The stored text carries no time zone mark, so a time written as Utc does not come back as
    // Utc.
    EXPECT_EQ(back->time_expired.Kind(), engine::DateTimeKind::Unspecified);
    EXPECT_FALSE(back->title);
    EXPECT_EQ(back->rewards, nullptr);
    EXPECT_TRUE(db.GetPlayerGiftCode("WELCOME")->is_receive);

    // A bool reads back as true only for 1.
    RawExec(DbPath(), "UPDATE DBPlayerGiftCode SET is_receive = 2");
    // The 2 was written through another connection, and this read already sees it.
    EXPECT_FALSE(db.GetPlayerGiftCode("WELCOME")->is_receive);
}

TEST_F(DBServiceTest, UnreadableRowFailsTheWholeRead) {
    DBService& db = OpenDb();
    auto mail = std::make_shared<DBMail>();
    mail->id = 1;
    db.AddNewItem(mail);
    // Broken JSON in one column is enough: the read throws instead of skipping the row or
    // returning it half filled.
    RawExec(DbPath(), "UPDATE DBMail SET db_data = '{broken'");
    EXPECT_THROW(db.GetList<DBMail>(), DBError);
    // Clears the broken JSON first, so that only the bad date can cause the second failure.
    RawExec(DbPath(), "UPDATE DBMail SET db_data = NULL, time_expired = 'yesterday'");
    EXPECT_THROW(db.GetList<DBMail>(), DBError);
}

TEST_F(DBServiceTest, PlayerEquipmentDeletesAndOffers) {
    DBService& db = OpenDb();
    for (const char* uid : {"e1", "e2", "e3"}) {
        auto item = std::make_shared<DBPlayerEquipmentItem>();
        item->uid = uid;
        db.AddNewItem(item);
    }
    // An unknown uid between two stored ones must not stop the deletion of those after it.
    std::vector<std::string> remove{"e1", "missing", "e3"};
    db.DeletePlayerEquipmentIds(&remove);
    // A null list deletes nothing.
    db.DeletePlayerEquipmentIds(nullptr);
    auto left = db.GetList<DBPlayerEquipmentItem>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->uid, "e2");

    // The new offer has two identifiers: getId gives the 12 passed in as text, while the update
    // below finds the row by its uid.
    auto offer = db.CreatePlayerOffer("p", 12, "pending", "pack_1", "receipt");
    EXPECT_EQ(offer->msg, "");
    EXPECT_EQ(offer->getId(), "12");
    db.UpdatePlayerOffer(offer->uid, "complete");
    EXPECT_EQ(db.GetList<DBPlayerOffer>().at(0)->status, "complete");
}

TEST_F(DBServiceTest, NullTextArgumentMatchesNullColumns) {
    DBService& db = OpenDb();
    db.AddNewItem(Config(1, "a", "1"));
    RawExec(DbPath(), "INSERT INTO DBGameConfig (id, name) VALUES (2, NULL)");
    // An empty DbValue stands for NULL. An ordinary SQL "=" never matches NULL, so the query has
    // to compare in a way that does; the row named "a" must stay out.
    auto rows = db.Query<DBGameConfig>({{"name", DbValue{}}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->id, 2);
}

// The page of the file where a table's or index's b-tree starts (1-based), read from the schema.
int RootPage(const std::string& path, const std::string& name) {
    // Returns 0 when the schema has no such name. Page 1 holds the file header and the schema
    // itself, so a real table or index starts at 2 or later.
    SqliteConnection c(path);
    SqliteStatement stmt(c, "SELECT rootpage FROM sqlite_master WHERE name = ?");
    stmt.Bind(1, name);
    return stmt.Step() ? static_cast<int>(std::get<int64_t>(stmt.Column(0))) : 0;
}

// Opening for both reading and writing keeps the existing content; opening for output alone would
// cut the file to nothing first.
void Overwrite(const std::string& path, std::streamoff at, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(at);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A damaged file never stops the boot: it is set aside, the shipped database takes its place, readable
// pending updates carry over, and the notice asks for the player's rows to be reloaded.
TEST_F(DBServiceTest, DamagedOrEmptyFileIsReplacedByTheShippedOne) {
    std::string shipped = (m_Dir / "assets" / "rqm_database.db").string();
    RawExec(shipped,
            "CREATE TABLE DBGameConfig (id integer primary key not null, version integer, name varchar, "
            "value varchar); INSERT INTO DBGameConfig VALUES (1, 1, 'stamina_max', '60')");
    // The last field is the number of pending tasks expected to survive the damage.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        size_t tasksKept;
    };
    // Tasks are kept only where their own pages can still be read. A scribbled index of another
    // table leaves them intact, so both pending ones return. The truncated file keeps 4196 bytes,
    // one page of 4096 and 100 bytes of the next, and yields none.
    const Case cases[] = {
        {"empty", [](const std::string& p) { std::filesystem::resize_file(p, 0); }, 0},
        {"replaced by text", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "hello\n"; }, 0},
        {"header overwritten", [](const std::string& p) { Overwrite(p, 0, std::string(100, 'x')); }, 0},
        {"truncated", [](const std::string& p) { std::filesystem::resize_file(p, 4096 + 100); }, 0},
        {"an index page scribbled",
         [](const std::string& p) {
             // This index belongs to DBPlayer's text key. Pages count from 1, so page 3 would
             // start at (3 - 1) * 4096 = 8192, which relies on SQLite's default page size of 4096.
             int page = RootPage(p, "sqlite_autoindex_DBPlayer_1");
             // A result of 0 would give a negative offset, and 1 would hit the file header, which
             // is a different case.
             ASSERT_GT(page, 1);
             Overwrite(p, std::streamoff(page - 1) * 4096, std::string(64, '\xff'));
         },
         2},
        {"a folder in its place",
         [](const std::string& p) {
             // The file must go before a folder can take its name. The folder is given content, so
             // it cannot be removed like a plain file.
             std::filesystem::remove(p);
             std::filesystem::create_directories(p + "/inside");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous round set aside, so the check for the .corrupt name below
        // speaks for this round. It may be a folder, hence remove_all.
        std::filesystem::remove_all(m_Dir / "rqm_database.db.corrupt");
        DBService& db = OpenDb();
        // This row is not in the shipped file, so finding it after the damage would mean the old
        // database was still in use.
        db.AddNewItem(Config(2, "max_world", "8"));
        db.InsertNew(Task("task_update_game_data", 0));
        db.InsertNew(Task("task_update_hero", 1));
        db.InsertNew(Task("task_done", 0, 1));
        // The damage is done with the database closed, as if it had happened between two runs.
        db.Close();
        c.damage(DbPath());

        OpenDb();
        ASSERT_TRUE(db.IsOpen());
        ASSERT_EQ(db.GetList<DBGameConfig>().size(), 1u);  // the shipped rows, not the lost ones
        // The third task has status 1, so it is not among the pending ones that carry over.
        EXPECT_EQ(db.GetPendingUpdateTask(0).size(), c.tasksKept);
        EXPECT_TRUE(std::filesystem::exists(DbPath() + ".corrupt"));
        // Taking the notice also clears it, so the order of these two checks matters.
        EXPECT_TRUE(db.TakeRecoveryNotice().has_value());
        EXPECT_FALSE(db.TakeRecoveryNotice().has_value());  // told once
        EXPECT_NE(LogText().find("is damaged"), std::string::npos);
        db.Close();
        // Without the replaced file the next round starts from a new copy of the shipped one.
        std::filesystem::remove(DbPath());
    }
    // A healthy file is left alone.
    DBService& db = OpenDb();
    // The first opening made a new copy, as the loop had removed the file; the second one meets an
    // existing file in good order and must leave no notice.
    db.Close();
    OpenDb();
    EXPECT_FALSE(db.TakeRecoveryNotice().has_value());
}

// The stand-in's transactions: a nested one that is not committed undoes only its own writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/Database.h"

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Path = std::filesystem::temp_directory_path() /
                 ("tx-test-" + std::to_string(::getpid()) + "-" + CurrentTestName() + ".db");
        std::filesystem::remove(m_Path);
        m_Db = std::make_unique<server::Database>(m_Path.string());
        m_Db->Execute("CREATE TABLE t (v INTEGER)");
    }
    void TearDown() override {
        m_Db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(m_Path.string() + suffix);
    }
    static std::string CurrentTestName() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void Insert(int value) { m_Db->Prepare("INSERT INTO t (v) VALUES (?)").Bind(1, value).Run(); }
    std::string Values() {
        server::Statement query = m_Db->Prepare("SELECT v FROM t ORDER BY v");
        std::string values;
        while (query.Step()) values += std::to_string(query.Int(0));
        return values;
    }

    std::filesystem::path m_Path;
    std::unique_ptr<server::Database> m_Db;
};

TEST_F(TransactionTest, NestedTransactionsKeepOrUndoTheirOwnWrites) {
    struct Case {
        const char* name;
        bool commitInner, commitOuter;
        const char* kept;
    };
    const Case cases[] = {
        {"both committed", true, true, "12"},
        {"inner left", false, true, "1"},
        {"outer left", true, false, ""},
        {"neither", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Db->Execute("DELETE FROM t");
        {
            server::Transaction outer(*m_Db);
            Insert(1);
            {
                server::Transaction inner(*m_Db);
                Insert(2);
                if (c.commitInner) inner.Commit();
            }
            EXPECT_TRUE(m_Db->InTransaction());
            if (c.commitOuter) outer.Commit();
        }
        EXPECT_FALSE(m_Db->InTransaction());
        EXPECT_EQ(Values(), c.kept);
    }
}

TEST_F(TransactionTest, ANestedWriteThatThrowsLeavesTheOuterWritesStanding) {
    {
        server::Transaction outer(*m_Db);
        Insert(1);
        try {
            server::Transaction inner(*m_Db);
            Insert(2);
            m_Db->Execute("INSERT INTO missing VALUES (1)");
            inner.Commit();
        } catch (const server::DatabaseError&) {
        }
        outer.Commit();
    }
    EXPECT_EQ(Values(), "1");
}

}  // namespace

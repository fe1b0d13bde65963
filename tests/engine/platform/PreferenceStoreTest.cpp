/*
 * Checks a typed key-value store that is kept in a JSON file. Values live in memory until Save
 * writes them, so most tests set values, save, and read the result through a second store opened
 * on the same path. Other tests put broken files, leftover temporary files or a simulated
 * interruption in the way and check what Open and Save make of them. Each test works in its own
 * temporary folder.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"

namespace {

using engine::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { m_Store.Open(Path()); }
    // The interrupt flag belongs to the process, not to the store. Clearing it here covers a test
    // that an ASSERT ends early, which would otherwise make the saves of later tests fail.
    void TearDown() override { engine::SetWriteInterruptForTesting(false); }
    std::string Path() const { return m_Folder.File("prefs.json"); }

    // Declared before the store, so the folder exists first and is removed only after the store is
    // gone.
    TempFolder m_Folder;
    PreferenceStore m_Store;
};

TEST_F(PreferenceStoreTest, TypedValuesDefaultsAndDeletes) {
    EXPECT_EQ(m_Store.GetInt("missing", 42), 42);
    EXPECT_EQ(m_Store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(m_Store.GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(m_Store.HasKey("missing"));

    m_Store.SetInt("level", 7);
    m_Store.SetFloat("volume", 0.25f);
    m_Store.SetString("name", "Ann");
    EXPECT_EQ(m_Store.GetInt("level"), 7);
    EXPECT_EQ(m_Store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(m_Store.GetString("name"), "Ann");
    // Values are not converted between types: the integer 7 read as a string gives "x", and the
    // float 0.25 read as an integer gives -1.
    EXPECT_EQ(m_Store.GetString("level", "x"), "x") << "a key of another type answers the default";
    EXPECT_EQ(m_Store.GetInt("volume", -1), -1);

    // Setting a key replaces its type along with its value, so the former integer now reads as
    // text.
    m_Store.SetString("level", "now text");
    EXPECT_EQ(m_Store.GetString("level"), "now text");
    m_Store.DeleteKey("level");
    EXPECT_FALSE(m_Store.HasKey("level"));
    m_Store.DeleteAll();
    EXPECT_FALSE(m_Store.HasKey("name"));
}

TEST_F(PreferenceStoreTest, SavedValuesSurviveReopeningWithTheirTypes) {
    m_Store.SetInt("count", -3);
    // The file has to mark 3.0 as a float. Written as a plain 3 it would come back as an integer,
    // and GetFloat would answer its default.
    m_Store.SetFloat("whole", 3.0f);
    // 1.1f has no exact binary form, so the exact comparison after reopening holds only if enough
    // digits are written.
    m_Store.SetFloat("fraction", 1.1f);
    m_Store.SetString("text", "héllo \"quoted\"\n");
    ASSERT_TRUE(m_Store.Save());

    PreferenceStore reopened;
    reopened.Open(Path());
    EXPECT_EQ(reopened.GetInt("count"), -3);
    EXPECT_EQ(reopened.GetFloat("whole", -1), 3.0f);
    EXPECT_EQ(reopened.GetInt("whole", -1), -1) << "a whole float stays a float";
    EXPECT_EQ(reopened.GetFloat("fraction"), 1.1f);
    EXPECT_EQ(reopened.GetString("text"), "héllo \"quoted\"\n");
}

TEST_F(PreferenceStoreTest, ChangesAreOnlyWrittenBySave) {
    m_Store.SetInt("a", 1);
    PreferenceStore other;
    other.Open(Path());
    // The second store knows only what is on disk, so a key missing there shows that SetInt alone
    // wrote nothing.
    EXPECT_FALSE(other.HasKey("a"));
    EXPECT_FALSE(engine::FileExists(Path()));
}

TEST_F(PreferenceStoreTest, InterruptedSaveKeepsTheLastGoodFile) {
    m_Store.SetInt("gold", 100);
    ASSERT_TRUE(m_Store.Save());
    m_Store.SetInt("gold", 5000);
    engine::SetWriteInterruptForTesting(true);
    // The failed save must leave the old file whole: memory holds 5000 by now, but a reopened
    // store still reads 100.
    EXPECT_FALSE(m_Store.Save());
    engine::SetWriteInterruptForTesting(false);

    PreferenceStore reopened;
    reopened.Open(Path());
    EXPECT_EQ(reopened.GetInt("gold"), 100);
}

// Every save replaces the file by a new one (a new inode), so the inode tells whether a save wrote.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    // A file that cannot be examined gives 0, so a missing file differs from one that was written.
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A save of unchanged values writes nothing, unless the file is no longer the one the store wrote.
TEST_F(PreferenceStoreTest, SaveWritesOnlyWhatTheFileDoesNotHoldYet) {
    m_Store.SetInt("gold", 100);
    ASSERT_TRUE(m_Store.Save());
    const ino_t written = InodeOf(Path());
    // Going to 5 and back to 100 shows that Save compares contents. A mere "something was set"
    // flag would write the file again here.
    m_Store.SetInt("gold", 5);
    m_Store.SetInt("gold", 100);
    ASSERT_TRUE(m_Store.Save());
    EXPECT_EQ(InodeOf(Path()), written) << "the same values again";

    m_Store.SetInt("gold", 101);
    ASSERT_TRUE(m_Store.Save());
    EXPECT_NE(InodeOf(Path()), written) << "a changed value";

    // The values in memory have not changed since the last save, so Save must look at the file
    // itself to notice that it is gone.
    ASSERT_TRUE(engine::DeleteFile(Path()));
    ASSERT_TRUE(m_Store.Save());
    PreferenceStore afterDelete;
    afterDelete.Open(Path());
    EXPECT_EQ(afterDelete.GetInt("gold"), 101) << "a deleted file is written again";

    // The foreign value is not merged in: the next save puts the store's 101 over the 7.
    ASSERT_TRUE(engine::WriteTextFile(Path(), R"({"gold": 7})"));
    ASSERT_TRUE(m_Store.Save());
    PreferenceStore afterReplace;
    afterReplace.Open(Path());
    EXPECT_EQ(afterReplace.GetInt("gold"), 101) << "a file replaced by someone else is written again";
}

// A kill between writing the temporary file and the rename leaves the temporary file behind.
TEST_F(PreferenceStoreTest, TemporaryFilesOfAKilledSaveAreRemovedAtOpen) {
    m_Store.SetInt("gold", 100);
    ASSERT_TRUE(m_Store.Save());
    // Temporary names are the target's path, ".tmp.", the writer's process id and a number. One
    // that carries the id of the running process is kept, and so is one that belongs to another
    // target file, such as other.json.
    const std::string own = Path() + ".tmp." + std::to_string(::getpid()) + ".7";
    const std::string kept[] = {own, m_Folder.File("other.json.tmp.1.1")};
    const std::string stale[] = {Path() + ".tmp.1.1", Path() + ".tmp.4194303.12"};
    for (const std::string& path : kept) ASSERT_TRUE(engine::WriteTextFile(path, "{}"));
    for (const std::string& path : stale) ASSERT_TRUE(engine::WriteTextFile(path, R"({"gold": 5)"));

    PreferenceStore reopened;
    reopened.Open(Path());
    EXPECT_EQ(reopened.GetInt("gold"), 100);
    for (const std::string& path : stale) EXPECT_FALSE(engine::FileExists(path)) << path;
    for (const std::string& path : kept) EXPECT_TRUE(engine::FileExists(path)) << path;
}

TEST_F(PreferenceStoreTest, CorruptFileLogsOneErrorStartsEmptyAndIsKeptAside) {
    // Three ways to be unusable: an object cut off before its closing brace, valid JSON that is
    // not an object, and bytes that are not JSON at all.
    const char* broken[] = {"{\"gold\": 10", "[1, 2]", "\x01\x02garbage"};
    for (const char* text : broken) {
        ASSERT_TRUE(engine::WriteTextFile(Path(), text));
        std::string logPath = m_Folder.File("log.txt");
        // Starting each round with a new log keeps the error line of the round before out of the
        // count.
        engine::DeleteFile(logPath);
        engine::SetLogFile(logPath);
        PreferenceStore store;
        store.Open(Path());
        engine::SetLogFile("");

        EXPECT_FALSE(store.HasKey("gold")) << text;
        // The copy set aside holds the broken text unchanged. Each round uses the same name, so a
        // later copy replaces the earlier one.
        EXPECT_EQ(engine::ReadTextFile(Path() + ".corrupt"), text);
        std::string log = engine::ReadTextFile(logPath).value_or("");
        size_t first = log.find("error: preferences:");
        EXPECT_NE(first, std::string::npos) << log;
        // Searching from one character past the first hit skips that hit itself, so anything found
        // would be a second error line.
        EXPECT_EQ(log.find("error:", first + 1), std::string::npos) << "exactly one error line: " << log;

        store.SetInt("gold", 1);
        EXPECT_TRUE(store.Save()) << "a fresh store can be saved over the broken one";
    }
}

TEST_F(PreferenceStoreTest, EntriesOfUnknownTypeAreDroppedTheRestIsKept) {
    // The type comes from the JSON value: numbers and strings are kept, while the array and the
    // boolean have no matching type and are dropped one by one without rejecting the file.
    ASSERT_TRUE(engine::WriteTextFile(Path(), R"({"ok": 5, "list": [1], "flag": true, "text": "t"})"));
    PreferenceStore store;
    store.Open(Path());
    EXPECT_EQ(store.GetInt("ok"), 5);
    EXPECT_EQ(store.GetString("text"), "t");
    EXPECT_FALSE(store.HasKey("list"));
    EXPECT_FALSE(store.HasKey("flag"));
}

TEST(PreferenceStoreDefaultPath, UsesPrefsJsonInTheDataFolder) {
    TempFolder folder;
    // The data folder is set before the store is asked for its path. This store is never opened,
    // so both FilePath and Save have to fall back to the default file on their own.
    engine::SetDataPath(folder.Path());
    PreferenceStore store;
    EXPECT_EQ(store.FilePath(), engine::JoinPath(folder.Path(), "prefs.json"));
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(engine::FileExists(folder.File("prefs.json")));
}

}  // namespace

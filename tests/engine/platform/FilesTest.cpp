/*
 * Checks the file helpers on real files below a temporary folder. Writers and copying answer with
 * a success flag, readers with an optional that is empty when the file is missing. A switch that
 * interrupts writes shows that a failed write leaves the earlier content in place and no stray
 * file beside it. The last test needs no disk: it checks which relative paths are accepted as
 * staying inside a folder.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

using namespace engine;

class FilesTest : public ::testing::Test {
protected:
    // The switch is not part of the fixture object, so it is turned off after each test; otherwise
    // a test that stopped early would make writes fail in the next one.
    void TearDown() override { SetWriteInterruptForTesting(false); }
    TempFolder m_Folder;
};

TEST_F(FilesTest, TextAndBinaryRoundTripAndCreateParentFolders) {
    std::string textPath = m_Folder.File("a/b/c.txt");
    ASSERT_TRUE(WriteTextFile(textPath, "line one\nline two"));
    EXPECT_EQ(ReadTextFile(textPath), "line one\nline two");
    // 8 + 1 + 8 bytes: the line break is stored as the single byte it is in memory.
    EXPECT_EQ(FileSize(textPath), 17);

    // Contains a zero byte and both line-break bytes, which string handling or text-mode
    // conversion would cut short or change.
    std::vector<uint8_t> bytes = {0, 1, 255, 0, 10, 13};
    std::string binPath = m_Folder.File("data.bin");
    ASSERT_TRUE(WriteBinaryFile(binPath, bytes));
    EXPECT_EQ(ReadBinaryFile(binPath), bytes);

    // An empty file reads as a present but empty string, unlike a missing one, which gives no
    // value. It also shows that the longer old text is gone.
    ASSERT_TRUE(WriteTextFile(textPath, ""));
    EXPECT_EQ(ReadTextFile(textPath), "");
}

TEST_F(FilesTest, MissingFilesAnswerNothing) {
    EXPECT_FALSE(ReadTextFile(m_Folder.File("none.txt")).has_value());
    EXPECT_FALSE(ReadBinaryFile(m_Folder.File("none.bin")).has_value());
    EXPECT_FALSE(FileSize(m_Folder.File("none.bin")).has_value());
    EXPECT_FALSE(FileExists(m_Folder.File("none.txt")));
    EXPECT_TRUE(DeleteFile(m_Folder.File("none.txt"))) << "deleting what is not there is not a failure";
    EXPECT_FALSE(CopyFile(m_Folder.File("none.txt"), m_Folder.File("copy.txt")));
    EXPECT_FALSE(FileExists(m_Folder.File("copy.txt")));
}

// Comparing the whole folder listing, and not just the one file, is what reveals a leftover
// temporary.
TEST_F(FilesTest, InterruptedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    std::string path = m_Folder.File("save.json");
    ASSERT_TRUE(WriteTextFile(path, R"({"gold": 100})"));
    SetWriteInterruptForTesting(true);
    EXPECT_FALSE(WriteTextFile(path, R"({"gold": 999999, "ruby": 5})"));
    SetWriteInterruptForTesting(false);
    EXPECT_EQ(ReadTextFile(path), R"({"gold": 100})");
    EXPECT_EQ(ListFiles(m_Folder.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, UnsyncedWriteReplacesTheFileWholeOrNotAtAll) {
    std::string path = m_Folder.File("a/prefs.json");
    ASSERT_TRUE(WriteTextFileUnsynced(path, R"({"gold": 100})"));
    // The new text is shorter than the old, so bytes left over from the first write would show at
    // the end.
    ASSERT_TRUE(WriteTextFileUnsynced(path, R"({"gold": 7})"));
    EXPECT_EQ(ReadTextFile(path), R"({"gold": 7})");
    SetWriteInterruptForTesting(true);
    EXPECT_FALSE(WriteTextFileUnsynced(path, R"({"gold": 999999})"));
    SetWriteInterruptForTesting(false);
    EXPECT_EQ(ReadTextFile(path), R"({"gold": 7})");
    EXPECT_EQ(ListFiles(m_Folder.File("a")), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilesTest, FoldersListCopyAndDelete) {
    ASSERT_TRUE(CreateDirectories(m_Folder.File("sub/deeper")));
    EXPECT_TRUE(DirectoryExists(m_Folder.File("sub/deeper")));
    EXPECT_FALSE(FileExists(m_Folder.File("sub")));
    ASSERT_TRUE(WriteTextFile(m_Folder.File("b.txt"), "b"));
    ASSERT_TRUE(WriteTextFile(m_Folder.File("a.txt"), "a"));
    ASSERT_TRUE(CopyFile(m_Folder.File("a.txt"), m_Folder.File("sub/deeper/a2.txt")));
    EXPECT_EQ(ReadTextFile(m_Folder.File("sub/deeper/a2.txt")), "a");

    // Names come back sorted although b.txt was written first, without their folder path and
    // without subfolders.
    EXPECT_EQ(ListFiles(m_Folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    // Only direct children are listed, so sub/deeper does not appear.
    EXPECT_EQ(ListDirectories(m_Folder.Path()), std::vector<std::string>{"sub"});
    EXPECT_TRUE(ListFiles(m_Folder.File("missing")).empty());

    EXPECT_TRUE(DeleteFile(m_Folder.File("a.txt")));
    EXPECT_FALSE(FileExists(m_Folder.File("a.txt")));
    // The folder still holds deeper/a2.txt, so deletion must take the contents with it.
    EXPECT_TRUE(DeleteDirectory(m_Folder.File("sub")));
    EXPECT_FALSE(DirectoryExists(m_Folder.File("sub")));
}

// A part of the path is refused when it is exactly "..", so "a..b" and "..." pass as ordinary
// names. "a/.." is refused although it leads only back to the folder itself. Backslash and
// drive-letter forms are refused too, as is the empty path.
TEST(SafeRelativePath, AcceptsOnlyPathsThatStayInsideTheFolder) {
    struct Case {
        // A std::string with an explicit length, because a plain literal would end at the zero
        // byte in the last row.
        std::string path;
        bool safe;
    };
    const Case cases[] = {
        {"bundles/hero.bundle", true},
        {"a.txt", true},
        {"./a.txt", true},
        {"a..b/c", true},
        {"...", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"a\\..\\x", false},
        {"C:/Windows", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << "\"" << c.path << "\"";
}

}  // namespace

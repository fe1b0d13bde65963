// Loading every asset of a resource folder: only the kind's own files, subfolders included, sidecars
// left out, a broken file skipped, unsafe or missing folders answering nothing.
#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ObjectTemplate.h"

namespace {

using coretest::CoreTest;
using engine::ObjectTemplate;
using engine::Resources;
using engine::TextAsset;

class ResourceFolder : public CoreTest {};

TEST_F(ResourceFolder, LoadsEveryAssetOfTheKindInTheFolderAndBelow) {
    WriteAsset("Prefabs/Enemies/Runner.json", R"({"name": "Runner"})");
    WriteAsset("Prefabs/Enemies/Gunner.json", R"({"name": "Gunner"})");
    WriteAsset("Prefabs/Enemies/Flyers/Bat.json", R"({"name": "Bat"})");
    WriteAsset("Prefabs/Enemies/Broken.json", "{ not json");
    WriteAsset("Prefabs/Enemies/notes.txt", "not a template");
    WriteAsset("Prefabs/Enemies/runner_icon.sprite.json", R"({"pivot": [0.5, 0]})");
    WriteAsset("Prefabs/Other/Door.json", R"({"name": "Door"})");

    EXPECT_EQ(Resources::ListAll<ObjectTemplate>("Prefabs/Enemies"),
              (std::vector<std::string>{"Prefabs/Enemies/Broken", "Prefabs/Enemies/Flyers/Bat",
                                        "Prefabs/Enemies/Gunner", "Prefabs/Enemies/Runner"}));
    std::vector<std::shared_ptr<ObjectTemplate>> loaded = Resources::LoadAll<ObjectTemplate>("Prefabs/Enemies");
    ASSERT_EQ(loaded.size(), 3u);  // the broken file is left out (and logged by its loader)
    // Each one is the cached asset a single Load answers.
    EXPECT_EQ(loaded[0], Resources::Load<ObjectTemplate>("Prefabs/Enemies/Flyers/Bat"));

    // Text assets see their own extensions; the same name twice is one asset.
    WriteAsset("Texts/a.txt", "one");
    WriteAsset("Texts/a.json", "{}");
    WriteAsset("Texts/b.bytes", "two");
    EXPECT_EQ(Resources::ListAll<TextAsset>("Texts"), (std::vector<std::string>{"Texts/a", "Texts/b"}));
}

TEST_F(ResourceFolder, MissingOrUnsafeFoldersAnswerNothing) {
    EXPECT_TRUE(Resources::LoadAll<ObjectTemplate>("Prefabs/Nowhere").empty());
    EXPECT_EQ(LoggedContaining("refused"), 0);
    for (const char* unsafe : {"../etc", "/etc", "Prefabs/../..", ""}) {
        EXPECT_TRUE(Resources::ListAll<ObjectTemplate>(unsafe).empty()) << unsafe;
    }
    EXPECT_EQ(LoggedContaining("refused"), 4);
}

// Whole-file reads give the bytes as they are (binary, any size); a missing file is false, a folder
// reads as empty text.
TEST_F(ResourceFolder, ReadFileGivesEveryByteOfTheFile) {
    std::string big(200000, 'x');
    for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i % 251);
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"plain text", "{\"a\": 1}\n"},
        {"binary with line ends and zero bytes", std::string("a\r\n\0b\xff\n", 8)},
        {"empty", ""},
        {"large", big},
    };
    for (const auto& c : cases) {
        WriteAsset("Data/file.bytes", c.text);
        std::string read = "old";
        EXPECT_TRUE(Resources::ReadFile(Resources::FilePath("Data/file", ".bytes"), read)) << c.label;
        EXPECT_EQ(read, c.text) << c.label;
    }
    std::string read = "old";
    EXPECT_FALSE(Resources::ReadFile(Resources::FilePath("Data/missing", ".bytes"), read));
    EXPECT_TRUE(Resources::ReadFile(Resources::FilePath("Data", ""), read)) << "a folder";
    EXPECT_EQ(read, "");
}

}  // namespace

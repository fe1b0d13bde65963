// Layer names, masks and the collision-matrix content file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

// Keeps the log lines of one test and restores the default settings afterwards.
class Settings : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the error list, the file list and
    // the counter start empty every time.
    Settings() {
        SetLogToStderr(false);
        // Only lines at Error level are kept. The text arrives as a view, and `emplace_back` makes
        // a string of its own from it, so a test can read it after the logging call has returned.
        SetLogListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~Settings() override {
        // The listener holds `this`, so it has to go before the fixture's members do; an error
        // logged later would otherwise be written into a dead vector.
        SetLogListener(nullptr);
        SetLogToStderr(true);
        // The current settings outlive a single test. Without this reset, the layers one test
        // loads would be seen by the next test that looks up a name.
        SetCurrentPhysicsSettings(PhysicsSettings::BuiltInDefaults());
    }

    // The process id keeps test processes running side by side apart, and the counter does the
    // same for files within one test. With id 4242 the second file is
    // `physics_settings_4242_1.json`.
    std::string WriteFile(const std::string& text) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("physics_settings_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".json"))
                .string();
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before a test loads it.
        std::ofstream(path) << text;
        files.push_back(path);
        return path;
    }

    void TearDown() override {
        for (const std::string& f : files) std::remove(f.c_str());
    }

    std::vector<std::string> errors;
    std::vector<std::string> files;
    int counter = 0;
};

TEST_F(Settings, EveryLayerTheGameNamesHasItsIndex) {
    const std::pair<const char*, int> layers[] = {
        {"Default", 0},         {"Ground", 1},       {"Platform", 2},  {"Hero", 3},
        {"HeroHitBox", 4},      {"Zombie", 5},       {"FlyEnemy", 6},  {"PhysicsObject", 7},
        {"ShootableObject", 8}, {"ZombieBullet", 9}, {"HeroWall", 10}, {"CamBox", 11},
        {"EnemyWall", 12},      {"Bullet", 13},
    };
    for (const auto& [name, index] : layers) {
        SCOPED_TRACE(name);
        // Both directions are checked, so a name stored under the wrong index fails whichever way
        // it is read.
        EXPECT_EQ(LayerMask::NameToLayer(name), index);
        EXPECT_EQ(LayerMask::LayerToName(index), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(20), "") << "unnamed layer";
    EXPECT_EQ(LayerMask::LayerToName(32), "") << "out of range";
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(Settings, GetMaskJoinsTheNamedLayersAndSkipsUnknownOnes) {
    // Layer n is bit n of the mask: Ground is layer 1, so its mask is 2, and joining Platform
    // (layer 2) gives 2 | 4 = 6.
    EXPECT_EQ(LayerMask::GetMask({"Ground"}).value, 1u << 1);
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Platform"}).value, (1u << 1) | (1u << 2));
    // An unknown name looks up as -1, which is no bit position, so it has to drop out and leave
    // the other names' bits alone.
    EXPECT_EQ(LayerMask::GetMask({"Zombie", "Missing"}).value, 1u << 5);
    EXPECT_EQ(LayerMask::GetMask({}).value, 0u);
    EXPECT_TRUE(LayerMask::GetMask({"CamBox"}).Contains(11));
    EXPECT_FALSE(LayerMask::GetMask({"CamBox"}).Contains(12));
    // A mask has bits 0 to 31, so even the full mask answers no for 32, and `Of(40)` is empty
    // where a plain 32-bit shift by 40 would be undefined.
    EXPECT_FALSE(LayerMask::All().Contains(32));
    EXPECT_EQ(LayerMask::Of(40).value, 0u);
}

TEST_F(Settings, TheShippedFileLoadsAndMatchesTheBuiltInSet) {
    const std::string path = std::string(GAME_ASSETS_DIR) + "/Physics/PhysicsSettings.json";
    // This must stop the test on failure: a failed load falls back to the built-in set, and the
    // comparison below would then pass without the file having been read.
    ASSERT_TRUE(LoadPhysicsSettings(path));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(CurrentPhysicsSettings() == PhysicsSettings::BuiltInDefaults())
        << "the content file and the built-in fallback must stay the same set";
}

TEST_F(Settings, AValidFileReplacesNamesMatrixAndGravity) {
    // The names here differ from the built-in ones on purpose: Player takes index 3 from Hero, and
    // Ground is left out to show that the file's layers replace the old table and are not merged
    // into it.
    const std::string path = WriteFile(R"({
        "gravity": [0, -20],
        "velocity_iterations": 6,
        "queries_start_in_colliders": false,
        "layers": {"0": "Default", "3": "Player", "7": "Enemy"},
        "ignore_collisions": [["Player", "Enemy"]]
    })");
    ASSERT_TRUE(LoadPhysicsSettings(path));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 3);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    PhysicsWorld world;  // new worlds take the current settings
    EXPECT_EQ(world.Gravity(), Vec2(0, -20));
    EXPECT_FALSE(world.QueriesStartInColliders());
    // The file lists the pair once, as Player (3) and Enemy (7), yet both orders must be off.
    // Player against itself and Default against Enemy were not listed, so they still collide.
    EXPECT_FALSE(world.GetLayerCollision(3, 7));
    EXPECT_FALSE(world.GetLayerCollision(7, 3));
    EXPECT_TRUE(world.GetLayerCollision(3, 3));
    EXPECT_TRUE(world.GetLayerCollision(0, 7));
    EXPECT_EQ(CurrentPhysicsSettings().positionIterations, 3) << "keys left out keep their defaults";
}

// One broken file: `name` labels the failure trace, `text` is the file's content, and `mentions`
// is a piece of the error message that points at the faulty key or value.
struct BadFileCase {
    const char* name;
    const char* text;
    const char* mentions;
};

TEST_F(Settings, ABadFileIsOneErrorAndTheBuiltInSet) {
    const BadFileCase cases[] = {
        {"not JSON", "{ layers: ", "not valid JSON"},
        {"not an object", "[1, 2]", "one JSON object"},
        {"no layers", R"({"gravity": [0, -9.81]})", "\"layers\" is missing"},
        {"unknown key", R"({"layers": {"0": "Default"}, "ignore_colisions": []})", "ignore_colisions"},
        {"index out of range", R"({"layers": {"32": "Far"}})", "\"32\""},
        {"index not a number", R"({"layers": {"one": "Default"}})", "\"one\""},
        {"empty name", R"({"layers": {"0": ""}})", "layer 0"},
        {"name used twice", R"({"layers": {"0": "Ground", "1": "Ground"}})", "used twice"},
        {"pair with an unknown layer",
         R"({"layers": {"0": "Default"}, "ignore_collisions": [["Default", "Nope"]]})", "Nope"},
        {"pair of three",
         R"({"layers": {"0": "Default"}, "ignore_collisions": [["Default", "Default", "Default"]]})",
         "pair of layer names"},
        {"gravity of one number", R"({"layers": {"0": "Default"}, "gravity": [1]})", "gravity"},
        {"iterations zero", R"({"layers": {"0": "Default"}, "velocity_iterations": 0})",
         "velocity_iterations"},
        {"flag as text", R"({"layers": {"0": "Default"}, "queries_hit_triggers": "yes"})",
         "queries_hit_triggers"},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsSettings custom = PhysicsSettings::BuiltInDefaults();
        // The extra layer makes the starting settings differ from the built-in set. A loader that
        // failed and simply left the current settings in place would be caught by the comparison
        // further down.
        custom.layerNames[20] = "Leftover";
        SetCurrentPhysicsSettings(custom);
        // The list grows over the whole test, so it is emptied for each case to let the count of
        // one refer to this file alone.
        errors.clear();
        const std::string path = WriteFile(c.text);
        EXPECT_FALSE(LoadPhysicsSettings(path));
        // A hard assertion, since the next lines read `errors[0]`.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
        EXPECT_TRUE(CurrentPhysicsSettings() == PhysicsSettings::BuiltInDefaults());
        EXPECT_EQ(LayerMask::NameToLayer("Leftover"), -1);
    }
    errors.clear();
    // No file is written here, so the failure comes from opening and not from parsing, and the
    // message has to say so.
    EXPECT_FALSE(LoadPhysicsSettings("/no/such/folder/PhysicsSettings.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("missing"), std::string::npos);
}

TEST_F(Settings, TheMatrixIsSymmetricAndIgnoresLayersOutOfRange) {
    LayerCollisionMatrix matrix;
    EXPECT_TRUE(matrix.Collides(4, 9));
    // Written as (4, 9) and read as (9, 4), then through layer 4's mask, so all three views have
    // to agree. Layer 8 shows that only the one bit was cleared.
    matrix.SetCollides(4, 9, false);
    EXPECT_FALSE(matrix.Collides(9, 4));
    EXPECT_FALSE(matrix.CollisionMask(4).Contains(9));
    EXPECT_TRUE(matrix.CollisionMask(4).Contains(8));
    // The write to layer 40 is dropped. Reading that layer gives false even though a new matrix
    // lets valid layers collide, and layer 31, the last valid one, is untouched.
    matrix.SetCollides(40, 1, false);
    EXPECT_FALSE(matrix.Collides(40, 1));
    EXPECT_TRUE(matrix.Collides(31, 1));
    matrix.SetCollides(9, 4, true);
    EXPECT_TRUE(matrix.Collides(4, 9));
}

}  // namespace

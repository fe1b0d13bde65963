// Level-design placing, the authoring paths of bundle sources and the configuration-record loaders.
#include <gtest/gtest.h>

#include "content/GameUtils.h"
#include "content/LevelDesignAB.h"
#include "content/RemoteSprite.h"
#include "data/DBHelper.h"
#include "data/tables/WeaponTables.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/AppTestEnv.h"
#include "game/content/LoopbackServer.h"
#include "hero/HeroClass.h"
#include "hero/HeroModel.h"
#include "weapons/WeaponModel.h"

namespace {

// Fixture without set-up of its own, so the database is opened only in the test that needs it,
// through OpenDb. SaveWeapons then fills the weapon table that GameUtils::LoadDefaultWeapon is
// asked to search.
class DevToolsAndConfigsTest : public apptest::AppTest {
protected:
    // Numbers the rows from 1 in the order of the codes and uses the same number for id and
    // weaponId, so {"Sniper", "Default"} would become rows 1 and 2. Call it after OpenDb.
    void SaveWeapons(const std::vector<std::string>& nameCodes) {
        RowList<DBWeaponConfig> rows;
        int id = 0;
        for (const std::string& code : nameCodes) {
            auto row = std::make_shared<DBWeaponConfig>();
            row->id = row->weaponId = ++id;
            row->name_code = code;
            rows.push_back(row);
        }
        DBHelper::SaveWeaponConfigs(&rows);
    }
};

TEST_F(DevToolsAndConfigsTest, BundleSourcePathsCarryTheirExtension) {
    using namespace ResAssetBundlePaths;
    // Pairs each path function with its full result for the same input. The prefix
    // "Assets/ResAssetBundle/" is shared and only the extension differs, so a swapped extension
    // shows up as one failing row.
    const struct {
        std::string (*fn)(const std::string&);
        const char* expected;
    } cases[] = {
        {GetResAssetBundlePathPrefab, "Assets/ResAssetBundle/ui/Popup.prefab"},
        {GetResAssetBundlePathImagePNG, "Assets/ResAssetBundle/ui/Popup.png"},
        {GetResAssetBundlePathImageJPG, "Assets/ResAssetBundle/ui/Popup.jpg"},
        {GetResAssetBundlePathAudioMP3, "Assets/ResAssetBundle/ui/Popup.mp3"},
        {GetResAssetBundlePathAudioWAV, "Assets/ResAssetBundle/ui/Popup.wav"},
        {GetResAssetBundlePathAudioOGG, "Assets/ResAssetBundle/ui/Popup.ogg"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn("ui/Popup"), c.expected);
}

TEST_F(DevToolsAndConfigsTest, LevelDesignWithoutBundlesPlacesNothing) {
    auto* tool = engine::GameObject::Create("Tool")->AddComponent<LevelDesignAB>();
    EXPECT_EQ(tool->m_Act, 1);
    EXPECT_EQ(tool->m_Mission, 1);
    engine::GameObject* old = engine::GameObject::Create("OldMap");
    tool->m_Map = old;
    // The handle tells whether the object still exists. A plain pointer would dangle after the
    // removal and could not be tested.
    engine::Handle<engine::GameObject> oldHandle(old);
    tool->TestLoadMap();
    // One frame runs before the checks, so the test holds whether the old map goes at once or at
    // the end of the frame.
    Step(0.02f);
    EXPECT_FALSE(oldHandle);  // the map placed last is removed
    EXPECT_FALSE(tool->m_Map);
    EXPECT_TRUE(LogContains("LevelDesignAB: no map for StoryMode act 1 mission 1"));
}

TEST_F(DevToolsAndConfigsTest, PenguinJetIsAFreshShipModel) {
    auto jet = GameUtils::CreatePenguinJetModel();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->m_HeroClass, HeroClass::Ship);
    EXPECT_EQ(jet->m_Name, "PenguinJet");
    EXPECT_EQ(jet->m_NameCode, "PenguinJet");
    // A default-built HeroModel supplies the expected id, so the test does not fix its value and
    // only demands that the jet leaves it unset.
    EXPECT_EQ(jet->m_HeroConfigId, HeroModel().m_HeroConfigId);
    // The first jet is still held here, so a different pointer proves that a second object was
    // built. A caller may therefore change its jet without affecting another one.
    EXPECT_NE(GameUtils::CreatePenguinJetModel(), jet);
}

TEST_F(DevToolsAndConfigsTest, DefaultWeaponLookupOrder) {
    OpenDb();
    // One row for each way a lookup can succeed: the bare class name, the name with "default_" in
    // front, and the general "Default" row.
    SaveWeapons({"Sniper", "default_Rifle", "Default"});
    const struct {
        std::shared_ptr<WeaponModel> got;
        const char* expected;
    } cases[] = {
        {GameUtils::LoadDefaultWeapon(HeroClass::Sniper), "Sniper"},
        {GameUtils::LoadDefaultWeapon(std::string("Rifle")), "default_Rifle"},
        {GameUtils::LoadDefaultWeapon(std::string("Laser")), "Default"},  // no own default
    };
    // The table has already run the lookups while it was being built. The ASSERT comes first
    // because the next line dereferences the model.
    for (const auto& c : cases) {
        ASSERT_NE(c.got, nullptr) << c.expected;
        EXPECT_EQ(c.got->m_NameCode, c.expected);
    }
    // Neither in the database nor built in: nothing, with an error naming the path.
    EXPECT_EQ(GameUtils::LoadDefaultWeapon(HeroClass::Tanker), nullptr);
    // The "Default" row is still stored at this point, yet the overload taking a HeroClass does
    // not settle for it when Tanker has no row. Only the string overload is expected to reach that
    // row, as "Laser" does above.
    EXPECT_TRUE(LogContains("Config/Weapons/Default/Tanker"));
}

// Runs RemoteSprite against a real HTTP server that lives as long as one test, so bodies and
// request counts never carry over to the next.
class RemoteSpriteTest : public apptest::AppTest {
protected:
    // Gives the object a renderer with no sprite before adding RemoteSprite. The url is set before
    // the test steps any frame, so the component must not need it while it is being added.
    RemoteSprite* MakeSprite(const std::string& url) {
        engine::GameObject* object = engine::GameObject::Create("Banner");
        object->AddComponent<engine::SpriteRenderer>();
        auto* remote = object->AddComponent<RemoteSprite>();
        remote->url = url;
        return remote;
    }
    LoopbackServer server;
};

TEST_F(RemoteSpriteTest, ShowsTheWholeDownloadedPicture) {
    server.Serve("/images/banner.png", apptest::MakePng(40, 20));
    RemoteSprite* remote = MakeSprite(server.Base() + "/images/banner.png");
    // Frames have to be stepped for the download to be noticed. The limit turns a download that
    // never ends into a failure instead of a hang.
    ASSERT_TRUE(StepUntil([&] { return remote->IsLoaded(); }, 200));
    auto sprite = remote->GetGameObject()->GetComponent<engine::SpriteRenderer>()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 40, 20}));  // nothing cropped
    EXPECT_EQ(sprite->pivot, engine::Vec2(0.5f, 0.5f));
}

TEST_F(RemoteSpriteTest, MissingOrBrokenPicturesLeaveTheRendererAlone) {
    // This body arrives with a successful status and fails only as a picture, while missing.png
    // has no body registered and gets a 404. Both must end in the same logged failure.
    server.Serve("/images/broken.png", "not a picture");
    const std::string urls[] = {server.Base() + "/images/missing.png", server.Base() + "/images/broken.png"};
    for (const std::string& url : urls) {
        RemoteSprite* remote = MakeSprite(url);
        // Waits for the log line, since IsLoaded stays false both during a download and after a
        // failed one. The result is not used here because the next line makes the same check and
        // reports it.
        StepUntil([&] { return LogContains("RemoteSprite: download failed " + url); }, 200);
        EXPECT_TRUE(LogContains("RemoteSprite: download failed " + url));
        EXPECT_FALSE(remote->IsLoaded());
        EXPECT_EQ(remote->GetGameObject()->GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr);
    }
}

}  // namespace

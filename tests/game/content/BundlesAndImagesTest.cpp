// Bundle download, caching, version fallback and checksum refusal; the remote-image cache.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GamePlayerPrefs.h"
#include "content/AssetBundleManager.h"
#include "content/BundleArchive.h"
#include "content/GameUtils.h"
#include "content/RemoteImage.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Hash.h"
#include "engine/ui/Graphic.h"
#include "game/app/AppTestEnv.h"
#include "game/content/LoopbackServer.h"

namespace {

std::string PathOfUrl(const std::string& url) {
    return url.substr(url.find('/', std::string("http://").size()));
}

class BundleTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        OpenDb();
        // Has to come before any URL is built, because the server's host and port become part of
        // each bundle URL.
        AssetBundleManager::SetBundleServer(server.HostAndPort());
        manager = AssetBundleManager::getInstance();
    }
    // Publishes a bundle holding one UI template at `version`; answers its archive.
    std::string Publish(const std::string& name, int version, const std::string& templateName,
                        const std::string& checksumOverride = "") {
        // The archive holds a single file named after the template: "PopupV3" is packed as
        // PopupV3.json with that same name inside.
        const std::string archive =
            BundleArchive::Pack({{templateName + ".json", "{\"name\": \"" + templateName + "\"}"}});
        const std::string url = AssetBundleManager::GetAssetBundleURL(name, "", version);
        server.Serve(PathOfUrl(url), archive);
        // Size and hash are taken from the real archive, so the manifest matches by default. With
        // an override only the hash is wrong, which leaves the checksum as the sole reason for a
        // refusal.
        BundleManifest manifest{name, version, static_cast<int64_t>(archive.size()),
                                checksumOverride.empty() ? engine::Sha256Hex(archive) : checksumOverride};
        server.Serve(PathOfUrl(url) + ".manifest", BundleArchive::WriteManifest(manifest));
        return archive;
    }
    // Loads one record through the sequential download; answers whether it completed.
    bool Download(const std::shared_ptr<AssetBundleModel>& record, bool& failed) {
        // The download call below receives only a name, so the record must be listed under it
        // first. Assigning replaces an earlier record of that name, which is how a test moves "ui"
        // from version 2 to 3.
        manager->m_ListAB[record->m_Name] = record;
        bool done = false;
        failed = false;
        manager->StartDownloadSingleBundle(
            record->m_Name, [&](const BundleRequest*) { failed = true; }, [&] { done = true; });
        // A failure ends the wait as well, so a refused download does not have to run into the
        // step limit.
        StepUntil([&] { return done || failed; });
        return done;
    }
    // A member, so it outlives the test body. Each test gets its own fixture object and with it a
    // new server whose request counts start from nothing.
    LoopbackServer server;
    AssetBundleManager* manager = nullptr;
};

TEST_F(BundleTest, UrlsFollowTheirFormat) {
    const std::string base = "http://" + server.HostAndPort() + "/cdn/assets/v_39/v_39_3/Android";
    EXPECT_EQ(AssetBundleManager::GetAssetBundleURL("ui", "", 3), base + "/ui");
    // The group becomes a folder and the hero's name is lowercased: "Kestrun" in group "hero" ends
    // in /hero/kestrun, while an empty group adds no folder at all.
    EXPECT_EQ(AssetBundleModel(AssetBundleManager::GetBundleNameHero("Kestrun"), "hero", 3).m_URL,
              base + "/hero/kestrun");
    EXPECT_FALSE(AssetBundleManager::CheckNeedDownloadAssets());
    // "Survival" uses only the last number, 2. The unlisted name "Other" takes the Story form,
    // which keeps both numbers.
    EXPECT_EQ(AssetBundleManager::MapObjectName("Survival", 4, 2), "Survival_2");
    EXPECT_EQ(AssetBundleManager::MapObjectName("Other", 4, 2), "Story_4_2");
}

TEST_F(BundleTest, DownloadCachesAndServesItsAssetsThenLoadsFromTheCache) {
    Publish("ui", 2, "PopupFromBundle");
    auto record = std::make_shared<AssetBundleModel>("ui", "", 2);
    bool failed = false;
    ASSERT_TRUE(Download(record, failed));
    EXPECT_TRUE(manager->IsAssetLoaded("ui"));
    EXPECT_EQ(record->GetLastAvailableVersionCode(), 2);
    EXPECT_TRUE(record->IsCached());
    // The test writes no local file at the second path, so the template can only come from the
    // downloaded bundle.
    auto found = GameUtils::LoadPrefabUI("PopupFromBundle", "Prefabs/UI/Nothing");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetName(), "PopupFromBundle");

    const int before = server.Requests(PathOfUrl(record->m_URL));
    // A new record with the same name and version, so the hit rests on what was cached and not on
    // state kept in the first record.
    auto again = std::make_shared<AssetBundleModel>("ui", "", 2);
    ASSERT_TRUE(Download(again, failed));
    EXPECT_EQ(server.Requests(PathOfUrl(record->m_URL)), before);  // served from the cache

    auto raised = std::make_shared<AssetBundleModel>("ui", "", 3);
    Publish("ui", 3, "PopupV3");
    ASSERT_TRUE(Download(raised, failed));
    // The first record still describes version 2, so its CacheFolder is the old folder, which
    // loading version 3 has removed.
    EXPECT_FALSE(std::filesystem::exists(record->CacheFolder()));  // older versions cleared
    EXPECT_NE(GameUtils::LoadPrefabUI("PopupV3", "x"), nullptr);
}

TEST_F(BundleTest, AChecksumMismatchIsRefusedAndNotCached) {
    // 64 characters is the length of a SHA-256 in hex, so the checksum has the right form and
    // fails purely on its value.
    Publish("ui", 1, "Tampered", std::string(64, 'a'));
    auto record = std::make_shared<AssetBundleModel>("ui", "", 1);
    bool failed = false;
    EXPECT_FALSE(Download(record, failed));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(manager->IsAssetLoaded("ui"));
    EXPECT_FALSE(std::filesystem::exists(record->CacheFolder()));
    EXPECT_TRUE(LogContains("Bundle ui refused: its SHA-256 does not match the manifest"));
    EXPECT_EQ(GameUtils::LoadPrefabUI("Tampered", "Prefabs/UI/Nothing"), nullptr);
}

TEST_F(BundleTest, AMissingVersionFallsBackToTheLastOneThatLoadedUnlessForced) {
    Publish("ui", 3, "PopupV3");
    auto old = std::make_shared<AssetBundleModel>("ui", "", 3);
    bool failed = false;
    ASSERT_TRUE(Download(old, failed));

    auto wanted = std::make_shared<AssetBundleModel>("ui", "", 5);  // not on the server
    ASSERT_TRUE(Download(wanted, failed));
    // The fallback rewrites the record itself: the version goes from 5 to 3 and the URL moves to
    // the version 3 folder, so callers must read both again after the download.
    EXPECT_EQ(wanted->m_VersionCode, 3);
    EXPECT_NE(wanted->m_URL.find("/v_39_3/"), std::string::npos);

    auto forced = std::make_shared<AssetBundleModel>("ui", "", 6);
    // Version 3 loaded earlier in this test and could serve again; the flag is what turns the
    // missing version 6 into a failure. The record then keeps the version it asked for.
    manager->IS_FORCE_UPDATE = true;
    EXPECT_FALSE(Download(forced, failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(forced->m_VersionCode, 6);
}

TEST_F(BundleTest, ArchivesRefuseUnsafePathsAndBrokenSizes) {
    std::string error;
    // The ordinary nested path is the control. Pack accepts the two bad paths that follow, so the
    // check being tested is the one in Unpack.
    EXPECT_TRUE(BundleArchive::Unpack(BundleArchive::Pack({{"a/b.json", "{}"}}), error));
    EXPECT_FALSE(BundleArchive::Unpack(BundleArchive::Pack({{"../evil.json", "{}"}}), error));
    EXPECT_FALSE(BundleArchive::Unpack(BundleArchive::Pack({{"/abs.json", "{}"}}), error));
    // The entry claims 999 bytes while only the two of "{}" follow, so the size has to be checked
    // against what is left.
    EXPECT_FALSE(BundleArchive::Unpack("RQAB1\nx.json\n999\n{}", error));
    EXPECT_FALSE(BundleArchive::Unpack("not an archive", error));
    EXPECT_FALSE(BundleArchive::ReadManifest("{\"size\": 3}"));
}

class RemoteImageTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The endpoint is static and each test has its own server, so it is set anew every time,
        // before any picture is requested.
        Utils::ImageCacheLoader::ASSETS_ENDPOINT = server.Base();
        image = engine::GameObject::Create("Img")->AddComponent<RemoteImage>();
    }
    std::string Url(const std::string& name) { return server.Base() + "/images/" + name; }
    // Backdates the cached file instead of waiting. It works because freshness is judged by the
    // file's last write time, and it needs the file to exist, so a load must have succeeded first.
    void SetAge(const std::string& url, double hours) {
        // The hours are a double, and a chrono conversion from floating point to whole clock ticks
        // has to be spelled out with duration_cast.
        const auto when = std::filesystem::file_time_type::clock::now() -
                          std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                              std::chrono::duration<double, std::ratio<3600>>(hours));
        std::filesystem::last_write_time(Utils::ImageCacheLoader::CachePath(url), when);
    }
    // Loads and waits for the callback; answers its value, or nullopt when none came.
    std::optional<bool> Load(const std::string& url) {
        // Keeps "no callback" apart from "called with false": an expected false is not met by a
        // load that never answered.
        std::optional<bool> result;
        image->LoadImageFromURL(url, 0, [&](bool ok) { result = ok; });
        StepUntil([&] { return result.has_value(); }, 200);
        return result;
    }
    LoopbackServer server;
    RemoteImage* image = nullptr;
};

TEST_F(RemoteImageTest, CacheIsFreshFor48Hours) {
    const std::string url = Url("shop/a.png");
    server.Serve(PathOfUrl(url), apptest::MakePng(12, 8));
    ASSERT_EQ(Load(url), true);
    EXPECT_EQ(server.Requests(PathOfUrl(url)), 1);
    ASSERT_NE(image->m_Img, nullptr);
    EXPECT_EQ(image->m_Img->rect.w, 12);  // the whole picture, nothing cropped
    EXPECT_EQ(image->m_Img->rect.h, 8);

    SetAge(url, 47);
    EXPECT_EQ(Load(url), true);
    EXPECT_EQ(server.Requests(PathOfUrl(url)), 1);
    // By the time the loader looks, the file is slightly older than 48 hours, so it is fetched
    // again and the count goes from 1 to 2. At 47 hours the count stayed at 1.
    SetAge(url, 48);
    EXPECT_EQ(Load(url), true);
    EXPECT_EQ(server.Requests(PathOfUrl(url)), 2);
    EXPECT_TRUE(Utils::ImageCacheLoader::IsCacheFresh(url));  // rewritten
}

TEST_F(RemoteImageTest, NarrowOrBrokenPicturesAreRefusedAndNotCached) {
    // The first body is a valid PNG, so only its width of 10 can refuse it; the 12 wide picture in
    // the test above is accepted. The second fails at decoding.
    const struct {
        const char* name;
        std::string body;
    } cases[] = {{"narrow.png", apptest::MakePng(10, 8)}, {"text.png", "not a picture"}};
    for (const auto& c : cases) {
        const std::string url = Url(c.name);
        server.Serve(PathOfUrl(url), c.body);
        EXPECT_EQ(Load(url), false) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Utils::ImageCacheLoader::CachePath(url))) << c.name;
    }
    // An empty URL and a missing file still answer through the callback, so a caller is not left
    // waiting.
    EXPECT_EQ(Load(""), false);
    EXPECT_EQ(Load(Url("absent.png")), false);
}

TEST_F(RemoteImageTest, OnlyTheLatestUrlIsShownButBothAreCached) {
    const std::string a = Url("a.png"), b = Url("b.png");
    server.Serve(PathOfUrl(a), apptest::MakePng(20, 5));
    server.Serve(PathOfUrl(b), apptest::MakePng(30, 5));
    int calls = 0;
    image->LoadImageFromURL(a, 0, [&](bool) { ++calls; });
    image->LoadImageFromURL(b, 0, [&](bool) { ++calls; });
    // The second load does not cancel the first download, so both cache files are awaited. The
    // callback is part of the condition because a file may appear before it runs.
    StepUntil([&] {
        return std::filesystem::exists(Utils::ImageCacheLoader::CachePath(a)) &&
               std::filesystem::exists(Utils::ImageCacheLoader::CachePath(b)) && calls > 0;
    });
    // Gives a late callback for the first URL time to arrive; without these steps a count of 1
    // could be read too early.
    Step(0.2f);
    ASSERT_NE(image->m_Img, nullptr);
    EXPECT_EQ(image->m_Img->rect.w, 30);
    EXPECT_EQ(calls, 1);
}

TEST_F(RemoteImageTest, TheUiImageBesideItShowsTheLocalOrDownloadedPicture) {
    auto* ui = image->GetGameObject()->AddComponent<engine::Image>();
    const std::string url = Url("shop/b.png");
    server.Serve(PathOfUrl(url), apptest::MakePng(20, 6));
    ASSERT_EQ(Load(url), true);
    ASSERT_NE(ui->GetSprite(), nullptr);
    EXPECT_EQ(ui->GetSprite()->rect.w, 20);

    // The widths differ, 20 downloaded and 5 local, so the sprite's width shows which picture is
    // up. At 5 it is also narrower than the 10 refused from the server: the width limit does not
    // stop local pictures.
    WriteAsset("Images/Shop/shield.png", apptest::MakePng(5, 5));
    GameUtils::LoadImageOrUrl(image->GetGameObject(), "shield", "Images/Shop/shield", Url("shop/shield.png"),
                              nullptr, nullptr);
    ASSERT_NE(ui->GetSprite(), nullptr);
    EXPECT_EQ(ui->GetSprite()->rect.w, 5);
}

TEST_F(RemoteImageTest, LocalPictureWinsWithoutARequestAndTheFirstRunCacheRunsOnce) {
    WriteAsset("Images/Shop/sword.png", apptest::MakePng(4, 4));
    std::optional<bool> result;
    GameUtils::LoadImageOrUrl(image->GetGameObject(), "sword", "Images/Shop/sword", Url("shop/sword.png"),
                              nullptr, [&](bool ok) { result = ok; });
    // Checked without stepping: for a local picture the callback runs inside the LoadImageOrUrl
    // call itself.
    EXPECT_EQ(result, true);
    EXPECT_EQ(server.TotalRequests(), 0);

    GameUI::ImageCacheMgr::LoadCache();
    StepUntil([&] { return server.TotalRequests() == 2; });
    EXPECT_EQ(server.TotalRequests(), 2);
    GameUI::ImageCacheMgr::LoadCache();
    // Steps on before counting, so that a request started by the second LoadCache would have time
    // to reach the server and show up as more than 2.
    Step(0.2f);
    EXPECT_EQ(server.TotalRequests(), 2);
}

}  // namespace

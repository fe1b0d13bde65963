// The perk offers with their shipped templates over a standing hero in the play scene: freezing the hero,
// the first level up's pair, taking a perk, the angel's claim-all and its price, the hidden advert perk and
// the spin of a row.
#include <filesystem>

#include "PerkRunFixture.h"
#include "data/tables/DBGameData.h"
#include "game/hero/HeroFixture.h"
#include "perks/ItemPerk.h"
#include "perks/PerkComponents.h"
#include "perks/PopupPerk.h"
#include "perks/UIApplyPerkInGame.h"
#include "engine/core/SceneManager.h"
#include "run/RoomModel.h"
#include "run/SceneStoryMode.h"
#include "app/GamePlayerPrefs.h"

namespace perktest {
namespace {

// Plays offers on a real hero body in the play scene, using the game's own templates. Tests load a
// perk table, show a popup, let the spins end and then click an item, because clicks are ignored
// while the item spins.
class PerkPopupTest : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        RegisterRunComponents();
        RegisterPerkComponents();
        // The shipped folders are copied into the test's assets folder before any popup is
        // requested, since the popups are built from these templates.
        for (const char* folder : {"Prefabs/UI/InGame", "Prefabs/UI/Perk", "Images/Perk", "Config/Perk", "Sprites/UI"})
            CopyShipped(folder);
        m_Env.SetUp();
        engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
        m_Hero = StandingHero();
        // Offers find the hero through this field, and without it they do not open.
        InGameManager::getInstance()->m_Hero = m_Hero;
        auto gameData = std::make_shared<DBGameData>();
        gameData->data = std::make_shared<DBUserProperty>();
        // Level 1 is below the level at which the angel's claim-all appears, so a test that wants
        // it raises the level itself.
        gameData->level = 1;
        DBHelper::ReplaceGameData(gameData);
    }

    void TearDown() override {
        m_Env.TearDown();
        HeroTest::TearDown();
    }

    void CopyShipped(const std::string& folder) {
        const auto from = std::filesystem::path(GAME_ASSETS_DIR) / folder;
        const auto to = m_Dir / "assets" / folder;
        std::filesystem::create_directories(to);
        // Recursive copying brings the subfolders along, and overwriting lets a file already
        // placed by the base fixture be replaced without an error.
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive |
                                            std::filesystem::copy_options::overwrite_existing);
    }

    // The rows must be stored before the run loads them, and the reset comes in between so that
    // perks held earlier do not affect which ones can be selected.
    GameDataManager& Load(const std::vector<PerkRow>& perks) {
        SeedPerks(perks);
        GameDataManager& run = *GameDataManager::getInstance();
        run.ResetPerks();
        run.LoadAllPerksData();
        return run;
    }

    static std::vector<std::string> Offered(const PopupPerk& popup) { return Codes(popup.m_ListPerks); }

    // Lets every spin of the row end (they run in real time).
    static void EndSpins() { Seconds(3.0f); }

    HeroController* m_Hero = nullptr;
    PerkTestEnv m_Env;
};

// Follows one offer from opening to closing. Taking a perk has to reach the run's list, the hero's
// list and the selection callback with the same code, and the hide callback must run exactly once.
TEST_F(PerkPopupTest, AnOfferFreezesTheHeroAndTakingAPerkAppliesItAndHandsControlBack) {
    GameDataManager& run = Load({{"A", 1}, {"B", 1}, {"C", 1}});
    // A stored 0 is what the first level up leaves behind once its fixed pair has been offered, so
    // that pair plays no part here.
    GamePlayerPrefs::SetFloat(PopupPerkLevelUp::kPrefFirstLevelUp, 0);
    PopupPerkStart* popup = PopupPerkStart::getInstance();
    ASSERT_TRUE(popup);
    int hidden = 0;
    std::vector<std::string> selected;
    popup->Show(nullptr, [&] { ++hidden; }, [&](const std::shared_ptr<PerkModel>& p) { selected.push_back(p->m_NameCode); });
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_TRUE(InGameManager::IS_SHOWING_POPUP_PERK);
    // The hero is held by making its body static, which physics does not move. It has to become
    // dynamic again on closing, or the hero would stay stuck.
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Static);
    EXPECT_EQ(popup->m_ListItemPerks.size(), 3u);
    EndSpins();

    ItemPerk* first = popup->m_ListItemPerks.front().Get();
    // The code is copied before the click, because the click closes the popup and its items may
    // not outlive that.
    const std::string taken = first->m_PerkData->m_NameCode;
    first->OnClickPerk();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(InGameManager::IS_SHOWING_POPUP_PERK);
    EXPECT_EQ(m_Hero->m_RigidBody->bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(selected, (std::vector<std::string>{taken}));
    EXPECT_EQ(Codes(run.m_ListPerks), (std::vector<std::string>{taken}));
    EXPECT_EQ(Codes(m_Hero->m_ListPerks), (std::vector<std::string>{taken}));
    // Stacking 1: the taken perk leaves the selectable list at once.
    for (const auto& code : Codes(run.m_ListAllPerksCanSelect)) EXPECT_NE(code, taken);
    ASSERT_TRUE(UIApplyPerkInGame::instance);
    EXPECT_TRUE(UIApplyPerkInGame::instance->GetGameObject()->activeSelf());
}

// The banner of a perk just taken belongs to the play screen: when the run is left while it shows (the
// pause freezes its animation, then the player quits), it does not come up over the next screen.
TEST_F(PerkPopupTest, ThePerkBannerDoesNotFollowThePlayerOutOfTheRun) {
    Load({{"A", 1}, {"B", 1}, {"C", 1}});
    GamePlayerPrefs::SetFloat(PopupPerkLevelUp::kPrefFirstLevelUp, 0);
    PopupPerkStart* popup = PopupPerkStart::getInstance();
    ASSERT_TRUE(popup);
    popup->Show(nullptr, nullptr, nullptr);
    EndSpins();
    popup->m_ListItemPerks.front()->OnClickPerk();
    ASSERT_TRUE(UIApplyPerkInGame::instance);
    engine::GameObject* banner = UIApplyPerkInGame::instance->GetGameObject();
    ASSERT_TRUE(banner->activeSelf());
    // Stopping time keeps the banner's animation from finishing and hiding the banner by itself,
    // so only leaving the scene can do it.
    engine::Time::SetTimeScale(0);
    WriteEmptyScene("Other");
    engine::SceneManager::Instance().LoadSceneAsync("Other");
    // Time runs again before the frames below, in which the asynchronous load completes.
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 6; ++i) engine::Engine::Instance().Frame(0.02f);
    ASSERT_TRUE(UIApplyPerkInGame::instance) << "the banner outlives the scene, hidden";
    EXPECT_FALSE(banner->activeSelf());
}

// A hero that fell into a chasm as the room's last enemy died waits for its respawn while the offer is
// open; taking a perk brings it back at its respawn point, not controllable inside the pit.
TEST_F(PerkPopupTest, AHeroRespawningWhenTheOfferOpensComesBackAtItsRespawnPoint) {
    Load({{"A", 1}, {"B", 1}, {"C", 1}});
    GamePlayerPrefs::SetFloat(PopupPerkLevelUp::kPrefFirstLevelUp, 0);
    // The respawn point is at x = 2 and the hero is then moved to x = 6 below the ground, so the
    // final position shows which of the two was used.
    m_Hero->SetRespawnPos(2, 1, 0, true);
    m_Hero->GetTransform()->SetPosition({6, -1.2f, 0});
    m_Hero->DoRespawn(1.5f, false, false);
    PopupPerkStart* popup = PopupPerkStart::getInstance();
    ASSERT_TRUE(popup);
    popup->Show(nullptr, nullptr, nullptr);
    // A pending respawn must not keep the offer from opening.
    ASSERT_TRUE(popup->IsShowing());
    EndSpins();
    popup->m_ListItemPerks.front().Get()->OnClickPerk();
    ASSERT_FALSE(popup->IsShowing());

    // The waiting flag, control and physics simulation have to recover together. Control without
    // the respawn would leave the player steering a hero inside the pit.
    EXPECT_FALSE(m_Hero->m_WaitRespawn);
    EXPECT_TRUE(m_Hero->m_CanControl);
    EXPECT_TRUE(m_Hero->m_RigidBody->simulated());
    EXPECT_NEAR(m_Hero->GetTransform()->GetPosition().x, 2, 0.01f);
    EXPECT_GT(m_Hero->GetTransform()->GetPosition().y, 0);
}

TEST_F(PerkPopupTest, NoHeroNoOffer) {
    Load({{"A"}, {"B"}});
    InGameManager::getInstance()->m_Hero = nullptr;
    engine::Destroy(m_Hero->GetGameObject());
    // The hero is removed both from the manager and from the scene, and the step lets the
    // destruction take effect before the offer is requested.
    Step();
    PopupPerkStart* popup = PopupPerkStart::getInstance();
    popup->Show(nullptr, nullptr, nullptr);
    EXPECT_FALSE(popup->IsShowing());
    // The flag has to stay false as well, since no popup would be there to clear it later.
    EXPECT_FALSE(InGameManager::IS_SHOWING_POPUP_PERK);
}

TEST_F(PerkPopupTest, FirstLevelUpOffersTheMultiBulletPairOnceThenDraws) {
    // The table has no row for the double barrel: its built-in asset stands in.
    Load({{"PerkMultiShot", 2, "", "", false}, {"A"}, {"B"}, {"C"}});
    PopupPerkLevelUp* popup = PopupPerkLevelUp::getInstance();
    ASSERT_TRUE(popup);
    popup->m_NumberPerk = 3;
    popup->Show(nullptr, nullptr, nullptr);
    auto offered = Offered(*popup);
    // The fixed pair fills the first two of three places and a drawn perk takes the last.
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], "PerkDoubleBarrel");
    EXPECT_EQ(offered[1], "PerkMultiShot");
    EXPECT_TRUE(popup->isFirstLevelUp);
    // Reading with a default of 1 proves that a 0 was really stored and that the pair is spent.
    EXPECT_FLOAT_EQ(GamePlayerPrefs::GetFloat(PopupPerkLevelUp::kPrefFirstLevelUp, 1), 0);

    // The multi-shot row is not in the level-up pool and the double barrel has no row, so an
    // ordinary draw can't bring either of them back.
    popup->ReRoll();
    for (const auto& code : Offered(*popup)) {
        EXPECT_NE(code, "PerkDoubleBarrel");
        EXPECT_NE(code, "PerkMultiShot");
    }
    EXPECT_EQ(popup->m_CountReRoll, 1);
}

// The heal perk has no pool flag at all, yet it appears in the second place, so the angel puts it
// there itself and does not draw it.
TEST_F(PerkPopupTest, AngelClaimAllHasItsLevelAndPriceAndRefreshesTheLists) {
    GameDataManager& run = Load({{"G1", 1, "", "", false, true}, {"G2", 1, "", "", false, true},
                                 {"G3", 1, "", "", false, true}, {"PerkHeal", 99, "", "", false, false}});
    PopupPerkAngel* popup = PopupPerkAngel::getInstance();
    ASSERT_TRUE(popup);
    popup->m_NumberPerk = 3;
    popup->Show(nullptr, nullptr, nullptr);
    EXPECT_FALSE(popup->btnClaimAdRight->activeSelf());
    EXPECT_FALSE(popup->btnClaimRubyRight->activeSelf());
    EXPECT_EQ(Offered(*popup)[1], "PerkHeal");
    popup->Hide();

    // The level is changed on the shared game data, and the popup must be shown again because the
    // buttons are set on opening.
    DBHelper::GetGameData()->level = 4;
    popup->Show(nullptr, nullptr, nullptr);
    EXPECT_TRUE(popup->btnClaimAdRight->activeSelf());
    EXPECT_FALSE(popup->btnClaimRubyRight->activeSelf());
    EXPECT_EQ(popup->ruby_require, 5);
    EXPECT_EQ(popup->txtRuby->GetText(), "5");
    // The price grows with the number of re-rolls: 5 without one and 15 after the first.
    // UpdatePrice is called by hand because the counter is set directly here.
    popup->m_CountReRoll = 1;
    popup->UpdatePrice();
    EXPECT_EQ(popup->ruby_require, 15);

    int hidden = 0;
    // Show was given no callbacks, so the hide handler is put in place directly.
    popup->m_OnHide = [&] { ++hidden; };
    // The offer is copied first, since claiming closes the popup and changes the lists it was
    // drawn from.
    const auto claimed = Offered(*popup);
    popup->ClaimAllPerks();
    EXPECT_EQ(Sorted(Codes(run.m_ListPerks)), Sorted(claimed));
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup->IsShowing());
    // The claimed perks are at full stack (except the heal): they left the selectable list.
    for (const auto& code : Codes(run.m_ListAllPerksCanSelect))
        EXPECT_TRUE(code == "PerkHeal" || std::find(claimed.begin(), claimed.end(), code) == claimed.end()) << code;
}

TEST_F(PerkPopupTest, ClaimAllByRubyChargesThePriceOrChangesNothing) {
    GameDataManager& run = Load({{"G1", 1, "", "", false, true}, {"G2", 1, "", "", false, true}});
    // The remote value 1 switches claim-all from the advert button to the ruby button, and the
    // changed defaults are handed over again before the popup opens.
    m_Env.remoteDefaults[MyFirebase::CLAIM_ALL_PERK_RUBY] = 1;
    MyFirebase::LocalRemoteConfig::SetDefaults(&m_Env.remoteDefaults);
    auto gameData = DBHelper::GetGameData();
    gameData->level = 5;
    // One ruby less than the price of 5, the closest balance that must still be refused.
    gameData->ruby = 4;
    PopupPerkAngel* popup = PopupPerkAngel::getInstance();
    popup->m_NumberPerk = 2;
    popup->Show(nullptr, nullptr, nullptr);
    EXPECT_TRUE(popup->btnClaimRubyRight->activeSelf());
    EXPECT_FALSE(popup->btnClaimAdRight->activeSelf());
    const auto offered = Offered(*popup);

    // A refused purchase must be complete in its refusal: the popup stays open with the same
    // perks, nothing is collected and the 4 rubies remain.
    popup->ClickClaimAllRuby();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(Offered(*popup), offered);
    EXPECT_TRUE(run.m_ListPerks.empty());
    EXPECT_EQ(DBHelper::GetGameData()->ruby, 4);

    DBHelper::GetGameData()->ruby = 20;
    popup->ClickClaimAllRuby();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(Sorted(Codes(run.m_ListPerks)), Sorted(offered));
    // 20 rubies less the price of 5 leaves 15, which also shows that the refused click charged
    // nothing.
    EXPECT_EQ(DBHelper::GetGameData()->ruby, 15);
}

TEST_F(PerkPopupTest, AdvertOfferHidesItsPerkUntilAnAdvertCompletes) {
    Load({{"A", 1, "", "", true, false, true}, {"B", 1, "", "", true, false, true}});
    PopupPerkAd* popup = PopupPerkAd::getInstance();
    ASSERT_TRUE(popup);
    popup->Show(nullptr, nullptr, nullptr);
    ASSERT_EQ(popup->m_ListItemPerks.size(), 1u);
    ItemPerk* item = popup->m_ListItemPerks.front().Get();
    EXPECT_TRUE(item->m_UnknowPerk);
    EXPECT_TRUE(item->m_UnknowHolder->activeSelf());
    // The hidden perk can't be taken by a tap, and the claim button stays away until the advert
    // has been completed.
    EXPECT_FALSE(item->m_CanClick);
    EXPECT_TRUE(popup->m_BtnWatchAd->activeSelf());
    EXPECT_TRUE(popup->m_BtnClose->activeSelf());
    EXPECT_FALSE(popup->m_BtnClaim->activeSelf());
    // The game's advert layer answers that no advert was shown: the offer stays as it was.
    const auto before = Offered(*popup);
    popup->ClickWatchAd();
    // A few frames give the advert layer's answer time to arrive, so the checks below do not pass
    // merely because it is still pending.
    Step(5);
    EXPECT_EQ(Offered(*popup), before);
    EXPECT_TRUE(item->m_UnknowPerk);
    EXPECT_TRUE(popup->m_BtnWatchAd->activeSelf());
}

TEST_F(PerkPopupTest, ARowSpinsOneAfterAnotherAndIgnoresTapsWhileSpinning) {
    Load({{"A"}, {"B"}, {"C"}});
    PopupPerkStart* popup = PopupPerkStart::getInstance();
    popup->m_NumberPerk = 3;
    popup->Show(nullptr, nullptr, nullptr);
    ASSERT_EQ(popup->m_ListItemPerks.size(), 3u);
    // Each item spins through ten more decoys than the one before, at 15 a second: 20, 30 and 40
    // decoys take about 1.33, 2 and 2.67 seconds. The row therefore stops from first to last, and
    // the 3 seconds of EndSpins cover the longest.
    const float expected[] = {20 / 15.0f, 30 / 15.0f, 40 / 15.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->m_ListItemPerks[i]->DecoyCount(), static_cast<int>(20 + 10 * i));
        EXPECT_NEAR(popup->m_ListItemPerks[i]->SpinSeconds(), expected[i], 1e-4);
    }
    Step(2);
    ItemPerk* first = popup->m_ListItemPerks.front().Get();
    ASSERT_TRUE(first->isSpinning);
    EXPECT_FALSE(popup->layoutBtn->activeSelf());
    // A tap during the spin must neither close the offer nor collect a perk, or the player could
    // take one before seeing it.
    first->OnClickPerk();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(GameDataManager::getInstance()->m_ListPerks.empty());

    // This lands between the end of the first spin at about 1.33 seconds and the end of the third
    // at about 2.67.
    Seconds(1.5f);
    EXPECT_FALSE(first->isSpinning);
    EXPECT_TRUE(popup->m_ListItemPerks[2]->isSpinning);
    EndSpins();
    // The buttons return only after the whole row has stopped, not when the first item does.
    EXPECT_TRUE(popup->layoutBtn->activeSelf());
    first->OnClickPerk();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(GameDataManager::getInstance()->m_ListPerks.size(), 1u);
}

TEST_F(PerkPopupTest, TheStartRoomsOfferOpensAMomentLaterAndTheRoomClearsWhenItCloses) {
    Load({{"A", 1}, {"B", 1}, {"C", 1}});
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    ASSERT_NE(scene, nullptr);
    scene->m_Hero = m_Hero;
    // Clearing a room makes the hero immortal, so this flag serves as the sign of a clear and has
    // to start false.
    m_Hero->IS_IMMORTAL = false;
    scene->OpenStartPerkOffer();
    // The instance is tested first because the popup may not have been created yet.
    EXPECT_FALSE(PopupPerkStart::instance && PopupPerkStart::instance->IsShowing());
    Seconds(0.1f);
    PopupPerkStart* popup = PopupPerkStart::instance.Get();
    ASSERT_TRUE(popup && popup->IsShowing());
    EXPECT_TRUE(InGameManager::IS_SHOWING_POPUP_PERK);
    EXPECT_FALSE(m_Hero->IS_IMMORTAL) << "the room is not cleared while the offer is open";
    EndSpins();
    popup->m_ListItemPerks.front()->OnClickPerk();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(m_Hero->IS_IMMORTAL) << "closing the offer clears the start room";
}

TEST_F(PerkPopupTest, AClearStillPendingWhenTheHeroLeavesTheRoomDoesNotClearTheNextOne) {
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    ASSERT_NE(scene, nullptr);
    GameDataManager& run = *GameDataManager::getInstance();
    // Two rooms are needed so that NextRoom has somewhere to go from index 0.
    run.m_ListRooms = {std::make_shared<RoomModel>(), std::make_shared<RoomModel>()};
    run.m_CurRoomIndex = 0;
    run.m_CurMission = run.m_ListRooms.front();
    scene->m_Hero = m_Hero;
    scene->m_CurMission = run.m_CurMission;
    // The last kill of a room already cleared by its items: its clear is due a moment later, by which
    // time the hero has gone through the open door.
    scene->m_TotalEnemies = 3;
    scene->m_KilledEnemies = 3;
    // With 3 of 3 enemies killed, this call schedules the clear for later and does not carry it
    // out at once.
    scene->UpdateEnemiesCount();
    scene->NextRoom();
    // Reset after the room change, so that only a clear arriving late from the old room could set
    // it again.
    m_Hero->IS_IMMORTAL = false;
    // The wait has to be longer than the delay of the pending clear, or the check would pass
    // before that clear was due.
    Seconds(0.4f);
    EXPECT_FALSE(m_Hero->IS_IMMORTAL) << "the next room was cleared before it started";
}

}  // namespace
}  // namespace perktest

// The progression screens played through their own buttons against the in-process stand-in: the
// loadout screen with the starter equipment (equip, unequip, upgrade with its refusals, scrap with its
// confirmation), the hero cards (unlock from shards, level-up, the evolve refusal, picking the hero the
// next run plays) and the talent screen (one purchase); each screen lies on a 16:9 screen without
// overlaps, back and Escape return Home, and device and stand-in agree on the balances afterwards.
#include "e2e/StandInGameTest.h"

#include <algorithm>

#include "app/GamePlayerPrefs.h"
#include "data/tables/DBPlayerEquipment.h"
#include "economy/PopupChestOpen.h"
#include "rules/OfflineLogic.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "engine/ui/Selectable.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "home/CurrencyPopups.h"
#include "home/tutorial/PopupTutorialMask.h"
#include "home/tutorial/TutorialMgr.h"
#include "home/tutorial/TutorialTrigger.h"
#include "progression/HeroUtils.h"
#include "net/NFTGameConfig.h"
#include "home/ui_kit/BasicSlotItem.h"
#include "home/ui_kit/SmallWidgets.h"
#include "home/ui_kit/TextFormat.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/ProgressionComponents.h"
#include "progression/equipment/EquipmentPopups.h"
#include "progression/equipment/EquipmentWidgets.h"
#include "progression/equipment/PanelFuse.h"
#include "progression/equipment/PowerUpPopups.h"
#include "progression/heroes/HeroPopups.h"
#include "progression/heroes/HeroSkeletonView.h"
#include "progression/heroes/PopupSkin.h"
#include "perks/ItemPerk.h"
#include "perks/PerkComponents.h"
#include "run_ui/PerkModel.h"
#include "run/GameDataManager.h"
#include "progression/equipment/SceneEquipment.h"
#include "progression/heroes/HeroWidgets.h"
#include "progression/heroes/SceneUpgrade.h"

namespace {

using namespace standin;

constexpr const char* kPlayer = "screen-device";

class ProgressionScreensTest : public StandInGameTest {
protected:
    std::string DirName() const override { return "rqm_progression_screens"; }

    void SetUp() override {
        StandInGameTest::SetUp();
        RegisterProgressionComponents();
        // The hero upgrade panel shows the hero's own perk in a perk cell.
        RegisterPerkComponents();
    }

    std::string ServerDb() const { return (m_Dir / "server.db").string(); }
    int64_t ServerGold() const { return GameDataOf(ServerDb(), kPlayer).value("gold", int64_t{-1}); }
    int64_t DeviceGold() const { return DBHelper::GetGameData()->gold; }
    json ServerMaterial(const std::string& code) const {
        json data = GameDataOf(ServerDb(), kPlayer);
        return data["data"]["material"].value(code, json(0));
    }

    static int MaterialOnDevice(const std::string& code) {
        auto data = DBHelper::GetGameData();
        if (!data || !data->data || !data->data->material) return 0;
        auto it = data->data->material->find(code);
        return it == data->data->material->end() ? 0 : it->second;
    }

    void Press(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        engine::Rect rect = object->GetComponent<engine::RectTransform>()->GetScreenRect();
        ClickAt(rect.Center());
        Settle();
    }
    void Press(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ClickAt(object->GetComponent<engine::RectTransform>()->GetScreenRect().Center());
        Settle();
    }
    void PressKey(engine::KeyCode key) {
        engine::Input::Instance().BeginFrame();
        engine::Input::Instance().InjectKeyDown(key);
        engine::Engine::Instance().Frame(kFrame);
        engine::Input::Instance().BeginFrame();
        engine::Input::Instance().InjectKeyUp(key);
        engine::Engine::Instance().Frame(kFrame);
    }
    // Until the server has answered and the screen has drawn what came back.
    void Settle() {
        StepUntil([] { return engine::HttpClient::PendingCount() == 0; }, 20);
        for (int i = 0; i < 20; ++i) Step();
    }
    void OpenFromHome(const std::string& button, const std::string& scene) {
        Press("HomeCanvas/SafeArea/Left/" + button);
        ASSERT_TRUE(StepUntil([&] { return m_Scenes.back() == scene; }, 20)) << button << " did not open " << scene;
        for (int i = 0; i < 40; ++i) Step();
    }
    void ExpectBackHome(const char* how) {
        ASSERT_TRUE(StepUntil([this] { return m_Scenes.back() == "Home"; }, 20)) << how << " did not return home";
        for (int i = 0; i < 30; ++i) Step();
    }

    // Every button and label on the screen, none covering another (parents and children apart), text
    // readable.
    void ExpectReadableLayout(engine::GameObject* root, const std::string& what) {
        SCOPED_TRACE(what);
        struct Element {
            engine::GameObject* object;
            engine::Rect rect;
        };
        std::vector<Element> found;
        auto add = [&](engine::Component* c) {
            engine::GameObject* o = c->GetGameObject();
            if (!o->activeInHierarchy()) return;
            engine::Rect r = o->GetComponent<engine::RectTransform>()->GetScreenRect();
            if (r.w * r.h >= 0.9f * kWidth * kHeight || r.w <= 0 || r.h <= 0) return;
            found.push_back({o, r});
        };
        for (auto* c : root->GetComponentsInChildren<engine::Selectable>(false)) add(c);
        for (auto* c : root->GetComponentsInChildren<engine::Text>(false))
            if (!c->GetText().empty()) add(c);
        ASSERT_FALSE(found.empty());
        auto ancestor = [](engine::GameObject* a, engine::GameObject* b) {
            for (engine::Transform* t = b->GetTransform()->GetParent(); t; t = t->GetParent())
                if (t->GetGameObject() == a) return true;
            return false;
        };
        for (const Element& e : found) {
            EXPECT_TRUE(e.rect.x >= -0.5f && e.rect.y >= -0.5f && e.rect.x + e.rect.w <= kWidth + 0.5f &&
                        e.rect.y + e.rect.h <= kHeight + 0.5f)
                << e.object->GetName() << " leaves the screen";
            if (auto* text = e.object->GetComponent<engine::Text>()) {
                EXPECT_GE(text->GetLaidOutFontSize(), 14) << e.object->GetName() << " is too small to read";
            }
        }
        for (size_t i = 0; i < found.size(); ++i)
            for (size_t j = i + 1; j < found.size(); ++j) {
                const Element& a = found[i];
                const Element& b = found[j];
                if (ancestor(a.object, b.object) || ancestor(b.object, a.object)) continue;
                float ox = std::min(a.rect.x + a.rect.w, b.rect.x + b.rect.w) - std::max(a.rect.x, b.rect.x);
                float oy = std::min(a.rect.y + a.rect.h, b.rect.y + b.rect.h) - std::max(a.rect.y, b.rect.y);
                EXPECT_FALSE(ox > 1 && oy > 1) << a.object->GetName() << " overlaps " << b.object->GetName();
            }
    }

    static BasicSlotItem* SlotCell(const std::string& slot) {
        engine::GameObject* holder = engine::GameObject::Find("EquipmentCanvas/SafeArea/Stage/" + slot);
        return holder ? holder->GetComponentInChildren<BasicSlotItem>(true) : nullptr;
    }
    static engine::GameObject* InventoryCellOf(const std::string& uid) {
        engine::GameObject* list = engine::GameObject::Find("EquipmentCanvas/SafeArea/Inventory/Items");
        if (!list) return nullptr;
        for (auto* cell : list->GetComponentsInChildren<BasicSlotItem>(false))
            if (cell->equipmentModel && cell->equipmentModel->m_Uid == uid) return cell->GetGameObject();
        return nullptr;
    }
    static PopupEquipmentDetail* Detail() {
        auto* popup = PopupEquipmentDetail::instance.Get();
        return popup && popup->GetGameObject()->activeInHierarchy() ? popup : nullptr;
    }
};

TEST_F(ProgressionScreensTest, LoadoutEquipsUpgradesAndScrapsThroughItsButtons) {
    BootToBuiltHome();
    OpenFromHome("BtnLoadOut", "SceneEquipment");
    auto* scene = SceneEquipment::_instance.Get();
    ASSERT_NE(scene, nullptr);
    // The hero row holds all nine heroes; the current hero stands with its four slots filled.
    EXPECT_EQ(scene->m_ListItemHeroes.size(), 9u);
    ASSERT_TRUE(scene->m_CurHeroSelect);
    EXPECT_EQ(scene->m_CurHeroSelect->m_NameCode, "Hank");
    auto worn = DBHelper::GetPlayerEquipment();
    for (const char* slot : {"SlotWeapon", "SlotArmor", "SlotGear1", "SlotGear2"}) {
        BasicSlotItem* cell = SlotCell(slot);
        ASSERT_NE(cell, nullptr) << slot;
        ASSERT_TRUE(cell->equipmentModel) << slot << " is empty";
    }
    EXPECT_EQ(SlotCell("SlotWeapon")->equipmentModel->m_Uid, worn->weapon);
    ExpectReadableLayout(engine::GameObject::Find("EquipmentCanvas"), "equipment scene");
    Capture("EQUIPMENT_SCREEN_PNG");

    // A worn item's detail offers unequip, not equip; its upgrade charges the level-1 price on both sides.
    const std::string weaponUid = worn->weapon;
    Press(SlotCell("SlotWeapon")->GetGameObject());
    ASSERT_NE(Detail(), nullptr);
    EXPECT_TRUE(Detail()->btnUnEquip->activeInHierarchy());
    EXPECT_FALSE(Detail()->btnEquip->activeInHierarchy());
    ExpectReadableLayout(Detail()->GetGameObject(), "detail popup");
    Capture("EQUIPMENT_DETAIL_PNG");
    const int price = DBHelper::GetEquipmentUpgradeByLevel(1)->price;
    const int64_t gold = DeviceGold();
    ASSERT_EQ(ServerGold(), gold);
    Press("PopupEquipmentDetail/Panel/BtnUpgrade");
    EXPECT_EQ(DeviceGold(), gold - price);
    EXPECT_EQ(ServerGold(), gold - price);
    EXPECT_EQ(DBHelper::GetPlayerEquipmentItemByUid(weaponUid)->m_Level, 2);
    auto* result = PopupUpgradeEquipmentResult::instance.Get();
    ASSERT_TRUE(result && result->GetGameObject()->activeInHierarchy());
    EXPECT_EQ(engine::GameObject::Find("UIHeader/SafeArea/Root/PanelCurrency/Gold/Value")->GetComponent<engine::Text>()->GetText(),
              AbbrevationUtils::AbbreviateNumber(static_cast<double>(gold - price)));
    Press("PopupUpgradeEquipmentResult/BG");
    EXPECT_FALSE(result->GetGameObject()->activeInHierarchy());

    // Refusals are decided on the device and send nothing: gold short opens the buy-gold popup (7),
    // material short a toast (10).
    auto data = DBHelper::GetGameData();
    const int64_t kept = data->gold;
    data->gold = 10;
    Detail()->SetUpgradeValue();
    EXPECT_EQ(Detail()->upgradeCheck.error_code, 7);
    Press("PopupEquipmentDetail/Panel/BtnUpgrade");
    EXPECT_EQ(DBHelper::GetPlayerEquipmentItemByUid(weaponUid)->m_Level, 2);
    auto* buyGold = NFTPopupBuyMore::instance.Get();
    EXPECT_TRUE(buyGold && buyGold->GetGameObject()->activeInHierarchy());
    if (buyGold) buyGold->GetGameObject()->SetActive(false);
    data->gold = kept;
    auto materials = *data->data->material;
    (*data->data->material)["RifleRecruit"] = 0;
    (*data->data->material)["ComponentRainbow"] = 0;
    Detail()->SetUpgradeValue();
    EXPECT_EQ(Detail()->upgradeCheck.error_code, 10);
    Press("PopupEquipmentDetail/Panel/BtnUpgrade");
    EXPECT_EQ(DBHelper::GetPlayerEquipmentItemByUid(weaponUid)->m_Level, 2);
    EXPECT_EQ(ServerGold(), kept);
    *data->data->material = materials;

    // Closing after an upgrade loads the screen again.
    Press("PopupEquipmentDetail/Panel/BtnClose");
    ASSERT_TRUE(StepUntil([this] { return std::count(m_Scenes.begin(), m_Scenes.end(), "SceneEquipment") == 2; }, 20));
    for (int i = 0; i < 40; ++i) Step();

    // Unequip empties the armour slot and lists the item; equip from the inventory wears it again.
    const std::string armorUid = DBHelper::GetPlayerEquipment()->armor;
    Press(SlotCell("SlotArmor")->GetGameObject());
    Press("PopupEquipmentDetail/Panel/BtnUnEquip");
    EXPECT_EQ(DBHelper::GetPlayerEquipment()->armor, "");
    EXPECT_FALSE(SlotCell("SlotArmor")->equipmentModel);
    engine::GameObject* listed = InventoryCellOf(armorUid);
    ASSERT_NE(listed, nullptr);
    Press(listed);
    ASSERT_NE(Detail(), nullptr);
    EXPECT_TRUE(Detail()->btnEquip->activeInHierarchy());
    Press("PopupEquipmentDetail/Panel/BtnEquip");
    EXPECT_EQ(DBHelper::GetPlayerEquipment()->armor, armorUid);
    EXPECT_EQ(InventoryCellOf(armorUid), nullptr);

    // Scrap asks first: cancel keeps the item; confirm sends it and yields rarity × 10 + 10 material.
    std::string amuletUid;
    for (const auto& item : DBHelper::GetListPlayerEquipmentItems())
        if (item->m_NameCode == "AmuletFang") amuletUid = item->m_Uid;
    ASSERT_FALSE(amuletUid.empty());
    Press(InventoryCellOf(amuletUid));
    Press("PopupEquipmentDetail/Panel/BtnScrap");
    auto* confirm = PopupEquipmentScrap::instance.Get();
    ASSERT_TRUE(confirm && confirm->GetGameObject()->activeInHierarchy());
    EXPECT_EQ(confirm->txtReceive->GetText(), "x10");
    ExpectReadableLayout(confirm->GetGameObject(), "scrap popup");
    Press("PopupEquipmentScrap/Panel/BtnCancel");
    EXPECT_TRUE(DBHelper::GetPlayerEquipmentItemByUid(amuletUid));
    Press(InventoryCellOf(amuletUid));
    Press("PopupEquipmentDetail/Panel/BtnScrap");
    Press("PopupEquipmentScrap/Panel/BtnScrap");
    StepUntil([] { return PopupChestOpen2::instance && PopupChestOpen2::instance->GetGameObject()->activeInHierarchy(); }, 10);
    if (PopupChestOpen2::instance) PopupChestOpen2::instance->ClickOk();
    Settle();
    EXPECT_FALSE(DBHelper::GetPlayerEquipmentItemByUid(amuletUid));
    EXPECT_EQ(ServerMaterial("AmuletFang"), 10);
    EXPECT_EQ(MaterialOnDevice("AmuletFang"), 10);

    // Back pushes the game data and returns home; the stand-in holds what the device holds.
    Press("UIHeader/SafeArea/Root/PanelBack/BtnBack");
    ExpectBackHome("the header's back");
    EXPECT_EQ(ServerGold(), DeviceGold());
    EXPECT_EQ(ServerMaterial("RifleRecruit"), MaterialOnDevice("RifleRecruit"));
}

TEST_F(ProgressionScreensTest, HeroCardsUnlockLevelAndPickTheHeroOfTheNextRun) {
    BootToBuiltHome();
    OpenFromHome("BtnLoadOut", "SceneEquipment");
    auto* scene = SceneEquipment::_instance.Get();
    ASSERT_NE(scene, nullptr);

    // Jenny is locked with the 20 starter shards her unlock needs: the card shows the lock and the bar.
    Press("EquipmentCanvas/SafeArea/HeroList/Grid/ItemHeroJenny");
    ASSERT_EQ(scene->m_CurHeroSelect->m_NameCode, "Jenny");
    EXPECT_FALSE(scene->m_CurHeroSelect->m_IsUnlock);
    // The selected hero stands on the stage as its own skeleton, appearing and then dancing.
    ASSERT_TRUE(scene->heroView);
    EXPECT_EQ(scene->heroView->ShownSkeleton(), "Anim/Heroes/Jenny");
    EXPECT_TRUE(scene->heroView->skelGraphic->GetGameObject()->activeInHierarchy());
    EXPECT_EQ(scene->heroView->PlayingAnimation(), "w1_appear");
    EXPECT_TRUE(StepUntil([&] { return scene->heroView->PlayingAnimation() == "w1_dance"; }, 5));
    EXPECT_FALSE(SlotCell("SlotWeapon")->equipmentModel);
    // The info button explains levelling, promotions and evolving; OK closes it.
    Press("EquipmentCanvas/SafeArea/Stage/BtnLevelUpInfo");
    auto* info = PopupLevelInfo::instance.Get();
    ASSERT_TRUE(info && info->GetGameObject()->activeInHierarchy());
    EXPECT_EQ(info->txtTitle->GetText(), "Hero Level");
    EXPECT_NE(info->txtDesc->GetText().find("promotion"), std::string::npos);
    ExpectReadableLayout(info->GetGameObject(), "level info popup");
    Capture("HERO_LEVEL_INFO_PNG");
    Press("PopupLevelInfo/Panel/BtnOk");
    EXPECT_FALSE(info->GetGameObject()->activeInHierarchy());

    Press("EquipmentCanvas/SafeArea/Stage/BtnLevelUp");
    ASSERT_TRUE(scene->panelHeroUpgrade->isShow);
    PanelHeroUpgrade* panel = scene->panelHeroUpgrade.Get();
    // The level-up tab opens first, with the hero's promotions, none earned by a locked hero.
    EXPECT_EQ(panel->currentTab, 0);
    std::vector<ItemPromoInfo*> promos;
    for (auto* row : panel->listUpgradeStatHolder->GetComponentsInChildren<ItemPromoInfo>(false)) promos.push_back(row);
    ASSERT_EQ(promos.size(), DBHelper::GetListHeroPromos("Jenny").size());
    ASSERT_FALSE(promos.empty());
    EXPECT_EQ(promos.front()->txtLevel->GetText(), "Level 10");
    for (ItemPromoInfo* row : promos) EXPECT_TRUE(row->imgLock->activeSelf());
    int forAll = 0;
    for (ItemPromoInfo* row : promos) forAll += row->allHero->activeSelf();
    EXPECT_EQ(forAll, 2);
    // Beside the tabs, the hero's own perk by name; a press tells what it does, another hides it.
    ASSERT_TRUE(panel->m_ItemPerkPassive);
    ItemPerk* passive = panel->m_ItemPerkPassive.Get();
    ASSERT_TRUE(passive->GetGameObject()->activeInHierarchy());
    const auto& heroPerks = *scene->m_CurHeroSelect->m_ListHeroPerks;
    ASSERT_FALSE(heroPerks.empty());
    EXPECT_EQ(passive->m_LbPerkName->GetText(), heroPerks.front()->m_Name);
    EXPECT_TRUE(passive->m_LbPerkName->GetGameObject()->activeSelf());
    Press("EquipmentCanvas/SafeArea/HeroUpgrade/" + passive->GetGameObject()->GetName());
    EXPECT_TRUE(passive->m_PerkInfoHolder->activeSelf());
    EXPECT_FALSE(passive->m_LbPerkInfo->GetText().empty());
    ExpectReadableLayout(passive->m_PerkInfoHolder.Get(), "passive perk information");
    Press("EquipmentCanvas/SafeArea/HeroUpgrade/" + passive->GetGameObject()->GetName());
    EXPECT_FALSE(passive->m_PerkInfoHolder->activeSelf());
    ExpectReadableLayout(engine::GameObject::Find("EquipmentCanvas"), "hero upgrade panel");
    Capture("HERO_UPGRADE_PNG");
    // A hero without a perk of its own shows no perk cell.
    {
        auto bare = scene->m_CurHeroSelect->Clone();
        bare->m_ListHeroPerks = std::make_shared<std::vector<std::shared_ptr<PerkModel>>>();
        panel->UpdateHero(bare);
        EXPECT_FALSE(passive->GetGameObject()->activeSelf());
        panel->UpdateHero(scene->m_CurHeroSelect);
        EXPECT_TRUE(passive->GetGameObject()->activeSelf());
    }
    // The evolve tab: five star rows, open up to the hero's evolve; a hero not yet unlocked shows the lock
    // and no evolve button.
    Press("EquipmentCanvas/SafeArea/HeroUpgrade/Tabs/TabEvolve");
    EXPECT_EQ(panel->currentTab, 1);
    EXPECT_FALSE(panel->heroUpgradeInfo->activeSelf());
    auto stars = panel->listStarHolder->GetComponentsInChildren<ItemStarInfo>(false);
    ASSERT_EQ(stars.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stars[i]->iconLock->activeSelf(), i + 1 > scene->m_CurHeroSelect->m_Evolve) << "star row " << i + 1;
    EXPECT_TRUE(panel->iconLock->activeSelf());
    EXPECT_FALSE(panel->btnEvolve->activeSelf());
    ExpectReadableLayout(engine::GameObject::Find("EquipmentCanvas"), "evolve tab");
    Capture("HERO_EVOLVE_PNG");
    Press("EquipmentCanvas/SafeArea/HeroUpgrade/Tabs/TabLevelUp");
    EXPECT_EQ(panel->currentTab, 0);
    Press("EquipmentCanvas/SafeArea/HeroUpgrade/LevelUp/BtnUnlock");
    // The new hero is presented on its stand until the player claims it; on the glow's beat its name
    // shows and the power it brings flashes in.
    auto* unlocked = PopupUnlockHero2::instance.Get();
    ASSERT_TRUE(unlocked && unlocked->GetGameObject()->activeInHierarchy());
    EXPECT_EQ(unlocked->txtHeroName->GetText(), "JENNY");
    EXPECT_EQ(unlocked->lbButton->GetText(), "CLAIM");
    PopupPowerUp* power = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        power = engine::FindObjectOfType<PopupPowerUp>(false);
        return power != nullptr;
    }, 10)) << "no power-up was shown";
    EXPECT_TRUE(unlocked->previewHero->activeInHierarchy());
    for (int i = 0; i < 20; ++i) Step();  // the gain's punch-in settles
    auto jennyModel = DBHelper::GetHeroFromPlayerHeroId(DBHelper::GetDBPlayerHeroByNameCode("Jenny")->uid);
    ASSERT_TRUE(jennyModel);
    EXPECT_EQ(power->txtDiff->GetText(), "+" + TextFormat::Decimals(FloatValueRound::roundValue(HeroUtils::CalcCurrentPower(*jennyModel), 2), 2));
    EXPECT_EQ(power->txtPower->GetText(), TextFormat::Decimals(FloatValueRound::roundValue(HeroUtils::TotalPower().first, 2), 2));
    ExpectReadableLayout(power->GetGameObject(), "power-up");
    ExpectReadableLayout(unlocked->GetGameObject(), "unlock popup");
    Capture("HERO_UNLOCK_PNG");
    // The flash goes back to its pool by itself.
    engine::GameObject* flash = power->GetGameObject();
    EXPECT_TRUE(StepUntil([&] { return !flash->activeInHierarchy(); }, 3));
    Press("PopupUnlockHero2/Panel/BtnOk");
    EXPECT_FALSE(PopupUnlockHero2::instance);
    auto jenny = DBHelper::GetDBPlayerHeroByNameCode("Jenny");
    ASSERT_TRUE(jenny) << "the unlock did not reach the device";
    EXPECT_EQ(DBHelper::GetHeroShard("Jenny"), 0);
    bool onServer = false;
    for (const json& row : RowsOf(ServerDb(), kPlayer, "hero")) onServer |= row.value("hero_name_code", "") == "Jenny";
    EXPECT_TRUE(onServer);
    // The unlocked hero is selected and becomes the hero of the next run.
    EXPECT_EQ(scene->m_CurHeroSelect->m_NameCode, "Jenny");
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), jenny->uid);

    // Hank levels up for gold and his own elements; his evolve is refused for want of shards (35).
    Press("EquipmentCanvas/SafeArea/HeroList/Grid/ItemHeroHank");
    ASSERT_EQ(scene->m_CurHeroSelect->m_NameCode, "Hank");
    const int64_t gold = DeviceGold();
    const int cost = OfflineLogic::CheckLevelUpStatus(*scene->m_CurHeroSelect).gold_require;
    Press("EquipmentCanvas/SafeArea/HeroUpgrade/LevelUp/BtnLevelUp");
    EXPECT_EQ(DBHelper::GetDBPlayerHeroByNameCode("Hank")->level, 2);
    EXPECT_EQ(DeviceGold(), gold - cost);
    EXPECT_EQ(ServerGold(), gold - cost);
    // The result shows the stronger hero and never a negative change.
    auto* levelled = PopupUpgradeHeroResult::instance.Get();
    ASSERT_TRUE(levelled && levelled->GetGameObject()->activeInHierarchy());
    EXPECT_EQ(levelled->m_LbHeroName->GetText(), "Hank");
    EXPECT_TRUE(levelled->m_LbAttackChange->GetGameObject()->activeSelf() ||
                levelled->m_LbHPChange->GetGameObject()->activeSelf());
    // The burst behind the card plays once, then loops its idle; the card pops in.
    ASSERT_TRUE(levelled->m_Anim);
    auto playing = [&] {
        auto entry = levelled->m_Anim->GetAnimationState()->GetCurrent(0);
        return entry ? entry->AnimationName() : std::string();
    };
    EXPECT_EQ(playing(), "hero_levelup");
    EXPECT_EQ(levelled->m_ListAnim.size(), 1u);
    EXPECT_TRUE(StepUntil([&] { return playing() == "hero_levelup_idle"; }, 3));
    ExpectReadableLayout(levelled->GetGameObject(), "hero level-up result");
    Capture("HERO_LEVELUP_PNG");
    Press("PopupUpgradeHeroResult/BG");
    EXPECT_FALSE(levelled->GetGameObject()->activeInHierarchy());
    EXPECT_EQ(OfflineLogic::CheckEvolveStatus(*scene->m_CurHeroSelect).error_code, 35);
    const int evolve = DBHelper::GetDBPlayerHeroByNameCode("Hank")->evolve;
    Press("EquipmentCanvas/SafeArea/HeroUpgrade/Tabs/TabEvolve");
    // Hank's first star is his: its row is open and tells his base stats there; the rest are locked.
    stars = panel->listStarHolder->GetComponentsInChildren<ItemStarInfo>(false);
    ASSERT_EQ(stars.size(), 5u);
    const int reached = std::max(scene->m_CurHeroSelect->m_Evolve, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stars[i]->iconLock->activeSelf(), i + 1 > reached) << "star row " << i + 1;
    EXPECT_EQ(stars[0]->txtInfo->GetText(), "DMG " + std::to_string(*scene->m_CurHeroSelect->StarBaseDmg(1)) + "  HP " +
                                                std::to_string(*scene->m_CurHeroSelect->StarBaseHp(1)));
    Press("EquipmentCanvas/SafeArea/HeroUpgrade/Evolve/BtnEvolve");
    EXPECT_EQ(DBHelper::GetDBPlayerHeroByNameCode("Hank")->evolve, evolve);

    // Back leaves the panel first, then the screen; Escape does the same as the back button.
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(scene->panelHeroUpgrade->isShow);
    Press("EquipmentCanvas/SafeArea/HeroList/Grid/ItemHeroJenny");
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), jenny->uid);
    PressKey(engine::KeyCode::Escape);
    ExpectBackHome("Escape");
    EXPECT_EQ(DBHelper::GetCurrentHero()->m_NameCode, "Jenny");
}

TEST_F(ProgressionScreensTest, InventoryFromHomeListsEveryItemAndBackReturnsHome) {
    BootToBuiltHome();
    OpenFromHome("BtnInventory", "SceneInventory");
    // Every owned item is listed, the worn ones too, and the starter materials under them.
    engine::GameObject* list = engine::GameObject::Find("InventoryCanvas/SafeArea/Inventory/Items");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetComponentsInChildren<BasicSlotItem>(false).size(), DBHelper::GetListPlayerEquipmentItems().size());
    EXPECT_FALSE(engine::GameObject::Find("InventoryCanvas/SafeArea/Inventory/Materials/List")
                     ->GetComponentsInChildren<EquipmentMaterial>(false)
                     .empty());
    ExpectReadableLayout(engine::GameObject::Find("InventoryCanvas"), "inventory scene");
    Capture("INVENTORY_SCREEN_PNG");
    Press("UIHeader/SafeArea/Root/PanelBack/BtnBack");
    ExpectBackHome("the header's back");
    OpenFromHome("BtnInventory", "SceneInventory");
    PressKey(engine::KeyCode::Escape);
    ExpectBackHome("Escape");
}

TEST_F(ProgressionScreensTest, TalentScreenRollsOneTalentAndReturnsHome) {
    // Talents open at level 2.
    ASSERT_TRUE(UpdateGameData(ServerDb(), kPlayer, [](json& data) { data["level"] = 2; }));
    BootToBuiltHome();
    OpenFromHome("BtnUpgrade", "SceneUpgrade");
    auto* scene = engine::FindObjectOfType<SceneUpgrade>();
    ASSERT_NE(scene, nullptr);
    EXPECT_GE(scene->listItemUpgrade.size(), 10u);
    EXPECT_EQ(scene->_upgradeStatus.error_code, 0);
    ExpectReadableLayout(engine::GameObject::Find("UpgradeCanvas"), "talent scene");
    Capture("TALENT_SCREEN_PNG");
    const int price = scene->_upgradeStatus.price;
    const int64_t gold = DeviceGold();
    Press("UpgradeCanvas/SafeArea/Bottom/BtnUpgrade");
    ASSERT_TRUE(StepUntil([] { return PopupUpgradeTalent::instance && PopupUpgradeTalent::instance->GetGameObject()->activeInHierarchy(); }, 10))
        << "no talent was shown";
    auto owned = DBHelper::GetListPlayerUpgrades();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned.front()->upgrade_name, "Vitality");  // the first purchase's forced talent
    EXPECT_EQ(DeviceGold(), gold - price);
    EXPECT_EQ(ServerGold(), gold - price);
    EXPECT_EQ(RowsOf(ServerDb(), kPlayer, "upgrade").size(), 1u);
    ExpectReadableLayout(PopupUpgradeTalent::instance->GetGameObject(), "talent popup");
    Capture("TALENT_POPUP_PNG");
    Press("PopupUpgradeTalent/BG");
    EXPECT_FALSE(PopupUpgradeTalent::instance);
    Press("UIHeader/SafeArea/Root/PanelBack/BtnBack");
    ExpectBackHome("the header's back");
}


std::vector<ItemFuseWrapper*> FuseEntries(const std::string& nameCode) {
    std::vector<ItemFuseWrapper*> found;
    for (auto* entry : engine::FindObjectsOfType<ItemFuseWrapper>(false))
        if (entry->Equipment() && entry->Equipment()->m_NameCode == nameCode) found.push_back(entry);
    return found;
}

TEST_F(ProgressionScreensTest, FusePicksThreeCopiesLocksTheRestAndSendsThem) {
    BootToBuiltHome();
    OpenFromHome("BtnLoadOut", "SceneEquipment");
    auto* scene = SceneEquipment::_instance.Get();
    ASSERT_NE(scene, nullptr);
    Press("EquipmentCanvas/SafeArea/Inventory/BtnFuse");
    ASSERT_EQ(scene->_currentEquipmentPanel, EquipmentPanel::Fuse);
    PanelFuse* fuse = scene->panelFuse.Get();
    ASSERT_TRUE(fuse && fuse->GetGameObject()->activeInHierarchy());
    EXPECT_FALSE(scene->panelListEquipments->GetGameObject()->activeInHierarchy());
    // Every owned item is listed, the worn ones too.
    EXPECT_EQ(fuse->listItemFuseWrapper.size(), DBHelper::GetListPlayerEquipmentItems().size());
    EXPECT_EQ(fuse->txtGuide->GetText(), "Select an item to fuse");
    EXPECT_FALSE(fuse->btnFuse->activeInHierarchy());

    auto belts = FuseEntries("BeltMedic");
    ASSERT_EQ(belts.size(), 3u);
    ItemFuseWrapper* other = FuseEntries("AmuletFang").at(0);
    Press(belts[0]->GetGameObject());
    EXPECT_EQ(belts[0]->status, ItemFuseStatus::OnCheck);
    EXPECT_EQ(belts[1]->status, ItemFuseStatus::Default);
    EXPECT_EQ(other->status, ItemFuseStatus::OnLock);
    EXPECT_EQ(fuse->txtGuide->GetText(), "Select an identical item");
    // A locked entry ignores the press; a picked one leaves its slot when pressed again.
    Press(other->GetGameObject());
    EXPECT_EQ(fuse->_listFuseSlotEquipment.isSelected(*other->Equipment()), -1);
    Press(belts[0]->GetGameObject());
    EXPECT_FALSE(fuse->_listFuseSlotEquipment.isListAny());
    for (ItemFuseWrapper* belt : belts) Press(belt->GetGameObject());
    EXPECT_TRUE(fuse->_listFuseSlotEquipment.isListFull());
    EXPECT_EQ(other->status, ItemFuseStatus::OnLock);
    EXPECT_EQ(fuse->txtGuide->GetText(), "Tap fuse button");
    ASSERT_TRUE(fuse->btnFuse->activeInHierarchy());
    ExpectReadableLayout(engine::GameObject::Find("EquipmentCanvas"), "fuse panel");
    Capture("FUSE_PANEL_PNG");

    std::vector<std::string> sources;
    for (ItemFuseWrapper* belt : belts) sources.push_back(belt->Equipment()->m_Uid);
    Press("EquipmentCanvas/SafeArea/Fuse/BtnFuse");
    auto* result = PopupFusionResult::instance.Get();
    ASSERT_TRUE(result && result->GetGameObject()->activeInHierarchy()) << "no fusion result was shown";
    ASSERT_TRUE(result->m_DataResult);
    EXPECT_EQ(result->m_DataResult->m_NameCode, "BeltMedic");
    EXPECT_EQ(result->m_DataResult->m_Rarity, 1);
    EXPECT_EQ(result->m_LbStatLevel->GetText(), "20");
    EXPECT_EQ(result->m_LbStatLevelChange->GetText(), "+10");
    EXPECT_EQ(result->m_PlayingAnim, "green");
    ExpectReadableLayout(result->GetGameObject(), "fusion result");
    Capture("FUSION_RESULT_PNG");
    // The three sources are gone on both sides and the new item is there.
    for (const std::string& uid : sources) EXPECT_FALSE(DBHelper::GetPlayerEquipmentItemByUid(uid)) << uid;
    int onServer = 0;
    for (const json& row : RowsOf(ServerDb(), kPlayer, "equipment_item")) {
        for (const std::string& uid : sources) EXPECT_NE(row.value("uid", ""), uid);
        onServer += row.value("uid", "") == result->m_DataResult->m_Uid;
    }
    EXPECT_EQ(onServer, 1);
    EXPECT_FALSE(fuse->_listFuseSlotEquipment.isListAny());
    Press("PopupFusion/BG");
    EXPECT_FALSE(result->GetGameObject()->activeInHierarchy());

    // Back leaves the panel with the slots emptied, then the screen.
    Press(FuseEntries("BeltMedic").at(0)->GetGameObject());
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(scene->_currentEquipmentPanel, EquipmentPanel::Equipment);
    EXPECT_FALSE(fuse->_listFuseSlotEquipment.isListAny());
    EXPECT_TRUE(scene->panelListEquipments->GetGameObject()->activeInHierarchy());
    PressKey(engine::KeyCode::Escape);
    ExpectBackHome("Escape");
}

TEST_F(ProgressionScreensTest, SkinsPreviewChooseAndBuyWithSkinButtons) {
    // A skin came with a reward once, so the skin button shows; one skin button short of a rare skin.
    ASSERT_TRUE(UpdateGameData(ServerDb(), kPlayer, [](json& data) {
        data["data"]["user_property"]["show_skin_button"] = "1";
        data["data"]["user_property"]["skin_button"] = "299";
    }));
    BootToBuiltHome();
    ASSERT_EQ(DBHelper::SkinCost(2), 300);
    OpenFromHome("BtnLoadOut", "SceneEquipment");
    auto* scene = SceneEquipment::_instance.Get();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->m_CurHeroSelect->m_NameCode, "Hank");
    Press("EquipmentCanvas/SafeArea/Stage/BtnOutfit");
    PopupSkin* popup = PopupSkin::instance.Get();
    ASSERT_TRUE(popup && popup->GetGameObject()->activeInHierarchy());
    ExpectReadableLayout(popup->GetGameObject(), "skin popup");
    Capture("SKIN_POPUP_PNG");
    // The hero stands as its own skeleton in its own look, appearing and then dancing.
    ASSERT_TRUE(popup->heroStand);
    EXPECT_EQ(popup->heroStand->ShownSkeleton(), "Anim/Heroes/Hank");
    EXPECT_EQ(popup->heroStand->ShownSkin(), "default");
    EXPECT_EQ(popup->heroStand->PlayingAnimation(), "w1_appear");
    EXPECT_TRUE(StepUntil([&] { return popup->heroStand->PlayingAnimation() == "w1_dance"; }, 5));

    // A locked skin is previewed only: the stored choice stays empty and the buy button shows its price.
    Press("PopupSkin/Panel/HeroSkins/Skin_Hank_snowy");
    EXPECT_EQ(popup->m_HeroSkinNameCode, "Hank_snowy");
    EXPECT_EQ(popup->heroStand->ShownSkin(), "snowy");
    EXPECT_EQ(DBHelper::GetUserSkin("Hank"), "");
    ASSERT_TRUE(popup->heroSkinInfo->btnBuy->activeInHierarchy());
    EXPECT_EQ(popup->heroSkinInfo->txtPrice->GetText(), std::to_string(DBHelper::SkinCost(2)));
    // One button short: refused with 4000, nothing changes.
    Press("PopupSkin/Panel/HeroInfo/BtnBuy");
    EXPECT_FALSE(DBHelper::IsSkinUnlocked("Hank_snowy"));
    EXPECT_EQ(DBHelper::GetSkinButton(), 299);
    if (auto* error = engine::GameObject::Find("PopupError")) error->SetActive(false);
    if (auto* message = engine::GameObject::Find("PopupMessage")) message->SetActive(false);

    // With the price held the skin is bought, unlocked and chosen.
    DBHelper::SetSkinButton(DBHelper::SkinCost(2));
    Press("PopupSkin/Panel/HeroInfo/BtnBuy");
    StepUntil([] { return PopupChestOpen2::instance && PopupChestOpen2::instance->GetGameObject()->activeInHierarchy(); }, 10);
    if (PopupChestOpen2::instance) PopupChestOpen2::instance->ClickOk();
    Settle();
    EXPECT_TRUE(DBHelper::IsSkinUnlocked("Hank_snowy"));
    EXPECT_EQ(DBHelper::GetSkinButton(), 0);
    EXPECT_EQ(DBHelper::GetUserSkin("Hank"), "Hank_snowy");
    EXPECT_FALSE(popup->heroSkinInfo->btnBuy->activeInHierarchy());
    // The default cell clears the choice at once, and the stand shows the hero's own look again.
    Press("PopupSkin/Panel/HeroSkins/Skin_default");
    EXPECT_EQ(DBHelper::GetUserSkin("Hank"), "");
    EXPECT_EQ(popup->heroStand->ShownSkin(), "default");
    Press("PopupSkin/Panel/HeroSkins/Skin_Hank_snowy");
    EXPECT_EQ(DBHelper::GetUserSkin("Hank"), "Hank_snowy");
    // The arrows go round the owned heroes.
    const size_t heroes = popup->listPlayerHeros.size();
    Press("PopupSkin/Panel/PrevHero");
    EXPECT_EQ(popup->current_hero_index, static_cast<int>(heroes) - 1);
    Press("PopupSkin/Panel/NextHero");
    EXPECT_EQ(popup->current_hero_index, 0);
    // Closing hands the chosen skin to the hero of the next run.
    Press("PopupSkin/Panel/BtnClose");
    EXPECT_FALSE(PopupSkin::instance);
    EXPECT_EQ(GameDataManager::getInstance()->m_SelectedHeroSkinName, "Hank_snowy");
    // The hero on the stage wears the chosen skin.
    EXPECT_EQ(scene->heroView->ShownSkeleton(), "Anim/Heroes/Hank");
    EXPECT_EQ(scene->heroView->ShownSkin(), "snowy");
    PressKey(engine::KeyCode::Escape);
    ExpectBackHome("Escape");
}


// The equipment tutorial after the first drop: every step is pressed as a player would, through the
// loadout screen to its end back Home, and the play button then starts a run.
TEST_F(ProgressionScreensTest, EquipmentTutorialPlaysThroughTheLoadoutAndARunStartsAfter) {
    BootToBuiltHome();
    GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 1);
    ASSERT_FALSE(TutorialMgr::IsTutorialOpened("Equipment"));
    ASSERT_TRUE(TutorialTrigger::Trigger("trigger_first_drop"));
    std::string pointed;
    std::vector<std::string> pressed;
    for (int guard = 0; guard < 2000 && !TutorialMgr::IsTutorialOpened("Equipment"); ++guard) {
        PopupTutorialMask* mask = PopupTutorialMask::GetIfExists();
        if (!mask || !mask->GetGameObject()->activeInHierarchy() || !mask->_action ||
            engine::HttpClient::PendingCount() > 0) {
            Step();
            continue;
        }
        const bool click = mask->_action->action == TutorialMgr::ACTION_CLICK;
        engine::Handle<engine::Button> button = click ? mask->btnMask : mask->btnContinue;
        if (!button || !button->GetGameObject()->activeInHierarchy()) {
            Step();
            continue;
        }
        if (click) pressed.push_back(mask->_action->target_name);
        if (click && mask->_action->target_name.find("/Item0") != std::string::npos)
            if (engine::GameObject* item = engine::GameObject::Find(mask->_action->target_name))
                if (auto* cell = item->GetComponent<BasicSlotItem>(); cell && cell->equipmentModel)
                    pointed = cell->equipmentModel->m_Uid;
        Press(button->GetGameObject());
        for (int i = 0; i < 20; ++i) Step();
    }
    EXPECT_TRUE(TutorialMgr::IsTutorialOpened("Equipment"));
    const std::vector<std::string> expected = {"HomeCanvas/SafeArea/Left/BtnLoadOut",
                                               "EquipmentCanvas/SafeArea/Inventory/Items/Viewport/Content/Item0",
                                               "PopupEquipmentDetail/Panel/BtnEquip",
                                               "UIHeader/SafeArea/Root/PanelBack/BtnBack"};
    EXPECT_EQ(pressed, expected);
    ExpectBackHome("the tutorial's last step");
    // The item the tutorial pointed at is worn, and the done mark survived Home's reload from the server.
    ASSERT_FALSE(pointed.empty());
    EXPECT_TRUE(HeroUtils::IsEquipped(pointed, *DBHelper::GetPlayerEquipment()));
    EXPECT_TRUE(TutorialMgr::IsTutorialOpened("Equipment"));
    Press("HomeCanvas/SafeArea/Center/BtnPlay");
    EXPECT_TRUE(StepUntil([this] { return Reached("StoryMode"); }, 30)) << "no run started after the tutorial";
}

}  // namespace

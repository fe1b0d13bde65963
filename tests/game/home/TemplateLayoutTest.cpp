// The tutorial, account, hub and pause popups as a player sees them on a 16:9 screen: every button, toggle,
// input and label lies on the screen, none covers another, no cell of a layout (a reward tile, an icon)
// lies over a label that is not its own, and text stays readable. Popups whose cells are made at run time are shown with some. A
// picture of each popup is written to the build folder for a look by eye.
#include "game/home/TutorialTestEnv.h"

#include "economy/EconomyComponents.h"
#include "economy/PopupAdBoost.h"
#include "economy/PopupBlackMarket.h"
#include "data/tables/RewardTables.h"
#include "economy/PopupHiddenTreasure.h"
#include "home/HomeComponents.h"
#include "net/NetComponents.h"
#include "perks/PerkComponents.h"
#include "progression/ProgressionComponents.h"

#include <algorithm>
#include <functional>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"
#include "engine/core/ObjectTemplate.h"
#include "data/OfferData.h"
#include "economy/OfferMgr.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "home/HomeComponents.h"
#include "perks/PerkComponents.h"
#include "run_ui/PopupSettingInGame.h"
#include "run_ui/RunUiComponents.h"

namespace {

struct Element {
    engine::GameObject* object;
    engine::Rect rect;
};

class TemplateLayoutTest : public TutorialTestEnv {
protected:
    void UseScreen(int w, int h) {
        ResetEngine();
        m_Device = engine::CreateRenderDevice(engine::RenderMode::Offscreen, w, h, "layout");
        engine::InstallEngineRuntime(m_Device.get());
        RegisterAppComponents();
        RegisterHomeComponents();
        RegisterEconomyComponents();
        RegisterNetComponents();
        RegisterPerkComponents();
        RegisterProgressionComponents();
        RegisterRunUiComponents();
        engine::Engine::Instance().AddPhaseHandler(
            engine::Phase::Render, [this](float, float) { m_Device->BeginFrame(engine::Color::Black()); }, -1000);
        engine::Engine::Instance().AddPhaseHandler(
            engine::Phase::Render, [this](float, float) { m_Device->EndFrame(); }, 1000);
    }
    void TearDown() override {
        ResetEngine();
        m_Device.reset();
        TutorialTestEnv::TearDown();
    }

    // Shows every part of the popup that some step or state shows, except the cells it copies.
    static void ShowAllParts(engine::Transform* t, const std::vector<std::string>& keepHidden) {
        for (int i = 0; i < t->ChildCount(); ++i) {
            engine::GameObject* child = t->GetChild(i)->GetGameObject();
            if (std::find(keepHidden.begin(), keepHidden.end(), child->GetName()) != keepHidden.end()) continue;
            child->SetActive(true);
            ShowAllParts(child->GetTransform(), keepHidden);
        }
    }

    static bool IsAncestor(engine::GameObject* a, engine::GameObject* b) {
        for (engine::Transform* t = b->GetTransform()->GetParent(); t; t = t->GetParent())
            if (t->GetGameObject() == a) return true;
        return false;
    }

    static bool Shown(engine::Component* c, float screenArea, engine::Rect* out) {
        if (!c->GetGameObject()->activeInHierarchy()) return false;
        auto* rect = c->GetGameObject()->GetComponent<engine::RectTransform>();
        if (!rect) return false;
        engine::Rect r = rect->GetScreenRect();
        if (r.w * r.h >= 0.9f * screenArea || r.w <= 0 || r.h <= 0) return false;  // backdrops and holes
        *out = r;
        return true;
    }

    // What may not lie over a label that is not its own: each cell a layout lays out, such as a reward
    // tile or a perk icon, taken whole.
    std::vector<Element> Cells(engine::GameObject* root, float screenArea) {
        std::vector<Element> found;
        for (auto* layout : root->GetComponentsInChildren<engine::LayoutGroup>(false)) {
            engine::Transform* holder = layout->GetTransform();
            for (int i = 0; i < holder->ChildCount(); ++i) {
                engine::GameObject* cell = holder->GetChild(i)->GetGameObject();
                auto* rect = cell->GetComponent<engine::RectTransform>();
                engine::Rect r;
                if (rect && Shown(rect, screenArea, &r)) found.push_back({cell, r});
            }
        }
        return found;
    }

    static bool Overlap(const Element& a, const Element& b) {
        if (a.object == b.object || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) return false;
        const float ox = std::min(a.rect.x + a.rect.w, b.rect.x + b.rect.w) - std::max(a.rect.x, b.rect.x);
        const float oy = std::min(a.rect.y + a.rect.h, b.rect.y + b.rect.h) - std::max(a.rect.y, b.rect.y);
        return ox > 1 && oy > 1;
    }

    std::vector<Element> Elements(engine::GameObject* root, float screenArea) {
        std::vector<Element> found;
        auto add = [&](engine::Component* c) {
            engine::Rect r;
            if (Shown(c, screenArea, &r)) found.push_back({c->GetGameObject(), r});
        };
        for (auto* c : root->GetComponentsInChildren<engine::Selectable>(false)) add(c);
        // The text and placeholder of an input lie over each other by design; the input itself is checked.
        for (auto* c : root->GetComponentsInChildren<engine::Text>(false)) {
            engine::Transform* parent = c->GetTransform()->GetParent();
            if (parent && parent->GetGameObject()->GetComponent<engine::InputField>()) continue;
            add(c);
        }
        return found;
    }

    // Every button, toggle, input and label of `root` lies on the w x h screen, none covers another, and
    // text stays readable; a picture of the frame is written to the build folder.
    void CheckFits(engine::GameObject* root, int w, int h) {
        const float area = static_cast<float>(w) * h;
        std::vector<Element> elements = Elements(root, area);
        EXPECT_FALSE(elements.empty());
        for (const Element& e : elements) {
            EXPECT_GE(e.rect.x, -0.5f) << e.object->GetName();
            EXPECT_GE(e.rect.y, -0.5f) << e.object->GetName();
            EXPECT_LE(e.rect.x + e.rect.w, w + 0.5f) << e.object->GetName();
            EXPECT_LE(e.rect.y + e.rect.h, h + 0.5f) << e.object->GetName();
            auto* text = e.object->GetComponent<engine::Text>();
            if (text && !text->GetText().empty()) {
                EXPECT_GE(text->GetLaidOutFontSize(), 14)
                    << e.object->GetName() << " is too small to read";
            }
        }
        for (size_t i = 0; i < elements.size(); ++i) {
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const Element& a = elements[i];
                const Element& b = elements[j];
                if (a.object == b.object || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object))
                    continue;
                const float ox = std::min(a.rect.x + a.rect.w, b.rect.x + b.rect.w) - std::max(a.rect.x, b.rect.x);
                const float oy = std::min(a.rect.y + a.rect.h, b.rect.y + b.rect.h) - std::max(a.rect.y, b.rect.y);
                EXPECT_FALSE(ox > 1 && oy > 1) << a.object->GetName() << " overlaps " << b.object->GetName();
            }
        }
        for (const Element& cell : Cells(root, area)) {
            for (const Element& e : elements) {
                if (!e.object->GetComponent<engine::Text>()) continue;
                EXPECT_FALSE(Overlap(cell, e)) << "cell " << cell.object->GetName() << " lies over " << e.object->GetName();
            }
        }
        std::string file = std::string(GAME_BUILD_DIR) + "/layout_" + root->GetName() + "_" + std::to_string(h) + ".png";
        m_Device->CaptureToPng(file);
    }

    std::unique_ptr<engine::RenderDevice> m_Device;
};

TEST_F(TemplateLayoutTest, PopupsFitTheScreenWithoutOverlapsAt720pAnd1080p) {
    struct Popup {
        const char* path;
        std::vector<std::string> keepHidden;
        bool savedHidden = false;  // the template is saved inactive and shown by its popup's Show
        std::function<void(engine::GameObject*)> fill = {};  // adds the cells the popup makes at run time
    };
    // The pause popup with a run's rewards so far and three perk icons, made as the popup makes them.
    auto fillPause = [](engine::GameObject* root) {
        OfferData gathered;
        gathered.gold = 1250;
        gathered.exp = 340;
        gathered.ruby = 5;
        gathered.healthKit = 2;
        engine::Transform* grid = root->GetTransform()->Find("Panel/RewardGrid");
        ASSERT_TRUE(grid);
        PopupSettingInGame::ShowRewardCells(&gathered, grid, nullptr);
        EXPECT_EQ(grid->ChildCount(), 4);
        engine::Transform* perks = root->GetTransform()->Find("Panel/PanelPerks");
        ASSERT_TRUE(perks);
        auto icon = engine::Resources::Load<engine::ObjectTemplate>(PopupSettingInGame::kItemPerkPath);
        ASSERT_TRUE(icon);
        for (int i = 0; i < 3; ++i) engine::Instantiate(icon, perks);
    };
    const std::vector<Popup> popups = {
        {"Prefabs/UI/Tutorial/PopupTutorialMask", {"anim_left", "anim_right", "anim_bottom"}},
        {"Prefabs/UI/Tutorial/PopupTutorialMask2", {}},
        {"Prefabs/UI/Tutorial/PopupTutorialDialog", {}},
        {"Prefabs/UI/Common/PopupError", {}},
        {"Prefabs/UI/Common/PopupConfirmRuby", {"ItemBg"}},
        {"Prefabs/UI/Common/PopupFeedback", {"Placeholder"}},
        {"Prefabs/UI/Common/PopupInterRewards", {}},
        {"Prefabs/UI/Common/PopupHeroBusy", {}},
        {"Prefabs/UI/Common/PopupSmallInfo", {}},
        {"Prefabs/UI/Common/PopupTooltip", {}},
        {"Prefabs/UI/Equipment/PopupImageInfo", {"Chest"}},
        {"Prefabs/UI/Home/PopupMedalInfo", {}},
        {"Prefabs/UI/Common/PopupChestOpen", {}},
        // One line at a time with Next and Skip all, or the summary with OK; a shard or an equipment line.
        {"Prefabs/UI/Chest/PopupChestOpen2", {"BtnOk", "ShardBar"}},
        {"Prefabs/UI/Shop/PopupShop", {"ToolTipNoAds"}},
        {"Prefabs/UI/Shop/PopupShopToken", {}},
        // One home offer in the shop's offer cell, with its store price.
        {"Prefabs/UI/Home/PopupOffer", {}},
        // The marketplace guide shows either the product panel or the alpha-test note.
        {"Prefabs/UI/Popup/NFTPopupMarketplace", {"PanelGuideAlphaTest"}},
        {"Prefabs/UI/Popup/NFTPopupBuyMore", {"PanelGuideAlphaTest"}},
        {"Prefabs/UI/Mail/PopupMailbox", {"Empty"}},
        {"Prefabs/UI/Mail/PopupMailContent", {}},
        {"Prefabs/UI/WatchAdReward/PopupWatchAdReward", {}},
        {"Prefabs/UI/Mediation/PopupStartChest", {}},
        {"Prefabs/UI/Home/PopupComebackGift", {}},
        {"Prefabs/UI/Home/PopupHomeNotice", {}},
        {"Prefabs/UI/DailyGift/PopupWeeklyGift", {"BgPrev", "BgCurrent"}},
        {"Prefabs/UI/Common/PopupPlayerLevelUp", {}},
        // The header shows either the player's panel or the back panel with a title.
        {"Prefabs/UI/Common/UIHeader", {"PanelBack", "ToolTipLevel"}},
        {"Prefabs/UI/Home/PopupStamina", {}},
        // Gold is bought either for ruby, or by an advert beside the shop.
        {"Prefabs/UI/Home/PopupBuyGold", {"BtnAds", "BtnShop"}},
        {"Prefabs/UI/Home/PopupBuyRuby", {}},
        {"Prefabs/UI/Home/PopupHomeAdsRuby", {}},
        {"Prefabs/UI/World/PopupUnlockWorld", {}},
        {"Prefabs/UI/Common/PopupRate", {}},
        {"Prefabs/UI/Home/PopupSettings", {}},
        {"Prefabs/UI/Home/PopupUserProfile", {"MedalItem"}},
        {"Prefabs/UI/Home/PopupChangeName", {}},
        {"Prefabs/UI/Home/PopupLanguage", {"LanguageButton"}},
        {"Prefabs/UI/Home/PopupGiftCode", {}},
        {"Prefabs/UI/Home/PopupWelcome", {}, true},
        // The in-run market: its offer cells are copied in when a merchant opens it.
        {"Prefabs/UI/InGame/PopupBlackMarket", {}, true},
        // The hidden treasure: open (before the advert) or claim (after the spin).
        {"Prefabs/UI/Treasure/PopupHiddenTreasure", {"BtnClaim"}},
        // The boost wheel: spin (the boost hidden) or claim; its cells are copied in when it opens.
        {"Prefabs/UI/AdBoost/PopupAdBoost", {"BtnClaim", "Unknown"}},
        {"Prefabs/UI/AdBoost/UIApplyAdBoost", {}},
        // Hidden by its own start until the pause opens it; the exit and login buttons take turns.
        {"Prefabs/UI/InGame/PopupSettingInGame", {"BtnLinkAccount"}, true, fillPause},
    };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (const Popup& popup : popups) {
            SCOPED_TRACE(std::string(popup.path) + " at " + std::to_string(w) + "x" + std::to_string(h));
            UseScreen(w, h);
            m_Log.clear();
            auto source = engine::Resources::Load<engine::ObjectTemplate>(popup.path);
            ASSERT_TRUE(source);
            engine::GameObject* root = engine::Instantiate(source);
            for (const std::string& line : m_Log)
                EXPECT_EQ(line.find(".json"), std::string::npos) << "template problem: " << line;
            if (popup.savedHidden) root->SetActive(true);
            ShowAllParts(root->GetTransform(), popup.keepHidden);
            if (popup.fill) popup.fill(root);
            Frame();
            Frame();
            CheckFits(root, w, h);
            engine::Destroy(root);
            Frame();
        }
    }
}

// The in-run popups whose cells are copied in at run time, checked with a full set of cells: a merchant's
// stock of an equipment item, a material and the universal material (the widest stock the seed rows give
// is five offers), a treasure won, and the boost wheel with its cells.
TEST_F(TemplateLayoutTest, InRunPopupsWithTheirCellsFitAt720pAnd1080p) {
    const std::vector<MerchantData> stock = {
        {"Equipment", "RifleRecruit", "gold", 900, 1, 1},
        {"Material", "RifleStorm", "gold", 180, 1, 3},
        {"ComponentRainbow", "ComponentRainbow", "gold", 360, 0, 3},
        {"ComponentRainbow", "ComponentRainbow", "ruby", 15, 0, 1},
        {"ComponentRainbow", "ComponentRainbow", "gold", 600, 0, 5},
    };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        UseScreen(w, h);
        auto source = engine::Resources::Load<engine::ObjectTemplate>(PopupBlackMarket::kPath);
        ASSERT_TRUE(source);
        engine::GameObject* root = engine::Instantiate(source);
        root->SetActive(true);
        auto* market = root->GetComponent<PopupBlackMarket>();
        ASSERT_TRUE(market);
        market->currentMerchantItems = stock;
        market->LoadMerchant();
        Frame();
        Frame();
        EXPECT_EQ(market->itemListHolder->GetComponentsInChildren<MerchantItem>(false).size(), stock.size());
        CheckFits(root, w, h);
        engine::Destroy(root);
        Frame();

        // The treasure after its spin: the gold won and the claim button.
        auto treasureSource = engine::Resources::Load<engine::ObjectTemplate>(PopupHiddenTreasure::kPath);
        ASSERT_TRUE(treasureSource);
        engine::GameObject* treasureRoot = engine::Instantiate(treasureSource);
        treasureRoot->SetName("PopupHiddenTreasure_won");
        auto* popup = treasureRoot->GetComponent<PopupHiddenTreasure>();
        ASSERT_TRUE(popup && popup->itemTreasure);
        TreasureResult won;
        won.offer = std::make_shared<OfferData>();
        won.offer->gold = 150;
        popup->itemTreasure->isUnknown = false;
        popup->itemTreasure->SetTreasure(won, 1);
        popup->btnSpin->SetActive(false);
        popup->m_BtnClose->SetActive(false);
        popup->btnClaim->SetActive(true);
        Frame();
        Frame();
        CheckFits(treasureRoot, w, h);
        engine::Destroy(treasureRoot);
        Frame();

        // The boost wheel with a cell per boost, the boost revealed.
        auto boostSource = engine::Resources::Load<engine::ObjectTemplate>(PopupAdBoost::kPath);
        ASSERT_TRUE(boostSource);
        engine::GameObject* boostRoot = engine::Instantiate(boostSource);
        boostRoot->SetName("PopupAdBoost_cells");
        auto* boostPopup = boostRoot->GetComponent<PopupAdBoost>();
        ASSERT_TRUE(boostPopup && boostPopup->m_PrefabAdBoost);
        for (const char* name : {"ExtraLife", "AttackBoost", "DefenseBoost", "HpBoost"}) {
            auto row = std::make_shared<DBAdBoost>();
            row->name_code = name;
            row->e_worlds = std::vector<int>{15};
            engine::GameObject* cell = engine::Instantiate(boostPopup->m_PrefabAdBoost, boostPopup->m_PanelListItems->GetTransform());
            cell->GetComponent<ItemAdBoost>()->SetAdBoost(row, 1);
            if (std::string(name) == "AttackBoost") boostPopup->itemAdBoost->SetAdBoost(row, 1);
        }
        Frame();
        Frame();
        CheckFits(boostRoot, w, h);
        engine::Destroy(boostRoot);
        Frame();
    }
}

// The pages that stop a run wait for a key as for a tap: Enter with nothing selected presses the one
// button marked to answer it (the end screen's CONTINUE, not its perks toggle; the hold-the-device page).
TEST_F(TemplateLayoutTest, EnterAnswersThePagesThatStopARun) {
    struct Page {
        const char* path;
        const char* show;    // a part shown when the page is, "" for the root alone
        const char* answer;  // the button Enter presses
    };
    const Page pages[] = {
        {"Prefabs/UI/Missions/UIMissionComplete", "", "BtnContinue"},
        {"Prefabs/UI/Tutorial/InGameTutorialController", "HoldDevice", "HoldDevice"},
    };
    UseScreen(1280, 720);
    for (const Page& page : pages) {
        SCOPED_TRACE(page.path);
        auto source = engine::Resources::Load<engine::ObjectTemplate>(page.path);
        ASSERT_TRUE(source);
        engine::GameObject* root = engine::Instantiate(source);
        root->SetActive(true);
        if (*page.show) root->GetTransform()->Find(page.show)->GetGameObject()->SetActive(true);
        Frame();
        std::vector<std::string> answers;
        for (engine::Selectable* widget : engine::FocusOrder::Candidates(nullptr))
            if (auto* button = dynamic_cast<engine::Button*>(widget); button && button->m_Submit)
                answers.push_back(button->GetGameObject()->GetName());
        EXPECT_EQ(answers, std::vector<std::string>{page.answer});
        engine::Destroy(root);
        Frame();
    }
}

}  // namespace

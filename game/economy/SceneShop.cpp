/*
 * Builds the shop scene from the category and item tables and keeps it current. LoadShop filters
 * the tables, creates a section per category through ShopUtils and collects the cells that the
 * section made. Cells do not buy by themselves: they post a notification, which OnShopBuyItem
 * turns into a ShopHelper purchase, and an update notification later refreshes the cells or
 * rebuilds the whole list. The static flags SCROLL_TO_END and ONLY_RUBY must be set before the
 * scene starts to shape its first build.
 */
#include "economy/SceneShop.h"

#include "app/GameEvent.h"
#include "app/MyUtils.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "economy/MoneyPanel.h"
#include "economy/ShopCells.h"
#include "economy/ShopHelper.h"
#include "economy/ShopOfferUtils.h"
#include "economy/ShopUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "services/MVGameLog.h"
#include "services/store/LocalStore.h"

using GameConstants::GameEvent;

namespace {
constexpr const char* kShopPrefabs = "Prefabs/UI/Shop/";
constexpr float kSuggestOfferScroll = 0.65f;
}  // namespace

// --- building sections and cells -------------------------------------------------------------------------------

template <typename T>
T* ShopUtils::CreateShopItem(const std::string& prefabName, engine::GameObject* parent) {
    // The prefab name is both the cache name and the last part of the path, so "ShopItem" loads
    // "Prefabs/UI/Shop/ShopItem".
    auto source = GameUtils::LoadPrefabUI(prefabName, kShopPrefabs + prefabName);
    if (!source || !parent) {
        engine::LogError("shop: template {}{} missing", kShopPrefabs, prefabName);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source, parent->GetTransform());
    T* cell = object->GetComponent<T>();
    if (!cell) {
        engine::LogError("shop: template {} has no {}", prefabName, prefabName);
        // The half-made object is removed so that no empty entry stays in the layout; cell is null
        // here, so the caller gets null.
        engine::Destroy(object);
    }
    return cell;
}

ShopContainerBase* ShopUtils::AddShopContainer1(engine::GameObject* parent) {
    return CreateShopItem<ShopContainer1>("ShopContainer1", parent);
}

ShopContainerBase* ShopUtils::AddShopContainer2(engine::GameObject* parent) {
    return CreateShopItem<ShopContainer2>("ShopContainer2", parent);
}

// The layout is chosen by the exact container text of the category. Any other text yields null,
// and LoadShop then leaves the section out.
ShopContainerBase* ShopUtils::AddShopContainer(engine::GameObject* parent, const DBShopCategory& category) {
    if (category.container == "ShopContainer2") return AddShopContainer2(parent);
    if (category.container == "ShopContainer1") return AddShopContainer1(parent);
    engine::LogWarning("shop: section {} names no layout ({})", category.name_code, category.container);
    return nullptr;
}

// The item must not be null, as its prefab is read at once. An unknown prefab gives a warning and
// null, which the section skips.
engine::Component* ShopUtils::AddShopItem(engine::GameObject* parent, std::shared_ptr<DBShopItem> item) {
    ShopCellBase* cell = nullptr;
    if (item->prefab == "ShopItem") cell = CreateShopItem<ShopItem>(item->prefab, parent);
    else if (item->prefab == "ShopChestItem") cell = CreateShopItem<ShopChestItem>(item->prefab, parent);
    else if (item->prefab == "ShopShardItem") cell = CreateShopItem<ShopShardItem>(item->prefab, parent);
    else if (item->prefab == "ShopOfferItem") cell = CreateShopItem<ShopOfferItem>(item->prefab, parent);
    else engine::LogWarning("shop: item {} names no cell ({})", item->name_code, item->prefab);
    // The item is moved only after its last use above; the cell takes over this shared reference.
    if (cell) cell->SetShopItem(std::move(item));
    return cell;
}

// --- the scene -------------------------------------------------------------------------------------------------

void SceneShop::OpenScene() { SceneConfig::LoadScene(SceneConfig::SCENE_SHOP, true); }

void SceneShop::OnEnable() {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : {GameEvent::EVENT_SHOP_BUY_ITEM, GameEvent::EVENT_SHOP_UPDATE_ITEM, GameEvent::EVENT_BUY_RUBY,
                             GameEvent::EVENT_CLICK_SHOP_MORE_GOLD})
        center->AddObserver(this, name);
}

// The names must match those in OnEnable, or an observer would stay registered after the scene is
// disabled.
void SceneShop::OnDisable() {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : {GameEvent::EVENT_SHOP_BUY_ITEM, GameEvent::EVENT_SHOP_UPDATE_ITEM, GameEvent::EVENT_BUY_RUBY,
                             GameEvent::EVENT_CLICK_SHOP_MORE_GOLD})
        center->RemoveObserver(this, name);
}

void SceneShop::Start() {
    MyScene::Start();
    // The store callback and the back action can run after this scene is gone, so they capture a
    // handle and test it instead of using this.
    engine::Handle<SceneShop> self(this);
    LocalStore::Init([self](bool ok, const std::string& message) {
        engine::LogInfo("IAP Init {} {}", ok, message);
        if (self) self->LoadShop();
    });
    // The shop is filled without waiting for the store. The callback above runs LoadShop again,
    // whether or not the store started, so LoadShop has to be repeatable.
    LoadShop();
    if (UIHeader* header = UIHeader::getInstance()) {
        header->Show();
        header->ShowOnlyMoney();
        header->ShowTitle(HeaderTitleModel("SHOP", [self] {
            if (self) self->OnClickBack();
        }));
    }
    if (moneyPanel) moneyPanel->ShowStamina(false);
    ShopHelper::UpdateMoney();
    MVGameLog::LogShowShop();
    ScrollTo(SCROLL_TO_END ? 1.0f : 0.0f);
}

void SceneShop::LoadShop() {
    if (!layoutShop) {
        engine::LogError("SceneShop: no section layout");
        return;
    }
    // listShopItems holds plain pointers to cells under this layout, so it is emptied together
    // with them; otherwise OnShopUpdateItem would walk over removed cells.
    MyUtils::RemoveAllChildrenObject(layoutShop->GetTransform());
    listShopItems.clear();
    listDBShopItem.clear();
    for (const auto& category : DBHelper::GetListShopCategory()) {
        if (!category || !ShopUtils::CanShowShopCategory(*category)) continue;
        if (ONLY_RUBY && category->name_code != "Ruby") continue;
        std::vector<std::shared_ptr<DBShopItem>> items;
        for (const auto& item : DBHelper::GetListShopItems(category->name_code))
            if (item && ShopUtils::CanShowShopItem(*item)) items.push_back(item);
        // A category whose items are all filtered out gets no section, so no bare title appears.
        if (items.empty()) continue;
        // Items are recorded before the section is made, so this list also holds items of a
        // category with an unknown layout, for which listShopItems has no cells.
        listDBShopItem.insert(listDBShopItem.end(), items.begin(), items.end());
        ShopContainerBase* section = ShopUtils::AddShopContainer(layoutShop.Get(), *category);
        if (!section) continue;
        section->SetListItems(category->name_code, items);
        for (IShopItem* cell : section->GetListItem()) listShopItems.push_back(cell);
    }
}

// Expects the data that ShopCellBase::PostBuy sends: "name_code" is required, and without it the
// notification is ignored.
void SceneShop::OnShopBuyItem(NotificationCenter::Notification& notification) {
    const std::string* code = notification.Get<std::string>("name_code");
    if (!code) return;
    auto item = DBHelper::GetShopByNameCode(*code);
    if (!item) {
        engine::LogError("shop: no item {}", *code);
        return;
    }
    // The picture is optional, since offer cells send none; image is then null.
    const auto* picture = notification.Get<engine::Handle<engine::GameObject>>("shop_item");
    engine::GameObject* image = picture ? picture->Get() : nullptr;
    // Without a ShopHelper in the scene, the static RunBuy makes the same purchase with the
    // picture wrapped in a handle.
    if (shopHelper) shopHelper->ClickBuy(item, false, image);
    else ShopHelper::RunBuy(item, false, engine::Handle<engine::GameObject>(image));
}

void SceneShop::OnShopUpdateItem(NotificationCenter::Notification& notification) {
    const std::string* code = notification.Get<std::string>("name_code");
    auto item = code ? DBHelper::GetShopByNameCode(*code) : nullptr;
    // An item with max_buy 0 only has its matching cells refreshed, which leaves the other cells
    // in place. Every other case, including a missing code or unknown item, falls through to a
    // full rebuild that applies the show filters again.
    if (item && ShopOfferUtils::DataOf(*item).max_buy == 0) {
        for (IShopItem* cell : listShopItems)
            if (cell && cell->GetNameCode() == *code) cell->ReloadShopItem();
        return;
    }
    LoadShop();
}

void SceneShop::OnEventBuyRuby() { ScrollTo(1.0f); }
void SceneShop::OnClickShopMoreGold() { ScrollTo(1.0f); }

void SceneShop::ScrollTo(float x) { StartCoroutine(ScrollLater(x)); }

// One value drives both axes: 0 gives position (0, 1) and 1 gives (1, 0). The scroll view is
// tested after the wait because it may be gone by then.
engine::Routine SceneShop::ScrollLater(float x) {
    co_await engine::WaitForSecondsRealtime(0.2f);
    // The sections run down the screen: the beginning is the top (vertical position 1), the end the bottom.
    if (scrollRect) scrollRect->SetNormalizedPosition({x, 1.0f - x});
}

// Leaving records "shop" as the origin before Home is opened, so the value is in place when Home
// starts.
void SceneShop::OnClickBack() {
    SceneHome::FROM_SCENE = "shop";
    MVGameLog::LogScreen("home", "shop");
    SceneHome::Open("shop");
}

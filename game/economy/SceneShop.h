#pragma once
// The shop scene "SceneShop": the shown sections and their item cells with the price that applies now,
// the buy of a tapped cell (ShopHelper), the refresh after a buy, and the back action to Home.
#include <memory>
#include <string>
#include <vector>

#include "app/MyScene.h"
#include "app/NotificationCenter.h"
#include "engine/core/Routine.h"
#include "data/tables/ShopTables.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

class IShopItem;
class ShopHelper;
class MoneyPanel;

class SceneShop : public MyScene {
    ENGINE_METHODS(SceneShop, MyScene, {"OnShopBuyItem", &SceneShop::OnShopBuyItem},
                   {"OnShopUpdateItem", &SceneShop::OnShopUpdateItem}, {"OnEventBuyRuby", &SceneShop::OnEventBuyRuby},
                   {"OnClickShopMoreGold", &SceneShop::OnClickShopMoreGold}, {"OnClickBack", &SceneShop::OnClickBack})
public:
    static inline bool SCROLL_TO_END = false;
    static inline bool ONLY_RUBY = false;
    static inline bool ONLY_SUGGEST_OFFER = false;

    engine::Handle<engine::GameObject> layoutShop;
    engine::Handle<MoneyPanel> moneyPanel;
    engine::Handle<ShopHelper> shopHelper;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> rectGold, rectRuby, rectEXP, rectStamina;
    bool gotoChest = false;

    std::vector<IShopItem*> listShopItems;
    std::vector<std::shared_ptr<DBShopItem>> listDBShopItem;

    static void OpenScene();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadShop();
    void OnShopBuyItem(NotificationCenter::Notification& notification);
    void OnShopUpdateItem(NotificationCenter::Notification& notification);
    void OnEventBuyRuby();
    void OnClickShopMoreGold();
    void OnClickBack();
    void CheckGotoChest() { gotoChest = false; }
    // Where the scroll view goes 0.2 s of real time after the call: 0 the beginning, 1 the end.
    void ScrollTo(float x);

private:
    engine::Routine ScrollLater(float x);
};

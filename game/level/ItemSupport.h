#pragma once
// A support item placed in a room from the room data (an angel, an advert chest, a black-market
// merchant, a hidden chest): the record of the room data's item entry and the item objects. An item
// opens its popup when the hero walks into it, then finishes (once) and goes away; the room counts the
// finishes of its items to clear. An item whose show check says no is hidden and finished at once, so it
// never holds a room back; only the angel ever shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class DBAdBoost;
class DBTreasure;
class HeroController;
struct TreasureResult;

enum class ItemSupportType : int32_t { Angel = 0, ChestAd = 1, BlackMarket = 2, HiddenChest = 3 };

// The type's name ("Angel", ...); the number as text for a value outside the enumeration.
std::string ItemSupportTypeName(ItemSupportType type);

class ItemSupportModel {
public:
    ItemSupportType m_Type = ItemSupportType::Angel;
    float m_Pos_x = 0;
    float m_Pos_y = 0;
    std::string m_Data;

    nlohmann::ordered_json ToJSON() const;
    // Keeps the text and reads "x", "y" and "type" from it (missing keys read 0); a text that does not
    // read leaves the values (and one warning). False when the type is outside the enumeration.
    bool ParseData(const std::string& text);
    std::shared_ptr<ItemSupportModel> Clone() const { return std::make_shared<ItemSupportModel>(*this); }
    void Normalize() {}
};

class ItemSupportBase : public engine::Component {
public:
    ENGINE_METHODS(ItemSupportBase, engine::Component, {"Hide", &ItemSupportBase::Hide})

    engine::Handle<HeroController> m_Hero;
    std::shared_ptr<ItemSupportModel> m_ItemData;
    bool IS_ACTIVE = true;
    bool IS_FINISH = false;
    engine::Handle<engine::anim::SkeletonAnimation> m_Skeleton;
    std::vector<std::function<void(ItemSupportBase*)>> m_OnFinish;

    // The level-design writer; answers the entry's JSON object.
    virtual nlohmann::ordered_json UpdateData();
    virtual void ApplyData();
    virtual void OnHeroTrigger(HeroController* hero);
    // Marks the item finished and tells the room.
    virtual void OnFinish();
    virtual void DoAppear();
    virtual bool CheckCanShow() { return true; }
    virtual void DoDisappear();
    // The end of a kind's disappearing animation: the base's disappearing.
    void Hide() { ItemSupportBase::DoDisappear(); }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    // The kinds' disappearing: inactive and finished, `anim` once (none for ""), gone after `delay`.
    void DisappearAfter(const std::string& anim, float delay);
    // The popup's close action: finish, then disappear.
    std::function<void()> CloseAction();
};

class ItemAngelController : public ItemSupportBase {
public:
    void OnHeroTrigger(HeroController* hero) override;
    void DoDisappear() override { DisappearAfter("out", 4); }
};

class ItemChestAdController : public ItemSupportBase {
public:
    std::shared_ptr<DBAdBoost> _adBoost;

    // Opens the advert boost wheel for the run's world with the chest's boost and its hide action; the
    // boost popup installs it. Without it (or without a boost) the hide action runs at once.
    static inline engine::ConnectionPoint<void(int worldId, std::shared_ptr<DBAdBoost>, std::function<void()> onHide)>
        s_ShowAdBoost{"ItemChestAdController.s_ShowAdBoost",
                      [](int, std::shared_ptr<DBAdBoost>, std::function<void()> onHide) {
                          if (onHide) onHide();
                      }};

    void OnHeroTrigger(HeroController* hero) override;
    bool CheckCanShow() override { return false; }
    void DoDisappear() override { DisappearAfter("end", 1); }
};

class ItemBlackMarket : public ItemSupportBase {
public:
    // The merchant id of the stall, set on its template.
    std::string merchantBoxId;

    void OnHeroTrigger(HeroController* hero) override;
    void show(float /*reduceRate*/) {}
    bool CheckCanShow() override { return false; }
    void DoDisappear() override { DisappearAfter("end", 3); }
};

class ItemHiddenChest : public ItemSupportBase {
public:
    std::shared_ptr<DBTreasure> m_Treasure;

    // Opens the hidden treasure with what the chest holds, its hide action and the chest's world
    // position; the treasure popup installs it. Without it the hide action runs at once.
    static inline engine::ConnectionPoint<void(const TreasureResult&, std::function<void()> onHide, float x, float y)>
        s_ShowTreasure{"ItemHiddenChest.s_ShowTreasure",
                       [](const TreasureResult&, std::function<void()> onHide, float, float) {
                           if (onHide) onHide();
                       }};

    void OnHeroTrigger(HeroController* hero) override;
    bool CheckCanShow() override;
    void DoDisappear() override { DisappearAfter("", 3); }
};

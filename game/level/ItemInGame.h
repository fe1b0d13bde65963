#pragma once
// Pickups and the item boxes they come out of: the hero shoots a box open and it leaves one pickup, a
// health or a speed boost, which the hero collects by touch.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "hero/HeroTypes.h"
#include "level/ShootableObjectController.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class HeroController;

namespace ItemInGame {

using ItemType = ::ItemType;

// The resource a broken box of this type leaves: "LevelDesign/Items/ItemHPHolder" or "...ItemSpeedHolder".
std::string PickupPath(ItemType type);

class ItemModel {
public:
    engine::Vec2 m_Pos{0, 0};
    ItemType m_ItemType = ItemType::ItemHP;
    std::string m_Data;

    nlohmann::ordered_json ToJSON() const;
    bool ParseData(const std::string& text);
};

class ItemBoxController : public ShootableObjectController {
public:
    ItemModel m_ItemData;
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::GameObject> m_Editor, m_IcHP, m_IcSpeed;
    // The template's item type (the record is written from it).
    int m_TemplateItemType = 0;

    void OnCreate() override;
    bool DoHitted(float dam) override;
    void DoBreak() override;
    void DoIdle();
    engine::GameObject* GenItem();
    virtual nlohmann::ordered_json UpdateData();
    virtual void ApplyData();

    void Start() override { DoIdle(); }
};

}  // namespace ItemInGame

class ItemBaseController : public engine::Component {
public:
    ItemType m_ItemType = ItemType::ItemHP;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Handle<HeroController> m_Hero;
    bool IS_ACTIVE = false;

    virtual void OnCreate() {}
    virtual void OnTriggerEnterHook(engine::Collider2D& other);
    virtual void ActiveItem(HeroController* hero);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerEnterHook(other); }
};

class ItemHPController : public ItemBaseController {
public:
    void OnCreate() override;
    void InitItemType() { m_ItemType = ItemType::ItemHP; }
};

class ItemSpeedController : public ItemBaseController {
public:
    void OnCreate() override { InitItemType(); }
    void InitItemType() { m_ItemType = ItemType::ItemSpeed; }
};

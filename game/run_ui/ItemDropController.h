#pragma once
// One dropped reward of a run (gold, ruby, health kit, any other item): thrown up with a random speed,
// it falls and lands, waits until the hero's magnet reaches it (health kits fly in at once), flies to
// the hero and is collected. A health kit heals the hero; what else a pickup is worth is counted by the
// play scene when it drops it.
#include <optional>

#include "data/ItemRewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
class TextMesh;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class HeroController;

class ItemDropController : public engine::Component {
public:
    ENGINE_METHODS(ItemDropController, engine::Component, {"ActiveItem", &ItemDropController::ActiveItem},
                   {"DoIdle", &ItemDropController::DoIdleByName}, {"SetIsDropped", &ItemDropController::SetIsDropped},
                   {"DoAnimDisappear", &ItemDropController::DoAnimDisappear})

    static constexpr float kDropSpeed = 10, kOutOfReachSpeed = 15, kMaxFlySpeed = 50;
    static constexpr float kActivateDelay = 0.25f, kLandDelay = 0.15f, kPoolReturnDelay = 1;
    static constexpr float kHealthKitPercentDefault = 0.05f;

    ItemRewardData m_RewardData;
    bool IS_ACTIVE = false;
    bool m_IsMagnetEffect = false;
    bool IS_DROP_TO_GROUND = false;
    bool AUTO_COLLECT = false;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    engine::Handle<engine::GameObject> m_Trail;
    engine::Handle<HeroController> m_Hero;
    engine::Handle<engine::GameObject> m_Display;
    engine::Handle<engine::TextMesh> m_LbItemDropInfo;
    engine::Handle<engine::GameObject> m_ItemDropInfoHolder;
    float moveSpeed = kOutOfReachSpeed;
    float accelerate = 50;
    float sqrDelta = 0.25f;
    // What the drop last asked of its body's simulation (SetPhysics); none at the start of a life.
    std::optional<bool> m_BodyAsked;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void DropItem(const ItemRewardData& itemData, float pos_x, float pos_y, float scaleSpeed);
    // Back to the pool at once.
    void ForceDestroy();
    virtual void UpdateUI();
    virtual void DoIdle();
    virtual void DoCollected(HeroController* hero);
    virtual void DoAnimCollected();
    void DoAnimDisappear();
    void ActiveItem() { IS_ACTIVE = true; }
    void SetIsDropped() { IS_DROP_TO_GROUND = true; }

    // The label of a reward: its localised name, " x" and the count for shards, materials and elements,
    // "Random Equipment" for equipment without a name.
    static std::string LabelOf(const ItemRewardData& reward);
    // Body simulation on (lying, thrown) or off (flying to the hero).
    void SetPhysics(bool on);

private:
    void DoIdleByName() { DoIdle(); }
    void OnGroundContact(engine::GameObject* other);
};

// The season event's item on the ground: the same life as any drop, shown by its own display alone (no
// reward cell, no label), and gone at once when collected.
class ItemEventDropController : public ItemDropController {
public:
    engine::Handle<engine::GameObject> _Display;

    void UpdateUI() override;
    void DoAnimCollected() override;
};

// A coin on the ground: thrown, lands, waits for the hero's magnet and flies in like any drop, slower
// (at most 25 units per second) and never on its own; worth at least 2.
class CoinDrop : public engine::Component {
public:
    ENGINE_METHODS(CoinDrop, engine::Component, {"ActiveCoin", &CoinDrop::ActiveCoin},
                   {"DoIdle", &CoinDrop::DoIdle}, {"SetIsDropped", &CoinDrop::SetIsDropped},
                   {"DoAnimDisappear", &CoinDrop::DoAnimDisappear})
    static constexpr float kDropSpeed = 10, kMaxFlySpeed = 25, kMinValue = 2;

    float m_CoinValue = 0;
    bool IS_ACTIVE = false;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    bool m_IsMagnetEffect = false;
    float moveSpeed = 8;
    float accelerate = 20;
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    engine::Handle<engine::GameObject> m_Trail;
    engine::Handle<HeroController> m_Hero;
    float sqrDelta = 0.25f;
    bool IS_DROP_TO_GROUND = false;
    // What the coin last asked of its body's simulation (SetPhysics); none at the start of a life.
    std::optional<bool> m_BodyAsked;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    void DropCoin(float pos_x, float pos_y, float value, float scaleSpeed);
    void ActiveCoin() { IS_ACTIVE = true; }
    void DoIdle();
    void DoCollected(HeroController* hero);
    void DoAnimCollected();
    void DoAnimDisappear();
    void SetIsDropped() { IS_DROP_TO_GROUND = true; }

    void SetPhysics(bool on);
};

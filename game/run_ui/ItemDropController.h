#pragma once
// One dropped reward of a run (gold, ruby, health kit, any other item): thrown up with a random speed,
// it falls and lands, waits until the hero's magnet reaches it (health kits fly in at once), flies to
// the hero and is collected. A health kit heals the hero; what else a pickup is worth is counted by the
// play scene when it drops it.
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

private:
    void DoIdleByName() { DoIdle(); }
    void OnGroundContact(engine::GameObject* other);
    void SetPhysics(bool on);
    engine::Vec2 HeroHitPoint() const;
};

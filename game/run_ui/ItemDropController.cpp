#include "run_ui/ItemDropController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/LanguageUtils.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/TextMesh.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "hero/HeroModel.h"
#include "run/InGameManager.h"

namespace {
int RandomInt(int low, int highInclusive) {
    return std::uniform_int_distribution<int>(low, highInclusive)(GameUtils::Random());
}
float RandomFloat(float low, float high) { return std::uniform_real_distribution<float>(low, high)(GameUtils::Random()); }

// The throw of a new drop: whole speeds, -5..4 across and 6..11 up, scaled.
engine::Vec2 ThrowVelocity(float scaleSpeed) {
    const float a = static_cast<float>(RandomInt(-5, 4));
    const float b = static_cast<float>(RandomInt(6, 11));
    return {a * scaleSpeed, b * scaleSpeed};
}

// The transform of a live component's object, without the call Component::GetTransform costs: every
// landed drop reads its own and the hero's on every physics step.
inline engine::Transform& TransformOf(const engine::Component& component) {
    return *component.GetGameObject()->GetTransform();
}

// Where a drop flies to: the hero's hit box, or the hero where it has none. Inline: every drop on the
// ground asks it on every physics step.
inline engine::Vec2 HeroPickPoint(const HeroController& hero) {
    const HeroHitboxController* box = hero.m_HitBox.Get();
    const engine::Vec3 p = TransformOf(box ? static_cast<const engine::Component&>(*box) : hero).GetPosition();
    return {p.x, p.y};
}

// Body simulation on (lying, thrown) or off (flying to the hero), for either kind of drop. A landed
// drop asks on every physics step; only the drop switches its body, so asking again for what it asked
// last would switch nothing and is skipped without looking the body up. The switch itself is out of
// line: the test is what the steps of a lying drop run.
template <typename Drop>
[[gnu::noinline]] void SwitchBodyNow(Drop& drop, bool on) {
    drop.m_BodyAsked = on;
    if (engine::Rigidbody2D* b = drop.m_RigidBody.Get()) b->SetSimulated(on);
}

template <typename Drop>
inline void SwitchBody(Drop& drop, bool on) {
    if (drop.m_BodyAsked != on) SwitchBodyNow(drop, on);
}

// A step of a drop within the magnet's reach: faster each step up to `maxFlySpeed`, it flies from
// `self` to the hero's hit box at `hit`. Answers true when it is there. Out of line, so that the step
// of a drop out of reach (nearly every step of a drop that lies where the hero does not come) keeps
// to the few loads and compares it needs.
template <typename Drop>
[[gnu::noinline]] bool FlyToHero(Drop& drop, engine::Vec3 self, engine::Vec2 hit, float maxFlySpeed) {
    const float dt = engine::Time::fixedDeltaTime();
    drop.moveSpeed = std::min(drop.moveSpeed + dt * drop.accelerate, maxFlySpeed);
    SwitchBody(drop, false);
    if (engine::GameObject* trail = drop.m_Trail.Get()) trail->SetActive(true);
    drop.m_IsMagnetEffect = true;
    const engine::Vec2 d{hit.x - self.x, hit.y - self.y};
    const float sq = d.x * d.x + d.y * d.y;
    if (sq <= drop.sqrDelta) return true;
    const float length = std::sqrt(sq);
    const float step = drop.moveSpeed * dt;
    TransformOf(drop).SetPosition({self.x + d.x / length * step, self.y + d.y / length * step, self.z});
    return false;
}

// One physics step of a landed, active drop of either kind: out of the hero's magnet reach it lies
// under physics at `outOfReachSpeed`; within it (or always, with `autoCollect`) it flies to the hero's
// hit box. Answers true when it reached the hero.
template <typename Drop>
bool MagnetStep(Drop& drop, bool autoCollect, float outOfReachSpeed, float maxFlySpeed) {
    const engine::Vec3 self = TransformOf(drop).GetPosition();
    if (const HeroController* hero = drop.m_Hero.Get()) {
        const engine::Vec2 hit = HeroPickPoint(*hero);
        const float dx = hit.x - self.x, dy = hit.y - self.y, dz = self.z;
        if (autoCollect || dx * dx + dy * dy + dz * dz <= hero->m_SqrRangeMagnetItem)
            return FlyToHero(drop, self, hit, maxFlySpeed);
    }
    SwitchBody(drop, true);
    drop.m_IsMagnetEffect = false;
    drop.moveSpeed = outOfReachSpeed;
    return false;
}
}  // namespace

void ItemDropController::Awake() {
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
}

std::string ItemDropController::LabelOf(const ItemRewardData& reward) {
    const auto type = static_cast<RewardType>(reward.type);
    if (type == RewardType::equipment && (!reward.e_name_code || reward.e_name_code->empty())) return "Random Equipment";
    const std::string code = reward.display_name_code.value_or("");
    std::string text = code.empty() ? "" : LanguageUtils::GetLocalizeString(code, code);
    if (!text.empty() && (type == RewardType::shard || type == RewardType::material || type == RewardType::element))
        text += " x" + std::to_string(reward.count);
    return text;
}

void ItemDropController::UpdateUI() {
    if (!m_ItemDropInfoHolder) return;
    const std::string text = LabelOf(m_RewardData);
    m_ItemDropInfoHolder->SetActive(!text.empty());
    if (m_LbItemDropInfo) m_LbItemDropInfo->SetText(text);
}

void ItemDropController::DropItem(const ItemRewardData& itemData, float pos_x, float pos_y, float scaleSpeed) {
    m_RewardData = itemData;
    UpdateUI();
    GetTransform()->SetPosition({pos_x, pos_y, 0});
    if (m_RewardData.count <= 0) m_RewardData.count = 1;
    IS_ACTIVE = false;
    IS_DROP_TO_GROUND = false;
    m_IsMagnetEffect = false;
    AUTO_COLLECT = static_cast<RewardType>(m_RewardData.type) == RewardType::health_kit;
    m_BodyAsked.reset();  // a new life asks its body anew, whatever the pool left it in
    SetPhysics(true);
    if (m_RigidBody) m_RigidBody->SetVelocity(ThrowVelocity(scaleSpeed));
    if (m_Trail) m_Trail->SetActive(false);
    InGameManager* manager = InGameManager::getInstance();
    m_Hero = manager ? manager->m_Hero : engine::Handle<HeroController>();
    moveSpeed = kDropSpeed;
    Invoke("ActiveItem", kActivateDelay);
    Invoke("DoIdle", RandomFloat(0, 0.15f));
}

void ItemDropController::ForceDestroy() {
    CancelInvoke();
    IS_ACTIVE = false;
    engine::ObjectPool::Instance().Return(GetGameObject());
}

void ItemDropController::DoIdle() {
    GetGameObject()->SetActive(true);
    if (m_Display) m_Display->SetActive(true);
    if (!m_Anim || !m_Anim->HasAnimation("rotate")) return;
    m_Anim->ResetToSetupPose();
    if (engine::anim::AnimationState* state = m_Anim->GetAnimationState()) {
        state->SetAnimation(0, "rotate", true);
        state->SetTimeScale(2);
    }
}

void ItemDropController::SetPhysics(bool on) { SwitchBody(*this, on); }

void ItemDropController::FixedUpdate() {
    if (!IS_ACTIVE) return;
    if (!IS_DROP_TO_GROUND) {
        SetPhysics(true);
        return;
    }
    if (MagnetStep(*this, AUTO_COLLECT, kOutOfReachSpeed, kMaxFlySpeed)) DoCollected(m_Hero.Get());
}

void ItemDropController::OnGroundContact(engine::GameObject* other) {
    if (IS_DROP_TO_GROUND || !other) return;
    if (other->CompareTag("Ground") || other->CompareTag("Platform")) Invoke("SetIsDropped", kLandDelay);
}

void ItemDropController::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (collision.collider) OnGroundContact(collision.collider->GetGameObject());
}

void ItemDropController::OnTriggerEnter2D(engine::Collider2D&) {}

void ItemDropController::DoCollected(HeroController* hero) {
    if (!IS_ACTIVE) return;
    IS_ACTIVE = false;
    DoAnimCollected();
    SetPhysics(false);
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundCoinCollect();
    if (static_cast<RewardType>(m_RewardData.type) != RewardType::health_kit || !hero || !hero->m_HeroData) return;
    const float percent = DBHelper::GetConfigFloat("health_kit_percent", kHealthKitPercentDefault);
    const float bonus = hero->m_HeroDataCurrent ? hero->m_HeroDataCurrent->m_Stat_BonusHealthKit : 0;
    hero->SetHPChange(hero->m_HeroData->m_HP * percent + bonus, true, true);
}

void ItemDropController::DoAnimCollected() {
    IS_ACTIVE = false;
    CancelInvoke("DoAnimDisappear");
    engine::ObjectPool::Instance().Return(GetGameObject(), kPoolReturnDelay);
    if (m_Anim && m_Anim->HasAnimation("collected")) {
        if (engine::anim::AnimationState* state = m_Anim->GetAnimationState()) {
            state->SetTimeScale(1);
            if (auto entry = state->SetAnimation(0, "collected", false)) entry->SetMixDuration(0);
        }
        return;
    }
    if (m_Display) m_Display->SetActive(false);
}

void ItemDropController::DoAnimDisappear() {
    IS_ACTIVE = false;
    if (m_Anim && m_Anim->HasAnimation("disappear")) {
        if (engine::anim::AnimationState* state = m_Anim->GetAnimationState()) state->SetAnimation(1, "disappear", false);
    } else if (m_Display) {
        m_Display->SetActive(false);
    }
    engine::ObjectPool::Instance().Return(GetGameObject(), kPoolReturnDelay);
}

// ---------------------------------------------------------------- event item

void ItemEventDropController::UpdateUI() {
    if (_Display) _Display->SetActive(true);
}

void ItemEventDropController::DoAnimCollected() {
    IS_ACTIVE = false;
    if (_Display) _Display->SetActive(false);
    engine::ObjectPool::Instance().Return(GetGameObject());
}

// ---------------------------------------------------------------- coin

void CoinDrop::Awake() {
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
}

void CoinDrop::SetPhysics(bool on) { SwitchBody(*this, on); }

void CoinDrop::DropCoin(float pos_x, float pos_y, float value, float scaleSpeed) {
    m_CoinValue = value < kMinValue ? kMinValue : value;
    GetTransform()->SetPosition({pos_x, pos_y, 0});
    IS_ACTIVE = false;
    IS_DROP_TO_GROUND = false;
    m_IsMagnetEffect = false;
    m_BodyAsked.reset();
    SetPhysics(true);
    if (m_RigidBody) m_RigidBody->SetVelocity(ThrowVelocity(scaleSpeed));
    if (m_Trail) m_Trail->SetActive(false);
    InGameManager* manager = InGameManager::getInstance();
    m_Hero = manager ? manager->m_Hero : engine::Handle<HeroController>();
    moveSpeed = kDropSpeed;
    Invoke("ActiveCoin", ItemDropController::kActivateDelay);
    Invoke("DoIdle", RandomFloat(0, 0.15f));
}

void CoinDrop::DoIdle() {
    GetGameObject()->SetActive(true);
    if (!m_Anim || !m_Anim->HasAnimation("rotate")) return;
    m_Anim->ResetToSetupPose();
    if (engine::anim::AnimationState* state = m_Anim->GetAnimationState()) {
        state->SetAnimation(0, "rotate", true);
        state->SetTimeScale(2);
    }
}

void CoinDrop::FixedUpdate() {
    if (!IS_ACTIVE) return;
    if (!IS_DROP_TO_GROUND) {
        SetPhysics(true);
        return;
    }
    if (MagnetStep(*this, false, kDropSpeed, kMaxFlySpeed)) DoCollected(m_Hero.Get());
}

void CoinDrop::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.collider ? collision.collider->GetGameObject() : nullptr;
    if (IS_DROP_TO_GROUND || !other) return;
    if (other->CompareTag("Ground") || other->CompareTag("Platform"))
        Invoke("SetIsDropped", ItemDropController::kLandDelay);
}

void CoinDrop::DoCollected(HeroController*) {
    if (!IS_ACTIVE) return;
    IS_ACTIVE = false;
    DoAnimCollected();
    SetPhysics(false);
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundCoinCollect();
}

void CoinDrop::DoAnimCollected() {
    IS_ACTIVE = false;
    CancelInvoke("DoAnimDisappear");
    engine::ObjectPool::Instance().Return(GetGameObject(), ItemDropController::kPoolReturnDelay);
    if (!m_Anim) return;
    if (engine::anim::AnimationState* state = m_Anim->GetAnimationState()) {
        state->SetTimeScale(1);
        if (auto entry = state->SetAnimation(0, "collected", false)) entry->SetMixDuration(0);
    }
}

void CoinDrop::DoAnimDisappear() {
    IS_ACTIVE = false;
    if (m_Anim)
        if (engine::anim::AnimationState* state = m_Anim->GetAnimationState()) state->SetAnimation(1, "disappear", false);
    engine::ObjectPool::Instance().Return(GetGameObject(), ItemDropController::kPoolReturnDelay);
}

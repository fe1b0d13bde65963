/*
 * Runs the two thrown skills of one hero: a homing disc that bursts, jumps on and flies home, and
 * a fused grenade whose blast is followed by a blinding flash. Animation events hooked in Start
 * lead to SpawnChakram and SpawnFlashBang, which take pooled objects and hand them the hero, a
 * target and a damage figure. After that the chakram steers itself in FixedUpdate, while the
 * grenade follows its physics body and a timed sequence. Both skills share the pose lock
 * m_CanResetPose, and m_IsWaitChakramBack keeps the grenade's end from releasing it while a
 * chakram is out.
 */
#include "roster/HeroGunnar.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroParts.h"
#include "level/ShootableObjectController.h"
#include "roster/HeroSkillFrame.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"
#include "roster/SkillFX.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

namespace {
// Without a SoundManager the clip is skipped, so callers need no check of their own.
void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (SoundManager* player = SoundManager::getInstance()) player->PlaySound(clip, false, volume);
}
bool Tagged(engine::Collider2D& c, const char* tag) { return c.GetGameObject()->CompareTag(tag); }
}  // namespace

// ============================================================ the chakram

void ChakramController::Awake() {
    // The zombie mask serves the normal mode and the hero mask PvP; shootable objects are searched
    // in both.
    m_LayerDam = engine::LayerMask::GetMask({"Zombie"});
    m_LayerShootableObj = engine::LayerMask::GetMask({"ShootableObject"});
    m_LayerDamHero = engine::LayerMask::GetMask({"HeroHitBox"});
    if (!m_SoundBoom) m_SoundBoom = GameUtils::LoadAudio("mega_bullet", "Audio/Character/Hero/skill/mega_bullet");
}

// HeroGunnar::LoadPrefabs calls this on a sample chakram, because the effect template is a field
// of this component and the hero does not hold it.
void ChakramController::LoadPrefabs() {
    if (m_DamPrefab) GamePrefabManager::CreateRecyleBin(m_DamPrefab, kHitFXPool);
}

engine::Vec2 ChakramController::Position() const { return GetTransform()->GetPosition().xy(); }

// Clears what the last flight left on a pooled chakram. m_MovedBack matters most: left true, it
// would make DoMoveBack return at once and the chakram would not turn home.
void ChakramController::ResetData() {
    if (InGameManager* game = InGameManager::getInstance()) m_DamInstanceID = game->GenDamInstanceID();
    m_DmgCount = 0;
    m_IsMoveBack = false;
    m_MovedBack = false;
    m_IsFollowing = false;
    m_HasDam = false;
    timeCount = 0;
}

// The target may be null. The chakram still rises, and StartFollow then takes the empty target as
// reached and bursts at the top.
void ChakramController::StartMove(HeroController* hero, engine::GameObject* root, float dam, engine::GameObject* target) {
    ResetData();
    ++m_Sequence;
    GetTransform()->SetLocalScale({1, 1, 1});
    // ForceDestroy hid the skeleton at the end of the last flight.
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) anim->GetGameObject()->SetActive(true);
    m_Target = target;
    m_ChakramRoot = root;
    m_HeroController = hero;
    m_Dmg = dam;
    IS_ACTIVE = true;
    if (target) m_MoveDirect = (target->GetTransform()->GetPosition().xy() - Position()).Normalized();
    // Up first (a quick rise), a pause at the top, then after the target.
    engine::Transform* self = GetTransform();
    const engine::Vec3 top = self->GetPosition() + engine::Vec3{0, kRise, 0};
    engine::Handle<ChakramController> chakram(this);
    auto rise = engine::Sequence::Create();
    // The rise runs at half speed. With m_Speed 18 that is 2 units at 9 per second, about 0.22 s;
    // with the 0.25 s stop the chase begins roughly 0.47 s after the throw.
    rise->Append(engine::DOMove(*self, top, kRise / (m_Speed * 0.5f)));
    rise->AppendInterval(m_TimeStop);
    rise->AppendCallback([chakram] {
        if (chakram) chakram->StartFollow();
    });
    // The rise and the later pauses share this id, so one Kill in ForceDestroy ends them all.
    rise->SetId(GetGameObject()->GetInstanceID());
    rise->SetTargetAlive([chakram] { return static_cast<bool>(chakram); });
}

// Moves at once instead of waiting for the next physics step, so a target already in reach is
// burst on inside this call.
void ChakramController::StartFollow() {
    m_IsFollowing = true;
    UpdateFollowTarget();
}

// Switching m_IsFollowing off makes UpdateFollowTarget return early, which holds the chakram still
// until the pause ends.
void ChakramController::FollowAfterStop() {
    m_IsFollowing = false;
    engine::Handle<ChakramController> chakram(this);
    // Copied now and compared later: a pause made under number 4 does nothing once the same pooled
    // object has been thrown again as number 5. Without it the old pause could start the chase
    // during the new rise.
    const int sequence = m_Sequence;
    auto pause = engine::Sequence::Create();
    pause->AppendInterval(m_TimeStop);
    pause->AppendCallback([chakram, sequence] {
        if (chakram && chakram->m_Sequence == sequence && chakram->IS_ACTIVE) chakram->StartFollow();
    });
    pause->SetId(GetGameObject()->GetInstanceID());
    pause->SetTargetAlive([chakram] { return static_cast<bool>(chakram); });
}

void ChakramController::FixedUpdate() { UpdateFollowTarget(); }

void ChakramController::UpdateFollowTarget() {
    if (!IS_ACTIVE || !m_IsFollowing) return;
    engine::GameObject* target = m_Target.Get();
    // A target that is gone, switched off or within half a unit (0.25 squared) counts as reached.
    // The null test has to stand first, since the distance reads the target's transform.
    if (!target || !target->activeInHierarchy() ||
        (target->GetTransform()->GetPosition().xy() - Position()).SqrLength() <= sqrDelta) {
        OnCollideWithTarget();
        return;
    }
    timeCount += engine::Time::fixedDeltaTime();
    // The heading is renewed every 0.15 s and not on each step. At speed 18 the chakram covers
    // about 2.7 units on an old heading, so it swings after a moving target in short straight
    // pieces.
    if (timeCount >= timeStep) {
        timeCount = 0;
        m_MoveDirect = (target->GetTransform()->GetPosition().xy() - Position()).Normalized();
    }
    const engine::Vec2 step = m_MoveDirect * (m_Speed * engine::Time::fixedDeltaTime());
    GetTransform()->SetPosition(GetTransform()->GetPosition() + engine::Vec3{step.x, step.y, 0});
}

// Handles every arrival, outward or homeward. Outward it bursts, then picks a next target or turns
// back; homeward it tells the hero and ends the flight.
void ChakramController::OnCollideWithTarget() {
    if (!IS_ACTIVE) return;
    if (m_IsMoveBack) {
        if (m_Target && m_Target == m_ChakramRoot) {
            // The hero is told before ForceDestroy, while the chakram is still active and has not
            // been returned to the pool.
            if (m_OnMoveBack) m_OnMoveBack(this);
            if (engine::GameObject* root = m_ChakramRoot.Get()) GetTransform()->SetParent(root->GetTransform());
            m_Target = nullptr;
            ForceDestroy();
        }
        return;
    }
    SpawnBoomFX();
    PlayClip(m_SoundBoom, 1);
    if (GameDataManager::IsPvP()) {
        CheckDamAOEHero();
    } else {
        CheckDamAOE();
    }
    // With m_MaxDmgCount 3 the first two bursts look for another target and the third goes
    // straight home, skipping NextTarget.
    if (++m_DmgCount >= m_MaxDmgCount) {
        DoMoveBack();
        return;
    }
    NextTarget();
    // In PvP NextTarget leaves the target empty, so there is no pause here: m_IsFollowing stays
    // on, the next step takes the empty target as reached, and the chakram bursts on the spot
    // until the count is full.
    if (m_Target) FollowAfterStop();
}

// With m_Dmg 100 and m_SubDmgRatio 0.25 the target takes 100 and a neighbour 25; asleep or blinded
// they take 200 and 50. The crit flag goes out by reference so that callers can fill the damage
// model in one line.
float ChakramController::DamageOn(const CharacterBase& target, bool isTarget, bool& crit) const {
    float damage = isTarget ? m_Dmg : m_Dmg * m_SubDmgRatio;
    crit = target.IS_BLINDING || target.IS_SLEEPING;
    return crit ? damage * 2 : damage;
}

// Hurts what stands within m_AOERange of the chakram. The zombie component is looked up on the
// parents because the collider found is a hit box below it.
void ChakramController::CheckDamAOE() {
    InGameManager::ShakeCamSmall();
    const engine::Vec2 centre = Position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_AOERange, m_LayerDam)) {
        if (!c || !Tagged(*c, "Zombie") || !c->isTrigger()) continue;
        ZombieController* zombie = c->GetGameObject()->GetComponentInParent<ZombieController>();
        if (!zombie) continue;
        DamModel dam;
        dam.m_DamType = DamType::Bullet;
        // m_Target holds a hit box object, not the zombie itself, so the comparison is made with
        // m_HitBox.
        dam.m_Dam = DamageOn(*zombie, m_Target && zombie->m_HitBox == m_Target, dam.m_IsCrit);
        dam.m_ImpactDirect = m_MoveDirect;
        dam.m_InstanceID = m_DamInstanceID;
        // Bursts set m_HasDam and contact hits do not. Once set it lasts for the rest of the throw
        // and narrows the search in NextTarget.
        if (zombie->DoHitted(dam, centre, centre)) m_HasDam = true;
    }
    // Shootable objects take the full m_Dmg, with neither the neighbour share nor the doubling.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_AOERange, m_LayerShootableObj)) {
        if (!c || !Tagged(*c, "ShootableObject")) continue;
        if (auto* target = c->GetGameObject()->GetComponent<ShootableObjectController>())
            if (target->DoHitted(m_Dmg)) m_HasDam = true;
    }
}

// The PvP counterpart of CheckDamAOE: it spares the owner's team and heroes that cannot be hit at
// the moment.
void ChakramController::CheckDamAOEHero() {
    InGameManager::ShakeCamSmall();
    const engine::Vec2 centre = Position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_AOERange, m_LayerDamHero)) {
        if (!c || !Tagged(*c, "HeroHitBox") || !c->isTrigger()) continue;
        HeroHitboxController* box = c->GetGameObject()->GetComponent<HeroHitboxController>();
        HeroController* hero = box ? box->m_Hero.Get() : nullptr;
        if (!hero) continue;
        HeroController* owner = m_HeroController.Get();
        // With the owner gone or dead no further hero is hurt, but the break leaves only this
        // loop, so the shootable objects below are still struck.
        if (!owner || owner->m_CurrentState == HeroState::Die) break;
        if (hero->m_PlayTeam == owner->m_PlayTeam || !hero->CanHitted()) continue;
        DamModel dam;
        dam.m_DamType = DamType::Bullet;
        dam.m_Dam = DamageOn(*hero, m_Target && c->GetGameObject() == m_Target.Get(), dam.m_IsCrit);
        dam.m_ImpactDirect = m_MoveDirect;
        dam.m_InstanceID = m_DamInstanceID;
        if (hero->DoHitted(dam, nullptr)) m_HasDam = true;
    }
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_AOERange, m_LayerShootableObj)) {
        if (!c || !Tagged(*c, "ShootableObject")) continue;
        if (auto* target = c->GetGameObject()->GetComponent<ShootableObjectController>())
            if (target->DoHitted(m_Dmg)) m_HasDam = true;
    }
}

// Picks the enemy nearest to the chakram from the owner's list, leaving out the one just struck,
// and turns home when none is in reach.
void ChakramController::NextTarget() {
    engine::GameObject* old = m_Target.Get();
    // When the last target is gone there is no place to exclude: every enemy may be next.
    const bool hasOld = old != nullptr;
    const engine::Vec3 oldPos = hasOld ? old->GetTransform()->GetPosition() : engine::Vec3{};
    // Limits are squared like the distances below. After a hit the default 36 allows jumps of less
    // than 6 units; a throw that has hurt nothing gets 1600.
    float best = m_HasDam ? m_SqrBouncingRange : kFarReachSqr;
    m_Target = nullptr;
    // Each leg gets its own damage id, shared by its contact hits and its burst. It is drawn
    // before the PvP return, so repeated bursts there differ as well.
    if (InGameManager* game = InGameManager::getInstance()) m_DamInstanceID = game->GenDamInstanceID();
    if (GameDataManager::IsPvP()) return;
    HeroController* owner = m_HeroController.Get();
    if (owner) {
        const engine::Vec3 here = GetTransform()->GetPosition();
        for (const auto& handle : owner->m_ListEnemies) {
            ZombieController* enemy = handle.Get();
            engine::GameObject* box = enemy ? enemy->m_HitBox.Get() : nullptr;
            if (!enemy || !box || !enemy->CanHitted()) continue;
            const engine::Vec3 at = box->GetTransform()->GetPosition();
            // The last target is recognised by its position, so another enemy whose hit box lies
            // at exactly the same point is passed over too.
            if (hasOld && at == oldPos) continue;
            const float d = (at - here).SqrLength();
            // Strictly less: an enemy exactly at the limit is out of reach, and of two equally
            // near the earlier in the list wins.
            if (d < best) {
                best = d;
                m_Target = box;
            }
        }
    }
    if (!m_Target) {
        DoMoveBack();
        return;
    }
    m_MoveDirect = (m_Target->GetTransform()->GetPosition().xy() - Position()).Normalized();
}

// Runs once per throw, guarded by m_MovedBack. The root becomes the target, so the normal chase
// carries the chakram home after a pause and OnCollideWithTarget recognises the arrival.
void ChakramController::DoMoveBack() {
    if (m_MovedBack) return;
    m_MovedBack = true;
    m_IsMoveBack = true;
    m_Target = m_ChakramRoot;
    if (engine::GameObject* root = m_ChakramRoot.Get())
        m_MoveDirect = (root->GetTransform()->GetPosition().xy() - Position()).Normalized();
    FollowAfterStop();
}

// Enemies touched along the way are hurt as well, outward and homeward. These hits do not add to
// m_DmgCount, so they use up none of the bursts.
void ChakramController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (GameDataManager::IsPvP()) {
        if (Tagged(other, "HeroHitBox")) DoCollideWithHero(other);
    } else if (Tagged(other, "Zombie")) {
        DoCollideWithEnemy(other);
    }
}

// Outward this bursts at the edge of the view and looks for the next target; homeward it ends the
// flight there instead of at the hero.
void ChakramController::OnTriggerExit2D(engine::Collider2D& other) {
    // Leaving the view counts as arriving.
    if (Tagged(other, "CamBox")) OnCollideWithTarget();
}

// A touched enemy takes the full target damage, not the neighbour share. True is returned only
// when DoHitted accepted the hit, and only then is the effect shown.
bool ChakramController::DoCollideWithEnemy(engine::Collider2D& other) {
    if (!IS_ACTIVE) return false;
    ZombieController* zombie = other.GetGameObject()->GetComponentInParent<ZombieController>();
    if (!zombie || zombie->m_CurrentState == ZombieState::Die) return false;
    DamModel dam;
    dam.m_Dam = DamageOn(*zombie, true, dam.m_IsCrit);
    dam.m_DamType = DamType::Bullet;
    dam.m_ImpactDirect = m_MoveDirect;
    dam.m_InstanceID = m_DamInstanceID;
    if (!zombie->DoHitted(dam, Position(), Position())) return false;
    SpawnBoomFX();
    return true;
}

// The owner is required here, unlike in DoCollideWithEnemy, because the teams have to be compared.
bool ChakramController::DoCollideWithHero(engine::Collider2D& other) {
    HeroController* owner = m_HeroController.Get();
    if (!IS_ACTIVE || !owner) return false;
    HeroHitboxController* box = other.GetGameObject()->GetComponent<HeroHitboxController>();
    HeroController* hero = box ? box->m_Hero.Get() : nullptr;
    if (!hero || owner->m_CurrentState == HeroState::Die) return false;
    if (hero->m_PlayTeam == owner->m_PlayTeam || !hero->CanHitted()) return false;
    DamModel dam;
    dam.m_Dam = DamageOn(*hero, true, dam.m_IsCrit);
    dam.m_DamType = DamType::Bullet;
    dam.m_ImpactDirect = m_MoveDirect;
    dam.m_InstanceID = m_DamInstanceID;
    if (!hero->DoHitted(dam, nullptr)) return false;
    SpawnBoomFX();
    return true;
}

// The effect goes under the common bullet parent and not under the chakram, so it stays at the
// burst point while the chakram flies on.
void ChakramController::SpawnBoomFX() {
    if (!m_DamPrefab) return;
    engine::GameObject* fx = engine::ObjectPool::Instance().Take(m_DamPrefab, GetTransform()->GetPosition(),
                                                                 InGameManager::GetBulletParent());
    if (!fx) return;
    SkillFX::Start(fx, m_MoveDirect, WeaponModel::BulletColor::orange);
    fx->GetTransform()->SetPosition(GetTransform()->GetPosition());
    fx->GetTransform()->SetRotationZ(GetTransform()->GetRotationZ());
}

// IS_ACTIVE goes off first: arrivals, contact hits and pending pauses all test it, so nothing more
// happens to this throw. The skeleton is hidden here and shown again by StartMove.
void ChakramController::ForceDestroy() {
    IS_ACTIVE = false;
    m_IsFollowing = false;
    engine::TweenManager::Instance().Kill(GetGameObject()->GetInstanceID());
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) anim->GetGameObject()->SetActive(false);
    engine::ObjectPool::Instance().Return(GetGameObject(), kReturnToPool);
}

// ============================================================ the flash grenade

void FlashBangController::Awake() {
    RocketLauncherController::Awake();
    if (!m_SoundWarning) m_SoundWarning = GameUtils::LoadAudio("ticky", "Audio/Character/enemy/ticky");
}

// Launches a pooled grenade. The base resets run first, and the phase and damage are set after
// them so that they hold for this throw.
void FlashBangController::Throw(HeroController* hero, engine::GameObject* target, float dmg) {
    DoStartMove();
    ResetData();
    DoIdle();
    ReUpdateRenderOrder();
    if (engine::anim::SkeletonAnimation* boom = m_AnimBoom.Get()) boom->GetGameObject()->SetActive(false);
    if (engine::anim::SkeletonAnimation* flash = m_AnimBoomBlind.Get()) flash->GetGameObject()->SetActive(false);
    m_Hero = hero;
    m_CurPhase = Phase::OnTheAir;
    m_Dam = dmg;
    // Straight at the target; a target on the grenade itself gives no direction, and it drops where it is.
    engine::Vec2 d = target ? target->GetTransform()->GetPosition().xy() - Position2D() : engine::Vec2{};
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) {
        // DoBoom took the body out of the simulation at the end of the last throw, so it must be
        // put back before a velocity can move it.
        body->SetSimulated(true);
        body->SetBodyType(engine::BodyType::Dynamic);
        // Only the direction of the target counts, not its distance: an offset of (3, 4) at speed
        // 15 gives a velocity of (9, 12).
        body->SetVelocity(d.SqrLength() > 0 ? d.Normalized() * m_Speed : engine::Vec2{});
        body->SetAngularVelocity(360);
    }
    engine::Handle<FlashBangController> grenade(this);
    auto fuse = engine::Sequence::Create();
    // With m_TimeBoom 2.5 the warning starts at 1.5 s and the blast follows at 2.5 s. A fuse under
    // 1 s warns at once and still blasts a full second later.
    fuse->AppendInterval(std::max(0.0f, m_TimeBoom - 1));
    fuse->AppendCallback([grenade] {
        if (grenade) grenade->WarningBoom();
    });
    fuse->AppendInterval(1);
    fuse->AppendCallback([grenade] {
        if (grenade) grenade->DoBoom();
    });
    fuse->SetId(FlightId());
    fuse->SetTargetAlive([grenade] { return static_cast<bool>(grenade); });
}

void FlashBangController::WarningBoom() {
    ShowSkeleton("warning", true);
    if (SoundManager* player = SoundManager::getInstance()) player->PlaySound(m_SoundWarning, false, 1);
}

// The first touch of the ground while flying only raises the damage and is not passed to the base
// class; later contacts are.
void FlashBangController::OnTriggerContact(engine::Collider2D& other) {
    if (Tagged(other, "Ground") && m_CurPhase == Phase::OnTheAir) {
        m_CurPhase = Phase::OnGround;
        // The phase has just changed, so the bonus applies once per throw: 100 becomes 150 however
        // often the grenade bounces.
        m_Dam *= kGroundBonus;
        return;
    }
    RocketLauncherController::OnTriggerContact(other);
}

void FlashBangController::DoBoom() {
    // Read before the base call, so it tells whether the grenade was still alive when this blast
    // began. A repeated DoBoom on a spent grenade then schedules no second flash.
    const bool first = IS_ALIVE;
    RocketLauncherController::DoBoom();
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) body->SetSimulated(false);
    if (first) Invoke("ShowBlindFX", kBlindAfter);
}

// Invoked by name kBlindAfter after the blast. The blinding is applied first, so it happens even
// when no flash skeleton is set.
void FlashBangController::ShowBlindFX() {
    if (GameDataManager::IsPvP()) {
        CheckEffectBoomHeroes();
    } else {
        CheckEffectBoomZombies();
    }
    engine::anim::SkeletonAnimation* flash = m_AnimBoomBlind.Get();
    if (!flash) return;
    flash->GetGameObject()->SetActive(true);
    flash->ResetToSetupPose();
    if (flash->HasAnimation(GetAnimName("stun"))) flash->GetAnimationState()->SetAnimation(0, GetAnimName("stun"), false);
}

// Blinds by m_RangeBlind around the grenade, independent of who took blast damage. Only trigger
// colliders count, as in the chakram's search.
void FlashBangController::CheckEffectBoomZombies() {
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(Position2D(), m_RangeBlind, m_LayerDam)) {
        if (!c || !Tagged(*c, "Zombie") || !c->isTrigger()) continue;
        if (ZombieController* zombie = c->GetGameObject()->GetComponentInParent<ZombieController>())
            zombie->DoBlindStart(kBlindEnemy);
    }
}

void FlashBangController::CheckEffectBoomHeroes() {
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(Position2D(), m_RangeBlind, m_LayerDamHero)) {
        if (!c || !Tagged(*c, "HeroHitBox") || !c->isTrigger()) continue;
        HeroHitboxController* box = c->GetGameObject()->GetComponent<HeroHitboxController>();
        HeroController* hero = box ? box->m_Hero.Get() : nullptr;
        if (!hero) continue;
        HeroController* owner = m_Hero.Get();
        // Without a living owner there is no team to compare for, so the whole search ends and
        // nobody else is blinded.
        if (!owner || owner->m_CurrentState == HeroState::Die) return;
        if (hero->m_PlayTeam != owner->m_PlayTeam && hero->CanHitted()) hero->DoBlindStart(kBlindHero);
    }
}

void FlashBangController::DoAnimBoom() {
    UpdateRenderOrder();
    // Set after UpdateRenderOrder so that these orders are the ones that remain: the flash, at
    // 122, is drawn over the explosion at 121.
    if (engine::anim::SkeletonAnimation* boom = m_AnimBoom.Get()) boom->SetSortingOrder(121);
    if (engine::anim::SkeletonAnimation* flash = m_AnimBoomBlind.Get()) flash->SetSortingOrder(122);
    if (engine::anim::SkeletonAnimation* flying = m_SkeletonAnim.Get()) flying->GetGameObject()->SetActive(false);
    engine::anim::SkeletonAnimation* boom = m_AnimBoom.Get();
    if (!boom) return;
    boom->GetGameObject()->SetActive(true);
    boom->ResetToSetupPose();
    if (boom->HasAnimation(GetAnimName("exp"))) boom->GetAnimationState()->SetAnimation(0, GetAnimName("exp"), false);
}

// ============================================================ Gunnar

void HeroGunnar::Awake() {
    HeroController::Awake();
    // The skill helpers read the rows through this handle, so it falls back to the hero himself
    // when none was assigned.
    if (!m_HeroController) m_HeroController = this;
    HeroSkillFrame::AttachLoadSkillData(this, *this);
    engine::Handle<HeroGunnar> self(this);
    if (!m_SoundFlashBang)
        m_SoundFlashBang = GameUtils::LoadAudio("zombie_melee_attack_1", "Audio/Character/enemy/zombie_melee_attack_1");
    if (!m_SoundChakram)
        m_SoundChakram = GameUtils::LoadAudio("zombie_melee_attack_2", "Audio/Character/enemy/zombie_melee_attack_2");
    if (!m_SoundChakramEnd)
        m_SoundChakramEnd = GameUtils::LoadAudio("shield_end", "Audio/Character/Hero/skill/shield_end");
}

// Ties animation events to the skill steps. The callbacks hold a handle and not a bare pointer, so
// one that fires after the hero is gone does nothing.
void HeroGunnar::Start() {
    HeroController::Start();
    engine::Handle<HeroGunnar> self(this);
    Kit::AttachSkillMethods<HeroGunnar>(this, *this, &HeroGunnar::PrepareSkill, &HeroGunnar::StartSkill, nullptr);
    // The normal end of the grenade skill. The timer set in DoStartSkill_FlashBang may come first;
    // whichever runs cancels the other's pending call.
    Kit::OnComplete(*this, "skill_Flashbang", [self] {
        if (self) self->Invoke("DoEndSkill_FlashBang", 0);
    });
    Kit::OnEvent(*this, "flashbang", [self] {
        if (self) self->Invoke("SpawnFlashBang", 0);
    });
    // The chakram on the back is hidden in the same step that spawns the flying one, so the two
    // are not seen together.
    Kit::OnEvent(*this, "chakram_go", [self] {
        if (!self) return;
        self->AnimHideChakramOnBack();
        self->SpawnChakram();
    });
    Kit::OnEvent(*this, "chakram_back", [self] {
        if (self) self->AnimShowChakramOnBack();
    });
    AnimShowChakramOnBack();
    AnimIdleChakram();
}

void HeroGunnar::LoadPrefabs() {
    HeroController::LoadPrefabs();
    GamePrefabManager::CreateRecyleBin(m_PrefabChakram, kPoolSize);
    GamePrefabManager::CreateRecyleBin(m_PrefabFlashBang, kPoolSize);
    // One chakram is taken from its new pool, far below the stage at y -1000, just to read its
    // effect template, and is returned at once.
    if (m_PrefabChakram) {
        // The hit effect's pool, as the chakram template names it.
        engine::GameObject* probe = engine::ObjectPool::Instance().Take(m_PrefabChakram, {0, -1000, 0});
        if (probe) {
            if (ChakramController* chakram = probe->GetComponent<ChakramController>()) chakram->LoadPrefabs();
            engine::ObjectPool::Instance().Return(probe);
        }
    }
}

// Reads the balance values of both skills. An exception ends the load with a warning, and fields
// not yet read keep the values they had.
void HeroGunnar::LoadSkillData() {
    Kit::TakeRows(*m_HeroController, {{Code::FlashBang, &m_SkillFlashBang}, {Code::Chakram, &m_SkillChakram}});
    try {
        Kit::ReadBoth(m_SkillFlashBang, "dmg", m_FlashBangDamRatio);
        Kit::ReadBoth(m_SkillChakram, "dmg", m_ChakramDamRatio);
        Kit::Read(m_SkillChakram, "range", m_ChakramSubRange);
    } catch (const std::exception& error) {
        engine::LogWarning("HeroGunnar: {}", error.what());
        return;
    }
    // A ratio of zero or less would make the skill harmless, so it falls back to 1, the plain base
    // damage.
    if (m_FlashBangDamRatio <= 0) m_FlashBangDamRatio = 1;
    if (m_ChakramDamRatio <= 0) m_ChakramDamRatio = 1;
    // A jump range of 3 is raised to 4, which SpawnChakram squares to 16.
    if (m_ChakramSubRange <= 4) m_ChakramSubRange = 4;
}

// The idle chakram loop is started again only when the base class really reset the pose; a refused
// reset leaves the tracks alone.
bool HeroGunnar::ResetAnim(bool needEndAim) {
    const bool reset = HeroController::ResetAnim(needEndAim);
    if (reset) AnimIdleChakram();
    return reset;
}

void HeroGunnar::DoDie() {
    HeroController::DoDie();
    AnimHideChakramOnBack();
}

// On and off play on the same track, so the later one replaces the earlier and the back shows one
// state at a time.
void HeroGunnar::AnimShowChakramOnBack() { Kit::PlayTrack(*this, kTrackChakramOnBack, "chakram_on", false, false); }
void HeroGunnar::AnimHideChakramOnBack() { Kit::PlayTrack(*this, kTrackChakramOnBack, "chakram_off", false, false); }
void HeroGunnar::AnimIdleChakram() { Kit::PlayTrack(*this, kTrackChakramIdle, "chakram_idle", true, false); }

// Neither skill has a separate aiming phase, so preparing one starts it immediately.
void HeroGunnar::PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    StartSkill(skill, callback);
}

// The callback runs only after one of the two skills was started. A null skill, a dead hero or a
// foreign skill code returns without calling it.
void HeroGunnar::StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Kit::IsDead(*this)) return;
    if (skill->m_NameCode == Code::FlashBang) {
        m_SkillFlashBang = skill;
        DoStartSkill_FlashBang();
    } else if (skill->m_NameCode == Code::Chakram) {
        m_SkillChakram = skill;
        DoStartSkill_Chakram();
    } else {
        return;
    }
    if (callback) callback();
}

// May return null when neither target is set. Both throws accept that: the chakram bursts above
// the hero and the grenade drops.
engine::GameObject* HeroGunnar::AimTargetOrDefault() {
    return m_CurAimTarget ? m_CurAimTarget.Get() : m_DefaultAimTarget.Get();
}

void HeroGunnar::DoStartSkill_Chakram() {
    if (Kit::IsDead(*this)) return;
    // A pending end from an earlier skill would otherwise fire in the middle of this one and hand
    // control back too soon.
    CancelInvoke("DoEndSkill_Chakram");
    CancelInvoke("DoEndSkill_FlashBang");
    // The reset must come before m_CanResetPose is cleared, because the lock would refuse it. The
    // throw pose is then held until OnChakramBack.
    ResetAnim(true);
    m_CanResetPose = false;
    m_IsWaitChakramBack = true;
    Kit::PlayTrack(*this, kTrackChakram, "skill_Chakram_go", false, true);
    Kit::QueueTrack(*this, kTrackChakram, "skill_Chakram_idle", true);
    Kit::AimOrHoldGun(*this);
    // Start hooks no completion for the throw animation, so this timed call is what gives control
    // back, without waiting for the chakram's return.
    Invoke("DoEndSkill_Chakram", kEndSafety);
}

// Called from the chakram_go event, so the disc leaves in step with the animation. A hero who died
// in the meantime throws nothing.
void HeroGunnar::SpawnChakram() {
    if (Kit::IsDead(*this)) return;
    ShowAimingLine(false);
    PlayClip(m_SoundChakram, 1);
    engine::GameObject* root = m_ChakramRoot ? m_ChakramRoot.Get() : GetGameObject();
    const engine::Vec2 origin = root->GetTransform()->GetPosition().xy();
    auto* chakram = Kit::TakeAs<ChakramController>(m_PrefabChakram, origin, "HeroGunnar");
    if (!chakram) return;
    // A pooled chakram may still hang below a hero's root from its last return, and there it would
    // move along with him. The position is set after the new parent so that it holds in the world.
    chakram->GetTransform()->SetParent(InGameManager::GetBulletParent());
    chakram->GetTransform()->SetPosition({origin.x, origin.y, 0});
    // NextTarget compares squared distances, so a range of 6 is stored as 36.
    chakram->m_SqrBouncingRange = m_ChakramSubRange * m_ChakramSubRange;
    engine::Handle<HeroGunnar> self(this);
    chakram->m_OnMoveBack = [self](ChakramController* back) {
        if (self) self->OnChakramBack(back);
        if (back) back->m_OnMoveBack = nullptr;  // told once per return
    };
    chakram->StartMove(this, root, Kit::BaseDPS(*this) * m_ChakramDamRatio, AimTargetOrDefault());
}

// Clears m_IsWaitChakramBack together with the lock, so a grenade skill that ends later is free to
// release the pose itself.
void HeroGunnar::OnChakramBack(ChakramController*) {
    // Runs for a dead hero too: a chakram that comes back unlocks the pose.
    Kit::PlayTrack(*this, kTrackChakram, "skill_Chakram_end", false, false);
    Kit::PlayTrack(*this, kTrackChakramBack, "skill_Chakram_back", false, false);
    PlayClip(m_SoundChakramEnd, 0.25f);
    m_IsWaitChakramBack = false;
    m_CanResetPose = true;
}

// Gives back shooting, control and the other skills while the chakram may still be flying; only
// the pose waits for OnChakramBack.
void HeroGunnar::DoEndSkill_Chakram() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("DoEndSkill_Chakram");
    m_CanShoot = true;
    m_CanControl = true;
    CalcRangeDetect();
    ShowAimingLine(false);
    // The throw pose stays while the chakram is out: the pose reset is still forbidden.
    if (Kit::OnPlatform(*this)) ResetAnim(true);
    Kit::EnableAllSkills(*this);
}

// The same frame as the chakram skill, but the facing is locked too, so the hero does not turn
// during the throw.
void HeroGunnar::DoStartSkill_FlashBang() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("DoEndSkill_Chakram");
    CancelInvoke("DoEndSkill_FlashBang");
    ResetAnim(true);
    m_CanResetPose = false;
    m_CanFlipTowardDirect = false;
    Kit::PlayTrack(*this, kTrackFlashBang, "skill_Flashbang", false, true);
    Kit::AimOrHoldGun(*this);
    Invoke("DoEndSkill_FlashBang", kEndSafety);
}

void HeroGunnar::SpawnFlashBang() {
    if (Kit::IsDead(*this)) return;
    // If the event fired twice before this ran, a second spawn is still pending; dropping it keeps
    // the skill to one grenade.
    CancelInvoke("SpawnFlashBang");
    ShowAimingLine(false);
    PlayClip(m_SoundFlashBang, 1);
    const engine::Vec2 origin = Kit::BonePosition(*this, m_BoneFirePoint);
    if (auto* grenade = Kit::TakeAs<FlashBangController>(m_PrefabFlashBang, origin, "HeroGunnar"))
        grenade->Throw(this, AimTargetOrDefault(), Kit::BaseDPS(*this) * m_FlashBangDamRatio);
}

void HeroGunnar::DoEndSkill_FlashBang() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("DoEndSkill_FlashBang");
    m_CanShoot = true;
    m_CanControl = true;
    // A grenade can be thrown while the chakram is out. Its end then leaves the lock to
    // OnChakramBack, or the reset below would break the waiting pose.
    if (!m_IsWaitChakramBack) m_CanResetPose = true;
    CalcRangeDetect();
    ShowAimingLine(false);
    // The facing was frozen during the throw, so the hero is turned at once to the direction he
    // should have now.
    m_CanFlipTowardDirect = true;
    FlipAnimByTowardDirect();
    if (Kit::OnPlatform(*this)) ResetAnim(true);
    Kit::EnableAllSkills(*this);
}

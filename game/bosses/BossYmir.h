#pragma once
// Ymir: a frost giant standing behind its arena, a floor of movable ground pieces between the camera's
// side walls. It never moves; it plays skill after skill: an earthquake that sinks one piece (two from half
// health on) and lifts or lowers the others, snow bombs thrown from its hand along its aim, missiles lobbed
// onto the standing pieces, and ice shards falling from the sky over them. A hero who falls respawns above
// a piece that still stands.
#include <memory>
#include <vector>

#include "bosses/BossAnimator.h"
#include "app/NotificationCenter.h"
#include "enemies/Z_Flyer.h"
#include "level/Platforms.h"
#include "engine/core/Routine.h"

namespace engine {
class ObjectTemplate;
class Transform;
namespace anim {
class Bone;
class SkeletonAnimation;
}  // namespace anim
}  // namespace engine
class LineController;

class BossYmir : public Z_Flyer {
public:
    ENGINE_METHODS(BossYmir, Z_Flyer, {"NextSkill", &BossYmir::NextSkill},
                   {"DoSkill_Earthquake", &BossYmir::DoSkill_Earthquake},
                   {"DoSkill_ChasingBullet", &BossYmir::DoSkill_ChasingBullet},
                   {"DoSkill_GroundingMissile", &BossYmir::DoSkill_GroundingMissile},
                   {"DoSkill_IceShard", &BossYmir::DoSkill_IceShard},
                   {"DoEarthquakeFX", &BossYmir::DoEarthquakeFX},
                   {"OnSkillEarthquakeFinish", &BossYmir::OnSkillEarthquakeFinish},
                   {"OnSpawnChasingBulletEnd", &BossYmir::OnSpawnChasingBulletEnd},
                   {"OnSkillChasingBulletEnd", &BossYmir::OnSkillChasingBulletEnd},
                   {"OnSkillIceShardEnd", &BossYmir::OnSkillIceShardEnd},
                   {"OnHeroRespawn", &BossYmir::OnHeroRespawnEvent})

    enum class Skill { None = 0, ChasingBullet = 1, GroundingMissile = 2, IceShard = 3, Earthquake = 4 };

    static constexpr float kAutoDieTime = 1000000, kDetectRange = 50;
    static constexpr int kSortingBody = -10, kSortingBoomDie = -9, kPoolSize = 5;
    static constexpr float kSinkDepth = 6, kSinkSpeed = 0.6f, kShiftSpeed = 1, kRespawnRaise = 3;
    static constexpr float kSnowBombSpeed = 10, kShardHeight = 14, kShardSpread = 2.8f;
    static constexpr float kLoopSpacing = 2, kSkillGap = 0.1f;
    static constexpr int kSecondPieceGap = 2;

    Skill m_CurSkill = Skill::None;
    Skill m_OldSkill = Skill::None;
    MoveDirect m_SkillIceShardStartDirect = MoveDirect::None;  // kept as the record has it; nothing reads it
    int m_CurPhase = 0;
    float m_DamGroundingMissile = 350, m_DamIceShard = 300, m_DamChasingBullet = 300;
    int numberIceShard = 5, numberGroundingMissile = 3, numberChasingBullet = 3;
    int countIceShard = 0, countGroundingMissile = 0, countChasingBullet = 0;
    int rocketIndex = 0;
    engine::Handle<engine::GameObject> m_ThrowPoint, m_ChasingBulletPoint;
    std::vector<engine::Handle<engine::anim::SkeletonAnimation>> m_ListBoomDie;
    std::vector<engine::Handle<MovableGround>> m_ListMovableGround, m_ListMovableGround_Active;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabYmirBullet, m_PrefabIceShard, m_PrefabGroundingMissile,
        m_PrefabSnowBomb;
    engine::anim::Bone* m_BoneAim = nullptr;
    engine::anim::Bone* m_BoneFirePoint = nullptr;
    bool CAN_AIM = false;
    engine::Handle<LineController> m_AimingLine;
    // The end of the aiming line: kept on the aim bone while the boss aims.
    engine::Handle<engine::GameObject> m_AimPoint;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimFire;

    virtual void InitBones();
    virtual void UpdateAiming();

    void UpdateMove(MoveDirect moveDirect) override;
    void OnCreate() override;
    void OnDestroyed() override;
    void OnStart() override;
    void LoadConfig() override;
    void UpdateRenderOrder() override;
    void LoadPrefabs() override;
    void ResetData() override;
    void DoIdle(bool isForce) override;
    void OnPhysicsStep() override { UpdateAiming(); }
    void UpdateFindTargetAttack() override {}
    void DoAttack() override {}
    void OnAppearFinish() override;
    void Appear() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {}, engine::Vec2 correctCollidePoint = {}) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    std::string GetAnimMove() override;
    void SetDirectToward(MoveDirect, bool) override {}
    void OnDisable() override;

    void SetPhase(int phase);
    void UpdateListMovableGround();
    void RandomGroundActive();
    engine::Vec3 GetRandomGroundPos();
    void OnHeroRespawn();
    void OnHeroRespawnEvent(NotificationCenter::Notification& notification);
    void NextSkill();
    void DoSkill_Earthquake();
    void DoEarthquakeFX();
    void OnSkillEarthquakeFinish();
    void DoSkill_ChasingBullet();
    void SpawnChasingBullet();
    void OnSpawnChasingBulletEnd();
    void OnSkillChasingBulletEnd();
    void DoSkill_GroundingMissile();
    void SpawnGroundingMissile();
    void OnSkillGroundingMissileEnd();
    void DoSkill_IceShard();
    void DoIceShard();
    engine::Routine ISpawnIceShard();
    void SpawnIceShard();
    void OnSkillIceShardEnd();
    void StartSpawnIceShard();
    void SpawnBoomDie(int i);

    // The pieces an earthquake sinks out of `count` ground pieces: a first index, and in phase 2 a second one
    // at least two places from it. Picks leave the last piece out (indices 0 to count - 2) where there are two
    // pieces or more; a single piece is index 0; no piece gives none. Where no second piece is far enough from
    // the first (fewer than five pieces), only the first sinks. Empty for no pieces.
    static std::vector<int> PickSunkPieces(int count, int phase);

private:
    void ObserveRespawn(bool observe);
    void FaceTheArena();
    MovableGround* Piece(const engine::Handle<MovableGround>& handle) const { return handle.Get(); }
    // Drops the standing pieces that have been destroyed since the list was filled.
    void PruneStanding();
    BossAnimator m_Anim;
    bool m_ObservingRespawn = false;
};

#pragma once
// Gremlin: a gift-thieving imp that floats over the arena and never moves on its own. Its skills follow one
// another by a draw that never repeats the last: homing bullets that curve after the hero, three gifts
// lobbed around the hero, and gifts dropped after it flies over the hero. At half health it changes its
// repeat counts.
#include <memory>
#include <vector>

#include "bosses/BossAnimator.h"
#include "bosses/HomingBullet.h"
#include "enemies/Z_Flyer.h"

namespace engine {
class ObjectTemplate;
class TrailRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class HeroController;

// Gremlin's homing orb: the shared homing flight, leaving toward its target.
class GremlinBullet : public HomingBullet {
public:
    ENGINE_METHODS(GremlinBullet, HomingBullet)
};

class BossGremlin : public Z_Flyer {
public:
    ENGINE_METHODS(BossGremlin, Z_Flyer, {"NextSkill", &BossGremlin::NextSkill},
                   {"DoSkill_ChasingBullet", &BossGremlin::DoSkill_ChasingBullet},
                   {"DoSkill_ThrowGift", &BossGremlin::DoSkill_ThrowGift},
                   {"DoSkill_DropGift", &BossGremlin::DoSkill_DropGift},
                   {"OnSpawnChasingBulletEnd", &BossGremlin::OnSpawnChasingBulletEnd},
                   {"OnSkillChasingBulletEnd", &BossGremlin::OnSkillChasingBulletEnd},
                   {"OnSkillDropGiftEnd", &BossGremlin::OnSkillDropGiftEnd})

    enum class Skill { None = 0, ChasingBullet = 1, ThrowGift = 2, DropGift = 3 };

    static constexpr float kAutoDieTime = 1000000, kDetectRange = 50;
    static constexpr float kDropFlySpeed = 8, kDropAtOnce = 4, kGiftSpread = 3, kGroundRay = 12;
    static constexpr float kRetryWithoutTarget = 1;
    static constexpr int kDropGiftPool = 12, kBulletPool = 10, kThrowGiftPool = 12;

    Skill m_CurSkill = Skill::None;
    Skill m_OldSkill = Skill::None;
    // Template values no step reads: the fly-over runs by a timed move to the target's x.
    MoveDirect m_SkillDropGiftStartDirect = MoveDirect::None;
    engine::Vec3 m_StartPos, m_EndPos;
    engine::Vec3 m_FirstPos;
    float m_LeftCam = 0;
    int m_CurPhase = 0;
    float m_DamThrowGift = 350, m_DamDropGift = 300, m_DamChasingBullet = 300;
    int numberDropGift = 3, numberThrowGift = 3, numberChasingBullet = 3;
    int countDropGift = 0, countThrowGift = 0, countChasingBullet = 0;
    engine::Handle<engine::GameObject> m_ThrowPoint, m_ChasingBulletPoint;
    std::vector<engine::Handle<engine::GameObject>> m_ListDropPoint;
    std::vector<engine::Handle<engine::anim::SkeletonAnimation>> m_ListBoomDie;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabGremlinBullet, m_PrefabDropGift, m_PrefabThrowGift;
    engine::Handle<engine::TrailRenderer> m_Trail;

    void UpdateMove(MoveDirect moveDirect) override;
    void OnCreate() override;
    void OnStart() override;
    void LoadConfig() override;
    void LoadPrefabs() override;
    void ResetData() override;
    void DoIdle(bool isForce) override;
    void OnPhysicsStep() override {}
    void OnAppearFinish() override;
    void Appear() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    std::string GetAnimMove() override;
    void SetDirectToward(MoveDirect, bool) override {}
    void OnDisable() override;

    void SetPhase(int phase);
    void NextSkill();
    void DoSkill_ChasingBullet();
    void SpawnChasingBullet();
    void OnSpawnChasingBulletEnd();
    void OnSkillChasingBulletEnd();
    void DoSkill_ThrowGift();
    void SpawnThrowGift();
    void OnSkillThrowGiftEnd();
    void DoSkill_DropGift();
    void DoDropGift();
    void SpawnDropGift();
    void OnSkillDropGiftEnd();
    void SpawnBoomDie(int i);

    // Where a thrown gift aimed at `aim` lands: the ground within 2 above to 10 below it, else the point.
    static engine::Vec3 GiftLanding(engine::Vec3 aim);

private:
    HeroController* Hero() const;
    BossAnimator m_Anim;
};

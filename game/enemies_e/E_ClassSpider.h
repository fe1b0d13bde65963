#pragma once
// The wall-crawling spiders of the E family.
//
// E_ClassSpider crawls along any solid surface: the floor, walls on either side and ceilings. It walks
// along the surface it clings to, turns 90 degrees onto a wall it runs into, wraps around an outer
// edge where its surface ends, hops off platforms and now and then jumps. It does not shoot and ignores
// knockback; it hurts the hero through its contact damage box. Three sensors on its template tell it
// what lies ahead (m_WallCheck), under its feet (m_GroundCheck) and above it (m_UpCheck); a BackCheck
// behind it turns it about when its back has touched ground too long.
//
// E_ClassBloodMother is a spider on its own attack timer: five strings of bullets at the hero, then a
// birth of young spiders that leap out toward the hero.
#include "enemies_e/E_ClassAttackFire.h"
#include "engine/physics/PhysicsComponents.h"

class TriggerGround;
class UpCheck;
namespace engine {
class TextMesh;
}

class E_ClassSpider : public E_ClassAttackFire {
public:
    enum class StickGeo { Top = 1, Bottom = 2, left = 3, right = 4 };
    enum class StickGeoStyle { main = 0, sub = 1, platform = 2, none = 3 };
    enum class AnimStatus { move = 0, jump = 1, fall = 2 };

    static constexpr float kCrawlGravity = 10, kJumpGravity = 3.5f;
    static constexpr float kStuckInterval = 0.1f, kStuckSqrDistance = 0.01f;
    static constexpr float kHopCheckInterval = 1, kHopSqrDistance = 0.05f;
    static constexpr float kLandingProbe = 2, kAlignProbe = 8, kGroundProbe = 10, kGroundInset = 0.28f;
    static constexpr float kNailExtra = 3, kLeftWallSearch = 3, kRightWallSearch = 13;
    static constexpr float kInitiateSpeedMin = 8, kInitiateSpeedMax = 12, kEscapeTurn = 30;

    // --- fields, in declaration order ---------------------------------------------------------------
    bool m_StickToAllGeo = false;     // not read
    float m_GravityScaleOri = 3.5f;   // not read
    float m_OffsetX = 0, m_OffsetY = 0;
    engine::Vec3 m_GeoNormal, m_IntersectionPoint;
    int m_EulerZ = 0;
    engine::Handle<TriggerGround> m_WallCheck;
    engine::Handle<TriggerGround> m_GroundCheck;
    engine::Handle<UpCheck> m_UpCheck;
    engine::Vec3 m_MoveDir;
    engine::Vec3 m_JumpDir;
    float m_TimeJump = 0;
    float m_JumpSpeed = 15;
    bool m_SpawnTakeOver = false;
    bool m_ApplySpeed = false;                       // not read
    float m_FlipCountDown = 0, m_FlipTotalTime = 1;  // not read
    bool m_OnJump = false;
    bool m_AbleToPlayFall = false;
    float m_ChangeToJump = 0.3f;
    StickGeo m_StickGeo = StickGeo::Bottom;
    StickGeoStyle m_StickGeoStyle = StickGeoStyle::main;
    AnimStatus m_AnimStatus = AnimStatus::move;
    float m_StickY = 0, m_StickX = 0;
    bool m_TheBeggining = true;
    engine::Vec3 m_OffsetToGroundCheck;
    float m_SubGroundQua = 0;     // not read
    engine::Vec3 m_SubGroundPos;  // not read
    engine::Handle<engine::GameObject> m_GrdNail;
    float m_NailDis = 0;
    bool m_SuddenTurn = false;
    engine::Vec3 np;
    engine::Vec3 vonp;  // not read
    engine::Handle<engine::GameObject> m_UIZombie;
    bool m_AbsoluteClimbing = false;
    bool m_StartJump = false;
    bool m_LookToHero = false;
    float m_HorizontalDir = 1;
    engine::Handle<engine::TextMesh> m_DebugText;
    std::string m_GeoRecognizeTag;
    engine::Vec2 m_PreviousPos, m_CachePos;
    float m_StandTime = 0;
    engine::Vec2 _PrePos;
    float _PosCheckTimeCount = 0;
    bool _EscapeRequest = false;
    engine::RaycastHit2D hit;

    // --- new virtual operations, in slot order ------------------------------------------------------
    virtual void GeoRecognize();
    virtual void DoAnimFall();
    virtual void DoAnimJump();

    // --- overrides ----------------------------------------------------------------------------------
    void OnStart() override;
    bool CheckCanMove() override { return E_ClassAttackFire::CheckCanMove(); }
    void AIUpdateMove() override;
    void DoAnimMove() override;
    void UpdateMove(MoveDirect moveDirect) override;
    void KnockBack(engine::Vec2, engine::Vec3) override {}
    engine::Routine IKnockback() override;
    void CalcKnockbackForce() override;
    void DoKnockBack(float, engine::Vec2) override {}
    void UpdateAI() override;
    void Duplicate() override;
    void ResetData() override;
    void Update() override;

    // --- called by the sensors and by the BloodMother ------------------------------------------------
    void ShortJump(bool forceApply);
    void ForgeJump(bool toCenter);
    void ForceTurn();
    void InitiateMove(engine::Vec2 spawnPos, engine::Vec2 spawnDir);

    // --- plain operations ---------------------------------------------------------------------------
    void AlignWithNormal(engine::Vec2 projectionDir);
    void GroundSearch();
    bool DecideJump();
    void EscapeRequest();
    void DoJumpUp();
    void StickWithMainGround();
    void StickWithSubGround();
    engine::Vec3 NailSearch(float length);
    void ChildControl(E_ClassSpider& child);

    bool HasWallAhead() const;
    bool WallIsPlatform() const;
    bool HasGroundBelow() const;
    bool GroundIsPlatform() const;

    void ClearRotations();

protected:
    // A jump: in the air with this velocity, surface reset to the floor, light gravity.
    void Jump(engine::Vec2 velocity);
    // Turns the spider by the angle about the viewing axis and its upright child the other way.
    void Turn(float degrees);
    float HolderScaleX() const;
    void SetHolderScaleX(float x);
    void Debug(const std::string& text);
    bool OnPlatformDetected() const;
    void ResetSensors();
};

class E_ClassBloodMother : public E_ClassSpider {
public:
    static constexpr int kShotsBeforeBirth = 4;
    static constexpr float kStringRate = 0.4f;

    float DecideRate = 0;
    int m_ShotCount = 0;
    int m_BirthCount = 0;
    int m_BirthTotal = 8;
    float m_GiveBirthRate = 0.3f;
    float m_CountDown = 0;
    std::vector<int> m_DirArr{-1, 1};  // not read
    engine::Handle<engine::GameObject> m_AttackPos;

    void AIUpdateMove() override;
    void DuplicateAttack(bool toHero) override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    void GeoRecognize() override;
    void ResetData() override;

    void DecideAttack();
    void GiveBirth() { CloneAttack(false); }
    void NormalAttack();
    engine::Routine StringShot();

private:
    engine::Vec2 MouthPoint() const;
    engine::Vec2 HeroHitBoxCentre() const;
    engine::Coroutine m_StringRoutine;
};

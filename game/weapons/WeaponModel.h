#pragma once
// A hero's gun: fire rate, damage, magazine and reload, bullet look and flight, sub-bullets and blasts,
// and the perk stats a run writes into the hero's copy of the gun.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "hero/HeroClass.h"
#include "progression/SkinableItem.h"
#include "weapons/DamModel.h"

class EquipmentModel;
class EquipmentStat;

// How the hero holds a gun: its animations carry the prefix "w1_" or "w2_".
enum class WeaponPoseType : int32_t { Pose_1 = 1, Pose_2 = 2 };

class WeaponModel : public SkinableItem {
public:
    enum class BulletPositionType {
        main_bullet = 0,
        tail_bullet = 1,
        spread_bullet = 2,
        side_bullet = 3,
        backshot_bullet = 4,
        vertical_bullet = 5,
        frag_bullet = 6,
        start_shoot = 7,
        special_bullet = 8,
    };
    enum class BulletColor {
        orange = 0,
        green = 1,
        blue = 2,
        pink = 3,
        purple = 4,
        yellow = 5,
        turquoise = 6,
        red = 7,
        blue_yellow = 8,
        pink_yellow = 9,
        purple_blue = 10,
        turquoise_pink = 11,
    };
    enum class BulletSize { small = 0, big = 1 };
    enum class BulletType { repeater = 0, oneshot = 1, piercing = 2, double_gun = 3, circle = 4 };

    // Case-significant colour name; nullopt when the text names none.
    static std::optional<BulletColor> ParseBulletColor(const std::string& text);

    WeaponModel() : WeaponModel("", false, 0, 0, false, true, false, false, 1, 0) {}
    WeaponModel(std::string nameCode, bool isSeriable, float rate, float dmg, bool isAura, bool isHitAndRun,
                bool isNeedPrepare, bool isBeam, float timePrepare, int bullets);

    std::string m_PlayerWeaponUId;
    int m_WeaponConfigId = -1;
    std::string m_Name;
    std::string m_NameCode;
    HeroClass m_HeroClass = HeroClass::Assault;
    int m_Level = 1;
    ItemRarity m_Rarity = ItemRarity::Common;
    int m_SubRarity = 0;
    int m_PoseType = 0;
    BulletPositionType m_PositionType = BulletPositionType::main_bullet;
    float m_DmgShow = 0;
    float m_Dmg = 0;
    float m_Rate = 0;
    int m_BulletsPerShot = 1;
    float m_DeltaTimeBullet = 0.01f;
    float m_DPS = 0;
    float m_Reload = 2;
    int m_Bullets = 0;
    float m_Range = 15;
    float m_KnockBack = 1;
    float m_BulletSpeed = 40;
    float m_Accurency = 0;
    float m_SubRange = 5;
    float m_SubAccurency = 30;
    float m_SubDamRatio = 0.5f;
    int m_BulletsSub = 3;
    int m_CountSpecialBullet = 0;
    BulletColor m_BulletColor = BulletColor::orange;
    BulletSize m_BulletSize = BulletSize::small;
    BulletType m_BulletType = BulletType::repeater;
    float m_RRarity = 0;
    float m_RLevel = 0;
    float m_BasePower = 0;
    float m_CurBullets = 0;
    int m_Stat_Pierce = 1;
    int m_Stat_BounceCheck = 0;
    bool m_CollideWithGround = true;
    bool m_IsBoomAtShoot = false;
    bool m_Stat_BoomAtImpact = false;
    bool m_Stat_BackShot = false;
    bool m_Stat_VerticalShot = false;
    int m_Stat_MainBulletCount = 1;
    int m_Stat_SideBulletCount = 0;
    int m_Stat_TailBulletCount = 0;
    int m_Stat_SpreadBulletCount = 0;
    float m_Stat_HeadShotChance = 0;
    float m_Stat_FreezeChange = 0;
    float m_Stat_GambitChange = 0;
    float m_Stat_MerryXmasChange = 0;
    float m_Stat_AngleVelocity = 0;
    int m_Stat_GroundReflect = 0;
    bool m_Stat_SplitAtImpact = false;
    float m_Stat_BulletSizeOvertime = 1;
    float m_Stat_SnowBall = 0;
    int m_Stat_FragImpactCount = 0;
    int m_Stat_FragEnemyImpactCount = 0;
    float m_Stat_FragImpactDam = 0.34f;
    bool m_Stat_Boomerang = false;
    float m_Stat_DamShotRange = 0;
    float m_Stat_FXElectric = 0;
    float m_Stat_FXPoison = 0;
    float m_Stat_FXFire = 0;
    float m_Stat_FXIce = 0;
    float m_Stat_FXAOEElectric = 0;
    int m_Shrapnel_Pierce_Count = 0;
    int m_Shrapnel_Ground_Reflect = 0;
    float m_BulletDeltaTimeReduce = 0;
    int m_MoreChainShot = 0;
    float m_TimePrepare = 1;
    float m_AOERange = 2;
    float m_AOEDam = 0;
    bool m_IsAura = false;
    bool m_IsSeriable = false;
    bool m_IsHitAndRun = true;
    bool m_IsNeedPrepare = false;
    bool m_IsBeam = false;
    float m_TotalDamage = 0;

    // The equipped item's stat list, shared with the item (set by LoadStat).
    std::shared_ptr<std::vector<EquipmentStat>> m_Stats;

    // A member-by-member copy, normalised; it shares the item's stat list with its source.
    std::shared_ptr<WeaponModel> Clone() const;
    // The same copy written into an existing record: a pooled bullet keeps one record for all its
    // flights and refills it per shot without touching the heap.
    void CloneInto(WeaponModel& copy) const;
    // Repairs values a config row or a perk may leave out of range (see the definition for the rules).
    void Normalize();
    // Normalises and fills the magazine.
    void ResetData();
    void SetNumberBullet(float n);
    void AddBullet(float n);

    // The gun's side of equipping an item: its rate, shown attack and damage come from the item's stats.
    // A missing stat leaves its value as it was.
    void LoadStat(const EquipmentModel& equipment);
    // "dps", "reload", "rate" or "range" (any case); 0 for any other key.
    float GetStat(const std::string& statKey) const;
    float calcDMGValue() const { return m_Dmg; }
    // Damage per second over one magazine and its reload, rounded half to even.
    float calcDPSValue() const;
    float CalcValue(float base_stats, int level) const;
    float calcSupportValue(float base_stats) const { return CalcValue(base_stats, m_Level); }
    float CalcPower() const;
    // The status effects this gun's bullets put into every enemy hit: ice, electric, poison, fire, each
    // only when its stat is above 0.
    DamEffectList GetListDamEffect() const;
    bool isDefault() const;

    int GetRarity() const override { return static_cast<int>(m_Rarity); }
    std::shared_ptr<const engine::Sprite> GetDefaultSprite() const override;
    std::shared_ptr<const engine::Sprite> GetSpriteWithSkin(const DBSkin& dbSkin) const override;
    std::string GetName() const override { return m_Name; }
    SkinItemType GetItemType() const override { return SkinItemType::Weapon; }
};

// Where a shot leaves the gun, and a second point ahead on the gun's line: the shot flies from the
// fire point toward the gun-direction point.
struct FireDirect {
    FireDirect() = default;
    FireDirect(float firePointX, float firePointY, float gunDirectX, float gunDirectY)
        : m_FirePoint{firePointX, firePointY}, m_GunDirect{gunDirectX, gunDirectY} {}
    engine::Vec2 m_FirePoint;
    engine::Vec2 m_GunDirect;
};

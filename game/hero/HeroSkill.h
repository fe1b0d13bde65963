#pragma once
// One hero skill: its cool-down, charges and the parameters the hero's skill code reads.
#include <map>
#include <optional>
#include <string>

#include "hero/HeroClass.h"

class HeroSkill {
public:
    enum class NameCode {
        None = -1,
        Blink = 0,
        SilentSlash = 1,
        Melt = 2,
        MegaBullet = 3,
        Grenade = 4,
        RocketLauncher = 5,
        KiBarrier = 6,
        KirinFist = 7,
        RocketLauncher_Ship = 8,
        IonShield_Ship = 9,
        TrickKnife = 10,
        Retreat = 11,
        EnterSandman = 12,
        SmashingSolo = 13,
        BerserkerRage = 14,
        Punish = 15,
        FlashBang = 16,
        Chakram = 17,
        SplitShot = 18,
        Hawkeye = 19,
    };

    // Exact (case significant) name of a NameCode value; nullopt when the text names none.
    static std::optional<NameCode> ParseNameCode(const std::string& text);
    static std::string NameCodeText(NameCode code);

    HeroSkill() = default;
    HeroSkill(NameCode nameCode, float coolDown) : m_NameCode(nameCode), m_CoolDown(coolDown) {}

    std::string m_Name;
    NameCode m_NameCode = NameCode::Blink;
    float m_CoolDown = 0;
    float m_CoolDownPvPMax = 0;
    float m_CoolDownPvPMin = 0;
    int m_Charge = 1;
    float m_Energy = 0;
    bool m_RequireJoystick = false;
    bool m_RequireAim = false;
    std::string m_Desc;
    std::string m_HeroName;
    std::string m_HeroNameCode;
    HeroClass m_Class = HeroClass::None;
    std::map<std::string, float> m_SkillData;

    // Energy of 0 or less becomes 150; a PvP cool-down of exactly 0 becomes the cool-down.
    void Normalize();
    HeroSkill Clone() const;
};

#pragma once
// One hero skin as the skin screens and the hero model list it.
#include <string>

class HeroSkin {
public:
    std::string m_Name;
    std::string m_NameCode;
    int m_Price = 0;
    bool m_IsUnlock = false;
    std::string m_HeroNameCode;
    std::string m_HeroName;
    int m_ChargeNumber = 1;

    HeroSkin Clone() const { return *this; }
};

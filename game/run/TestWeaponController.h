#pragma once
// The developer weapon scene "TestWeapon": one hero tries two guns in turn against the placed enemies,
// with damage numbers and impact effects off so the bullets read clearly. Only reachable in test mode
// or by naming the scene on the command line.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HeroController;
class HeroModel;
class WeaponModel;

// On a hero object: the name codes of every configured gun, and the gun in hand.
class TestWeapon : public engine::Component {
public:
    std::vector<std::string> m_ListWeapons, m_ListWeaponsSkin;
    engine::Handle<HeroController> m_Hero;
    std::shared_ptr<WeaponModel> m_CurWeapon;

    void OnEnable() override;
};

class TestWeaponController : public engine::Component {
public:
    ENGINE_METHODS(TestWeaponController, engine::Component, {"LoadTest", &TestWeaponController::LoadTest})

    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kSwitchBelow = 0.65f, kFloorAt = 0.25f;
    static inline int m_RandMap = 0;

    std::string m_WeaponCode1 = "Default", m_WeaponCode2 = "default_Hank";
    std::shared_ptr<WeaponModel> m_WeaponTest1, m_WeaponTest2;
    engine::Handle<engine::GameObject> m_Evn1, m_Evn2, m_Evn3;
    int currentTest = 0;

    void Start() override;
    void LoadTest();
    // One load: the other gun into the hero (its HP kept) and the listeners on it.
    void DoLoadTest();
    void LoadWeaponData();
    // What a hit does to the test: the first gun hands over below 65 % HP; HP never stays under 25 %.
    void OnHeroHitted();

private:
    HeroController* FindHero();
    std::shared_ptr<HeroModel> m_CurHero;
    engine::Handle<HeroController> m_Hero;
    bool m_Listening = false;
};

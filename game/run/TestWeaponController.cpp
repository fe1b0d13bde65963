/*
 * Runs a scene in which one hero tries two configured guns in turn. Start picks a background and
 * schedules LoadTest, which calls itself again every 0.5 s until DoLoadTest gets through without
 * throwing. DoLoadTest gives the hero data with the gun that is due and, the first time, attaches
 * listeners. Hits then lead to OnHeroHitted, which can load the second gun, while death or a win
 * loads the scene again.
 */
#include "hero/HeroModelQueries.h"
#include "run/TestWeaponController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/GameSetting.h"
#include "app/SceneConfig.h"
#include "data/DBHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponModelQueries.h"

namespace {
const char* const kSceneName = "TestWeapon";
}

void TestWeapon::OnEnable() {
    m_ListWeapons.clear();
    m_ListWeaponsSkin.clear();
    m_Hero = GetGameObject()->GetComponent<HeroController>();
    for (const auto& gun : DBHelper::GetAllConfigWeaponModels())
        if (gun) m_ListWeapons.push_back(gun->m_NameCode);
    m_CurWeapon = m_Hero ? m_Hero->m_CurrentWeapon : nullptr;
}

void TestWeaponController::Start() {
    // The counter is static, so it outlives a scene load: from 0 the first Start makes it 1 and
    // shows m_Evn2, the next m_Evn3, then m_Evn1.
    ++m_RandMap;
    engine::GameObject* backgrounds[] = {m_Evn1.Get(), m_Evn2.Get(), m_Evn3.Get()};
    for (int i = 0; i < 3; ++i)
        if (backgrounds[i]) backgrounds[i]->SetActive(m_RandMap % 3 == i);
    LoadWeaponData();
    Invoke("LoadTest", kLoadDelay);
}

void TestWeaponController::LoadWeaponData() {
    m_WeaponTest1 = DBHelper::GetWeaponConfigByNameCode(m_WeaponCode1);
    m_WeaponTest2 = DBHelper::GetWeaponConfigByNameCode(m_WeaponCode2);
}

HeroController* TestWeaponController::FindHero() {
    if (!m_Hero) m_Hero = engine::FindObjectOfType<HeroController>();
    return m_Hero.Get();
}

void TestWeaponController::LoadTest() {
    try {
        DoLoadTest();
    } catch (const std::exception& error) {
        engine::LogWarning("Weapon test not loaded yet: {}", error.what());
        Invoke("LoadTest", kLoadDelay);
    }
}

void TestWeaponController::DoLoadTest() {
    HeroController* hero = FindHero();
    // These checks throw before currentTest changes, so a retry still has the same gun due.
    if (!hero || !hero->m_HeroDataCurrent) throw std::runtime_error("the scene has no hero yet");
    if (!m_WeaponTest1 || !m_WeaponTest2) LoadWeaponData();
    if (!m_WeaponTest1 || !m_WeaponTest2) throw std::runtime_error("a test gun is not configured");
    if (GameSetting* setting = GameSetting::getInstance()) {
        setting->SHOW_TEXT_DAM = false;
        setting->SHOW_IMPACT_EFFECT = false;
    }
    if (!hero->GetGameObject()->GetComponent<TestWeapon>()) hero->GetGameObject()->AddComponent<TestWeapon>();
    const std::shared_ptr<WeaponModel>& gun = currentTest == 1 ? m_WeaponTest2 : m_WeaponTest1;
    currentTest = currentTest == 1 ? 2 : 1;
    if (!m_CurHero) {
        std::shared_ptr<HeroModel> current = DBHelper::GetCurrentHero();
        m_CurHero = (current ? current : hero->m_HeroData)->Clone();
    }
    m_CurHero->m_Weapon = gun->Clone();
    // Read before SetHeroData, which may bring in other HP; the old value is put back afterwards,
    // capped at the new maximum.
    const float hp = hero->m_HeroDataCurrent->m_HP;
    hero->SetHeroData(m_CurHero->Clone());
    if (hero->m_HeroDataCurrent) hero->m_HeroDataCurrent->m_HP = std::min(hp, hero->m_HeroData->m_HP);
    hero->UpdateHP();
    // Later loads stop here, so a gun change does not add a second set of listeners.
    if (m_Listening) return;
    m_Listening = true;
    engine::Handle<TestWeaponController> self(this);
    hero->m_OnHitted.AddListener([self](const DamModel&) {
        if (TestWeaponController* test = self.Get()) test->OnHeroHitted();
    });
    auto again = [] { SceneConfig::LoadScene(kSceneName, false); };
    hero->m_OnDie.AddListener(again);
    hero->m_OnWin.AddListener(again);
}

void TestWeaponController::OnHeroHitted() {
    HeroController* hero = m_Hero.Get();
    if (!hero || !hero->m_HeroData || !hero->m_HeroDataCurrent) return;
    const float maxHP = hero->m_HeroData->m_HP;
    // With a maximum of 100, a hit down to 60 loads the second gun and leaves currentTest at 2, so
    // further hits do not switch. A hit down to 20 is raised to 25.
    if (currentTest == 1 && hero->m_HeroDataCurrent->m_HP < maxHP * kSwitchBelow) LoadTest();
    if (hero->m_HeroDataCurrent->m_HP < maxHP * kFloorAt) {
        hero->m_HeroDataCurrent->m_HP = maxHP * kFloorAt;
        hero->UpdateHP();
    }
}

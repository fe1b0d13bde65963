/*
 * Builds the tutorial scene in pieces, so that a test can drive it by hand and read back what the
 * player would see. The usual path is to make a hero, bind it to the popup through Tutorial(),
 * make volumes or tips, and call their trigger handlers directly with m_Body, which MakeHero fills
 * in. The tutorial and pause flags are statics that outlive a test, so SetUp and TearDown both set
 * them. The reading helpers change nothing and give an empty string or false when a piece is
 * missing.
 */
#pragma once
// The in-run tutorial with its shipped popup, hand guide and guide banner, a hero with the shipped
// on-screen controls, and tutorial rows the test adds. Frames advance game and real time together.
#include <string>

#include "GameComponents.h"
#include "app/GamePlayerPrefs.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/home/TutorialTestEnv.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/GuideText.h"
#include "tutorial/InGameTutorialController.h"
#include "tutorial/TutorialVolumes.h"

class InRunTutorialTest : public TutorialTestEnv {
protected:
    void SetUp() override {
        TutorialTestEnv::SetUp();
        RegisterGameComponents();
        SceneStoryMode::IS_ON_TUTORIAL = true;
        InGameManager::IS_PAUSE = false;
    }
    void TearDown() override {
        SceneStoryMode::IS_ON_TUTORIAL = false;
        InGameManager::IS_PAUSE = false;
        TutorialTestEnv::TearDown();
    }

    // A live hero of 100 health and two jumps with the shipped controls, its body tagged "Hero".
    HeroController* MakeHero() {
        engine::GameObject* object = engine::GameObject::Create("Hero");
        object->SetTag("Hero");
        // The collider that tests pass to a trigger handler as the thing that touched it.
        m_Body = object->AddComponent<engine::BoxCollider2D>();
        HeroController* hero = object->AddComponent<HeroController>();
        hero->m_HeroData = std::make_shared<HeroModel>();
        hero->m_HeroData->m_HP = 100;
        hero->m_HeroData->m_JumpCount = 2;
        // A separate copy, so lowering the current health or jump count leaves the base 100 and
        // two jumps alone.
        hero->m_HeroDataCurrent = std::make_shared<HeroModel>(*hero->m_HeroData);
        hero->IS_ALIVE = true;
        auto controls = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/UI/InGame/HeroControl");
        // EXPECT rather than ASSERT, since ASSERT needs a void function; the check below then
        // skips the controls.
        EXPECT_TRUE(controls);
        if (controls) hero->m_HeroControlEventHandler = engine::Instantiate(controls)->GetComponent<HeroControlEventHandler>();
        return hero;
    }

    // A volume as the map generator writes it: a trigger box with the component.
    TutTrigger* MakeVolume(TutCode code, TriggerPhase phase, bool loop, float delay = 0) {
        engine::GameObject* object = engine::GameObject::Create("Volume");
        // Stays inactive until the fields are set: a volume decides on creation, from its phase
        // and loop flag, whether to shrink itself to nothing.
        object->SetActive(false);
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        auto* volume = object->AddComponent<TutTrigger>();
        volume->m_TutCode = code;
        volume->m_TriggerPhase = phase;
        volume->CAN_LOOP = loop;
        volume->m_DelayTime = delay;
        object->SetActive(true);
        return volume;
    }

    TipTrigger* MakeTip(const std::string& code, bool force) {
        engine::GameObject* object = engine::GameObject::Create("Tip");
        // Same order as in MakeVolume, because the force flag decides whether the tip stays
        // active. It may already be inactive when returned.
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        auto* tip = object->AddComponent<TipTrigger>();
        tip->m_TipCode = code;
        tip->FORCE_SHOW = force;
        object->SetActive(true);
        return tip;
    }

    InGameTutorialController* Tutorial(HeroController* hero) {
        InGameTutorialController* tutorial = InGameTutorialController::getInstance();
        EXPECT_NE(tutorial, nullptr);
        if (tutorial) tutorial->SetHero(hero);
        return tutorial;
    }

    // Gives the same empty string for a hidden banner and an absent one, and does not create the
    // banner by asking.
    static std::string BannerText() {
        GuideText* guide = GuideText::GetIfExists();
        if (!guide || !guide->GetGameObject()->activeSelf() || !guide->lbMsgSingle) return "";
        return guide->lbMsgSingle->GetText();
    }
    static std::string GuideAnimationNow(InGameTutorialController& tutorial) {
        if (!tutorial.IsGuideShown() || !tutorial.m_AnimTut->GetAnimationState()) return "";
        auto entry = tutorial.m_AnimTut->GetAnimationState()->GetCurrent(0);
        return entry ? entry->GetAnimation().Name() : "";
    }
    // Looks at the object's own active flag, not at its parents.
    static bool Shown(const auto& handle) { return handle && handle->GetGameObject()->activeSelf(); }

    engine::BoxCollider2D* m_Body = nullptr;
};

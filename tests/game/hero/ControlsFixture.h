#pragma once
// The run's control layer built from its template on a null screen of 1136 x 640 (the layout's own
// reference size, so UI units are pixels), driven by injected mouse and key input as a player drives it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "hero/BtnSkill.h"
#include "hero/HeroControlComponents.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroModel.h"
#include "hero/HeroSkill.h"
#include "run_ui/BloodScreen.h"
#include "run_ui/ButtonFXController.h"
#include "run_ui/CountDownProgress.h"
#include "run_ui/HudWidgets.h"

namespace controlstest {

class ControlsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The whole runtime (skeletons, tweens) in place of the bare UI; installing the UI twice would
        // deliver every touch twice.
        engine::Engine::Instance().Reset();
        engine::InstallEngineRuntime(m_Device.get());
        RegisterHudWidgets();
        RegisterHeroControlComponents();
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/UI/InGame/HeroControl");
        ASSERT_TRUE(prefab);
        m_Root = engine::Instantiate(prefab);
        ASSERT_TRUE(m_Root);
        handler = m_Root->GetComponent<HeroControlEventHandler>();
        ASSERT_TRUE(handler);
        ASSERT_EQ(handler->m_BtnSkills.size(), 2u);
        Step();  // start hooks and the first layout
    }

    // The screen point (top-left origin) at the centre of a control.
    engine::Vec2 CentreOf(engine::Component* part) {
        return engine::RectTransform::Ensure(part->GetGameObject())->GetScreenRect().Center();
    }
    // The screen point that pushes a stick to (x, y) of its ring's radius.
    engine::Vec2 StickPoint(engine::OnScreenStick* stick, float x, float y) {
        engine::RectTransform* area = stick->m_Background ? stick->m_Background.Get()
                                                          : engine::RectTransform::Ensure(stick->GetGameObject());
        engine::Rect ring = area->GetScreenRect();
        return {ring.Center().x + x * ring.w * 0.5f, ring.Center().y - y * ring.h * 0.5f};
    }
    // Holds the stick at (x, y) from this frame on.
    void HoldStick(engine::OnScreenStick* stick, float x, float y) {
        const engine::Vec2 centre = StickPoint(stick, 0, 0), at = StickPoint(stick, x, y);
        Step([&](engine::Input& in) { in.InjectMouseDown(0, centre); });
        Step([&](engine::Input& in) { in.InjectMouseMove(at); });
    }
    void Release(engine::OnScreenStick* stick) {
        const engine::Vec2 at = StickPoint(stick, 0, 0);
        Step([&](engine::Input& in) { in.InjectMouseUp(0, at); });
    }

    BtnSkill* Button(int i) { return handler->m_BtnSkills[i].Get(); }

    static HeroSkill Skill(HeroSkill::NameCode code, int charges, float coolDown, bool requireAim) {
        HeroSkill skill(code, coolDown);
        skill.m_Charge = charges;
        skill.m_RequireAim = requireAim;
        skill.m_HeroNameCode = "Hank";
        skill.m_Class = HeroClass::Assault;
        return skill;
    }

    engine::GameObject* m_Root = nullptr;
    HeroControlEventHandler* handler = nullptr;
};

}  // namespace controlstest

// The popups of the loadout, fuse, skin, hero and talent screens as a player sees them on a 16:9 screen
// at 1280x720 and 1920x1080: every button and label lies on the screen, none covers another, and text
// stays readable. A picture of each is written to the build folder for a look by eye.
#include "game/home/TutorialTestEnv.h"

#include <algorithm>

#include "engine/core/ObjectTemplate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "home/HomeComponents.h"
#include "progression/ProgressionComponents.h"

namespace {

// A control or label with its screen rectangle, copied once the popup has settled. The pointer is
// valid only until the popup's root is destroyed.
struct Element {
    engine::GameObject* object;
    engine::Rect rect;
};

class ProgressionLayoutTest : public TutorialTestEnv {
protected:
    void UseScreen(int w, int h) {
        // The engine is reset before m_Device is replaced, because the assignment destroys the
        // previous device, which the old runtime and render handlers still use.
        ResetEngine();
        m_Device = engine::CreateRenderDevice(engine::RenderMode::Offscreen, w, h, "layout");
        engine::InstallEngineRuntime(m_Device.get());
        RegisterAppComponents();
        RegisterHomeComponents();
        RegisterProgressionComponents();
        // The priorities -1000 and 1000 put the begin and end of the frame around all other render
        // handlers, so the interface is drawn between them.
        engine::Engine::Instance().AddPhaseHandler(
            engine::Phase::Render, [this](float, float) { m_Device->BeginFrame(engine::Color::Black()); }, -1000);
        engine::Engine::Instance().AddPhaseHandler(
            engine::Phase::Render, [this](float, float) { m_Device->EndFrame(); }, 1000);
    }
    void TearDown() override {
        // The engine goes before the device for the same reason as in UseScreen: its handlers draw
        // through m_Device.
        ResetEngine();
        m_Device.reset();
        TutorialTestEnv::TearDown();
    }

    // Switches on everything below t, so that parts shown only in some states are measured
    // together. A name in keepHidden skips that part with its whole branch, at any depth; it is
    // left as the template has it, not switched off.
    static void ShowAllParts(engine::Transform* t, const std::vector<std::string>& keepHidden) {
        for (int i = 0; i < t->ChildCount(); ++i) {
            engine::GameObject* child = t->GetChild(i)->GetGameObject();
            if (std::find(keepHidden.begin(), keepHidden.end(), child->GetName()) != keepHidden.end()) continue;
            child->SetActive(true);
            ShowAllParts(child->GetTransform(), keepHidden);
        }
    }
    // The walk starts at b's parent, so an object is not its own ancestor and the caller has to
    // test for equality separately.
    static bool IsAncestor(engine::GameObject* a, engine::GameObject* b) {
        for (engine::Transform* t = b->GetTransform()->GetParent(); t; t = t->GetParent())
            if (t->GetGameObject() == a) return true;
        return false;
    }

    std::unique_ptr<engine::RenderDevice> m_Device;
};

TEST_F(ProgressionLayoutTest, PopupsFitTheScreenWithoutOverlapsAt720pAnd1080p) {
    struct Popup {
        const char* path;
        std::vector<std::string> keepHidden;  // parts that stand in each other's place
        float settleSeconds = 0;             // parts that pop in are measured once they have
    };
    const std::vector<Popup> popups = {
        {"Prefabs/UI/Equipment/PopupEquipmentDetail", {"BtnUnEquip"}},
        {"Prefabs/UI/Equipment/PopupEquipmentScrap", {}},
        {"Prefabs/UI/Equipment/PopupUpgradeEquipmentResult", {}},
        {"Prefabs/UI/Equipment/PopupFusionResult", {}},
        {"Prefabs/UI/Equipment/PopupSkin", {"NoWeapon"}},
        {"Prefabs/UI/Equipment/PopupUpgradeHeroResult", {}, 0.6f},
        {"Prefabs/UI/Common/PopupUnlockHero2", {}},
        {"Prefabs/UI/Equipment/PopupPowerUp", {}},
        {"Prefabs/UI/Equipment/PopupLevelInfo", {}},
        // The talent cell's own information bubble and lock never show in the popup.
        {"Prefabs/UI/Upgrade/PopupUpgradeTalent", {"Info", "Lock"}},
    };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (const Popup& popup : popups) {
            SCOPED_TRACE(std::string(popup.path) + " at " + std::to_string(w) + "x" + std::to_string(h));
            // A fresh engine and device for each popup and size keep one popup's leftovers out of
            // the next measurement.
            UseScreen(w, h);
            // Clearing the log after the setup leaves only the lines from loading and building
            // this template. One that mentions a .json file is taken as a problem with it.
            m_Log.clear();
            auto source = engine::Resources::Load<engine::ObjectTemplate>(popup.path);
            ASSERT_TRUE(source);
            engine::GameObject* root = engine::Instantiate(source);
            for (const std::string& line : m_Log)
                EXPECT_EQ(line.find(".json"), std::string::npos) << "template problem: " << line;
            root->SetActive(true);
            ShowAllParts(root->GetTransform(), popup.keepHidden);
            // Labels carry sample text, as the screens fill them.
            for (auto* text : root->GetComponentsInChildren<engine::Text>(false))
                if (text->GetText().empty()) text->SetText("88");
            // The frames let the layout take in the newly shown parts and sample texts before
            // anything is measured. Step then adds the popup's own settling time, which is 0 for
            // all but one.
            Frame();
            Frame();
            Step(popup.settleSeconds);
            const float area = static_cast<float>(w) * h;
            std::vector<Element> elements;
            auto add = [&](engine::Component* c) {
                engine::Rect r = c->GetGameObject()->GetComponent<engine::RectTransform>()->GetScreenRect();
                // Anything covering at least 90% of the screen, 829440 of 921600 pixels at
                // 1280x720, is taken as a backdrop, which would overlap every button. Empty
                // rectangles cover nothing and are dropped as well.
                if (r.w * r.h >= 0.9f * area || r.w <= 0 || r.h <= 0) return;
                elements.push_back({c->GetGameObject(), r});
            };
            for (auto* c : root->GetComponentsInChildren<engine::Selectable>(false)) add(c);
            for (auto* c : root->GetComponentsInChildren<engine::Text>(false)) add(c);
            EXPECT_FALSE(elements.empty());
            for (const Element& e : elements) {
                // Half a pixel of slack on each side absorbs rounding in the layout.
                EXPECT_TRUE(e.rect.x >= -0.5f && e.rect.y >= -0.5f && e.rect.x + e.rect.w <= w + 0.5f &&
                            e.rect.y + e.rect.h <= h + 0.5f)
                    << e.object->GetName() << " leaves the screen";
                if (auto* text = e.object->GetComponent<engine::Text>()) {
                    // The limit applies to the size after layout, so text shrunk to fit its box is
                    // caught, and it is the same at both resolutions.
                    EXPECT_GE(text->GetLaidOutFontSize(), 14) << e.object->GetName() << " is too small to read";
                }
            }
            for (size_t i = 0; i < elements.size(); ++i)
                for (size_t j = i + 1; j < elements.size(); ++j) {
                    const Element& a = elements[i];
                    const Element& b = elements[j];
                    // A label inside its button is meant to cover it, so parent and child pairs
                    // are skipped. An object that is both a control and a text is listed twice and
                    // must not be compared with itself.
                    if (a.object == b.object || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object))
                        continue;
                    // Spans 100 to 150 and 140 to 200 share min(150, 200) - max(100, 140) = 10
                    // pixels; spans that are apart give a negative number. Both directions must
                    // exceed 1 pixel, so parts that merely touch pass.
                    const float ox = std::min(a.rect.x + a.rect.w, b.rect.x + b.rect.w) - std::max(a.rect.x, b.rect.x);
                    const float oy = std::min(a.rect.y + a.rect.h, b.rect.y + b.rect.h) - std::max(a.rect.y, b.rect.y);
                    EXPECT_FALSE(ox > 1 && oy > 1) << a.object->GetName() << " overlaps " << b.object->GetName();
                }
            // The picture is taken while the popup still exists. The height in the file name keeps
            // the two sizes from overwriting each other.
            m_Device->CaptureToPng(std::string(GAME_BUILD_DIR) + "/layout_" + root->GetName() + "_" + std::to_string(h) + ".png");
            engine::Destroy(root);
            Frame();
        }
    }
}

}  // namespace

#pragma once
// One perk in an offer: icon, name and info bubble, a hidden look, and a slot-machine spin that rolls
// decoy icons through the icon window before it stops on the perk. The spin runs in real time, so it
// goes on while the run is frozen under the offer.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/AnimHelpers.h"

class AnimShowUI;
class PerkModel;

class ItemPerk : public engine::Component {
    ENGINE_METHODS(ItemPerk, engine::Component, {"OnClickPerk", &ItemPerk::OnClickPerk})
public:
    using Action = std::function<void(ItemPerk*)>;

    std::shared_ptr<PerkModel> m_PerkData;
    int m_Number = 1;
    engine::Handle<engine::Image> m_ImgMask;
    engine::Handle<engine::Image> m_ImgPerk;
    engine::Handle<engine::Text> m_LbPerkName;
    engine::Handle<engine::Text> m_LbPerkInfo;
    engine::Handle<engine::GameObject> m_PerkInfoHolder;
    engine::Handle<engine::GameObject> m_UnknowHolder;
    std::shared_ptr<engine::Sprite> m_LastImage;
    bool m_CanClick = true;
    bool m_UnknowPerk = false;
    Action m_OnClickPerk, m_OnSpinStart, m_OnSpinEnd;
    bool m_ShowTitle = false;
    engine::Handle<AnimShowUI> m_AnimUI;
    float imgWidth = 150;
    float imgHeigh = 150;
    int numberFakeImage = 15;
    float easeSpin = 0.25f;
    float spinSpeed = 15;
    bool ignoreTimeScale = true;
    bool isSpinning = false;

    // Keeps a copy of the perk, ends any spin in progress and refreshes.
    void SetPerk(const std::shared_ptr<PerkModel>& perk, bool showTitle, float delayAnim, int number);
    void UpdateUI();
    void ShowPerkName(bool isShow);
    void ShowInfo(bool isShow);
    void OnClickPerk();
    // Rolls m_Number x 10 + 10 decoys past the window, so the widgets of a row stop one after the other.
    void AnimSpin();
    int DecoyCount() const { return m_Number * 10 + 10; }
    float SpinSeconds() const { return DecoyCount() / spinSpeed; }

    void OnDestroy() override;

private:
    void ClearDecoys();
    void BeginSpin(int token);
    void EndSpin(int token);
    void SetIconY(float y);

    std::vector<engine::Handle<engine::GameObject>> m_Decoys;
    int m_SpinToken = 0;
    bool m_CanClickBeforeSpin = true;
};

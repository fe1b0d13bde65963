/*
 * Shows one perk and runs its slot-machine spin. SetPerk stores a copy and refreshes the widget;
 * AnimSpin then lays decoy icons around the real one and schedules BeginSpin, which slides the
 * whole strip down and schedules EndSpin. The decoys are children of the icon, so moving the icon
 * moves them all. Each scheduled step carries the value m_SpinToken had when its spin was set up,
 * and does nothing once that number has moved on.
 */
#include "perks/ItemPerk.h"

#include "app/LanguageUtils.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "run/GameDataManager.h"
#include "run_ui/PerkModel.h"

namespace {
constexpr float kSpinStartDelay = 0.01f;
// EndSpin waits this much longer than the tween, so the last tween step does not move the icon
// after it has been set to rest.
constexpr float kSpinEndMargin = 0.05f;

std::string InfoText(const PerkModel& perk) {
    return LanguageUtils::GetLocalizeString(perk.m_NameCode, perk.m_NameCode);
}

// Sprites are loaded as const, while the image and the decoys take a non-const pointer; the cast
// shares the same sprite and copies nothing.
std::shared_ptr<engine::Sprite> Mutable(const std::shared_ptr<const engine::Sprite>& sprite) {
    return std::const_pointer_cast<engine::Sprite>(sprite);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}
}  // namespace

void ItemPerk::SetPerk(const std::shared_ptr<PerkModel>& perk, bool showTitle, float /*delayAnim*/, int number) {
    m_PerkData = perk ? perk->Clone() : nullptr;
    m_ShowTitle = showTitle;
    m_Number = number;
    if (isSpinning) {
        ++m_SpinToken;  // the pending steps of the old spin find a newer token and stop
        isSpinning = false;
        // BeginSpin turned clicks off, and the EndSpin that would restore them is now cancelled,
        // so it has to happen here.
        m_CanClick = m_CanClickBeforeSpin;
        engine::TweenManager::Instance().KillTarget(this);
    }
    UpdateUI();
}

void ItemPerk::UpdateUI() {
    if (!m_PerkData) return;
    GetGameObject()->SetName(m_PerkData->m_NameCode);
    if (m_LbPerkName) {
        SetActive(m_LbPerkName.Get(), m_ShowTitle);
        m_LbPerkName->SetText(m_PerkData->m_Name);
    }
    if (m_LbPerkInfo) m_LbPerkInfo->SetText(InfoText(*m_PerkData));
    // Undoes the collapse left by an earlier perk without an icon, since the widget can be given
    // another perk.
    GetTransform()->SetLocalScale({1, 1, 1});
    if (m_UnknowPerk) {
        SetActive(m_LbPerkName.Get(), false);
        SetActive(m_PerkInfoHolder, false);
    }
    SetActive(m_UnknowHolder, m_UnknowPerk);
    auto icon = GameUtils::LoadImgPerk(m_PerkData->m_NameCode);
    if (!icon) {
        // A perk without an icon is not shown: the widget collapses.
        GetTransform()->SetLocalScale({1, 0, 1});
        return;
    }
    if (m_ImgPerk) m_ImgPerk->SetSprite(Mutable(icon));
}

void ItemPerk::ShowPerkName(bool isShow) {
    if (!m_LbPerkName) return;
    if (m_PerkData) m_LbPerkName->SetText(m_PerkData->m_Name);
    SetActive(m_LbPerkName.Get(), isShow);
}

// A spin overrides the request, so the bubble stays hidden until the spin is over. The layout is
// rebuilt at once after the text is set, so the bubble has its new size in the same frame.
void ItemPerk::ShowInfo(bool isShow) {
    if (!m_PerkInfoHolder) return;
    if (isSpinning || !isShow) {
        m_PerkInfoHolder->SetActive(false);
        return;
    }
    m_PerkInfoHolder->SetActive(true);
    if (m_LbPerkInfo && m_PerkData) m_LbPerkInfo->SetText(InfoText(*m_PerkData));
    if (auto* rect = m_PerkInfoHolder->GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ItemPerk::OnClickPerk() {
    if (m_CanClick && m_OnClickPerk) m_OnClickPerk(this);
}

// Decoys come from the object pool and go back to it; handles whose object is already gone are
// skipped.
void ItemPerk::ClearDecoys() {
    for (auto& decoy : m_Decoys)
        if (decoy) engine::ObjectPool::Instance().Return(decoy.Get());
    m_Decoys.clear();
}

void ItemPerk::SetIconY(float y) {
    if (!m_ImgPerk) return;
    if (auto* rect = m_ImgPerk->GetGameObject()->GetComponent<engine::RectTransform>()) {
        engine::Vec2 at = rect->GetAnchoredPosition();
        rect->SetAnchoredPosition({at.x, y});
    }
}

// Decoy k sits k icon heights below the icon. With m_Number 1 there are 20 steps: the icon starts
// at 20 x 150 = 3000, which puts decoy 20 in the window, and ends at 0 with the real icon there.
// At spinSpeed 15 that takes about 1.33 seconds, and a widget with m_Number 2 takes 2 seconds.
void ItemPerk::AnimSpin() {
    if (!m_ImgPerk) return;
    ClearDecoys();
    const int n = DecoyCount();
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    auto decoyTemplate = prefabs ? prefabs->GetImgPerk() : nullptr;
    engine::Transform* icon = m_ImgPerk->GetTransform();
    auto* iconRect = m_ImgPerk->GetGameObject()->GetComponent<engine::RectTransform>();
    auto place = [&](float y, std::shared_ptr<engine::Sprite> sprite) {
        if (!decoyTemplate) return;
        engine::GameObject* decoy = engine::ObjectPool::Instance().Take(decoyTemplate, {0, 0, 0}, icon);
        if (!decoy) return;
        auto* rect = engine::RectTransform::Ensure(decoy);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(iconRect ? iconRect->GetSize() : engine::Vec2{imgWidth, imgHeigh});
        rect->SetAnchoredPosition({0, y});
        if (auto* image = decoy->GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
        m_Decoys.push_back(decoy);
    };
    // One decoy more than the strip needs: the InOutBack ease first pulls back past the start,
    // which brings decoy n + 1 into view.
    for (int k = 1; k <= n + 1; ++k) {
        auto sprite = k == n && m_LastImage ? m_LastImage : Mutable(GameDataManager::GetRandomPerkImg());
        place(-k * imgHeigh, sprite);
    }
    // This one sits above the icon and fills the window when the ease overshoots below 0 at the
    // end.
    place(imgHeigh, Mutable(GameDataManager::GetRandomPerkImg()));
    // The window starts on decoy N: the result of this widget's last spin.
    SetIconY(n * imgHeigh);

    // The new number cancels the steps still pending from an earlier AnimSpin.
    const int token = ++m_SpinToken;
    engine::Handle<ItemPerk> self(this);
    engine::Engine::Instance().Schedule(kSpinStartDelay, true, [self, token] {
        if (self) self->BeginSpin(token);
    });
}

void ItemPerk::BeginSpin(int token) {
    if (token != m_SpinToken) return;
    m_CanClickBeforeSpin = m_CanClick;
    m_CanClick = false;
    isSpinning = true;
    SetActive(m_LbPerkName.Get(), false);
    SetActive(m_PerkInfoHolder, false);
    const float seconds = SpinSeconds();
    engine::Handle<ItemPerk> self(this);
    auto tween = engine::DOVirtual::Float(DecoyCount() * imgHeigh, 0, seconds, [self](float y) {
        if (self) self->SetIconY(y);
    });
    // The target is what lets SetPerk and OnDestroy stop this tween through KillTarget.
    tween->SetEase(engine::Ease::InOutBack, easeSpin).SetUpdate(ignoreTimeScale).SetTarget(this);
    if (m_OnSpinStart) m_OnSpinStart(this);
    engine::Engine::Instance().Schedule(seconds + kSpinEndMargin, ignoreTimeScale, [self, token] {
        if (self) self->EndSpin(token);
    });
}

// The icon is set to exactly 0 and its sprite kept as the first picture of the next spin. The
// spinning flag and the click state are restored before m_OnSpinEnd runs, so a handler can call
// ShowInfo and have the bubble appear.
void ItemPerk::EndSpin(int token) {
    if (token != m_SpinToken) return;
    SetIconY(0);
    if (m_ImgPerk) m_LastImage = m_ImgPerk->GetSprite();
    isSpinning = false;
    m_CanClick = m_CanClickBeforeSpin;
    SetActive(m_LbPerkName.Get(), true);
    if (m_OnSpinEnd) m_OnSpinEnd(this);
    if (m_LbPerkInfo && m_PerkData) m_LbPerkInfo->SetText(InfoText(*m_PerkData));
}

void ItemPerk::OnDestroy() {
    engine::TweenManager::Instance().KillTarget(this);
    ++m_SpinToken;
}

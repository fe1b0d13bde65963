/*
 * Keeps the list of enabled canvases, picks and orders those that draw on their own, and works out
 * their scale. Enabling or disabling a canvas edits that list and moves the layout version on;
 * SortRoots then filters the list into the caller's vector and orders it there. GetScaleFactor
 * prefers an enabled CanvasScaler and moves the version on when its answer changes. The
 * CanvasGroup queries share one walk from an object towards the root, each with its own test.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace engine {
namespace {

// Built on first use, so it exists whichever canvas is enabled first. It holds plain pointers:
// OnDisable has to take a canvas out before it is freed.
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> list;
    return list;
}
unsigned long long g_EnableSerial = 0;

// Starts at the object itself and ends at the first refusal or after a group that ignores its
// parents. A null object gives true.
template <typename F>
bool EveryGroupUp(const GameObject* object, F&& allows) {
    if (CanvasGroup::Existing() == 0) return true;
    for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->GetParent()) {
        for (const auto& component : t->GetGameObject()->GetAllComponents()) {
            auto* group = ComponentCast<CanvasGroup>(component.get());
            if (!group || !group->enabled() || group->IsDestroyed()) continue;
            if (!allows(*group)) return false;
            // Tested after `allows`, so a group that ignores its parents still counts itself; only
            // what comes after it is skipped.
            if (group->m_IgnoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace

void Canvas::OnEnable() {
    UiLayoutVersion::Bump();
    // Taken anew at each enable, so a canvas switched off and on again goes above others of equal
    // sorting order.
    m_EnableSerial = ++g_EnableSerial;
    auto& list = EnabledList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    UiLayoutVersion::Bump();
    std::erase(EnabledList(), this);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledList();
}

float Canvas::GetScaleFactor() const {
    float factor = m_ScaleFactor;
    if (auto* scaler = GetGameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        factor = scaler->ComputeScaleFactor(UiScreen::Size());
    }
    // Zero, negative, tiny and NaN factors all fail this test and become 1, so callers can divide
    // by the result.
    factor = factor > 1e-4f ? factor : 1.0f;
    // m_LastFactor starts at 0, which the line above rules out, so the first call moves the
    // version on too.
    if (factor != m_LastFactor) {
        m_LastFactor = factor;
        UiLayoutVersion::Bump();
    }
    return factor;
}

void UiLayoutVersion::BumpWithin(const GameObject* object) {
    ++s_Current;
    bool marked = false;
    // Every canvas on the way up, enabled or not: whichever of them is the top of the tree at the next
    // pass finds the change.
    for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->GetParent()) {
        for (const auto& component : t->GetGameObject()->GetAllComponents()) {
            if (auto* canvas = ComponentCast<Canvas>(component.get())) {
                canvas->m_ChangedVersion = s_Current;
                marked = true;
            }
        }
    }
    // Reached with a null object or no canvas on the way up: no canvas carries the new version, so
    // s_Everywhere does.
    if (!marked) s_Everywhere = s_Current;
}

Canvas* Canvas::GetParentCanvas() const {
    // Starts at the parent, so a canvas never finds itself and the climb in GetRootCanvas can end.
    for (Transform* t = GetGameObject()->GetTransform()->GetParent(); t; t = t->GetParent()) {
        if (auto* canvas = t->GetGameObject()->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

Canvas* Canvas::GetRootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->GetParentCanvas()) root = parent;
    return root;
}

bool Canvas::IsSortRoot() const {
    return m_OverrideSorting || !GetParentCanvas();
}

RectTransform* Canvas::GetRectTransform() {
    return RectTransform::Ensure(GetGameObject());
}

void Canvas::SortRoots(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : EnabledList()) {
        if (canvas->isActiveAndEnabled() && canvas->IsSortRoot()) out.push_back(canvas);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (this runs every frame).
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->m_SortingOrder != b->m_SortingOrder) return a->m_SortingOrder < b->m_SortingOrder;
        return a->m_EnableSerial < b->m_EnableSerial;
    };
    // Orders 5, 0, 5 with serials 1, 2, 3: the 0 moves ahead of the first 5, and the last 5 stays
    // behind because its serial is later.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* item = out[i];
        size_t j = i;
        for (; j > 0 && before(item, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = item;
    }
}

namespace {
// The logarithmic blend of the two ratios. Every canvas asks for it many times a frame with the same
// ratios, so the last answer is kept.
float BlendRatios(float wRatio, float hRatio, float match) {
    struct Last {
        float w = 0, h = 0, match = 0, result = 0;
        bool valid = false;
    };
    static Last last;
    // Compares bits so that a NaN input matches itself and is answered from the kept result too.
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (last.valid && same(last.w, wRatio) && same(last.h, hRatio) && same(last.match, match)) return last.result;
    // Ratios 2 and 0.5 with match 0.5 have logarithms 1 and -1, which meet at 0 and give factor 1;
    // a plain average would give 1.25.
    float logBlend = Lerp(std::log2(wRatio), std::log2(hRatio), match);
    last = {wRatio, hRatio, match, std::pow(2.0f, logBlend), true};
    return last.result;
}
}  // namespace

float CanvasScaler::ComputeScaleFactor(Size2i screen) const {
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor;
    if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0 || screen.w <= 0 || screen.h <= 0) {
        return 1.0f;
    }
    // A 2272x640 screen with the default 1136x640 reference has ratios 2 and 1: Expand gives 1,
    // Shrink 2, and a match of 0.5 about 1.41.
    float wRatio = screen.w / m_ReferenceResolution.x;
    float hRatio = screen.h / m_ReferenceResolution.y;
    switch (m_ScreenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wRatio, hRatio);
        case ScreenMatchMode::Shrink:
            return std::max(wRatio, hRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
        default:
            // Clamped again because the field is public and can be set without the setter.
            return BlendRatios(wRatio, hRatio, Clamp01(m_MatchWidthOrHeight));
    }
}

float CanvasGroup::AlphaAt(const GameObject* object) {
    float alpha = 1.0f;
    // This test never refuses, so alphas multiply all the way: 0.5 inside 0.5 gives 0.25.
    EveryGroupUp(object, [&](const CanvasGroup& g) {
        alpha *= g.m_Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    return EveryGroupUp(object, [](const CanvasGroup& g) { return g.m_Interactable; });
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    return EveryGroupUp(object, [](const CanvasGroup& g) { return g.m_BlocksRaycasts; });
}

}  // namespace engine

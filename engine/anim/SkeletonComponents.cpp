#include "engine/anim/SkeletonComponents.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/SkeletonJson.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace engine::anim {

// ---- SkeletonComponent ----

void SkeletonComponent::Awake() {
    Initialize(false);
}

bool SkeletonComponent::s_ForceScaledTime = false;
bool SkeletonComponent::s_ForceUnscaledTime = false;

bool SkeletonComponent::RunsOnUnscaledTime() const {
    if (s_ForceUnscaledTime) return true;
    if (s_ForceScaledTime) return false;
    return m_UnscaledTime;
}

void SkeletonComponent::LateUpdate() {
    if (!IsValid()) return;
    Step(RunsOnUnscaledTime() ? Time::unscaledDeltaTime() : Time::deltaTime());
}

bool SkeletonComponent::Initialize(bool overwrite) {
    if (m_Tried && !overwrite) return IsValid();
    // Made by code, the path (or the data) usually comes after AddComponent; nothing to do yet.
    if (m_DataPath.empty()) return IsValid();
    m_Tried = true;
    SkeletonDataPtr data = SkeletonJson::LoadResource(m_DataPath);
    if (!data) {
        LogError("{} on '{}': skeleton '{}' could not be loaded", GetTypeName(), GetName(), m_DataPath);
        m_Data = nullptr;
        m_Skeleton.reset();
        m_State.reset();
        return false;
    }
    SetSkeletonData(std::move(data));
    return true;
}

void SkeletonComponent::SetSkeletonData(SkeletonDataPtr data) {
    m_Tried = true;
    m_Data = std::move(data);
    m_State.reset();
    m_Skeleton.reset();
    if (!m_Data) return;
    m_Skeleton = std::make_unique<Skeleton>(m_Data);
    m_State = std::make_unique<AnimationState>(m_Data);
    if (!m_InitialSkin.empty()) m_Skeleton->SetSkin(m_InitialSkin);
    if (!m_InitialAnimation.empty()) m_State->SetAnimation(0, m_InitialAnimation, m_Loop);
    UpdateNow();
}

Skeleton* SkeletonComponent::GetSkeleton() {
    if (!m_Tried) Initialize(false);
    return m_Skeleton.get();
}

AnimationState* SkeletonComponent::GetAnimationState() {
    if (!m_Tried) Initialize(false);
    return m_State.get();
}

void SkeletonComponent::Step(float deltaTime) {
    if (!IsValid()) return;
    // Callbacks of the update may read bones; after it, nothing does until the refresh below.
    m_State->Update(deltaTime * m_TimeScale);
    m_Skeleton->DropPendingWorldTransform();
    m_State->Apply(*m_Skeleton);
    m_Skeleton->UpdateWorldTransform();
}

void SkeletonComponent::ResetToSetupPose() {
    if (!IsValid()) return;
    m_State->ClearTracks();
    m_Skeleton->SetToSetupPose();
    m_Skeleton->UpdateWorldTransform();
}

bool SkeletonComponent::SetSkin(const std::string& skinName) {
    Skeleton* skeleton = GetSkeleton();
    if (!skeleton || !skeleton->SetSkin(skinName)) return false;
    UpdateNow();
    return true;
}

// ---- SkeletonAnimation ----

Vec2 SkeletonAnimation::SkeletonToWorld(Vec2 point) const {
    const Transform* transform = GetTransform();
    return transform ? transform->TransformPoint({point.x, point.y, 0}).xy() : point;
}

Vec2 SkeletonAnimation::WorldToSkeleton(Vec2 point) const {
    const Transform* transform = GetTransform();
    return transform ? transform->InverseTransformPoint({point.x, point.y, 0}).xy() : point;
}

Vec2 SkeletonAnimation::BoneWorldPosition(const std::string& boneName) {
    Skeleton* skeleton = GetSkeleton();
    const Bone* bone = skeleton ? skeleton->FindBone(boneName) : nullptr;
    return SkeletonToWorld(bone ? bone->WorldPosition() : Vec2{});
}

int SkeletonAnimation::Draw(RenderDevice& device, const WorldToScreen& toScreen) {
    Skeleton* skeleton = GetSkeleton();
    if (!skeleton) return 0;
    return DrawSkeleton(
        device, *skeleton, [&](Vec2 p) { return toScreen(SkeletonToWorld(p)); }, GetColor());
}

namespace {

// Every skeleton of a kind that exists, so drawing walks the skeletons rather than every object of the
// world each frame. Never freed: components may outlive static destruction at exit.
template <typename T>
std::vector<T*>& Existing() {
    static auto* list = new std::vector<T*>();
    return *list;
}

std::uint64_t NextMadeSerial() {
    static std::uint64_t made = 0;
    return made++;
}

}  // namespace

// Rooms make and drop skeletons by the thousand (pools of enemies and effects), so a skeleton knows its
// place in the list and leaves it by swapping the last one in. The list's order is then no longer the
// order they were made in; the serial each is given when made keeps that order for drawing.
struct SkeletonLists {
    template <typename T>
    static void Enlist(T* component) {
        std::vector<T*>& list = Existing<T>();
        component->m_ListPlace = list.size();
        component->m_MadeSerial = NextMadeSerial();
        list.push_back(component);
    }

    template <typename T>
    static void Delist(T* component) {
        std::vector<T*>& list = Existing<T>();
        const size_t place = component->m_ListPlace;
        if (place >= list.size() || list[place] != component) return;
        list[place] = list.back();
        list[place]->m_ListPlace = place;
        list.pop_back();
    }

    // In ascending sorting order, ties in the order they were made. The list is kept from frame to frame
    // and sorted by (order, serial) rather than with a stable sort, so drawing allocates nothing once it
    // has held that many skeletons. Drawing does not nest, so one list serves every call.
    template <typename T>
    static const std::vector<T*>& ActiveBySortingOrder() {
        struct Entry {
            int order;
            std::uint64_t made;
            T* component;
        };
        static auto* entries = new std::vector<Entry>();
        static auto* found = new std::vector<T*>();
        entries->clear();
        for (T* c : Existing<T>()) {
            if (!c->IsDestroyed() && c->GetGameObject() && !c->GetGameObject()->IsDestroyed() &&
                c->isActiveAndEnabled())
                entries->push_back({c->SortingOrder(), c->m_MadeSerial, c});
        }
        std::sort(entries->begin(), entries->end(), [](const Entry& a, const Entry& b) {
            return a.order != b.order ? a.order < b.order : a.made < b.made;
        });
        found->clear();
        for (const Entry& entry : *entries) found->push_back(entry.component);
        return *found;
    }
};

SkeletonAnimation::SkeletonAnimation() { SkeletonLists::Enlist(this); }
SkeletonAnimation::~SkeletonAnimation() { SkeletonLists::Delist(this); }

int SkeletonAnimation::DrawAll(RenderDevice& device, const WorldToScreen& toScreen) {
    int drawn = 0;
    for (SkeletonAnimation* animation : SkeletonLists::ActiveBySortingOrder<SkeletonAnimation>()) {
        drawn += animation->Draw(device, toScreen);
    }
    return drawn;
}

// ---- SkeletonGraphic ----

Vec2 SkeletonGraphic::SkeletonToScreen(Vec2 point) const {
    // Skeleton y and UI y both point up, so a skeleton unit is pixelsPerUnit local units and the
    // transform chain (the root canvas's scale factor included) takes it to UI world pixels; only the
    // last step flips to the device's y-down screen, exactly as a graphic's screen rectangle does.
    const Vec3 local{point.x * m_PixelsPerUnit, point.y * m_PixelsPerUnit, 0};
    const Transform* transform = GetTransform();
    return UiScreen::UiToScreen(transform ? transform->TransformPoint(local).xy() : local.xy());
}

int SkeletonGraphic::Draw(RenderDevice& device) {
    Skeleton* skeleton = GetSkeleton();
    if (!skeleton) return 0;
    // The rectangle writes its pivot into the Transform; bring it up to date (as a graphic's screen
    // rectangle does) so a skeleton drawn before this frame's layout pass is not a frame behind.
    if (auto* rect = GetGameObject()->GetComponent<RectTransform>()) rect->Refresh();
    return DrawSkeleton(
        device, *skeleton, [this](Vec2 p) { return SkeletonToScreen(p); }, GetColor());
}

SkeletonGraphic::SkeletonGraphic() { SkeletonLists::Enlist(this); }
SkeletonGraphic::~SkeletonGraphic() { SkeletonLists::Delist(this); }

int SkeletonGraphic::DrawAll(RenderDevice& device) {
    int drawn = 0;
    for (SkeletonGraphic* graphic : SkeletonLists::ActiveBySortingOrder<SkeletonGraphic>()) drawn += graphic->Draw(device);
    return drawn;
}

// ---- registration ----

void RegisterSkeletonComponents() {
    auto common = [](auto builder) {
        builder.Field("skeletonData", &SkeletonComponent::m_DataPath)
            .Field("initialSkin", &SkeletonComponent::m_InitialSkin)
            .Field("initialAnimation", &SkeletonComponent::m_InitialAnimation)
            .Field("loop", &SkeletonComponent::m_Loop)
            .Field("timeScale", &SkeletonComponent::m_TimeScale)
            .Field("unscaledTime", &SkeletonComponent::m_UnscaledTime)
            .Field("sortingOrder", &SkeletonComponent::m_SortingOrder)
            .Field("color", &SkeletonComponent::m_Color);
        return builder;
    };
    common(RegisterComponent<SkeletonAnimation>("SkeletonAnimation"));
    common(RegisterComponent<SkeletonGraphic>("SkeletonGraphic"))
        .Field("pixelsPerUnit", &SkeletonGraphic::m_PixelsPerUnit);
}

}  // namespace engine::anim

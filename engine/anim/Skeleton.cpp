#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

namespace engine::anim {

namespace {

constexpr float kEpsilon = 1e-5f;

float DirectionDegrees(Vec2 v) {
    return std::atan2(v.y, v.x) * kRad2Deg;
}

Vec2 FromAngle(float degrees, float length) {
    return {std::cos(degrees * kDeg2Rad) * length, std::sin(degrees * kDeg2Rad) * length};
}

float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// Bit for bit, so -0 and 0 differ (they turn into different signs downstream) and a NaN matches itself.
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Vec2 Affine2::ApplyInverse(Vec2 p) const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0};
    const float dx = p.x - tx;
    const float dy = p.y - ty;
    return {(d * dx - b * dy) / det, (a * dy - c * dx) / det};
}

// ---- Bone ----

Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent)
    : m_Data(&data), m_Skeleton(&skeleton), m_Parent(parent) {
    if (m_Parent) m_Parent->m_Children.push_back(this);
    SetToSetupPose();
}

void Bone::SetToSetupPose() {
    m_Skeleton->SettleWorld();
    m_X = m_Data->x;
    m_Y = m_Data->y;
    m_Rotation = m_Data->rotation;
    m_ScaleX = m_Data->scaleX;
    m_ScaleY = m_Data->scaleY;
    m_AppliedRotation = m_Rotation;
    m_Skeleton->m_WorldStale = true;
    m_Skeleton->NotePoseEdit();
}

float Bone::WorldRotation() const {
    const Affine2& w = World();
    return DirectionDegrees({w.a, w.c});
}
float Bone::WorldScaleX() const {
    const Affine2& w = World();
    return std::sqrt(w.a * w.a + w.c * w.c);
}
float Bone::WorldScaleY() const {
    const Affine2& w = World();
    return std::sqrt(w.b * w.b + w.d * w.d);
}

Vec2 Bone::WorldToParent(Vec2 world) const {
    m_Skeleton->SettleWorld();
    return ParentTransform().ApplyInverse(world);
}

Vec2 Bone::WorldToParentLeavingRefresh(Vec2 world) const {
    const Skeleton& skeleton = *m_Skeleton;
    if (!skeleton.m_WorldPending || skeleton.m_HeldBone || !m_Parent || skeleton.IkMovesChainOf(*m_Parent))
        return WorldToParent(world);
    return m_Parent->UnconstrainedWorld().ApplyInverse(world);
}

void Bone::SetLocalPositionLeavingRefresh(Vec2 position) {
    Skeleton& skeleton = *m_Skeleton;
    // Only one bone is held back; a second move (or one with nothing put off) settles as usual.
    if (!skeleton.m_WorldPending || skeleton.m_HeldBone) {
        SetLocalPosition(position);
        return;
    }
    skeleton.m_HeldBone = this;
    skeleton.m_HeldPosition = {m_X, m_Y};
    skeleton.NotePoseEdit();
    m_X = position.x, m_Y = position.y;
}

Affine2 Bone::ParentTransform() const {
    return m_Parent ? m_Parent->m_World : m_Skeleton->RootTransform();
}

namespace {

// The world transform of a bone from its parent's and its local pose, with the applied rotation's
// cosine and sine. A refresh and a transform worked out alone must agree bit for bit, so both use this.
Affine2 Compose(const Affine2& p, float cosR, float sinR, float x, float y, float scaleX, float scaleY) {
    const float la = cosR * scaleX, lb = -sinR * scaleY;
    const float lc = sinR * scaleX, ld = cosR * scaleY;
    Affine2 world;
    world.a = p.a * la + p.b * lc;
    world.b = p.a * lb + p.b * ld;
    world.c = p.c * la + p.d * lc;
    world.d = p.c * lb + p.d * ld;
    world.tx = p.a * x + p.b * y + p.tx;
    world.ty = p.c * x + p.d * y + p.ty;
    return world;
}

}  // namespace

void Bone::ComputeWorld() {
    const Affine2 p = ParentTransform();
    if (!SameBits(m_TrigRotation, m_AppliedRotation)) {
        m_TrigRotation = m_AppliedRotation;
        m_Cos = std::cos(m_AppliedRotation * kDeg2Rad);
        m_Sin = std::sin(m_AppliedRotation * kDeg2Rad);
    }
    m_World = Compose(p, m_Cos, m_Sin, m_X, m_Y, m_ScaleX, m_ScaleY);
}

// Without IK the applied rotation a refresh uses is the local one.
Affine2 Bone::UnconstrainedWorld() const {
    const Affine2 p = m_Parent ? m_Parent->UnconstrainedWorld() : m_Skeleton->RootTransform();
    float cosR = m_Cos, sinR = m_Sin;
    if (!SameBits(m_TrigRotation, m_Rotation)) {
        cosR = std::cos(m_Rotation * kDeg2Rad);
        sinR = std::sin(m_Rotation * kDeg2Rad);
    }
    return Compose(p, cosR, sinR, m_X, m_Y, m_ScaleX, m_ScaleY);
}

// ---- IkConstraint ----

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : m_Data(&data), m_Skeleton(&skeleton) {
    m_Bones.reserve(data.boneIndices.size());
    for (int index : data.boneIndices) m_Bones.push_back(skeleton.Bones()[index].get());
    m_Target = skeleton.Bones()[data.targetIndex].get();
    SetToSetupPose();
}

void IkConstraint::SetToSetupPose() {
    m_Skeleton->SettleWorld();
    m_Mix = m_Data->mix;
    m_BendDirection = m_Data->bendDirection;
}

void IkConstraint::Apply() {
    if (m_Mix <= 0 || m_Bones.empty()) return;
    m_Skeleton->SettleWorld();
    m_Skeleton->m_WorldStale = true;
    if (m_Bones.size() == 1) {
        ApplyOne(*m_Bones[0]);
    } else {
        ApplyTwo(*m_Bones[0], *m_Bones[1]);
    }
}

// A local rotation change turns the world x axis the other way under a mirroring parent.
void IkConstraint::ApplyOne(Bone& bone) {
    const Vec2 toTarget = m_Target->WorldPosition() - bone.WorldPosition();
    if (toTarget.SqrLength() < kEpsilon * kEpsilon) return;
    const float sign = Sign(bone.ParentTransform().Determinant());
    const float delta = AngleDelta(bone.WorldRotation(), DirectionDegrees(toTarget)) * sign;
    bone.m_AppliedRotation += delta * m_Mix;
    bone.ComputeWorld();
}

void IkConstraint::ApplyTwo(Bone& parent, Bone& child) {
    const Vec2 origin = parent.WorldPosition();
    const float upper = (child.WorldPosition() - origin).Length();
    const float lower = child.Data().length * child.WorldScaleX();
    const Vec2 toTarget = m_Target->WorldPosition() - origin;
    const float distance = toTarget.Length();
    if (upper < kEpsilon || distance < kEpsilon) {
        ApplyOne(parent);
        return;
    }
    const float reach = Clamp(distance, std::fabs(upper - lower), upper + lower);
    const float baseAngle = DirectionDegrees(toTarget);
    float cosJoint = (upper * upper + reach * reach - lower * lower) / (2 * upper * reach);
    const float jointOffset = std::acos(Clamp(cosJoint, -1, 1)) * kRad2Deg;
    // Flipping the skeleton mirrors the bend as well.
    const float bend = static_cast<float>(m_BendDirection) * Sign(parent.ParentTransform().Determinant());
    const float jointAngle = baseAngle + bend * jointOffset;

    const float parentStart = parent.m_AppliedRotation;
    const float childStart = child.m_AppliedRotation;
    const float parentSign = Sign(parent.ParentTransform().Determinant());
    const float currentJointAngle = DirectionDegrees(child.WorldPosition() - origin);
    const float parentIk = parentStart + AngleDelta(currentJointAngle, jointAngle) * parentSign;
    parent.m_AppliedRotation = parentIk;
    parent.ComputeWorld();
    child.ComputeWorld();

    const Vec2 reachPoint = origin + FromAngle(baseAngle, reach);
    const Vec2 childToReach = reachPoint - child.WorldPosition();
    float childIk = childStart;
    if (childToReach.SqrLength() > kEpsilon * kEpsilon) {
        const float childSign = Sign(parent.m_World.Determinant());
        childIk += AngleDelta(child.WorldRotation(), DirectionDegrees(childToReach)) * childSign;
    }
    parent.m_AppliedRotation = parentStart + AngleDelta(parentStart, parentIk) * m_Mix;
    child.m_AppliedRotation = childStart + AngleDelta(childStart, childIk) * m_Mix;
    parent.ComputeWorld();
    child.ComputeWorld();
}

// ---- Skeleton ----

namespace {
std::uint64_t NextSkeletonSerial() {
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}
}  // namespace

// Every list of a new skeleton is sized once: pools make thousands of skeletons while a room loads, and
// growing each list step by step cost more allocations than the bones and slots themselves.
Skeleton::Skeleton(SkeletonDataPtr data) : m_Data(std::move(data)), m_Serial(NextSkeletonSerial()) {
    const std::vector<BoneData>& bones = m_Data->Bones();
    m_Bones.reserve(bones.size());
    for (const BoneData& boneData : bones) {
        Bone* parent = boneData.parentIndex >= 0 ? m_Bones[boneData.parentIndex].get() : nullptr;
        m_Bones.push_back(std::make_unique<Bone>(boneData, *this, parent));
        m_Bones.back()->m_Children.reserve(static_cast<size_t>(boneData.childCount));
    }
    m_Slots.reserve(m_Data->Slots().size());
    m_DrawOrder.reserve(m_Data->Slots().size());
    for (const auto& slotData : m_Data->Slots()) {
        m_Slots.push_back(std::make_unique<Slot>(slotData, *m_Bones[slotData.boneIndex]));
    }
    m_IkConstraints.reserve(m_Data->IkConstraints().size());
    for (const auto& ikData : m_Data->IkConstraints()) {
        m_IkConstraints.push_back(std::make_unique<IkConstraint>(ikData, *this));
    }
    SetToSetupPose();
    RefreshWorld();
}

Bone* Skeleton::FindBone(const std::string& name) const {
    for (const auto& bone : m_Bones) {
        if (bone->Name() == name) return bone.get();
    }
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) const {
    for (const auto& slot : m_Slots) {
        if (slot->Name() == name) return slot.get();
    }
    return nullptr;
}

IkConstraint* Skeleton::FindIkConstraint(const std::string& name) const {
    for (const auto& ik : m_IkConstraints) {
        if (ik->Name() == name) return ik.get();
    }
    return nullptr;
}

bool Skeleton::SetIkMix(const std::string& constraintName, float mix) {
    IkConstraint* ik = FindIkConstraint(constraintName);
    if (!ik) return false;
    ik->SetMix(mix);
    return true;
}

Affine2 Skeleton::RootTransform() const {
    Affine2 root;
    root.a = m_Scale.x * (m_FlipX ? -1.0f : 1.0f);
    root.d = m_Scale.y * (m_FlipY ? -1.0f : 1.0f);
    root.tx = m_Position.x;
    root.ty = m_Position.y;
    return root;
}

void Skeleton::UpdateWorldTransform() {
    m_WorldPending = true;
    // The refresh now put off is of the bones as they stand, the held one included.
    m_HeldBone = nullptr;
}

void Skeleton::RefreshWorld() {
    m_WorldPending = false;
    // A held bone stands, for the refresh, where it stood when the refresh was put off.
    Bone* held = std::exchange(m_HeldBone, nullptr);
    Vec2 moved;
    if (held) {
        moved = held->LocalPosition();
        held->m_X = m_HeldPosition.x, held->m_Y = m_HeldPosition.y;
    }
    if (!WorldIsCurrent()) {
        ComputeWorldTransforms();
        m_WorldRoot = RootTransform();
        for (auto& bone : m_Bones) bone->m_WorldPose = bone->Pose();
        for (auto& ik : m_IkConstraints) {
            ik->m_WorldMix = ik->m_Mix;
            ik->m_WorldBendDirection = ik->m_BendDirection;
        }
        m_WorldStale = false;
    }
    if (held) held->m_X = moved.x, held->m_Y = moved.y;
}

bool Skeleton::WorldIsCurrent() const {
    if (m_WorldStale || !SameBits(m_WorldRoot, RootTransform())) return false;
    for (const auto& bone : m_Bones) {
        if (!SameBits(bone->m_WorldPose, bone->Pose())) return false;
    }
    for (const auto& ik : m_IkConstraints) {
        if (!SameBits(ik->m_WorldMix, ik->m_Mix) || ik->m_WorldBendDirection != ik->m_BendDirection) return false;
    }
    return true;
}

bool Skeleton::IkMovesChainOf(const Bone& bone) const {
    for (const auto& ik : m_IkConstraints) {
        for (const Bone* moved : ik->m_Bones) {
            for (const Bone* up = &bone; up; up = up->m_Parent) {
                if (up == moved) return true;
            }
        }
    }
    return false;
}

void Skeleton::ComputeWorldTransforms() {
    for (auto& bone : m_Bones) {
        bone->m_AppliedRotation = bone->m_Rotation;
        bone->ComputeWorld();
    }
    for (auto& ik : m_IkConstraints) {
        if (ik->Mix() <= 0) continue;
        ik->Apply();
        // Everything below the constrained bones follows them (children always come after parents).
        const size_t first = static_cast<size_t>(ik->Data().boneIndices.front());
        for (size_t i = first + 1; i < m_Bones.size(); ++i) m_Bones[i]->ComputeWorld();
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : m_Bones) bone->SetToSetupPose();
    for (auto& ik : m_IkConstraints) ik->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    m_DrawOrder.clear();
    for (auto& slot : m_Slots) {
        m_DrawOrder.push_back(slot.get());
        slot->SetColor(slot->m_Data->color);
        SetSlotAttachment(slot->Index(), slot->m_Data->attachmentName);
    }
}

bool Skeleton::SetSkin(const std::string& skinName) {
    SkinPtr skin = m_Data->FindSkin(skinName);
    if (!skin) {
        LogWarning("Skeleton '{}': no skin named '{}'", m_Data->Name(), skinName);
        return false;
    }
    SetSkin(std::move(skin));
    return true;
}

void Skeleton::SetSkin(SkinPtr skin) {
    const bool firstSkin = !m_Skin;
    NotePoseEdit();
    m_Skin = std::move(skin);
    for (auto& slot : m_Slots) {
        std::string name = slot->m_AttachmentName;
        if (name.empty() && firstSkin) name = slot->m_Data->attachmentName;
        SetSlotAttachment(slot->Index(), name);
    }
}

AttachmentPtr Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (m_Skin) {
        if (auto attachment = m_Skin->GetAttachment(slotIndex, name)) return attachment;
    }
    if (const SkinPtr& fallback = m_Data->DefaultSkin(); fallback && fallback != m_Skin) {
        return fallback->GetAttachment(slotIndex, name);
    }
    return nullptr;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        LogError("Skeleton '{}': SetAttachment on unknown slot '{}'", m_Data->Name(), slotName);
        return false;
    }
    if (!attachmentName.empty() && !GetAttachment(slot->Index(), attachmentName)) {
        LogError("Skeleton '{}': slot '{}' has no attachment '{}'", m_Data->Name(), slotName, attachmentName);
        return false;
    }
    return SetSlotAttachment(slot->Index(), attachmentName);
}

bool Skeleton::SetSlotAttachment(int slotIndex, const std::string& attachmentName) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(m_Slots.size())) return false;
    Slot& slot = *m_Slots[slotIndex];
    NotePoseEdit();
    slot.m_AttachmentName = attachmentName;
    slot.m_Attachment = GetAttachment(slotIndex, attachmentName);
    return attachmentName.empty() || slot.m_Attachment != nullptr;
}

}  // namespace engine::anim

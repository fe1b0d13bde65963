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

std::vector<Bone*> Bone::Children() const {
    std::vector<Bone*> children;
    // Children come after their parent.
    const auto& bones = m_Skeleton->m_Bones;
    for (size_t i = static_cast<size_t>(m_Data->index) + 1; i < bones.size(); ++i) {
        if (bones[i]->m_Parent == this) children.push_back(bones[i]);
    }
    return children;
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
    skeleton.SettlePose();  // the parent's transform below is worked out from the local poses
    if (!skeleton.m_WorldPending || skeleton.m_HeldBone || !m_Parent || skeleton.IkMovesChainOf(*m_Parent))
        return WorldToParent(world);
    return m_Parent->UnconstrainedWorld().ApplyInverse(world);
}

void Bone::SetLocalPositionLeavingRefresh(Vec2 position) {
    Skeleton& skeleton = *m_Skeleton;
    skeleton.SettlePose();  // the position held for the refresh is the posed one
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
    for (int index : data.boneIndices) m_Bones.push_back(skeleton.Bones()[index]);
    m_Target = skeleton.Bones()[data.targetIndex];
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

// Every list of a new skeleton is sized once, and its bones and slots take one allocation each rather
// than one per bone and slot: pools make thousands of skeletons while a room loads.
Skeleton::Skeleton(SkeletonDataPtr data) : m_Data(std::move(data)), m_Serial(NextSkeletonSerial()) {
    const std::vector<BoneData>& bones = m_Data->Bones();
    m_BoneStore.reserve(bones.size());
    m_Bones.reserve(bones.size());
    for (const BoneData& boneData : bones) {
        Bone* parent = boneData.parentIndex >= 0 ? m_Bones[boneData.parentIndex] : nullptr;
        m_Bones.push_back(&m_BoneStore.emplace_back(boneData, *this, parent));
    }
    m_SlotStore.reserve(m_Data->Slots().size());
    m_Slots.reserve(m_Data->Slots().size());
    m_DrawOrder.reserve(m_Data->Slots().size());
    for (const auto& slotData : m_Data->Slots()) {
        m_Slots.push_back(&m_SlotStore.emplace_back(slotData, *m_Bones[slotData.boneIndex]));
    }
    m_IkConstraints.reserve(m_Data->IkConstraints().size());
    for (const auto& ikData : m_Data->IkConstraints()) {
        m_IkConstraints.push_back(std::make_unique<IkConstraint>(ikData, *this));
    }
    // The recorded pose's lists swap each posing; sized here, a pooled skeleton's first pose in play
    // allocates nothing.
    for (auto* links : {&m_PendingLinks, &m_NewLinks}) links->reserve(kPoseLinksKept);
    for (auto* tracks : {&m_PendingTracks, &m_NewTracks}) tracks->reserve(kPoseTracksKept);
    SetToSetupPose();
    RefreshWorld();
}

Bone* Skeleton::FindBone(const std::string& name) const {
    for (const auto& bone : m_Bones) {
        if (bone->Name() == name) return bone;
    }
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) const {
    for (const auto& slot : m_Slots) {
        if (slot->Name() == name) return slot;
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

// ---- Skeleton: recorded posing ----

namespace {

Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Color AddScaled(Color a, Color d, float w) {
    return {a.r + d.r * w, a.g + d.g * w, a.b + d.b * w, a.a + d.a * w};
}

// The running sums of one track's blend: one per bone and slot, all zero between blends (and shared by
// every skeleton, so they stay in cache); a blend lists those it touched, so writing the pose and zeroing
// again costs what the timelines touch rather than what the skeleton has.
struct BlendSums {
    struct BoneSum {
        float rotation = 0;
        Vec2 position, scale;
        bool hasRotation = false, hasPosition = false, hasScale = false;
    };
    struct SlotSum {
        Color color{0, 0, 0, 0};
        bool touched = false;
    };
    std::vector<BoneSum> bones;
    std::vector<SlotSum> slots;
    std::vector<int> touchedBones, touchedSlots;
    // Properties a blend leaves alone, also all clear between blends: three per bone (rotation,
    // translation, scale), then one per slot.
    std::vector<std::uint8_t> skipped;

    static BlendSums& Get(size_t boneCount, size_t slotCount) {
        thread_local BlendSums sums;
        if (sums.bones.size() < boneCount) sums.bones.resize(boneCount);
        if (sums.slots.size() < slotCount) sums.slots.resize(slotCount);
        if (sums.skipped.size() < 3 * boneCount + slotCount) sums.skipped.resize(3 * boneCount + slotCount);
        return sums;
    }
};

}  // namespace

// Per track, every keyed property ends at base + sum(weight * (keyed - base)) over the entries of the
// mix chain, where base is the setup pose (lowest track) or the pose beneath. An entry that does not key
// a property contributes the base, so mixing to an animation that leaves a bone alone returns the bone
// to the base instead of freezing it where the old animation left it.
//
// The values are read and written in place: this is the posing itself, done when the pose is settled,
// so it neither settles again nor counts as an edit (EndPose counted it).
class PoseBlender {
public:
    // Blends the recorded pose into the skeleton, track after track.
    static void WriteRecorded(Skeleton& skeleton) {
        WriteRecorded(skeleton, BlendSums::Get(skeleton.m_Bones.size(), skeleton.m_Slots.size()), false);
    }

    // Each property blends from its own earlier value alone, and the new pose's lowest track, blending
    // from the setup pose, writes its properties whatever they held: of the recorded pose only the other
    // properties need writing.
    static void WriteRecordedUnderNew(Skeleton& skeleton) {
        if (skeleton.m_NewTracks.empty() || !skeleton.m_NewTracks.front().fromSetup) {
            WriteRecorded(skeleton);
            return;
        }
        BlendSums& sums = BlendSums::Get(skeleton.m_Bones.size(), skeleton.m_Slots.size());
        MarkNewLowestTrack(skeleton, sums.skipped, 1);
        WriteRecorded(skeleton, sums, true);
        MarkNewLowestTrack(skeleton, sums.skipped, 0);
    }

private:
    // With `skipping`, the properties marked in the sums' skip list are left alone, and so is every link
    // whose animation the new pose's lowest track poses too: all it keys is marked (a track that goes on
    // playing the same animation costs nothing to step over).
    static void WriteRecorded(Skeleton& skeleton, BlendSums& sums, bool skipping) {
        skeleton.m_PosePending = false;
        std::uint32_t begin = 0;
        for (const Skeleton::PoseTrack& track : skeleton.m_PendingTracks) {
            PoseBlender blender(skeleton, sums, track.fromSetup, skipping);
            for (std::uint32_t i = begin; i < track.end; ++i) {
                const PoseLink& link = skeleton.m_PendingLinks[i];
                if (!skipping || !skeleton.NewLowestTrackPoses(*link.animation)) blender.Add(link);
            }
            blender.Write();
            begin = track.end;
        }
    }

    // `sums` are sized for the skeleton.
    PoseBlender(Skeleton& skeleton, BlendSums& sums, bool fromSetup, bool skipping)
        : m_Skeleton(skeleton),
          m_FromSetup(fromSetup),
          m_Sums(sums),
          m_Skip(skipping ? m_Sums.skipped.data() : nullptr),
          m_BoneCount(static_cast<int>(skeleton.m_Bones.size())),
          m_SlotCount(static_cast<int>(skeleton.m_Slots.size())) {}

    static void MarkNewLowestTrack(const Skeleton& skeleton, std::vector<std::uint8_t>& marks, std::uint8_t mark) {
        const int boneCount = static_cast<int>(skeleton.m_Bones.size());
        const int slotCount = static_cast<int>(skeleton.m_Slots.size());
        for (std::uint32_t i = 0; i < skeleton.m_NewTracks.front().end; ++i) {
            const Animation& animation = *skeleton.m_NewLinks[i].animation;
            for (const auto& timeline : animation.BoneTimelines()) {
                if (timeline.boneIndex >= 0 && timeline.boneIndex < boneCount)
                    marks[PropertyPlace(timeline.boneIndex, timeline.property)] = mark;
            }
            for (const auto& timeline : animation.ColorTimelines()) {
                if (timeline.slotIndex >= 0 && timeline.slotIndex < slotCount)
                    marks[SlotPlace(boneCount, timeline.slotIndex)] = mark;
            }
        }
    }
    static size_t PropertyPlace(int boneIndex, BoneProperty property) {
        return 3 * static_cast<size_t>(boneIndex) + static_cast<size_t>(property);
    }
    static size_t SlotPlace(int boneCount, int slotIndex) {
        return 3 * static_cast<size_t>(boneCount) + static_cast<size_t>(slotIndex);
    }

    void Add(const PoseLink& link) {
        for (const auto& timeline : link.animation->BoneTimelines()) AddBone(timeline, link.time, link.weight);
        for (const auto& timeline : link.animation->ColorTimelines()) AddColor(timeline, link.time, link.weight);
    }

    // Each bone and slot is written on its own, so the order of the touched lists does not matter.
    void Write() {
        for (int i : m_Sums.touchedBones) {
            Bone& bone = *m_Skeleton.m_Bones[i];
            BlendSums::BoneSum& sum = m_Sums.bones[i];
            if (sum.hasRotation) bone.m_Rotation = BaseRotation(bone) + sum.rotation;
            if (sum.hasPosition) {
                const Vec2 position = BasePosition(bone) + sum.position;
                bone.m_X = position.x, bone.m_Y = position.y;
            }
            if (sum.hasScale) {
                const Vec2 scale = BaseScale(bone) + sum.scale;
                bone.m_ScaleX = scale.x, bone.m_ScaleY = scale.y;
            }
            sum = BlendSums::BoneSum{};
        }
        for (int i : m_Sums.touchedSlots) {
            Slot& slot = *m_Skeleton.m_Slots[i];
            BlendSums::SlotSum& sum = m_Sums.slots[i];
            slot.m_Color = AddScaled(BaseColor(slot), sum.color, 1);
            sum = BlendSums::SlotSum{};
        }
        m_Sums.touchedBones.clear();
        m_Sums.touchedSlots.clear();
    }

    float BaseRotation(const Bone& b) const { return m_FromSetup ? b.Data().rotation : b.m_Rotation; }
    Vec2 BasePosition(const Bone& b) const { return m_FromSetup ? Vec2{b.Data().x, b.Data().y} : Vec2{b.m_X, b.m_Y}; }
    Vec2 BaseScale(const Bone& b) const {
        return m_FromSetup ? Vec2{b.Data().scaleX, b.Data().scaleY} : Vec2{b.m_ScaleX, b.m_ScaleY};
    }
    Color BaseColor(const Slot& s) const { return m_FromSetup ? s.Data().color : s.m_Color; }

    // The setup values come from the skeleton data, which every skeleton of the kind shares (and so
    // stays in cache); the bone itself is read only when the base is its current pose.
    void AddBone(const BoneTimeline& timeline, float time, float weight) {
        if (timeline.boneIndex < 0 || timeline.boneIndex >= m_BoneCount) return;
        if (m_Skip && m_Skip[PropertyPlace(timeline.boneIndex, timeline.property)]) return;
        const BoneData& setup = m_Skeleton.Data().Bones()[timeline.boneIndex];
        BlendSums::BoneSum& sum = m_Sums.bones[timeline.boneIndex];
        if (!sum.hasRotation && !sum.hasPosition && !sum.hasScale) m_Sums.touchedBones.push_back(timeline.boneIndex);
        switch (timeline.property) {
            case BoneProperty::Rotate: {
                const float base = m_FromSetup ? setup.rotation : BoneAt(timeline).m_Rotation;
                sum.rotation += AngleDelta(base, timeline.PoseValue({setup.rotation, 0}, time).x) * weight;
                sum.hasRotation = true;
                break;
            }
            case BoneProperty::Translate: {
                const Bone* bone = m_FromSetup ? nullptr : &BoneAt(timeline);
                const Vec2 base = bone ? Vec2{bone->m_X, bone->m_Y} : Vec2{setup.x, setup.y};
                sum.position += (timeline.PoseValue({setup.x, setup.y}, time) - base) * weight;
                sum.hasPosition = true;
                break;
            }
            case BoneProperty::Scale: {
                const Bone* bone = m_FromSetup ? nullptr : &BoneAt(timeline);
                const Vec2 base = bone ? Vec2{bone->m_ScaleX, bone->m_ScaleY} : Vec2{setup.scaleX, setup.scaleY};
                sum.scale += (timeline.PoseValue({setup.scaleX, setup.scaleY}, time) - base) * weight;
                sum.hasScale = true;
                break;
            }
        }
    }

    const Bone& BoneAt(const BoneTimeline& timeline) const { return *m_Skeleton.m_Bones[timeline.boneIndex]; }

    void AddColor(const ColorTimeline& timeline, float time, float weight) {
        if (timeline.slotIndex < 0 || timeline.slotIndex >= m_SlotCount) return;
        if (m_Skip && m_Skip[SlotPlace(m_BoneCount, timeline.slotIndex)]) return;
        BlendSums::SlotSum& sum = m_Sums.slots[timeline.slotIndex];
        const Slot& slot = *m_Skeleton.m_Slots[timeline.slotIndex];
        if (!sum.touched) m_Sums.touchedSlots.push_back(timeline.slotIndex);
        sum.color = AddScaled(sum.color, Sub(timeline.Evaluate(time), BaseColor(slot)), weight);
        sum.touched = true;
    }

    Skeleton& m_Skeleton;
    bool m_FromSetup;
    BlendSums& m_Sums;
    const std::uint8_t* m_Skip;
    int m_BoneCount, m_SlotCount;
};

void Skeleton::EndPose() {
    // A refresh put off before this posing is of the pose as it stood: done now, before the new pose
    // takes over (posing right after DropPendingWorldTransform, as components do, has none).
    if (m_WorldPending) SettleWorld();
    if (m_PosePending && !NewPoseCoversPending()) PoseBlender::WriteRecordedUnderNew(*this);
    m_PendingLinks.swap(m_NewLinks);
    m_PendingTracks.swap(m_NewTracks);
    m_PosePending = !m_PendingTracks.empty();
    if (m_PosePending) NotePoseEdit();
}

// Blending from the setup pose, the new first track writes every property its animations key from their
// keys alone; so when those include every animation of the recorded pose, the recorded pose's writes
// would all be overwritten, and those of the tracks above read what the first track wrote. (Checked by
// animation, before any property is looked at: a skeleton playing on one track passes here.)
bool Skeleton::NewPoseCoversPending() const {
    if (m_NewTracks.empty() || !m_NewTracks.front().fromSetup) return false;
    return std::all_of(m_PendingLinks.begin(), m_PendingLinks.end(),
                       [&](const PoseLink& pending) { return NewLowestTrackPoses(*pending.animation); });
}

// Whether the new pose's lowest track poses the animation (the new pose has a track).
bool Skeleton::NewLowestTrackPoses(const Animation& animation) const {
    const auto firstBegin = m_NewLinks.begin();
    const auto firstEnd = firstBegin + m_NewTracks.front().end;
    return std::any_of(firstBegin, firstEnd, [&](const PoseLink& link) { return link.animation == &animation; });
}

void Skeleton::WritePendingPose() {
    PoseBlender::WriteRecorded(*this);
}

// ---- Skeleton: setup pose and skins ----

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
        m_DrawOrder.push_back(slot);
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
    // Every name is looked up again in the new skin.
    for (Slot* slot : m_Slots) {
        std::string name = slot->m_AttachmentName;
        if (name.empty() && firstSkin) name = slot->m_Data->attachmentName;
        ShowAttachment(*slot, name, true);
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
    return ShowAttachment(*m_Slots[slotIndex], attachmentName, false);
}

// Animations key the attachment a slot already shows frame after frame; looking it up again would find
// what the slot holds.
bool Skeleton::ShowAttachment(Slot& slot, const std::string& name, bool lookUp) {
    const std::uint64_t skinEdits = Skin::EditCount();
    if (lookUp || slot.m_LookedUpAtSkinEdits != skinEdits || slot.m_AttachmentName != name) {
        NotePoseEdit();
        slot.m_AttachmentName = name;
        slot.m_Attachment = GetAttachment(slot.Index(), name);
        slot.m_LookedUpAtSkinEdits = skinEdits;
    }
    return name.empty() || slot.m_Attachment != nullptr;
}

}  // namespace engine::anim

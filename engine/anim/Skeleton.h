#pragma once
// A posable instance of a SkeletonData: bones with local and world transforms, slots with their
// attachments and colours, IK constraints, the current skin, flips and a position in its parent space.
//
// "World" here means skeleton space: the skeleton's own position, scale and flips applied, before the
// owning object's transform. Angles are degrees, counter-clockwise with y up.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine::anim {

class Skeleton;
class PoseBlender;

// A 2x3 affine transform: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 ApplyInverse(Vec2 p) const;
    float Determinant() const { return a * d - b * c; }
};

class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);

    const BoneData& Data() const { return *m_Data; }
    const std::string& Name() const { return m_Data->name; }
    Bone* Parent() const { return m_Parent; }
    // The bones whose parent this is, in bone order; looked up on each call (nothing walks them each
    // frame, and a list per bone would cost every skeleton made an allocation per parent).
    std::vector<Bone*> Children() const;

    // Local pose (relative to the parent bone), as animations and game code set it.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    float LocalRotation() const;
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const;
    void SetLocalScale(Vec2 scale);
    void SetToSetupPose();

    // The rotation used for the world transform: the local one, or what an IK constraint made of it.
    float AppliedRotation() const;

    // World transform, valid after Skeleton::UpdateWorldTransform.
    const Affine2& WorldTransform() const { return World(); }
    Vec2 WorldPosition() const { return {World().tx, World().ty}; }
    float WorldX() const { return World().tx; }
    float WorldY() const { return World().ty; }
    // Direction of the bone's x axis in world space, in degrees.
    float WorldRotation() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    // The bone's tip: its origin plus `length` along its x axis.
    Vec2 WorldTip() const { return LocalToWorld({m_Data->length, 0}); }

    Vec2 LocalToWorld(Vec2 local) const { return World().Apply(local); }
    Vec2 WorldToLocal(Vec2 world) const { return World().ApplyInverse(world); }
    // A world point in the space this bone's local position is given in (its parent's, or the
    // skeleton's root space for a root bone): what SetLocalPosition takes to put the bone there.
    Vec2 WorldToParent(Vec2 world) const;

    // For a caller that places a bone every frame and then poses the skeleton anew (UpdateNow), so the
    // refresh UpdateWorldTransform put off at the last posing is usually never read:
    //  - WorldToParentLeavingRefresh gives what WorldToParent gives, working the parent's transform out
    //    from the local poses alone when no IK constraint moves the parent or a bone above it, so the
    //    refresh stays put off;
    //  - SetLocalPositionLeavingRefresh moves the bone as SetLocalPosition does, but the put-off refresh
    //    stays put off and, when something reads a world transform, is still worked out from the
    //    position the bone had when UpdateWorldTransform was called.
    // Whatever reads the skeleton in between sees exactly what it would after the eager calls.
    Vec2 WorldToParentLeavingRefresh(Vec2 world) const;
    void SetLocalPositionLeavingRefresh(Vec2 position);

private:
    friend class Skeleton;
    friend class Slot;
    friend class IkConstraint;
    friend class PoseBlender;

    // The local pose as the world transform uses it; compared bit for bit to tell whether it changed.
    struct LocalPose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };

    // The world transform as the last UpdateWorldTransform made it, worked out now when it was put off.
    const Affine2& World() const;
    void ComputeWorld();
    // What a refresh would make the world transform from the local poses as they stand, for a bone no
    // IK constraint moves (nor any bone above it).
    Affine2 UnconstrainedWorld() const;
    Affine2 ParentTransform() const;
    LocalPose Pose() const { return {m_X, m_Y, m_Rotation, m_ScaleX, m_ScaleY}; }

    const BoneData* m_Data;
    Skeleton* m_Skeleton;
    Bone* m_Parent;
    float m_X = 0, m_Y = 0, m_Rotation = 0, m_ScaleX = 1, m_ScaleY = 1;
    float m_AppliedRotation = 0;
    Affine2 m_World;
    // The local pose the world transform was last computed from.
    LocalPose m_WorldPose;
    // Cosine and sine of the applied rotation they were taken for (a NaN matches none, so the first
    // computation always takes them): most bones keep their rotation from one frame to the next.
    float m_TrigRotation = std::numeric_limits<float>::quiet_NaN();
    float m_Cos = 1, m_Sin = 0;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : m_Data(&data), m_Bone(&bone) {}

    const SlotData& Data() const { return *m_Data; }
    const std::string& Name() const { return m_Data->name; }
    int Index() const { return m_Data->index; }
    Bone& GetBone() const { return *m_Bone; }

    Color GetColor() const;
    void SetColor(Color color);
    // The attachment shown, or null. Its name is the key it was found under in the skin.
    const AttachmentPtr& GetAttachment() const { return m_Attachment; }
    const std::string& AttachmentName() const { return m_AttachmentName; }

private:
    friend class Skeleton;
    friend class PoseBlender;

    const SlotData* m_Data;
    Bone* m_Bone;
    Color m_Color;
    AttachmentPtr m_Attachment;
    std::string m_AttachmentName;
    // The count of skin edits when the attachment was looked up by its name in the skeleton's skin (a
    // count never reached when it was not): while it stands, a lookup of the same name finds the same.
    std::uint64_t m_LookedUpAtSkinEdits = std::numeric_limits<std::uint64_t>::max();
};

class IkConstraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    const IkConstraintData& Data() const { return *m_Data; }
    const std::string& Name() const { return m_Data->name; }
    float Mix() const { return m_Mix; }
    void SetMix(float mix);
    int BendDirection() const { return m_BendDirection; }
    void SetBendDirection(int direction);
    Bone& Target() const { return *m_Target; }
    const std::vector<Bone*>& Bones() const { return m_Bones; }
    void SetToSetupPose();

    // Rotates the constrained bones toward the target (by the mix) and refreshes their world transforms.
    void Apply();

private:
    friend class Skeleton;

    void ApplyOne(Bone& bone);
    void ApplyTwo(Bone& parent, Bone& child);

    const IkConstraintData* m_Data;
    Skeleton* m_Skeleton;
    std::vector<Bone*> m_Bones;
    Bone* m_Target = nullptr;
    float m_Mix = 1;
    int m_BendDirection = 1;
    // The mix and bend the world transforms were last computed with.
    float m_WorldMix = 1;
    int m_WorldBendDirection = 1;
};

// One entry of a track's mix chain as posing blends it: the animation, its share of the pose and the
// time it is posed at.
struct PoseLink {
    const Animation* animation;
    float weight;
    float time;
};

class Skeleton {
public:
    explicit Skeleton(SkeletonDataPtr data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *m_Data; }
    const SkeletonDataPtr& DataPtr() const { return m_Data; }

    const std::vector<Bone*>& Bones() const { return m_Bones; }
    const std::vector<Slot*>& Slots() const { return m_Slots; }
    const std::vector<Slot*>& DrawOrder() const { return m_DrawOrder; }
    const std::vector<std::unique_ptr<IkConstraint>>& IkConstraints() const { return m_IkConstraints; }
    Bone* RootBone() const { return m_Bones.empty() ? nullptr : m_Bones.front(); }

    Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name) const;
    IkConstraint* FindIkConstraint(const std::string& name) const;
    // Sets the mix of the named constraint; false when there is none.
    bool SetIkMix(const std::string& constraintName, float mix);

    // World transforms of every bone from the local poses, then the IK constraints. This is also the
    // "update now" call after game code moved a bone. When nothing they are made from changed since the
    // last call (local poses, root transform, IK mixes and bends, all bit for bit), the transforms stand
    // as they are: they would come out the same.
    //
    // The work is put off until something reads a world transform or an applied rotation, or changes
    // what they are made from (then it is done first, from the values as they stood at this call): the
    // result is the same, and a skeleton nobody reads (nothing draws it in a headless run) costs nothing.
    void UpdateWorldTransform();
    // For a caller about to pose the skeleton anew and call UpdateWorldTransform before anything reads a
    // world transform: a refresh still put off is dropped, as its result could never be seen. The world
    // transforms then stand as computed last, from the inputs recorded with them.
    void DropPendingWorldTransform() {
        m_WorldPending = false;
        m_HeldBone = nullptr;
    }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Setup colours, draw order and attachments (looked up in the current skin, then "default").
    void SetSlotsToSetupPose();

    // Skins: by name from the data, or any runtime skin. Every slot keeps the attachment name it shows
    // and takes that name's attachment from the new skin (or from "default"); when no skin was set yet,
    // slots that show nothing take their setup attachment. A name the data lacks is logged and leaves
    // the skin unchanged.
    bool SetSkin(const std::string& skinName);
    void SetSkin(SkinPtr skin);
    const SkinPtr& GetSkin() const { return m_Skin; }

    // The attachment `name` for a slot: current skin first, then the data's "default" skin.
    AttachmentPtr GetAttachment(int slotIndex, const std::string& name) const;
    // Shows `attachmentName` in the slot (empty hides it). False, logged, when the slot or the
    // attachment is unknown.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    // The same by slot index, without logging a miss (animations use it every frame).
    bool SetSlotAttachment(int slotIndex, const std::string& attachmentName);

    Vec2 Position() const { return m_Position; }
    void SetPosition(Vec2 position) { SettleWorld(), m_Position = position; }
    Vec2 Scale() const { return m_Scale; }
    void SetScale(Vec2 scale) { SettleWorld(), m_Scale = scale; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { SettleWorld(), m_FlipX = flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { SettleWorld(), m_FlipY = flip; }
    // The transform from the root bone's parent space to skeleton space (position, scale, flips).
    Affine2 RootTransform() const;

    // Changes to what an animation poses (local bone poses, slot colours and attachments, the skin):
    // a stamp that is the same as one taken before means the pose still stands as it was then. Stamps
    // of different skeletons never match.
    struct PoseStamp {
        std::uint64_t skeleton = 0;
        std::uint64_t edits = 0;
        bool operator==(const PoseStamp&) const = default;
    };
    PoseStamp GetPoseStamp() const { return {m_Serial, m_PoseEdits}; }

    // Posing by an animation state (AnimationState::Apply), track after track: BeginPose, then for each
    // track its links and EndPoseTrack, then EndPose. The blend of bones and slot colours is recorded,
    // not done: it is done when something reads or changes a local pose, a slot colour, an applied
    // rotation or a world transform (every such call settles it first), from the values as they stood
    // when posing was recorded, so it comes out as it would have then. Each property blends from its own
    // earlier value alone, and the next posing's first track (which blends from the setup pose) writes
    // its properties whatever they held: of a recorded pose nobody read, EndPose writes only the other
    // properties, and nothing when that track poses every animation the old pose did. A skeleton nobody
    // reads (nothing draws it in a headless run) then blends only what its upper tracks key alone. The
    // animations must outlive the recorded pose: they belong to the skeleton's own data (anything else
    // is settled at once by the state).
    void BeginPose() {
        m_NewLinks.clear();
        m_NewTracks.clear();
    }
    // Animations that key no bone and no colour add nothing to the blend and are left out.
    void AddPoseLink(const PoseLink& link) {
        if (!link.animation->BoneTimelines().empty() || !link.animation->ColorTimelines().empty())
            m_NewLinks.push_back(link);
    }
    void EndPoseTrack(bool fromSetup) {
        const auto end = static_cast<std::uint32_t>(m_NewLinks.size());
        if (end > (m_NewTracks.empty() ? 0 : m_NewTracks.back().end)) m_NewTracks.push_back({end, fromSetup});
    }
    void EndPose();
    // Does the recorded blend now, if any.
    void SettlePose() const {
        if (m_PosePending) const_cast<Skeleton*>(this)->WritePendingPose();
    }

private:
    friend class Bone;
    friend class Slot;
    friend class IkConstraint;
    friend class PoseBlender;

    // Does the refresh UpdateWorldTransform put off, if any. Only a skeleton made non-const can have one
    // (the constructor refreshes at once), so the cast below never writes to a const object.
    void SettleWorld() const {
        SettlePose();
        if (m_WorldPending) const_cast<Skeleton*>(this)->RefreshWorld();
    }
    void WritePendingPose();
    bool NewPoseCoversPending() const;
    bool NewLowestTrackPoses(const Animation& animation) const;
    // Shows the attachment `name` in the slot; unless `lookUp`, an attachment already looked up by that
    // name, with no skin edited since, stands as it is (and is no edit of the pose).
    bool ShowAttachment(Slot& slot, const std::string& name, bool lookUp);
    void RefreshWorld();
    bool WorldIsCurrent() const;
    bool IkMovesChainOf(const Bone& bone) const;
    void NotePoseEdit() { ++m_PoseEdits; }
    void ComputeWorldTransforms();

    SkeletonDataPtr m_Data;
    // Bones and slots live in one block each, sized when the skeleton is made and never grown (they
    // point at each other); the lists of pointers are what callers walk.
    std::vector<Bone> m_BoneStore;
    std::vector<Slot> m_SlotStore;
    std::vector<Bone*> m_Bones;
    std::vector<Slot*> m_Slots;
    std::vector<Slot*> m_DrawOrder;
    std::vector<std::unique_ptr<IkConstraint>> m_IkConstraints;
    SkinPtr m_Skin;
    Vec2 m_Position;
    Vec2 m_Scale{1, 1};
    bool m_FlipX = false;
    bool m_FlipY = false;
    // The root transform the world transforms were last computed from, and whether something other
    // than UpdateWorldTransform (a bone's setup pose, an IK constraint applied by hand) changed the
    // applied rotations or world transforms since.
    Affine2 m_WorldRoot;
    bool m_WorldStale = true;
    // UpdateWorldTransform was called and its work is not done yet.
    bool m_WorldPending = false;
    // A bone moved by SetLocalPositionLeavingRefresh while the refresh is put off, and the local
    // position it had when UpdateWorldTransform was called: the refresh is worked out from that one.
    Bone* m_HeldBone = nullptr;
    Vec2 m_HeldPosition;
    // Set when made, from a count of every skeleton ever made.
    std::uint64_t m_Serial;
    std::uint64_t m_PoseEdits = 0;
    // The recorded blend (links of every track in order; each track ends at its `end`), and the one being
    // recorded.
    struct PoseTrack {
        std::uint32_t end;
        bool fromSetup;
    };
    // Links and tracks a pose usually has: a track, its mix and the one it mixes from, under one more.
    static constexpr size_t kPoseLinksKept = 4, kPoseTracksKept = 2;
    bool m_PosePending = false;
    std::vector<PoseLink> m_PendingLinks, m_NewLinks;
    std::vector<PoseTrack> m_PendingTracks, m_NewTracks;
};

inline const Affine2& Bone::World() const {
    m_Skeleton->SettleWorld();
    return m_World;
}
inline float Bone::AppliedRotation() const {
    m_Skeleton->SettleWorld();
    return m_AppliedRotation;
}
inline Vec2 Bone::LocalPosition() const {
    m_Skeleton->SettlePose();
    return {m_X, m_Y};
}
inline float Bone::LocalRotation() const {
    m_Skeleton->SettlePose();
    return m_Rotation;
}
inline Vec2 Bone::LocalScale() const {
    m_Skeleton->SettlePose();
    return {m_ScaleX, m_ScaleY};
}
inline void Bone::SetLocalPosition(Vec2 position) {
    m_Skeleton->SettleWorld();
    m_Skeleton->NotePoseEdit();
    m_X = position.x, m_Y = position.y;
}
inline void Bone::SetLocalRotation(float degrees) {
    m_Skeleton->SettleWorld();
    m_Skeleton->NotePoseEdit();
    m_Rotation = degrees;
}
inline void Bone::SetLocalScale(Vec2 scale) {
    m_Skeleton->SettleWorld();
    m_Skeleton->NotePoseEdit();
    m_ScaleX = scale.x, m_ScaleY = scale.y;
}
inline Color Slot::GetColor() const {
    m_Bone->m_Skeleton->SettlePose();
    return m_Color;
}
inline void Slot::SetColor(Color color) {
    m_Bone->m_Skeleton->SettlePose();
    m_Bone->m_Skeleton->NotePoseEdit();
    m_Color = color;
}
inline void IkConstraint::SetMix(float mix) {
    m_Skeleton->SettleWorld();
    m_Mix = Clamp01(mix);
}
inline void IkConstraint::SetBendDirection(int direction) {
    m_Skeleton->SettleWorld();
    m_BendDirection = direction < 0 ? -1 : 1;
}

}  // namespace engine::anim

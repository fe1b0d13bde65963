#pragma once
// The shared, read-only description of a skeleton: bones, slots, skins, IK constraints, events and
// animations. Loaded once (SkeletonJson) and shared by every Skeleton instance made from it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Skin.h"
#include "engine/core/Math.h"

namespace engine::anim {

struct BoneData {
    int index = 0;
    std::string name;
    int parentIndex = -1;  // always lower than `index`: parents come first
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    int childCount = 0;  // bones whose parent this is, counted as they are added
};

struct SlotData {
    int index = 0;  // also the setup draw order: lower indices are drawn first
    std::string name;
    int boneIndex = 0;
    std::string attachmentName;  // empty: no attachment in the setup pose
    Color color;
};

// One bone pointed at the target, or two bones (parent and child) bent to reach it.
struct IkConstraintData {
    std::string name;
    std::vector<int> boneIndices;  // 1 or 2; with 2 the second is a child of the first
    int targetIndex = -1;
    float mix = 1;          // 0 keeps the animated pose, 1 reaches the target
    int bendDirection = 1;  // 1: the joint bends counter-clockwise from the line to the target, -1 clockwise
};

class SkeletonData {
public:
    static constexpr const char* kDefaultSkinName = "default";

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    const std::vector<BoneData>& Bones() const { return m_Bones; }
    const std::vector<SlotData>& Slots() const { return m_Slots; }
    const std::vector<SkinPtr>& Skins() const { return m_Skins; }
    const std::vector<IkConstraintData>& IkConstraints() const { return m_IkConstraints; }
    const std::vector<EventData>& Events() const { return m_Events; }
    const std::vector<Animation>& Animations() const { return m_Animations; }

    int FindBoneIndex(const std::string& name) const;
    const BoneData* FindBone(const std::string& name) const;
    int FindSlotIndex(const std::string& name) const;
    const SlotData* FindSlot(const std::string& name) const;
    SkinPtr FindSkin(const std::string& name) const;
    // The first skin named "default" (slots fall back on it), or null. Kept as the skins are added:
    // every attachment a skeleton shows falls back on it, so it is not looked up by name.
    const SkinPtr& DefaultSkin() const { return m_DefaultSkin; }
    int FindIkConstraintIndex(const std::string& name) const;
    int FindEventIndex(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;
    bool HasAnimation(const std::string& name) const { return FindAnimation(name) != nullptr; }

    // Building (the loader and tests). Names must be unique; the loader checks that.
    BoneData& AddBone(BoneData bone);
    SlotData& AddSlot(SlotData slot);
    void AddSkin(SkinPtr skin) {
        if (!m_DefaultSkin && skin && skin->Name() == kDefaultSkinName) m_DefaultSkin = skin;
        m_Skins.push_back(std::move(skin));
    }
    void AddIkConstraint(IkConstraintData ik) { m_IkConstraints.push_back(std::move(ik)); }
    void AddEvent(EventData event) { m_Events.push_back(std::move(event)); }
    Animation& AddAnimation(Animation animation);

private:
    std::string m_Name;
    std::vector<BoneData> m_Bones;
    std::vector<SlotData> m_Slots;
    std::vector<SkinPtr> m_Skins;
    SkinPtr m_DefaultSkin;
    std::vector<IkConstraintData> m_IkConstraints;
    std::vector<EventData> m_Events;
    std::vector<Animation> m_Animations;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace engine::anim

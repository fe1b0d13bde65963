/*
 * Name lookups and the building steps of a skeleton description. Each lookup scans its list from
 * the front and returns the first match, or -1 or null. The Add methods set the indices that
 * others store, so a bone's parent must be added before it. Pointers and references handed out
 * point into the vectors, and a later add of the same kind may invalidate them.
 */
#include "engine/anim/SkeletonData.h"

namespace engine::anim {

namespace {

// Works for any item with a public `name`; skins and animations have a Name() method instead and
// are searched by hand.
template <typename T>
int IndexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int SkeletonData::FindBoneIndex(const std::string& name) const {
    return IndexByName(m_Bones, name);
}

const BoneData* SkeletonData::FindBone(const std::string& name) const {
    const int index = FindBoneIndex(name);
    return index < 0 ? nullptr : &m_Bones[index];
}

int SkeletonData::FindSlotIndex(const std::string& name) const {
    return IndexByName(m_Slots, name);
}

const SlotData* SkeletonData::FindSlot(const std::string& name) const {
    const int index = FindSlotIndex(name);
    return index < 0 ? nullptr : &m_Slots[index];
}

SkinPtr SkeletonData::FindSkin(const std::string& name) const {
    for (const auto& skin : m_Skins) {
        if (skin->Name() == name) return skin;
    }
    return nullptr;
}

int SkeletonData::FindIkConstraintIndex(const std::string& name) const {
    return IndexByName(m_IkConstraints, name);
}

int SkeletonData::FindEventIndex(const std::string& name) const {
    return IndexByName(m_Events, name);
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& animation : m_Animations) {
        if (animation.Name() == name) return &animation;
    }
    return nullptr;
}

BoneData& SkeletonData::AddBone(BoneData bone) {
    bone.index = static_cast<int>(m_Bones.size());
    bone.childCount = 0;  // its children are yet to come
    // Only an earlier bone can be counted: bone 3 with parent 1 raises the count of bone 1, while
    // parent -1 marks a root and counts nowhere.
    if (bone.parentIndex >= 0 && bone.parentIndex < bone.index) ++m_Bones[static_cast<size_t>(bone.parentIndex)].childCount;
    m_Bones.push_back(std::move(bone));
    return m_Bones.back();
}

SlotData& SkeletonData::AddSlot(SlotData slot) {
    slot.index = static_cast<int>(m_Slots.size());
    m_Slots.push_back(std::move(slot));
    return m_Slots.back();
}

Animation& SkeletonData::AddAnimation(Animation animation) {
    m_Animations.push_back(std::move(animation));
    return m_Animations.back();
}

}  // namespace engine::anim

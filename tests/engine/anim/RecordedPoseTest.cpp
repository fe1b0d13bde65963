// Posing records the blend with the skeleton and does it when the pose is first read, dropping a
// recorded pose nobody read when the next one overwrites it. A skeleton read only now and then must read
// bit for bit what one read after every frame reads (that one blends every frame, as posing at once
// would), whatever the tracks, mixes, time scales and game code did in between.
#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"

using engine::Vec2;
using namespace engine::anim;

namespace {

std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// Everything posing or the refresh writes, as a reader sees it, in bits.
std::vector<std::uint32_t> ReadPose(const Skeleton& skeleton) {
    std::vector<std::uint32_t> read;
    for (const auto& bone : skeleton.Bones()) {
        const Affine2& w = bone->WorldTransform();
        for (float v : {bone->LocalRotation(), bone->LocalPosition().x, bone->LocalPosition().y,
                        bone->LocalScale().x, bone->LocalScale().y, bone->AppliedRotation(), w.a, w.b, w.c, w.d,
                        w.tx, w.ty})
            read.push_back(Bits(v));
    }
    for (const auto& slot : skeleton.Slots()) {
        const engine::Color c = slot->GetColor();
        for (float v : {c.r, c.g, c.b, c.a}) read.push_back(Bits(v));
    }
    return read;
}

// What the state is told at a frame, before its update; and what game code does to the skeleton after
// posing, before the refresh. Both depend on the frame alone, so both skeletons get the same.
using Script = std::function<void(AnimationState&, int frame)>;
using Touch = std::function<void(Skeleton&, int frame)>;

void NoTouch(Skeleton&, int) {}

struct RecordCase {
    const char* label;
    Script script;
    Touch touch;
    const char* reads;  // per frame of 0.125 s: 'r' the lazy skeleton is read, '.' it is not
};

TEST(RecordedPose, SkeletonReadNowAndThenReadsWhatOneReadEveryFrameReads) {
    const RecordCase cases[] = {
        {"one looping animation", [](AnimationState& s, int f) { if (f == 0) s.SetAnimation(0, "walk", true); },
         NoTouch, "..r...r.....r"},
        {"mix from a rotation to another, read during and after",
         [](AnimationState& s, int f) {
             if (f == 0) s.SetAnimation(0, "idle", true);
             if (f == 2) s.SetAnimation(0, "swing", true)->SetMixDuration(0.5f);
         },
         NoTouch, "....r.....r"},
        {"mix to an animation keying other bones, read only after it",
         [](AnimationState& s, int f) {
             if (f == 0) s.SetAnimation(0, "idle", true);
             if (f == 2) s.SetAnimation(0, "shoot", false)->SetMixDuration(0.375f);
         },
         NoTouch, ".........r"},
        {"colour mixed out to an animation that keys none",
         [](AnimationState& s, int f) {
             if (f == 0) s.SetAnimation(0, "tint", true);
             if (f == 3) s.SetAnimation(0, "walk", true)->SetMixDuration(0.25f);
         },
         NoTouch, "..........r"},
        {"a track over the lowest blending from the pose beneath, half weight",
         [](AnimationState& s, int f) {
             if (f == 0) s.SetAnimation(0, "walk", true);
             if (f == 0) s.SetAnimation(1, "swing", true)->SetAlpha(0.5f);
         },
         NoTouch, "...r.......r"},
        {"upper track only, then the lowest comes in",
         [](AnimationState& s, int f) {
             if (f == 0) s.SetAnimation(2, "idle", true)->SetAlpha(0.75f);
             if (f == 4) s.SetAnimation(0, "swing", true);
         },
         NoTouch, "...........r"},
        {"switches mid-mix, queued entries and time scales",
         [](AnimationState& s, int f) {
             if (f == 0) s.SetAnimation(0, "walk", true);
             if (f == 1) {
                 s.SetAnimation(0, "shoot", false)->SetMixDuration(0.5f);
                 s.AddAnimation(0, "idle", true, 0.25f)->SetTimeScale(2);
             }
             if (f == 3) s.SetAnimation(0, "swing", false)->SetMixDuration(0.5f);
             if (f == 5) s.SetTimeScale(0.5f);
             if (f == 7) s.SetEmptyAnimation(0, 0.25f);
         },
         NoTouch, "..r.......r.r"},
        {"track cleared, then an animation keying other bones",
         [](AnimationState& s, int f) {
             if (f == 0) s.SetAnimation(0, "walk", true);
             if (f == 3) {
                 s.ClearTrack(0);
                 s.SetAnimation(0, "idle", true);
             }
         },
         NoTouch, ".........r"},
        {"empty animation mixing the upper track out",
         [](AnimationState& s, int f) {
             if (f == 0) s.SetAnimation(0, "walk", true);
             if (f == 0) s.SetAnimation(1, "shoot", true);
             if (f == 2) s.SetEmptyAnimation(1, 0.5f);
         },
         NoTouch, "......r...r"},
        {"game code turns a keyed bone now and then",
         [](AnimationState& s, int f) { if (f == 0) s.SetAnimation(0, "shoot", true); },
         [](Skeleton& s, int f) {
             if (f % 4 == 1) s.FindBone("hand")->SetLocalRotation(15.0f * static_cast<float>(f));
         },
         "...r.....r"},
        {"game code places a bone leaving the refresh, with IK",
         [](AnimationState& s, int f) { if (f == 0) s.SetAnimation(0, "walk", true); },
         [](Skeleton& s, int f) {
             s.SetIkMix("reach", f > 2 ? 1.0f : 0.0f);
             if (f % 3 == 0) s.FindBone("target")->SetLocalPositionLeavingRefresh({2, 1 + 0.25f * static_cast<float>(f)});
         },
         "..r..r...r"},
        {"skeleton moved and its setup pose taken back",
         [](AnimationState& s, int f) { if (f == 0) s.SetAnimation(0, "swing", true); },
         [](Skeleton& s, int f) {
             if (f == 2) s.SetPosition({1.5f, 0});
             if (f == 5) s.SetToSetupPose();
         },
         "....r....r"},
    };
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    for (const auto& c : cases) {
        Skeleton eager{data}, lazy{data};
        AnimationState eagerState{data}, lazyState{data};
        const std::string reads = c.reads;
        for (int f = 0; f < static_cast<int>(reads.size()); ++f) {
            for (auto [skeleton, state] : {std::pair{&eager, &eagerState}, std::pair{&lazy, &lazyState}}) {
                c.script(*state, f);
                state->Update(0.125f);
                skeleton->DropPendingWorldTransform();
                state->Apply(*skeleton);
                c.touch(*skeleton, f);
                skeleton->UpdateWorldTransform();
            }
            const auto expected = ReadPose(eager);
            if (reads[f] == 'r') {
                EXPECT_EQ(ReadPose(lazy), expected) << c.label << ", frame " << f;
            }
        }
    }
}

using Reader = std::function<std::vector<std::uint32_t>(const Skeleton&)>;

std::vector<std::uint32_t> BitsOf(std::initializer_list<float> values) {
    std::vector<std::uint32_t> bits;
    for (float v : values) bits.push_back(Bits(v));
    return bits;
}

// An arm without IK (so a parent's transform may be worked out from the local poses alone), posed by a
// translation, a rotation and a colour.
const char* kArmJson = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 2},
            {"name": "hand", "parent": "arm", "x": 2, "length": 1}],
  "slots": [{"name": "body", "bone": "root"}],
  "animations": {
    "walk": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 0.5}]}}},
    "shoot": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "tint": {"slots": {"body": {"color": [{"time": 0, "color": "ff0000ff"}, {"time": 1, "color": "0000ffff"}]}}}
  }
})";

// Whatever is read first sees the recorded pose done: each reader is the first call on a skeleton posed
// by three tracks, and reads what it reads on one read at once.
TEST(RecordedPose, EveryReaderSeesTheRecordedPoseDone) {
    const std::pair<const char*, Reader> readers[] = {
        {"local rotation", [](const Skeleton& s) { return BitsOf({s.FindBone("hand")->LocalRotation()}); }},
        {"local position",
         [](const Skeleton& s) { return BitsOf({s.FindBone("arm")->LocalPosition().x, s.FindBone("arm")->LocalPosition().y}); }},
        {"applied rotation", [](const Skeleton& s) { return BitsOf({s.FindBone("hand")->AppliedRotation()}); }},
        {"world position",
         [](const Skeleton& s) { return BitsOf({s.FindBone("hand")->WorldX(), s.FindBone("hand")->WorldY()}); }},
        {"slot colour", [](const Skeleton& s) { return BitsOf({s.FindSlot("body")->GetColor().r, s.FindSlot("body")->GetColor().b}); }},
        {"parent space leaving the refresh",
         [](const Skeleton& s) {
             const Vec2 p = s.FindBone("hand")->WorldToParentLeavingRefresh({3, 4});
             return BitsOf({p.x, p.y});
         }},
    };
    std::string error;
    auto data = SkeletonJson::Parse(kArmJson, "arm.json", &error);
    ASSERT_TRUE(data) << error;
    auto pose = [&data](Skeleton& skeleton, AnimationState& state) {
        state.SetAnimation(0, "walk", true);
        state.SetAnimation(1, "shoot", true);
        state.SetAnimation(2, "tint", true);
        state.Update(0.375f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    };
    for (const auto& [label, read] : readers) {
        Skeleton eager{data}, lazy{data};
        AnimationState eagerState{data}, lazyState{data};
        pose(eager, eagerState);
        ReadPose(eager);
        pose(lazy, lazyState);
        EXPECT_EQ(read(lazy), read(eager)) << label;
    }
}

// A state may pose a skeleton of other data (the same bones, loaded twice): that pose is done at once,
// as the animations it names go with the state's data.
TEST(RecordedPose, PoseOfAStateOfOtherDataOutlivesTheState) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    Skeleton expected{data}, skeleton{data};
    AnimationState state{data};
    state.SetAnimation(0, "swing", false);
    state.Update(0.375f);
    state.Apply(expected);
    {
        auto other = anim_test::LoadRig();
        auto otherState = std::make_unique<AnimationState>(other);
        otherState->SetAnimation(0, "swing", false);
        otherState->Update(0.375f);
        otherState->Apply(skeleton);
    }  // the other data and its animations are gone here
    EXPECT_EQ(ReadPose(skeleton), ReadPose(expected));
}

}  // namespace

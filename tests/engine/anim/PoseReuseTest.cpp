// A skeleton animated frame after frame reuses what it can (sines of unchanged rotations, the world
// transforms of an unchanged pose, the value of a timeline whose keys all agree). Each frame it must
// stand bit for bit where a freshly made skeleton posed at the same time stands.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

using engine::Vec2;
using namespace engine::anim;

namespace {

std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

void ExpectSameBits(const Affine2& actual, const Affine2& expected, const std::string& what) {
    EXPECT_EQ(Bits(actual.a), Bits(expected.a)) << what;
    EXPECT_EQ(Bits(actual.b), Bits(expected.b)) << what;
    EXPECT_EQ(Bits(actual.c), Bits(expected.c)) << what;
    EXPECT_EQ(Bits(actual.d), Bits(expected.d)) << what;
    EXPECT_EQ(Bits(actual.tx), Bits(expected.tx)) << what;
    EXPECT_EQ(Bits(actual.ty), Bits(expected.ty)) << what;
}

void ExpectSameBones(const Skeleton& actual, const Skeleton& expected, const std::string& where) {
    ASSERT_EQ(actual.Bones().size(), expected.Bones().size());
    for (size_t i = 0; i < actual.Bones().size(); ++i) {
        const Bone& a = *actual.Bones()[i];
        const Bone& e = *expected.Bones()[i];
        const std::string what = where + ", bone " + a.Name();
        EXPECT_EQ(Bits(a.AppliedRotation()), Bits(e.AppliedRotation())) << what;
        ExpectSameBits(a.WorldTransform(), e.WorldTransform(), what);
    }
}

// Without IK the world transforms follow from the local poses alone: worked out here from scratch, they
// show a sine or a transform that was reused when it should not have been (a fresh skeleton, which
// reuses the same way, would not).
void ExpectWorldFromLocals(const Skeleton& skeleton, const std::string& where) {
    for (const auto& ik : skeleton.IkConstraints()) {
        if (ik->Mix() > 0) return;
    }
    for (const auto& bone : skeleton.Bones()) {
        const Affine2 p = bone->Parent() ? bone->Parent()->WorldTransform() : skeleton.RootTransform();
        const float radians = bone->LocalRotation() * engine::kDeg2Rad;
        const float cosR = std::cos(radians), sinR = std::sin(radians);
        const Vec2 s = bone->LocalScale(), t = bone->LocalPosition();
        const Affine2 local{cosR * s.x, -sinR * s.y, sinR * s.x, cosR * s.y, t.x, t.y};
        const Affine2& w = bone->WorldTransform();
        const std::string what = where + ", bone " + bone->Name();
        EXPECT_EQ(Bits(bone->AppliedRotation()), Bits(bone->LocalRotation())) << what;
        constexpr float kTolerance = 1e-4f;
        EXPECT_NEAR(w.a, p.a * local.a + p.b * local.c, kTolerance) << what;
        EXPECT_NEAR(w.b, p.a * local.b + p.b * local.d, kTolerance) << what;
        EXPECT_NEAR(w.c, p.c * local.a + p.d * local.c, kTolerance) << what;
        EXPECT_NEAR(w.d, p.c * local.b + p.d * local.d, kTolerance) << what;
        EXPECT_NEAR(w.tx, p.a * t.x + p.b * t.y + p.tx, kTolerance) << what;
        EXPECT_NEAR(w.ty, p.c * t.x + p.d * t.y + p.ty, kTolerance) << what;
    }
}

// What game code does to the skeleton at a frame, after the animation posed it and before the world
// transforms are refreshed. It depends on the frame number alone, so both skeletons get the same.
using Touch = std::function<void(Skeleton&, int frame)>;

struct ReuseCase {
    const char* label;
    const char* animation;
    bool loop;
    std::vector<float> deltas;  // binary-exact, so their sum is the time a fresh state jumps to
    Touch touch;
};

void NoTouch(Skeleton&, int) {}

TEST(PoseReuse, AnimatedSkeletonMatchesAFreshOneEveryFrame) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    const std::vector<float> steady{0.125f, 0.125f, 0, 0, 0.25f, 0.125f, 0, 0.5f, 0.125f, 0.125f};
    const ReuseCase cases[] = {
        {"rotation keyed", "shoot", false, steady, NoTouch},
        {"held key (stepped), then a turn", "idle", true, steady, NoTouch},
        {"translation keyed, looping", "walk", true, steady, NoTouch},
        {"past the end of a one-shot", "swing", false, {0.5f, 0.5f, 0.5f, 0, 0.25f}, NoTouch},
        {"frozen: no time passes", "shoot", false, {0.25f, 0, 0, 0, 0}, NoTouch},
        {"bone turned by hand", "walk", true, steady,
         [](Skeleton& s, int frame) { s.FindBone("hand")->SetLocalRotation(frame < 4 ? 30.0f : -45.0f); }},
        {"-0 against 0 turned by hand", "walk", true, {0, 0, 0, 0},
         [](Skeleton& s, int frame) { s.FindBone("hand")->SetLocalRotation(frame % 2 ? -0.0f : 0.0f); }},
        {"skeleton moved and flipped", "idle", true, steady,
         [](Skeleton& s, int frame) {
             s.SetPosition({frame > 2 ? 1.5f : 0.0f, 0});
             s.SetFlipX(frame % 3 == 1);
             s.SetScale({1, frame > 6 ? 2.0f : 1.0f});
         }},
        {"IK mix and bend changing", "shoot", false, steady,
         [](Skeleton& s, int frame) {
             s.SetIkMix("reach", frame < 3 ? 0.0f : (frame < 6 ? 1.0f : 0.5f));
             s.FindIkConstraint("reach")->SetBendDirection(frame % 2 ? 1 : -1);
             s.SetIkMix("point", frame > 4 ? 1.0f : 0.0f);
         }},
        {"IK target moving", "walk", true, steady,
         [](Skeleton& s, int frame) {
             s.SetIkMix("reach", 1);
             s.FindBone("target")->SetLocalPosition({2, frame > 3 ? 1.5f : 1.0f});
         }},
        {"IK applied by hand before the refresh", "walk", true, {0, 0, 0},
         [](Skeleton& s, int) {
             // Half way: each application turns the bone further, so a second one shows.
             s.SetIkMix("point", 0.5f);
             s.FindIkConstraint("point")->Apply();
         }},
        {"setup pose taken back after IK", "walk", true, {0, 0, 0},
         [](Skeleton& s, int frame) {
             s.SetIkMix("point", 1);
             if (frame == 1) s.FindBone("pointer")->SetToSetupPose();
         }},
    };
    for (const auto& c : cases) {
        Skeleton skeleton{data};
        AnimationState state{data};
        ASSERT_TRUE(state.SetAnimation(0, c.animation, c.loop)) << c.label;
        float elapsed = 0;
        for (size_t frame = 0; frame < c.deltas.size(); ++frame) {
            const int f = static_cast<int>(frame);
            state.Update(c.deltas[frame]);
            state.Apply(skeleton);
            c.touch(skeleton, f);
            skeleton.UpdateWorldTransform();
            elapsed += c.deltas[frame];

            Skeleton fresh{data};
            AnimationState freshState{data};
            freshState.SetAnimation(0, c.animation, c.loop);
            freshState.Update(elapsed);
            freshState.Apply(fresh);
            c.touch(fresh, f);
            fresh.UpdateWorldTransform();
            const std::string where = std::string(c.label) + ", frame " + std::to_string(frame);
            ExpectSameBones(skeleton, fresh, where);
            ExpectWorldFromLocals(skeleton, where);
        }
    }
}

// ---- posing again at a time that did not move ----

// The local pose and the slots, as posing writes them.
void ExpectSamePose(const Skeleton& actual, const Skeleton& expected, const std::string& where) {
    for (size_t i = 0; i < actual.Bones().size(); ++i) {
        const Bone& a = *actual.Bones()[i];
        const Bone& e = *expected.Bones()[i];
        const std::string what = where + ", bone " + a.Name();
        EXPECT_EQ(Bits(a.LocalRotation()), Bits(e.LocalRotation())) << what;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.LocalPosition()), std::bit_cast<std::uint64_t>(e.LocalPosition()))
            << what;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.LocalScale()), std::bit_cast<std::uint64_t>(e.LocalScale())) << what;
    }
    for (size_t i = 0; i < actual.Slots().size(); ++i) {
        const Slot& a = *actual.Slots()[i];
        const Slot& e = *expected.Slots()[i];
        const std::string what = where + ", slot " + a.Name();
        const engine::Color ac = a.GetColor(), ec = e.GetColor();
        EXPECT_TRUE(Bits(ac.r) == Bits(ec.r) && Bits(ac.g) == Bits(ec.g) && Bits(ac.b) == Bits(ec.b) &&
                    Bits(ac.a) == Bits(ec.a))
            << what;
        EXPECT_EQ(a.AttachmentName(), e.AttachmentName()) << what;
        EXPECT_EQ(a.GetAttachment(), e.GetAttachment()) << what;
    }
}

struct RepostCase {
    const char* label;
    const char* animation;
    Touch touch;  // once, after the first posing; time stands still from then on
};

// A state posing the same time again onto the same skeleton may leave the pose as it stands, but only
// while nothing changed it: whatever game code did to what the animation keys is undone as by a fresh
// posing.
TEST(PoseReuse, PosingAgainAtAStillTimeUndoesChangesToWhatIsKeyed) {
    const RepostCase cases[] = {
        {"nothing changed", "shoot", NoTouch},
        {"keyed bone turned by hand", "shoot", [](Skeleton& s, int) { s.FindBone("hand")->SetLocalRotation(45); }},
        {"keyed bone back to its setup pose", "shoot", [](Skeleton& s, int) { s.FindBone("hand")->SetToSetupPose(); }},
        {"every bone back to its setup pose", "idle", [](Skeleton& s, int) { s.SetBonesToSetupPose(); }},
        {"keyed bone moved", "walk",
         [](Skeleton& s, int) { s.FindBone("arm")->SetLocalPosition({5, 5}); }},
        {"keyed slot colour changed", "tint", [](Skeleton& s, int) { s.FindSlot("body")->SetColor({0, 1, 0, 1}); }},
        {"keyed attachment hidden", "shoot", [](Skeleton& s, int) { s.SetAttachment("flash", ""); }},
        {"slots back to their setup pose", "shoot", [](Skeleton& s, int) { s.SetSlotsToSetupPose(); }},
        {"keyed attachment edited in the skin", "shoot",
         [](Skeleton& s, int) {
             auto attachment = s.GetAttachment(s.FindSlot("flash")->Index(), "flash")->Copy();
             attachment->SetPath("Sprites/Rig/flash_big");
             s.DataPtr()->DefaultSkin()->SetAttachment(s.FindSlot("flash")->Index(), "flash", attachment);
         }},
    };
    const float deltas[] = {0.25f, 0, 0};
    for (const auto& c : cases) {
        auto caseData = anim_test::LoadRig();  // a skin edit must not reach the other cases
        ASSERT_TRUE(caseData);
        Skeleton skeleton{caseData};
        AnimationState state{caseData};
        ASSERT_TRUE(state.SetAnimation(0, c.animation, true)) << c.label;
        for (size_t frame = 0; frame < std::size(deltas); ++frame) {
            state.Update(deltas[frame]);
            state.Apply(skeleton);
            if (frame == 0) c.touch(skeleton, 0);
        }
        Skeleton fresh{caseData};
        AnimationState freshState{caseData};
        freshState.SetAnimation(0, c.animation, true);
        freshState.Update(0.25f);
        freshState.Apply(fresh);
        ExpectSamePose(skeleton, fresh, c.label);
    }
}

// ---- world transforms worked out when first read ----

// What a reader sees of every bone: its applied rotation and world transform.
struct BoneRead {
    float appliedRotation;
    Affine2 world;
};

std::vector<BoneRead> ReadBones(const Skeleton& skeleton) {
    std::vector<BoneRead> reads;
    for (const auto& bone : skeleton.Bones()) reads.push_back({bone->AppliedRotation(), bone->WorldTransform()});
    return reads;
}

void ExpectSameReads(const std::vector<BoneRead>& actual, const std::vector<BoneRead>& expected,
                     const std::string& where) {
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (size_t i = 0; i < actual.size(); ++i) {
        const std::string what = where + ", bone " + std::to_string(i);
        EXPECT_EQ(Bits(actual[i].appliedRotation), Bits(expected[i].appliedRotation)) << what;
        ExpectSameBits(actual[i].world, expected[i].world, what);
    }
}

struct LazyCase {
    const char* label;
    const char* animation;
    bool loop;
    Touch beforeRefresh;  // after posing, before UpdateWorldTransform
    Touch afterRefresh;   // game code between frames, before the lazy skeleton is read
    // Per frame, when the lazy skeleton is read: 'b' before `afterRefresh`, 'a' after it, '.' not at all.
    const char* reads;
};

// Posed like a component does it frame after frame, a skeleton read only now and then reads exactly
// what one read right after every UpdateWorldTransform read then, even when its poses were changed
// after the refresh and before the read.
TEST(PoseReuse, WorldTransformsReadLateMatchThoseReadAtTheRefresh) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    const std::vector<float> deltas{0.125f, 0.125f, 0, 0.25f, 0.125f, 0, 0, 0.5f, 0.125f};
    const LazyCase cases[] = {
        {"read every frame", "walk", true, NoTouch, NoTouch, "bababbaab"},
        {"read now and then, IK reaching", "shoot", false,
         [](Skeleton& s, int frame) {
             s.SetIkMix("reach", 1);
             s.FindBone("target")->SetLocalPosition({2, frame > 3 ? 1.5f : 1.0f});
         },
         NoTouch, "..b..a..b"},
        {"read only at the end, skeleton moved and flipped", "idle", true,
         [](Skeleton& s, int frame) {
             s.SetPosition({frame > 2 ? 1.5f : 0.0f, 0});
             s.SetFlipX(frame % 3 == 1);
         },
         NoTouch, "........."},
        {"bone turned after the refresh", "walk", true, NoTouch,
         [](Skeleton& s, int frame) { s.FindBone("hand")->SetLocalRotation(frame * 15.0f); }, ".a.b.a.a."},
        {"skeleton moved after the refresh", "walk", true, NoTouch,
         [](Skeleton& s, int frame) {
             s.SetScale({1, frame % 2 ? 2.0f : 1.0f});
             s.SetFlipY(frame % 3 == 0);
         },
         "a..b..a.b"},
        {"target placed in world space after the refresh", "shoot", false,
         [](Skeleton& s, int frame) {
             s.SetIkMix("reach", 1);
             s.SetPosition({0.5f * static_cast<float>(frame), 0});
         },
         [](Skeleton& s, int frame) {
             Bone& target = *s.FindBone("target");
             target.SetLocalPosition(target.WorldToParent({1.0f + 0.25f * static_cast<float>(frame), 2}));
         },
         "a.b.a.a.b"},
        {"IK mix and bend changed after the refresh", "idle", true, NoTouch,
         [](Skeleton& s, int frame) {
             s.SetIkMix("point", frame % 2 ? 1.0f : 0.25f);
             s.FindIkConstraint("reach")->SetMix(frame > 4 ? 1.0f : 0.0f);
             s.FindIkConstraint("reach")->SetBendDirection(frame % 3 ? 1 : -1);
         },
         ".ab..ba.a"},
        {"setup pose and IK by hand after the refresh", "walk", true,
         [](Skeleton& s, int) { s.SetIkMix("point", 0.5f); },
         [](Skeleton& s, int frame) {
             if (frame == 2) s.SetBonesToSetupPose();
             if (frame == 5) s.FindIkConstraint("point")->Apply();
         },
         "..a..a.ab"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(std::string(c.reads).size(), deltas.size()) << c.label;
        Skeleton lazy{data}, eager{data};
        AnimationState lazyState{data}, eagerState{data};
        ASSERT_TRUE(lazyState.SetAnimation(0, c.animation, c.loop)) << c.label;
        eagerState.SetAnimation(0, c.animation, c.loop);
        for (size_t frame = 0; frame < deltas.size(); ++frame) {
            const int f = static_cast<int>(frame);
            auto pose = [&](Skeleton& skeleton, AnimationState& state) {
                state.Update(deltas[frame]);
                skeleton.DropPendingWorldTransform();
                state.Apply(skeleton);
                c.beforeRefresh(skeleton, f);
                skeleton.UpdateWorldTransform();
            };
            pose(eager, eagerState);
            const std::vector<BoneRead> atRefresh = ReadBones(eager);
            c.afterRefresh(eager, f);
            const std::vector<BoneRead> afterTouch = ReadBones(eager);

            pose(lazy, lazyState);
            const std::string where = std::string(c.label) + ", frame " + std::to_string(frame);
            if (c.reads[frame] == 'b') ExpectSameReads(ReadBones(lazy), atRefresh, where + ", before the touch");
            c.afterRefresh(lazy, f);
            if (c.reads[frame] == 'a') ExpectSameReads(ReadBones(lazy), afterTouch, where + ", after the touch");
        }
        ExpectSameReads(ReadBones(lazy), ReadBones(eager), std::string(c.label) + ", at the end");
    }
}

// ---- a bone placed while the refresh is put off ----

struct HeldMoveCase {
    const char* label;
    // Poses the skeleton and puts the refresh off (or not).
    std::function<void(Skeleton&)> pose;
    const char* bone;
    // What follows the move, as the lazy (true) or the eager skeleton gets it; returns what it read.
    std::function<std::vector<BoneRead>(Skeleton&, bool lazy)> then;
};

std::vector<BoneRead> NoRead(Skeleton&, bool) {
    return {};
}

void PoseRootAndPutOffRefresh(Skeleton& s) {
    s.FindBone("root")->SetLocalRotation(30);
    s.FindBone("root")->SetLocalScale({2, 0.5f});
    s.SetPosition({3, -1});
    s.SetFlipX(true);
    s.UpdateWorldTransform();
}

// A bone placed from a world point with the calls that leave the refresh put off reads, everywhere and
// whenever it is read, what the eager WorldToParent and SetLocalPosition give: the refresh put off
// before the move is of the bone where it stood, and a later one of the bone where it was put.
TEST(PoseReuse, BonePlacedLeavingTheRefreshReadsAsOnePlacedEagerly) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    const HeldMoveCase cases[] = {
        {"read at once", PoseRootAndPutOffRefresh, "target", [](Skeleton& s, bool) { return ReadBones(s); }},
        {"posed anew before any read", PoseRootAndPutOffRefresh, "target",
         [](Skeleton& s, bool) {
             s.DropPendingWorldTransform();
             s.FindBone("arm")->SetLocalRotation(45);
             s.UpdateWorldTransform();
             return std::vector<BoneRead>{};
         }},
        {"refreshed again, then read", PoseRootAndPutOffRefresh, "pointer",
         [](Skeleton& s, bool) {
             s.UpdateWorldTransform();
             return ReadBones(s);
         }},
        {"another bone turned before the read", PoseRootAndPutOffRefresh, "target",
         [](Skeleton& s, bool) {
             s.FindBone("hand")->SetLocalRotation(30);
             std::vector<BoneRead> reads = ReadBones(s);
             s.UpdateWorldTransform();
             return reads;
         }},
        {"skeleton moved before the read", PoseRootAndPutOffRefresh, "target",
         [](Skeleton& s, bool) {
             s.SetFlipY(true);
             return ReadBones(s);
         }},
        {"moved twice", PoseRootAndPutOffRefresh, "target",
         [](Skeleton& s, bool lazy) {
             Bone& target = *s.FindBone("target");
             if (lazy) {
                 target.SetLocalPositionLeavingRefresh({-1, 4});
             } else {
                 target.SetLocalPosition({-1, 4});
             }
             std::vector<BoneRead> reads = ReadBones(s);
             s.UpdateWorldTransform();
             return reads;
         }},
        {"IK reaching for the placed target", [](Skeleton& s) {
             s.SetIkMix("reach", 1);
             s.SetIkMix("point", 0.5f);
             PoseRootAndPutOffRefresh(s);
         },
         "target", NoRead},
        {"parent moved by IK", [](Skeleton& s) {
             s.SetIkMix("reach", 1);
             s.FindBone("root")->SetLocalRotation(-20);
             s.UpdateWorldTransform();
         },
         "hand", [](Skeleton& s, bool) { return ReadBones(s); }},
        {"nothing put off", [](Skeleton& s) {
             PoseRootAndPutOffRefresh(s);
             (void)s.FindBone("hand")->WorldTransform();
             s.FindBone("root")->SetLocalRotation(55);  // not refreshed: the parent space is the old one
         },
         "target", NoRead},
        {"root bone", PoseRootAndPutOffRefresh, "root", [](Skeleton& s, bool) { return ReadBones(s); }},
    };
    const Vec2 point{1.25f, -0.75f};
    for (const auto& c : cases) {
        Skeleton lazy{data}, eager{data};
        c.pose(lazy);
        c.pose(eager);
        Bone& lazyBone = *lazy.FindBone(c.bone);
        Bone& eagerBone = *eager.FindBone(c.bone);
        const Vec2 lazyLocal = lazyBone.WorldToParentLeavingRefresh(point);
        const Vec2 eagerLocal = eagerBone.WorldToParent(point);
        EXPECT_EQ(Bits(lazyLocal.x), Bits(eagerLocal.x)) << c.label;
        EXPECT_EQ(Bits(lazyLocal.y), Bits(eagerLocal.y)) << c.label;
        lazyBone.SetLocalPositionLeavingRefresh(lazyLocal);
        eagerBone.SetLocalPosition(eagerLocal);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(lazyBone.LocalPosition()),
                  std::bit_cast<std::uint64_t>(eagerBone.LocalPosition()))
            << c.label;
        ExpectSameReads(c.then(lazy, true), c.then(eager, false), std::string(c.label) + ", after the move");
        ExpectSameBones(lazy, eager, std::string(c.label) + ", at the end");
        // Refreshed once more, both stand where the bone was put.
        lazy.UpdateWorldTransform();
        eager.UpdateWorldTransform();
        ExpectSameBones(lazy, eager, std::string(c.label) + ", refreshed after the end");
    }
}

// ---- timelines whose keys all hold one value ----

BoneTimeline Timeline(std::vector<BoneKey> keys) {
    return BoneTimeline{1, BoneProperty::Translate, std::move(keys)};
}

struct OneValueCase {
    const char* label;
    BoneTimeline timeline;
    bool holdsOneValue;
};

TEST(PoseReuse, TimelineHoldingOneValueEvaluatesLikeItsKeys) {
    const float inf = std::numeric_limits<float>::infinity();
    const OneValueCase cases[] = {
        {"single key", Timeline({{0, {3, -2}}}), true},
        {"equal linear keys", Timeline({{0, {0.1f, 7}}, {0.5f, {0.1f, 7}}, {1, {0.1f, 7}}}), true},
        {"equal stepped keys", Timeline({{0, {1, 1}, CurveType::Stepped}, {1, {1, 1}}}), true},
        {"zeros", Timeline({{0, {0, 0}}, {1, {0, 0}}}), true},
        {"keys that differ", Timeline({{0, {1, 0}}, {1, {2, 0}}}), false},
        {"differ in y only", Timeline({{0, {1, 0}}, {1, {1, 1e-7f}}}), false},
        {"-0 turns into 0 between keys", Timeline({{0, {-0.0f, 1}}, {1, {-0.0f, 1}}}), false},
        {"0 against -0", Timeline({{0, {0, 1}}, {1, {-0.0f, 1}}}), false},
        {"infinite", Timeline({{0, {inf, 1}}, {1, {inf, 1}}}), false},
        {"no keys", Timeline({}), false},
    };
    const float times[] = {-1, 0, 0.25f, 0.5f, 0.75f, 1, 2};
    for (const auto& c : cases) {
        EXPECT_EQ(c.timeline.HoldsOneValue(), c.holdsOneValue) << c.label;
        Animation animation("a", 1);
        animation.AddBoneTimeline(c.timeline);
        const BoneTimeline& added = animation.BoneTimelines().front();
        EXPECT_EQ(added.constant, c.holdsOneValue) << c.label;
        for (float t : times) {
            const Vec2 expected = c.timeline.Evaluate(t);  // not added: evaluated key by key
            const Vec2 actual = added.Evaluate(t);
            EXPECT_EQ(Bits(actual.x), Bits(expected.x)) << c.label << " at " << t;
            EXPECT_EQ(Bits(actual.y), Bits(expected.y)) << c.label << " at " << t;
        }
    }
}

}  // namespace

namespace {

// The wrap into (-180, 180] by the full remainder, as angle differences were always taken.
float AngleDeltaByRemainder(float a, float b) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return delta;
}

TEST(PoseReuse, AngleDeltaSkipsTheRemainderOnlyWhereItChangesNothing) {
    const float pairs[][2] = {{0, 0},      {0, -0.0f},  {-0.0f, 0},  {10, 20},      {20, 10},   {0, 180},
                              {0, -180},   {0, 359.9f}, {0, 360},    {0, -360},     {0, 360.1f}, {0, -719.5f},
                              {90, -270},  {1e7f, -3},  {-540, 540}, {0.1f, 0.3f}, {179.5f, -179.5f}};
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(Bits(AngleDelta(a, b)), Bits(AngleDeltaByRemainder(a, b))) << a << " -> " << b;
    }
    EXPECT_TRUE(std::isnan(AngleDelta(0, std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace

/*
 * Checks how a skeleton turns local bone values into world positions, how IK bends that result,
 * and how skins decide which attachment a slot shows. The tests load a shared rig and build
 * skeletons over it, so a pose set on one skeleton doesn't reach another. In the transform and IK
 * tests, local values or settings change first, then UpdateWorldTransform runs, and only then do
 * world values follow. The skin tests make no such call, because attachments are looked up by slot
 * and name.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/Skeleton.h"

using engine::Vec2;
using namespace engine::anim;

namespace {

// Absolute, and used both for positions in world units and for pointer rotations in degrees.
constexpr float kTolerance = 1e-4f;

// Compares each component on its own, so a failure shows which axis is off. The tables share one
// call site, so `what` has to name the row.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace

// ---- world transforms ----

struct WorldCase {
    const char* label;
    // Changes local values or skeleton settings only. The loop updates the world afterwards, so a
    // pose must not count on current world values.
    std::function<void(Skeleton&)> pose;
    Vec2 hand;     // world position of the hand bone
    Vec2 handTip;  // hand origin plus its length along its x axis
};

// In the setup pose the arm starts at (1, 0), turned 90, and the hand sits 2 along it, at (1, 2).
// The hand is 1 long and also points up, so its tip is (1, 3). The other rows alter part of that
// chain: turning the hand by 90 leaves its origin alone and swings the tip to (0, 2).
TEST(SkeletonWorld, HandFollowsTheHierarchy) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    const WorldCase cases[] = {
        {"setup pose", [](Skeleton&) {}, {1, 2}, {1, 3}},
        {"arm turned to 0", [](Skeleton& s) { s.FindBone("arm")->SetLocalRotation(0); }, {3, 0}, {4, 0}},
        {"hand turned 90", [](Skeleton& s) { s.FindBone("hand")->SetLocalRotation(90); }, {1, 2}, {0, 2}},
        {"arm stretched along its axis",
         [](Skeleton& s) {
             // Scale is inherited: the hand's offset of 2 becomes 4, which puts it at (1, 4), and
             // its length of 1 becomes 2, which puts the tip at (1, 6).
             s.FindBone("arm")->SetLocalScale({2, 1});
         },
         {1, 4},
         {1, 6}},
        {"root moved",
         [](Skeleton& s) {
             s.FindBone("root")->SetLocalPosition({5, 5});
         },
         {6, 7},
         {6, 8}},
        {"skeleton placed",
         [](Skeleton& s) {
             s.SetPosition({-3, 1});
         },
         {-2, 3},
         {-2, 4}},
        {"flipped on x", [](Skeleton& s) { s.SetFlipX(true); }, {-1, 2}, {-1, 3}},
        {"flipped on y", [](Skeleton& s) { s.SetFlipY(true); }, {1, -2}, {1, -3}},
        {"flip x with hand turned",
         [](Skeleton& s) {
             // The flip mirrors the finished pose, rotations included. Unflipped, the turned hand
             // runs from (1, 2) to (0, 2); mirrored, it runs from (-1, 2) to the same tip. A flip
             // that moved origins but not directions would put the tip at (-2, 2).
             s.SetFlipX(true);
             s.FindBone("hand")->SetLocalRotation(90);
         },
         {-1, 2},
         {0, 2}},
        {"skeleton scaled",
         [](Skeleton& s) {
             // Offsets and lengths shrink together, so the hand's (1, 2) becomes (0.5, 1) and its
             // tip is only 0.5 further up.
             s.SetScale({0.5f, 0.5f});
         },
         {0.5f, 1},
         {0.5f, 1.5f}},
    };
    for (const auto& c : cases) {
        // A new skeleton per row keeps one row's pose out of the next.
        Skeleton skeleton(data);
        c.pose(skeleton);
        skeleton.UpdateWorldTransform();
        const Bone* hand = skeleton.FindBone("hand");
        ExpectNear(hand->WorldPosition(), c.hand, std::string(c.label) + ": hand");
        ExpectNear(hand->WorldTip(), c.handTip, std::string(c.label) + ": tip");
    }
}

// Each bone lists the bones whose parent it is, in bone order.
TEST(SkeletonWorld, BonesListTheirChildrenInBoneOrder) {
    Skeleton skeleton(anim_test::LoadRig());
    const struct {
        const char* bone;
        std::vector<std::string> children;
    } cases[] = {{"root", {"arm", "target", "pointer"}}, {"arm", {"hand"}}, {"hand", {}}, {"pointer", {}}};
    for (const auto& c : cases) {
        std::vector<std::string> names;
        // Names are gathered in list order and compared as whole vectors, so a wrong order or an
        // extra child fails just as a missing one does.
        for (const Bone* child : skeleton.FindBone(c.bone)->Children()) names.push_back(child->Name());
        EXPECT_EQ(names, c.children) << c.bone;
    }
}

TEST(SkeletonWorld, SetLocalPositionTakesEffectOnUpdateNow) {
    auto data = anim_test::LoadRig();
    Skeleton skeleton(data);
    Bone* target = skeleton.FindBone("target");
    target->SetLocalPosition({4, 4});
    // Nothing here has called the update yet, so reading (2, 1) also shows that a new skeleton
    // already holds the world values of its setup pose.
    ExpectNear(target->WorldPosition(), {2, 1}, "before the update");
    skeleton.UpdateWorldTransform();
    ExpectNear(target->WorldPosition(), {4, 4}, "after the update");

    // WorldToParent gives what SetLocalPosition needs to put a bone at a world point, flipped or not.
    skeleton.SetFlipX(true);
    skeleton.SetPosition({10, 0});
    // WorldToParent works from the last computed transforms, so the flip and the new position must
    // be in them before a world point is converted.
    skeleton.UpdateWorldTransform();
    Bone* hand = skeleton.FindBone("hand");
    // A local position is expressed in the parent's space, here the arm's, so the point is
    // converted to that space and not to the hand's own.
    hand->SetLocalPosition(hand->WorldToParent({7, 1}));
    skeleton.UpdateWorldTransform();
    ExpectNear(hand->WorldPosition(), {7, 1}, "hand placed in world space");
    ExpectNear(hand->WorldToLocal(hand->LocalToWorld({0.3f, -0.2f})), {0.3f, -0.2f}, "round trip");
}

// Changes a bone, a slot's color and attachment, and an IK mix, then expects a single call to undo
// them. No world update is needed, because the checks read local state.
TEST(SkeletonWorld, SetupPoseRestoresBonesSlotsAndIkMix) {
    auto data = anim_test::LoadRig();
    Skeleton skeleton(data);
    skeleton.FindBone("arm")->SetLocalRotation(-45);
    skeleton.FindSlot("hat")->SetColor(engine::Color::Blue());
    skeleton.SetAttachment("hat", "");
    skeleton.SetIkMix("reach", 1);
    skeleton.SetToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->LocalRotation(), 90);
    EXPECT_EQ(skeleton.FindSlot("hat")->GetColor(), data->FindSlot("hat")->color);
    EXPECT_EQ(skeleton.FindSlot("hat")->AttachmentName(), "hat");
    EXPECT_FLOAT_EQ(skeleton.FindIkConstraint("reach")->Mix(), 0);
}

// ---- IK ----

TEST(SkeletonIk, TwoBonesReachTargetsInRangeAndPointAtOthers) {
    auto data = anim_test::LoadRig();
    struct Case {
        Vec2 target;
        // Flipping moves the shoulder to (-1, 0), so the target (-2, 1) is about 1.41 away and
        // within reach.
        bool flipX;
        // Equals the target when that is in range. The target (10, 0) is 9 units from the
        // shoulder, so the arm straightens towards it and the tip stops at 1 + 2 + 1 = 4 on the x
        // axis.
        Vec2 expectedTip;
    };
    // The arm starts at (1, 0) with lengths 2 and 1: it reaches 1 to 3 units away.
    const Case cases[] = {
        {{2, 1}, false, {2, 1}},         {{1, 2.5f}, false, {1, 2.5f}}, {{-0.5f, 1}, false, {-0.5f, 1}},
        {{3, -1.5f}, false, {3, -1.5f}}, {{10, 0}, false, {4, 0}},      {{-2, 1}, true, {-2, 1}},
    };
    for (const auto& c : cases) {
        Skeleton skeleton(data);
        skeleton.SetFlipX(c.flipX);
        ASSERT_TRUE(skeleton.SetIkMix("reach", 1));
        Bone* target = skeleton.FindBone("target");
        // Brings the flip into the world transforms before WorldToParent uses them; the update
        // after the move then solves the arm for the new target.
        skeleton.UpdateWorldTransform();
        target->SetLocalPosition(target->WorldToParent(c.target));
        skeleton.UpdateWorldTransform();
        // Checked separately so that a misplaced target isn't mistaken for a solver error.
        ExpectNear(target->WorldPosition(), c.target, "target placed");
        ExpectNear(skeleton.FindBone("hand")->WorldTip(), c.expectedTip,
                   "target " + std::to_string(c.target.x) + "," + std::to_string(c.target.y), 1e-3f);
    }
}

TEST(SkeletonIk, BendDirectionPicksTheSideOfTheJoint) {
    auto data = anim_test::LoadRig();
    // Which side of the line shoulder -> target the elbow ends on (cross product sign).
    auto elbowSide = [&](int bend) {
        Skeleton skeleton(data);
        IkConstraint* ik = skeleton.FindIkConstraint("reach");
        ik->SetMix(1);
        ik->SetBendDirection(bend);
        skeleton.UpdateWorldTransform();
        const Vec2 shoulder = skeleton.FindBone("arm")->WorldPosition();
        const Vec2 toTarget = skeleton.FindBone("target")->WorldPosition() - shoulder;
        const Vec2 toElbow = skeleton.FindBone("hand")->WorldPosition() - shoulder;
        // The target lies at (1, 1) from the shoulder, about 1.41 away. With lengths 2 and 1 the
        // elbow sits about 27.9 degrees off that line, so the result is near 1.41 * 2 * 0.468 =
        // 1.32, positive on the counterclockwise side. A straight arm would give 0, which the 0.1
        // limits below reject.
        return toTarget.x * toElbow.y - toTarget.y * toElbow.x;
    };
    EXPECT_GT(elbowSide(1), 0.1f);
    EXPECT_LT(elbowSide(-1), -0.1f);
}

TEST(SkeletonIk, MixBlendsBetweenAnimatedPoseAndTarget) {
    auto data = anim_test::LoadRig();
    auto pointerRotation = [&](float mix) {
        Skeleton skeleton(data);
        skeleton.SetIkMix("point", mix);
        skeleton.UpdateWorldTransform();
        return skeleton.FindBone("pointer")->WorldRotation();
    };
    // The pointer sits at (0, -1) facing along +x; the target at (2, 1) is 45 degrees up from it.
    EXPECT_NEAR(pointerRotation(0), 0, kTolerance);
    EXPECT_NEAR(pointerRotation(1), 45, kTolerance);
    EXPECT_NEAR(pointerRotation(0.5f), 22.5f, kTolerance);

    // The mix never changes the local pose an animation set, only what is drawn from it.
    Skeleton skeleton(data);
    skeleton.SetIkMix("reach", 1);
    skeleton.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->LocalRotation(), 90);
    // The solved angle goes to the applied rotation and the local one stays at 90, so the next
    // update starts from the animated pose and not from the last solution.
    EXPECT_NE(skeleton.FindBone("arm")->AppliedRotation(), 90);
    EXPECT_FALSE(skeleton.SetIkMix("nope", 1));
}

// ---- skins and attachments ----

TEST(SkeletonSkins, DefaultSkinNamedSkinAndFallback) {
    auto data = anim_test::LoadRig();
    Skeleton skeleton(data);
    // These slot pointers are kept across the skin changes, and the paths below change without the
    // attachment being set again.
    Slot* hat = skeleton.FindSlot("hat");
    Slot* body = skeleton.FindSlot("body");
    ASSERT_TRUE(hat->GetAttachment());
    EXPECT_EQ(hat->GetAttachment()->Path(), "Sprites/Rig/hat");
    EXPECT_FALSE(skeleton.FindSlot("flash")->GetAttachment());

    // The slot still shows the name "hat", but changing the skin looks that name up again and
    // finds the red version.
    ASSERT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(hat->GetAttachment()->Path(), "Sprites/Rig/hat_red");
    // "red" has no body: the default skin supplies it.
    ASSERT_TRUE(body->GetAttachment());
    EXPECT_EQ(body->GetAttachment()->Path(), "Sprites/Rig/body");

    // An unknown skin is refused and the current one stays on.
    EXPECT_FALSE(skeleton.SetSkin("blue"));
    EXPECT_EQ(skeleton.GetSkin()->Name(), "red");
    EXPECT_TRUE(skeleton.SetSkin("default"));
    EXPECT_EQ(hat->GetAttachment()->Path(), "Sprites/Rig/hat");
}

TEST(SkeletonSkins, SetAttachmentShowsHidesAndRefusesUnknowns) {
    auto data = anim_test::LoadRig();
    Skeleton skeleton(data);
    Slot* flash = skeleton.FindSlot("flash");
    struct Case {
        const char* slot;
        const char* attachment;
        bool accepted;
        // The rows run in order on one skeleton, so after a refused row this is still what the row
        // before it left. "hat" is refused here although the rig has it, because names are looked
        // up per slot.
        const char* flashShows;  // attachment name on "flash" afterwards
    };
    const Case steps[] = {
        {"flash", "flash", true, "flash"}, {"flash", "nope", false, "flash"},
        {"nope", "flash", false, "flash"}, {"flash", "hat", false, "flash"},
        {"flash", "", true, ""},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(skeleton.SetAttachment(step.slot, step.attachment), step.accepted)
            << step.slot << "/" << step.attachment;
        EXPECT_EQ(flash->AttachmentName(), step.flashShows) << step.slot << "/" << step.attachment;
        // The pointer must agree with the name: it is null once the last row has hidden the slot.
        EXPECT_EQ(flash->GetAttachment() != nullptr, std::string(step.flashShows) == "flash");
    }
}

TEST(SkeletonSkins, RuntimeSkinWithClonedAttachmentLeavesTheDataAlone) {
    auto data = anim_test::LoadRig();
    Skeleton skeleton(data);
    const int hatSlot = data->FindSlotIndex("hat");

    auto equipment = std::make_shared<Skin>("Equipment");
    equipment->AddSkin(*data->FindSkin("red"));
    // Fetched before the new skin is worn, so this is the default skin's hat and not the red one.
    AttachmentPtr original = skeleton.GetAttachment(hatSlot, "hat");
    AttachmentPtr gun = original->CloneWithSprite("Sprites/Weapons/Gun_01", {0, 0, 64, 32}, {2, 1});
    // Replaces the entry that came from "red". Only the new skin's table changes, so "red" still
    // holds its own hat, as checked below.
    equipment->SetAttachment(hatSlot, "hat", gun);
    skeleton.SetSkin(equipment);

    const AttachmentPtr& shown = skeleton.FindSlot("hat")->GetAttachment();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Path(), "Sprites/Weapons/Gun_01");
    EXPECT_EQ(shown->Size(), (Vec2{2, 1}));
    EXPECT_EQ(shown->Offset(), original->Offset());
    EXPECT_EQ(data->FindSkin("red")->GetAttachment(hatSlot, "hat")->Path(), "Sprites/Rig/hat_red");
    EXPECT_EQ(original->Path(), "Sprites/Rig/hat");

    // CopySkin copies the attachments, AddSkin shares them.
    Skin copied("copied"), shared("shared");
    copied.CopySkin(*equipment);
    shared.AddSkin(*equipment);
    EXPECT_NE(copied.GetAttachment(hatSlot, "hat"), gun);
    EXPECT_EQ(shared.GetAttachment(hatSlot, "hat"), gun);
    // One entry, because the gun took over the slot and name of the red hat, and "red" brought
    // nothing else.
    EXPECT_EQ(copied.Entries().size(), 1u);
    // Setting null removes the entry instead of storing an empty one. It comes last because the
    // copies above need the gun still in place.
    equipment->SetAttachment(hatSlot, "hat", nullptr);
    EXPECT_TRUE(equipment->Empty());
}

// Animations show the same attachment name frame after frame; after an edit of the skin the name finds
// what the skin now holds under it.
TEST(SkeletonSkins, SameNameShownAgainFindsWhatTheEditedSkinHolds) {
    auto data = anim_test::LoadRig();
    Skeleton skeleton(data);
    const int hatSlot = data->FindSlotIndex("hat");
    auto equipment = std::make_shared<Skin>("Equipment");
    skeleton.SetSkin(equipment);
    const AttachmentPtr gun = skeleton.GetAttachment(hatSlot, "hat")->CloneWithSprite("Sprites/Weapons/Gun_01");
    struct Step {
        const char* label;
        std::function<void()> edit;
        const char* shownPath;
    };
    // The skin is worn while still empty and the steps build on each other, so the order matters.
    // Whenever the skin has no entry for the hat, the default skin supplies it.
    const Step steps[] = {
        {"no edit", [] {}, "Sprites/Rig/hat"},
        {"entry set", [&] { equipment->SetAttachment(hatSlot, "hat", gun); }, "Sprites/Weapons/Gun_01"},
        {"no edit since", [] {}, "Sprites/Weapons/Gun_01"},
        {"entry removed", [&] { equipment->RemoveAttachment(hatSlot, "hat"); }, "Sprites/Rig/hat"},
        {"skin added", [&] { equipment->AddSkin(*data->FindSkin("red")); }, "Sprites/Rig/hat_red"},
        {"skin cleared", [&] { equipment->Clear(); }, "Sprites/Rig/hat"},
    };
    for (const Step& step : steps) {
        step.edit();
        // The name is the same at each step, so returning early on an unchanged name would leave a
        // stale attachment, such as the gun after its entry was removed.
        ASSERT_TRUE(skeleton.SetSlotAttachment(hatSlot, "hat")) << step.label;
        const AttachmentPtr& shown = skeleton.FindSlot("hat")->GetAttachment();
        ASSERT_TRUE(shown) << step.label;
        EXPECT_EQ(shown->Path(), step.shownPath) << step.label;
    }
}

TEST(SkeletonSkins, AttachmentCornersFollowTheBone) {
    auto data = anim_test::LoadRig();
    Skeleton skeleton(data);
    Slot* hat = skeleton.FindSlot("hat");
    Vec2 corners[4];
    // The hat is 1 x 0.5, centred 0.5 along the hand, whose x axis points up from (1, 2).
    hat->GetAttachment()->ComputeWorldVertices(hat->GetBone(), corners);
    // Local x runs from 0 to 1 and local y from -0.25 to 0.25. The hand's y axis points along
    // world -x, so the local corner (0, -0.25) lands at (1.25, 2), and the rest follow
    // counterclockwise.
    const Vec2 expected[4] = {{1.25f, 2}, {1.25f, 3}, {0.75f, 3}, {0.75f, 2}};
    for (int i = 0; i < 4; ++i) ExpectNear(corners[i], expected[i], "corner " + std::to_string(i));
}

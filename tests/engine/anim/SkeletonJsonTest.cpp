/*
 * Checks how skeleton JSON is turned into skeleton data and how bad input is refused. Texts go
 * through SkeletonJson::Parse together with a name for error messages, files through ReadFile, and
 * asset names through LoadResource, which shares what it has loaded. Valid documents are checked
 * down to single fields and fallbacks; broken ones come from a table that pairs a small document,
 * put together by Doc, with the error it must give. Failed loads give a null result, so tests
 * assert on the result before reading from it. The cache and the assets path are shared by the
 * process, so tests of LoadResource set up both first.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Paths.h"

using namespace engine::anim;

TEST(SkeletonJson, ReadsEveryPartOfTheRig) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Name(), "rig");
    ASSERT_EQ(data->Bones().size(), 5u);
    const BoneData* hand = data->FindBone("hand");
    ASSERT_TRUE(hand);
    // Parents are kept as indices into the bone list, not as names or pointers, so the comparison
    // goes through the index lookup.
    EXPECT_EQ(hand->parentIndex, data->FindBoneIndex("arm"));
    EXPECT_FLOAT_EQ(hand->length, 1);
    EXPECT_FLOAT_EQ(data->FindBone("arm")->rotation, 90);

    const SlotData* hat = data->FindSlot("hat");
    ASSERT_TRUE(hat);
    // A slot's index is its place in the slot list. Skins use it as part of their key, as the
    // "red" lookup below does.
    EXPECT_EQ(hat->index, 1);
    EXPECT_EQ(hat->attachmentName, "hat");
    EXPECT_FLOAT_EQ(hat->color.r, 1);
    // The colour is compared as a fraction of 255, so the tolerance only has to cover float
    // rounding.
    EXPECT_NEAR(hat->color.a, 128 / 255.0f, 1e-6);
    // An empty name stands for a slot that shows nothing in the setup pose.
    EXPECT_TRUE(data->FindSlot("flash")->attachmentName.empty());

    ASSERT_EQ(data->IkConstraints().size(), 2u);
    const auto& reach = data->IkConstraints()[0];
    // Order matters in a two-bone constraint: the parent comes first and its child second.
    EXPECT_EQ(reach.boneIndices, (std::vector<int>{1, 2}));
    EXPECT_EQ(reach.targetIndex, data->FindBoneIndex("target"));
    EXPECT_EQ(reach.bendDirection, 1);

    ASSERT_TRUE(data->DefaultSkin());
    auto red = data->FindSkin("red");
    ASSERT_TRUE(red);
    // Attachments are found by slot index and name together. The red skin answers to the same name
    // "hat" but with an image path of its own, which is how changing the skin changes the look.
    auto redHat = red->GetAttachment(hat->index, "hat");
    ASSERT_TRUE(redHat);
    EXPECT_EQ(redHat->Path(), "Sprites/Rig/hat_red");
    EXPECT_EQ(redHat->Size(), (engine::Vec2{1, 0.5f}));
    EXPECT_EQ(redHat->Offset(), (engine::Vec2{0.5f, 0}));
}

TEST(SkeletonJson, AnimationsTakeDurationsAndEventValues) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    const Animation* shoot = data->FindAnimation("shoot");
    ASSERT_TRUE(shoot);
    EXPECT_FLOAT_EQ(shoot->Duration(), 1);
    // Fatal, because the entries are read by index below.
    ASSERT_EQ(shoot->Events().size(), 3u);
    // A key's own value wins; otherwise the declared event's value applies.
    EXPECT_EQ(shoot->Events()[0].intValue, 3);
    EXPECT_FLOAT_EQ(shoot->Events()[0].floatValue, 0.5f);
    EXPECT_EQ(shoot->Events()[0].stringValue, "bang");
    // This key differs from the first one's 3, so the two checks together tell a key's value from
    // a declared one.
    EXPECT_EQ(shoot->Events()[2].intValue, 7);
    // Without "duration" the last key decides.
    EXPECT_FLOAT_EQ(data->FindAnimation("swing")->Duration(), 1);
    EXPECT_FALSE(data->HasAnimation("run"));
}

// One row of the table of documents that must be refused. The label becomes part of the test's
// name, so it has to be unique and made of letters, digits and underscores only.
struct BrokenCase {
    const char* label;
    std::string json;
    std::string expected;  // part of the error text, after the file name
};

// A valid skeleton with one part replaced, so each case breaks exactly one rule.
std::string Doc(const std::string& bones, const std::string& rest = "") {
    // The second argument is a run of further members without a leading comma; the comma is added
    // only when there are some. Doc("[]") gives {"bones": []}, while a slots member would follow
    // as {"bones": [], "slots": ...}.
    return "{\"bones\": " + bones + (rest.empty() ? "" : ", " + rest) + "}";
}
// A chain of three, root, a, b, with indices 0, 1, 2. The constraint cases lean on its shape: root
// and b are not parent and child, and b lies below a.
const std::string kBones =
    R"([{"name": "root"}, {"name": "a", "parent": "root"}, {"name": "b", "parent": "a"}])";
// One slot, "s", at index 0. It is written as a bare member so that skins or animations can be
// appended after a comma.
const std::string kSlots = R"("slots": [{"name": "s", "bone": "b"}])";

// Carries no state of its own; it only gives the table's rows a suite to run in.
class SkeletonJsonRejects : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SkeletonJsonRejects, NamesTheFileAndTheField) {
    const BrokenCase& c = GetParam();
    std::string error;
    auto data = SkeletonJson::Parse(c.json, "test.json", &error);
    EXPECT_FALSE(data);
    // Searching backwards from position 0 can only match at the very start, so this demands that
    // the message begins with the name given to Parse.
    EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
    // Looks for a part of the text, so the wording after it may change without breaking the case.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "error was: " << error;
}

// Rows run from the whole document down through bones, slots, constraints, skins and animations to
// single fields. The expected text spells out the path to the fault, with array places in
// brackets: in "KeysOutOfOrder" the times are 1 and 0.5, and the second key, rotate[1], is named.
// "ParentAfterChild" reports an unknown bone since a parent must be listed before its children.
// "NumberTooLarge" holds a number beyond the range of a double, which counts as invalid JSON. A
// new row should break one rule only, or it may stop at a different error.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonJsonRejects,
    ::testing::Values(
        BrokenCase{"NotJson", "{bones", "not valid JSON"},
        BrokenCase{"NumberTooLarge", "[1E400]", "not valid JSON"},
        BrokenCase{"NotAnObject", "[]", "(document): expected an object"},
        BrokenCase{"UnknownTopLevel", Doc(kBones, R"("bonez": [])"), "bonez: unknown member"},
        BrokenCase{"NoBones", "{}", "bones: missing"},
        BrokenCase{"EmptyBones", Doc("[]"), "bones: a skeleton needs at least one bone"},
        BrokenCase{"BoneWithoutName", Doc(R"([{"x": 1}])"), "bones[0].name: missing"},
        BrokenCase{"DuplicateBone", Doc(R"([{"name": "r"}, {"name": "r"}])"),
                   "bones[1].name: duplicate bone"},
        BrokenCase{"UnknownParent", Doc(R"([{"name": "r"}, {"name": "a", "parent": "nope"}])"),
                   "bones[1].parent: unknown bone 'nope'"},
        BrokenCase{"ParentAfterChild", Doc(R"([{"name": "a", "parent": "r"}, {"name": "r"}])"),
                   "bones[0].parent: unknown bone 'r'"},
        BrokenCase{"NegativeLength", Doc(R"([{"name": "r", "length": -1}])"),
                   "bones[0].length: must not be negative"},
        BrokenCase{"TextForNumber", Doc(R"([{"name": "r", "x": "1"}])"), "bones[0].x: expected a number"},
        BrokenCase{"MisspeltMember", Doc(R"([{"name": "r", "rotaton": 5}])"),
                   "bones[0].rotaton: unknown member"},
        BrokenCase{"SlotOnUnknownBone", Doc(kBones, R"("slots": [{"name": "s", "bone": "x"}])"),
                   "slots[0].bone: unknown bone 'x'"},
        BrokenCase{"SlotWithoutBone", Doc(kBones, R"("slots": [{"name": "s"}])"), "slots[0].bone: missing"},
        BrokenCase{"BadColour", Doc(kBones, R"("slots": [{"name": "s", "bone": "a", "color": "red"}])"),
                   "slots[0].color: bad colour 'red'"},
        BrokenCase{"IkThreeBones",
                   Doc(kBones, R"("ik": [{"name": "k", "bones": ["root", "a", "b"], "target": "b"}])"),
                   "ik[0].bones: expected one or two bones"},
        BrokenCase{"IkNotParentAndChild",
                   Doc(kBones, R"("ik": [{"name": "k", "bones": ["root", "b"], "target": "a"}])"),
                   "ik[0].bones[1]: the second bone must be a child of the first"},
        BrokenCase{"IkTargetBelowChain",
                   Doc(kBones, R"("ik": [{"name": "k", "bones": ["a"], "target": "b"}])"),
                   "ik[0].target: the target must not be a constrained bone or below one"},
        BrokenCase{"IkMixAboveOne",
                   Doc(kBones, R"("ik": [{"name": "k", "bones": ["b"], "target": "root", "mix": 2}])"),
                   "ik[0].mix: must be between 0 and 1"},
        BrokenCase{"IkBendZero",
                   Doc(kBones, R"("ik": [{"name": "k", "bones": ["b"], "target": "root", "bend": 0}])"),
                   "ik[0].bend: must be 1 or -1"},
        BrokenCase{"SkinUnknownSlot", Doc(kBones, kSlots + R"(, "skins": {"default": {"x": {}}})"),
                   "skins.default.x: unknown slot 'x'"},
        BrokenCase{"AttachmentWithoutWidth",
                   Doc(kBones, kSlots + R"(, "skins": {"default": {"s": {"a": {"height": 1}}}})"),
                   "skins.default.s.a.width: missing"},
        BrokenCase{"AttachmentZeroHeight",
                   Doc(kBones, kSlots + R"(, "skins": {"default": {"s": {"a": {"width": 1, "height": 0}}}})"),
                   "skins.default.s.a.height: must be above 0"},
        BrokenCase{
            "BadRegion",
            Doc(kBones,
                kSlots +
                    R"(, "skins": {"d": {"s": {"a": {"width": 1, "height": 1, "region": [0, 0, -4, 4]}}}})"),
            "skins.d.s.a.region: expected [x, y, width, height]"},
        BrokenCase{"AnimationOnUnknownBone", Doc(kBones, R"("animations": {"run": {"bones": {"leg": {}}}})"),
                   "animations.run.bones.leg: unknown bone 'leg'"},
        BrokenCase{"UnknownTimelineKind",
                   Doc(kBones, R"("animations": {"run": {"bones": {"a": {"shear": []}}}})"),
                   "animations.run.bones.a.shear: unknown member"},
        BrokenCase{"EmptyTimeline", Doc(kBones, R"("animations": {"run": {"bones": {"a": {"rotate": []}}}})"),
                   "animations.run.bones.a.rotate: a timeline needs at least one key"},
        BrokenCase{
            "KeysOutOfOrder",
            Doc(kBones,
                R"("animations": {"run": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"),
            "animations.run.bones.a.rotate[1].time: keys must be in ascending time"},
        BrokenCase{"KeyWithoutTime",
                   Doc(kBones, R"("animations": {"run": {"bones": {"a": {"scale": [{"x": 2}]}}}})"),
                   "animations.run.bones.a.scale[0].time: missing"},
        BrokenCase{
            "UnknownCurve",
            Doc(kBones,
                R"("animations": {"run": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bezier"}]}}}})"),
            "animations.run.bones.a.rotate[0].curve: expected \"linear\" or \"stepped\""},
        BrokenCase{"UndeclaredEvent",
                   Doc(kBones, R"("animations": {"run": {"events": [{"time": 0, "name": "boom"}]}})"),
                   "animations.run.events[0].name: undeclared event 'boom'"},
        BrokenCase{
            "DurationShorterThanKeys",
            Doc(kBones,
                R"("animations": {"run": {"duration": 0.5, "bones": {"a": {"rotate": [{"time": 1}]}}}})"),
            "animations.run.duration: is shorter than the animation's last key"},
        BrokenCase{"SlotTimelineOnUnknownSlot", Doc(kBones, R"("animations": {"run": {"slots": {"s": {}}}})"),
                   "animations.run.slots.s: unknown slot 's'"},
        // Each field of a key, an attachment or a timeline set is read from the walk that checks its
        // members: a field in the wrong place or of the wrong kind must still be named.
        BrokenCase{"MisspeltKeyMember",
                   Doc(kBones, R"("animations": {"run": {"bones": {"a": {"rotate": [{"time": 0, "angel": 5}]}}}})"),
                   "animations.run.bones.a.rotate[0].angel: unknown member"},
        BrokenCase{"TranslateKeyTextForNumber",
                   Doc(kBones, R"("animations": {"run": {"bones": {"a": {"translate": [{"time": 0, "y": "2"}]}}}})"),
                   "animations.run.bones.a.translate[0].y: expected a number"},
        BrokenCase{"CurveNotText",
                   Doc(kBones, R"("animations": {"run": {"bones": {"a": {"rotate": [{"time": 0, "curve": 1}]}}}})"),
                   "animations.run.bones.a.rotate[0].curve: expected a string"},
        BrokenCase{"ColourKeyWithoutColour",
                   Doc(kBones, kSlots + R"(, "animations": {"run": {"slots": {"s": {"color": [{"time": 0}]}}}})"),
                   "animations.run.slots.s.color[0].color: missing"},
        BrokenCase{"UnknownSlotTimelineKind",
                   Doc(kBones, kSlots + R"(, "animations": {"run": {"slots": {"s": {"tint": []}}}})"),
                   "animations.run.slots.s.tint: unknown member"},
        BrokenCase{"AttachmentTextForWidth",
                   Doc(kBones, kSlots + R"(, "skins": {"default": {"s": {"a": {"width": "1", "height": 1}}}})"),
                   "skins.default.s.a.width: expected a number"},
        BrokenCase{"AttachmentMisspeltMember",
                   Doc(kBones, kSlots + R"(, "skins": {"default": {"s": {"a": {"width": 1, "height": 1, "sclaeX": 2}}}})"),
                   "skins.default.s.a.sclaeX: unknown member"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.label); });

// Every field of a key and of an attachment reaches its own place, and an absent one its fallback.
TEST(SkeletonJson, KeyAndAttachmentFieldsLandInTheirPlaces) {
    // The values differ from one another wherever possible, so two swapped fields show up. Some
    // fields are left out on purpose (x of the translate key, y of the scale key, several curves)
    // to bring out the fallbacks, and the scale key puts x before time to show that member order
    // does not matter.
    const std::string json = Doc(kBones, kSlots + R"(,
        "skins": {"default": {"s": {"a": {"path": "Sprites/p", "x": 1, "y": 2, "rotation": 30, "width": 3,
                                          "height": 4, "scaleX": 5, "scaleY": 6, "color": "ff000080",
                                          "region": [7, 8, 9, 10]}}}},
        "animations": {"run": {
            "bones": {"a": {"rotate": [{"time": 0.5, "angle": 45, "curve": "stepped"}],
                            "translate": [{"time": 0, "y": 2}],
                            "scale": [{"x": 3, "time": 1}]}},
            "slots": {"s": {"attachment": [{"time": 0, "name": null}, {"time": 0.25, "name": "a"}],
                            "color": [{"time": 0.75, "color": "1A8Fc0", "curve": "stepped"}]}}}})");
    std::string error;
    auto data = SkeletonJson::Parse(json, "test.json", &error);
    // Prints the parser's message when the document is refused, which is quicker to act on than a
    // null pointer.
    ASSERT_TRUE(data) << error;
    // Slot "s" is the only slot, hence index 0.
    auto attachment = data->DefaultSkin()->GetAttachment(0, "a");
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->Path(), "Sprites/p");
    EXPECT_EQ(attachment->Offset(), (engine::Vec2{1, 2}));
    EXPECT_FLOAT_EQ(attachment->Rotation(), 30);
    EXPECT_EQ(attachment->Size(), (engine::Vec2{3, 4}));
    EXPECT_EQ(attachment->Scale(), (engine::Vec2{5, 6}));
    EXPECT_FLOAT_EQ(attachment->Tint().r, 1);
    // Eight hex digits carry alpha in the last pair: 80 is 128 of 255.
    EXPECT_NEAR(attachment->Tint().a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(attachment->Region(), (engine::Rect{7, 8, 9, 10}));

    const Animation* run = data->FindAnimation("run");
    ASSERT_TRUE(run);
    ASSERT_EQ(run->BoneTimelines().size(), 3u);
    // Timelines are read by position below: rotate, translate, scale, the order in which the text
    // lists them.
    const BoneKey& rotate = run->BoneTimelines()[0].keys[0];
    EXPECT_EQ(run->BoneTimelines()[0].property, BoneProperty::Rotate);
    EXPECT_FLOAT_EQ(rotate.time, 0.5f);
    // A rotate key has a single number; it is kept in x and y stays 0.
    EXPECT_EQ(rotate.value, (engine::Vec2{45, 0}));
    EXPECT_EQ(rotate.curve, CurveType::Stepped);
    // The key gives only y, so x falls back to 0, meaning no shift on that axis.
    EXPECT_EQ(run->BoneTimelines()[1].keys[0].value, (engine::Vec2{0, 2}));
    // A key without a "curve" member is linear.
    EXPECT_EQ(run->BoneTimelines()[1].keys[0].curve, CurveType::Linear);
    EXPECT_EQ(run->BoneTimelines()[2].property, BoneProperty::Scale);
    // The missing y falls back to 1 and not 0 here, since a scale of 0 would flatten the bone.
    EXPECT_EQ(run->BoneTimelines()[2].keys[0].value, (engine::Vec2{3, 1}));
    EXPECT_FLOAT_EQ(run->BoneTimelines()[2].keys[0].time, 1);

    ASSERT_EQ(run->AttachmentTimelines().size(), 1u);
    const auto& shown = run->AttachmentTimelines()[0].keys;
    ASSERT_EQ(shown.size(), 2u);
    // A null name in the file becomes an empty string, the same mark that a slot without an
    // attachment carries.
    EXPECT_TRUE(shown[0].name.empty());
    EXPECT_EQ(shown[1].name, "a");
    EXPECT_FLOAT_EQ(shown[1].time, 0.25f);
    ASSERT_EQ(run->ColorTimelines().size(), 1u);
    const ColorKey& tint = run->ColorTimelines()[0].keys[0];
    EXPECT_FLOAT_EQ(tint.time, 0.75f);
    // The text "1A8Fc0" mixes upper and lower case, and both must be read as the same hex digits.
    EXPECT_FLOAT_EQ(tint.color.r, 0x1a / 255.0f);
    EXPECT_FLOAT_EQ(tint.color.g, 0x8f / 255.0f);
    EXPECT_FLOAT_EQ(tint.color.b, 0xc0 / 255.0f);
    // Six hex digits have no alpha pair, so the colour is opaque.
    EXPECT_FLOAT_EQ(tint.color.a, 1);
    EXPECT_EQ(tint.curve, CurveType::Stepped);
    // No duration is given, so the latest key of any timeline decides: of 0.5, 0, 1, 0, 0.25 and
    // 0.75 that is the scale key at 1.
    EXPECT_FLOAT_EQ(run->Duration(), 1);
}

TEST(SkeletonJson, MissingFileIsAnErrorNamingThePath) {
    std::string error;
    // The error string is filled by the same call that returns null, so it can be checked straight
    // after.
    EXPECT_FALSE(SkeletonJson::ReadFile("/nonexistent/dir/Hero.json", &error));
    EXPECT_NE(error.find("/nonexistent/dir/Hero.json"), std::string::npos) << error;
}

TEST(SkeletonJson, ReadsAFileFromDisk) {
    const auto path = std::filesystem::temp_directory_path() / "anim_rig_test.json";
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before it is read back.
    std::ofstream(path) << anim_test::kRigJson;
    auto data = SkeletonJson::ReadFile(path.string());
    // Done before the assertion, which would otherwise leave the file behind when the load fails.
    std::filesystem::remove(path);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->HasAnimation("shoot"));
}

// The shipped demo must load and behave: a walking humanoid whose "fire" animation raises "fire".
TEST(SkeletonJson, DemoHumanoidLoadsFromAssetsAndIsShared) {
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    // Drops what earlier tests may have loaded, so the first load below really reads the asset.
    SkeletonJson::ClearCache();
    auto data = SkeletonJson::LoadResource("Anim/DemoHumanoid");
    ASSERT_TRUE(data);
    // Compares pointers: the second request must return the very same data and not an equal copy.
    EXPECT_EQ(SkeletonJson::LoadResource("Anim/DemoHumanoid"), data);
    for (const char* name : {"walk", "idle", "fire"}) EXPECT_TRUE(data->HasAnimation(name)) << name;
    for (const char* bone : {"fire_point", "gun_direct", "Aim_root", "Aim_target"}) {
        EXPECT_TRUE(data->FindBone(bone)) << bone;
    }
    // An index of 0 is a valid find, so the check is for 0 or more.
    EXPECT_GE(data->FindIkConstraintIndex("Aim_target"), 0);
    EXPECT_TRUE(data->FindSkin("skin_1"));

    // The skeleton and the animation state are built on the same data; the one holds the pose, the
    // other the running tracks.
    Skeleton skeleton(data);
    AnimationState state(data);
    int fires = 0;
    // Counts calls through a reference to the local, so the state must not be stepped once that
    // local is out of scope.
    state.AddEventListener("fire", [&](TrackEntry&, const Event&) { ++fires; });
    state.SetAnimation(0, "fire", false);
    // Thirty frames of 1/60 s cover half a second, enough for the event to come up and for many
    // further frames in which it must not come up again.
    for (int frame = 0; frame < 30; ++frame) {
        // The order matters: Update moves the track's time on, Apply writes the pose for that time
        // into the bones, and UpdateWorldTransform works out world positions from that pose.
        state.Update(1 / 60.0f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    EXPECT_EQ(fires, 1);
    // An unknown name gives null, as a missing file does in ReadFile.
    EXPECT_FALSE(SkeletonJson::LoadResource("Anim/NoSuchSkeleton"));
}

TEST(SkeletonJson, RefusesResourcePathsOutsideTheAssets) {
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    SkeletonJson::ClearCache();
    // Covers a path that climbs out at once, an absolute one, and one that starts in a real
    // subfolder and climbs out later. In the third, "Anim/.." only returns to the assets root and
    // the next ".." leaves it, so looking at the start of the path would not be enough.
    for (const char* path :
         {"../assets/Anim/DemoHumanoid", "/etc/passwd", "Anim/../../assets/Anim/DemoHumanoid"}) {
        EXPECT_FALSE(SkeletonJson::LoadResource(path)) << path;
    }
}

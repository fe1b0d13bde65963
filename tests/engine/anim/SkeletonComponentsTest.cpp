/*
 * Checks the skeleton components from creation, through the frame loop, to the quads that reach
 * the render device. The fixture resets the engine, registers the component types and installs a
 * recording device. A test then builds objects with FromTemplate (JSON fields) or WithRig (the
 * small test rig), steps time with Engine::Frame, and reads track times, bone poses or the
 * recorded vertices. The engine, the sprite device and the forced-clock switches are shared by the
 * whole process, so what a test changes there has to be put back. Expected corners of world
 * skeletons go through the same Camera function that is handed to Draw.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Paths.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace engine::anim;

namespace {

// Keeps the corners of every quad it is asked to draw.
class RecordingDevice : public NullRenderDevice {
public:
    // One call is taken to be one quad: six indices make two triangles over its corners. The
    // checks sit here so that they run for every draw in every test, and an untextured draw fails
    // whichever test caused it.
    void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       TextureId texture) override {
        // The span only views the caller's vertices, so they are copied to stay readable after the
        // call returns.
        quads.emplace_back(vertices.begin(), vertices.end());
        textures.push_back(texture);
        EXPECT_EQ(indices.size(), 6u);
        EXPECT_NE(texture, kNoTexture);
        NullRenderDevice::FillTriangles(vertices, indices, texture);
    }
    // Grows in step with textures: entry i of both belongs to the same call. For an attachment
    // that is not rotated, the corners run bottom-left, bottom-right, top-right, top-left in
    // skeleton space.
    std::vector<std::vector<Vertex>> quads;
    std::vector<TextureId> textures;
};

// Puts the world origin at pixel (640, 360), makes one unit 100 pixels and turns y downwards:
// world (3, -0.5) becomes (940, 410).
Vec2 Camera(Vec2 world) {
    return {640 + world.x * 100, 360 - world.y * 100};
}

class SkeletonComponents : public ::testing::Test {
protected:
    // The assets path has to be set before anything is loaded, and the cache is emptied so that
    // skeleton files are read under that path. Registration must come before FromTemplate, which
    // names its component type by string.
    void SetUp() override {
        Engine::Instance().Reset();
        SetAssetsPath(GAME_ASSETS_DIR);
        SkeletonJson::ClearCache();
        RegisterSkeletonComponents();
        Sprite::SetDevice(&m_Device);
    }
    // The device is a member and dies with the fixture, so Sprite must not keep its pointer.
    // Resetting the engine first means the test's objects go while the device is still installed.
    void TearDown() override {
        Engine::Instance().Reset();
        Sprite::SetDevice(nullptr);
    }

    // Goes the way a shipped template would: JSON document, ObjectTemplate, then an instance. The
    // document holds exactly one component, and a type or field name reaches it unchecked, so
    // spelling matters.
    GameObject* FromTemplate(const std::string& type, const nlohmann::json& fields) {
        // The extra pair of braces around the type and fields makes "components" an array with one
        // object in it.
        nlohmann::json doc = {{"name", "Thing"}, {"components", {{{"type", type}, {"fields", fields}}}}};
        auto tmpl = ObjectTemplate::FromJson(doc, "test template");
        // EXPECT and not ASSERT, because the fatal form returns without a value and so only
        // compiles in a void function.
        EXPECT_TRUE(tmpl);
        return Instantiate(tmpl);
    }
    // Skips templates and asset files: the rig is handed over directly, so expected corners can be
    // worked out from its 2 x 1 body. The caller gets a plain pointer that it must not delete,
    // since the object belongs to the engine.
    template <typename T>
    T* WithRig(Vec3 position, Vec3 scale = {1, 1, 1}) {
        GameObject* object = GameObject::Create("Rig");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetLocalScale(scale);
        T* component = object->AddComponent<T>();
        component->SetSkeletonData(anim_test::LoadRig());
        return component;
    }

    RecordingDevice m_Device;
};

// Allows 0.001 per axis for float rounding in the transforms. The label is needed because a
// failure is reported at this place and not at the caller's line.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

}  // namespace

TEST_F(SkeletonComponents, TemplateFieldsBuildTheSkeletonAndItFollowsGameTime) {
    GameObject* object = FromTemplate("SkeletonAnimation", {{"skeletonData", "Anim/DemoHumanoid"},
                                                            {"initialSkin", "skin_1"},
                                                            {"initialAnimation", "walk"},
                                                            {"loop", true},
                                                            {"timeScale", 2},
                                                            {"sortingOrder", 100}});
    ASSERT_TRUE(object);
    auto* animation = object->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(animation);
    ASSERT_TRUE(animation->IsValid());
    EXPECT_EQ(animation->GetSkeleton()->GetSkin()->Name(), "skin_1");
    EXPECT_EQ(animation->SortingOrder(), 100);
    TrackEntryPtr walk = animation->GetAnimationState()->GetCurrent(0);
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->AnimationName(), "walk");
    EXPECT_TRUE(walk->Loop());

    // The advance is measured from here, so the check does not depend on where the track starts.
    const float before = walk->TrackTime();
    for (int i = 0; i < 5; ++i) Engine::Instance().Frame(0.02f);
    // Five frames of 0.02 s are 0.1 s of game time, and the template's timeScale of 2 doubles that
    // to 0.2 s of track time.
    EXPECT_NEAR(walk->TrackTime() - before, 5 * 0.02f * 2, 1e-4);

    // SkeletonGraphic must offer the same template fields as well as its own. Looking them up in
    // the registry checks the names without building an object.
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find("SkeletonGraphic");
    ASSERT_TRUE(info);
    for (const char* field : {"skeletonData", "initialSkin", "initialAnimation", "loop", "timeScale",
                              "unscaledTime", "sortingOrder", "color", "pixelsPerUnit"}) {
        EXPECT_TRUE(info->FindField(field)) << field;
    }
}

TEST_F(SkeletonComponents, GamePauseFreezesWorldSkeletonsUnlessUnscaled) {
    auto* scaled = FromTemplate("SkeletonAnimation",
                                {{"skeletonData", "Anim/DemoHumanoid"}, {"initialAnimation", "idle"}})
                       ->GetComponent<SkeletonAnimation>();
    // Differs from the first skeleton in type too, so this also shows that SkeletonGraphic is
    // advanced by the frame loop.
    auto* unscaled = FromTemplate("SkeletonGraphic", {{"skeletonData", "Anim/DemoHumanoid"},
                                                      {"initialAnimation", "idle"},
                                                      {"unscaledTime", true}})
                         ->GetComponent<SkeletonGraphic>();
    Engine::Instance().Frame(0.02f);
    // Set only after one normal frame, so both tracks are already running when game time stops.
    Time::SetTimeScale(0);
    const float scaledBefore = scaled->GetAnimationState()->GetCurrent(0)->TrackTime();
    const float unscaledBefore = unscaled->GetAnimationState()->GetCurrent(0)->TrackTime();
    for (int i = 0; i < 10; ++i) Engine::Instance().Frame(0.02f);
    EXPECT_FLOAT_EQ(scaled->GetAnimationState()->GetCurrent(0)->TrackTime(), scaledBefore);
    // Ten frames of 0.02 s of real time make 0.2 s, although the time scale is 0.
    EXPECT_NEAR(unscaled->GetAnimationState()->GetCurrent(0)->TrackTime() - unscaledBefore, 0.2f, 1e-4);
}

// Slow motion: the switches override every skeleton's own choice until they are turned off again.
TEST_F(SkeletonComponents, GlobalTimeSwitchesOverrideEachSkeletonsOwnClock) {
    auto* scaled = FromTemplate("SkeletonAnimation",
                                {{"skeletonData", "Anim/DemoHumanoid"}, {"initialAnimation", "idle"}})
                       ->GetComponent<SkeletonAnimation>();
    auto* unscaled = FromTemplate("SkeletonAnimation", {{"skeletonData", "Anim/DemoHumanoid"},
                                                        {"initialAnimation", "idle"},
                                                        {"unscaledTime", true}})
                         ->GetComponent<SkeletonAnimation>();
    Engine::Instance().Frame(0.02f);
    Time::SetTimeScale(0.25f);
    struct Case {
        bool forceUnscaled, forceScaled;
        float scaledAdvance, unscaledAdvance;  // over ten frames of 0.02 s
    };
    // Ten frames are 0.2 s of real time and, at a time scale of 0.25, 0.05 s of game time. The
    // first row has both switches off, so each skeleton follows its own setting; in the others
    // both must advance alike.
    const Case cases[] = {
        {false, false, 0.05f, 0.2f},
        {true, false, 0.2f, 0.2f},
        {false, true, 0.05f, 0.05f},
        {true, true, 0.2f, 0.2f},  // unscaled wins
    };
    for (const Case& c : cases) {
        SkeletonComponent::SetForceUnscaledTime(c.forceUnscaled);
        SkeletonComponent::SetForceScaledTime(c.forceScaled);
        // Read afresh for each case, because the tracks run on from one case to the next and only
        // the difference is compared.
        const float scaledBefore = scaled->GetAnimationState()->GetCurrent(0)->TrackTime();
        const float unscaledBefore = unscaled->GetAnimationState()->GetCurrent(0)->TrackTime();
        for (int i = 0; i < 10; ++i) Engine::Instance().Frame(0.02f);
        EXPECT_NEAR(scaled->GetAnimationState()->GetCurrent(0)->TrackTime() - scaledBefore, c.scaledAdvance, 1e-4)
            << c.forceUnscaled << c.forceScaled;
        EXPECT_NEAR(unscaled->GetAnimationState()->GetCurrent(0)->TrackTime() - unscaledBefore, c.unscaledAdvance,
                    1e-4)
            << c.forceUnscaled << c.forceScaled;
    }
    // The switches are static and would outlive this test's skeletons. The loop uses only
    // non-fatal checks, so a failed case still gets here and later tests find both switches off.
    SkeletonComponent::SetForceUnscaledTime(false);
    SkeletonComponent::SetForceScaledTime(false);
}

TEST_F(SkeletonComponents, MissingSkeletonFileLeavesAnInvalidComponentThatDoesNothing) {
    GameObject* object = FromTemplate("SkeletonAnimation",
                                      {{"skeletonData", "Anim/NoSuchFile"}, {"initialAnimation", "walk"}});
    auto* animation = object->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(animation);
    EXPECT_FALSE(animation->IsValid());
    EXPECT_FALSE(animation->GetSkeleton());
    EXPECT_FALSE(animation->HasAnimation("walk"));
    // With no skeleton behind the component, stepping a frame and drawing must both pass without
    // effect.
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(animation->Draw(m_Device, Camera), 0);
    EXPECT_FALSE(animation->SetSkin("skin_1"));
}

TEST_F(SkeletonComponents, DrawsSlotsInDrawOrderThroughTheObjectTransform) {
    // Mirrored by a negative x scale and moved to x = 2.
    auto* animation = WithRig<SkeletonAnimation>({2, 0, 0}, {-1, 1, 1});
    animation->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(animation->Draw(m_Device, Camera), 2);  // body and hat; the flash slot is empty
    // Fatal on purpose: the lines below index into the recorded quads.
    ASSERT_EQ(m_Device.quads.size(), 2u);
    // The 2 x 1 body centred on the root: corner x = 2 - x once mirrored.
    const Vec2 body[4] = {Camera({3, -0.5f}), Camera({1, -0.5f}), Camera({1, 0.5f}), Camera({3, 0.5f})};
    for (int i = 0; i < 4; ++i)
        ExpectNear(m_Device.quads[0][i].position, body[i], "body corner " + std::to_string(i));
    EXPECT_FLOAT_EQ(m_Device.quads[0][0].color.a, 0.5f);
    // The hat slot is red at half alpha, times the component's colour.
    const Color hat = m_Device.quads[1][0].color;
    EXPECT_FLOAT_EQ(hat.r, 1);
    EXPECT_FLOAT_EQ(hat.g, 0);
    // 128 / 255 is about 0.502, and the component's alpha of 0.5 brings it to about 0.251.
    EXPECT_NEAR(hat.a, 128 / 255.0f * 0.5f, 1e-5);
    // Texture corners: bottom-left of the quad samples the bottom of the image.
    EXPECT_FLOAT_EQ(m_Device.quads[0][0].uv.y, 1);
    EXPECT_FLOAT_EQ(m_Device.quads[0][3].uv.y, 0);

    // Under the mirroring x becomes 2 - x, so the hand at skeleton x = 1 lands on world x = 1
    // again. That is why this check and the reverse one below use the same point.
    ExpectNear(animation->BoneWorldPosition("hand"), {1, 2}, "hand in the world");
    ExpectNear(animation->WorldToSkeleton({1, 2}), {1, 2}, "back to skeleton space");
}

TEST_F(SkeletonComponents, DrawAllGoesBySortingOrderAndSkipsInactive) {
    auto* front = WithRig<SkeletonAnimation>({0, 0, 0});
    auto* back = WithRig<SkeletonAnimation>({10, 0, 0});
    auto* hidden = WithRig<SkeletonAnimation>({20, 0, 0});
    front->SetSortingOrder(5);
    back->SetSortingOrder(1);
    hidden->GetGameObject()->SetActive(false);
    // Two active skeletons give two quads each; the inactive one adds nothing to the count.
    EXPECT_EQ(SkeletonAnimation::DrawAll(m_Device, Camera), 4);
    ASSERT_EQ(m_Device.quads.size(), 4u);
    // The body of "back" (x = 10) comes first.
    ExpectNear(m_Device.quads[0][0].position, Camera({9, -0.5f}), "first drawn");
    // Quads 0 and 1 are the body and hat of "back", so quad 2 is the body of "front", whose left
    // edge is at x = 0 - 1.
    ExpectNear(m_Device.quads[2][0].position, Camera({-1, -0.5f}), "third drawn");
}

TEST_F(SkeletonComponents, DrawAllKeepsTiesInTheOrderTheSkeletonsWereMade) {
    const float xs[] = {0, 10, 20, 30};
    const int orders[] = {2, 1, 2, 1};
    // Orders 2, 1, 2, 1 at x = 0, 10, 20, 30: the two with order 1 come first (10, 30), then the
    // two with order 2 (0, 20), each pair as it was made.
    for (int i = 0; i < 4; ++i) WithRig<SkeletonAnimation>({xs[i], 0, 0})->SetSortingOrder(orders[i]);
    for (int frame = 0; frame < 2; ++frame) {  // the second draw reuses the first one's list
        m_Device.quads.clear();
        EXPECT_EQ(SkeletonAnimation::DrawAll(m_Device, Camera), 8);
        ASSERT_EQ(m_Device.quads.size(), 8u);
        const float drawnXs[] = {10, 30, 0, 20};  // two quads (body, hat) each
        for (int i = 0; i < 4; ++i) {
            ExpectNear(m_Device.quads[2 * i][0].position, Camera({drawnXs[i] - 1, -0.5f}),
                       "skeleton " + std::to_string(i) + " drawn, frame " + std::to_string(frame));
        }
    }
}

// Skeletons leave the list of existing ones by swapping the last one into their place, so the list's own
// order is scrambled by removals; drawing must still break ties by the order they were made in.
TEST_F(SkeletonComponents, DrawAllKeepsTiesInMadeOrderAfterSkeletonsAreDestroyed) {
    struct Case {
        const char* label;
        std::vector<int> destroyed;  // indices into the skeletons made, destroyed in this order
        std::vector<float> drawnXs;
    };
    // Made at x = 0, 10, 20, 30, 40, all with the same sorting order but the one at 30 (drawn first).
    const Case cases[] = {
        {"none destroyed", {}, {30, 0, 10, 20, 40}},
        {"the first", {0}, {30, 10, 20, 40}},
        {"one in the middle, then the last", {2, 4}, {30, 0, 10}},
        {"the front one and the first", {3, 0}, {10, 20, 40}},
    };
    // In the case {0}, the skeleton at 40 moves into the first place of the list. Walking that
    // list as it stands would draw 30, 40, 10, 20, while the expected order is 30, 10, 20, 40.
    for (const Case& c : cases) {
        // The fixture's set-up runs once for the whole test, so each case has to clear away the
        // previous one's skeletons itself or they would be drawn and counted too.
        Engine::Instance().Reset();
        std::vector<SkeletonAnimation*> made;
        for (int i = 0; i < 5; ++i) {
            made.push_back(WithRig<SkeletonAnimation>({10.0f * i, 0, 0}));
            made.back()->SetSortingOrder(i == 3 ? -1 : 4);
        }
        // Entries of "made" are not erased, so later indices keep their meaning; the pointers of
        // destroyed skeletons stay in it and must not be used again.
        for (int index : c.destroyed) Engine::Instance().DestroyImmediate(made[index]->GetGameObject());
        m_Device.quads.clear();
        const int quads = static_cast<int>(2 * c.drawnXs.size());  // body and hat each
        EXPECT_EQ(SkeletonAnimation::DrawAll(m_Device, Camera), quads) << c.label;
        ASSERT_EQ(static_cast<int>(m_Device.quads.size()), quads) << c.label;
        for (size_t i = 0; i < c.drawnXs.size(); ++i) {
            ExpectNear(m_Device.quads[2 * i][0].position, Camera({c.drawnXs[i] - 1, -0.5f}),
                       std::string(c.label) + ", skeleton drawn " + std::to_string(i));
        }
    }
}

TEST_F(SkeletonComponents, GraphicDrawsInUiPixelsFlippedOntoTheScreen) {
    // Outside a canvas the position is read as UI pixels (bottom-left origin, y up) on the fallback
    // 1136 x 640 screen: (100, 200) is 440 pixels below the top.
    auto* graphic = WithRig<SkeletonGraphic>({100, 200, 0});
    graphic->SetPixelsPerUnit(50);
    EXPECT_EQ(graphic->Draw(m_Device), 2);
    // The body is 2 x 1 units, so 100 x 50 pixels at 50 per unit, centred on (100, 440). Its
    // bottom-left is 50 left and 25 down, (50, 465), and its top-right is (150, 415).
    ExpectNear(m_Device.quads[0][0].position, {50, 465}, "body bottom-left");
    ExpectNear(m_Device.quads[0][2].position, {150, 415}, "body top-right");
}

TEST_F(SkeletonComponents, UpdateNowShowsBonesMovedByHandAndSetupPoseClearsTracks) {
    auto* animation = WithRig<SkeletonAnimation>({0, 0, 0});
    Bone* target = animation->GetSkeleton()->FindBone("target");
    target->SetLocalPosition({3, 3});
    // Brings the world positions up to date with the hand-set local position without stepping a
    // frame.
    animation->UpdateNow();
    ExpectNear(animation->BoneWorldPosition("target"), {3, 3}, "moved bone");

    animation->GetAnimationState()->SetAnimation(0, "swing", false);
    Engine::Instance().Frame(0.02f);
    Engine::Instance().Frame(0.02f);
    // Makes sure the animation really moved the arm off its setup angle; otherwise the check for
    // 90 after the reset would prove nothing.
    EXPECT_NE(animation->GetSkeleton()->FindBone("arm")->LocalRotation(), 90);
    animation->ResetToSetupPose();
    EXPECT_FALSE(animation->GetAnimationState()->GetCurrent(0));
    EXPECT_FLOAT_EQ(animation->GetSkeleton()->FindBone("arm")->LocalRotation(), 90);
}

TEST_F(SkeletonComponents, AttachmentClonedFromALoadedSpriteDrawsThatSprite) {
    auto* animation = WithRig<SkeletonAnimation>({0, 0, 0});
    Skeleton* skeleton = animation->GetSkeleton();
    const int hatSlot = skeleton->FindSlot("hat")->Index();
    auto sprite = Sprite::Load("Sprites/Weapons/Gun_02");
    ASSERT_TRUE(sprite);

    // Holds only the hat slot's entry, yet two quads are expected below: the body must still be
    // found while this skin is set.
    auto equipment = std::make_shared<Skin>("Equipment");
    AttachmentPtr gun = skeleton->GetAttachment(hatSlot, "hat")->CloneWithSprite(*sprite);
    EXPECT_EQ(gun->Path(), sprite->path);
    EXPECT_EQ(gun->Size(), sprite->WorldSize());
    EXPECT_EQ(gun->Region(), sprite->rect);
    equipment->SetAttachment(hatSlot, "hat", gun);
    skeleton->SetSkin(equipment);

    ASSERT_EQ(animation->Draw(m_Device, Camera), 2);
    // The hat slot is drawn second, so entry 1 is the gun.
    EXPECT_EQ(m_Device.textures[1], sprite->texture);
}

namespace {

// Plays an animation from its own Update, as game controllers do.
struct PlaysOnFirstUpdate : Component {
    SkeletonAnimation* target = nullptr;
    TrackEntryPtr entry;
    void Update() override {
        // The entry doubles as the "already started" flag. Without it the animation would restart
        // in every frame and its track time would not grow.
        if (!entry) entry = target->GetAnimationState()->SetAnimation(0, "swing", false);
    }
};

}  // namespace

TEST_F(SkeletonComponents, AnimationSetInAnUpdateAdvancesInTheSameFrame) {
    auto* animation = WithRig<SkeletonAnimation>({0, 0, 0});
    auto* controller = GameObject::Create("Controller")->AddComponent<PlaysOnFirstUpdate>();
    // Must be set before the first frame, as Update uses the target without a null check.
    controller->target = animation;
    Engine::Instance().Frame(0.02f);
    ASSERT_TRUE(controller->entry);
    // The skeleton was made before the controller, so a full 0.02 s is only reached if skeletons
    // advance after the controller's Update and not simply in the order of creation.
    EXPECT_FLOAT_EQ(controller->entry->TrackTime(), 0.02f);
    // The swing turns the arm from 90 at 90 degrees per second, so after 0.02 s it stands at 88.2.
    EXPECT_NEAR(animation->GetSkeleton()->FindBone("arm")->LocalRotation(), 90 - 90 * 0.02f, 1e-3);
}

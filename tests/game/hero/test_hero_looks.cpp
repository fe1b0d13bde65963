// The hero's looks and skill protocol: skins with their fall-backs, the gun picture on the skeleton
// through the equipment skin, the skill frame (prepare, start, end), versus cooldowns, and the aim
// marker and hit mark.
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "enemies/ZombieController.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/render/Sprite.h"
#include "hero/HeroAnimHandler.h"
#include "hero/HeroEquipmentManager.h"
#include "hero/HeroSkill.h"
#include "run/GameDataManager.h"

namespace {

using herotest::HeroTest;

// A hero rig with a gun slot; `skins` adds skins beside "default".
std::string Rig(const std::string& skins) {
    // The raw string stops with the "skins" object still open, right after the "default" skin.
    // `skins` is pasted there and "}}" then closes the skins object and the whole rig. So the
    // argument must be empty or begin with a comma, as in `, "gold": {}`; anything else makes the
    // JSON malformed.
    return R"({"name": "hero", "bones": [{"name": "root"}, {"name": "hand", "parent": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                {"name": "gun", "bone": "hand", "attachment": "gun"}],
      "skins": {"default": {"body": {"body": {"path": "Sprites/Hero/body", "width": 1, "height": 2}},
                            "gun": {"gun": {"path": "Sprites/Hero/gun", "x": 0.3, "width": 1, "height": 0.4}}})" +
           skins + "}}";
}

// Shares one rig and two gun pictures between the looks tests. The tests that need no dressed
// hero, such as the skill and cooldown ones, use only what HeroTest gives them.
class HeroLooksTest : public HeroTest {
protected:
    // Writes two pictures of 40 x 16 pixels, the bare gun name and the name with "_gold" added.
    // They have to be on disk before a test calls ReplaceWeaponImage, which looks for one name or
    // the other depending on the skin asked for.
    void SetUp() override {
        HeroTest::SetUp();
        for (const char* picture : {"TestGun", "TestGun_gold"})
            WriteAsset(std::string("Images/Equipment/") + picture + ".png", apptest::MakePng(40, 16));
    }

    // Builds a hero whose look is a child object carrying both the skeleton and the equipment
    // manager, then points the hero at the two. The skeleton gets its data before the manager is
    // given the animation. No skin is chosen here, so a test has to call UpdateSkin, ReloadSkin or
    // SetSkin itself before it looks at what is worn.
    HeroController* Dressed(const std::string& skins) {
        HeroController* hero = MakeHero();
        engine::GameObject* look = engine::GameObject::Create("Spine", hero->GetTransform());
        auto* anim = look->AddComponent<engine::anim::SkeletonAnimation>();
        anim->SetSkeletonData(engine::anim::SkeletonJson::Parse(Rig(skins), "hero rig"));
        auto* equip = look->AddComponent<HeroEquipmentManager>();
        equip->skeletonAnimation = anim;
        equip->equippables.push_back({GearType::Weapon, "gun", "default", "gun"});
        hero->m_SkeletonAnim = anim;
        hero->m_EquipManager = equip;
        return hero;
    }

    // Asks the live skeleton for the attachment, not the parsed rig, so the answer follows
    // whatever skin is worn at that moment. The slot index comes from the skeleton data because
    // attachments are looked up by slot number. An empty string means that the slot has no "gun"
    // attachment.
    static std::string GunPath(HeroController* hero) {
        engine::anim::Skeleton* skeleton = hero->m_SkeletonAnim->GetSkeleton();
        const int slot = hero->m_SkeletonAnim->GetSkeletonData()->FindSlotIndex("gun");
        auto attachment = skeleton->GetAttachment(slot, "gun");
        return attachment ? attachment->Path() : "";
    }
};

// Each row dresses a new hero from a rig with other extra skins, asks for a name and expects the
// resolved name to be written back to the hero, its current record and the equipment manager
// alike.
TEST_F(HeroLooksTest, AMissingSkinFallsBackToSkinOneThenDefault) {
    struct Case {
        const char* extraSkins;
        const char* asked;
        const char* shown;
    };
    // An unknown "gold" drops to "default" when the rig has no "skin_1". The blank name of two
    // spaces counts as no choice and takes "skin_1" where that exists. The last row has both, and
    // the name asked for wins over the fall-back.
    const Case cases[] = {
        {"", "", "default"},
        {"", "gold", "default"},
        {R"(, "skin_1": {})", "  ", "skin_1"},
        {R"(, "skin_1": {}, "gold": {})", "gold", "gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asked) + c.extraSkins);
        HeroController* hero = Dressed(c.extraSkins);
        hero->m_SkinName = c.asked;
        hero->UpdateSkin();
        EXPECT_EQ(hero->m_SkinName, c.shown);
        EXPECT_EQ(hero->m_HeroDataCurrent->m_SkinName, c.shown);
        EXPECT_EQ(hero->m_EquipManager->templateSkinName, c.shown);
        // The skeleton does not wear the template skin directly. It wears the manager's own skin,
        // named "Equipment", whichever template was picked; the template's name is kept only in
        // templateSkinName.
        EXPECT_EQ(hero->m_SkeletonAnim->GetSkeleton()->GetSkin()->Name(), "Equipment");
        // Switches this row's hero off before the next row builds its own in the same scene.
        hero->GetGameObject()->SetActive(false);
    }
}

// The three arguments end up in different places. The first becomes the stored skin and the
// manager's template, the second the weapon skin and the third the name code. Using three
// different strings shows up any mix-up between them.
TEST_F(HeroLooksTest, ReloadSkinKeepsTheSkeletonSkinAsTheStoredSkinAndTheNameCodeAsTheCode) {
    HeroController* hero = Dressed(R"(, "gold": {})");
    hero->ReloadSkin("gold", "default", "Hank_Gold");
    EXPECT_EQ(hero->m_HeroDataCurrent->m_SkinName, "gold");
    EXPECT_EQ(hero->m_HeroDataCurrent->m_SkinNameCode, "Hank_Gold");
    EXPECT_EQ(hero->m_EquipManager->templateSkinName, "gold");
    EXPECT_EQ(hero->m_HeroDataCurrent->m_SkinWeaponName, "default");
}

// Checks the name rule for the gun picture and that the loaded picture then replaces the
// template's gun on the skeleton.
TEST_F(HeroLooksTest, TheGunPictureIsTheGunsOwnOrItsSkinsAndIsWornInTheGunSlot) {
    struct Case {
        const char* skin;
        const char* picture;
    };
    // "default" and a blank skin both give the gun's bare name, while another skin is joined to it
    // with an underscore: "TestGun" and "gold" give "TestGun_gold". The gun itself is the one the
    // hero already holds, so only the skin changes between rows.
    for (const Case c : {Case{"default", "TestGun"}, Case{" ", "TestGun"}, Case{"gold", "TestGun_gold"}}) {
        SCOPED_TRACE(c.skin);
        HeroController* hero = Dressed("");
        // The skin is set first so that the equipment manager has a template, gun slot included,
        // before a picture is put over it.
        hero->UpdateSkin();
        hero->ReplaceWeaponImage(hero->m_CurrentWeapon, c.skin);
        EXPECT_EQ(hero->m_WeaponSpriteName, c.picture);
        // The weapon skin name is stored just as it was asked for, even when blank, unlike the
        // hero's skin name, which is replaced by the fall-back that was found.
        EXPECT_EQ(hero->m_WeaponSkinName, c.skin);
        // An ASSERT and not an EXPECT, since the next check reads the picture's path through this
        // pointer.
        ASSERT_TRUE(hero->m_WeaponImg);
        EXPECT_EQ(GunPath(hero), hero->m_WeaponImg->path);  // the picture sits where the template gun was
        hero->GetGameObject()->SetActive(false);
    }
}

TEST_F(HeroLooksTest, EquippingWithoutASpriteLeavesTheHandsAndAnUnknownTemplateSkinGivesAnEmptySkin) {
    HeroController* hero = Dressed("");
    HeroEquipmentManager* equip = hero->m_EquipManager.Get();
    equip->SetSkin("default");
    const std::string before = GunPath(hero);
    // An asset with no sprite set. Equipping it must change nothing, so the path read before and
    // after has to be the same template gun.
    auto empty = std::make_shared<EquipAsset>();
    equip->Equip(empty, true);
    EXPECT_EQ(GunPath(hero), before);
    equip->SetSkin("no_such_skin");
    // equipsSkin is dereferenced here, so after an unknown template name it is still a skin
    // object, only one without attachments.
    EXPECT_TRUE(equip->equipsSkin->Empty());
}

// Runs the whole chain: the template goes on, the gun picture is worn over it, and OptimizeSkin
// then copies what is worn into one texture and points the attachments at it.
TEST_F(HeroLooksTest, RepackingTheSkinPutsTheBodyAndTheWornGunIntoOneTexture) {
    // The three pictures differ in size so that the result shows its source. The template's gun is
    // 50 pixels wide and the worn one 40, so a region width of 40 can only come from the worn gun.
    WriteAsset("Sprites/Hero/body.png", apptest::MakePng(50, 100));
    WriteAsset("Sprites/Hero/gun.png", apptest::MakePng(50, 20));
    HeroController* hero = Dressed("");
    hero->UpdateSkin();
    hero->ReplaceWeaponImage(hero->m_CurrentWeapon, "default");
    HeroEquipmentManager* equip = hero->m_EquipManager.Get();
    engine::anim::Skeleton* skeleton = hero->m_SkeletonAnim->GetSkeleton();
    const int bodySlot = hero->m_SkeletonAnim->GetSkeletonData()->FindSlotIndex("body");
    const int gunSlot = hero->m_SkeletonAnim->GetSkeletonData()->FindSlotIndex("gun");
    // Taken before OptimizeSkin, which gives the gun attachment another picture. The size is in
    // skeleton units and must not follow the pixel size of the new region.
    const engine::Vec2 gunSize = skeleton->GetAttachment(gunSlot, "gun")->Size();

    equip->OptimizeSkin();
    ASSERT_TRUE(equip->runtimeAtlas);
    EXPECT_NE(equip->runtimeMaterial, engine::kNoTexture);
    ASSERT_TRUE(skeleton->GetSkin());
    // The skeleton now wears a new skin under another name, so code that looks for "Equipment" on
    // the skeleton will not find it after a repack.
    EXPECT_EQ(skeleton->GetSkin()->Name(), "Repacked skin");
    // The skin used for collecting the attachments is kept as an object but emptied once the
    // repack is done.
    EXPECT_TRUE(equip->collectedSkin && equip->collectedSkin->Empty());
    auto body = skeleton->GetAttachment(bodySlot, "body");
    auto gun = skeleton->GetAttachment(gunSlot, "gun");
    ASSERT_TRUE(body && gun);
    EXPECT_EQ(body->Path(), equip->runtimeAtlas->path);
    EXPECT_EQ(gun->Path(), equip->runtimeAtlas->path) << "the worn gun picture, not the template's, is repacked";
    // The region has the full 100 pixels of the source picture's height, so nothing was scaled
    // down to fit the atlas.
    EXPECT_EQ(body->Region().h, 100);
    EXPECT_EQ(gun->Region().w, 40);  // the test gun picture is 40 x 16
    EXPECT_EQ(gun->Size(), gunSize) << "the attachment keeps its place and size";
    EXPECT_LE(equip->runtimeAtlas->rect.w, HeroEquipmentManager::kRepackMaxSize);
    // The atlas exists only at run time, yet loading its path gives back the very same sprite. The
    // attachments hold that path, so this is how their picture can be found again.
    EXPECT_EQ(engine::Sprite::Load(equip->runtimeAtlas->path), equip->runtimeAtlas);
}

// Follows one skill through prepare, start and end. The counters tell how often each event was
// raised, and `done` counts how often the hero's callback was really run.
TEST_F(HeroLooksTest, ASkillIsTakenOnOnlyThroughItsListenersAndEndsOnce) {
    Floor();
    HeroController* hero = MakeHero();
    Step(5);
    hero->StartMission();
    Step(2);
    auto skill = std::make_shared<HeroSkill>();
    int done = 0;
    // With no listener on the start event the callback is dropped and the hero is not marked as
    // using a skill. Were it marked all the same, nothing would be there to carry the skill out
    // and end it.
    hero->DoStartSkill(skill, [&] { ++done; });
    EXPECT_EQ(done, 0);  // nobody runs it: it does not start
    EXPECT_FALSE(hero->m_IsUsingSkill);
    int prepared = 0, started = 0, ended = 0;
    // A listener is handed the caller's callback as `go` and decides when to run it. Here it does
    // so at once, which is why the results can be checked straight after the call.
    hero->m_OnPrepareSkill.AddListener([&](const std::shared_ptr<HeroSkill>&, const std::function<void()>& go) {
        ++prepared;
        go();
    });
    hero->m_OnStartSkill.AddListener([&](const std::shared_ptr<HeroSkill>&, const std::function<void()>& go) {
        ++started;
        go();
    });
    hero->m_OnEndSkill.AddListener([&](const std::shared_ptr<HeroSkill>&, const std::function<void()>&) { ++ended; });
    // Preparing already puts the hero in the Skill state and stores the skill as current. `done`
    // goes from 0 to 1 here.
    hero->DoPrepareSkill(skill, [&] { ++done; });
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(hero->m_CurrentState, HeroState::Skill);
    EXPECT_EQ(hero->m_CurrentSkill, skill);
    hero->DoStartSkill(skill, [&] { ++done; });
    EXPECT_EQ(started, 1);
    // One run came from the prepare listener and one from the start listener. The first attempt,
    // made without listeners, added none.
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(hero->m_IsUsingSkill);
    hero->DoEndSkill();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(hero->m_IsUsingSkill);
    // Ending clears the current skill as well as the flag, and it is this empty pointer that makes
    // a second DoEndSkill do nothing.
    EXPECT_FALSE(hero->m_CurrentSkill);
    hero->DoEndSkill();  // none current: nothing raised
    EXPECT_EQ(ended, 1);
}

// The plain cooldown of 5 lies outside the versus range of 8 to 12, so a value that was not drawn
// fails the range check at once.
TEST_F(HeroLooksTest, VersusCooldownsAreDrawnInTheirRangeOnEveryCall) {
    auto record = Record();
    record->m_ListSkill = std::make_shared<std::vector<HeroSkill>>(1);
    (*record->m_ListSkill)[0].m_CoolDown = 5;
    (*record->m_ListSkill)[0].m_CoolDownPvPMin = 8;
    (*record->m_ListSkill)[0].m_CoolDownPvPMax = 12;
    HeroController* hero = MakeHero(0, 0.5f, record);
    hero->CalcSkillDataPvP();
    EXPECT_FLOAT_EQ((*hero->m_HeroDataCurrent->m_ListSkill)[0].m_CoolDown, 5);  // a story run keeps it
    // The game mode lives in a singleton and outlasts the hero, so it is set back to the story
    // mode at the end. Otherwise tests that run later in the same process would start in the Arena
    // mode.
    GameDataManager::getInstance()->m_GameMode = GameMode::Arena;
    std::vector<float> drawn;
    for (int i = 0; i < 5; ++i) {
        hero->CalcSkillDataPvP();
        drawn.push_back((*hero->m_HeroDataCurrent->m_ListSkill)[0].m_CoolDown);
        EXPECT_GE(drawn.back(), 8);
        EXPECT_LE(drawn.back(), 12);
    }
    // A cooldown drawn once and then kept would make the first and fifth values equal.
    EXPECT_NE(drawn.front(), drawn.back());
    GameDataManager::getInstance()->m_GameMode = GameMode::StoryMode;
}

// The first half tells a restarted animation from a running one by comparing track entries; the
// second half checks that a hit mark shows only on a living enemy.
TEST_F(HeroLooksTest, TheAimMarkerRestartsOnlyForANewTargetAndTheHitMarkSkipsTheDead) {
    engine::GameObject* object = engine::GameObject::Create("Marker");
    auto* anim = object->AddComponent<engine::anim::SkeletonAnimation>();
    anim->SetSkeletonData(engine::anim::SkeletonJson::Parse(
        R"({"name": "m", "bones": [{"name": "root"}], "animations": {"appear": {}, "idle": {}, "hitted": {}}})", "marker"));
    auto* marker = object->AddComponent<AimTargetController>();
    marker->m_Anim = anim;
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalScale().x, 0);  // hidden from the start
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    marker->SetTarget(a);
    // Keeps the track entry itself, not its name. Setting an animation makes a new entry, so the
    // same pointer later means that nothing was restarted, even though the animation's name would
    // be the same in both cases.
    auto first = anim->GetAnimationState()->GetCurrent(0);
    marker->SetTarget(a);
    EXPECT_EQ(anim->GetAnimationState()->GetCurrent(0), first);
    marker->SetTarget(b);
    EXPECT_NE(anim->GetAnimationState()->GetCurrent(0), first);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalScale().x, 0);  // setting a target does not show it
    marker->Show();
    EXPECT_FLOAT_EQ(object->GetTransform()->GetLocalScale().x, 1);

    auto* mark = engine::GameObject::Create("Mark")->AddComponent<HitMarkTarget>();
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<ZombieController>();
    // The enemy is made dead in both its flag and its state, and later alive in both, so the two
    // never contradict each other.
    enemy->IS_ALIVE = false;
    enemy->m_CurrentState = ZombieState::Die;
    mark->SetTarget(enemy);
    EXPECT_FALSE(mark->GetGameObject()->activeSelf());
    enemy->IS_ALIVE = true;
    enemy->m_CurrentState = ZombieState::Idle;
    enemy->GetTransform()->SetPosition({3, 1, 0});
    mark->SetTarget(enemy);
    EXPECT_TRUE(mark->GetGameObject()->activeSelf());
    // No frame is stepped between moving the enemy and reading the mark, so the mark has to follow
    // through the transforms and not through an update.
    enemy->GetTransform()->SetPosition({5, 1, 0});
    EXPECT_FLOAT_EQ(mark->GetTransform()->GetPosition().x, 5);  // it moves with the enemy
}

// The steps build on each other: the target left by one call decides which transition and which
// final loop the next one queues, so their order matters.
TEST_F(HeroLooksTest, TheAnimationHandlerPlaysStatesThroughTheirTransitionsAndOneShotsOnTheFirstTrack) {
    engine::GameObject* object = engine::GameObject::Create("Posed");
    auto* anim = object->AddComponent<engine::anim::SkeletonAnimation>();
    anim->SetSkeletonData(engine::anim::SkeletonJson::Parse(
        R"({"name": "p", "bones": [{"name": "root"}],
            "animations": {"idle": {"duration": 1}, "run": {"duration": 1}, "idle_to_run": {"duration": 0.2},
                           "shoot": {"duration": 0.3}, "shoot_to_run": {"duration": 0.1}}})",
        "posed"));
    auto* handler = object->AddComponent<HeroAnimHandler>();
    handler->skeletonAnimation = anim;
    // "Ghost" names an animation that the rig does not have, which is a different failure from
    // "Nope", a state that is not listed at all.
    handler->statesAndAnimations = {{"Idle", "idle"}, {"Run", "run"}, {"Ghost", "missing"}};
    handler->transitions = {{"idle", "run", "idle_to_run"}, {"shoot", "run", "shoot_to_run"}};
    // Comes after the skeleton and both lists are filled, and before the first lookup or play
    // call.
    handler->Initialize();
    engine::anim::AnimationState* state = anim->GetAnimationState();
    // Gives the name of what plays on a track, or an empty string when the track is empty, so that
    // idle tracks can be compared without a null check.
    auto current = [state](int track) { auto e = state->GetCurrent(track); return e ? e->AnimationName() : ""; };

    EXPECT_EQ(handler->GetAnimationForState(HeroAnimHandler::StringToHash("Run")),
              anim->GetSkeletonData()->FindAnimation("run"));
    EXPECT_EQ(handler->GetAnimationForState("Nope"), nullptr);
    EXPECT_EQ(handler->GetCurrentAnimation(0), nullptr);

    handler->PlayAnimationForState("Idle", 0);  // nothing playing: straight to the loop
    EXPECT_EQ(current(0), "idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop());
    handler->PlayAnimationForState("Run", 0);  // idle to run has its transition first
    EXPECT_EQ(current(0), "idle_to_run");
    EXPECT_FALSE(state->GetCurrent(0)->Loop());
    ASSERT_TRUE(state->GetCurrent(0)->Next());
    EXPECT_EQ(state->GetCurrent(0)->Next()->AnimationName(), "run");
    EXPECT_TRUE(state->GetCurrent(0)->Next()->Loop());
    // The target is already "run" while the transition is still playing. PlayOneShot relies on
    // this to know where to return.
    EXPECT_EQ(handler->TargetAnimation, anim->GetSkeletonData()->FindAnimation("run"));

    handler->PlayAnimationForState("Ghost", 0);  // a state whose animation the skeleton lacks
    EXPECT_EQ(current(0), "idle_to_run");
    handler->PlayAnimationForState("Nope", 0);
    EXPECT_EQ(current(0), "idle_to_run");

    // A one-shot asked for on another layer plays on track 0, then its transition back, then the target.
    handler->PlayOneShot(anim->GetSkeletonData()->FindAnimation("shoot"), 3);
    // Layer 3 was asked for, but the shot replaces what was on track 0 and track 3 stays empty.
    EXPECT_EQ(current(0), "shoot");
    EXPECT_EQ(current(3), "");
    // The queue ends in "run" because the two refused states above left the target alone. From
    // "shoot" to "run" there is a transition, so it goes in between: shoot, shoot_to_run, then run
    // as a loop.
    auto next = state->GetCurrent(0)->Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->AnimationName(), "shoot_to_run");
    ASSERT_TRUE(next->Next());
    EXPECT_EQ(next->Next()->AnimationName(), "run");
    EXPECT_TRUE(next->Next()->Loop());

    // Only the sign counts, not the size: -3 gives -1 and 0.5 gives 1. The zero row must follow
    // the negative one, as it shows that no input keeps the last facing; coming first, it would
    // meet the skeleton's starting scale instead.
    const struct {
        float horizontal, scaleX;
    } kFlips[] = {{-3, -1}, {0, -1}, {0.5f, 1}};
    for (const auto& flip : kFlips) {
        handler->SetFlip(flip.horizontal);
        EXPECT_FLOAT_EQ(anim->GetSkeleton()->Scale().x, flip.scaleX) << flip.horizontal;
    }
}

TEST_F(HeroLooksTest, TheEffectHandlerOnlyChecksForItsEventSource) {
    engine::GameObject* object = engine::GameObject::Create("Effects");
    auto* lonely = object->AddComponent<HeroEffectHandler>();
    EXPECT_FALSE(lonely->HasEventSource());
    // The failed check also writes a log line, which is searched for in the lines that the fixture
    // has collected.
    EXPECT_TRUE(std::any_of(m_Log.begin(), m_Log.end(),
                            [](const std::string& line) { return line.find("no event source") != std::string::npos; }));
    HeroController* hero = MakeHero();
    auto* bound = engine::GameObject::Create("Bound")->AddComponent<HeroEffectHandler>();
    bound->eventSource = hero;
    EXPECT_TRUE(bound->HasEventSource());
    // Having a source binds nothing by itself: the handler's three events still have no listeners.
    EXPECT_TRUE(bound->OnJump.empty() && bound->OnLand.empty() && bound->OnHardLand.empty());
}

}  // namespace

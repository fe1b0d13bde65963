// Ymir on the bench with its own arena of movable ground pieces: the earthquake's sinking pieces per
// phase (also in arenas with too few pieces), the skill draw, missiles, ice shards and snow bombs with
// their skill damages, the hero's respawn above a standing piece, nothing after its death, and its
// homing snowball.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossEvilMech.h"
#include "bosses/BossKit.h"
#include "bosses/BossYmir.h"
#include "bosses/YmirBullet.h"
#include "app/NotificationCenter.h"
#include "enemies/BombKinds.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroControlEventHandler.h"
#include "level/Platforms.h"

namespace {

using bosstest::BossArenaTest;
using bosstest::kFramesPerSecond;

// Sets up Ymir over an arena with a chosen number of ground pieces and checks how quakes, skills
// and respawns use them. Fight removes surplus pieces before the boss is spawned, so its list
// holds only the ones kept. Most tests then call Halt and drive single steps, such as
// DoEarthquakeFX or one skill, while the rest leave the cycle running. Standing and Sunk turn the
// boss's two piece lists into indices, and Arrivals counts objects as they come into play. The
// picking of pieces is also tested without a boss, and a second fixture launches the homing
// snowball.
class YmirTest : public BossArenaTest {
protected:
    // The bench with Ymir's arena, `pieces` of its six ground pieces kept (the others removed), and Ymir
    // behind it with the hero's target handed over.
    BossYmir* Fight(int pieces = 6) {
        Bench(-6);
        auto arena = engine::Resources::Load<engine::ObjectTemplate>("LevelDesign/Boss/Arena_Ymir");
        EXPECT_NE(arena, nullptr);
        if (!arena) return nullptr;
        engine::Instantiate(arena, engine::Vec3(0, 0, 0));
        std::vector<MovableGround*> all = engine::FindObjectsOfType<MovableGround>();
        EXPECT_GE(all.size(), 5u) << "the arena has at least five ground pieces";
        // Removes the pieces from index `pieces` on: with 4 of 6 kept, those at 4 and 5 go. The
        // max stops a negative count from wrapping to a huge size_t, which would remove none.
        for (size_t i = static_cast<size_t>(std::max(pieces, 0)); i < all.size(); ++i)
            engine::Engine::Instance().DestroyImmediate(all[i]->GetGameObject());
        m_Arena->Frame();
        auto* boss = SpawnBoss<BossYmir>("Ymir", {6, -5});
        // The target is made attackable and assigned by hand, so the skills have someone to aim at
        // from the first draw.
        if (boss && m_Hero->m_ZombieTargetAttack) {
            m_Hero->m_ZombieTargetAttack->CAN_ATTACK = true;
            boss->m_TargetAttack = m_Hero->m_ZombieTargetAttack.Get();
        }
        return boss;
    }

    // Stops the cycle so a test drives one skill by hand.
    static void Halt(BossYmir& boss) {
        // Ends the boss's routines first; the animation and the skill state they would go on using
        // are cleared after that.
        BossKit::StopBossRoutines(boss);
        if (auto* state = boss.GetAnimState()) state->ClearTrack(ZombieController::kTrackAttack);
        // m_OldSkill is left as it was, so a later NextSkill still knows which skill to avoid.
        boss.m_CurSkill = BossYmir::Skill::None;
    }

    // Gives the standing pieces as indices into the full list, found by comparing pointers, so the
    // order of the active list does not matter. The set keeps them ascending, and its last element
    // is the highest standing index.
    static std::set<int> Standing(const BossYmir& boss) {
        std::set<int> standing;
        for (const auto& piece : boss.m_ListMovableGround_Active)
            for (size_t i = 0; i < boss.m_ListMovableGround.size(); ++i)
                if (boss.m_ListMovableGround[i].Get() == piece.Get()) standing.insert(static_cast<int>(i));
        return standing;
    }

    // The pieces of the full list that are not standing, in ascending order. That is why tests can
    // subtract sunk[0] from sunk[1] without taking an absolute value.
    static std::vector<int> Sunk(const BossYmir& boss) {
        const std::set<int> standing = Standing(boss);
        std::vector<int> sunk;
        for (int i = 0; i < static_cast<int>(boss.m_ListMovableGround.size()); ++i)
            if (!standing.count(i)) sunk.push_back(i);
        return sunk;
    }

    // Counts the objects of kind T that come into play (taken from their pool) while `seconds` run, with the
    // position each one had when it came.
    template <typename T>
    std::vector<engine::Vec3> Arrivals(float seconds, const std::function<bool(T&)>& live) {
        std::map<T*, bool> was;
        // Searches with true, so objects lying inactive are noted as well, and one already in play
        // before the watch is not counted as an arrival.
        for (T* object : engine::FindObjectsOfType<T>(true)) was[object] = live(*object);
        std::vector<engine::Vec3> arrived;
        for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
            m_Arena->Frame();
            for (T* object : engine::FindObjectsOfType<T>(true)) {
                const bool now = live(*object);
                // Counts only the change from out of play to in play. An object seen for the first
                // time starts as false in the map and counts at once, and one that is reused
                // counts again. `live` runs on every object each frame, so callers also use it to
                // sample damage or speed.
                if (now && !was[object]) arrived.push_back(object->GetTransform()->GetPosition());
                was[object] = now;
            }
        }
        return arrived;
    }
};

TEST(YmirPicks, SunkPiecesStayInsideTheListWhateverItsLength) {
    struct Case {
        int count, phase;
        size_t sunk;  // pieces that sink on every draw
    };
    // Below five pieces a second piece two places from the first does not always exist: one or two sink.
    const Case cases[] = {{0, 1, 0}, {0, 2, 0}, {1, 1, 1}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1}, {3, 2, 0},
                          {4, 2, 0}, {5, 1, 1}, {5, 2, 2}, {6, 1, 1}, {6, 2, 2}, {9, 2, 2}};
    for (const Case& c : cases) {
        // Gathers the different numbers of sunk pieces over all draws, for the rows where that
        // number is not the same each time.
        std::set<size_t> sizes;
        for (int draw = 0; draw < 300; ++draw) {
            const std::vector<int> sunk = BossYmir::PickSunkPieces(c.count, c.phase);
            sizes.insert(sunk.size());
            // A zero in the table means that no fixed number is checked here; those rows are
            // settled by the sizes further down.
            if (c.sunk) {
                EXPECT_EQ(sunk.size(), c.sunk) << c.count << " pieces, phase " << c.phase;
            }
            for (int index : sunk) {
                EXPECT_GE(index, 0);
                EXPECT_LT(index, c.count) << "never past the last piece";
                // A single piece is the exception: it is also the last one and still sinks. With
                // two pieces only index 0 can be drawn.
                if (c.count >= 2) {
                    EXPECT_LT(index, c.count - 1) << "the last piece of the list is never picked";
                }
            }
            // With five pieces the choice is 0 to 3, and each of them has a partner two places
            // away (0 with 2, 1 with 3), so two can always sink.
            if (sunk.size() == 2) {
                EXPECT_GE(std::abs(sunk[0] - sunk[1]), 2) << "two places apart";
            }
            if (c.phase == 1) {
                EXPECT_LE(sunk.size(), 1u);
            }
        }
        if (c.count == 0) {
            EXPECT_EQ(sizes, std::set<size_t>{0});
        }
        // The choice is 0, 1 or 2. Pieces 0 and 2 can pair up, but 1 has no partner two places
        // away and sinks alone, so both sizes turn up.
        if (c.count == 4 && c.phase == 2) {
            EXPECT_EQ(sizes, (std::set<size_t>{1, 2})) << "first piece 0 or 2 leaves a second";
        }
        // Only 0 and 1 can be drawn and they are neighbours, so even in phase 2 exactly one piece
        // sinks.
        if (c.count == 3 && c.phase == 2) {
            EXPECT_EQ(sizes, std::set<size_t>{1});
        }
    }
}

TEST_F(YmirTest, TheFirstSkillIsTheEarthquakeAndOnePieceSinksInPhaseOne) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_CurPhase, 1);
    const size_t pieces = boss->m_ListMovableGround.size();
    ASSERT_EQ(pieces, 6u);
    ASSERT_TRUE(WatchUntil(4, [&] { return boss->m_CurSkill == BossYmir::Skill::Earthquake; }));
    // Waits for the list of standing pieces to shrink, which may come later than the start of the
    // skill.
    ASSERT_TRUE(WatchUntil(4, [&] { return boss->m_ListMovableGround_Active.size() == pieces - 1; }))
        << "the quake leaves every piece but one standing";
    const std::vector<int> sunk = Sunk(*boss);
    ASSERT_EQ(sunk.size(), 1u);
    EXPECT_LT(sunk[0], static_cast<int>(pieces) - 1);
    // Stops the cycle here, as another quake during the long watch would choose other pieces and
    // make `sunk` out of date.
    Halt(*boss);
    Watch(11);
    for (size_t i = 0; i < pieces; ++i) {
        MovableGround* piece = boss->m_ListMovableGround[i].Get();
        // Measured from each piece's own starting height, so pieces that begin at different
        // heights can share one check.
        const float dy = piece->GetTransform()->GetPosition().y - piece->m_OriginPosY;
        if (static_cast<int>(i) == sunk[0]) {
            EXPECT_NEAR(dy, -BossYmir::kSinkDepth, 0.05f) << "the sunk piece went 6 down";
        } else {
            // Standing pieces settle on whole units. A shift of 1.98 rounds to 2 and passes, while
            // one stuck at 1.5 is half a unit off and fails.
            const float shift = std::round(dy);
            EXPECT_NEAR(dy, shift, 0.05f);
            EXPECT_GE(shift, -1);
            EXPECT_LE(shift, 2) << "a standing piece moves between 1 down and 2 up";
        }
    }
    // The last standing piece of the list holds the hero's respawn point.
    const int last = *Standing(*boss).rbegin();
    EXPECT_FLOAT_EQ(m_Hero->m_RespawnPos.x, boss->m_ListMovableGround[static_cast<size_t>(last)]->GetTransform()->GetPosition().x);
    // The stored height is the constant itself, not the height of the piece plus the constant.
    EXPECT_FLOAT_EQ(m_Hero->m_RespawnPos.y, BossYmir::kRespawnRaise);
}

TEST_F(YmirTest, HalfHealthBringsPhaseTwoWhereTwoPiecesTwoPlacesApartSink) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    // Halted before the hit, so the change of phase does not fall into a running skill and nothing
    // else triggers a quake.
    Halt(*boss);
    HitDownTo(*boss, 0.5f);
    ASSERT_EQ(boss->m_CurPhase, 2) << "exactly half the health is phase 2";
    EXPECT_GE(boss->numberIceShard, 8);
    EXPECT_LE(boss->numberIceShard, 11);
    EXPECT_EQ(boss->numberGroundingMissile, 3);
    EXPECT_EQ(boss->numberChasingBullet, 3);
    // Quakes follow one another with no frames between. Each must start again from the full list,
    // or the sunk pieces would add up to more than two.
    for (int quake = 0; quake < 20; ++quake) {
        boss->DoEarthquakeFX();
        const std::vector<int> sunk = Sunk(*boss);
        ASSERT_EQ(sunk.size(), 2u) << "quake " << quake;
        // A plain difference works because Sunk returns its indices in ascending order.
        EXPECT_GE(sunk[1] - sunk[0], 2);
        // Index 5 is the last of the six pieces.
        EXPECT_LT(sunk[1], 5) << "the last piece never sinks";
    }
}

TEST_F(YmirTest, AnArenaWithFewPiecesNeverSinksPastItsPieces) {
    // Each count gets its own bench, arena and boss, and SCOPED_TRACE adds the count to the
    // message of a failing check.
    for (int pieces : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(pieces);
        auto* boss = Fight(pieces);
        ASSERT_NE(boss, nullptr);
        ASSERT_EQ(static_cast<int>(boss->m_ListMovableGround.size()), pieces);
        Halt(*boss);
        HitDownTo(*boss, 0.4f);
        ASSERT_EQ(boss->m_CurPhase, 2);
        for (int quake = 0; quake < 10; ++quake) {
            boss->DoEarthquakeFX();
            const std::vector<int> sunk = Sunk(*boss);
            // In phase 2 one to three pieces always lose exactly one. With four, one or two may
            // sink, so the number is left open here and only the indices are checked.
            EXPECT_EQ(sunk.size(), pieces == 0 ? 0u : (pieces == 4 ? sunk.size() : 1u));
            for (int index : sunk) EXPECT_LT(index, pieces);
        }
        // The rest of the fight goes on over what is left: every skill runs and the hero still respawns.
        boss->m_OldSkill = BossYmir::Skill::None;
        // With no piece or one piece the quake has left nothing standing, so this skill and the
        // shards must also cope with an empty list.
        boss->DoSkill_GroundingMissile();
        boss->SpawnGroundingMissile();
        boss->DoSkill_IceShard();
        boss->SpawnIceShard();
        // Saved first, because respawning can move the stored point.
        const engine::Vec3 before = m_Hero->m_RespawnPos;
        boss->OnHeroRespawn();
        if (boss->m_ListMovableGround_Active.empty()) {
            // With no piece to stand on, the hero comes back above the old respawn point.
            EXPECT_FLOAT_EQ(m_Hero->GetTransform()->GetPosition().y, before.y + BossYmir::kRespawnRaise);
        }
        Watch(3);
        EXPECT_FALSE(boss->IsDie());
    }
}

TEST_F(YmirTest, TheNextSkillIsNeverTheOneJustPlayedAndAllFourCome) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    std::set<BossYmir::Skill> seen;
    for (int i = 0; i < 200; ++i) {
        // Clears the running skill but not m_OldSkill, so each draw still has a predecessor to
        // differ from.
        Halt(*boss);
        const BossYmir::Skill before = boss->m_OldSkill;
        boss->NextSkill();
        EXPECT_NE(boss->m_OldSkill, before) << "draw " << i;
        EXPECT_EQ(boss->m_CurSkill, boss->m_OldSkill);
        seen.insert(boss->m_CurSkill);
    }
    EXPECT_EQ(seen.size(), 4u);
    Halt(*boss);
    // Left to itself, the cycle runs skill after skill without a gap of more than a few seconds.
    boss->NextSkill();
    std::vector<BossYmir::Skill> played{boss->m_CurSkill};
    float idle = 0, longestIdle = 0;
    // Adds up the time without a skill and starts again from zero whenever one runs, so
    // longestIdle is the longest single gap and not the total.
    Watch(30, [&](float) {
        if (boss->m_CurSkill == BossYmir::Skill::None) {
            idle += 1.0f / kFramesPerSecond;
            longestIdle = std::max(longestIdle, idle);
        } else {
            idle = 0;
            if (boss->m_CurSkill != played.back()) played.push_back(boss->m_CurSkill);
        }
    });
    EXPECT_GE(played.size(), 4u);
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
    EXPECT_LT(longestIdle, 0.5f);
}

TEST_F(YmirTest, EachMissileEventThrowsOneMissileToTheNextStandingPieceWrappingRound) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    Halt(*boss);
    // Sinks one of the six pieces first, which leaves five targets and shows that the sunk one is
    // passed over.
    boss->DoEarthquakeFX();
    boss->DoSkill_GroundingMissile();
    ASSERT_EQ(boss->rocketIndex, 0);
    // A copy, taken after the skill has begun, because the throws follow the order the list has at
    // that point.
    const auto standing = boss->m_ListMovableGround_Active;
    ASSERT_EQ(standing.size(), 5u);
    auto liveMissiles = [] {
        std::vector<EvilMechRocket*> live;
        for (EvilMechRocket* missile : engine::FindObjectsOfType<EvilMechRocket>())
            if (missile->IS_ALIVE) live.push_back(missile);
        return live;
    };
    // Seven throws at five pieces: throws 5 and 6 wrap round to pieces 0 and 1.
    for (size_t throwN = 0; throwN < 7; ++throwN) {
        const size_t before = liveMissiles().size();
        boss->SpawnGroundingMissile();
        const auto live = liveMissiles();
        // No frame runs between throws, so no earlier missile can land and the number of live ones
        // must rise by exactly one.
        ASSERT_EQ(live.size(), before + 1) << "one missile per event";
        const engine::Vec3 piece = standing[throwN % standing.size()]->GetTransform()->GetPosition();
        // The search covers all live missiles and does not single out the newest one. A match
        // needs the piece's x and y as well as the skill's own damage.
        const bool aimed = std::any_of(live.begin(), live.end(), [&](EvilMechRocket* missile) {
            return std::fabs(missile->m_TargetPos.x - piece.x) < 1e-3f && std::fabs(missile->m_TargetPos.y - piece.y) < 1e-3f &&
                   missile->m_ZombieData && missile->m_ZombieData->m_DamShot == boss->m_DamGroundingMissile;
        });
        EXPECT_TRUE(aimed) << "missile " << throwN << " goes to standing piece " << throwN % standing.size();
    }
    // The animation's end starts the next pass from the first piece of a fresh shuffle.
    boss->OnSkillGroundingMissileEnd();
    EXPECT_EQ(boss->countGroundingMissile, 1);
    // Long enough for the next pass to begin, yet short enough that its first throw has not moved
    // rocketIndex on.
    Watch(0.2f);
    EXPECT_EQ(boss->rocketIndex, 0);
    EXPECT_EQ(boss->m_CurSkill, BossYmir::Skill::GroundingMissile);
}

TEST_F(YmirTest, GroundingMissileRepeatsItsCountOfPassesOverStandingPieces) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    Halt(*boss);
    boss->DoEarthquakeFX();
    std::set<float> pieceX;
    for (const auto& piece : boss->m_ListMovableGround_Active) pieceX.insert(piece->GetTransform()->GetPosition().x);
    boss->m_OldSkill = BossYmir::Skill::None;
    // Starts the count of passes at zero, so the skill plays its full number.
    boss->countGroundingMissile = 0;
    boss->DoSkill_GroundingMissile();
    std::vector<float> landings;
    std::map<EvilMechRocket*, bool> flying;
    int passes = 0;
    bool followed = false;
    Watch(9, [&](float) {
        // Keeps the highest value, since the counter may be set back once the skill is over.
        passes = std::max(passes, boss->countGroundingMissile);
        followed = followed || (boss->m_CurSkill != BossYmir::Skill::None && boss->m_CurSkill != BossYmir::Skill::GroundingMissile);
        for (EvilMechRocket* missile : engine::FindObjectsOfType<EvilMechRocket>()) {
            // Noted once per launch, when a missile turns alive. It is the x the missile aims at,
            // not the place where it hits.
            if (missile->IS_ALIVE && !flying[missile]) landings.push_back(missile->m_TargetPos.x);
            flying[missile] = missile->IS_ALIVE;
        }
    });
    EXPECT_EQ(passes, boss->numberGroundingMissile);
    EXPECT_EQ(landings.size(), static_cast<size_t>(3 * boss->numberGroundingMissile)) << "three missiles a pass";
    EXPECT_TRUE(followed) << "the skill ended and another began";
    // An exact float lookup, which works as long as the target takes the piece's x unchanged and
    // pieces move only up and down.
    for (float x : landings) EXPECT_TRUE(pieceX.count(x)) << "every missile falls on a standing piece";
}

TEST_F(YmirTest, IceShardsFallOverStandingPiecesWithTheShardDamage) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    Halt(*boss);
    boss->DoEarthquakeFX();
    std::vector<float> pieceX;
    for (const auto& piece : boss->m_ListMovableGround_Active) pieceX.push_back(piece->GetTransform()->GetPosition().x);
    boss->DoSkill_IceShard();
    float damage = -1;
    const auto shards = Arrivals<Z_IceBomb>(5.5f, [&](Z_IceBomb& shard) {
        const bool inPlay = shard.GetGameObject()->activeInHierarchy();
        // The damage is sampled only while a shard is in play, so an idle one with old data cannot
        // supply the value.
        if (inPlay && shard.m_ZombieData) damage = shard.m_ZombieData->m_DamShot;
        return inPlay;
    });
    EXPECT_EQ(static_cast<int>(shards.size()), boss->numberIceShard);
    for (const engine::Vec3& at : shards) {
        // Arrivals takes the position in the frame a shard appears, so this is its starting height
        // and not a point along its fall.
        EXPECT_FLOAT_EQ(at.y, BossYmir::kShardHeight);
        // The skill scatters shards sideways around a piece, so one may be up to kShardSpread away
        // from the piece's x.
        const bool over = std::any_of(pieceX.begin(), pieceX.end(),
                                      [&](float x) { return std::fabs(at.x - x) <= BossYmir::kShardSpread + 1e-3f; });
        EXPECT_TRUE(over) << "a shard at x " << at.x << " falls over a standing piece";
    }
    EXPECT_FLOAT_EQ(damage, boss->m_DamIceShard);
}

TEST_F(YmirTest, ChasingBulletAimsAndThrowsItsCountOfSnowBombsAtTheHero) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    Halt(*boss);
    boss->DoSkill_ChasingBullet();
    EXPECT_TRUE(boss->CAN_AIM);
    float damage = -1;
    float towardHero = 0;
    const auto bombs = Arrivals<Z_SnowBomb>(7, [&](Z_SnowBomb& bomb) {
        const bool inPlay = bomb.GetGameObject()->activeInHierarchy() && bomb.IS_ALIVE;
        if (inPlay && bomb.m_ZombieData) damage = bomb.m_ZombieData->m_DamShot;
        // Keeps the strongest leftward speed. It starts at 0 and would stay there if no bomb ever
        // flew left.
        if (inPlay && bomb.m_RigidBody2D) towardHero = std::min(towardHero, bomb.m_RigidBody2D->velocity().x);
        return inPlay;
    });
    EXPECT_EQ(static_cast<int>(bombs.size()), boss->numberChasingBullet);
    EXPECT_FLOAT_EQ(damage, boss->m_DamChasingBullet);
    EXPECT_LT(towardHero, -1) << "the bombs fly left, toward the hero";
    EXPECT_FALSE(boss->CAN_AIM) << "the aim ends with the skill";
    EXPECT_NE(boss->m_CurSkill, BossYmir::Skill::ChasingBullet);
}

TEST_F(YmirTest, TheHeroRespawnsThreeAboveAStandingPiece) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    Halt(*boss);
    boss->DoEarthquakeFX();
    for (int i = 0; i < 10; ++i) {
        // Puts the hero far from any piece before each round, so a respawn that did nothing cannot
        // pass on the previous position.
        m_Hero->GetTransform()->SetPosition({-20, -10, 0});
        // Goes through the notification and not through a direct call, so it also covers the boss
        // having signed up for it. The position is read straight afterwards, with no frame in
        // between.
        NotificationCenter::DefaultCenter()->PostNotification(m_Hero, "OnHeroRespawn");
        const engine::Vec3 at = m_Hero->GetTransform()->GetPosition();
        const bool above = std::any_of(boss->m_ListMovableGround_Active.begin(), boss->m_ListMovableGround_Active.end(),
                                       [&](const auto& piece) {
                                           const engine::Vec3 p = piece->GetTransform()->GetPosition();
                                           return std::fabs(p.x - at.x) < 1e-3f && std::fabs(p.y + 3 - at.y) < 1e-3f;
                                       });
        EXPECT_TRUE(above) << "respawn " << i << " at " << at.x << ", " << at.y;
        EXPECT_FLOAT_EQ(m_Hero->m_RespawnPos.x, at.x);
    }
}

TEST_F(YmirTest, SkillDamagesComeFromTheRow) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    const float shot = boss->m_ZombieData->m_DamShot;
    // With a shot damage of 20 the three skills come to 40, 30 and 25.
    EXPECT_FLOAT_EQ(boss->m_DamGroundingMissile, shot * 2.0f);
    EXPECT_FLOAT_EQ(boss->m_DamIceShard, shot * 1.5f);
    EXPECT_FLOAT_EQ(boss->m_DamChasingBullet, shot * 1.25f);
}

TEST_F(YmirTest, AfterDeathNoSkillFollows) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    Watch(1.5f);
    Hit(*boss, boss->GetCurrentHP() + 1);
    ASSERT_TRUE(boss->IsDie());
    // Death may fall between skills or in the middle of one, so the test asks for no change from
    // this value and not for None.
    const BossYmir::Skill atDeath = boss->m_CurSkill;
    Watch(8);
    EXPECT_EQ(boss->m_CurSkill, atDeath);
    // Calls the draw and a skill directly as well, so the methods themselves must refuse a dead
    // boss, not just the timers that lead to them.
    boss->NextSkill();
    boss->DoSkill_IceShard();
    EXPECT_EQ(boss->m_CurSkill, atDeath);
}

// --- the homing snowball --------------------------------------------------------------------------------

class YmirBulletTest : public BossArenaTest {
protected:
    // Takes a snowball from the pool at height 30 and gives it its target. Returns null if the
    // template or the component is not there, which the tests assert on.
    YmirBullet* Launch(engine::GameObject* target) {
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Boss/Projectiles/YmirBullet");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return nullptr;
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, {0, 30, 0}, nullptr);
        auto* bullet = object ? object->GetComponent<YmirBullet>() : nullptr;
        EXPECT_NE(bullet, nullptr);
        if (bullet) bullet->StartMove(target);
        return bullet;
    }
    // The rotation is read from the root object if there is one, and from the bullet's own
    // transform otherwise.
    static float Heading(YmirBullet& bullet) {
        engine::GameObject* root = bullet.m_Root.Get();
        return (root ? root->GetTransform() : bullet.GetTransform())->GetRotationZ();
    }
};

TEST_F(YmirBulletTest, TurnsAtMostThirtyDegreesEachStepAndSpeedsUp) {
    Bench(-10);
    engine::GameObject* target = engine::GameObject::Create("SnowTarget");
    // Straight below the launch point, so the heading it should end up with is -90.
    target->GetTransform()->SetPosition({0, 0, 0});
    YmirBullet* bullet = Launch(target);
    ASSERT_NE(bullet, nullptr);
    float last = Heading(*bullet);
    float biggest = 0;
    for (int i = 0; i < kFramesPerSecond; ++i) {
        m_Arena->Frame();
        const float now = Heading(*bullet);
        // The remainder brings the difference into -180 to 180. Going from 179 to -179 is then a
        // turn of 2 degrees and not 358.
        biggest = std::max(biggest, std::fabs(std::remainder(now - last, 360.0f)));
        last = now;
    }
    EXPECT_LE(biggest, YmirBullet::kMaxTurn + 1e-3f);
    // Normalised in the same way, so a heading stored as 270 also counts as -90.
    EXPECT_NEAR(std::remainder(Heading(*bullet), 360.0f), -90, 1) << "after a second it points down at the target";
    EXPECT_GT(bullet->m_BulletData.m_BulletSpeed, bullet->m_SpeedStart);
    EXPECT_LE(bullet->m_BulletData.m_BulletSpeed, bullet->m_SpeedMax);
}

TEST_F(YmirBulletTest, GivesUpATargetThatIsGoneAndIsTakenBackAfterEightSeconds) {
    Bench(-10);
    engine::GameObject* target = engine::GameObject::Create("SnowTarget");
    // Level with the bullet and 40 to its right, while the later spot lies low on the left, so
    // chasing the object again would show as a clear turn.
    target->GetTransform()->SetPosition({40, 30, 0});
    YmirBullet* bullet = Launch(target);
    ASSERT_NE(bullet, nullptr);
    m_Arena->Frames(kFramesPerSecond / 2);
    // Half a second into the flight the target goes inactive, as an object does when it returns to
    // its pool.
    target->SetActive(false);
    m_Arena->Frames(2);
    EXPECT_FALSE(bullet->HasTarget()) << "a target gone back to its pool is let go";
    const float heading = Heading(*bullet);
    // The same object becomes active again elsewhere, as a pool would reuse it. The bullet must
    // have dropped its reference, not just paused while the object was off.
    target->SetActive(true);
    target->GetTransform()->SetPosition({-30, 6, 0});
    m_Arena->Frames(kFramesPerSecond);
    EXPECT_FLOAT_EQ(Heading(*bullet), heading) << "it flies straight on, never back to the object";
    // With the half second and the second before it this makes about 9.5 s in flight, which is
    // past the 8 s limit.
    m_Arena->Frames(8 * kFramesPerSecond);
    EXPECT_FALSE(bullet->GetGameObject()->activeInHierarchy()) << "back in its pool after 8 s";
}

}  // namespace

namespace {

TEST_F(YmirTest, TheHerosGunHurtsItFromAPiece) {
    auto* boss = Fight();
    ASSERT_NE(boss, nullptr);
    HeroControlEventHandler* control = m_Hero->m_HeroControlEventHandler.Get();
    ASSERT_NE(control, nullptr);
    // The action may be empty, so it is checked once here before the lambda calls it.
    ASSERT_TRUE(control->ActionShootStart);
    const float hp = boss->GetCurrentHP();
    Watch(6, [&](float) {
        // Pulls the trigger again whenever the hero has stopped shooting, so an interruption by
        // the boss, whose cycle is still running, does not end the fire.
        if (!m_Hero->m_IsShooting) control->ActionShootStart();
    });
    EXPECT_LT(boss->GetCurrentHP(), hp) << "the giant behind the arena can be shot";
}

}  // namespace

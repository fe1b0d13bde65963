// Particle emission, lifetime, stopping and determinism, driven by engine frames of 0.02 s.
#include "WorldTestSupport.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using worldtest::WorldTest;

namespace {

// Builds particle systems on inactive objects, sets their fields, then starts them by activating
// the object or by calling Play, Emit or Simulate. After stepping frames, the tests compare
// particle counts, state flags, positions and finally the triangles sent to the device.
// MakeSystem's rate of 50 per second makes about one particle per 0.02 s frame, and its 1 s
// lifetime spans 50 frames, so most expected counts are frame arithmetic. Fields have to be set
// before activation, because an object with playOnAwake starts and bursts inside SetActive.
class ParticleSystemTest : public WorldTest {
protected:
    ParticleSystem* MakeSystem(int seed = 7, const std::string& name = "Particles") {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);  // set up before playOnAwake starts it
        auto* system = object->AddComponent<ParticleSystem>();
        system->randomSeed = seed;
        system->startLifetime = 1;
        system->startSpeed = 2;
        system->emissionRate = 50;
        system->coneAngle = 60;
        system->radius = 0.5f;
        return system;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static std::vector<Vec3> Positions(const ParticleSystem& system) {
        std::vector<Vec3> out;
        for (const auto& p : system.Particles()) out.push_back(p.position);
        return out;
    }
};

TEST_F(ParticleSystemTest, SameSeedSameParticlesOtherSeedOthers) {
    ParticleSystem* a = MakeSystem(7, "A");
    ParticleSystem* b = MakeSystem(7, "B");
    ParticleSystem* c = MakeSystem(8, "C");
    for (auto* s : {a, b, c}) s->GetGameObject()->SetActive(true);
    Frames(20);
    // Twenty frames cover 0.4 s, about 20 particles at 50 per second. Without this check the
    // equality below could pass on two empty lists.
    ASSERT_GT(a->particleCount(), 10);
    EXPECT_EQ(Positions(*a), Positions(*b));
    EXPECT_NE(Positions(*a), Positions(*c));

    // Playing again from a stopped state restarts the random sequence: the same first particles.
    std::vector<Vec3> firstRun = Positions(*a);
    // Stop(false) drops the live particles at once; if they stayed, the second run would hold them
    // as well and could not equal firstRun.
    a->Stop(false);
    a->Play();
    Frames(20);
    EXPECT_EQ(Positions(*a), firstRun);
}

TEST_F(ParticleSystemTest, AutoSeedsDifferPerPlayButRepeatPerRun) {
    auto run = [&] {
        ParticleSystem::ResetAutoSeedSequence(42);
        ParticleSystem* first = MakeSystem(0, "First");
        ParticleSystem* second = MakeSystem(0, "Second");
        first->autoRandomSeed = second->autoRandomSeed = true;
        first->GetGameObject()->SetActive(true);
        second->GetGameObject()->SetActive(true);
        Frames(10);
        // Positions copies the values, so the pair stays valid after both objects are destroyed
        // and can be compared across runs.
        auto positions = std::make_pair(Positions(*first), Positions(*second));
        Destroy(first->GetGameObject());
        Destroy(second->GetGameObject());
        Frame();
        return positions;
    };
    auto one = run();
    auto two = run();
    EXPECT_NE(one.first, one.second);
    EXPECT_EQ(one, two);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndBurstsEachCycle) {
    ParticleSystem* system = MakeSystem();
    system->emissionRate = 10;
    system->burstCount = 4;
    system->duration = 0.5f;
    // With a 10 s lifetime nothing dies during the test, so the count equals everything emitted so
    // far.
    system->startLifetime = 10;
    system->GetGameObject()->SetActive(true);
    EXPECT_EQ(system->particleCount(), 4);  // the burst comes with Play
    Frames(24);                             // 0.48 s: 4 more from the rate
    EXPECT_EQ(system->particleCount(), 8);
    // The clock reaches 0.52 s, past the 0.5 s cycle: 10 * 0.52 gives 5 whole particles from the
    // rate, and two bursts of 4 bring the total to 13.
    Frames(2);  // the second cycle bursts again
    EXPECT_EQ(system->particleCount(), 13);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinish) {
    ParticleSystem* system = MakeSystem();
    system->GetGameObject()->SetActive(true);
    Frames(10);
    int alive = system->particleCount();
    ASSERT_GT(alive, 0);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    // Stopped means that no live particles remain, so between Stop and the last death all three
    // flags are false.
    EXPECT_FALSE(system->isStopped());
    Frames(10);  // 0.2 s: none emitted, none old enough to die yet
    EXPECT_EQ(system->particleCount(), alive);
    // With the 0.2 s above this makes 1.1 s since Stop, so even a particle born just before it has
    // passed its lifetime.
    Frames(45);  // past the 1 s lifetime of the last one
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, StopWithoutFinishingAndClear) {
    ParticleSystem* system = MakeSystem();
    system->GetGameObject()->SetActive(true);
    Frames(10);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    // Clear empties the system without ending play, so emission goes on; Stop(false) below does
    // both.
    EXPECT_TRUE(system->isPlaying());
    Frames(5);
    EXPECT_GT(system->particleCount(), 0);
    system->Stop(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = MakeSystem(1, "Parent");
    parent->playOnAwake = false;
    GameObject* childObject = GameObject::Create("Child", parent->GetTransform());
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    parent->GetGameObject()->SetActive(true);
    EXPECT_FALSE(parent->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // The second argument keeps the call from reaching children; the first still lets live
    // particles finish.
    parent->Stop(true, false);
    EXPECT_TRUE(child->isPlaying());
    // The parent has already been stopped here, yet the call must still be passed on to the child.
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, OneCycleSystemEndsWhenItsParticlesDie) {
    ParticleSystem* system = MakeSystem();
    system->looping = false;
    system->duration = 0.2f;
    system->emissionRate = 0;
    system->burstCount = 3;
    system->startLifetime = 0.5f;
    system->GetGameObject()->SetActive(true);
    EXPECT_EQ(system->particleCount(), 3);
    // 0.3 s is past the 0.2 s cycle but short of the 0.5 s lifetime: emission is over while the
    // burst still lives, and that counts as playing. Another 15 frames reach 0.6 s.
    Frames(15);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    Frames(15);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndPlayOnAwakeRestarts) {
    ParticleSystem* system = MakeSystem();
    system->GetGameObject()->SetActive(true);
    Frames(5);
    system->GetGameObject()->SetActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    system->GetGameObject()->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    // The flag is read on every activation, not just the first, so clearing it now prevents the
    // next restart.
    system->playOnAwake = false;
    system->GetGameObject()->SetActive(false);
    system->GetGameObject()->SetActive(true);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, MotionGravitySpeedAndCap) {
    ParticleSystem* system = MakeSystem();
    system->playOnAwake = false;
    system->startSpeed = 0;
    system->radius = 0;
    system->gravityModifier = 1;
    system->simulationSpeed = 2;
    system->maxParticles = 3;
    system->GetGameObject()->SetActive(true);
    // Emit works without Play, but maxParticles still limits it: 5 asked for, 3 kept.
    system->Emit(5);
    EXPECT_EQ(system->particleCount(), 3);
    // The velocity is advanced before the position in a single step, hence 4.905 * 0.5 = 2.4525
    // rather than the 1.226 of exact free fall.
    system->Simulate(0.25f);  // 0.5 s of simulated time: v = -4.905, y = -2.4525
    EXPECT_NEAR(system->Particles()[0].velocity.y, -4.905f, 1e-3);
    EXPECT_NEAR(system->Particles()[0].position.y, -2.4525f, 1e-3);
    EXPECT_NEAR(system->Particles()[0].age, 0.5f, 1e-5);
}

TEST_F(ParticleSystemTest, DrawsOneBatchOfQuads) {
    MakeCamera();
    ParticleSystem* system = MakeSystem();
    system->startSpeed = 0;
    system->radius = 0;
    system->startSize = 0.5f;
    system->startColor = Color::Red();
    system->emissionRate = 0;
    system->burstCount = 2;
    system->GetGameObject()->SetActive(true);
    Frame();
    ASSERT_EQ(m_Device.triangles.size(), 1u);
    const auto& vertices = m_Device.triangles[0].vertices;
    // Each particle is a quad of two triangles with unshared corners, so 2 particles * 6 vertices
    // = 12.
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(m_Device.triangles[0].texture, kNoTexture);
    EXPECT_NEAR(vertices[0].position.x, 475, 1e-3);  // 0.5 units = 50 pixels around the centre
    EXPECT_NEAR(vertices[2].position.y, 275, 1e-3);
    EXPECT_EQ(vertices[0].color, Color::Red());
}

}  // namespace

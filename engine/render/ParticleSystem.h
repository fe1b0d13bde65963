#pragma once
// A simple particle effect. While playing it emits `emissionRate` particles per second and `burstCount`
// at the start of each cycle of `duration` seconds (again every cycle when looping; a system that does
// not loop stops emitting after one cycle). Each particle leaves the object's position (within `radius`)
// in a direction within `coneAngle` degrees either side of the object's up axis, at `startSpeed` world
// units per second, lives `startLifetime` seconds, falls by 9.81 × `gravityModifier` units/s², and is
// drawn as a square of `startSize` units in `startColor` (or as the sprite, tinted), optionally fading
// out over its life. Time runs at game time × `simulationSpeed` (or real time with unscaledTime).
//
// Randomness comes from the system's own generator, restarted from `randomSeed` on every Play from a
// stopped state, so the same calls produce the same particles on every run. With `autoRandomSeed` each
// such Play takes the next seed of one engine-wide sequence instead (still the same from run to run).
//
// Activating the object with playOnAwake set plays it; deactivating stops it and clears its particles.
//
// Template fields: "duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
// "startColor", "emissionRate", "burstCount", "gravityModifier", "simulationSpeed", "maxParticles",
// "coneAngle", "radius", "worldSpace", "fadeOut", "unscaledTime", "randomSeed", "autoRandomSeed", "sprite",
// "sortingOrder", "sortingLayerName".
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    static constexpr float kGravity = 9.81f;

    struct Particle {
        Vec3 position;  // world, or local with worldSpace off
        Vec2 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        Color color;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts (or keeps) playing this system and, with `withChildren`, those below it. Playing a stopped
    // system restarts its cycle and its random sequence.
    void Play(bool withChildren = true);
    // Stops emitting. With letLiveParticlesFinish the particles alive live out their lifetime;
    // otherwise they vanish at once.
    void Stop(bool letLiveParticlesFinish = true, bool withChildren = true);
    // Removes every live particle; playing goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by `seconds` (before simulationSpeed) as a frame would.
    void Simulate(float seconds);

    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Playing && m_Emitting; }
    // Not playing and no particle left.
    bool isStopped() const { return !m_Playing && m_Particles.empty(); }
    // Playing or with particles left.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    // Seconds into the current cycle.
    float time() const { return m_CycleTime; }

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor;
    float emissionRate = 10;
    int burstCount = 0;
    float gravityModifier = 0;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    float coneAngle = 25;
    float radius = 0;
    bool worldSpace = true;
    bool fadeOut = false;
    bool unscaledTime = false;
    int randomSeed = 0;
    bool autoRandomSeed = false;

    std::shared_ptr<const Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    // Restarts the engine-wide sequence that autoRandomSeed draws from (tests, replays).
    static void ResetAutoSeedSequence(std::uint64_t seed = 0);

    std::optional<Rect> GetWorldBounds() const override;
    void Draw(const RenderContext& context) override;

private:
    friend void RegisterRenderComponents();
    template <typename F>
    void ForEachSystem(bool withChildren, F&& f);
    template <typename F>
    static void VisitSystems(GameObject& object, F& f);
    void PlaySelf();
    void Restart();
    void Step(float dt);
    void EmitOne();
    void Burst();
    float Random01();
    Vec3 WorldPosition(const Particle& p) const;

    std::shared_ptr<Sprite> m_Sprite;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_CycleTime = 0;
    float m_EmitCarry = 0;
    std::uint32_t m_Random = 1;
    std::vector<Particle> m_Particles;
    std::vector<Vertex> m_Vertices;
};

}  // namespace engine

/*
 * Emits, moves and draws particles held in one vector. Update feeds frame time to Simulate, which
 * scales it and calls Step; Step ages and removes old particles before emitting new ones. Play
 * goes through Restart, which seeds the generator and resets the cycle before the first burst.
 * Each new particle passes through EmitOne, so the particle limit and the order of random draws
 * are kept there. Draw turns the live particles into quads and submits them as one batch.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderGeometry.h"

namespace engine {

namespace {

// Shortest cycle the emission clock accepts, so a zero duration cannot spin.
constexpr float kMinDuration = 0.01f;

// Scrambles the seed so that neighbours such as 1 and 2 start unrelated sequences. The result is
// never zero, because the xorshift in Random01 would stay at zero for good.
std::uint32_t MixSeed(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    auto mixed = static_cast<std::uint32_t>(value ^ (value >> 31));
    return mixed ? mixed : 0x6D2B79F5u;
}

std::uint64_t& AutoSeedState() {
    static std::uint64_t state = 0;
    return state;
}

Vec2 Rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void ParticleSystem::ResetAutoSeedSequence(std::uint64_t seed) {
    // Restart increments before use, so after a reset to 0 the next automatic seed is 1.
    AutoSeedState() = seed;
}

void ParticleSystem::SetSprite(std::shared_ptr<const Sprite> sprite) {
    m_Sprite = std::const_pointer_cast<Sprite>(std::move(sprite));
}

// Room for every particle at once from the start: an effect is made when its pool fills, as the room
// loads, and is first played in the middle of a fight.
void ParticleSystem::Awake() {
    // A negative limit would turn into a huge size_t, hence the clamp to zero.
    m_Particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    m_Playing = false;
    m_Emitting = false;
    m_Particles.clear();
}

void ParticleSystem::Update() {
    Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren || !GetGameObject()) {
        f(*this);
        return;
    }
    VisitSystems(*GetGameObject(), f);
}

// Self first, then children depth-first, inactive ones too, walked in place: effects are played and
// stopped on every shot and hit, and a collected list would be built each time.
template <typename F>
void ParticleSystem::VisitSystems(GameObject& object, F& f) {
    for (const auto& component : object.GetAllComponents()) {
        // Destroyed components can still be in the object's list and must not be played or
        // stopped.
        if (component->IsDestroyed()) continue;
        if (auto* system = ComponentCast<ParticleSystem>(component.get())) f(*system);
    }
    for (Transform* child : object.GetTransform()->GetChildren()) VisitSystems(*child->GetGameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool letLiveParticlesFinish, bool withChildren) {
    ForEachSystem(withChildren, [letLiveParticlesFinish](ParticleSystem& s) {
        s.m_Playing = false;
        s.m_Emitting = false;
        if (!letLiveParticlesFinish) s.m_Particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.m_Particles.clear(); });
}

void ParticleSystem::PlaySelf() {
    // Playing and still emitting: nothing to do. A finished or stopped system starts a new cycle.
    if (m_Playing && m_Emitting) return;
    Restart();
}

void ParticleSystem::Restart() {
    // Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes 4294967295.
    std::uint64_t seed = static_cast<std::uint32_t>(randomSeed);
    if (autoRandomSeed) seed = ++AutoSeedState();
    m_Random = MixSeed(seed);
    m_Playing = true;
    m_Emitting = true;
    m_CycleTime = 0;
    m_EmitCarry = 0;
    // The limit may have been raised since Awake. Reserving here avoids reallocation while
    // particles are being emitted.
    if (static_cast<int>(m_Particles.capacity()) < maxParticles) {
        m_Particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    }
    // Must come last, since the burst already draws from the freshly seeded generator.
    Burst();
}

void ParticleSystem::Burst() {
    for (int i = 0; i < burstCount; ++i) EmitOne();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every platform.
    m_Random ^= m_Random << 13;
    m_Random ^= m_Random >> 17;
    m_Random ^= m_Random << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(m_Random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitOne() {
    // At the limit the request is dropped before any random number is drawn.
    if (static_cast<int>(m_Particles.size()) >= maxParticles) return;
    const Transform* transform = GetTransform();
    // In local space particles start around the origin with a fixed up axis; WorldPosition applies
    // the transform later, so they follow the object.
    Vec2 up = worldSpace && transform ? transform->GetUp() : Vec2{0, 1};
    // Maps the random number to -1..1: with a cone of 25 degrees, 0.75 turns the direction by
    // 12.5. The order of the three draws in this method decides what a given seed produces.
    Vec2 direction = Rotate(up, coneAngle * (2 * Random01() - 1));
    float spawnAngle = 360 * Random01();
    // The square root spreads particles evenly over the disc; without it they would crowd the
    // centre. A draw of 0.25 lands at half the radius.
    float spawnDistance = radius * std::sqrt(Random01());
    Vec2 offset = Rotate({spawnDistance, 0}, spawnAngle);
    Vec3 origin = worldSpace && transform ? transform->GetPosition() : Vec3{};
    Particle p;
    p.position = {origin.x + offset.x, origin.y + offset.y, origin.z};
    p.velocity = direction * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    m_Particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    float dt = seconds * simulationSpeed;
    // Nothing moves or is emitted while time stands still.
    if (dt <= 0) return;
    Step(dt);
}

void ParticleSystem::Step(float dt) {
    float fall = kGravity * gravityModifier * dt;
    // Existing particles are moved before any are emitted, so new ones start this step at age zero
    // and at their spawn position.
    for (Particle& p : m_Particles) {
        p.age += dt;
        p.velocity.y -= fall;
        p.position += Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });

    float cycle = std::max(duration, kMinDuration);
    float remaining = dt;
    // One step may span several cycles, so it is cut at each cycle's end. With a looping duration
    // of 1, a cycle time of 0.9 and dt 0.3, it emits for 0.1, bursts, then emits for the other
    // 0.2.
    while (m_Playing && m_Emitting && remaining > 0) {
        float step = std::min(remaining, cycle - m_CycleTime);
        // The fraction carries over to later steps, so low rates still emit at short frames. At 10
        // per second and steps of 0.016 the carry grows by 0.16, and the seventh step reaches
        // 1.12: one particle, 0.12 kept.
        m_EmitCarry += emissionRate * step;
        int count = static_cast<int>(m_EmitCarry);
        m_EmitCarry -= static_cast<float>(count);
        Emit(count);
        bool reachedEnd = step >= cycle - m_CycleTime;
        // Setting the end exactly keeps rounding from leaving the time just short of the cycle.
        m_CycleTime = reachedEnd ? cycle : m_CycleTime + step;
        remaining -= step;
        if (m_CycleTime < cycle) break;
        if (looping) {
            m_CycleTime = 0;
            Burst();
        } else {
            m_Emitting = false;
        }
    }
    // A system that finished its only cycle stops playing once its last particle is gone.
    if (m_Playing && !m_Emitting && m_Particles.empty()) m_Playing = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    const Transform* transform = GetTransform();
    return worldSpace || !transform ? p.position : transform->TransformPoint(p.position);
}

std::optional<Rect> ParticleSystem::GetWorldBounds() const {
    if (m_Particles.empty()) return std::nullopt;
    Vec3 first = WorldPosition(m_Particles.front());
    // Starts as an empty rect at the first particle's centre, so the world origin is not drawn
    // into the union.
    Rect bounds{first.x, first.y, 0, 0};
    for (const Particle& p : m_Particles) {
        Vec3 w = WorldPosition(p);
        float h = p.size * 0.5f;
        bounds = Union(bounds, {w.x - h, w.y - h, p.size, p.size});
    }
    return bounds;
}

void ParticleSystem::Draw(const RenderContext& context) {
    if (m_Particles.empty()) return;
    TextureId texture = kNoTexture;
    Rect uv{0, 0, 1, 1};
    float aspect = 1;
    if (m_Sprite) {
        Size2i size = context.device.TextureSize(m_Sprite->texture);
        // The width test also guards the aspect division below.
        if (size.w > 0 && size.h > 0 && m_Sprite->rect.w > 0) {
            texture = m_Sprite->texture;
            const Rect& r = m_Sprite->rect;
            uv = {r.x / size.w, r.y / size.h, r.w / size.w, r.h / size.h};
            aspect = r.h / r.w;
        }
    }
    m_Vertices.clear();
    for (const Particle& p : m_Particles) {
        Vec3 w = WorldPosition(p);
        Vec2 c = context.ToScreen(w);
        // The particle size sets the width and the sprite's shape sets the height: a 32x64 sprite
        // has aspect 2 and is drawn twice as tall as wide.
        float halfW = 0.5f * p.size * context.PixelsPerUnit(w.z), halfH = halfW * aspect;
        Color color = p.color;
        // Scales the start alpha by the life left: at age 1 of 4 it is multiplied by 0.75.
        if (fadeOut && p.lifetime > 0) color.a *= 1 - Clamp01(p.age / p.lifetime);
        AppendQuad(m_Vertices, {{c.x - halfW, c.y - halfH}, color, {uv.x, uv.y}},
                   {{c.x + halfW, c.y - halfH}, color, {uv.x + uv.w, uv.y}},
                   {{c.x + halfW, c.y + halfH}, color, {uv.x + uv.w, uv.y + uv.h}},
                   {{c.x - halfW, c.y + halfH}, color, {uv.x, uv.y + uv.h}});
    }
    context.device.FillTriangles(m_Vertices, {}, texture);
}

}  // namespace engine

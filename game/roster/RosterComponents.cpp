#include "roster/RosterComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "roster/HeroHank.h"
#include "roster/RocketController.h"

namespace {

// A concrete hero reads every template field of the controller it is built on.
template <typename Hero>
engine::ComponentTypeBuilder<Hero> RegisterHero(const std::string& name) {
    auto builder = engine::RegisterComponent<Hero>(name);
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    const engine::ComponentTypeInfo* base = registry.Find("HeroController");
    engine::ComponentTypeInfo* info = const_cast<engine::ComponentTypeInfo*>(registry.Find(name));
    if (base && info) {
        info->fields.insert(info->fields.begin(), base->fields.begin(), base->fields.end());
    } else {
        engine::LogError("{} registered before the hero controller: its controller fields are missing", name);
    }
    return builder;
}

template <typename Rocket>
engine::ComponentTypeBuilder<Rocket> RocketFields(engine::ComponentTypeBuilder<Rocket> builder) {
    builder.Field("m_Smoke", &Rocket::m_Smoke)
        .Field("m_Root", &Rocket::m_Root)
        .Field("SHAKE_WHEN_BOOM", &Rocket::SHAKE_WHEN_BOOM)
        .Field("UPDATE_ROTATION", &Rocket::UPDATE_ROTATION)
        .Field("COLLIDE_WITH_SHOOTABLE_OBJ", &Rocket::COLLIDE_WITH_SHOOTABLE_OBJ);
    if constexpr (std::is_base_of_v<RocketLauncherController, Rocket>) {
        builder.Field("m_WeaponConfig", &Rocket::m_WeaponConfig)
            .Field("m_DamRadius", &Rocket::m_DamRadius)
            .Field("m_SkeletonAnim", &Rocket::m_SkeletonAnim)
            .Field("m_Collider", &Rocket::m_Collider);
    }
    if constexpr (std::is_base_of_v<FollowRocket, Rocket>) {
        builder.Field("timeStep", &Rocket::timeStep).Field("m_ParticleBoom", &Rocket::m_ParticleBoom);
    }
    return builder;
}

}  // namespace

void RegisterRosterComponents() {
    RegisterHero<HeroHank>("HeroHank")
        .Field("m_HeroController", &HeroHank::m_HeroController)
        .Field("m_TimePrepareRocketLauncher", &HeroHank::m_TimePrepareRocketLauncher)
        .Field("m_KnifeRate", &HeroHank::m_KnifeRate)
        .Field("m_BladeRange", &HeroHank::m_BladeRange)
        .Field("m_PrefabRocketLauncher", &HeroHank::m_PrefabRocketLauncher)
        .Field("m_PrefabGrenade", &HeroHank::m_PrefabGrenade)
        .Field("m_SoundGrenade", &HeroHank::m_SoundGrenade);
    RocketFields(engine::RegisterComponent<RocketController>("RocketController"));
    RocketFields(engine::RegisterComponent<RocketLauncherController>("RocketLauncherController"));
    RocketFields(engine::RegisterComponent<GrenadeController>("GrenadeController"))
        .Field("m_TimeBoom", &GrenadeController::m_TimeBoom)
        .Field("m_Speed", &GrenadeController::m_Speed)
        .Field("m_RigidBody", &GrenadeController::m_RigidBody)
        .Field("m_AnimBoom", &GrenadeController::m_AnimBoom)
        .Field("m_ObjFlying", &GrenadeController::m_ObjFlying)
        .Field("m_SoundWarning", &GrenadeController::m_SoundWarning);
    RocketFields(engine::RegisterComponent<FollowRocket>("FollowRocket"));
    RocketFields(engine::RegisterComponent<AutoLockRocket>("AutoLockRocket"));
}

#pragma once
// Project-wide physics settings: the 32 named layers, which layers collide with which, gravity, solver
// iterations and query switches. They are content ("Physics/PhysicsSettings.json" under the assets
// folder); the built-in defaults below are the same set, used until a file is loaded and whenever a
// file is missing or invalid. New worlds copy the current settings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class LayerCollisionMatrix {
public:
    // Every layer collides with every layer.
    LayerCollisionMatrix();

    // Inline: the contact filter asks this for every candidate pair of every step.
    bool Collides(int a, int b) const {
        if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
        return (m_Rows[a] & (1u << b)) != 0;
    }
    void SetCollides(int a, int b, bool collide);  // symmetric
    // The layers layer `a` collides with.
    LayerMask CollisionMask(int a) const;
    bool operator==(const LayerCollisionMatrix&) const = default;

private:
    std::array<uint32_t, kLayerCount> m_Rows;
};

struct PhysicsSettings {
    std::array<std::string, kLayerCount> layerNames;
    LayerCollisionMatrix matrix;
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    // A ray or cast that starts inside a collider reports it at distance 0 (normal against the cast).
    bool queriesStartInColliders = true;
    bool queriesHitTriggers = true;

    int NameToLayer(const std::string& name) const;  // -1 when unknown

    // The game's layers and matrix.
    static PhysicsSettings BuiltInDefaults();
    bool operator==(const PhysicsSettings&) const = default;
};

// Parses settings text. On any problem returns false with one message naming the first problem, and
// leaves `out` untouched.
bool ParsePhysicsSettings(const std::string& text, PhysicsSettings& out, std::string& error);

// Loads a settings file into the current settings. A missing or invalid file logs one error naming
// the file and the problem, installs the built-in defaults and answers false.
bool LoadPhysicsSettings(const std::string& path);
// The shipped file under the assets folder.
std::string DefaultPhysicsSettingsPath();

const PhysicsSettings& CurrentPhysicsSettings();
void SetCurrentPhysicsSettings(const PhysicsSettings& settings);

}  // namespace engine

/*
 * Holds the physics layers, the layer collision matrix and the solver settings, and fills them
 * from a JSON file or from built-in tables. Loading reads the file's text, parses it into a fresh
 * settings object key by key, and installs the result only if every check passed; otherwise the
 * built-in settings are installed. One shared settings object serves the whole program, and name
 * lookups on layer masks go through it, so their answers depend on which settings are installed at
 * the time of the call. Layer names must be in place before any pair of names can be turned into
 * matrix bits.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

constexpr const char* kSettingsRelativePath = "Physics/PhysicsSettings.json";

// The layers, in index order, that game code and scenes name.
constexpr const char* kDefaultLayerNames[] = {
    "Default",       "Ground",          "Platform",     "Hero",     "HeroHitBox", "Zombie",    "FlyEnemy",
    "PhysicsObject", "ShootableObject", "ZombieBullet", "HeroWall", "CamBox",     "EnemyWall", "Bullet",
    "BulletTrigger", "ItemDrop",
};

// Pairs of layers that pass through each other; every other pair collides.
constexpr std::pair<const char*, const char*> kDefaultIgnoredPairs[] = {
    {"Ground", "Ground"},
    {"Ground", "Platform"},
    {"Platform", "Platform"},
    {"Zombie", "Zombie"},
    {"Zombie", "FlyEnemy"},
    {"FlyEnemy", "FlyEnemy"},
    {"Hero", "Zombie"},
    {"Hero", "FlyEnemy"},
    {"FlyEnemy", "Platform"},
    {"HeroWall", "Zombie"},
    {"HeroWall", "FlyEnemy"},
    {"HeroWall", "Bullet"},
    {"HeroWall", "ZombieBullet"},
    {"HeroWall", "EnemyWall"},
    {"HeroWall", "CamBox"},
    {"HeroWall", "HeroWall"},
    {"HeroWall", "PhysicsObject"},
    {"HeroWall", "ShootableObject"},
    {"EnemyWall", "Default"},
    {"EnemyWall", "Ground"},
    {"EnemyWall", "Platform"},
    {"EnemyWall", "Hero"},
    {"EnemyWall", "HeroHitBox"},
    {"EnemyWall", "PhysicsObject"},
    {"EnemyWall", "ShootableObject"},
    {"EnemyWall", "CamBox"},
    {"EnemyWall", "EnemyWall"},
    {"EnemyWall", "Bullet"},
    {"CamBox", "Ground"},
    {"CamBox", "Platform"},
    {"CamBox", "CamBox"},
    {"CamBox", "PhysicsObject"},
    {"Bullet", "Bullet"},
    {"Bullet", "ZombieBullet"},
    {"Bullet", "Hero"},
    {"ZombieBullet", "Zombie"},
    {"ZombieBullet", "FlyEnemy"},
    {"ZombieBullet", "ZombieBullet"},
    {"ZombieBullet", "EnemyWall"},
    // A hero bullet's solid collider meets only ground; its trigger child finds the enemies.
    {"Bullet", "Zombie"},
    {"Bullet", "FlyEnemy"},
    {"Bullet", "HeroHitBox"},
    // The trigger child sits on its own layer so a room full of bullets never pairs bullet with bullet;
    // it meets everything else the default layer meets.
    {"BulletTrigger", "BulletTrigger"},
    {"BulletTrigger", "Bullet"},
    {"EnemyWall", "BulletTrigger"},
    // Enemy bullets and contact boxes answer only ground and the hero's hit box, and a hero bullet
    // answers enemies, shootable objects and the hero: the two never meet.
    {"BulletTrigger", "ZombieBullet"},
    // Dropped pickups lie on ground and platforms and meet nothing else.
    {"ItemDrop", "Default"},
    {"ItemDrop", "Hero"},
    {"ItemDrop", "HeroHitBox"},
    {"ItemDrop", "Zombie"},
    {"ItemDrop", "FlyEnemy"},
    {"ItemDrop", "PhysicsObject"},
    {"ItemDrop", "ShootableObject"},
    {"ItemDrop", "ZombieBullet"},
    {"ItemDrop", "HeroWall"},
    {"ItemDrop", "CamBox"},
    {"ItemDrop", "EnemyWall"},
    {"ItemDrop", "Bullet"},
    {"ItemDrop", "BulletTrigger"},
    {"ItemDrop", "ItemDrop"},
};

// The keys accepted at the top level. Any other key fails the whole load, so a misspelt one is
// reported instead of silently leaving a default in place. A new setting needs an entry here as
// well as a branch in ReadSettings.
const std::set<std::string> kKnownKeys = {"gravity",
                                          "velocity_iterations",
                                          "position_iterations",
                                          "queries_start_in_colliders",
                                          "queries_hit_triggers",
                                          "layers",
                                          "ignore_collisions"};

// The one shared instance. It is built on first use, so a lookup made before any file is loaded
// already sees the built-in layers.
PhysicsSettings& MutableCurrent() {
    static PhysicsSettings settings = PhysicsSettings::BuiltInDefaults();
    return settings;
}

// Guards both array indexing and the 1u << layer shifts, which are undefined for negative or too
// large counts.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

// Each reader answers an error text, empty on success.
std::string ReadGravity(const nlohmann::json& j, Vec2& gravity) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return "\"gravity\" must be an array of two numbers";
    const float x = j[0].get<float>(), y = j[1].get<float>();
    // A value such as 1e300 is a valid JSON number but too large for a float, so finiteness is
    // tested after the conversion. Gravity is assigned only once both components have passed.
    if (!std::isfinite(x) || !std::isfinite(y)) return "\"gravity\" must be finite";
    gravity = {x, y};
    return {};
}

std::string ReadIterations(const nlohmann::json& j, const char* key, int& value) {
    // The integer test comes first and refuses 8.0 as well as text, because JSON numbers with a
    // fraction part are stored as floating point.
    if (!j.is_number_integer() || j.get<int>() < 1 || j.get<int>() > 100)
        return fmt::format("\"{}\" must be a whole number from 1 to 100", key);
    value = j.get<int>();
    return {};
}

std::string ReadFlag(const nlohmann::json& j, const char* key, bool& value) {
    if (!j.is_boolean()) return fmt::format("\"{}\" must be true or false", key);
    value = j.get<bool>();
    return {};
}

// The file may leave gaps between indices; the slots it skips keep an empty name, which marks them
// as unused. On an error the names may be partly filled, so the caller must discard them.
std::string ReadLayers(const nlohmann::json& j, std::array<std::string, kLayerCount>& names) {
    if (!j.is_object()) return "\"layers\" must be an object of index to name";
    names = {};
    std::set<std::string> seen;
    for (const auto& [key, value] : j.items()) {
        int index = -1;
        std::istringstream in(key);
        // Reaching the end of the key proves that nothing follows the digits: "7" passes, "7x"
        // stops at the x and is refused, "abc" fails the read itself, and "32" is out of range.
        if (!(in >> index) || !in.eof() || !ValidLayer(index))
            return fmt::format("layer index \"{}\" is not a number from 0 to 31", key);
        if (!value.is_string() || value.get<std::string>().empty())
            return fmt::format("layer {} needs a non-empty name", index);
        const std::string name = value.get<std::string>();
        // Names must be unique because NameToLayer returns the first match, which would leave a
        // second layer of the same name unreachable by name.
        if (!seen.insert(name).second) return fmt::format("layer name \"{}\" is used twice", name);
        names[index] = name;
    }
    if (seen.empty()) return "\"layers\" names no layer";
    return {};
}

std::string ReadIgnoredPairs(const nlohmann::json& j, const PhysicsSettings& s, LayerCollisionMatrix& m) {
    if (!j.is_array()) return "\"ignore_collisions\" must be an array of [layer, layer] pairs";
    // Starts again from a matrix where everything collides, so the pairs listed in the file are
    // the only ones ignored; the built-in pairs are not merged in.
    m = LayerCollisionMatrix();
    for (const auto& pair : j) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return "each entry of \"ignore_collisions\" must be a pair of layer names";
        const int a = s.NameToLayer(pair[0].get<std::string>());
        const int b = s.NameToLayer(pair[1].get<std::string>());
        // Must be checked here, since SetCollides ignores an invalid index without reporting it.
        if (a < 0 || b < 0)
            return fmt::format("\"ignore_collisions\" names an unknown layer in [\"{}\", \"{}\"]",
                               pair[0].get<std::string>(), pair[1].get<std::string>());
        m.SetCollides(a, b, false);
    }
    return {};
}

// Stops at the first error and returns its text. Only "layers" is required; any other absent key
// leaves the value s already had. Without "ignore_collisions" that means every pair collides, not
// the built-in matrix.
std::string ReadSettings(const nlohmann::json& root, PhysicsSettings& s) {
    if (!root.is_object()) return "the file must hold one JSON object";
    for (const auto& [key, value] : root.items())
        if (!kKnownKeys.count(key)) return fmt::format("unknown key \"{}\"", key);
    if (!root.contains("layers")) return "\"layers\" is missing";
    // Layers are read first because ReadIgnoredPairs resolves its names through s.layerNames.
    std::string error = ReadLayers(root["layers"], s.layerNames);
    if (error.empty() && root.contains("gravity")) error = ReadGravity(root["gravity"], s.gravity);
    if (error.empty() && root.contains("velocity_iterations"))
        error = ReadIterations(root["velocity_iterations"], "velocity_iterations", s.velocityIterations);
    if (error.empty() && root.contains("position_iterations"))
        error = ReadIterations(root["position_iterations"], "position_iterations", s.positionIterations);
    if (error.empty() && root.contains("queries_start_in_colliders"))
        error = ReadFlag(root["queries_start_in_colliders"], "queries_start_in_colliders",
                         s.queriesStartInColliders);
    if (error.empty() && root.contains("queries_hit_triggers"))
        error = ReadFlag(root["queries_hit_triggers"], "queries_hit_triggers", s.queriesHitTriggers);
    if (error.empty() && root.contains("ignore_collisions"))
        error = ReadIgnoredPairs(root["ignore_collisions"], s, s.matrix);
    return error;
}

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() {
    // Each row is a bit mask of the layers that layer collides with, so all ones means it collides
    // with everything.
    m_Rows.fill(0xFFFFFFFFu);
}

// Writes both rows to keep the matrix symmetric. Ignoring layers 1 and 2 clears bit 2 in row 1
// (mask 0xFFFFFFFB) and bit 1 in row 2 (mask 0xFFFFFFFD). When a equals b, the same bit is simply
// written twice.
void LayerCollisionMatrix::SetCollides(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (collide) {
        m_Rows[a] |= 1u << b;
        m_Rows[b] |= 1u << a;
    } else {
        m_Rows[a] &= ~(1u << b);
        m_Rows[b] &= ~(1u << a);
    }
}

LayerMask LayerCollisionMatrix::CollisionMask(int a) const {
    return ValidLayer(a) ? LayerMask{m_Rows[a]} : LayerMask::None();
}

int PhysicsSettings::NameToLayer(const std::string& name) const {
    // Unused slots hold empty names, so without this test an empty name would match the first gap.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames[i] == name) return i;
    return -1;
}

PhysicsSettings PhysicsSettings::BuiltInDefaults() {
    PhysicsSettings s;
    int index = 0;
    // A name's position in the table becomes its layer index: "Default" is 0, "Ground" 1,
    // "Platform" 2. Reordering the table therefore renumbers the layers.
    for (const char* name : kDefaultLayerNames) s.layerNames[index++] = name;
    // Relies on the names assigned just above. Pair names must match the layer table exactly,
    // since an unknown one becomes -1 and SetCollides drops the pair.
    for (const auto& [a, b] : kDefaultIgnoredPairs)
        s.matrix.SetCollides(s.NameToLayer(a), s.NameToLayer(b), false);
    return s;
}

bool ParsePhysicsSettings(const std::string& text, PhysicsSettings& out, std::string& error) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("not valid JSON ({})", e.what());
        return false;
    }
    // Parsing into a local object leaves out untouched on failure, even when some fields had
    // already been read.
    PhysicsSettings parsed;
    error = ReadSettings(root, parsed);
    if (!error.empty()) return false;
    out = std::move(parsed);
    return true;
}

bool LoadPhysicsSettings(const std::string& path) {
    std::string text, error;
    PhysicsSettings settings;
    if (!Resources::ReadFile(path, text)) {
        error = "the file is missing or unreadable";
    } else {
        // The returned flag is not needed here, because a failed parse always leaves a non-empty
        // error, which is tested below together with the read failure.
        ParsePhysicsSettings(text, settings, error);
    }
    if (!error.empty()) {
        LogError("Physics settings \"{}\": {}; using the built-in layers and collision matrix", path, error);
        // Replaces whatever was installed before, so a failed reload does not keep the earlier
        // file's settings.
        SetCurrentPhysicsSettings(PhysicsSettings::BuiltInDefaults());
        return false;
    }
    SetCurrentPhysicsSettings(settings);
    return true;
}

std::string DefaultPhysicsSettingsPath() {
    return JoinPath(AssetsPath(), kSettingsRelativePath);
}

// The reference stays bound to the shared object, so a caller holding it sees later changes made
// through SetCurrentPhysicsSettings.
const PhysicsSettings& CurrentPhysicsSettings() {
    return MutableCurrent();
}

void SetCurrentPhysicsSettings(const PhysicsSettings& settings) {
    MutableCurrent() = settings;
}

int LayerMask::NameToLayer(const std::string& name) {
    return CurrentPhysicsSettings().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    // An unused layer inside the range also gives an empty string, just like an index outside it.
    return ValidLayer(layer) ? CurrentPhysicsSettings().layerNames[layer] : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
    // Building the vector explicitly selects the other overload, which does the work.
    return GetMask(std::vector<std::string>(names));
}

// With the built-in layers, "Ground" and "Platform" set bits 1 and 2, that is 0x6. The mask stores
// indices, not names, so one built before different settings are installed keeps its old bits.
LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
    LayerMask mask;
    for (const auto& name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            LogWarning("LayerMask::GetMask: no physics layer is named \"{}\"", name);
            // An unknown name is skipped and the rest still count; shifting by its -1 would be
            // undefined.
            continue;
        }
        mask.value |= 1u << layer;
    }
    return mask;
}

}  // namespace engine

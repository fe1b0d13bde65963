#pragma once
// The base of every object a room's trap records place (damage zones and beams, dart shooters, spike
// balls, chasms, breakable boxes and walls, bomb throwers, movable platforms), and the trap record.
// A trap is a character of side Team_B, so it takes the run's pause and resume; it is armed while the
// hero is inside its detection area, or from the start when the template fixes it.
//
// Kinds extend the virtual steps below; kinds that store data of their own either add keys to the
// record's JSON object after the base's keys, or keep a JSON text in "data_extend" through the two hooks.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "hero/CharacterBase.h"

namespace engine {
class Collider2D;
}
class ColliderDetector;

enum class TrapType : int32_t {
    Chasm = 0,
    Dart = 1,
    Laser = 2,
    Electric = 3,
    FireThrower = 4,
    ToxicSmoke = 5,
    Spike = 6,
    BreakableBox = 7,
    UnBreakableBox = 8,
    BreakableWall = 9,
    Ball = 10,
    MovablePlatform = 11,
    AutoSpawnBomb = 12,
    SnowBomb = 13,
    Keg = 14,
    MagmaPool = 15,
};

using TrapJson = nlohmann::ordered_json;

// The value's name ("Laser", ...), also the name code of the enemy-table row of a trap kind; the number
// as text for a value outside the enumeration.
std::string TrapTypeName(TrapType type);
// The template a record of this type builds ("LaserTrap", ...); any value outside 0..15 builds "Spike".
std::string TrapTemplateName(int trapType);

class TrapController : public CharacterBase {
public:
    using TrapType = ::TrapType;

    struct TrapModel {
        engine::Vec2 m_Position{0, 0};
        engine::Vec2 m_Scale{0, 0};
        float m_Rotation = 0;
        TrapType m_TrapType = TrapType::Chasm;
        float m_RangeDected = 20;
        std::string m_Data;
        std::string m_DataExtend;
        // Whether the last text read carried a scale and a detection range: a record without them keeps
        // what the template has.
        bool m_HasScale = false;
        bool m_HasRangeDetect = false;

        TrapJson ToJSON() const;
        // Keeps the text and reads it; a text that is not a JSON object logs one warning, leaves the
        // fields as they were and answers false.
        bool ParseData(const std::string& text);
        std::shared_ptr<TrapModel> Clone() const { return std::make_shared<TrapModel>(*this); }
    };

    std::shared_ptr<TrapModel> m_TrapData = std::make_shared<TrapModel>();
    std::function<std::string()> m_OnUpdateData;
    std::function<void(const std::string&)> m_OnApplyData;
    engine::Handle<ColliderDetector> m_DetectCollider;
    bool IS_ACTIVE = false;
    bool IS_FIX_TRAP = false;
    engine::LayerMask m_GroundMask;
    // The record's type as the template states it; stamped into the record at creation.
    int m_TemplateTrapType = -1;

    // --- virtual steps, in slot order ---
    virtual void OnCreate();
    virtual void OnStart();
    virtual void ActiveTrap() { IS_ACTIVE = true; }
    virtual void DeActiveTrap() { IS_ACTIVE = false; }
    virtual void OnValidate() {}
    // The level-design writer: the record from the object; answers the record's JSON object.
    virtual TrapJson UpdateData();
    // The run-time reader: places, scales, turns the object and sizes its detection area from the record.
    virtual void ApplyData();

    void OnHeroJoin(engine::Collider2D& other);
    void OnHeroLeft(engine::Collider2D& other);
    // Level-design tool: drops the trap onto the ground below it.
    void SetPosToGround();
    // The record's JSON object, or an empty object when it does not read.
    TrapJson DataObject() const;

    void Awake() override { OnCreate(); }
    void Start() override { OnStart(); }

protected:
    void ApplyBaseData();
};

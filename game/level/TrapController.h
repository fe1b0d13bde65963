#pragma once
// The base of every object a room's trap records place, and the trap record. The record keeps the trap's
// stored data text; the base places the object from the "x" and "y" of that text, and trap kinds read the
// rest of it themselves.
#include <memory>
#include <string>

#include "engine/core/Component.h"

enum class TrapType : int32_t {
    Chasm = 0,
    DartTrap = 1,
    LaserTrap = 2,
    ElectricTrap = 3,
    FireThrowerTrap = 4,
    ToxicSmoke = 5,
    Spike = 6,
    BreakableBox = 7,
    UnBreakableBox = 8,
    BreakableWall = 9,
    Ball = 10,
    MovablePlatform = 11,
};

class TrapController : public engine::Component {
public:
    struct TrapModel {
        TrapType m_TrapType = TrapType::Spike;
        std::string m_Data;  // the stored data text (a JSON object with at least "x", "y", "type")

        std::shared_ptr<TrapModel> Clone() const { return std::make_shared<TrapModel>(*this); }
        // Reads "type" from the text and keeps the text; false (and one logged line) when it is not an
        // object or names a type outside 0..15.
        bool ParseData(const std::string& text);
    };

    std::shared_ptr<TrapModel> m_TrapData;

    // Places the trap at the record's "x", "y" (local to its parent).
    virtual void ApplyData();
    // Writes the record from the object (authoring).
    virtual void UpdateData();
};

// The template name a trap type creates; any value outside the table creates "Spike".
std::string TrapTemplateName(int trapType);

#pragma once
// A pooled floating message at a world position ("HEAD SHOT", "JACK POT"): held for a while, then it
// floats up, fades and goes back to its pool. Nothing shows while the damage-text setting is off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class TextMesh;
}

class TextEffect : public engine::Component {
public:
    static constexpr float kFloatHeight = 0.8f, kFloatSeconds = 0.5f;
    static constexpr int kSortingOrder = 125;

    engine::Handle<engine::TextMesh> m_Text;  // template, else the object's own

    static TextEffect* Spawn(const std::string& text, engine::Vec3 position, engine::Color textColor, float scale,
                             float timeLive);
    void Show(const std::string& text, engine::Color textColor, float scale, float timeLive);

    void Awake() override;

private:
    engine::Routine IFloat(float timeLive);
};

#pragma once
// A world-space sprite whose picture comes from an address: downloaded when the component starts and
// shown whole (no cropping), pivot at the centre, 100 pixels per unit.
#include <string>

#include "engine/core/Component.h"

class RemoteSprite : public engine::Component {
public:
    std::string url;  // the picture address, set on the template

    void Start() override;
    // True once a downloaded picture is on the renderer.
    bool IsLoaded() const { return m_Loaded; }

private:
    bool m_Loaded = false;
};

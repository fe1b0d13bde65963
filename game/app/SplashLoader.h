#pragma once
// The boot scene's background, replaceable by a downloaded picture: the home scene stores the picture's
// name in "pref_splash_screen_bg", and the next boot shows it (a local sprite "Splash" first, else the
// picture host's "/images/splash/<name>" through the image cache). No name keeps the template's picture.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace GameUI::Common {

class SplashLoader : public engine::Component {
public:
    engine::Handle<engine::Image> imgSplash;

    void Start() override { LoadSplashImage(); }
    void LoadSplashImage();
    // The picture's address for a stored name.
    static std::string SplashUrl(const std::string& name);
};

}  // namespace GameUI::Common

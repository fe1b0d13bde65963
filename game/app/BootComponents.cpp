/*
 * Makes the splash scene's controller and ApplicationManager available by name; the first takes
 * its bar, texts and show_ads_open from scene data, the second takes no fields.
 */
#include "app/BootComponents.h"

#include "app/SceneSplash.h"
#include "app/StartupCheck.h"
#include "engine/core/ComponentRegistry.h"

void RegisterBootComponents() {
    engine::RegisterComponent<SceneSplash>("SceneSplash")
        .Field("m_PrgBar", &SceneSplash::m_PrgBar)
        .Field("m_LbAppVersion", &SceneSplash::m_LbAppVersion)
        .Field("txtTip", &SceneSplash::txtTip)
        .Field("show_ads_open", &SceneSplash::show_ads_open);
    engine::RegisterComponent<ApplicationManager>("ApplicationManager");
}

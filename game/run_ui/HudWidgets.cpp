/*
 * Registers the hit overlay, the count-down fill and the button highlight with the engine's
 * component registry, giving each type a name and a list of named fields. It holds no state and no
 * behaviour of its own.
 */
#include "run_ui/HudWidgets.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "run_ui/BloodScreen.h"
#include "run_ui/ButtonFXController.h"
#include "run_ui/CountDownProgress.h"

// A field added to one of these components is unknown to the registry until it gets an entry here.
// The strings are separate from the member pointers, so the two must be kept in step by hand.
void RegisterHudWidgets() {
    engine::RegisterComponent<BloodScreen>("BloodScreen")
        .Field("m_ImgBloodScreen", &BloodScreen::m_ImgBloodScreen)
        .Field("m_HPBase", &BloodScreen::m_HPBase)
        .Field("m_HP", &BloodScreen::m_HP)
        .Field("m_BaseOpacity", &BloodScreen::m_BaseOpacity);
    engine::RegisterComponent<CountDownProgress>("CountDownProgress")
        .Field("m_ProgressBar", &CountDownProgress::m_ProgressBar)
        .Field("m_TimeCount", &CountDownProgress::m_TimeCount)
        .Field("currentTimeCount", &CountDownProgress::currentTimeCount)
        .Field("COUNTING", &CountDownProgress::COUNTING)
        .Field("CAN_USE", &CountDownProgress::CAN_USE)
        .Field("TINT_COLOR", &CountDownProgress::TINT_COLOR)
        .Field("colorStart", &CountDownProgress::colorStart)
        .Field("colorEnd", &CountDownProgress::colorEnd)
        .Field("INCREASE", &CountDownProgress::INCREASE);
    engine::RegisterComponent<ButtonFXController>("ButtonFXController").Field("m_Anim", &ButtonFXController::m_Anim);
}

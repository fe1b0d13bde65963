/*
 * Registers the account popups with the engine's component registry, tying each popup type and its
 * listed members to text names. One call covers them all. Only members that point to widgets,
 * objects or prefabs are listed; what a popup works out or receives while running stays out.
 */
#include "home/AccountComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "home/AccountPopups.h"
#include "home/HomeLinks.h"
#include "home/PopupSettings.h"
#include "home/PopupUserProfile.h"

// Each key is a string separate from the member pointer beside it, so renaming a C++ member leaves
// its key as it was. Change a key only together with whatever refers to it.
void RegisterAccountComponents() {
    engine::RegisterComponent<PopupSettings>("PopupSettings")
        .Field("txtLanguage", &PopupSettings::txtLanguage)
        .Field("btnHideIngames", &PopupSettings::btnHideIngames)
        .Field("m_ToggleSound", &PopupSettings::m_ToggleSound)
        .Field("m_ToggleMusic", &PopupSettings::m_ToggleMusic)
        .Field("m_ToggleTouchControls", &PopupSettings::m_ToggleTouchControls)
        .Field("m_BtnLogin", &PopupSettings::m_BtnLogin)
        .Field("m_BtnLocalize", &PopupSettings::m_BtnLocalize)
        .Field("txtLogin", &PopupSettings::txtLogin)
        .Field("btnGiftCode", &PopupSettings::btnGiftCode);
    engine::RegisterComponent<PopupUserProfile>("PopupUserProfile")
        .Field("m_GridList", &PopupUserProfile::m_GridList)
        .Field("prefab_MedalItem", &PopupUserProfile::prefab_MedalItem)
        .Field("avatar", &PopupUserProfile::avatar)
        .Field("txtLevel", &PopupUserProfile::txtLevel)
        .Field("txtProfileName", &PopupUserProfile::txtProfileName)
        .Field("fillBar", &PopupUserProfile::fillBar)
        .Field("btnLinkFB", &PopupUserProfile::btnLinkFB)
        .Field("btnLogout", &PopupUserProfile::btnLogout);
    // The _onNameChange callback is not listed, because Show receives it from the caller each
    // time.
    engine::RegisterComponent<PopupChangeName>("PopupChangeName")
        .Field("txtName", &PopupChangeName::txtName)
        .Field("txtRuby", &PopupChangeName::txtRuby);
    // The listButtons member is left out, since Show rebuilds it from the enabled languages.
    engine::RegisterComponent<PopupLanguage>("PopupLanguage")
        .Field("listHolder", &PopupLanguage::listHolder)
        .Field("prefab_actionButton", &PopupLanguage::prefab_actionButton);
    engine::RegisterComponent<PopupGiftCode>("PopupGiftCode").Field("txtName", &PopupGiftCode::txtName);
    // The banner's timings are compile-time constants in the class, so the animation is its one
    // registered field.
    engine::RegisterComponent<PopupWelcome>("PopupWelcome").Field("m_AnimShowUI", &PopupWelcome::m_AnimShowUI);
}


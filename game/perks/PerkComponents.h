#pragma once
// Registers the perk offers, the perk widget and the applied-perk banner with the component registry; a
// popup built on the perk offer elsewhere registers the offer's template fields with RegisterPerkPopup.
#include "engine/core/ComponentRegistry.h"
#include "perks/PopupPerk.h"

void RegisterPerkComponents();

template <typename T>
inline engine::ComponentTypeBuilder<T> RegisterPerkPopup(const char* name) {
    auto builder = engine::RegisterComponent<T>(name);
    builder.Field("btnClaimRubyRight", &PopupPerk::btnClaimRubyRight)
        .Field("btnClaimAdRight", &PopupPerk::btnClaimAdRight)
        .Field("btnClaimRubyLeft", &PopupPerk::btnClaimRubyLeft)
        .Field("btnClaimAdLeft", &PopupPerk::btnClaimAdLeft)
        .Field("txtRuby", &PopupPerk::txtRuby)
        .Field("layoutBtn", &PopupPerk::layoutBtn)
        .Field("btnPerkDetail", &PopupPerk::btnPerkDetail)
        .Field("m_PanelPerks", &PopupPerk::m_PanelPerks)
        .Field("m_PanelAllPerks", &PopupPerk::m_PanelAllPerks)
        .Field("m_NumberPerk", &PopupPerk::m_NumberPerk)
        .Field("showBtnHolder", &PopupPerk::showBtnHolder)
        .Field("rectBtnHolderRight", &PopupPerk::rectBtnHolderRight)
        .Field("rectBtnHolderLeft", &PopupPerk::rectBtnHolderLeft)
        .Field("posLeft", &PopupPerk::posLeft)
        .Field("posRight", &PopupPerk::posRight);
    return builder;
}

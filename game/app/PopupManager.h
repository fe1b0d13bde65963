#pragma once
// Remembers the full-screen popups that may be open, so the top bar can tell whether any still is.
#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class PopupManager : public SingletonPopup<PopupManager> {
public:
    engine::Handle<engine::GameObject> m_PopupShop, m_PopupMail, m_PopupBattlePass, m_PopupSetting;

    // The registered one, else a new object "PopupManager" with the component (no template).
    static PopupManager* getInstance();
    // How many of the four remembered popups exist and are active in the hierarchy.
    int CountPopupFullShowing() const;
};

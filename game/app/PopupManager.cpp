/*
 * Creates the manager on first use and counts the open popups from their live state at each call,
 * so no popup has to report that it closed.
 */
#include "app/PopupManager.h"

PopupManager* PopupManager::getInstance() {
    if (instance) return instance.Get();
    engine::GameObject* object = engine::GameObject::Create("PopupManager");
    PopupManager* created = object->AddComponent<PopupManager>();
    if (!instance) instance = created;
    return instance.Get();
}

int PopupManager::CountPopupFullShowing() const {
    int count = 0;
    for (const auto* popup : {&m_PopupShop, &m_PopupMail, &m_PopupBattlePass, &m_PopupSetting})
        if (*popup && (*popup)->activeInHierarchy()) ++count;
    return count;
}

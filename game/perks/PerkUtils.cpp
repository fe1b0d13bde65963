/*
 * Fills a panel with one widget per perk, reusing what is already there and borrowing the rest
 * from the object pool. ShowPerks resets the click and spin callbacks on the widgets it returns,
 * so a caller that wants spin events has to attach them after the call.
 */
#include "perks/PerkUtils.h"

#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "perks/ItemPerk.h"
#include "run_ui/PerkModel.h"

std::shared_ptr<engine::ObjectTemplate> PerkUtils::ItemPerkTemplate() {
    static std::shared_ptr<engine::ObjectTemplate> loaded;
    // After a failed load the pointer is still empty, so the next call tries again.
    if (!loaded) {
        loaded = GameUtils::LoadPrefabUI("ItemPerk", kItemPerkPath);
        if (!loaded) engine::LogError("Perk widget template missing: {}", kItemPerkPath);
        GamePrefabManager::CreateRecyleBin(loaded, kItemPerkPool);
    }
    return loaded;
}

std::vector<ItemPerk*> PerkUtils::ShowPerks(engine::Transform* panel, const PerkList& perks, bool canClick,
                                            std::function<void(ItemPerk*)> onClick, bool showTitle,
                                            bool animSpin) {
    std::vector<ItemPerk*> widgets;
    if (!panel) return widgets;
    // The widgets are collected before any is returned, because returning one may change the
    // panel's children while they are being indexed.
    std::vector<ItemPerk*> existing;
    for (int i = 0; i < panel->ChildCount(); ++i)
        if (auto* item = panel->GetChild(i)->GetGameObject()->GetComponent<ItemPerk>()) existing.push_back(item);
    // With 5 widgets and 3 perks, the widgets at index 3 and 4 go back to the pool.
    for (size_t i = perks.size(); i < existing.size(); ++i)
        engine::ObjectPool::Instance().Return(existing[i]->GetGameObject());
    auto source = ItemPerkTemplate();
    for (size_t i = 0; i < perks.size(); ++i) {
        ItemPerk* item = i < existing.size() ? existing[i] : nullptr;
        if (!item && source) {
            engine::GameObject* object = engine::ObjectPool::Instance().Take(source, {0, 0, 0}, panel);
            item = object ? object->GetComponent<ItemPerk>() : nullptr;
        }
        if (!item) continue;
        item->GetTransform()->SetParent(panel, false);
        // The sibling index puts borrowed and reused widgets in the order of the perks.
        item->GetTransform()->SetSiblingIndex(static_cast<int>(i));
        item->SetPerk(perks[i], showTitle, 0.05f * static_cast<float>(i), static_cast<int>(i) + 1);
        item->m_CanClick = canClick;
        item->m_OnClickPerk = onClick;
        // A reused widget may still hold the callbacks of its previous use; they are dropped
        // before a spin can start.
        item->m_OnSpinStart = nullptr;
        item->m_OnSpinEnd = nullptr;
        if (animSpin) item->AnimSpin();
        widgets.push_back(item);
    }
    return widgets;
}

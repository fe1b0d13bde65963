#pragma once
// The weighted perk draw shared by every perk offer, and the builder of a row of perk widgets.
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class ObjectTemplate;
class Transform;
}  // namespace engine
class ItemPerk;
class PerkModel;

class PerkUtils {
public:
    using PerkList = std::vector<std::shared_ptr<PerkModel>>;

    // At most takeCount distinct perks drawn one after the other, each with the chance of its weight for
    // the world among the perks not yet drawn (candidates sharing a code share one weight). A perk whose
    // weight is 0 or less is never drawn and takes no share of the others' chances. The input is not
    // changed.
    static PerkList RandomPerkByChance(const PerkList& listCanGet, int worldId, int takeCount);

    // Shows the perks in widgets under `panel`: the widgets already there are reused in order, missing
    // ones come from the widget pool, those beyond the perks go back to it. The widgets, in perk order.
    static std::vector<ItemPerk*> ShowPerks(engine::Transform* panel, const PerkList& perks, bool canClick,
                                            std::function<void(ItemPerk*)> onClick, bool showTitle,
                                            bool animSpin);

    static constexpr const char* kItemPerkPath = "Prefabs/UI/Perk/ItemPerk";
    static constexpr int kItemPerkPool = 8;
    // The perk widget template, loaded once (its pool is registered while the game runs).
    static std::shared_ptr<engine::ObjectTemplate> ItemPerkTemplate();
};

#pragma once
// Draws reward bundles as rows of reward cells; chooses the home screen's offers and shows the one-time
// message of a new app version.
#include <functional>
#include <memory>
#include <vector>

#include "data/ItemRewardData.h"

namespace engine {
class Transform;
}
struct OfferData;
class ItemReward;
class DBShopItem;

class OfferMgr {
public:
    using ClickAction = std::function<void(ItemReward*)>;

    // Replaces the children of `holder` with one reward cell per line of the bundle (none for a null
    // bundle). A missing cell template is logged and draws nothing.
    static void Show(const OfferData* offer, engine::Transform* holder, bool hideText, ClickAction onClick);
    static void Show(const std::vector<ItemRewardData>& lines, engine::Transform* holder, bool hideText,
                     ClickAction onClick);

    static constexpr size_t kHomeStripSize = 4;
    static constexpr const char* kUpdateMessagePref = "pref_show_update_msg";
    // The offers of the home strip: the fuse offer chosen again, then the home offers by `mmp` ascending,
    // the first four.
    static std::vector<std::shared_ptr<DBShopItem>> HomeStripOffers();
    // The home strip's rebuild: its list (the strip's object stays hidden on the home screen).
    static void UpdateOfferList();
    static const std::vector<std::shared_ptr<DBShopItem>>& HomeMenuOfferItems();
    // The localised "msg_update_" + version code, once per app version, when that text exists.
    static void CheckNewVersionMessage();
};

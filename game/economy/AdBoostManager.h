#pragma once
// The advert boost of a room: which boost a room's bonus chest offers (by its gacha boxes and the boost
// weights), and which gacha boxes and rows are advert-boost ones.
#include <memory>
#include <string>

class DBAdBoost;
class DBGachaBox;
class DBRoom;

class AdBoostManager {
public:
    // The config value naming the least account level for a boost, and its default.
    static constexpr const char* kLevelConfig = "adboost_level";
    static constexpr int kDefaultLevel = 3;
    // The gacha row item that marks an advert-boost box.
    static constexpr const char* kBoostRewardItem = "AdBoostReward";

    // The boost the room offers, or none: below the least level none; otherwise the first of the room's
    // boxes that is a lone advert-boost row passing its chance roll and giving a weighted pick.
    static std::shared_ptr<DBAdBoost> CanShowAdBoost(const DBRoom& room, const std::string& increaseChanceBoost);
    // A pick by weight from a draw in [1, 100]; the favoured boost's weight counts double. None when the
    // weights run out before the draw.
    static std::shared_ptr<DBAdBoost> RandomAdBoost(const DBRoom& room, const std::string& increaseChanceBoost);
    static bool IsAdBoost(const std::string& gachaBoxId);
    static bool IsAdBoost(const DBGachaBox& gachaBox);
};

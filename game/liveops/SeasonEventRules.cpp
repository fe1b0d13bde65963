/*
 * Works out check-in states, spin prices, wheel draws and shop limits from the player's
 * season-event record, and separately turns reward codes into bundles. The record's maps are
 * created on first use and a missing entry is added as 0, so even a plain state query can write to
 * the record. For the wheel, the daily reset comes first, because it clears the roll count and the
 * cell locks that pricing and drawing then depend on. A draw locks its cell but does not count the
 * roll itself. Reward codes are split into fields, and each source has its own reader for them.
 */
#include "liveops/SeasonEventRules.h"

#include <cmath>

#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "data/tables/SeasonEventTables.h"
#include "economy/GachaManager.h"
#include "engine/platform/Invariant.h"

namespace {
// Indexed by the rolls already made, so the first roll of a day costs entry 0.
constexpr int kLadder[] = {0, 50, 100, 150, 200, 250, 300, 350, 400, 450};

// Returns a reference into the record, so what callers assign through it stays there.
std::map<int, int>& Map(std::optional<std::map<int, int>>& field) {
    if (!field) field.emplace();
    return *field;
}

// The entry of `key`, added as 0 when missing.
int& Entry(std::optional<std::map<int, int>>& field, int key) { return Map(field)[key]; }

// Empty fields are kept, and empty text gives one empty part. The result therefore has at least
// one element, which lets the readers below use f[0] unchecked.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

int Number(const std::string& field) {
    int value = 0;
    return engine::TryParseInt(field, value) ? value : 0;
}

using Offer = std::shared_ptr<OfferData>;

// An unknown kind leaves the new offer untouched, so callers get an empty bundle rather than null.
Offer Scalar(const std::string& kind, int amount) {
    auto offer = std::make_shared<OfferData>();
    if (kind == "EventToken") offer->event_item = amount;
    else if (kind == "Gold") offer->gold = amount;
    else if (kind == "Ruby") offer->ruby = amount;
    else if (kind == "Stamina") offer->stamina = amount;
    else if (kind == "Medal") offer->medal = amount;
    else if (kind == "KeyGold") offer->keys["gold"] = amount;
    else if (kind == "KeyWood") offer->keys["wood"] = amount;
    else if (kind == "ComponentRainbow") offer->material["ComponentRainbow"] = amount;
    else if (kind == "Spin") offer->spin = amount;
    return offer;
}

Offer OrEmpty(Offer offer) { return offer ? offer : std::make_shared<OfferData>(); }

// The number of fields selects the format: kind:amount, kind:rarity:amount or
// kind:name:rarity:amount, while a three-field WeaponSkin is kind:name:amount. "Weapon:3:1" thus
// asks for one weapon of rarity 3 with an empty name.
Offer CheckInItem(const std::vector<std::string>& f) {
    const std::string& kind = f[0];
    if (f.size() == 2) return kind == "Spin" ? std::make_shared<OfferData>() : Scalar(kind, Number(f[1]));
    if (f.size() == 3 && kind == "WeaponSkin") return OrEmpty(GachaManager::GetWeaponSkin(f[1], Number(f[2])));
    const bool named = f.size() == 4;
    if (f.size() != 3 && !named) return std::make_shared<OfferData>();
    const std::string name = named ? f[1] : "";
    const int rarity = Number(f[named ? 2 : 1]), amount = Number(f[named ? 3 : 2]);
    if (kind == "Weapon") return OrEmpty(GachaManager::GetSpecificWeapon(name, amount, rarity));
    if (kind == "Equipment") return OrEmpty(GachaManager::GetSpecificEquipment(name, amount, rarity));
    return std::make_shared<OfferData>();
}

// A milestone adds every item into one bundle; scalar kinds set their amount, keys add up.
void AddMilestoneItem(OfferData& bundle, const std::vector<std::string>& f) {
    const std::string& kind = f[0];
    if (f.size() == 2) {
        Offer item = Scalar(kind, Number(f[1]));
        // Keys are summed by hand: "KeyGold:1,KeyGold:2" ends with 3 gold keys.
        if (kind == "KeyGold" || kind == "KeyWood") {
            for (const auto& [key, count] : item->keys) bundle.keys[key] += count;
        } else if (item->event_item || item->gold || item->ruby || item->stamina || item->medal) {
            // These amounts replace what the bundle held: "Gold:100,Gold:50" ends with 50 gold,
            // not 150.
            if (item->event_item) bundle.event_item = item->event_item;
            if (item->gold) bundle.gold = item->gold;
            if (item->ruby) bundle.ruby = item->ruby;
            if (item->stamina) bundle.stamina = item->stamina;
            if (item->medal) bundle.medal = item->medal;
        } else {
            bundle.AddOffer(item.get());
        }
        return;
    }
    if (f.size() != 3 && f.size() != 4) return;
    // Counting from the end finds rarity and amount in both the three-field and the four-field
    // form.
    const int rarity = Number(f[f.size() - 2]), amount = Number(f.back());
    if (kind == "Equipment") bundle.AddOffer(OrEmpty(GachaManager::RandomEquipmentType("equipment", amount, rarity, false)).get());
    if (kind == "Weapon" && f.size() == 4)
        bundle.AddOffer(OrEmpty(GachaManager::GetSpecificWeapon(f[1], amount, rarity)).get());
    if (kind == "WeaponSkin" && f.size() >= 3) bundle.AddOffer(OrEmpty(GachaManager::GetWeaponSkin(f[1], 1)).get());
}

// The amount comes from the caller, not from the code, whose second field is an item name or, for
// Equipment, a rarity that falls back to 0.
Offer ShopItem(const std::vector<std::string>& f, int amount) {
    const std::string& kind = f[0];
    if (kind == "WeaponSkin" && f.size() >= 2) return OrEmpty(GachaManager::GetWeaponSkin(f[1], amount));
    if (kind == "HeroSkin" && f.size() >= 2) return OrEmpty(GachaManager::GetHeroSkin(f[1], amount));
    if (kind == "Shard" && f.size() >= 2) return OrEmpty(GachaManager::GetShard(f[1], amount));
    if (kind == "Equipment")
        return OrEmpty(GachaManager::RandomEquipmentType("equipment", amount, f.size() >= 2 ? Number(f[1]) : 0, false));
    if (kind == "Gold" || kind == "Ruby" || kind == "Stamina" || kind == "KeyGold" || kind == "KeyWood")
        return Scalar(kind, amount);
    return std::make_shared<OfferData>();
}

Offer WheelItem(const std::vector<std::string>& f) {
    const std::string& kind = f[0];
    if (f.size() == 2) {
        const int amount = Number(f[1]);
        // The kind itself fixes the rarity here, 3 for RandomEpic and 2 for RandomRare, so the
        // only number in the code is the amount.
        if (kind == "RandomEpic") return OrEmpty(GachaManager::RandomEquipmentType("equipment", amount, 3, false));
        if (kind == "RandomRare") return OrEmpty(GachaManager::RandomEquipmentType("equipment", amount, 2, false));
        if (kind == "EventToken" || kind == "Gold" || kind == "Ruby" || kind == "Spin") return Scalar(kind, amount);
    }
    if (f.size() == 3 && kind == "WeaponSkin") return OrEmpty(GachaManager::GetWeaponSkin(f[1], 1));
    if (f.size() == 3 && kind == "HeroSkin") return OrEmpty(GachaManager::GetHeroSkin(f[1], 1));
    return std::make_shared<OfferData>();
}
}  // namespace

// Measured from the exact start time: 36 hours after it is day 1, and 12 hours before it is still
// day 0 because -0.5 truncates to 0.
int SeasonEventRules::EventDay(const engine::DateTime& today, const engine::DateTime& start) {
    return static_cast<int>(std::trunc((today - start).TotalDays()));
}

// Compares midnights, so a start at 23:00 and a time of 01:00 the next morning are one spin day
// apart, though EventDay gives 0. Rounding absorbs any floating-point error in the day count.
int SeasonEventRules::SpinDay(const engine::DateTime& today, const engine::DateTime& start) {
    return static_cast<int>(std::lround((today.Date() - start.Date()).TotalDays()));
}

// last_day_login is the dividing line. With a value of 2, an unclaimed day 2 is Missed, an
// unclaimed day 3 is Today and day 4 is Locked.
CheckInState SeasonEventRules::DayState(SeasonEventData& data, const DBSeasonEventReward& day) {
    const bool claimed = Entry(data.completed_daily_id, day.reward_id) == 1;
    const int D = data.last_day_login;
    if (day.day <= D) return claimed ? CheckInState::Complete : CheckInState::Missed;
    if (day.day == D + 1) return claimed ? CheckInState::Complete : CheckInState::Today;
    return CheckInState::Locked;
}

// Each call adds a check-in without testing for an earlier claim, so callers need to consult
// DayState first. Recording day 2 when last_day_login is 4 leaves it at 4, so making up a missed
// day does not move the line back.
void SeasonEventRules::RecordCheckIn(SeasonEventData& data, const DBSeasonEventReward& day) {
    Entry(data.completed_daily_id, day.reward_id) = 1;
    if (day.day >= data.last_day_login) data.last_day_login = day.day;
    data.login_count += 1;
}

// `milestone.day` is compared with the number of check-ins, not with a calendar day. Blocked means
// the milestone is reached and already claimed.
MilestoneState SeasonEventRules::Milestone(SeasonEventData& data, const DBSeasonEventReward& milestone) {
    const bool claimed = Entry(data.daily_login_check_point, milestone.reward_id) == 1;
    if (data.login_count < milestone.day) return MilestoneState::Locked;
    return claimed ? MilestoneState::Blocked : MilestoneState::Claimable;
}

int SeasonEventRules::GetLocalSpinPrice(int rolls) {
    return rolls >= 0 && rolls < static_cast<int>(std::size(kLadder)) ? kLadder[rolls] : kPriceBeyondLadder;
}

// Cache keys count rolls from 1 while the ladder counts from 0: with spin_time 2 the key is 3 and
// the ladder price is 100. A price already in the map wins over the ladder.
int SeasonEventRules::NextSpinPrice(SeasonEventData& data) {
    auto& prices = Map(data.spin_price);
    const int roll = data.spin_time + 1;
    auto found = prices.find(roll);
    if (found != prices.end()) return found->second;
    return prices[roll] = GetLocalSpinPrice(data.spin_time);
}

bool SeasonEventRules::ResetDailySpin(SeasonEventData& data, int spinDay, const std::vector<int>& cellIds) {
    data.current_spin_price = NextSpinPrice(data);
    data.free_spin_exist = 0;
    // The price and free-spin flag set above are the result for a day already begun, so a second
    // call that day withdraws the free spin. An earlier spin day, as after a clock moved back,
    // does not reset anything either.
    if (data.last_spin_day >= spinDay) return false;
    data.last_spin_day = spinDay;
    data.spin_time = 0;
    data.free_spin_exist = 1;
    data.current_spin_price = 0;
    for (int id : cellIds) Map(data.item_spin_check)[id] = 0;
    return true;
}

int SeasonEventRules::Draw(SeasonEventData& data, const std::vector<WheelCell>& cells,
                           const std::function<int(int, int)>& random) {
    // Starts as the rolls made, then drops to the first eligible cell's drop_after and limits the
    // cells after it. With 4 rolls and drop_after values 3, 0 and 4, the first two cells qualify
    // and the third does not.
    int bound = data.spin_time;
    int total = 0;
    bool boundSet = false;
    std::vector<std::pair<int, int>> eligible;  // (cell index, range start)
    for (size_t i = 0; i < cells.size(); ++i) {
        const WheelCell& cell = cells[i];
        if (Entry(data.item_spin_check, cell.id) == 1) continue;
        const bool last = i + 1 == cells.size();
        // The last cell, if unlocked, is let in regardless of drop_after when no other qualified,
        // so a draw can still succeed.
        if (!(cell.drop_after <= bound || (last && eligible.empty()))) continue;
        if (!boundSet) {
            bound = cell.drop_after;
            boundSet = true;
        }
        // Each cell owns a range as long as its rate: rates 10, 20 and 30 start at 1, 11 and 31,
        // with a total of 60.
        eligible.emplace_back(static_cast<int>(i), total + 1);
        total += cell.rate;
    }
    // Only a forced last cell can exceed the rolls made. At 3 rolls with drop_after 8, spin_time
    // becomes 8 and the next price is that of roll 9.
    if (bound > data.spin_time) data.spin_time = bound;
    if (eligible.empty()) return -1;
    int gift = eligible.front().first;
    if (eligible.size() > 1) {
        // The last range starting at or below r wins, so 25 picks the range from 11 to 30. The
        // minimum of 1 keeps the bounds valid when the rates add up to 0.
        const int r = random(1, std::max(total, 1));
        for (const auto& [index, start] : eligible)
            if (start <= r) gift = index;
    }
    Map(data.item_spin_check)[cells[static_cast<size_t>(gift)].id] = 1;
    return gift;
}

// Purchases are counted under the item code read as a number, so codes that do not parse share
// entry 0. An item without data has limit 0.
int SeasonEventRules::ShopRemaining(SeasonEventData& data, const DBSeasonShopItem& item) {
    const int limit = item.data ? item.data->limit : 0;
    return limit - Entry(data.item_shop_check, Number(item.item_code));
}

std::string SeasonEventRules::RemainingText(int remaining) {
    if (remaining > 100) return "\u221E";
    return std::to_string(remaining) + (remaining == 1 ? " time left" : " times left");
}

std::shared_ptr<OfferData> SeasonEventRules::Bundle(SeasonRewardSource source, const std::string& code, int amount) {
    if (code.empty()) return std::make_shared<OfferData>();
    switch (source) {
        case SeasonRewardSource::CheckIn: return CheckInItem(Split(code, ':'));
        case SeasonRewardSource::Shop: return ShopItem(Split(code, ':'), amount);
        case SeasonRewardSource::Wheel: return WheelItem(Split(code, ':'));
        case SeasonRewardSource::Milestone: {
            auto bundle = std::make_shared<OfferData>();
            // Items are separated by commas and their fields by colons: "Gold:100,KeyGold:2" fills
            // one bundle with both.
            for (const std::string& item : Split(code, ',')) AddMilestoneItem(*bundle, Split(item, ':'));
            return bundle;
        }
    }
    return std::make_shared<OfferData>();
}

#pragma once
// The perks of one run, kept by the run state manager (GameDataManager derives from this): every perk the
// run may offer, the still selectable ones and the three draw pools (angel, advert, level up), the perks
// collected in the run and the passive ones of the hero and its equipment, with the draws the perk offers
// use and the recording and application of a taken perk.
//
// A perk is eligible when, judged against the active perks (passive then collected, every copy counted):
// it is not at full stack, no held perk is on its exclusion list, and every perk its requirement names is
// held. A perk that leaves the selectable list stays out until the next load.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
class PerkModel;

class PerkRunState {
public:
    using PerkPtr = std::shared_ptr<PerkModel>;
    using PerkList = std::vector<PerkPtr>;
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    virtual ~PerkRunState() = default;

    std::map<std::string, PerkPtr> m_CachePerkData;
    PerkList m_ListAllPerks;
    PerkList m_ListAllPerksCanSelect;
    PerkList m_ListPerksForAngel;
    PerkList m_ListPerksForAds;
    PerkList m_ListPerksForLevelUp;
    std::map<std::string, SpritePtr> m_CacheImagePerks;
    PerkList m_ListPerks;
    PerkList m_ListPerksPassive;

    // Fills the cache, the lists, the pools and the icons for the run: the perks unlocked up to the larger
    // of the run's world and the best world reached, in table order; an empty pool receives every perk.
    void LoadAllPerksData();
    // Keeps the eligible perks of the selectable list and rebuilds the pools from them.
    void RefreshListPerks();
    // The per-run reset: no collected and no passive perks.
    void ResetPerks();

    // Passive perks first, then the collected ones; a new list.
    PerkList GetListActivePerks() const;
    // Records the perk (passive list; or collected list and the run record's collected codes unless it is
    // instant) and applies it to the hero in play. The lists are not refreshed here.
    virtual void AddPerk(const PerkPtr& perk, bool isPassive);
    // Adds the hero's own perks and its equipment's perks once per run, then refreshes.
    void ApplyPassivePerk();
    // Applies the collected perks to the hero again (a resumed run), then refreshes.
    virtual void ApplyCollectedPerks();
    // Rebuilds the collected list from the name codes of a saved run (unknown codes are skipped).
    void ParseListPerk(const std::vector<std::string>& collectPerks);

    // The eligible perks among every perk of the run, judged afresh; a new list.
    static PerkList GetAllPerkCanSelect();
    static bool CheckIsFullStack(const PerkModel& perk);
    static bool CheckIsPerkExclude(const PerkModel& perk);
    static bool CheckPerkRequire(const PerkModel& perk);

    // Weighted draws of at most `count` distinct perks from a pool, or from the selectable list when the
    // pool holds fewer than `count`.
    static PerkList GetRandomPerkForLevelUp(int worldId, int count, const PerkList& excludeList);
    // The second perk is the configured angel perk ("perk_2nd_angel") when two or more are drawn and that
    // perk is eligible.
    static PerkList GetRandomPerkForAngel(int worldId, int count);
    static PerkList GetRandomPerkForAds(int worldId, int count);
    // The first `count` eligible perks in random order (fewer when fewer are eligible).
    static PerkList GetRandomPerkList(int count);

    // A copy of the run's perk of that code, reading (and caching) the table on a miss; none when missing.
    static PerkPtr GetPerkData(const std::string& nameCode);
    // The table's perk of that code, else a copy of the built-in "Config/Perk/" + code; none when neither.
    static PerkPtr LoadPerkConfig(const std::string& nameCode);
    // Icons for the decoys of a spinning reel: a random cached perk icon; a random advert-boost icon.
    static SpritePtr GetRandomPerkImg();
    static SpritePtr GetRandomAdBoostImg();

private:
    // The run state manager that carries this state.
    static PerkRunState& Run();
    static PerkList DrawFromPool(PerkList& pool, int worldId, int count);
    void RebuildPools(const PerkList& from);
    void ApplyToHero(const PerkPtr& perk) const;
};

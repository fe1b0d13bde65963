#pragma once
// One advert network entry of an advert configuration, and the configuration's three lists.
#include <string>
#include <vector>

struct MyAdType {
    static constexpr int ADTYPE_ADMOB = 0;
    static constexpr int ADTYPE_UNITY = 1;
    static constexpr int ADTYPE_APPLOVIN = 2;
    static constexpr int ADTYPE_VUNGLE = 3;
    static constexpr int ADTYPE_IRONSRC = 4;

    int adType = 0;
    float weight = 0;
    std::string adID;
    std::string name;

    // The network's short label for codes 0-4, "null" for any other code.
    std::string GetNetWorkName() const;
};

struct CompareAdType {
    // Heaviest first: (y.weight - x.weight) * 1000, truncated toward zero.
    int Compare(const MyAdType& x, const MyAdType& y) const;
};

struct AdConfig {
    std::vector<MyAdType> reward_video;
    std::vector<MyAdType> banner;
    std::vector<MyAdType> interstitial;
};

/*
 * Turns an advert network code into its label and orders entries by weight.
 */
#include "services/ads/MyAdType.h"

std::string MyAdType::GetNetWorkName() const {
    switch (adType) {
        case ADTYPE_ADMOB:
            return "admob";
        case ADTYPE_UNITY:
            return "unity";
        case ADTYPE_APPLOVIN:
            return "applovin";
        case ADTYPE_VUNGLE:
            return "vungle";
        case ADTYPE_IRONSRC:
            return "ironsrc";
        default:
            return "null";
    }
}

int CompareAdType::Compare(const MyAdType& x, const MyAdType& y) const {
    // For x 0.5 and y 0.25 this gives -250, so x comes first; gaps under 0.001 give 0, a tie.
    return static_cast<int>((y.weight - x.weight) * 1000.0f);
}

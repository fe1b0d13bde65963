#pragma once
// A completed store purchase as the store layer hands it over. The receipt is a secret of the player's
// account: it goes to the user-acquisition server and nowhere else (never into a log or a breadcrumb).
#include <string>

struct PurchaseItemData {
    std::string iap_id;
    std::string receipt;
    double price = 0;  // the store's decimal price
    std::string isoCode;
    std::string transactionId;
};

#pragma once
// The local stand-in of the app store: a catalogue of products with their prices, a ready state once the
// store has started, localised price texts (empty until the store has reported them), and purchases that
// end in success, cancel or failure as the outcome setting says. A completed purchase carries a new
// transaction id and a signed receipt naming the product, the transaction and the buying account, which
// the game server checks once. Every answer comes once, on the main thread, in a later frame.
#include <functional>
#include <string>
#include <vector>

#include "services/ua/PurchaseItemData.h"

class LocalStore {
public:
    enum class Outcome { Success, Cancel, Failure };

    struct Product {
        std::string id;
        double price = 0;  // in `isoCode`
        std::string isoCode = "USD";
    };

    struct BuyResult {
        bool success = false;
        bool cancelled = false;
        std::string message;
        PurchaseItemData purchase;  // filled on success
    };

    // The key the receipts are signed with: a setting shared with the game server, never logged.
    static constexpr const char* kDefaultSigningKey = "rqm-store-receipt-key-3";
    static constexpr const char* kStoreName = "local";

    static void SetOutcome(Outcome outcome);
    static Outcome GetOutcome();
    // "success", "cancel" or "fail"; false for any other text.
    static bool ParseOutcome(const std::string& text, Outcome& outcome);
    static void SetSigningKey(std::string key);
    static const std::string& SigningKey();

    // The products the store sells; replaces the catalogue (prices are reported again on the next start).
    static void SetCatalogue(std::vector<Product> products);
    static const std::vector<Product>& Catalogue();
    // Where a start reads the catalogue from when one is given (the shipped configuration, read late).
    static void SetCatalogueProvider(std::function<std::vector<Product>()> provider);
    static bool IsStarted();

    // Starts the store; `done(ok, message)` runs once when the prices are known. A second start while
    // started answers at once that it is ready.
    static void Init(std::function<void(bool, const std::string&)> done);
    static bool IsReady();
    // "$0.99" for a known product once the store is ready; empty before, and for an unknown product.
    static std::string GetLocalizedPrice(const std::string& productId);
    // Buys one unit of the product for the account. Unknown products and a store not started fail.
    static void Buy(const std::string& productId, const std::string& accountId,
                    std::function<void(const BuyResult&)> done);

    // The receipt's signature over its fields (product, transaction, account, time in Unix seconds).
    static std::string Sign(const std::string& key, const std::string& productId, const std::string& transactionId,
                            const std::string& accountId, long long purchaseTime);
    static void ResetForTests();
};

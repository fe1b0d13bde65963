/*
 * Simulates an in-app shop inside the process, with an outcome that can be chosen in advance. Init
 * loads the catalogue and marks the store ready in a later update; until then prices are empty and
 * Buy fails. Buy decides its result at once, signs a receipt on success, and posts only the
 * callback through MainThreadExecutor. All functions share one state object without a lock.
 */
#include "services/store/LocalStore.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Hash.h"
#include "services/ads/MainThreadExecutor.h"

namespace {

struct StoreState {
    LocalStore::Outcome outcome = LocalStore::Outcome::Success;
    std::string signingKey = LocalStore::kDefaultSigningKey;
    std::vector<LocalStore::Product> catalogue;
    std::function<std::vector<LocalStore::Product>()> provider;
    bool started = false;
    bool ready = false;
};

// Built on first use, so it exists even when another file's static initialiser calls the store.
StoreState& S() {
    static StoreState state;
    return state;
}

// Answers reach the game in a later frame, as a real store's callbacks do.
void Later(std::function<void()> action) {
    // Repeated before every post, so the store does not rely on someone else having set up the
    // executor.
    MainThreadExecutor::Initialize();
    MainThreadExecutor::ExecuteInUpdate(std::move(action));
}

// The pointer leads into the catalogue vector and is dead once SetCatalogue or Init replaces it.
// With duplicate ids the first product wins.
const LocalStore::Product* Find(const std::string& id) {
    const auto& all = S().catalogue;
    auto it = std::find_if(all.begin(), all.end(), [&](const LocalStore::Product& p) { return p.id == id; });
    return it == all.end() ? nullptr : &*it;
}

// 4.99 gives "$4.99" for USD and "4.99 EUR" for EUR.
std::string PriceText(const LocalStore::Product& product) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", product.price);
    return product.isoCode == "USD" ? std::string("$") + text : std::string(text) + " " + product.isoCode;
}

}  // namespace

void LocalStore::SetOutcome(Outcome outcome) { S().outcome = outcome; }
LocalStore::Outcome LocalStore::GetOutcome() { return S().outcome; }

// Matches exact lower-case words; on any other text `outcome` keeps its value.
bool LocalStore::ParseOutcome(const std::string& text, Outcome& outcome) {
    if (text == "success") outcome = Outcome::Success;
    else if (text == "cancel") outcome = Outcome::Cancel;
    else if (text == "fail") outcome = Outcome::Failure;
    else return false;
    return true;
}

void LocalStore::SetSigningKey(std::string key) { S().signingKey = std::move(key); }
const std::string& LocalStore::SigningKey() { return S().signingKey; }

// Clearing both flags forces a new Init before the store sells again. If a provider is installed,
// that Init replaces this list with the provider's.
void LocalStore::SetCatalogue(std::vector<Product> products) {
    S().catalogue = std::move(products);
    S().ready = false;
    S().started = false;
}

const std::vector<LocalStore::Product>& LocalStore::Catalogue() { return S().catalogue; }

void LocalStore::SetCatalogueProvider(std::function<std::vector<Product>()> provider) {
    S().provider = std::move(provider);
}

bool LocalStore::IsStarted() { return S().started; }

void LocalStore::Init(std::function<void(bool, const std::string&)> done) {
    // A ready store answers inside the call, while the first Init answers later, so callers must
    // cope with both.
    if (S().ready) {
        if (done) done(true, "ready");
        return;
    }
    // A second Init before the store is ready skips the provider but still gets its own callback.
    if (!S().started && S().provider) S().catalogue = S().provider();
    S().started = true;
    Later([done = std::move(done)] {
        S().ready = true;
        engine::LogInfo("store: {} products ready", S().catalogue.size());
        if (done) done(true, "ready");
    });
}

bool LocalStore::IsReady() { return S().ready; }

// Empty text means either that the store is not ready or that the product is unknown.
std::string LocalStore::GetLocalizedPrice(const std::string& productId) {
    if (!S().ready) return {};
    const Product* product = Find(productId);
    return product ? PriceText(*product) : std::string();
}

// Whoever checks a receipt must join the same fields in this order with "|" and use the same key,
// or the digest will differ.
std::string LocalStore::Sign(const std::string& key, const std::string& productId, const std::string& transactionId,
                             const std::string& accountId, long long purchaseTime) {
    return engine::HmacSha256Hex(key, productId + "|" + transactionId + "|" + accountId + "|" +
                                          std::to_string(purchaseTime));
}

// Readiness and the product are checked before the chosen outcome, so an unknown id fails even
// when Cancel is set. Except on success, `purchase` stays as constructed.
void LocalStore::Buy(const std::string& productId, const std::string& accountId,
                     std::function<void(const BuyResult&)> done) {
    BuyResult result;
    const Product* product = Find(productId);
    if (!S().ready || !product) {
        result.message = !S().ready ? "The store is not ready." : "Unknown product " + productId + ".";
    } else if (S().outcome == Outcome::Cancel) {
        result.cancelled = true;
        result.message = "The purchase was cancelled.";
    } else if (S().outcome == Outcome::Failure) {
        result.message = "The store could not complete the purchase.";
    } else {
        PurchaseItemData& purchase = result.purchase;
        purchase.iap_id = productId;
        purchase.price = product->price;
        purchase.isoCode = product->isoCode;
        purchase.transactionId = "local." + engine::NewGuid();
        // Read once, because the receipt's time and the signed time must be equal for the
        // signature to match.
        long long time = engine::DateTime::UtcNow().ToUnixSeconds();
        nlohmann::json receipt = {{"store", kStoreName},
                                  {"product_id", productId},
                                  {"transaction_id", purchase.transactionId},
                                  {"account", accountId},
                                  {"purchase_time", time},
                                  {"signature", Sign(S().signingKey, productId, purchase.transactionId, accountId, time)}};
        purchase.receipt = receipt.dump();
        result.success = true;
    }
    engine::LogInfo("store: buy {} -> {}", productId, result.success ? "purchased" : result.message);
    // The result is captured by copy, since the local is gone when the callback runs. A later
    // SetOutcome does not change it.
    Later([done = std::move(done), result] {
        if (done) done(result);
    });
}

// Also drops the provider and restores the default signing key.
void LocalStore::ResetForTests() { S() = StoreState{}; }

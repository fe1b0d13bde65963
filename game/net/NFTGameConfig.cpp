/*
 * Holds the partner build's settings in static members and draws the marketplace guides from them.
 * One NFTGameConfig object lives across scenes: getInstance finds or makes it, and its Awake hands
 * the provider name to APIService. The links and the interval need no object, so ApplyConfigValues
 * can replace them without one. An open guide keeps its old text until UpdateUI runs again.
 */
#include "net/NFTGameConfig.h"

#include "data/DBHelper.h"
#include "engine/platform/Platform.h"
#include "net/APIService.h"

std::string ProviderIDName(ProviderID id) {
    switch (id) {
        case ProviderID::AND_Home:
            return "AND_Home";
        case ProviderID::FB_AND_PH:
            return "FB_AND_PH";
        case ProviderID::FB_AND_BZ:
            return "FB_AND_BZ";
        case ProviderID::TT_AND_TH:
            return "TT_AND_TH";
        case ProviderID::IOS_Home:
            return "IOS_Home";
    }
    // Reached by a value that matches no listed id, such as 150 cast to the enum.
    return "AND_Home";
}

NFTGameConfig* NFTGameConfig::getInstance() {
    if (_instance) return _instance.Get();
    if (NFTGameConfig* found = engine::FindObjectOfType<NFTGameConfig>(true)) {
        _instance = found;
        return found;
    }
    engine::GameObject* host = engine::GameObject::Create("NFTGameConfig");
    NFTGameConfig* created = host->AddComponent<NFTGameConfig>();
    // Awake claims the slot itself; this covers the case where it has not run by the time
    // AddComponent returns.
    if (!_instance) _instance = created;
    return _instance.Get();
}

void NFTGameConfig::Awake() {
    // A second copy destroys its whole game object and returns before it can publish its own
    // provider name over the first one's.
    if (_instance && _instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    m_ChainType = s_BuildChainType;
    APIService::ProviderIdName() = ProviderIDName(m_ProviderID);
    engine::DontDestroyOnLoad(GetGameObject());
}

std::string NFTGameConfig::ProviderName() {
    return _instance ? ProviderIDName(_instance->m_ProviderID) : ProviderIDName(ProviderID::AND_Home);
}

// Strips one leading scheme and puts the rest behind the wallet's dapp path, so scheme plus
// host/chest becomes wallet address plus /dapp/host/chest. The match is case-sensitive; text
// without a lowercase scheme at its start is kept whole.
std::string NFTGameConfig::CreateDeeplinkDApp(const std::string& url) {
    std::string rest = url;
    for (const char* scheme : {"https://", "http://"}) {
        std::string prefix(scheme);
        if (rest.rfind(prefix, 0) == 0) {
            rest = rest.substr(prefix.size());
            break;
        }
    }
    return WALLET_DEEPLINK + "/dapp/" + rest;
}

void NFTGameConfig::ApplyConfigValues() {
    // The current value is the fallback, so a missing entry leaves it as it is. On a second call
    // that is the value applied earlier, not the built-in default.
    CF_URL_UPDATE_CLIENT = DBHelper::GetConfigString("cf_url_update_client", CF_URL_UPDATE_CLIENT);
    CF_URL_TELEGRAM = DBHelper::GetConfigString("cf_url_telegram", CF_URL_TELEGRAM);
    CF_URL_DISCORD = DBHelper::GetConfigString("cf_url_discord", CF_URL_DISCORD);
    CF_URL_MARKET_PLACE = DBHelper::GetConfigString("cf_url_marketplace", CF_URL_MARKET_PLACE);
    CF_URL_REGISTER_ACCOUNT = DBHelper::GetConfigString("cf_url_register", CF_URL_REGISTER_ACCOUNT);
    CF_URL_OFFER_CHEST = DBHelper::GetConfigString("cf_url_offer_chest", CF_URL_OFFER_CHEST);
    CF_URL_OFFER_CHEST_IMAGE =
        DBHelper::GetConfigString("cf_url_offer_chest_image", CF_URL_OFFER_CHEST_IMAGE);
    CF_TIME_SHOW_OFFER_CHEST = DBHelper::GetConfigInt("cf_time_show_offer_chest", CF_TIME_SHOW_OFFER_CHEST);
}

// These literals repeat the header's initialisers; change both together, or a reset differs from a
// fresh start.
void NFTGameConfig::ResetDefaults() {
    CF_URL_UPDATE_CLIENT = "https://play.quillon.example/download";
    CF_URL_TELEGRAM = "https://chat-one.quillon.example/community";
    CF_URL_DISCORD = "https://chat-two.quillon.example/community";
    CF_URL_MARKET_PLACE = "https://market.quillon.example";
    CF_URL_REGISTER_ACCOUNT = "https://market.quillon.example/account";
    CF_URL_OFFER_CHEST = "https://market.quillon.example/chest";
    CF_URL_OFFER_CHEST_IMAGE = "https://images.quillon.example/chest_banner.png";
    CF_TIME_SHOW_OFFER_CHEST = 1440;
}

namespace {
std::string GuideLine() {
    return "1. Go to " + NFTGameConfig::CF_URL_MARKET_PLACE;
}

void SetShown(const engine::Handle<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}
}  // namespace

template <class T>
void NFTMarketGuide<T>::Show() {
    SingletonPopup<T>::Show();
    UpdateUI();
}

template <class T>
void NFTMarketGuide<T>::UpdateUI() {
    for (auto& label : m_ListLbGuide_1) {
        if (label) label->SetText(GuideLine());
    }
    bool product = NFTGameConfig::PRODUCT_TYPE == ProductType::Product;
    SetShown(m_PanelGuideProduct, product);
    SetShown(m_PanelGuideAlphaTest, !product);
}

template <class T>
void NFTMarketGuide<T>::OnClickCopy() {
    engine::SetClipboardText(NFTGameConfig::CF_URL_MARKET_PLACE);
}

template <class T>
void NFTMarketGuide<T>::OnClickGoToMarket() {
    this->Hide();
    engine::OpenUrl(NFTGameConfig::CF_URL_MARKET_PLACE);
}

// The template bodies live in this source file, so a further guide type needs its own line here or
// its calls fail to link.
template class NFTMarketGuide<NFTPopupBuyMore>;
template class NFTMarketGuide<NFTPopupMarketplace>;

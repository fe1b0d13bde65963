#pragma once
// The partner edition's configuration: the provider this build reports to the game server, its chain
// and product type, the partner platform's links and the chest-offer interval. The links and the
// interval are replaced by the configuration table at boot (ApplyConfigValues).
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/ui/Text.h"

enum class ProductType : int { AlphaTest = 0, CloseBeta = 1, OpenBeta = 2, Product = 3 };
enum class ChainType : int { BSC = 0, Avax = 1 };
enum class ProviderID : int {
    AND_Home = 100,
    FB_AND_PH = 101,
    FB_AND_BZ = 102,
    TT_AND_TH = 103,
    IOS_Home = 200
};
enum class ProviderIDCode : int { AH = 100, FAP = 101, FAB = 102, TAH = 103, IH = 201 };

std::string ProviderIDName(ProviderID id);

class NFTGameConfig : public engine::Component {
public:
    static constexpr ProductType PRODUCT_TYPE = ProductType::Product;
    // The wallet app's public deep-link address.
    static inline std::string WALLET_DEEPLINK = "https://wallet.quillon.example";

    ChainType m_ChainType = ChainType::BSC;
    ProviderID m_ProviderID = ProviderID::AND_Home;
    ProviderIDCode m_ProviderIDCode = ProviderIDCode::AH;

    static inline std::string CF_URL_UPDATE_CLIENT = "https://play.quillon.example/download";
    static inline std::string CF_URL_TELEGRAM = "https://chat-one.quillon.example/community";
    static inline std::string CF_URL_DISCORD = "https://chat-two.quillon.example/community";
    static inline std::string CF_URL_MARKET_PLACE = "https://market.quillon.example";
    static inline std::string CF_URL_REGISTER_ACCOUNT = "https://market.quillon.example/account";
    static inline std::string CF_URL_OFFER_CHEST = "https://market.quillon.example/chest";
    static inline std::string CF_URL_OFFER_CHEST_IMAGE = "https://images.quillon.example/chest_banner.png";
    static inline int CF_TIME_SHOW_OFFER_CHEST = 1440;

    static inline engine::Handle<NFTGameConfig> _instance;
    // The build configuration's chain, copied at creation.
    static inline ChainType s_BuildChainType = ChainType::BSC;

    static NFTGameConfig* getInstance();
    // The name of the provider id of the live configuration (AND_Home when none was made yet).
    static std::string ProviderName();
    static std::string CreateDeeplinkDApp(const std::string& url);
    // Takes the links and the interval from the configuration table where it has them.
    static void ApplyConfigValues();
    // The defaults again (tests).
    static void ResetDefaults();

    void Awake() override;
};

// The two marketplace guides: the same behaviour on different templates. Each closes by its "X" (Hide)
// or by Escape, as every popup a player opens does.
template <class T>
class NFTMarketGuide : public SingletonPopup<T> {
public:
    std::vector<engine::Handle<engine::Text>> m_ListLbGuide_1;
    engine::Handle<engine::GameObject> m_PanelGuideProduct;
    engine::Handle<engine::GameObject> m_PanelGuideAlphaTest;

    void Show() override;
    void UpdateUI();
    void OnClickCopy();
    void OnClickGoToMarket();
};

class NFTPopupBuyMore : public NFTMarketGuide<NFTPopupBuyMore> {
    ENGINE_METHODS(NFTPopupBuyMore, engine::Component, {"OnClickCopy", &NFTPopupBuyMore::OnClickCopy},
                   {"OnClickGoToMarket", &NFTPopupBuyMore::OnClickGoToMarket},
                   {"Hide", &NFTPopupBuyMore::Hide})
public:
    static NFTPopupBuyMore* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Popup/NFTPopupBuyMore", "NFTPopupBuyMore");
    }
};

class NFTPopupMarketplace : public NFTMarketGuide<NFTPopupMarketplace> {
    ENGINE_METHODS(NFTPopupMarketplace, engine::Component, {"OnClickCopy", &NFTPopupMarketplace::OnClickCopy},
                   {"OnClickGoToMarket", &NFTPopupMarketplace::OnClickGoToMarket},
                   {"Hide", &NFTPopupMarketplace::Hide})
public:
    static NFTPopupMarketplace* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Popup/NFTPopupMarketplace", "NFTPopupMarketplace");
    }
};

#pragma once
// The in-run perk offers. The base offer freezes the hero, shows a row of drawn perks, lets the player
// take one (or, in the angel offer, all of them, or draw again), applies the choice, shows the applied-perk
// banner and hands control back. Kinds: the start of a run, the in-run level up, the angel item, the
// advert chest (one hidden perk revealed by a spin after an advert) and a list of every eligible perk for
// development. Each kind is one popup, built once from its template and kept for the whole game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class ItemPerk;
class PerkModel;

class PopupPerk : public engine::Component {
    ENGINE_METHODS(PopupPerk, engine::Component, {"ClickRerollRuby", &PopupPerk::ClickRerollRuby},
                   {"ClickRerollAd", &PopupPerk::ClickRerollAd}, {"ClickShowInfos", &PopupPerk::ClickShowInfos},
                   {"HideInfos", &PopupPerk::HideInfos}, {"Hide", &PopupPerk::Hide})
public:
    using PerkPtr = std::shared_ptr<PerkModel>;
    using PerkList = std::vector<PerkPtr>;

    engine::Handle<engine::GameObject> btnClaimRubyRight, btnClaimAdRight, btnClaimRubyLeft, btnClaimAdLeft;
    engine::Handle<engine::Text> txtRuby;
    int ruby_require = 0;
    std::string m_PopupName = "PopupPerk";
    engine::Handle<engine::GameObject> layoutBtn, btnPerkDetail;
    PerkList m_ListPerks;
    std::vector<engine::Handle<ItemPerk>> m_ListItemPerks;
    engine::Handle<engine::GameObject> m_PanelPerks;
    engine::Handle<engine::GameObject> m_PanelAllPerks;
    int m_NumberPerk = 2;
    int m_CountReRoll = 0;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabItemPerk;
    std::function<void()> m_OnShow, m_OnHide;
    std::function<void(const PerkPtr&)> m_OnSelectPerk;
    bool isShowInfo = false;
    bool animSpin = false;
    bool canClickPerk = true;
    bool isFirstLevelUp = false;
    bool showBtnHolder = true;
    engine::Handle<engine::GameObject> rectBtnHolderRight, rectBtnHolderLeft, posLeft, posRight;

    static constexpr float kBannerSeconds = 4;
    static constexpr float kClaimAllBannerSeconds = 2.5f;
    static constexpr float kClaimAllBannerStep = 3;

    virtual void Show(std::function<void()> onShow, std::function<void()> onHide,
                      std::function<void(const PerkPtr&)> onSelectPerk);
    virtual void OnSelectPerk(const PerkPtr& perk, float delay, float timeShow, bool hideOnSelect);
    virtual void DoApplyPerk(const PerkPtr& perk, float delay, float timeShow, bool hideOnSelect);
    virtual void Hide();
    virtual void LoadPerks();
    virtual void ReRoll();
    virtual void ClaimAllPerks();
    virtual void UpdateUI(bool canClick);
    virtual void UpdatePrice();
    virtual void OnSpinStart(ItemPerk* item);
    virtual void OnSpinEnd(ItemPerk* item);
    virtual void ClickRerollRuby();
    virtual void ClickRerollAd();

    void FitPosition() {}
    void LoadPrefabs();
    void ShowPerkInfo(bool isShow);
    void ClickShowInfos();
    void HideInfos();
    void OnClickItemPerk(ItemPerk* item);

    // A reroll is allowed below the remote "max_re_roll" rerolls, from account level "level_re_roll".
    bool CanReRoll() const;
    bool IsShowing() const { return GetGameObject()->activeSelf(); }

    // Builds the advert, level-up and angel offers and hides them (the play scene does it when it wakes).
    static void PrepareRunOffers();

protected:
    static void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
    // The world of the run, and the world of the current room.
    static int RunWorld();
    static int RoomWorld();
    // The ruby price of a paid step (claim all, a market reroll) after `count` earlier ones: the config
    // formula "ruby_claim_all_perk" of count (default count*10+5), truncated.
    static int RubyPriceForCount(int count);

public:
    // Stops the hero in play and makes its body static, or gives it back (with a respawn under way
    // finished); the in-run popups over a run all pause the hero this way.
    static void FreezeHero(bool frozen);
};

// One instance per kind, built from the kind's template and kept across scene loads; a later copy
// destroys itself.
template <typename T>
class PopupPerkKind : public PopupPerk {
public:
    static inline engine::Handle<T> instance;

    static T* getInstance() {
        if (instance) return instance.Get();
        auto source = singleton_detail::LoadPopupTemplate(T::kName, T::kPath);
        if (!source) {
            engine::LogError("Popup template missing: {} ({})", T::kName, T::kPath);
            return nullptr;
        }
        engine::GameObject* object = engine::Instantiate(source);
        object->SetName(T::kName);
        T* popup = object->GetComponent<T>();
        if (!popup) {
            engine::LogError("Popup template {} has no {} component", T::kPath, T::kName);
            engine::Destroy(object);
            return nullptr;
        }
        if (!instance) instance = popup;
        return instance.Get();
    }

    void Awake() override {
        if (singleton_detail::Register<T>(instance, static_cast<T*>(this))) LoadPrefabs();
    }
};

class PopupPerkStart : public PopupPerkKind<PopupPerkStart> {
    ENGINE_METHODS(PopupPerkStart, PopupPerk)
public:
    static constexpr const char* kPath = "Prefabs/UI/InGame/PopupPerkStart";
    static constexpr const char* kName = "PopupPerkStart";
    void Show(std::function<void()> onShow, std::function<void()> onHide,
              std::function<void(const PerkPtr&)> onSelectPerk) override;
    void LoadPerks() override;
    void UpdateUI(bool canClick) override;
};

class PopupPerkLevelUp : public PopupPerkKind<PopupPerkLevelUp> {
    ENGINE_METHODS(PopupPerkLevelUp, PopupPerk)
public:
    static constexpr const char* kPath = "Prefabs/UI/InGame/PopupPerkLevelUp";
    static constexpr const char* kName = "PopupPerkLevelUp";
    static constexpr const char* kPrefFirstLevelUp = "first_level_up";
    engine::Handle<engine::Text> m_LbMsg;
    void Show(std::function<void()> onShow, std::function<void()> onHide,
              std::function<void(const PerkPtr&)> onSelectPerk) override;
    void LoadPerks() override;
    void UpdateUI(bool canClick) override;
};

class PopupPerkAngel : public PopupPerkKind<PopupPerkAngel> {
    ENGINE_METHODS(PopupPerkAngel, PopupPerk, {"ClickClaimAllRuby", &PopupPerkAngel::ClickClaimAllRuby},
                   {"ClickClaimAllAd", &PopupPerkAngel::ClickClaimAllAd})
public:
    static constexpr const char* kPath = "Prefabs/UI/InGame/PopupPerkAngel";
    static constexpr const char* kName = "PopupPerkAngel";
    void Show(std::function<void()> onShow, std::function<void()> onHide,
              std::function<void(const PerkPtr&)> onSelectPerk) override;
    void LoadPerks() override;
    void UpdateUI(bool canClick) override;
    void UpdatePrice() override;
    void ClickClaimAllRuby();
    void ClickClaimAllAd();
};

class PopupPerkAd : public PopupPerkKind<PopupPerkAd> {
    ENGINE_METHODS(PopupPerkAd, PopupPerk, {"ClickWatchAd", &PopupPerkAd::ClickWatchAd},
                   {"DoCollectPerk", &PopupPerkAd::DoCollectPerk})
public:
    static constexpr const char* kPath = "Prefabs/UI/InGame/PopupPerkAd";
    static constexpr const char* kName = "PopupPerkAd";
    engine::Handle<engine::GameObject> m_BtnClaim, m_BtnWatchAd, m_BtnClose, m_BtnPerkDetail;
    void Show(std::function<void()> onShow, std::function<void()> onHide,
              std::function<void(const PerkPtr&)> onSelectPerk) override;
    void LoadPerks() override;
    void UpdateUI(bool canClick) override;
    void OnSpinStart(ItemPerk* item) override;
    void OnSpinEnd(ItemPerk* item) override;
    void ClickWatchAd();
    void DoCollectPerk();
};

class PopupTestPerk : public PopupPerkKind<PopupTestPerk> {
    ENGINE_METHODS(PopupTestPerk, PopupPerk)
public:
    static constexpr const char* kPath = "Prefabs/UI/InGame/PopupTestPerk";
    static constexpr const char* kName = "PopupTestPerk";
    void Show(std::function<void()> onShow, std::function<void()> onHide,
              std::function<void(const PerkPtr&)> onSelectPerk) override;
    void Hide() override;
    void LoadPerks() override;
};

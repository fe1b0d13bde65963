#pragma once
// The hidden treasure over a run: a locked treasure that a rewarded advert opens; a slot-machine column
// of treasure icons then spins down to the treasure won (a perk or a reward item), which the player
// claims. The popup pauses the hero while it shows.
#include <functional>
#include <memory>

#include "app/Singleton.h"
#include "economy/TreasureUtils.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

class ItemPerk;
class RoomModel;

// One treasure icon: a reward cell or a perk.
class ItemTreasureSmall : public engine::Component {
public:
    engine::Handle<engine::GameObject> itemReward;  // holder of the reward cell
    engine::Handle<ItemPerk> itemPerk;

    void SetTreasure(const TreasureResult& result);
    void SetReward(const std::shared_ptr<OfferData>& offer);
    void SetPerk(const std::shared_ptr<PerkModel>& perk);
};

// The spinning treasure: the locked face, the column of icons that spins, and the perk's name.
class ItemTreasure : public engine::Component {
public:
    std::shared_ptr<engine::ObjectTemplate> PrefabItemTreasureSmall;
    engine::Handle<ItemTreasureSmall> itemTreasureSmall;
    int m_Number = 1;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::GameObject> itemHolder;
    engine::Handle<engine::GameObject> lockHolder;
    bool isUnknown = false;
    float imgWidth = 150;
    float imgHeigh = 150;
    int numberFakeImage = 15;
    float easeSpin = 0.25f;
    float spinSpeed = 15;
    std::function<void(ItemTreasure*)> m_OnSpinStart, m_OnSpinEnd;
    bool ignoreTimeScale = true;
    bool isSpinning = false;
    TreasureResult _treasureResult;
    int _worldId = 0;

    static constexpr float kStartDelay = 0.01f;
    static constexpr float kEndMargin = 0.05f;

    void SetTreasure(const TreasureResult& result, int worldId);
    void UpdateName();
    void AnimSpin();
    void DoAnimSpin();
    void CreateListFakeImage();
    float SpinSeconds() const { return static_cast<float>(numberFakeImage) / spinSpeed; }
    int ColumnCells() const;

private:
    void SetColumnY(float y);
    int m_SpinToken = 0;
};

class PopupHiddenTreasure : public SingletonPopup<PopupHiddenTreasure> {
    ENGINE_METHODS(PopupHiddenTreasure, engine::Component, {"ClickSpin", &PopupHiddenTreasure::ClickSpin},
                   {"ClickClaim", &PopupHiddenTreasure::ClickClaim}, {"Hide", &PopupHiddenTreasure::Hide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Treasure/PopupHiddenTreasure";
    static constexpr const char* kName = "PopupHiddenTreasure";
    static constexpr const char* kAdPlace = "treasure";
    static constexpr float kPerkBannerDelay = 0.5f;
    static constexpr float kPerkBannerSeconds = 2;

    engine::Handle<engine::GameObject> btnSpin, btnClaim, m_BtnClose;
    std::function<void()> m_OnHide;
    engine::Handle<ItemTreasure> itemTreasure;
    TreasureResult _treasureResult;
    int _worldIndex = 0;
    std::shared_ptr<RoomModel> _roomModel;
    engine::Vec2 m_OfferPostion{0, 0};

    static PopupHiddenTreasure* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(std::shared_ptr<RoomModel> room, const TreasureResult& result, std::function<void()> onHide, float x,
              float y);
    void ClickSpin();
    void ClickClaim();
    void Hide() override;
    void OnWatchAdComplete();
    void OnSpinStart(ItemTreasure* item);
    void OnSpinEnd(ItemTreasure* item);
    void ClaimOffer();
    void ClaimPerk();
};

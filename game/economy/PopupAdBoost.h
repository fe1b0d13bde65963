#pragma once
// The advert boost over a run: a bonus chest's popup with a one-slot wheel over the table of boosts; a
// rewarded advert spins it onto the boost chosen for the chest, and claiming applies it at once (extra
// lives, or a stat of the hero for the rest of the run) with a short banner.
#include <functional>
#include <memory>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class DBAdBoost;

// One boost cell; the popup's wheel is one too.
class ItemAdBoost : public engine::Component {
public:
    int m_Number = 1;
    float imgWidth = 150;
    float imgHeigh = 150;
    int numberFakeImage = 15;
    float easeSpin = 0.25f;
    float spinSpeed = 15;
    std::shared_ptr<engine::Sprite> m_LastImage;
    engine::Handle<engine::Image> imgBoost;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::GameObject> m_UnknowHolder;
    bool m_UnknowBoost = false;
    bool ignoreTimeScale = true;
    std::function<void(ItemAdBoost*)> m_OnSpinStart, m_OnSpinEnd;
    std::shared_ptr<DBAdBoost> adBoost;
    int worldId = 0;
    bool isSpinning = false;

    static constexpr float kStartDelay = 0.01f;
    static constexpr float kEndMargin = 0.05f;

    void SetAdBoost(std::shared_ptr<DBAdBoost> boost, int world);
    void UpdateUI();
    void AnimSpin();
    int PictureCount() const { return m_Number * 10 + 10; }
    float SpinSeconds() const { return static_cast<float>(PictureCount()) / spinSpeed; }
    int StripPictures() const;

    void OnDestroy() override;

private:
    void SetStripY(float y);
    void ClearStrip();
    int m_SpinToken = 0;
};

class PopupAdBoost : public SingletonPopup<PopupAdBoost> {
    ENGINE_METHODS(PopupAdBoost, engine::Component, {"ClickSpin", &PopupAdBoost::ClickSpin},
                   {"ClickClaim", &PopupAdBoost::ClickClaim}, {"ClickCancel", &PopupAdBoost::ClickCancel})
public:
    static constexpr const char* kPath = "Prefabs/UI/AdBoost/PopupAdBoost";
    static constexpr const char* kName = "PopupAdBoost";
    static constexpr const char* kAdPlace = "ad_boost";
    static constexpr const char* kSource = "popup_ad_boost";
    static constexpr float kBannerDelay = 0.1f;
    static constexpr float kBannerSeconds = 2;

    std::shared_ptr<engine::ObjectTemplate> m_PrefabAdBoost;
    engine::Handle<ItemAdBoost> itemAdBoost;
    engine::Handle<engine::GameObject> btnSpin, btnClaim, m_BtnClose;
    std::function<void()> m_OnHide;
    std::vector<engine::Handle<ItemAdBoost>> m_ListItemAdBoost;
    engine::Handle<engine::GameObject> m_PanelListItems;
    std::shared_ptr<DBAdBoost> adBoost;
    int worldIndex = 0;

    static PopupAdBoost* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(int world, std::shared_ptr<DBAdBoost> boost, std::function<void()> onHide);
    void ClickSpin();
    void ClickClaim();
    void ClickCancel();
    void Hide() override;
    // The step a watched advert runs: the wheel spins onto the chosen boost.
    void OnWatched();
    // Applies the boost: lives for "life", else a stat of the hero in play; a stat name that is neither
    // grants nothing.
    static void ApplyBoost(const DBAdBoost& boost, int world);
};

// The banner of an applied boost: its picture, name and value; it grows in, stays, and fades away.
class UIApplyAdBoost : public SingletonPopup<UIApplyAdBoost> {
public:
    static constexpr const char* kPath = "Prefabs/UI/AdBoost/UIApplyAdBoost";
    static constexpr const char* kName = "UIApplyAdBoost";
    static constexpr float kStepSeconds = 0.15f;

    engine::Handle<engine::Text> lbMsg, lbTitle;
    engine::Handle<engine::Image> m_ImgAdBoost;
    engine::Handle<engine::GameObject> m_Banner;
    std::shared_ptr<DBAdBoost> m_AdBoost;
    int worldIndex = 0;

    static UIApplyAdBoost* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(std::shared_ptr<DBAdBoost> boost, int world, float duration);
    void ForceHide();

private:
    void SetAlpha(float alpha);
    void SetScale(float scale);
    int m_ShowToken = 0;
};

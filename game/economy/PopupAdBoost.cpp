/*
 * Carries an advert boost from offer to banner. The popup shows a covered boost; a watched advert
 * uncovers it and starts the wheel, the wheel's callbacks swap the buttons, and claiming applies
 * the boost and raises a banner a little later. The boost is fixed before the spin, so the wheel
 * only plays out a known result. The delayed steps of wheel and banner hold a handle and a token,
 * so a step left from an older run drops out. While the popup is open a shared flag is set and the
 * hero is frozen; hiding undoes both.
 */
#include "economy/PopupAdBoost.h"

#include "app/LanguageUtils.h"
#include "app/PopupLoading.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/RewardTables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroController.h"
#include "perks/PopupPerk.h"
#include "perks/UIApplyPerkInGame.h"
#include "progression/EquipmentStat.h"
#include "rules/GameTracking.h"
#include "rules/TaskCreator.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/GuideText.h"
#include "services/MVGameLog.h"
#include "services/ads/MVAdUtils.h"
#include "services/analytics/MVGameLogCode.h"

namespace {
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::shared_ptr<engine::Sprite> BoostPicture(const DBAdBoost& boost) {
    auto sprite = GameUtils::LoadImage(boost.name_code, "Images/Kestrun/AdBoost/" + boost.name_code);
    return std::const_pointer_cast<engine::Sprite>(sprite);
}

int RunWorld() {
    GameDataManager* run = GameDataManager::getInstance();
    return run ? run->m_CurWorld : 0;
}

void PlaySound(void (SoundConfig::*play)()) {
    if (SoundConfig* sounds = SoundConfig::getInstance()) (sounds->*play)();
}
}  // namespace

// --- one boost cell, and the wheel ----------------------------------------------------------------------

void ItemAdBoost::SetAdBoost(std::shared_ptr<DBAdBoost> boost, int world) {
    adBoost = std::move(boost);
    worldId = world;
    UpdateUI();
}

void ItemAdBoost::UpdateUI() {
    if (!adBoost) return;
    if (imgBoost) imgBoost->SetSprite(BoostPicture(*adBoost));
    if (txtName) {
        txtName->SetText(LanguageUtils::GetLocalizeShort(adBoost->name_code) + " " +
                         std::to_string(adBoost->GetValue(RunWorld())));
        // Picture and text are already set while the boost is unknown; only the name is hidden and
        // the holder shown. Clearing the flag and calling this again is therefore enough to reveal
        // it.
        txtName->GetGameObject()->SetActive(!m_UnknowBoost);
    }
    SetShown(m_UnknowHolder, m_UnknowBoost);
    GetTransform()->SetLocalScale({1.1f, 1.1f, 1});
}

int ItemAdBoost::StripPictures() const {
    return imgBoost ? imgBoost->GetTransform()->ChildCount() : 0;
}

void ItemAdBoost::SetStripY(float y) {
    if (!imgBoost) return;
    if (auto* rect = imgBoost->GetGameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
}

void ItemAdBoost::ClearStrip() {
    if (!imgBoost) return;
    engine::Transform* strip = imgBoost->GetTransform();
    // Counts down because returning a child may take it out of the strip, which would shift the
    // indexes after it.
    for (int i = strip->ChildCount() - 1; i >= 0; --i)
        engine::ObjectPool::Instance().Return(strip->GetChild(i)->GetGameObject());
}

// Builds a column of n pictures below the boost's own and scrolls it down into place. With n = 3
// and a height of 100 the pictures sit at -100, -200 and -300; the strip starts at 300, which puts
// the third in view, and ends at 0 with the boost's own picture there.
void ItemAdBoost::AnimSpin() {
    if (!imgBoost) return;
    const int n = PictureCount();
    ClearStrip();
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    auto picture = prefabs ? prefabs->GetImgPerk() : nullptr;
    engine::Transform* strip = imgBoost->GetTransform();
    for (int i = 1; i <= n && picture; ++i) {
        engine::GameObject* decoy = engine::ObjectPool::Instance().Take(picture, {0, 0, 0}, strip);
        if (!decoy) continue;
        decoy->GetTransform()->SetParent(strip, false);
        auto* rect = engine::RectTransform::Ensure(decoy);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({imgWidth, imgHeigh});
        rect->SetAnchoredPosition({0, -imgHeigh * static_cast<float>(i)});
        // Picture n is the one in view at the start. It repeats the last result, so another spin
        // begins from what the player saw; before any spin has ended there is none and a random
        // one is used.
        auto sprite = i == n && m_LastImage ? m_LastImage : std::const_pointer_cast<engine::Sprite>(GameDataManager::GetRandomAdBoostImg());
        if (auto* image = decoy->GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
    }
    SetStripY(imgHeigh * static_cast<float>(n));
    // Both delayed steps below compare this number and give up if a newer spin has begun.
    const int token = ++m_SpinToken;
    engine::Handle<ItemAdBoost> self(this);
    engine::Engine::Instance().Schedule(kStartDelay, true, [self, token, n] {
        if (!self || self->m_SpinToken != token) return;
        self->isSpinning = true;
        if (self->txtName) self->txtName->GetGameObject()->SetActive(false);
        const float seconds = self->SpinSeconds();
        auto tween = engine::DOVirtual::Float(self->imgHeigh * static_cast<float>(n), 0, seconds, [self](float y) {
            if (self) self->SetStripY(y);
        });
        tween->SetEase(engine::Ease::InOutBack, self->easeSpin).SetUpdate(self->ignoreTimeScale).SetTarget(self.Get());
        if (self->m_OnSpinStart) self->m_OnSpinStart(self.Get());
        // The end is scheduled apart from the tween, a margin after its length and on the same
        // time scale, so the tween should be done before the strip is set to exactly 0.
        engine::Engine::Instance().Schedule(seconds + kEndMargin, self->ignoreTimeScale, [self, token] {
            if (!self || self->m_SpinToken != token) return;
            self->SetStripY(0);
            self->isSpinning = false;
            if (self->imgBoost) self->m_LastImage = self->imgBoost->GetSprite();
            if (self->txtName && self->adBoost) {
                self->txtName->SetText(LanguageUtils::GetLocalizeShort(self->adBoost->name_code) + " +" +
                                       std::to_string(self->adBoost->GetValue(self->worldId)));
                self->txtName->GetGameObject()->SetActive(true);
            }
            if (self->m_OnSpinEnd) self->m_OnSpinEnd(self.Get());
        });
    });
}

void ItemAdBoost::OnDestroy() {
    // The spin tween carries this cell as its target; killing it here keeps it from running on
    // after the cell is gone.
    engine::TweenManager::Instance().KillTarget(this);
}

// --- the popup ------------------------------------------------------------------------------------------

void PopupAdBoost::Show(int world, std::shared_ptr<DBAdBoost> boost, std::function<void()> onHide) {
    SingletonPopup::Show();
    worldIndex = world;
    adBoost = std::move(boost);
    engine::Handle<PopupAdBoost> self(this);
    if (itemAdBoost) {
        // Set before the boost is handed over, since that call redraws the cell and reads the
        // flag.
        itemAdBoost->m_UnknowBoost = true;
        itemAdBoost->SetAdBoost(adBoost, worldIndex);
        itemAdBoost->m_OnSpinStart = [self](ItemAdBoost*) {
            if (!self) return;
            SetShown(self->btnSpin, false);
            SetShown(self->btnClaim, false);
        };
        // The claim button is switched on only here, so it cannot be clicked before the wheel has
        // stopped.
        itemAdBoost->m_OnSpinEnd = [self](ItemAdBoost*) {
            if (self) SetShown(self->btnClaim, true);
        };
    }
    SetShown(btnSpin, true);
    SetShown(btnClaim, false);
    SetShown(m_BtnClose, true);
    m_OnHide = std::move(onHide);
    // The flag and the freeze are released in `Hide`, so a new way of closing the popup must go
    // through it.
    InGameManager::IS_SHOWING_POPUP_PERK = true;
    PopupPerk::FreezeHero(true);

    m_ListItemAdBoost.clear();
    if (m_PanelListItems) {
        engine::Transform* list = m_PanelListItems->GetTransform();
        // Old cells are detached at once so that they are no longer children of the list when the
        // new ones arrive, whenever the destroy takes effect. Detaching shrinks the list, hence
        // the backward loop.
        for (int i = list->ChildCount() - 1; i >= 0; --i) {
            engine::GameObject* child = list->GetChild(i)->GetGameObject();
            child->GetTransform()->SetParent(nullptr, false);
            engine::Destroy(child);
        }
        if (!m_PrefabAdBoost) engine::LogError("advert boost: the boost cell template is missing");
        for (const auto& row : DBHelper::GetListAdBoost()) {
            if (!row || !m_PrefabAdBoost) continue;
            engine::GameObject* object = engine::Instantiate(m_PrefabAdBoost, list);
            auto* cell = object ? object->GetComponent<ItemAdBoost>() : nullptr;
            if (!cell) continue;
            cell->SetAdBoost(row, worldIndex);
            m_ListItemAdBoost.emplace_back(cell);
        }
    }
    MVGameLog::LogEvent(MVGameLogCode::ad_boost_show, nullptr);
    if (GuideText* guide = GuideText::GetIfExists()) guide->ForceHideGuideText();
    UIApplyPerkInGame::ForceHide();
}

void PopupAdBoost::ClickSpin() {
    PlaySound(&SoundConfig::PlaySoundClick);
    MVGameLog::LogEvent(MVGameLogCode::ad_boost, nullptr);
    engine::Handle<PopupAdBoost> self(this);
    // The popup may be gone when the advert ends, hence the handle. The loading popup is hidden
    // whatever the outcome, but the boost is revealed only after a watched advert; otherwise the
    // spin button stays for another try.
    MVAdUtils::ShowAds(kAdPlace, [self](bool watched) {
        PopupLoading::Hide();
        if (watched && self) self->OnWatched();
    }, nullptr);
}

void PopupAdBoost::OnWatched() {
    SetShown(btnSpin, false);
    // With the close button gone too, an earned boost cannot be dismissed through it unclaimed.
    SetShown(m_BtnClose, false);
    if (itemAdBoost) {
        itemAdBoost->m_UnknowBoost = false;
        itemAdBoost->UpdateUI();
        itemAdBoost->AnimSpin();
    }
    PlaySound(&SoundConfig::PlaySoundSpinSlot);
    auto gameData = DBHelper::GetGameData();
    GameTracking::TrackRewardAds(gameData.get(), kSource);
}

// A "life" boost goes into the saved game data: a value of 2 raises a revive count of 1 to 3, and
// the data is saved at once. Other boosts become an equipment stat handed to the run's data
// manager.
void PopupAdBoost::ApplyBoost(const DBAdBoost& boost, int world) {
    const int value = boost.GetValue(world);
    if (boost.stat == "life") {
        auto gameData = DBHelper::GetGameData();
        if (!gameData) return;
        gameData->revive += value;
        DBHelper::SaveGameData(gameData);
        TaskCreator::AddTaskUpdateGameData(kSource, 0);
        return;
    }
    std::optional<ItemStatType> type = EquipmentStat::ParseStatType(boost.stat);
    if (!type) {
        engine::LogWarning("advert boost {}: \"{}\" is no stat; nothing is granted", boost.name_code, boost.stat);
        return;
    }
    EquipmentStat stat;
    stat.m_StatType = *type;
    // An operator that cannot be parsed falls back to adding, whereas an unknown stat above grants
    // nothing.
    stat.m_Operator = EquipmentStat::ParseOperator(boost.op).value_or(ItemStatOperator::add);
    stat.value = static_cast<float>(value);
    GameDataManager::AddEquipmentStat(stat);
}

void PopupAdBoost::ClickClaim() {
    PlaySound(&SoundConfig::PlaySoundBuy);
    // Copied to locals because the banner is raised after the popup has been hidden; the delayed
    // step captures these instead of the popup.
    std::shared_ptr<DBAdBoost> boost = adBoost;
    const int world = worldIndex;
    if (boost) {
        ApplyBoost(*boost, world);
        engine::Engine::Instance().Schedule(kBannerDelay, false, [boost, world] {
            if (UIApplyAdBoost* banner = UIApplyAdBoost::getInstance()) banner->Show(boost, world, kBannerSeconds);
        });
    }
    Hide();
}

void PopupAdBoost::ClickCancel() {
    MVGameLog::LogEvent(MVGameLogCode::ad_boost_cancel, nullptr);
    Hide();
}

void PopupAdBoost::Hide() {
    // The callback is moved out first, so it outlives the popup's removal and a nested `Hide`
    // finds none to run again. It runs while the hero is still frozen and the flag still set.
    std::function<void()> onHide = std::move(m_OnHide);
    m_OnHide = nullptr;
    RemovePopup();
    if (onHide) onHide();
    PopupPerk::FreezeHero(false);
    InGameManager::IS_SHOWING_POPUP_PERK = false;
}

// --- the banner -----------------------------------------------------------------------------------------

void UIApplyAdBoost::SetAlpha(float alpha) {
    for (const auto* label : {&lbMsg, &lbTitle}) {
        if (!*label) continue;
        engine::Color c = (*label)->GetColor();
        c.a = alpha;
        (*label)->SetColor(c);
    }
}

void UIApplyAdBoost::SetScale(float scale) {
    engine::GameObject* target = m_Banner ? m_Banner.Get() : GetGameObject();
    target->GetTransform()->SetLocalScale({scale, scale, 1});
}

// With a step of 0.5 seconds and a duration of 2, the banner grows until 0.5, its text fades in
// until 1 and holds until 3, fades out until 3.5, and the banner shrinks until 4 and is hidden. A
// duration of zero or less leaves it up until `ForceHide` or another `Show`.
void UIApplyAdBoost::Show(std::shared_ptr<DBAdBoost> boost, int world, float duration) {
    m_AdBoost = std::move(boost);
    worldIndex = world;
    SingletonPopup::Show();
    if (!m_AdBoost) return;
    SetShown(m_Banner, true);
    const int value = m_AdBoost->GetValue(world);
    const std::string name = LanguageUtils::GetLocalizeShort(m_AdBoost->name_code);
    if (lbMsg) lbMsg->SetText(name + " +" + std::to_string(value));
    if (lbTitle) lbTitle->SetText(name + " " + LanguageUtils::GetLocalizeShort("increase"));
    if (m_ImgAdBoost) m_ImgAdBoost->SetSprite(BoostPicture(*m_AdBoost));
    // A banner still playing is cut off: its tweens are killed before the reset to 0, so they
    // cannot overwrite it, and the new token voids its waiting steps.
    engine::TweenManager::Instance().KillTarget(this);
    SetScale(0);
    SetAlpha(0);
    const int token = ++m_ShowToken;
    engine::Handle<UIApplyAdBoost> self(this);
    engine::DOVirtual::Float(0, 1, kStepSeconds, [self](float s) {
        if (self) self->SetScale(s);
    })->SetTarget(this);
    engine::Engine::Instance().Schedule(kStepSeconds, false, [self, token] {
        if (!self || self->m_ShowToken != token) return;
        engine::DOVirtual::Float(0, 1, kStepSeconds, [self](float a) {
            if (self) self->SetAlpha(a);
        })->SetTarget(self.Get());
    });
    if (duration <= 0) return;
    engine::Engine::Instance().Schedule(2 * kStepSeconds + duration, false, [self, token] {
        if (!self || self->m_ShowToken != token) return;
        engine::DOVirtual::Float(1, 0, kStepSeconds, [self](float a) {
            if (self) self->SetAlpha(a);
        })->SetTarget(self.Get());
        engine::Engine::Instance().Schedule(kStepSeconds, false, [self, token] {
            if (!self || self->m_ShowToken != token) return;
            engine::DOVirtual::Float(1, 0, kStepSeconds, [self](float s) {
                if (self) self->SetScale(s);
            })->SetTarget(self.Get());
            engine::Engine::Instance().Schedule(kStepSeconds, false, [self, token] {
                if (self && self->m_ShowToken == token) self->ForceHide();
            });
        });
    });
}

void UIApplyAdBoost::ForceHide() {
    // Raising the token voids the steps still waiting, which killing the tweens alone would not
    // stop.
    ++m_ShowToken;
    engine::TweenManager::Instance().KillTarget(this);
    GetGameObject()->SetActive(false);
}

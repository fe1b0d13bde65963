/*
 * Fills and runs the two hero celebration popups. The level-up one keeps a copy of the hero before
 * and after, writes the new attack and health with their gains, and plays a burst that turns into
 * an idle loop. The unlock or evolve one sets heroes on a stand and keeps their preview hidden
 * until the glow animation raises its event, which may also open the power-up popup. The delayed
 * and animation callbacks hold an engine handle and test it, because the popup may be gone when
 * they run.
 */
#include "progression/heroes/HeroPopups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/CallFuncDelay.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/SoundConfig.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayerHero.h"
#include "data/tables/HeroTables.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "home/HubUi.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/TextFormat.h"
#include "progression/equipment/EquipmentPopups.h"
#include "progression/equipment/PowerUpPopups.h"
#include "progression/heroes/HeroWidgets.h"
#include "progression/heroes/HeroSkeletonView.h"
#include "services/ads/CompletionSource.h"

namespace {
// "{0:0.###}": at most three decimals, no trailing zeros.
std::string Decimals(double value) { return TextFormat::Decimals(value, 3); }

// The stand is laid out in pixels: one hero's width apart.
constexpr float kStandSpacing = 150.0f;
}  // namespace

// --- PopupUpgradeHeroResult -------------------------------------------------------------------------------

void PopupUpgradeHeroResult::Show(const HeroModel& cur, const HeroModel& old) {
    // The stats are worked out on clones, so the popup owns both models and the caller may change
    // or drop its own while the popup is open.
    m_CurHeroModel = cur.Clone()->CalcStats();
    m_OldHeroModel = old.Clone()->CalcStats();
    UpdateUI();
    GetGameObject()->SetActive(true);
    hub::SetShown(m_LbTapToContinue, false);
    engine::Handle<PopupUpgradeHeroResult> self(this);
    CallFuncDelay::CallFunc(0.15f, true, [self] {
        if (self) hub::SetShown(self->m_LbTapToContinue, true);
    });
    // The parts are gathered once and replayed on later shows; gathering again would list each
    // part twice.
    if (!m_AnimsCollected) {
        m_AnimsCollected = true;
        for (AnimShowUI* anim : GetGameObject()->GetComponentsInChildren<AnimShowUI>(true))
            m_ListAnim.emplace_back(anim);
    }
    StartAnim();
}

void PopupUpgradeHeroResult::PlayFromSetupPose(const std::string& name, bool loop) {
    if (!m_Anim || !m_Anim->IsValid()) return;
    engine::anim::AnimationState* state = m_Anim->GetAnimationState();
    if (!state) return;
    m_Anim->ResetToSetupPose();
    state->ClearTracks();
    state->SetEmptyAnimations(0);
    // An animation the skeleton lacks is skipped, which leaves the setup pose with empty tracks.
    if (m_Anim->HasAnimation(name)) state->SetAnimation(0, name, loop);
    m_Anim->UpdateNow();
}

void PopupUpgradeHeroResult::StartAnim() {
    for (auto& anim : m_ListAnim)
        if (anim) anim->StartAnim(false);
    if (!m_Anim) return;
    // The skeleton may not be set up yet on the first show, and setting it up can fail, so
    // validity is tested again before the state is used.
    if (!m_Anim->IsValid()) m_Anim->Initialize();
    engine::anim::AnimationState* state = m_Anim->IsValid() ? m_Anim->GetAnimationState() : nullptr;
    if (!state) {
        engine::LogWarning("Hero level-up popup: its burst animation has no skeleton");
        return;
    }
    // The state outlives a single show, so the listener is added once and its index kept. When
    // "hero_levelup" ends, it starts "hero_levelup_idle" as a loop.
    if (m_LevelUpListener < 0) {
        engine::Handle<PopupUpgradeHeroResult> self(this);
        m_LevelUpListener = state->AddCompleteListener(kLevelUpAnim, [self](engine::anim::TrackEntry&) {
            if (self) self->PlayFromSetupPose(std::string(kLevelUpAnim) + "_idle", true);
        });
    }
    PlayFromSetupPose(kLevelUpAnim, false);
}

void PopupUpgradeHeroResult::UpdateUI() {
    if (!m_CurHeroModel || !m_OldHeroModel) return;
    if (m_ItemHero) {
        // ItemHero writes into the model it is given, such as the unlock flag and shard count, so
        // it gets a clone of its own.
        m_ItemHero->SetHeroData(m_CurHeroModel->Clone());
        LetTapsThrough(m_ItemHero->GetGameObject());
    }
    hub::SetLabel(m_LbHeroName, m_CurHeroModel->GetName());
    // A drop counts as no gain, and the gain label is then hidden. Going from 120.5 to 132.75
    // shows "+12.25".
    const double attackChange = std::max(0.0, double(m_CurHeroModel->m_DmgShow) - double(m_OldHeroModel->m_DmgShow));
    hub::SetLabel(m_LbAttack, Decimals(m_CurHeroModel->m_DmgShow));
    hub::SetLabel(m_LbAttackChange, "+" + Decimals(attackChange));
    hub::SetShown(m_LbAttackChange, attackChange > 0);
    // Both health values lose their fraction before the subtraction, so the gain agrees with the
    // whole numbers shown: 100.9 to 102.1 reads 102 and "+2".
    const long hp = static_cast<long>(m_CurHeroModel->m_HP);
    const long hpChange = std::max(0L, hp - static_cast<long>(m_OldHeroModel->m_HP));
    hub::SetLabel(m_LbHP, std::to_string(hp));
    hub::SetLabel(m_LbHPChange, "+" + std::to_string(hpChange));
    hub::SetShown(m_LbHPChange, hpChange > 0);
}

void PopupUpgradeHeroResult::Hide() { GetGameObject()->SetActive(false); }

// --- PopupUnlockHero2 -------------------------------------------------------------------------------------

float PopupUnlockHero2::StandOffset(int index, int count) {
    // The integer half of count centres an odd row; an even row needs half a step more. With three
    // heroes, index 0 gives (0 - 1 + 0) * 1.7 = -1.7; with four it gives (0 - 2 + 0.5) * 1.7 =
    // -2.55.
    return (index - count / 2 + ((count + 1) % 2) * 0.5f) * 1.7f;
}

void PopupUnlockHero2::SetLabels(PopupUnlockType type) {
    m_PopupType = type;
    const bool evolve = type == PopupUnlockType::EvolveHero;
    hub::SetLabel(txtLabel, MyUtils::ToUpper(evolve ? LanguageUtils::GetLocalizeString("evolve_success", "Evolve Hero")
                                                    : LanguageUtils::GetLocalizeString("unlock_hero", "New Hero")));
    hub::SetLabel(lbButton, MyUtils::ToUpper(evolve ? LanguageUtils::GetLocalizeString("OK", "OK")
                                                    : LanguageUtils::GetLocalizeString("claim", "Claim")));
}

// Lights the first cells of the row and turns off the rest, with one star as the least: evolve 0
// and 1 both light one cell, evolve 3 lights three.
void PopupUnlockHero2::ShowStars(int evolve) {
    if (!star) return;
    const int shown = std::max(evolve, 1);
    engine::Transform* row = star->GetTransform();
    for (int i = 0; i < row->ChildCount(); ++i)
        if (engine::Transform* on = row->GetChild(i)->Find("On")) on->GetGameObject()->SetActive(i < shown);
}

void PopupUnlockHero2::LoadCharacter(const HeroModel& hero, int index, int count) {
    if (!heroStand) return;
    engine::Transform* stand = heroStand->GetTransform();
    // The stand has a fixed set of places. A hero beyond them is logged and not drawn, though Show
    // has already added its name to the label.
    if (index >= stand->ChildCount()) {
        engine::LogWarning("Unlock popup: no place on the stand for hero {}", hero.m_NameCode);
        return;
    }
    engine::GameObject* place = stand->GetChild(index)->GetGameObject();
    place->SetActive(true);
    // The player's own hero, in the skin the player chose for it.
    if (auto* view = place->GetComponent<HeroSkeletonView>()) {
        view->ShowHero(hero, DBHelper::GetUserSkin(hero.m_NameCode));
    } else if (auto* image = place->GetComponent<engine::Image>()) {
        hub::SetSprite(engine::Handle<engine::Image>(image), hero.GetDefaultSprite());
    }
    // Dividing by 1.7 turns the offset back into steps of one hero, which are then scaled to
    // pixels: two heroes stand at -75 and 75.
    if (auto* rect = place->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({StandOffset(index, count) / 1.7f * kStandSpacing, 0});
}

void PopupUnlockHero2::Show(PopupUnlockType type, std::function<void()> nextAction,
                            const std::shared_ptr<DBPlayerHero>& hero, float powerIncrease, float totalPower) {
    Show(type, std::move(nextAction), std::vector<std::shared_ptr<DBPlayerHero>>{hero}, powerIncrease, totalPower);
}

void PopupUnlockHero2::Show(PopupUnlockType type, std::function<void()> nextAction,
                            const std::vector<std::shared_ptr<DBPlayerHero>>& heroes, float powerIncrease,
                            float totalPower) {
    SetLabels(type);
    actionNext = std::move(nextAction);
    GetGameObject()->SetActive(true);
    // LoadCharacter only switches places on, so those left from an earlier show must be switched
    // off first.
    if (heroStand)
        for (int i = 0; i < heroStand->GetTransform()->ChildCount(); ++i)
            heroStand->GetTransform()->GetChild(i)->GetGameObject()->SetActive(false);
    std::string names;
    const int count = static_cast<int>(heroes.size());
    for (int i = 0; i < count; ++i) {
        auto model = DBHelper::GetHeroFromPlayerHero(heroes[i]);
        // A hero without a model is left out, but the others keep their index and count, so its
        // place stays empty: with the second of three missing, the others stand at -150 and 150.
        if (!model) continue;
        if (!names.empty()) names += ",";
        auto config = DBHelper::GetHeroConfigByNameCode(model->m_NameCode);
        names += MyUtils::ToUpper(config ? config->hero_name : model->GetName());
        LoadCharacter(*model, i, count);
    }
    hub::SetLabel(txtHeroName, names);
    // The single row of stars follows the first hero, or shows one star when there is none.
    ShowStars(heroes.empty() || !heroes.front() ? 1 : heroes.front()->evolve);
    hub::SetShown(previewHero, false);
    engine::Handle<PopupUnlockHero2> self(this);
    auto reveal = [self, powerIncrease, totalPower] {
        if (!self) return;
        hub::SetShown(self->previewHero, true);
        if (powerIncrease > 0)
            if (PopupPowerUp* power = PopupPowerUp::getInstance()) power->Show(totalPower, powerIncrease, false);
    };
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundUnlockNewHero();
    // The handler is set before the animation starts, so an early event is not lost. Without an
    // animation, or when it does not start, the reveal runs at once; otherwise the preview would
    // stay hidden.
    if (anim) anim->OnAnimEvent = reveal;
    if (!anim || !anim->ShowAnim()) reveal();
}

engine::Task<bool> PopupUnlockHero2::ShowAsync(PopupUnlockType type, std::vector<std::shared_ptr<DBPlayerHero>> heroes,
                                               float powerIncrease, float totalPower) {
    // The source is copied into the button's action, so the task completes from ClickOk after this
    // method has returned.
    CompletionSource<bool> done;
    Show(type, [done] { done.SetResult(true); }, heroes, powerIncrease, totalPower);
    return done.GetTask();
}

void PopupUnlockHero2::ClickOk() {
    // The action is moved out and cleared before it runs, so another press cannot run it again.
    auto next = std::move(actionNext);
    actionNext = nullptr;
    if (next) next();
    RemovePopup();
}

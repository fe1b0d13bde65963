/*
 * Runs the hidden treasure popup, where a watched advert spins a column of icons onto a result
 * that was settled before the popup opened. Show displays the result locked; ClickSpin asks for
 * the advert, and OnWatchAdComplete unlocks the result and starts ItemTreasure's spin. The spin's
 * end callback brings up the claim button, and ClickClaim hands over the offer or the perk and
 * hides the popup. Show freezes the hero and raises a global popup flag, and Hide must undo both.
 */
#include "economy/PopupHiddenTreasure.h"

#include "app/PopupLoading.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "economy/OfferMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "level/EnemyZoneController.h"
#include "perks/ItemPerk.h"
#include "perks/PopupPerk.h"
#include "perks/UIApplyPerkInGame.h"
#include "rules/GameTracking.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run/SceneStoryMode.h"
#include "run_ui/PerkModel.h"
#include "services/MVGameLog.h"
#include "services/ads/MVAdUtils.h"

namespace {
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// --- one icon -------------------------------------------------------------------------------------------

void ItemTreasureSmall::SetTreasure(const TreasureResult& result) {
    // An offer takes precedence over a perk, the same order ClickClaim uses, so the icon matches
    // what is granted. With neither, the icon stays as it was.
    if (result.offer) {
        SetReward(result.offer);
    } else if (result.perk) {
        SetPerk(result.perk);
    }
}

void ItemTreasureSmall::SetReward(const std::shared_ptr<OfferData> & offer) {
    SetShown(itemReward, true);
    if (itemPerk) itemPerk->GetGameObject()->SetActive(false);
    if (!itemReward) return;
    // The cell draws the bundle's first line.
    std::vector<ItemRewardData> lines = OfferData::GetListItemRewardData(offer.get());
    // Cut only when there is more than one line: resizing an empty list to 1 would add a blank
    // reward.
    if (lines.size() > 1) lines.resize(1);
    OfferMgr::Show(lines, itemReward->GetTransform(), false, nullptr);
}

void ItemTreasureSmall::SetPerk(const std::shared_ptr<PerkModel>& perk) {
    SetShown(itemReward, false);
    if (!itemPerk) return;
    itemPerk->GetGameObject()->SetActive(true);
    // The icon gets a clone, so whatever it does to its perk data leaves the perk to be claimed
    // untouched.
    itemPerk->m_PerkData = perk ? perk->Clone() : nullptr;
    itemPerk->UpdateUI();
}

// --- the spinning treasure ------------------------------------------------------------------------------

void ItemTreasure::SetTreasure(const TreasureResult& result, int worldId) {
    // Callers set isUnknown before this call, because both the lock and the name below are drawn
    // from it.
    _treasureResult = result;
    _worldId = worldId;
    SetShown(lockHolder, isUnknown);
    UpdateName();
    if (itemTreasureSmall) {
        itemTreasureSmall->GetGameObject()->SetActive(true);
        itemTreasureSmall->SetTreasure(result);
    }
}

void ItemTreasure::UpdateName() {
    // A name appears only for a perk whose lock is off; an offer leaves the label hidden.
    const bool named = !isUnknown && _treasureResult.perk;
    if (!txtName) return;
    txtName->GetGameObject()->SetActive(named);
    if (named) txtName->SetText(_treasureResult.perk->m_NameCode);
}

int ItemTreasure::ColumnCells() const {
    return itemHolder ? itemHolder->GetTransform()->ChildCount() : 0;
}

void ItemTreasure::SetColumnY(float y) {
    if (!itemHolder) return;
    if (auto* rect = itemHolder->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
}

void ItemTreasure::CreateListFakeImage() {
    if (!itemHolder) return;
    engine::Transform* column = itemHolder->GetTransform();
    for (int i = column->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = column->GetChild(i)->GetGameObject();
        // Each old icon is detached before it is destroyed, so the column's child count is right
        // at once and the new cells are not mixed with old ones.
        child->GetTransform()->SetParent(nullptr, false);
        engine::Destroy(child);
    }
    if (!PrefabItemTreasureSmall) {
        engine::LogError("hidden treasure: the icon template is missing; the spin shows nothing");
        return;
    }
    // The loop bound is inclusive: 20 fake images make 21 cells. Cell 0 at the top holds the real
    // result, and cells 1 to 20 below it hold random treasures of the same world.
    for (int i = 0; i <= numberFakeImage; ++i) {
        engine::GameObject* cell = engine::Instantiate(PrefabItemTreasureSmall, column);
        if (!cell) continue;
        auto* rect = engine::RectTransform::Ensure(cell);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({imgWidth, imgHeigh});
        // Cells stack downwards one picture height apart, so cell i comes into view when the
        // column's y is i times imgHeigh.
        rect->SetAnchoredPosition({0, -imgHeigh * static_cast<float>(i)});
        auto* small = cell->GetComponent<ItemTreasureSmall>();
        if (!small) continue;
        small->SetTreasure(i == 0 ? _treasureResult : DBHelper::GetRandomTreasure(_worldId));
    }
    // The column's top cell stands where the still icon was.
    if (itemTreasureSmall) itemTreasureSmall->GetGameObject()->SetActive(false);
}

void ItemTreasure::AnimSpin() {
    // This must come before the column is built, since the number of cells and the start position
    // both follow from it. An m_Number of 1 gives 20.
    numberFakeImage = m_Number * 10 + 10;
    // The perk's name would give the result away: it shows when the spin ends.
    if (txtName) txtName->GetGameObject()->SetActive(false);
    CreateListFakeImage();
    // The column starts raised so that its last cell is in view. With 20 pictures of height 150 it
    // starts at y = 3000 and comes down to 0, where cell 0 with the real result stands.
    SetColumnY(imgHeigh * static_cast<float>(numberFakeImage));
    // Each spin takes a new token, and the delayed steps compare it, so steps left over from an
    // earlier spin drop out instead of ending the new one.
    const int token = ++m_SpinToken;
    engine::Handle<ItemTreasure> self(this);
    engine::Engine::Instance().Schedule(kStartDelay, true, [self, token] {
        if (self && self->m_SpinToken == token) self->DoAnimSpin();
    });
}

void ItemTreasure::DoAnimSpin() {
    isSpinning = true;
    const float seconds = SpinSeconds();
    engine::Handle<ItemTreasure> self(this);
    auto tween = engine::DOVirtual::Float(imgHeigh * static_cast<float>(numberFakeImage), 0, seconds, [self](float y) {
        if (self) self->SetColumnY(y);
    });
    // InOutBack swings past both ends of the range, so the column moves slightly beyond its first
    // and last positions on the way.
    tween->SetEase(engine::Ease::InOutBack, easeSpin).SetUpdate(ignoreTimeScale).SetTarget(this);
    if (m_OnSpinStart) m_OnSpinStart(this);
    const int token = m_SpinToken;
    // The end runs on its own timer, a margin after the tween and on the same choice of time
    // scale, so the two stay in step. It also runs when the icon template was missing, so the
    // claim button still appears.
    engine::Engine::Instance().Schedule(seconds + kEndMargin, ignoreTimeScale, [self, token] {
        if (!self || self->m_SpinToken != token) return;
        // Puts the column exactly on the result, whatever position the tween's last update left.
        self->SetColumnY(0);
        self->isSpinning = false;
        self->UpdateName();
        // The callback comes last, when isSpinning is already false and the name is already
        // restored.
        if (self->m_OnSpinEnd) self->m_OnSpinEnd(self.Get());
    });
}

// --- the popup ------------------------------------------------------------------------------------------

void PopupHiddenTreasure::Show(std::shared_ptr<RoomModel> room, const TreasureResult& result,
                               std::function<void()> onHide, float x, float y) {
    // Opens the popup with the result still locked and stores what the claim will need, including
    // the position handed to the scene for an offer. Without a room the world index is 0.
    SingletonPopup::Show();
    _roomModel = std::move(room);
    _treasureResult = result;
    m_OfferPostion = {x, y};
    _worldIndex = _roomModel ? _roomModel->m_WorldID : 0;
    if (itemTreasure) {
        // Set before SetTreasure, which reads it to show the lock and keep the perk's name hidden.
        itemTreasure->isUnknown = true;
        itemTreasure->SetTreasure(result, _worldIndex);
        engine::Handle<PopupHiddenTreasure> self(this);
        itemTreasure->m_OnSpinStart = [self](ItemTreasure* item) {
            if (self) self->OnSpinStart(item);
        };
        itemTreasure->m_OnSpinEnd = [self](ItemTreasure* item) {
            if (self) self->OnSpinEnd(item);
        };
    }
    SetShown(btnSpin, true);
    SetShown(btnClaim, false);
    SetShown(m_BtnClose, true);
    m_OnHide = std::move(onHide);
    // The flag and the freeze are global and outlive the popup, so a new way of closing it has to
    // go through Hide.
    InGameManager::IS_SHOWING_POPUP_PERK = true;
    PopupPerk::FreezeHero(true);
    MVGameLog::LogShowTreasure(RoomLog(_roomModel.get()));
}

void PopupHiddenTreasure::ClickSpin() {
    MVGameLog::LogSpinTreasure(RoomLog(_roomModel.get()));
    engine::Handle<PopupHiddenTreasure> self(this);
    // An advert that was not watched leaves the buttons as they are, so the player can try again
    // or leave. The loading cover is hidden in either case, even if the popup is gone by then.
    MVAdUtils::ShowAds(kAdPlace, [self](bool watched) {
        engine::LogInfo("Watch treasure {}", watched);
        if (watched && self) self->OnWatchAdComplete();
        PopupLoading::Hide();
    }, nullptr);
}

void PopupHiddenTreasure::OnWatchAdComplete() {
    SetShown(btnSpin, false);
    // The close button goes away too: from here the popup ends by claiming.
    SetShown(m_BtnClose, false);
    if (itemTreasure) {
        // Unlocking makes SetTreasure show a perk's name, but AnimSpin hides it again right away
        // and the end of the spin restores it.
        itemTreasure->isUnknown = false;
        itemTreasure->SetTreasure(_treasureResult, _worldIndex);
        itemTreasure->AnimSpin();
    }
    auto gameData = DBHelper::GetGameData();
    GameTracking::TrackRewardAds(gameData.get(), kAdPlace);
}

void PopupHiddenTreasure::OnSpinStart(ItemTreasure*) {
    SetShown(btnSpin, false);
    SetShown(btnClaim, false);
}

// The claim button appears only here, so the treasure cannot be claimed before the wheel has
// stopped.
void PopupHiddenTreasure::OnSpinEnd(ItemTreasure*) {
    SetShown(btnSpin, false);
    SetShown(btnClaim, true);
}

void PopupHiddenTreasure::ClickClaim() {
    if (_treasureResult.offer) {
        ClaimOffer();
    } else if (_treasureResult.perk) {
        ClaimPerk();
    }
    Hide();
}

void PopupHiddenTreasure::ClaimOffer() {
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance())
        scene->HiddenChestToOffer(*_treasureResult.offer, m_OfferPostion.x, m_OfferPostion.y);
}

void PopupHiddenTreasure::ClaimPerk() {
    // The local copy is captured by the delayed banner and keeps the perk alive, since ClickClaim
    // hides the popup right after this. That delay follows the game's time scale, unlike the
    // spin's start delay.
    std::shared_ptr<PerkModel> perk = _treasureResult.perk;
    GameDataManager::getInstance()->AddPerk(perk, false);
    engine::Engine::Instance().Schedule(kPerkBannerDelay, false,
                                        [perk] { UIApplyPerkInGame::Show(perk, kPerkBannerSeconds); });
}

void PopupHiddenTreasure::Hide() {
    // The callback is moved to a local first, because the popup's members may be gone after
    // RemovePopup. Clearing the member keeps a second Hide from running it again.
    std::function<void()> onHide = std::move(m_OnHide);
    m_OnHide = nullptr;
    RemovePopup();
    // The callback runs while the hero is still frozen and the popup flag is still set; both are
    // released after it.
    if (onHide) onHide();
    PopupPerk::FreezeHero(false);
    InGameManager::IS_SHOWING_POPUP_PERK = false;
}

/*
 * DoAppear decides whether an item takes part, and a hero's touch then leads to the kind's
 * OnHeroTrigger, which opens a popup and passes it CloseAction. Closing the popup runs OnFinish,
 * which tells the listeners, and then the kind's DoDisappear, which plays an ending and has Hide
 * destroy the object later. IS_ACTIVE gates touches along this path and IS_FINISH records that the
 * item is done.
 */
#include "level/ItemSupport.h"

#include <array>
#include <cmath>

#include "app/GameConstants.h"
#include "economy/TreasureUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "level/LevelAnim.h"
#include "perks/PopupPerk.h"
#include "run/GameDataManager.h"
#include "run/SceneStoryMode.h"
#include "services/ads/MVAdUtils.h"
#include "services/remote_config/MyFirebase.h"

namespace {
// The index is the ItemSupportType value, so the order must follow the enumeration; the array's
// size is also the upper limit for types in ParseData.
constexpr std::array<const char*, 4> kItemNames{"Angel", "ChestAd", "BlackMarket", "HiddenChest"};

int CurrentWorld() {
    GameDataManager* run = GameDataManager::getInstance();
    return run ? run->m_CurWorld : 0;
}
}  // namespace

std::string ItemSupportTypeName(ItemSupportType type) {
    // The unsigned cast lets one comparison catch negatives too: -1 becomes 4294967295, fails the
    // test and is returned as "-1".
    const auto value = static_cast<uint32_t>(type);
    return value < kItemNames.size() ? kItemNames[value] : std::to_string(static_cast<int>(type));
}

nlohmann::ordered_json ItemSupportModel::ToJSON() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["x"] = m_Pos_x;
    j["y"] = m_Pos_y;
    j["type"] = static_cast<int>(m_Type);
    return j;
}

bool ItemSupportModel::ParseData(const std::string& text) {
    m_Data = text;
    nlohmann::json j = engine::json::ParseWithin(text);
    if (!j.is_object()) {
        engine::LogWarning("Parse ItemSupportModel Error not a JSON object: \n Data: {}", text);
        return true;
    }
    auto number = [&j](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<float>() : 0.0f;
    };
    m_Pos_x = number("x");
    m_Pos_y = number("y");
    // The fraction is cut off, so 1.9 gives 1 (ChestAd). A value such as 7 is still stored in
    // m_Type, and only the false result tells the caller.
    int type = static_cast<int>(number("type"));
    m_Type = static_cast<ItemSupportType>(type);
    return type >= 0 && type < static_cast<int>(kItemNames.size());
}

// --- ItemSupportBase -----------------------------------------------------------------------------------

nlohmann::ordered_json ItemSupportBase::UpdateData() {
    if (!m_ItemData) m_ItemData = std::make_shared<ItemSupportModel>();
    const engine::Vec3 pos = GetTransform()->GetLocalPosition();
    m_ItemData->m_Pos_x = pos.x;
    m_ItemData->m_Pos_y = pos.y;
    m_ItemData->m_Data = m_ItemData->ToJSON().dump();
    return m_ItemData->ToJSON();
}

void ItemSupportBase::ApplyData() {
    if (!m_ItemData) return;
    // The result is not needed here: a type outside the enumeration does not stop the item from
    // being placed.
    m_ItemData->ParseData(m_ItemData->m_Data);
    GetTransform()->SetLocalPosition({m_ItemData->m_Pos_x, m_ItemData->m_Pos_y, 0});
}

void ItemSupportBase::DoAppear() {
    GetGameObject()->SetActive(true);
    // The object is active while the check runs and stays so only on a yes. On a no, IS_FINISH is
    // set without running the m_OnFinish callbacks.
    IS_ACTIVE = CheckCanShow();
    GetGameObject()->SetActive(IS_ACTIVE);
    IS_FINISH = !IS_ACTIVE;
}

void ItemSupportBase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IS_ACTIVE || !other.GetGameObject()->CompareTag(GameTag::HERO)) return;
    OnHeroTrigger(other.GetGameObject()->GetComponent<HeroController>());
}

void ItemSupportBase::OnHeroTrigger(HeroController* hero) { m_Hero = hero; }

void ItemSupportBase::OnFinish() {
    IS_FINISH = true;
    // The loop runs over a copy, so a callback may add to or clear m_OnFinish without upsetting
    // the iteration.
    auto callbacks = m_OnFinish;
    for (auto& callback : callbacks)
        if (callback) callback(this);
}

void ItemSupportBase::DoDisappear() {
    GetGameObject()->SetActive(false);
    IS_ACTIVE = false;
    IS_FINISH = true;
    engine::Destroy(GetGameObject());
}

void ItemSupportBase::DisappearAfter(const std::string& anim, float delay) {
    // The flags change before the delay starts, so touches are ignored while the ending plays.
    IS_ACTIVE = false;
    IS_FINISH = true;
    if (!anim.empty()) {
        levelanim::Clear(m_Skeleton);
        levelanim::Set(m_Skeleton, 0, anim, false);
    }
    // "Hide" is looked up by name in ENGINE_METHODS and must match it. It calls the base
    // DoDisappear explicitly; a virtual call would come back here and start the delay again.
    Invoke("Hide", delay);
}

std::function<void()> ItemSupportBase::CloseAction() {
    // The popup may outlive the item, so the action holds a handle and does nothing once the item
    // is gone.
    engine::Handle<ItemSupportBase> self(this);
    return [self] {
        if (!self) return;
        self->OnFinish();
        self->DoDisappear();
    };
}

// --- kinds ---------------------------------------------------------------------------------------------

void ItemAngelController::OnHeroTrigger(HeroController* hero) {
    ItemSupportBase::OnHeroTrigger(hero);
    // One offer per angel: a second touch while its popup is open does nothing.
    IS_ACTIVE = false;
    PopupPerkAngel* popup = PopupPerkAngel::getInstance();
    if (!popup) {
        engine::LogError("Angel {}: the angel's perk offer cannot open; the angel leaves", GetGameObject()->GetName());
        // Closing at once still reports the finish, so a missing popup does not hold the room
        // back.
        CloseAction()();
        return;
    }
    popup->Show(nullptr, CloseAction(), nullptr);
}

void ItemChestAdController::OnHeroTrigger(HeroController* hero) {
    ItemSupportBase::OnHeroTrigger(hero);
    // With no remote value the fallback 1 selects the boost wheel; 0 selects the perk popup.
    if (MyFirebase::GetRemoteConfigInt("ad_boost_type", 1) == 0) {
        if (PopupPerkAd* popup = PopupPerkAd::getInstance()) popup->Show(nullptr, CloseAction(), nullptr);
        return;
    }
    engine::LogInfo("Show adboost world id:{}", CurrentWorld());
    // One wheel per chest: a second touch while it is open does nothing.
    IS_ACTIVE = false;
    s_ShowAdBoost(CurrentWorld(), _adBoost, CloseAction());
}

void ItemBlackMarket::OnHeroTrigger(HeroController* hero) {
    ItemSupportBase::OnHeroTrigger(hero);
    // One market per stall: a second touch while it is open does nothing.
    IS_ACTIVE = false;
    SceneStoryMode::s_ShowBlackMarket(merchantBoxId, CloseAction());
}

bool ItemHiddenChest::CheckCanShow() {
    // The treasure found here is kept, and the touch later opens this same one.
    m_Treasure = GameDataManager::CanShowTreasure();
    return static_cast<bool>(m_Treasure);
}

void ItemHiddenChest::OnHeroTrigger(HeroController* hero) {
    ItemSupportBase::OnHeroTrigger(hero);
    MediationUtils::IncreaseCount("RewardHiddenTreasure");
    if (!m_Treasure) {
        CloseAction()();
        return;
    }
    // One treasure per chest: a second touch while its popup is open does nothing.
    IS_ACTIVE = false;
    const engine::Vec3 at = GetTransform()->GetPosition();
    // The contents are settled by OpenTreasure before the popup is asked to show them.
    s_ShowTreasure(TreasureUtils::OpenTreasure(*m_Treasure, CurrentWorld()), CloseAction(), at.x, at.y);
}

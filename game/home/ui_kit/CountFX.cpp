/*
 * Flies a burst of icons from a reward to its counter, and counts number labels towards a value.
 * InitPrefab registers one icon template per type and fills a pool of copies for it;
 * SetTargetTransform names where each type flies to. StartCountFX measures the start and, after a
 * short delay, DoCountFX splits the value over pooled icons and launches them one after another. A
 * type without a registered template draws nothing, so InitPrefab or RegisterType has to come
 * before the first effect. CountingLabel shares no state with the manager and runs its own
 * coroutine.
 */
#include "home/ui_kit/CountFX.h"

#include <algorithm>
#include <cmath>

#include "app/MyUtils.h"
#include "app/Singleton.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "economy/ItemReward.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"

// --- CoinMoveFxImage ---------------------------------------------------------------------------------

void CoinMoveFxImage::LoadImage(const std::string& fileName, const std::string& path) {
    if (imgIcon) imgIcon->SetSprite(std::const_pointer_cast<engine::Sprite>(GameUtils::LoadImage(fileName, path)));
}

// --- CountFXManager ----------------------------------------------------------------------------------

CountFXManager* CountFXManager::getInstance() {
    // A live manager is reused; otherwise one is built from the template. The result is null when
    // the template cannot be loaded, so callers must test it.
    if (CountFXManager* live = singleton_detail::Adopt<CountFXManager>(instance, false)) return live;
    auto source = GameUtils::LoadPrefabUI("CountFXManager", kTemplatePath);
    if (!source) {
        SimpleLog::LogError("CountFXManager template missing: ", kTemplatePath);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source);
    object->SetName("CountFXManager");
    // Awake registers the new object, so the lookup is needed only if that has not happened by
    // now.
    if (!instance) instance = object->GetComponent<CountFXManager>();
    return instance.Get();
}

void CountFXManager::Awake() {
    singleton_detail::Register<CountFXManager>(instance, this);
}

void CountFXManager::OnDestroy() {
    // A duplicate that is being destroyed must not clear the reference to the registered manager.
    if (instance.Get() == this) instance.Reset();
}

void CountFXManager::InitPrefab() {
    // The table points at the member handles; an icon that is not assigned is skipped, and its
    // type stays unregistered.
    const std::pair<CountType, engine::Handle<CoinMoveFX>*> icons[] = {
        {CountType::Ruby, &m_PrefRuby},       {CountType::EXP, &m_PrefEXP},
        {CountType::Gold, &m_PrefGold},       {CountType::Stamina, &m_PrefStamina},
        {CountType::BattlePassToken, &m_PrefBattlePassToken},
    };
    for (auto& [type, icon] : icons) {
        if (!*icon) continue;
        CreatePool(icon->Get(), kPoolSize);
        (*icon)->GetGameObject()->SetActive(false);
        RegisterType(type, icon->Get());
    }
    if (!prefab_CoinMoveFxImage || !panelHolder) return;
    const std::pair<CountType, const char*> elements[] = {
        {CountType::Element0, "element_0"}, {CountType::Element1, "element_1"},
        {CountType::Element2, "element_2"}, {CountType::Element3, "element_3"},
        {CountType::Element1000, "element_1000"},
    };
    // The element icons share one prefab. Each copy gets its layout from this rectangle and
    // differs only in its picture and name.
    auto* templateRect = prefab_CoinMoveFxImage->GetGameObject()->GetComponent<engine::RectTransform>();
    for (auto& [type, name] : elements) {
        engine::GameObject* copy = engine::Instantiate(prefab_CoinMoveFxImage->GetGameObject(), panelHolder->GetTransform());
        auto* image = copy->GetComponent<CoinMoveFxImage>();
        auto* rect = copy->GetComponent<engine::RectTransform>();
        if (rect && templateRect) MyUtils::CloneRectTransform(rect, templateRect);
        // A copy that lacks its image component or its mover cannot fly, so it is removed at once
        // and its type stays unregistered.
        if (!image || !image->coinMoveFX) {
            engine::Destroy(copy);
            continue;
        }
        // The picture has to be set before the pool is filled, because the pooled icons are cloned
        // from this copy.
        image->LoadImage(name, std::string(kElementPath) + name);
        copy->SetActive(false);
        copy->SetName(name);
        CreatePool(image->coinMoveFX.Get(), kPoolSize);
        RegisterType(type, image->coinMoveFX.Get());
    }
    prefab_CoinMoveFxImage->GetGameObject()->SetActive(false);
}

void CountFXManager::SetTargetTransform(engine::RectTransform* target, CountType countType) {
    // A later call for the same type replaces the earlier target.
    lisRectTransform[countType] = target;
}

void CountFXManager::RegisterType(CountType countType, CoinMoveFX* icon) {
    listCoinFx[countType] = icon;
}

// Tops the pool up to the amount and does not add that many: with 4 icons present and 10 asked
// for, 6 are made. Pools are keyed by the template's game object.
void CountFXManager::CreatePool(CoinMoveFX* iconTemplate, int amount) {
    auto& pool = m_Pools[iconTemplate->GetGameObject()];
    while (static_cast<int>(pool.size()) < amount) {
        CoinMoveFX* copy = MakeCopy(iconTemplate);
        copy->GetGameObject()->SetActive(false);
        pool.emplace_back(copy);
    }
}

CoinMoveFX* CountFXManager::MakeCopy(CoinMoveFX* iconTemplate) {
    engine::GameObject* source = iconTemplate->GetGameObject();
    // Copies are placed beside their template, so local positions mean the same for both.
    engine::GameObject* copy = engine::Instantiate(source, source->GetTransform()->GetParent());
    return copy->GetComponent<CoinMoveFX>();
}

CoinMoveFX* CountFXManager::TakeIcon(CoinMoveFX* iconTemplate) {
    auto it = m_Pools.find(iconTemplate->GetGameObject());
    if (it == m_Pools.end()) return nullptr;
    for (auto& icon : it->second) {
        // Being inactive is what marks an icon as free; taking it does not change that, only its
        // becoming active does. Null means that the template has no pool or that its icons are all
        // in use.
        if (icon && !icon->GetGameObject()->activeSelf()) {
            icon->GetTransform()->SetLocalPosition({0, 0, 0});
            icon->GetTransform()->SetLocalRotationZ(0);
            return icon.Get();
        }
    }
    return nullptr;
}

void CountFXManager::StartCountFX(engine::RectTransform* startTransform, CountType countType, int value) {
    if (!startTransform) return;
    // The position is read now and captured as numbers, so the start object may move or be
    // destroyed during the delay.
    const engine::Vec2 start = MyUtils::GetLocalPosFromRectTransform(startTransform);
    SimpleLog::Log("PosStart:", start.x, start.y);
    engine::Handle<CountFXManager> self(this);
    engine::Engine::Instance().Schedule(kStartDelay, true, [self, start, countType, value] {
        if (self) self->DoCountFX(start.x, start.y, countType, value);
    });
}

// The limits belong to the upper group: 499 gives 10 icons, 500 gives 20 and 2000 gives 30.
int CountFXManager::IconCount(int value) {
    if (value < 500) return 10;
    if (value < 2000) return 20;
    return 30;
}

std::vector<int> CountFXManager::SplitValue(int value) {
    const int count = IconCount(value);
    std::vector<int> carried(count, value / count);
    // Integer division leaves a remainder, which the last icon carries so that the parts add up to
    // the value. 505 gives 20 icons: 19 carry 25 and the last carries 30. With 7, nine of the 10
    // icons carry 0 and the last carries 7.
    carried.back() += std::max(0, value - count * (value / count));
    return carried;
}

void CountFXManager::DoCountFX(float startPos_x, float startPos_y, CountType countType, int value) {
    SimpleLog::Log("DoCountFX ", static_cast<int>(countType));
    auto iconIt = listCoinFx.find(countType);
    CoinMoveFX* iconTemplate = iconIt != listCoinFx.end() ? iconIt->second.Get() : nullptr;
    auto targetIt = lisRectTransform.find(countType);
    engine::RectTransform* target = targetIt != lisRectTransform.end() ? targetIt->second.Get() : nullptr;
    if (!target) target = m_AvaTransform.Get();  // none registered, or the registered one was destroyed
    if (!iconTemplate || !target) return;
    const engine::Vec2 to = MyUtils::GetLocalPosFromRectTransform(target);
    auto* templateRect = iconTemplate->GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* parent = iconTemplate->GetTransform()->GetParent();
    const std::vector<int> carried = SplitValue(value);
    for (size_t i = 0; i < carried.size(); ++i) {
        CoinMoveFX* icon = TakeIcon(iconTemplate);
        if (!icon) {
            icon = MakeCopy(iconTemplate);
            // A copy made because the pool ran out joins it, so it can be reused by later bursts.
            m_Pools[iconTemplate->GetGameObject()].emplace_back(icon);
        }
        icon->GetTransform()->SetParent(parent, false);
        auto* rect = icon->GetGameObject()->GetComponent<engine::RectTransform>();
        // A reused icon still has the placement of its last flight, so its rectangle is copied
        // from the template again.
        if (rect && templateRect) MyUtils::CloneRectTransform(rect, templateRect);
        icon->m_OriginScale = iconTemplate->m_OriginScale;
        // Each icon is given a delay one kIconSpacing longer than the one before, which turns the
        // burst into a stream.
        icon->DoStartMove(startPos_x, startPos_y, to.x, to.y, static_cast<float>(i) * kIconSpacing, carried[i]);
    }
}

bool CountFXManager::ShowFXCountRewards(engine::Transform* itemParent) {
    if (!itemParent) return false;
    return ShowFXCountRewards(itemParent->GetGameObject()->GetComponentsInChildren<ItemReward>(false));
}

bool CountFXManager::ShowFXCountRewards(const std::vector<ItemReward*>& items) {
    SimpleLog::Log("ListReward items", items.size());
    bool started = false;
    for (ItemReward* item : items) {
        if (!item) continue;
        CountType kind = CountType::None;
        switch (static_cast<RewardType>(item->data.type)) {
            case RewardType::gold: kind = CountType::Gold; break;
            case RewardType::exp: kind = CountType::EXP; break;
            case RewardType::ruby: kind = CountType::Ruby; break;
            case RewardType::stamina: kind = CountType::Stamina; break;
            case RewardType::bp_token: kind = CountType::BattlePassToken; break;
            // This continues the loop over the rewards, not the switch: a reward of another type
            // has no flying icon.
            default: continue;
        }
        // The manager is asked for only once a matching reward is found, so a list without one
        // never creates it.
        CountFXManager* manager = getInstance();
        auto* rect = item->GetGameObject()->GetComponent<engine::RectTransform>();
        if (!manager || !rect) continue;
        manager->StartCountFX(rect, kind, item->data.count);
        // True means that at least one effect was scheduled; the icons themselves appear later.
        started = true;
    }
    return started;
}

// --- CountingLabel -----------------------------------------------------------------------------------

void CountingLabel::Awake() {
    if (!lbCount) lbCount = GetGameObject()->GetComponent<engine::Text>();
    originScale = GetTransform()->GetLocalScale();
}

void CountingLabel::ShowNumber() {
    // The cast drops the fraction, so a running value of 12.9 is shown as 12.
    if (lbCount) lbCount->SetText(std::to_string(static_cast<long long>(countValue)));
}

void CountingLabel::SetValue(int value) {
    targetValue = value;
    countValue = static_cast<float>(value);
    ShowNumber();
}

void CountingLabel::CountTo(int target, float timeCount, std::function<void()> onFinish) {
    // An inactive label takes the final number at once, without counting.
    if (!GetGameObject()->activeInHierarchy()) {
        SetValue(target);
        return;
    }
    // The direction is judged against the previous target, so this must come before targetValue is
    // overwritten.
    isGrow = targetValue < target;
    targetValue = target;
    onCountFinish = std::move(onFinish);
    // The lower limit keeps the step count in CountRoutine above zero, as the difference is
    // divided by it.
    totalCountTime = std::max(timeCount, 0.1f);
    countTime = 0;
    StartCoroutine(CountRoutine());
}

engine::Routine CountingLabel::CountRoutine() {
    const float target = static_cast<float>(targetValue);
    // The difference is spread evenly over the steps. Going from 0 to 100 in 1 second with a
    // stepTime of 0.05 makes 20 steps of 5.
    const float step = (target - countValue) / (totalCountTime / stepTime);
    bool done = false;
    while (!done) {
        GetTransform()->SetLocalScale(originScale);
        co_await engine::WaitForSeconds(stepTime / 2);
        // Each step spends its first half at normal size and its second half enlarged, which makes
        // the label pulse. When the value does not change there is no pulse.
        if (step != 0) GetTransform()->SetLocalScale(originScale * 1.1f);
        countValue += step;
        countTime += stepTime;
        // Adding floats may end just short of the target or past it. Whichever comes first,
        // reaching the target or running out of time, ends the count, and the value is then set to
        // the exact target before it is shown.
        const bool reached = isGrow ? countValue >= target : countValue <= target;
        if (reached || countTime >= totalCountTime) {
            countValue = target;
            done = true;
        }
        ShowNumber();
        co_await engine::WaitForSeconds(stepTime / 2);
    }
    // The label ends at its own size, not at the enlarged size of the last step.
    GetTransform()->SetLocalScale(originScale);
    if (onCountFinish) onCountFinish();
}

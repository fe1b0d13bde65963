// The drops of a kill in a story-mode room: coins from the room's gold pool, the room's reward bundle on
// its chosen kill, health kits rolled by the client, and the gambler and festive extras.
#include <cmath>
#include <random>

#include "app/GameSetting.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "data/OfferData.h"
#include "data/tables/EventTables.h"
#include "economy/GachaManager.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "liveops/EventUtils.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run/SceneStoryMode.h"
#include "run_ui/ItemDropController.h"
#include "run_ui/TextEffect.h"
#include "services/remote_config/MyFirebase.h"

namespace {
// Draws a whole number from 0 to high - 1, so RandomBelow(4) gives 0, 1, 2 or 3. A zero or
// negative high returns 0 before the distribution is built, because its upper bound must not lie
// below its lower one.
int RandomBelow(int high) {
    if (high <= 0) return 0;
    return std::uniform_int_distribution<int>(0, high - 1)(GameUtils::Random());
}

// The depth is set to 0 whatever the enemy's own z is, so drops share one plane; lift moves the
// point up from the enemy's position.
engine::Vec3 DropPoint(ZombieController* enemy, float lift) {
    engine::Vec3 p = enemy->GetTransform()->GetPosition();
    return {p.x, p.y + lift, 0};
}

ItemRewardData GoldLine() {
    ItemRewardData line;
    line.type = static_cast<int>(RewardType::gold);
    line.count = 1;
    return line;
}
}  // namespace

// The coin, bundle and health-kit drops are tried on every kill. The extras below need at least
// one coin or one bundle line other than a health kit, so a kill that gave health kits alone stops
// at the return.
void SceneStoryMode::DropOnKill(ZombieController* enemy) {
    const int coins = DoDropCoinZombieDie(enemy);
    const int items = DoDropItemZombieDie(enemy);
    CheckDropHealthKit(enemy);
    if (coins <= 0 && items <= 0) return;
    HeroController* hero = m_Hero.Get();
    if (!hero) return;
    // The roll is 1 to 9. With the gambit, 8 and 9 are the jackpot and 6 and 7 grow the tree if
    // that perk is on too; without the gambit the tree takes 8 and 9. Either way the tree has two
    // chances in nine and never shares a kill with the jackpot.
    const int r = 1 + RandomBelow(9);
    const bool gambit = hero->ActivateGambit, xmas = hero->ActivateMerryXmas;
    const bool jackPot = (gambit && r >= 8);
    const bool tree = xmas && ((gambit && r >= 6 && r <= 7) || (!gambit && r >= 8));
    if (jackPot && GameSetting::getInstance() && GameSetting::getInstance()->SHOW_TEXT_DAM)
        TextEffect::Spawn("JACK POT", DropPoint(enemy, 1), engine::Color{1, 0.92f, 0.016f, 1}, 2, 0.5f);
    if (tree) hero->CreateXmasTree(enemy->GetTransform()->GetPosition(), enemy);
}

// Takes a random share of the room's remaining gold and returns the number of coins. With 5 left,
// r is 0 to 4 and the kill drops 1 to 4 coins; the last coin goes only when exactly 1 is left, so
// the pool shrinks over several kills.
int SceneStoryMode::DoDropCoinZombieDie(ZombieController* enemy) {
    if (!m_CurMission) return 0;
    const int remaining = m_CurMission->m_DropGold;
    const int r = RandomBelow(remaining);
    if (remaining <= 0) return 0;
    const int n = remaining == 1 ? 1 : std::max(1, r);
    // The pool is lowered before the coins appear, so another kill during their delays draws from
    // what is really left.
    m_CurMission->m_DropGold = remaining - n;
    const engine::Vec3 point = DropPoint(enemy, 0.5f);
    const ItemRewardData line = GoldLine();
    for (int i = 0; i < n; ++i) StartCoroutine(ISpawnItemDrop(line, point, 1, i * kDropInterval, false));
    return n;
}

// Hands out the room's bundle on the kill whose number was drawn in SetupGameMode. That number
// runs from 1 to the enemy total, so the current kill must already be counted when this runs.
int SceneStoryMode::DoDropItemZombieDie(ZombieController* enemy) {
    GameDataManager* run = GameDataManager::getInstance();
    std::shared_ptr<RoomModel> room = run->m_CurMission;
    if (!room || !room->m_RewardData || room->m_RewardData->CountItems() <= 0) return 0;
    if (m_KilledEnemies != m_RandomEnemyDropItem) return 0;
    // The run receives the whole bundle at the kill, ahead of the delayed drops that show it.
    run->CollectOffer(*room->m_RewardData);
    const std::vector<ItemRewardData> lines = room->m_RewardData->GetListItems();
    const engine::Vec3 point = DropPoint(enemy, 0);
    int notHealthKits = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        StartCoroutine(ISpawnItemDrop(lines[i], point, 1, static_cast<float>(i) * kDropInterval, false));
        if (lines[i].type != static_cast<int>(RewardType::health_kit)) ++notHealthKits;
    }
    // The bundle drops once.
    room->m_RewardData = std::make_shared<OfferData>();
    // Health kits are left out of the count, so a bundle made of kits alone does not set off the
    // gambit or tree roll in DropOnKill.
    return notHealthKits;
}

// Uses the client's roll for its health kits and skips its other lines, which are not dropped
// here.
void SceneStoryMode::CheckDropHealthKit(ZombieController* enemy) {
    std::shared_ptr<OfferData> roll = CalcItemDropByClient(enemy);
    if (!roll) return;
    const engine::Vec3 point = DropPoint(enemy, 0);
    int index = 0;
    for (const ItemRewardData& line : roll->GetListItems()) {
        if (line.type != static_cast<int>(RewardType::health_kit)) continue;
        // The index grows per kit, not per line, so skipped lines leave no gap in the delays.
        StartCoroutine(ISpawnItemDrop(line, point, 1, static_cast<float>(index++) * kDropInterval, false));
    }
}

// Chooses between two rolls: one on the room and the enemy together, or one on the enemy's own
// drop data. Returns null when there is nothing to roll on, and the caller must expect that.
std::shared_ptr<OfferData> SceneStoryMode::CalcItemDropByClient(ZombieController* enemy) {
    if (!enemy || !enemy->m_ZombieData) return nullptr;
    GachaManager::DropData settings;
    if (m_Hero && m_Hero->m_HeroDataCurrent) {
        settings.rateRuby = m_Hero->m_HeroDataCurrent->m_Stat_GemDropChance;
        settings.materialChance = m_Hero->m_HeroDataCurrent->m_Stat_MaterialChance;
    }
    GameDataManager* run = GameDataManager::getInstance();
    // The room roll applies on the reward kill in any mode, and on each kill outside event mode
    // when the remote setting is 1.
    const bool roomRoll = m_KilledEnemies == m_RandomEnemyDropItem ||
                          (run->m_GameMode != GameMode::Event && MyFirebase::GetRemoteConfigInt("room_gacha_type", 0) == 1);
    if (!roomRoll || !run->m_CurMission) {
        if (enemy->m_ZombieData->m_Drop.empty()) return nullptr;
        return GachaManager::GetDropOffer(*enemy->m_ZombieData);
    }
    std::shared_ptr<OfferData> roll = GachaManager::GetDropOffer(*run->m_CurMission, *enemy->m_ZombieData, settings, true);
    // An event hands out its shard box on the room it names, up to its number of shard runs.
    const std::shared_ptr<DBEvent>& event = run->m_DBEvent;
    if (run->m_GameMode == GameMode::Event && event && event->data && !event->data->sh_gacha.empty() &&
        EventUtils::GetShardRun(*event) < event->data->maxshe && event->data->maxshr == run->m_CurMission->m_RoomNumber) {
        if (std::shared_ptr<OfferData> shards = GachaManager::OpenGachaBox(event->data->sh_gacha, 1, 0)) {
            // The shard run is counted only once the box has opened, so a null box does not use up
            // one of the event's runs. With maxshe at 3, runs 0, 1 and 2 pass the test above and 3
            // stops it.
            EventUtils::SetShardRun(*event, EventUtils::GetShardRun(*event) + 1);
            if (!roll) roll = std::make_shared<OfferData>();
            roll->AddOffer(shards.get());
        }
    }
    return roll;
}

void SceneStoryMode::DropItemOnGambit(ZombieController* enemy) {
    if (enemy) DropItemFromXmasTree(enemy, DropPoint(enemy, 0));
}

// Returns whether event items were allowed for this kill, not whether some fell: an ordinary enemy
// can roll 0 and still give true. The room's gold pool must not be empty, though nothing is taken
// from it here.
bool SceneStoryMode::DoDropEventItemZombieDie(ZombieController* enemy) {
    if (!enemy || !m_CurMission || !GameDataManager::CheckSeasonEventAvailable() || m_CurMission->m_DropGold <= 0)
        return false;
    const bool boss = enemy->IsBoss();
    const float bonus = m_Hero && m_Hero->m_HeroDataCurrent ? m_Hero->m_HeroDataCurrent->m_Stat_BonusGold : 0;
    // The bonus is rounded to the nearest whole number and added to the roll. A bonus of 1.4 adds
    // 1, giving 3 to 5 items for a boss and 1 to 4 for another enemy.
    const int count = static_cast<int>(std::lround(bonus)) + (boss ? 2 + RandomBelow(3) : RandomBelow(4));
    ItemRewardData line;
    line.type = static_cast<int>(RewardType::event_item);
    line.count = 1;
    const engine::Vec3 at = enemy->GetTransform()->GetPosition();
    for (int i = 0; i < count; ++i) {
        engine::Vec3 point = DropPoint(enemy, 0.5f);
        if (boss) {
            // A boss's items burst out around it.
            const float angle = static_cast<float>(RandomBelow(360)) * 3.14159265f / 180;
            // The draw of 0 to 1000 becomes a distance of 0 to 2 units in steps of 0.002 from a
            // centre 1.5 above the boss.
            const float radius = 2 * static_cast<float>(RandomBelow(1001)) / 1000;
            point = {at.x + radius * std::cos(angle), at.y + 1.5f + radius * std::sin(angle), 0};
        }
        StartCoroutine(ISpawnItemDrop(line, point, boss ? 1.5f : 1, i * kDropInterval, boss));
    }
    return true;
}

// Opens one box, gives its content to the run at once and then shows it line by line. A missing or
// empty box ends the drop without a trace.
void SceneStoryMode::DropItemFromXmasTree(ZombieController* enemy, engine::Vec3 point) {
    if (!enemy) return;
    std::shared_ptr<OfferData> box = GachaManager::OpenGachaBox("GamblerSealDrop", 1, 0);
    if (!box || box->CountItems() <= 0) return;
    GameDataManager::getInstance()->CollectOffer(*box);
    const bool sound = enemy->IsBoss();
    const std::vector<ItemRewardData> lines = box->GetListItems();
    for (std::size_t i = 0; i < lines.size(); ++i)
        StartCoroutine(ISpawnItemDrop(lines[i], point, 1, static_cast<float>(i) * kDropInterval, sound));
}

// The line and the point are taken by value because the coroutine outlives the caller's loop and
// its local variables.
engine::Routine SceneStoryMode::ISpawnItemDrop(ItemRewardData line, engine::Vec3 point, float scaleSpeed,
                                               float delayTime, bool soundSpawn) {
    const TemplatePtr prefab = DropTemplate(line.type, true);
    engine::LogInfo("ItemDrop: {}", line.type);
    if (delayTime > 0) co_await engine::WaitForSeconds(delayTime);
    // A drop that could not be placed ends the routine here, so no sound plays for an item that is
    // not there.
    if (!PlaceDrop(prefab, line, point, scaleSpeed)) co_return;
    if (soundSpawn)
        if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundCoinCollect();
}

// Works as ISpawnItemDrop does but without a sound, and an event item gets the general item
// template.
engine::Routine SceneStoryMode::ISpawnItemDropAt(ItemRewardData line, engine::Vec3 point, float scaleSpeed,
                                                 float delayTime) {
    const TemplatePtr prefab = DropTemplate(line.type, false);
    if (delayTime > 0) co_await engine::WaitForSeconds(delayTime);
    PlaceDrop(prefab, line, point, scaleSpeed);
}

SceneStoryMode::TemplatePtr SceneStoryMode::DropTemplate(int type, bool eventItemTemplate) const {
    switch (static_cast<RewardType>(type)) {
        case RewardType::gold: return m_PrefabCoinDrop;
        case RewardType::ruby: return m_PrefabGemDrop;
        case RewardType::health_kit: return m_PrefabHealthKitDrop;
        case RewardType::event_item: return eventItemTemplate ? m_PrefabEventItemDrop : m_PrefabItemDrop;
        default: return m_PrefabItemDrop;
    }
}

// Takes an object from the pool, starts its drop and lists it so that ClearItemDrop can remove it
// later. Returns null when the template, the pooled object or its drop component is missing.
ItemDropController* SceneStoryMode::PlaceDrop(const TemplatePtr& prefab, const ItemRewardData& line, engine::Vec3 point,
                                              float scaleSpeed) {
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, point, InGameManager::GetItemDropParent());
    ItemDropController* drop = object ? object->GetComponent<ItemDropController>() : nullptr;
    if (!drop) {
        // An object without the component goes back to the pool, as nothing else would hold on to
        // it.
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    drop->DropItem(line, point.x, point.y, scaleSpeed);
    m_ListItemDrops.emplace_back(drop);
    return drop;
}

// Entries may have become null or inactive since they were listed, so just the drops still active
// are destroyed before the list is emptied.
void SceneStoryMode::ClearItemDrop() {
    for (const auto& drop : m_ListItemDrops)
        if (drop && drop->GetGameObject()->activeInHierarchy()) drop->ForceDestroy();
    m_ListItemDrops.clear();
}

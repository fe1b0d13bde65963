// The enemy's stat record for one life: the table record of its name code scaled for the mission, the
// spawn group and the difficulty handicap; its skin and its guns; the templates it spawns.
#include "app/SimpleLog.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "data/tables/EnemyTables.h"
#include "enemies_e/EnemyEquipManager.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/SpriteRenderer.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"

// Gives LoadConfig the record it will scale: the table row, or a clone of this record when the
// table has no such row. From a found row, this record's own values are dropped except m_Evolve
// and, for a boss, its class.
std::shared_ptr<ZombieModel> ZombieModel::CalcStats() const {
    // A boss's row is keyed by its boss class name (its name code is None).
    const std::string name = m_BossClass != BossClass::None ? BossClassText(m_BossClass) : EnemyNameCodeText(m_EnemyNameCode);
    std::shared_ptr<ZombieModel> row = GameDataManager::GetEnemyData(name);
    if (!row) {
        SimpleLog::Log("check null ", name);
        // LoadConfig writes scaled values straight into the result, so the fallback hands out a
        // clone and leaves the kept template record as it was.
        return Clone();
    }
    // The row keeps the boss identity, so a later CalcStats on it would again look up by boss
    // class.
    if (m_BossClass != BossClass::None) {
        row->m_EnemyNameCode = EnemyNameCode::None;
        row->m_BossClass = m_BossClass;
    }
    row->m_Evolve = m_Evolve;
    return row;
}

// Each factor is the run-wide scale times one plus the mission's bonus: a run HP scale of 2 and an
// m_Ehpi of 0.5 give 2 * 1.5 = 3. Without a data manager both factors are 1; without a mission its
// bonus counts as 0.
void ZombieController::CalcScaleStats() {
    GameDataManager* data = GetGameDataManager();
    const RoomModel* room = data ? data->m_CurMission.get() : nullptr;
    const float runDmg = data ? data->m_EnemyDMGScaleStats : 1;
    const float runHP = data ? data->m_EnemyHPScaleStats : 1;
    m_EnemyDMGScaleStats = runDmg * ((room ? room->m_Edmgi : 0) + 1);
    m_EnemyHPScaleStats = runHP * ((room ? room->m_Ehpi : 0) + 1);
    // A bonus of -1 would make the factor 0 and the enemy harmless, or dead at spawn for HP, so a
    // factor of zero or less falls back to 1.
    if (m_EnemyDMGScaleStats <= 0) m_EnemyDMGScaleStats = 1;
    if (m_EnemyHPScaleStats <= 0) m_EnemyHPScaleStats = 1;
}

float ZombieController::CalcDmgAfterScale(float stats) { return m_EnemyDMGScaleStats * stats; }

float ZombieController::CalcHpAfterScale(float stats) { return m_EnemyHPScaleStats * stats; }

// Rebuilds m_ZombieData for a new life. CalcScaleStats has to run first because the HP and damage
// helpers read its factors, and skin and guns come last because they read the fresh record.
void ZombieController::LoadConfig() {
    if (!IsPlaying() || !m_ZombieData) return;
    CalcScaleStats();
    // Every life starts from the record the template came with, so the table lookup always uses the
    // template's name code and the factors apply once per life, also for a boss (whose scaled record
    // carries the name code None) and for an enemy the table lacks.
    if (!m_TemplateZombieData) m_TemplateZombieData = std::make_shared<ZombieModel>(*m_ZombieData);
    const ZombieModel& kept = *m_TemplateZombieData;
    m_ZombieData = kept.CalcStats();
    // How the enemy moves and attacks belongs to the template, so these two overwrite whatever the
    // table row says.
    m_ZombieData->m_PhysicsMoveType = kept.m_PhysicsMoveType;
    m_ZombieData->m_AttackType = kept.m_AttackType;
    // A scale of zero or less counts as unset and becomes 1; the same holds for damage and speed
    // below.
    if (m_ScaleHP <= 0) m_ScaleHP = 1;
    // This becomes the maximum HP that DoHitted compares with. A table HP of 100, a factor of 1.5,
    // a FAKE_HP_ENEMY of 0 and an m_ScaleHP of 2 give 300.
    m_ZombieData->m_HP = CalcHpAfterScale(m_ZombieData->m_HP) * (1 + InGameManager::FAKE_HP_ENEMY) * m_ScaleHP;
    if (m_CustomRange > 0) m_ZombieData->m_RangeDetect = m_CustomRange;
    if (m_ScaleDam <= 0) m_ScaleDam = 1;
    m_ZombieData->m_DamShot = CalcDmgAfterScale(m_ZombieData->m_DamShot) * m_ScaleDam;
    if (m_ScaleSpeed <= 0) m_ScaleSpeed = 1;
    const float run = m_ZombieData->m_RunSpeed;
    // A run speed of 4 with FAKE_SPEED_ENEMY at 0.25 and m_ScaleSpeed at 2 gives (4 + 1) * 2 = 10.
    m_ZombieData->m_RunSpeed = (run + run * InGameManager::FAKE_SPEED_ENEMY) * m_ScaleSpeed;
    UpdateSkin();
    UpdateWeapon();
}

// --- skin -----------------------------------------------------------------------------------------------

namespace {
// The equipment changes only after the skeleton has accepted its skin, so a failed try leaves both
// as they were. A missing equipment manager is no failure. The two names differ only when
// LoadDefaultSkin calls.
bool TrySkin(ZombieController& enemy, const std::string& skin, const std::string& equipSkin) {
    auto* skeleton = enemy.m_SkeletonAnim.Get();
    if (!skeleton || !skeleton->SetSkin(skin)) return false;
    if (auto* equip = enemy.m_EquipManager.Get()) equip->SetSkin(equipSkin);
    return true;
}
}  // namespace

void ZombieController::UpdateSkin() {
    if (!m_ZombieData || m_CurSkin == m_ZombieData->m_SkinName) return;
    m_ZombieData->m_SkinName = m_InitedPrefabSkin;
    if (!TrySkin(*this, m_ZombieData->m_SkinName, m_ZombieData->m_SkinName)) {
        LoadInitedSkin();
        return;
    }
    // Set only on success, because the early return above trusts m_CurSkin to name what the enemy
    // wears.
    m_CurSkin = m_ZombieData->m_SkinName;
}

void ZombieController::LoadInitedSkin() {
    m_ZombieData->m_SkinName = m_InitedPrefabSkin;
    if (!TrySkin(*this, m_ZombieData->m_SkinName, m_ZombieData->m_SkinName)) {
        LoadDefaultSkin();
        return;
    }
    m_CurSkin = m_ZombieData->m_SkinName;
}

// Last step of the fallback chain: "skin_1", then the name "default". The current record is kept
// in step with the base record wherever it exists.
void ZombieController::LoadDefaultSkin() {
    m_ZombieData->m_SkinName = "skin_1";
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_SkinName = "skin_1";
    // The body takes "skin_1" while the equipment stays on the prefab's own skin.
    if (!TrySkin(*this, "skin_1", m_InitedPrefabSkin)) {
        if (auto* equip = m_EquipManager.Get()) equip->SetSkin("default");
        m_ZombieData->m_SkinName = "default";
        if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_SkinName = "default";
    }
    m_CurSkin = m_ZombieData->m_SkinName;
}

// --- guns --------------------------------------------------------------------------------------------------

void ZombieController::UpdateWeapon() {
    // An enemy that holds no gun yet gets none here. With one, the config is loaded again only
    // when the record names another gun or the gun picture is absent.
    if (!m_CurGun || !m_ZombieData || !m_ZombieData->m_Gun) return;
    if (m_CurGun->m_NameCode != m_ZombieData->m_Gun->m_NameCode || !m_ImgGun) LoadWeaponConfig();
}

void ZombieController::LoadWeaponConfig() {
    if (!m_ZombieData || !m_ZombieData->m_Gun) return;
    // This is a reference to the member, not a copy: once m_Gun is reassigned below, recordGun
    // means the newly loaded gun, and that is what m_Weapon2 clones when no second weapon is
    // named.
    const auto& recordGun = m_ZombieData->m_Gun;
    std::shared_ptr<EnemyGunModel> gun =
        recordGun->m_NameCode.empty() ? recordGun->Clone() : GameUtils::LoadEnemyGunModel(recordGun->m_NameCode);
    // The controller and both records share this one gun object, so a change made through one
    // shows in the others.
    m_CurGun = gun;
    m_ZombieData->m_Gun = gun;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_Gun = gun;
    const std::string& second = m_ZombieData->m_Weapon2;
    m_Weapon2 = second.empty() ? recordGun->Clone() : GameUtils::LoadEnemyGunModel(second);
}

// --- templates ------------------------------------------------------------------------------------------------

void ZombieController::LoadPrefabs() {
    GamePrefabManager* prefabs = GetGamePrefabManager();
    // The fire effect is chosen by the current gun's type and name code, so the gun has to be
    // settled before this call.
    if (prefabs && m_CurGun)
        m_PrefabVoltraneEffect =
            prefabs->GetPrefabEnemyBulletFireEffect(EnemyGunTypeText(m_CurGun->m_GunType), m_CurGun->m_NameCode);
    if (!m_ZombieData) return;
    if (m_ZombieData->m_SpawnAttackCount > 0) AddListCloneAttack();
    if (m_ZombieData->m_SpawnDieCount > 0) AddListCloneDie();
}

namespace {
// A name that yields no template is skipped, so the list can be shorter than the names and its
// positions need not match theirs.
std::vector<std::shared_ptr<engine::ObjectTemplate>> LoadCloneList(const std::string& names, int poolSize) {
    std::vector<std::shared_ptr<engine::ObjectTemplate>> list;
    for (const std::string& name : DBEnemyData::SplitCodes(names)) {
        auto prefab = GameUtils::LoadPrefabZombie(name);
        if (!prefab) continue;
        GamePrefabManager::CreateRecyleBin(prefab, poolSize);
        list.push_back(prefab);
    }
    return list;
}
}  // namespace

namespace {
// Walks the whole template tree and loads each skeleton it names, so that work is done before an
// instance is spawned. The loaded data itself is not kept here.
void PreloadSkeletons(const engine::TemplateNode& node) {
    for (const engine::TemplateComponent& component : node.components) {
        auto data = component.fields.find("skeletonData");
        // The type test has to come before get_ref, which throws on a value that is not a string.
        if (data != component.fields.end() && data->is_string() && !data->get_ref<const std::string&>().empty())
            engine::anim::SkeletonJson::LoadResource(data->get<std::string>());
    }
    for (const engine::TemplateNode& child : node.children) PreloadSkeletons(child);
}
}  // namespace

void ZombieController::PreloadTemplate(const std::shared_ptr<engine::ObjectTemplate>& prefab) {
    if (!prefab || !GamePrefabManager::s_IsPlaying) return;
    PreloadSkeletons(prefab->Root());
    // Only a template no pool manages yet gets its instance: a room's own pools (filled as its groups
    // load) are left exactly as they are, so what the room does does not change.
    engine::ObjectPool& pools = engine::ObjectPool::Instance();
    if (!pools.IsRegistered(prefab->GetName())) pools.Register(prefab, 1);
}

// The prefab manager reaches enemy code through this hook, so it must be installed before the
// manager calls it.
void ZombieController::InstallTemplateLoader() {
    GamePrefabManager::s_LoadEnemyPrefabs.Declare();
    GamePrefabManager::s_LoadEnemyPrefabs = &ZombieController::PreloadTemplate;
}

// Relies on LoadPrefabs having checked m_ZombieData. A count of 3 makes pools of 4, and a repeated
// call replaces the list instead of growing it.
void ZombieController::AddListCloneAttack() {
    m_ChildCloneAttack = LoadCloneList(m_ZombieData->m_SpawnAttack, m_ZombieData->m_SpawnAttackCount + 1);
}

// Deaths can overlap, so these pools are deeper: a count of 2 makes pools of 10.
void ZombieController::AddListCloneDie() {
    m_ChildCloneDie = LoadCloneList(m_ZombieData->m_SpawnDie, m_ZombieData->m_SpawnDieCount * 5);
}

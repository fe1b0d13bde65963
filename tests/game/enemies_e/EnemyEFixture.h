/*
 * Builds a scene in which an aimed-fire enemy shoots at a hero, using gun and enemy rows that each
 * test writes for itself. After SetUp has readied the database, the assets and the component
 * types, a test saves a gun, saves an enemy row that names it, writes a template, makes the hero
 * and spawns the enemy. Only strings tie these parts together: the gun's code links the two rows,
 * the name code links the enemy row to the template, and the gun type is the folder of the bullet
 * template. Rows therefore have to be saved before the enemy is spawned.
 */
#pragma once
// An arena for E-family tests: ground, a hero with its hit box and target marker, enemy and gun rows in
// the database, the shipped gunner skeleton, and an enemy bullet template of the Default gun type.
#include <string>

#include "data/DBHelper.h"
#include "data/tables/EnemyTables.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/E_ClassAttackFire.h"
#include "enemies_e/EnemiesEComponents.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "game/enemies/EnemyFixture.h"
#include "hero/HeroComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "run/SceneStoryMode.h"
#include "run_ui/OnPlatformDetect.h"
#include "weapons/WeaponModel.h"

#include <fstream>
#include <sstream>

namespace enemyetest {

// One gun row's values; everything else zero.
struct Gun {
    // SaveEnemy must be given this same text as its gun, and saving another gun under it replaces
    // the first.
    std::string code = "e_test";
    std::string gunType = "Default";
    std::string fireType = "AimShot";
    int bullets = 1;
    // Seconds between the bullets of one batch; at 0 they still leave one frame apart.
    float deltaTime = 0;
    // Degrees between neighbours in a fan: 3 bullets at 10 leave at -10, 0 and 10 about the aim
    // line.
    float deltaAngle = 0;
    int batches = 1;
    float batchDelay = 0;
    float phase1 = 0.1f, phase2 = 0.1f, phase3 = 0.2f;
    float speed = 10;
    float accuracy = 0;
    float gravity = 0;
    float accelerate = 0;
    float angleVelocity = 0;
    bool homing = false, piercing = false, reflect = false, aoe = false, laser = false;
    int reflectCount = 0;
};

class EnemyETest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        RegisterHeroComponents();
        RegisterEnemiesEComponents();
        OpenDb();
        CopyShipped("Physics/PhysicsSettings.json");
        // The component types are registered again after this reset. A test that resets the engine
        // in its own body has to repeat those calls too, before it loads a template.
        ResetEngine();
        RegisterAll();
        RegisterHeroComponents();
        RegisterEnemiesEComponents();
        CopyShipped("Anim/Enemies/Gunner.json");
        WriteBullet("Default", "e_bullet_Default");
    }

    // Copies a shipped asset byte for byte to the same relative path among the test's assets. A
    // source that cannot be opened raises no error here: the stream yields nothing and an empty
    // asset is written.
    void CopyShipped(const std::string& relative) {
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/" + relative, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        WriteAsset(relative, bytes.str());
    }

    // A bullet template: a trigger circle on a weightless body, a visual holder, `extra` adds fields.
    void WriteBullet(const std::string& gunType, const std::string& name, const std::string& extra = "") {
        // The extra text lands directly after the last controller field, so when it is not empty
        // it has to start with a comma.
        WriteAsset("Prefabs/GamePlay/Characters/Enemy/EnemyBullet/" + gunType + "/" + name + ".json",
                   R"({"name": ")" + name + R"(", "layer": 9, "components": [
          {"type": "Rigidbody2D", "fields": {"m_GravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"m_IsTrigger": true, "m_Radius": 0.15}},
          {"type": "E_BulletController", "fields": {"m_Collider": "", "m_SpineHolder": "Holder")" +
                       extra + R"(}}],
          "children": [{"name": "Holder"}]})");
    }

    static void SaveGun(const Gun& g) {
        auto data = std::make_shared<EnemyWeaponData>();
        data->gun_type = g.gunType;
        data->fire_type = g.fireType;
        data->bullet_per_shot = g.bullets;
        data->bullet_delta_time = g.deltaTime;
        data->bullet_delta_angle = g.deltaAngle;
        data->batch_count = g.batches;
        data->batch_delay = g.batchDelay;
        data->phase1 = g.phase1;
        data->phase2 = g.phase2;
        data->phase3 = g.phase3;
        data->bullet_speed = g.speed;
        data->bullet_angle_accuracy = g.accuracy;
        data->bullet_gravity_scale = g.gravity;
        data->bullet_accelerate = g.accelerate;
        data->angle_velocity = g.angleVelocity;
        data->homing = g.homing;
        data->piercing = g.piercing;
        data->ground_reflect = g.reflect;
        data->reflect_count = g.reflectCount;
        data->boom_at_impact = g.aoe;
        data->be_laser = g.laser;
        auto row = std::make_shared<DBEnemyWeapon>();
        static int id = 100;
        // The counter is shared by all calls in the process, so ids run 101, 102 and so on and no
        // two saved guns get the same one.
        row->id = row->weaponId = ++id;
        row->name_code = g.code;
        row->data = data;
        // The list is built anew from the rows already held, leaving out null rows and those of
        // the same code. Saving one code twice thus leaves a single row with the newer values,
        // while the guns of other codes stay.
        RowList<DBEnemyWeapon> rows;
        for (const auto& old : DBHelper::GetList<DBEnemyWeapon>())
            if (old && old->name_code != g.code) rows.push_back(old);
        rows.push_back(row);
        DBHelper::SaveConfigs<DBEnemyWeapon>(&rows);
    }

    // An enemy row of the code; `data` fills its JSON part (clones, second gun).
    static void SaveEnemy(const std::string& code, const std::string& gun, float cooldown = 1,
                          std::shared_ptr<DBEnemyData> data = nullptr) {
        // The type, move type and attack type are fixed here: a standing gunner mob with 100
        // health. A test that needs another rank or movement changes the spawned enemy's own
        // record.
        auto row = std::make_shared<DBEnemy>();
        static int id = 100;
        row->id = ++id;
        row->name_code = code;
        row->enemy_class = "gun";
        row->type = "Mob";
        row->move_type = "Stable";
        row->atk_type = "Gunner";
        row->hp = 100;
        row->weapon = gun;
        row->atk_ds = 10;
        row->atk_cd = cooldown;
        // A caller that passes no data still gets an empty object, so the row's data is not null.
        row->data = data ? data : std::make_shared<DBEnemyData>();
        RowList<DBEnemy> rows;
        for (const auto& old : DBHelper::GetList<DBEnemy>())
            if (old && old->name_code != code) rows.push_back(old);
        rows.push_back(row);
        DBHelper::SaveConfigs<DBEnemy>(&rows);
    }

    // An aimed-fire enemy template named `name` with the gunner skeleton (or none) and a default aim
    // target ahead of it.
    std::shared_ptr<engine::ObjectTemplate> FireEnemy(const std::string& name, const std::string& code,
                                                      bool skeleton = true, const std::string& extra = "") {
        const std::string record =
            R"({"m_Name": ")" + name + R"(", "m_EnemyNameCode": ")" + code + R"(", "m_AttackType": 1, "m_EnemyClass": 5})";
        // Extra fields follow the aim target inside the controller's fields and need a leading
        // comma, as in , "m_FireRange": 4.
        std::string json = enemytest::EnemyTemplate(
            "E_ClassAttackFire", record,
            std::string(skeleton ? R"(, "m_SpineHolder": "Skeleton", "m_SkeletonAnim": "Skeleton")" : "") +
                R"(, "m_DefaultAimTarget": "Aim")" + extra);
        const std::string children = R"("children": [)";
        std::string added = R"({"name": "Aim", "position": [4, 1.2, 0]},)";
        if (skeleton)
            added += R"({"name": "Skeleton", "layer": 5, "components": [{"type": "SkeletonAnimation", "fields": {
              "skeletonData": "Anim/Enemies/Gunner", "initialAnimation": "idle", "loop": true}}]},)";
        // Puts the new children in front of those the base template already has. Each added entry
        // ends with a comma, so the base list must hold at least one child, and the searched text
        // must match the base template to the character: if it is not found, replace throws
        // out_of_range.
        json.replace(json.find(children), children.size(), children + added);
        return WriteEnemy(name, json);
    }

    // The hero standing on the ground at x, alive and hittable, with its hit box and target marker.
    HeroController* MakeHero(float x, float hp = 1000) {
        engine::GameObject* object = engine::GameObject::Create("Hero");
        // The object stays inactive while its parts are added and linked, so the hero, its
        // collider, platform sensor and hit box already refer to one another when it is switched
        // on.
        object->SetActive(false);
        object->SetTag("Hero");
        object->GetTransform()->SetPosition({x, 0.5f, 0});
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
        auto* collider = object->AddComponent<engine::BoxCollider2D>();
        collider->SetSize({0.8f, 1.6f});
        // Half the height of 1.6 is 0.8, so the collider's lower edge lies at the object's origin
        // and the position set above is that of the feet, half a unit over a ground whose top is
        // at 0.
        collider->SetOffset({0, 0.8f});
        auto* sensor = object->AddComponent<OnPlatformDetect>();
        sensor->m_RigidBody2D = body;
        sensor->m_PhysicsCollider = collider;
        engine::GameObject* hitBox = engine::GameObject::Create("HitBox", object->GetTransform());
        hitBox->SetLayer(engine::LayerMask::NameToLayer("HeroHitBox"));
        hitBox->GetTransform()->SetLocalPosition({0, 0.8f, 0});
        auto* box = hitBox->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        box->SetSize({0.8f, 1.6f});
        auto* hitController = hitBox->AddComponent<HeroHitboxController>();
        engine::GameObject* marker = engine::GameObject::Create("Target", object->GetTransform());
        marker->GetTransform()->SetLocalPosition({0, 0.8f, 0});
        marker->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        marker->AddComponent<ZombieTargetAttack>();
        auto* hero = object->AddComponent<HeroController>();
        hero->m_PhysicsCollider = collider;
        hero->m_OnPlatformDetect = sensor;
        hero->m_HitBox = hitController;
        hitController->m_Hero = hero;
        auto record = std::make_shared<HeroModel>();
        record->m_NameCode = "Hank";
        record->m_HP = hp;
        record->m_Dmg = 10;
        record->m_Weapon = std::make_shared<WeaponModel>();
        hero->m_HeroData = record;
        object->SetActive(true);
        // From here the order matters: the object is active before it takes its record, and frames
        // run before StartMission and again before StartControl, so each stage can act on what the
        // previous one set up. Callers get the hero after about 0.24 seconds of game time.
        hero->SetHeroData(record);
        InGameManager::getInstance()->m_Hero = hero;
        Step(0.2f);
        hero->StartMission();
        Step(0.04f);
        hero->StartControl();
        return hero;
    }

    // Reads the current record rather than the one MakeHero filled in; a hero that has none counts
    // as 0.
    static float HeroHP(HeroController* hero) { return hero->m_HeroDataCurrent ? hero->m_HeroDataCurrent->m_HP : 0; }

    // The live enemy bullets in the scene.
    static std::vector<E_BulletController*> LiveBullets() {
        // Bullets still in the scene but no longer alive are left out. The order is whatever the
        // search returns, so sort before comparing bullets by place or angle.
        std::vector<E_BulletController*> live;
        for (auto* bullet : engine::FindObjectsOfType<E_BulletController>())
            if (bullet->IS_ALIVE) live.push_back(bullet);
        return live;
    }

    template <typename T = E_ClassAttackFire>
    T* SpawnFire(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, HeroController* hero) {
        // The hero is set before the second of stepping, so an enemy with a short cooldown may
        // already be attacking on return. A null from Spawn is passed on, and callers assert on it
        // before use.
        T* enemy = Spawn<T>(prefab, at);
        if (!enemy) return nullptr;
        enemy->m_Hero = hero;
        Step(1.0f);
        return enemy;
    }
};

}  // namespace enemyetest

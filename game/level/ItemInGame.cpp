/*
 * A shot reaches a box through DoHitted, and DoBreak opens the box and calls GenItem, which puts a
 * pickup beside it in the level. The pickup waits for a collider tagged as the hero, then
 * ActiveItem takes it out of play and hands its type to the hero. A box's place and type travel as
 * JSON text in m_Data, written by UpdateData and read back by ApplyData.
 */
#include "level/ItemInGame.h"

#include <cmath>

#include "app/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "level/LevelAnim.h"
#include "run_ui/PhysicsManager.h"

namespace ItemInGame {

std::string PickupPath(ItemType type) {
    return std::string("LevelDesign/Items/") + (type == ItemType::ItemHP ? "ItemHPHolder" : "ItemSpeedHolder");
}

nlohmann::ordered_json ItemModel::ToJSON() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["x"] = m_Pos.x;
    j["y"] = m_Pos.y;
    j["type"] = static_cast<int>(m_ItemType);
    return j;
}

bool ItemModel::ParseData(const std::string& text) {
    m_Data = text;
    nlohmann::json j = engine::json::ParseWithin(text);
    if (!j.is_object()) {
        engine::LogWarning("Parse ItemModel Error not a JSON object: \n Data: {}", text);
        return false;
    }
    // A missing, non-numeric or non-finite value reads as 0: {"x":2.5,"y":"3","type":1} gives the
    // position (2.5, 0) and a speed item.
    auto number = [&j](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<float>() : 0.0f;
    };
    m_Pos = {number("x"), number("y")};
    // Only exactly 1 means speed, so 0, 2 and 1.5 all become health.
    m_ItemType = number("type") == 1 ? ItemType::ItemSpeed : ItemType::ItemHP;
    return true;
}

void ItemBoxController::OnCreate() {
    ShootableObjectController::OnCreate();
    m_ItemData.m_ItemType = m_TemplateItemType == 1 ? ItemType::ItemSpeed : ItemType::ItemHP;
    // The editor marker shows only while a level is edited, never in play.
    if (m_Editor) m_Editor->SetActive(false);
}

void ItemBoxController::DoIdle() {
    levelanim::Clear(m_Anim);
    levelanim::Set(m_Anim, 0, "idle", true);
}

bool ItemBoxController::DoHitted(float dam) {
    const bool taken = ShootableObjectController::DoHitted(dam);
    // Track 1 lets the hit play over the idle loop on track 0; a refused hit shows nothing.
    if (taken) levelanim::Set(m_Anim, 1, "hitted", false);
    return taken;
}

void ItemBoxController::DoBreak() {
    ShootableObjectController::DoBreak();
    // Clearing drops the idle loop and a hit still playing on track 1 before the break starts.
    levelanim::Clear(m_Anim);
    levelanim::Set(m_Anim, 0, "boom", false);
    if (m_Collider) m_Collider->GetGameObject()->SetActive(false);
    if (m_RigidBody) m_RigidBody->SetSimulated(false);
    GenItem();
}

engine::GameObject* ItemBoxController::GenItem() {
    const std::string path = PickupPath(m_ItemData.m_ItemType);
    auto pickup = engine::Resources::Load<engine::ObjectTemplate>(path);
    if (!pickup) {
        engine::LogError("Item box {}: pickup template {} missing", GetGameObject()->GetName(), path);
        return nullptr;
    }
    // The pickup becomes the box's sibling, not its child, so it does not depend on the opened box
    // staying active.
    return engine::Instantiate(pickup, GetTransform()->GetPosition(), GetTransform()->GetParent());
}

nlohmann::ordered_json ItemBoxController::UpdateData() {
    const engine::Vec3 pos = GetTransform()->GetLocalPosition();
    m_ItemData.m_Pos = {pos.x, pos.y};
    m_ItemData.m_Data = m_ItemData.ToJSON().dump();
    return m_ItemData.ToJSON();
}

void ItemBoxController::ApplyData() {
    // Text that is not a JSON object leaves the box where it stands.
    if (!m_ItemData.ParseData(m_ItemData.m_Data)) return;
    GetTransform()->SetLocalPosition({m_ItemData.m_Pos.x, m_ItemData.m_Pos.y, 0});
}

}  // namespace ItemInGame

void ItemBaseController::Awake() {
    // A collider already assigned wins; the search comes before OnCreate so that a kind can use
    // the result there.
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
    OnCreate();
}

void ItemBaseController::OnTriggerEnterHook(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    if (!object->CompareTag(GameTag::HERO)) return;
    if (auto* hero = object->GetComponent<HeroController>()) ActiveItem(hero);
}

void ItemBaseController::ActiveItem(HeroController* hero) {
    if (!hero || IS_ACTIVE) return;
    // The collider and the flag are both settled before the hero is told, so a repeated touch
    // cannot apply the item twice.
    if (m_Collider) m_Collider->SetEnabled(false);
    IS_ACTIVE = true;
    m_Hero = hero;
    GetGameObject()->SetActive(false);
    hero->ApplyItem(m_ItemType);
}

void ItemHPController::OnCreate() {
    const int layer = engine::LayerMask::NameToLayer(PhysicsLayerName::HeroWall);
    // A negative layer number means the name was not found, and the object keeps its own layer.
    if (layer >= 0) GetGameObject()->SetLayer(layer);
    InitItemType();
}

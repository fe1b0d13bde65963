/*
 * Moves a trap between its JSON record and its placed object, and arms or disarms it as the hero
 * enters or leaves the detection area. The record holds both the raw text and the parsed fields:
 * ApplyData parses the text and pushes the fields to the transform, detector and hook, while
 * UpdateData gathers them and rewrites the text. Kinds with keys of their own read them from that
 * text through DataObject. OnCreate must run first, since it connects the detector and fills the
 * ground mask.
 */
#include "level/TrapController.h"

#include <array>
#include <cmath>
#include <exception>

#include "app/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Json.h"
#include "engine/physics/PhysicsComponents.h"
#include "level/ZoneTriggers.h"

namespace {
// Indexed by the TrapType value, so the order must follow the enumeration. TrapDPS uses these
// names as table keys, so they stay apart from the template names: type 2 is "Laser" here and
// "LaserTrap" below.
constexpr std::array<const char*, 16> kTypeNames{
    "Chasm", "Dart",  "Laser",          "Electric",      "FireThrower",     "ToxicSmoke",    "Spike",    "BreakableBox",
    "UnBreakableBox", "BreakableWall", "Ball", "MovablePlatform", "AutoSpawnBomb", "SnowBomb", "Keg", "MagmaPool"};

// Types 12 to 15 build their own kinds; anything else outside the table falls back to the spikes.
constexpr std::array<const char*, 16> kTemplates{
    "Chasm", "DartTrap", "LaserTrap", "ElectricTrap", "FireThrowerTrap", "ToxicSmoke", "Spike", "BreakableBox",
    "UnBreakableBox", "BreakableWall", "Ball", "MovablePlatform", "AutoSpawnBomb", "SnowBomb", "Keg", "MagmaPool"};

// Leaves out untouched unless the key holds a finite number.
bool ReadFloat(const TrapJson& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    const double value = it->get<double>();
    if (!std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return true;
}

float FloatOr(const TrapJson& j, const char* key, float fallback) {
    float value = fallback;
    return ReadFloat(j, key, value) ? value : fallback;
}
}  // namespace

std::string TrapTypeName(TrapType type) {
    // The unsigned cast turns a negative value into a huge one, so one comparison covers both
    // ends: -1 gives "-1" and 16 gives "16".
    const auto value = static_cast<uint32_t>(type);
    return value < kTypeNames.size() ? kTypeNames[value] : std::to_string(static_cast<int>(type));
}

std::string TrapTemplateName(int trapType) {
    const auto value = static_cast<uint32_t>(trapType);
    return value < kTemplates.size() ? kTemplates[value] : "Spike";
}

// --- the record ----------------------------------------------------------------------------------------

TrapJson TrapController::TrapModel::ToJSON() const {
    TrapJson j = TrapJson::object();
    j["x"] = m_Position.x;
    j["y"] = m_Position.y;
    j["scale_x"] = m_Scale.x;
    j["scale_y"] = m_Scale.y;
    j["rotate"] = m_Rotation;
    j["range_detect"] = m_RangeDected;
    j["type"] = static_cast<int>(m_TrapType);
    j["data_extend"] = m_DataExtend;
    return j;
}

bool TrapController::TrapModel::ParseData(const std::string& text) {
    // Kept even when parsing fails; DataObject then reads the same text and answers an empty
    // object.
    m_Data = text;
    TrapJson j = engine::json::ParseOrdered(text).value_or(TrapJson());
    if (!j.is_object()) {
        engine::LogWarning("Parse TrapModel Error not a JSON object: \n Data: {}", text);
        return false;
    }
    m_Position = {FloatOr(j, "x", 0), FloatOr(j, "y", 0)};
    // A missing scale key reads as 0, so this flag keeps a record without any scale from
    // collapsing the object.
    m_HasScale = j.contains("scale_x") || j.contains("scale_y");
    m_Scale = {FloatOr(j, "scale_x", 0), FloatOr(j, "scale_y", 0)};
    m_Rotation = FloatOr(j, "rotate", 0);
    auto type = j.find("type");
    m_TrapType = static_cast<TrapType>(type != j.end() && type->is_number_integer() ? type->get<int>() : 0);
    m_HasRangeDetect = ReadFloat(j, "range_detect", m_RangeDected);
    // A failed read leaves the earlier value, so the reset stops a reused record from carrying
    // over the previous text's range.
    if (!m_HasRangeDetect) m_RangeDected = 20;
    auto extend = j.find("data_extend");
    m_DataExtend = extend != j.end() && extend->is_string() ? extend->get<std::string>() : "";
    return true;
}

// --- the trap ------------------------------------------------------------------------------------------

void TrapController::OnCreate() {
    // Stamped before a subclass continues its own creation, because TrapDPS picks its damage by
    // this type. A negative template type leaves the record's type alone.
    if (m_TemplateTrapType >= 0) m_TrapData->m_TrapType = static_cast<TrapType>(m_TemplateTrapType);
    engine::Handle<TrapController> self(this);
    if (ColliderDetector* detector = m_DetectCollider.Get()) {
        detector->m_OnEnter.push_back([self](engine::Collider2D& other) {
            if (self) self->OnHeroJoin(other);
        });
        detector->m_OnExit.push_back([self](engine::Collider2D& other) {
            if (self) self->OnHeroLeft(other);
        });
    }
    m_GroundMask = engine::LayerMask::GetMask({GameTag::GROUND});
}

void TrapController::OnStart() {
    if (IS_FIX_TRAP) ActiveTrap();
}

void TrapController::OnHeroJoin(engine::Collider2D& other) {
    if (IS_FIX_TRAP) return;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::HERO) || object->CompareTag(GameTag::HERO_HITBOX)) ActiveTrap();
}

void TrapController::OnHeroLeft(engine::Collider2D& other) {
    if (IS_FIX_TRAP) return;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::HERO) || object->CompareTag(GameTag::HERO_HITBOX)) DeActiveTrap();
}

TrapJson TrapController::UpdateData() {
    engine::Transform* transform = GetTransform();
    const engine::Vec3 pos = transform->GetLocalPosition();
    const engine::Vec3 scale = transform->GetLocalScale();
    m_TrapData->m_Position = {pos.x, pos.y};
    m_TrapData->m_Scale = {scale.x, scale.y};
    m_TrapData->m_Rotation = transform->GetLocalRotationZ();
    if (ColliderDetector* detector = m_DetectCollider.Get()) m_TrapData->m_RangeDected = detector->m_RangeDetectX;
    if (m_OnUpdateData) m_TrapData->m_DataExtend = m_OnUpdateData();
    // ToJSON leaves m_Data out, so the text does not nest itself. A kind that adds keys to the
    // returned object must store the dump again.
    m_TrapData->m_Data = m_TrapData->ToJSON().dump();
    return m_TrapData->ToJSON();
}

void TrapController::ApplyData() {
    try {
        ApplyBaseData();
    } catch (const std::exception& e) {
        engine::LogWarning("Trap {}: applying its record failed: {}", GetGameObject()->GetName(), e.what());
    }
}

void TrapController::ApplyBaseData() {
    TrapModel& record = *m_TrapData;
    if (!record.ParseData(record.m_Data)) return;
    engine::Transform* transform = GetTransform();
    transform->SetLocalPosition({record.m_Position.x, record.m_Position.y, 0});
    if (record.m_HasScale) transform->SetLocalScale({record.m_Scale.x, record.m_Scale.y, 1});
    transform->SetLocalRotationZ(record.m_Rotation);
    if (ColliderDetector* detector = m_DetectCollider.Get(); detector && record.m_HasRangeDetect)
        detector->SetupRangeDetect(record.m_RangeDected);
    // Runs last, so the hook finds the object already placed; it gets an empty string when the
    // record has no such text.
    if (m_OnApplyData) m_OnApplyData(record.m_DataExtend);
}

TrapJson TrapController::DataObject() const {
    TrapJson j = engine::json::ParseOrdered(m_TrapData ? m_TrapData->m_Data : std::string()).value_or(TrapJson());
    return j.is_object() ? j : TrapJson::object();
}

void TrapController::SetPosToGround() {
    const engine::Vec3 pos = GetTransform()->GetPosition();
    // Starting half a unit higher still finds ground level with the trap's origin. From y = 10 the
    // ray covers 10.5 down to -19.5; without a hit the trap stays put.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({pos.x, pos.y + 0.5f}, {0, -1}, 30, m_GroundMask);
    if (hit) GetTransform()->SetPosition({pos.x, hit.point.y, pos.z});
}

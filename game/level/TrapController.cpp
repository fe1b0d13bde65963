#include "level/TrapController.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {
constexpr std::array<const char*, 12> kTrapTemplates{
    "Chasm", "DartTrap", "LaserTrap", "ElectricTrap", "FireThrowerTrap", "ToxicSmoke",
    "Spike", "BreakableBox", "UnBreakableBox", "BreakableWall", "Ball", "MovablePlatform"};

nlohmann::json ReadObject(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return j.is_object() ? j : nlohmann::json();
}
}  // namespace

std::string TrapTemplateName(int trapType) {
    if (trapType < 0 || trapType >= static_cast<int>(kTrapTemplates.size())) return "Spike";
    return kTrapTemplates[static_cast<size_t>(trapType)];
}

bool TrapController::TrapModel::ParseData(const std::string& text) {
    nlohmann::json j = ReadObject(text);
    if (j.is_null()) {
        engine::LogWarning("Trap data unreadable: {}", text);
        return false;
    }
    int type = j.value("type", static_cast<int>(TrapType::Spike));
    if (type < 0 || type > 15) {
        engine::LogWarning("Trap type {} unknown: {}", type, text);
        return false;
    }
    m_TrapType = static_cast<TrapType>(type);
    m_Data = text;
    return true;
}

void TrapController::ApplyData() {
    if (!m_TrapData) return;
    nlohmann::json j = ReadObject(m_TrapData->m_Data);
    if (j.is_null()) return;
    engine::Vec3 pos = GetTransform()->GetLocalPosition();
    pos.x = j.value("x", pos.x);
    pos.y = j.value("y", pos.y);
    GetTransform()->SetLocalPosition(pos);
}

void TrapController::UpdateData() {
    if (!m_TrapData) m_TrapData = std::make_shared<TrapModel>();
    nlohmann::json j = ReadObject(m_TrapData->m_Data);
    if (j.is_null()) j = nlohmann::json::object();
    engine::Vec3 pos = GetTransform()->GetLocalPosition();
    j["x"] = pos.x;
    j["y"] = pos.y;
    j["type"] = static_cast<int>(m_TrapData->m_TrapType);
    m_TrapData->m_Data = j.dump();
}

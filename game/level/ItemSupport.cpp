#include "level/ItemSupport.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {
constexpr std::array<const char*, 4> kItemNames{"Angel", "ChestAd", "BlackMarket", "HiddenChest"};
}

std::string ItemSupportTypeName(ItemSupportType type) {
    int value = static_cast<int>(type);
    if (value < 0 || value >= static_cast<int>(kItemNames.size())) return "";
    return kItemNames[static_cast<size_t>(value)];
}

bool ItemSupportModel::ParseData(const std::string& text) {
    m_Data = text;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::LogWarning("Parse ItemSupportModel Error not a JSON object: \n Data: {}", text);
        return true;
    }
    auto number = [&j](const char* key, float fallback) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<float>() : fallback;
    };
    m_Pos_x = number("x", m_Pos_x);
    m_Pos_y = number("y", m_Pos_y);
    int type = static_cast<int>(number("type", static_cast<float>(m_Type)));
    if (type < 0 || type >= static_cast<int>(kItemNames.size())) return false;
    m_Type = static_cast<ItemSupportType>(type);
    return true;
}

void ItemSupportBase::ApplyData() {
    if (!m_ItemData) return;
    GetTransform()->SetLocalPosition({m_ItemData->m_Pos_x, m_ItemData->m_Pos_y, 0});
}

void ItemSupportBase::DoAppear() {
    GetGameObject()->SetActive(true);
}

void ItemSupportBase::UpdateData() {
    if (!m_ItemData) m_ItemData = std::make_shared<ItemSupportModel>();
    engine::Vec3 pos = GetTransform()->GetLocalPosition();
    m_ItemData->m_Pos_x = pos.x;
    m_ItemData->m_Pos_y = pos.y;
    nlohmann::json j = nlohmann::json::parse(m_ItemData->m_Data, nullptr, false);
    if (!j.is_object()) j = nlohmann::json::object();
    j["x"] = pos.x;
    j["y"] = pos.y;
    j["type"] = static_cast<int>(m_ItemData->m_Type);
    m_ItemData->m_Data = j.dump();
}

void ItemSupportBase::DoFinish() {
    if (IS_FINISH) return;
    IS_FINISH = true;
    auto callbacks = m_OnFinish;
    for (auto& callback : callbacks)
        if (callback) callback(this);
}

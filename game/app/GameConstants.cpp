#include "app/GameConstants.h"

#include <fstream>
#include <sstream>

#include "app/SimpleLog.h"
#include "engine/core/Paths.h"
#include "engine/platform/Json.h"

namespace GameConstants {

namespace {

std::shared_ptr<BuildConfigs>& Instance() {
    static std::shared_ptr<BuildConfigs> instance;
    return instance;
}

}  // namespace

std::shared_ptr<BuildConfigs> BuildConfigs::FromJsonText(const std::string& text) {
    auto parsed = engine::json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        SimpleLog::LogError("BuildConfigs: the build configuration is not a JSON object");
        return nullptr;
    }
    const auto& j = *parsed;
    auto config = std::make_shared<BuildConfigs>();
    using engine::json::NullMode;
    int chain = 0;
    engine::json::Read(j, "m_ChainType", chain, NullMode::Skip);
    config->m_ChainType = chain == 1 ? ChainType::Chain1 : ChainType::Chain0;
    engine::json::Read(j, "m_MediationAppKeyAndroid", config->m_MediationAppKeyAndroid, NullMode::Skip);
    engine::json::Read(j, "m_MediationAppKeyIOS", config->m_MediationAppKeyIOS, NullMode::Skip);
    engine::json::Read(j, "m_PushAppKey", config->m_PushAppKey, NullMode::Skip);
    engine::json::Read(j, "m_AttributionAppKey", config->m_AttributionAppKey, NullMode::Skip);
    std::vector<int> secret;
    engine::json::Read(j, "m_AttributionSecret", secret, NullMode::Skip);
    for (size_t i = 0; i < secret.size() && i < config->m_AttributionSecret.size(); ++i)
        config->m_AttributionSecret[i] = secret[i];
    engine::json::Read(j, "m_AttributionPurchaseToken", config->m_AttributionPurchaseToken, NullMode::Skip);
    engine::json::Read(j, "pass_phrase", config->m_PassPhrase, NullMode::Skip);
    return config;
}

std::shared_ptr<BuildConfigs> BuildConfigs::NullableInstance() {
    if (Instance()) return Instance();
    std::ifstream in(engine::JoinPath(engine::AssetsPath(), "BuildConfig/BuildConfigs.json"));
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    Instance() = FromJsonText(text.str());
    return Instance();
}

void BuildConfigs::ResetForTests() {
    Instance().reset();
}

}  // namespace GameConstants

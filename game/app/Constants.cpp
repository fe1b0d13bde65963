#include "app/Constants.h"

#include "app/GameConstants.h"

const std::string& Constants::PASS_PHRASE() {
    static std::string phrase;
    auto config = GameConstants::BuildConfigs::NullableInstance();
    phrase = config && !config->m_PassPhrase.empty() ? config->m_PassPhrase : kDefaultPassPhrase;
    return phrase;
}

std::string Constants::MEDIATION_APP_KEY() {
    auto config = GameConstants::BuildConfigs::NullableInstance();
    return config ? config->m_MediationAppKeyAndroid : std::string();
}

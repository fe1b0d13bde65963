#include "app/DevScreens.h"

#include <exception>

#include "app/Constants.h"
#include "app/GameConstants.h"
#include "app/Singleton.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "net/APIHelper.h"

std::string ServerModeName(DataServices::API::ServerMode mode) {
    switch (mode) {
        case DataServices::API::ServerMode::Dev:
            return "Dev";
        case DataServices::API::ServerMode::Test:
            return "Test";
        case DataServices::API::ServerMode::Staging_Testnet:
            return "Staging_Testnet";
        case DataServices::API::ServerMode::Product:
            return "Product";
    }
    return std::to_string(static_cast<int>(mode));
}

namespace {
std::string ChainTypeName() {
    auto configs = GameConstants::BuildConfigs::NullableInstance();
    const auto chain = configs ? configs->m_ChainType : GameConstants::ChainType::Chain0;
    return chain == GameConstants::ChainType::Chain1 ? "Chain1" : "Chain0";
}

std::string PlayerLabel() {
    auto player = DBHelper::GetPlayer();
    if (!player) return "";
    return player->game_id.empty() ? player->username : player->game_id;
}
}  // namespace

// --- version labels -----------------------------------------------------------------------------------

std::string AppVersionLabel::BuildVersionText() {
    const std::string mode = ServerModeName(APIService::getInstance().m_ServerMode);
    const std::string build = BuildInfo::APP_VERSION + BuildInfo::IOS_BUILD_NUMBER + "." +
                              std::to_string(Constants::APP_VERSION_CODE) + "-" + ChainTypeName() + "-" +
                              APIService::ProviderIdName();
    if (!Constants::TEST_MODE) {
        // Before anyone signs in there is no name to put before the colon.
        const std::string player = PlayerLabel();
        return (player.empty() ? "Version " : player + ":Version ") + mode + "-" + build + "(" +
               APIHelper::CONFIG_SET_NAME + ")";
    }
    return PlayerLabel() + "-" + mode + "-" + build + "(" + DBHelper::GetConfigSetName() +
           ") Date:" + BuildInfo::BUILD_TIME;
}

void AppVersionLabel::UpdateVersionInfo() {
    try {
        const std::string label = BuildVersionText();
        if (!text) text = GetGameObject()->GetComponent<engine::Text>();
        if (text) text->SetText(label);
    } catch (const std::exception& error) {
        engine::LogError("Text version: {}", error.what());
    }
}

void LbVersion::UpdateVersion() {
    if (!lbVersion) lbVersion = GetGameObject()->GetComponent<engine::Text>();
    if (lbVersion) lbVersion->SetText("v." + BuildInfo::APP_VERSION);
}

// --- server picker ------------------------------------------------------------------------------------

bool PopupSelectServer::IsValidEndpoint(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

PopupSelectServer* PopupSelectServer::getInstance() {
    if (PopupSelectServer* existing = singleton_detail::Adopt<PopupSelectServer>(instance, true))
        return existing;
    auto source = engine::Resources::Load<engine::ObjectTemplate>(kTemplatePath);
    engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
    if (!object) {
        engine::LogError("PopupSelectServer: template {} missing", kTemplatePath);
        return nullptr;
    }
    if (!instance) instance = object->GetComponent<PopupSelectServer>();
    return instance.Get();
}

void PopupSelectServer::Awake() {
    if (!singleton_detail::Register<PopupSelectServer>(instance, this)) return;
    GetGameObject()->SetName("PopupSelectServer");
    GetGameObject()->SetActive(Constants::TEST_MODE);
}

void PopupSelectServer::Start() {
    if (!Constants::TEST_MODE) {
        engine::Destroy(GetGameObject());
        return;
    }
    APIService& api = APIService::getInstance();
    m_CurServerMode = api.m_ServerMode;
    api.UpdateAPIEndpoint();
    UpdateUI();
    BindToggles();
}

void PopupSelectServer::BindToggles() {
    engine::Handle<PopupSelectServer> self(this);
    if (m_ToggleLocalServer)
        m_ToggleLocalServer->onValueChanged.AddListener([self](bool on) {
            if (!self) return;
            APIService::getInstance().DEBUG_SERVER_LOCAL = on;
            APIService::getInstance().UpdateAPIEndpoint();
            self->UpdateUI();
        });
    if (m_ToggleCustomizeEndpoint)
        m_ToggleCustomizeEndpoint->onValueChanged.AddListener([self](bool on) {
            if (!self) return;
            if (on) {
                self->m_CurServerMode = DataServices::API::ServerMode::Dev;
                self->SetupServerMode();
            } else {
                self->UpdateUI();
            }
        });
    if (m_ToggleShowLog)
        m_ToggleShowLog->onValueChanged.AddListener([](bool on) { Constants::SHOW_LOG = on; });
}

void PopupSelectServer::UpdateUI() {
    if (!Constants::TEST_MODE) return;
    APIService& api = APIService::getInstance();
    const bool customise = m_ToggleCustomizeEndpoint && m_ToggleCustomizeEndpoint->GetIsOn();
    if (m_PanelCustomizeServer) m_PanelCustomizeServer->SetActive(customise);
    if (m_PanelSelectServer) m_PanelSelectServer->SetActive(!customise);
    if (m_LbHubEndpoint) m_LbHubEndpoint->SetText(api.QUILLON_HUB_ENDPOINT);
    if (m_LbGameEndpoint) m_LbGameEndpoint->SetText(api.API_ENDPOINT);
    if (m_LbCurServer) m_LbCurServer->SetText(ServerModeName(m_CurServerMode));
    if (m_ToggleLocalServer) m_ToggleLocalServer->SetIsOnWithoutNotify(api.DEBUG_SERVER_LOCAL);
    if (m_ToggleShowLog) m_ToggleShowLog->SetIsOnWithoutNotify(Constants::SHOW_LOG);
    if (m_EdtGameEndpoint) m_EdtGameEndpoint->SetTextWithoutNotify(api.API_ENDPOINT);
    if (m_EdtHubEndPoint) m_EdtHubEndPoint->SetTextWithoutNotify(api.QUILLON_HUB_ENDPOINT);
    for (AppVersionLabel* label : engine::FindObjectsOfType<AppVersionLabel>(false))
        label->UpdateVersionInfo();
}

void PopupSelectServer::OnClickNext() {
    m_CurServerMode = static_cast<DataServices::API::ServerMode>((static_cast<int>(m_CurServerMode) + 1) % 4);
    SetupServerMode();
}

void PopupSelectServer::OnClickPrev() {
    m_CurServerMode = static_cast<DataServices::API::ServerMode>((static_cast<int>(m_CurServerMode) + 3) % 4);
    SetupServerMode();
}

void PopupSelectServer::SetupServerMode() {
    APIService& api = APIService::getInstance();
    api.m_ServerMode = m_CurServerMode;
    api.UpdateAPIEndpoint();
    UpdateUI();
}

void PopupSelectServer::OnClickStart() {
    if (m_ToggleCustomizeEndpoint && m_ToggleCustomizeEndpoint->GetIsOn()) {
        APIService& api = APIService::getInstance();
        const std::string hub = m_EdtHubEndPoint ? m_EdtHubEndPoint->GetText() : "";
        const std::string game = m_EdtGameEndpoint ? m_EdtGameEndpoint->GetText() : "";
        // A typed address that is not http(s) is refused; the computed endpoint stays.
        if (IsValidEndpoint(hub))
            api.QUILLON_HUB_ENDPOINT = hub;
        else
            engine::LogError("PopupSelectServer: hub endpoint refused (not http or https)");
        if (IsValidEndpoint(game))
            api.API_ENDPOINT = game;
        else
            engine::LogError("PopupSelectServer: game endpoint refused (not http or https)");
    }
    if (m_OnStartGame) m_OnStartGame();
    engine::Destroy(GetGameObject());
}

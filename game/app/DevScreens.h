#pragma once
// Version labels and the developer server picker. The picker only lives in test builds
// (Constants::TEST_MODE); in release builds it removes itself as soon as it starts.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/APIService.h"

class BuildInfo {
public:
    static inline std::string BUILD_TIME = "5/12/2022 11:14:43 PM";
    // The app's version text as the store shows it.
    static inline std::string APP_VERSION = "1.0.39";
    // The iOS build number; empty on other platforms.
    static inline std::string IOS_BUILD_NUMBER;
};

std::string ServerModeName(DataServices::API::ServerMode mode);

class AppVersionLabel : public engine::Component {
public:
    engine::Handle<engine::Text> text;

    void Start() override { UpdateVersionInfo(); }
    void UpdateVersionInfo();
    // The label text for the current player, server mode and build.
    static std::string BuildVersionText();
};

class LbVersion : public engine::Component {
public:
    engine::Handle<engine::Text> lbVersion;

    void Awake() override { UpdateVersion(); }
    void UpdateVersion();
};

class PopupSelectServer : public engine::Component {
    ENGINE_METHODS(PopupSelectServer, engine::Component, {"OnClickNext", &PopupSelectServer::OnClickNext},
                   {"OnClickPrev", &PopupSelectServer::OnClickPrev},
                   {"OnClickStart", &PopupSelectServer::OnClickStart})
public:
    static constexpr const char* kTemplatePath = "Prefabs/Test/PopupSelectServer";

    std::function<void()> m_OnStartGame;
    DataServices::API::ServerMode m_CurServerMode = DataServices::API::ServerMode::Dev;
    engine::Handle<engine::Text> m_LbCurServer, m_LbHubEndpoint, m_LbGameEndpoint;
    engine::Handle<engine::Toggle> m_ToggleLocalServer, m_ToggleCustomizeEndpoint, m_ToggleShowLog;
    engine::Handle<engine::GameObject> m_PanelSelectServer, m_PanelCustomizeServer;
    engine::Handle<engine::InputField> m_EdtGameEndpoint, m_EdtHubEndPoint;

    // The registered one, else the one in the scene, else an instance of the template.
    static PopupSelectServer* getInstance();

    void Awake() override;
    void Start() override;
    void UpdateUI();
    void OnClickNext();
    void OnClickPrev();
    void SetupServerMode();
    void OnClickStart();

    // A typed endpoint is used only when it is an http or https address.
    static bool IsValidEndpoint(const std::string& url);

private:
    void BindToggles();
    static inline engine::Handle<PopupSelectServer> instance;
};

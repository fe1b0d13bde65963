#pragma once
// The pause popup of a run: it pauses the run while open, shows the world and room, the rewards gathered
// so far and an icon for every active perk, switches music and sound, opens the support page, the social
// channels, the language and feedback popups, offers an account login, and lets the player abandon the
// run after a confirmation (the game data is pushed, the server is told the run was cancelled, and the
// player goes back Home).
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class ItemPerk;
class ItemReward;
class PerkModel;
struct OfferData;

class PopupSettingInGame : public SingletonPopup<PopupSettingInGame> {
    ENGINE_METHODS(PopupSettingInGame, engine::Component,
                   {"OnClickActionButton", &PopupSettingInGame::OnClickActionButton},
                   {"OnClickExit", &PopupSettingInGame::OnClickExit}, {"Hide", &PopupSettingInGame::Hide},
                   {"DoExit", &PopupSettingInGame::DoExit},
                   {"DoRequestRunExit", &PopupSettingInGame::DoRequestRunExit},
                   {"ClickLoginCall", &PopupSettingInGame::ClickLoginCall},
                   {"GoToFlashScreen", &PopupSettingInGame::GoToFlashScreen},
                   {"ReloadActivePerks", &PopupSettingInGame::ReloadActivePerks})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/InGame/PopupSettingInGame";
    static constexpr const char* kObjectName = "PopupSettingInGame";
    static constexpr const char* kItemPerkPath = "Prefabs/UI/Perk/ItemPerk";
    static constexpr int kPerkPool = 30;
    static constexpr float kExitDelay = 1;   // real seconds between the confirmation and the exit
    static constexpr float kRetryDelay = 1;  // real seconds before a failed step runs again
    static constexpr float kRewardCellScale = 0.75f;
    static constexpr int kErrorFbTokenInvalid = 123;
    static constexpr int kErrorNoPlayer = 8;

    engine::Handle<engine::Text> m_LbTitle;  // may be absent
    engine::Handle<engine::Toggle> m_ToggleSound, m_ToggleMusic;  // on = muted
    engine::Handle<engine::Button> m_BtnExitBattle;
    engine::Handle<engine::Button> btnLinkAccount;
    std::vector<engine::Handle<ItemPerk>> m_ListPerk;
    engine::Handle<engine::GameObject> m_PanelPerks;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabItemPerk;
    std::shared_ptr<OfferData> reward;
    engine::Handle<engine::GameObject> listRewardHolder;

    // The one popup, built (hidden) on first use; nullptr (logged) without its template.
    static PopupSettingInGame* getInstance();
    // The live popup, without building one.
    static PopupSettingInGame* GetIfExists();
    // The play scene's pause: shown over the paused run, not in its tutorial form.
    static void OpenFromPlayScene();

    void Awake() override;

    void LoadPrefabs();
    void LoadListActivedPerks();
    void AddPerk(const std::shared_ptr<PerkModel>& perk);
    void ClearPerks();

    void ShowSettings(bool isInGame);
    void ShowPopup();
    void UpdateOntutorial(bool isOnTut);
    bool CanShowSetting() const;
    void SetupAudio();

    // The run's rewards so far in the grid; the run's own reward bundle is left as it is.
    void ShowReward();
    // One cell per line of `gathered` in `grid`, at the popup's cell scale.
    static void ShowRewardCells(const OfferData* gathered, engine::Transform* grid,
                                std::function<void(ItemReward*)> onClick);
    void ClickItemAction(ItemReward* cell);

    // "support", "facebook", "discord": the remote link in the browser; "language", "feedback": their
    // popups; any other word does nothing.
    void OnClickActionButton(std::string action);
    // The address a link button of this popup opens, or nothing for a button that is not a link.
    static std::optional<std::string> LinkOf(const std::string& action);

    void ClickLoginCall();
    void GoToFlashScreen();

    // The confirmation; its left button exits one real second later behind the loading popup.
    void OnClickExit();
    // Pushes the game data, then cancels the run on the server; each step retries on failure.
    void DoExit();
    void DoRequestRunExit();

    void ReloadActivePerks() {}

    void Hide() override;
    void RemovePopup() override;

    // The world and room line: "{0} - Room {1}/{2}".
    static std::string TitleText(const std::string& worldName, int room, int roomCount);

private:
    engine::Task<void> ClickLogin();
    void BindAudio();
    bool m_AudioBound = false;
};

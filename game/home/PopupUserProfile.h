#pragma once
// The player's profile: name, level and experience bar, avatar, medals, the social-network link and
// (in test builds) logout, which clears the device's player data and starts the game again.
#include <string>

#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/Medals.h"
#include "home/ui_kit/SmallWidgets.h"

class PopupUserProfile : public SingletonPopup<PopupUserProfile> {
    ENGINE_METHODS(PopupUserProfile, engine::Component, {"OnClickUpdate", &PopupUserProfile::OnClickUpdate},
                   {"OnClickLogOut", &PopupUserProfile::OnClickLogOut},
                   {"GoToFlashScreen", &PopupUserProfile::GoToFlashScreen},
                   {"UpdateMedal", &PopupUserProfile::UpdateMedal},
                   {"LinkWithFacebook", &PopupUserProfile::LinkWithFacebook},
                   {"RemovePopup", &PopupUserProfile::RemovePopup})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupUserProfile";
    static constexpr const char* kObjectName = "PopupUserProfile";

    engine::Handle<engine::GameObject> m_GridList;
    engine::Handle<MedalItem> prefab_MedalItem;
    engine::Handle<Avatar> avatar;
    engine::Handle<engine::Text> txtLevel;
    engine::Handle<engine::Text> txtProfileName;
    engine::Handle<FillBar> fillBar;
    int _updateMedal = 0;
    MedalChange changeMedal;
    engine::Handle<engine::Button> btnLinkFB;
    engine::Handle<engine::GameObject> btnLogout;

    static PopupUserProfile* getInstance();

    void Show() override;
    void OnClickUpdate();
    void OnClickLogOut();
    void GoToFlashScreen();
    void SelectMedal(const PlayerMedalModel& medalModel);
    void UpdateMedal() {}
    void LinkWithFacebook();

    // The experience bar's requirement and whole percent at an account level; a requirement that is
    // not above 0 reads as a full bar.
    struct ExpProgress {
        int need = 0;
        int percent = 0;
    };
    static ExpProgress GetExpProgress(int level, int64_t exp);
};

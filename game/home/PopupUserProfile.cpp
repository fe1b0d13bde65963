/*
 * Fills the profile popup from the local player and game-data rows and carries out its buttons:
 * rename, medal pick, social link and logout. Show reads both rows afresh on each call and takes
 * the bar's requirement and percent from GetExpProgress. Logging out clears the data, then hands
 * over to GoToFlashScreen, which sets the reload preferences and leaves for the splash scene.
 */
#include "home/PopupUserProfile.h"

#include <cmath>
#include <exception>

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SceneConfig.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "home/AccountPopups.h"
#include "home/UIHeader.h"
#include "net/SocialSignIn.h"
#include "run/GameDataManager.h"
#include "services/MVGameLog.h"

PopupUserProfile* PopupUserProfile::getInstance() {
    return SingletonPopup<PopupUserProfile>::getInstance(kTemplatePath, kObjectName);
}

PopupUserProfile::ExpProgress PopupUserProfile::GetExpProgress(int level, int64_t exp) {
    ExpProgress progress;
    try {
        auto formula = MyUtils::fnExpRequire();
        // Levels below 2 are evaluated as 1, and the result is rounded down. When the formula is
        // absent or throws, need stays 0.
        if (formula) progress.need = static_cast<int>(std::floor(formula->Evaluate({level < 2 ? 1.0 : level})));
    } catch (const std::exception& e) {
        SimpleLog::LogError("EXP require: the formula failed: ", e.what());
    }
    // Multiplying before dividing keeps the integer percent: 50 of 200 gives 5000 / 200 = 25,
    // while 50 / 200 first would give 0. Nothing caps it, so 300 of 200 reads 150.
    progress.percent = progress.need > 0 ? static_cast<int>(exp * 100 / progress.need) : 100;
    return progress;
}

void PopupUserProfile::Show() {
    auto player = DBHelper::GetPlayer();
    auto gameData = DBHelper::GetGameData();
    if (txtProfileName) txtProfileName->SetText(player ? player->username : "");
    const int level = gameData ? gameData->level : 1;
    const int64_t exp = gameData ? gameData->exp : 0;
    if (txtLevel) txtLevel->SetText(std::to_string(level));
    if (avatar) avatar->LoadAvatar(player ? player->avatar : "");

    const ExpProgress progress = GetExpProgress(level, exp);
    SimpleLog::Log("EXP require: ", progress.need);
    if (fillBar) fillBar->SetValue(static_cast<int>(exp), progress.need, std::to_string(progress.percent) + "%");

    GetGameObject()->SetActive(true);
    if (Constants::TEST_MODE && btnLogout) btnLogout->SetActive(true);
}

void PopupUserProfile::OnClickUpdate() {
    // The rename callback may run after this popup is gone, so it holds a handle and tests it
    // before touching the label.
    engine::Handle<PopupUserProfile> self(this);
    if (PopupChangeName* popup = PopupChangeName::getInstance()) {
        popup->Show([self] {
            if (!self || !self->txtProfileName) return;
            auto player = DBHelper::GetPlayer();
            self->txtProfileName->SetText(player ? player->username : "");
        });
    }
}

void PopupUserProfile::SelectMedal(const PlayerMedalModel& medalModel) {
    // A locked medal only opens its info popup; the selected id stays and changeMedal's listeners
    // hear nothing.
    if (!medalModel.isUnlocked) {
        if (PopupMedalInfo* info = PopupMedalInfo::getInstance()) info->Show(medalModel);
        return;
    }
    _updateMedal = medalModel.medalId;
    changeMedal.Invoke(medalModel.medalId);
    CancelInvoke("UpdateMedal");
    Invoke("UpdateMedal", 1);
}

void PopupUserProfile::LinkWithFacebook() {
    MVGameLog::LogClickLoginFB("user_profile");
    if (MyFacebookUtil* facebook = MyFacebookUtil::getInstance()) facebook->DoLoginFB();
}

void PopupUserProfile::OnClickLogOut() {
    UIHeader::ForceHide();
    GameDataManager::ClearAllData();
    SimpleLog::Log("Log out clear data");
    // Written after the clear, so the clear cannot wipe this flag.
    GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_CLICK_LOGOUT, 1);
    GoToFlashScreen();
    RemovePopup();
}

void PopupUserProfile::GoToFlashScreen() {
    // These preferences are stored before the splash scene is requested, so code starting there
    // reads the new values.
    GamePlayerPrefs::SetReloadPlayerData(true);
    UIHeader::ForceHide();
    GamePlayerPrefs::SetSaveOneSignalId(false);
    GamePlayerPrefs::SaveCurHeroID("");
    SceneConfig::GoToSplash();
    RemovePopup();
}

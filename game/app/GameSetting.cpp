/*
 * Loads the player's switches into public fields and writes them back one at a time. Awake settles
 * which instance is live before LoadSetting fills the fields; afterwards the savers go through
 * Save, which updates the field and the stored int together. Load and Save build the key with
 * KeyOf, so a setting's name must be spelled alike in LoadSetting and in its saver.
 */
#include "app/GameSetting.h"

#include "app/GamePlayerPrefs.h"
#include "app/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

GameSetting* GameSetting::getInstance() {
    if (GameSetting* existing = singleton_detail::Adopt<GameSetting>(instance, false)) return existing;
    engine::GameObject* object = engine::GameObject::Create("GameSetting");
    return object->AddComponent<GameSetting>();
}

std::string GameSetting::KeyOf(const std::string& settingName) {
    return "setting_" + settingName;
}

bool GameSetting::Load(const char* name, bool defaultOn) {
    return GamePlayerPrefs::GetInt(KeyOf(name), defaultOn ? 1 : 0) > 0;
}

void GameSetting::Save(const char* name, bool& field, bool value) {
    // The field is a reference into the live object, so readers of it see the new value at once,
    // without another LoadSetting.
    field = value;
    GamePlayerPrefs::SetInt(KeyOf(name), value ? 1 : 0);
}

void GameSetting::LoadSetting() {
    ANIM_UI = Load("ANIM_UI", true);
    SHAKE_CAM = Load("SHAKE_CAM", true);
    SOUND = Load("SOUND", true);
    MUSIC = Load("MUSIC", true);
    FPS_30 = Load("FPS_30", false);
    FLOATING_JOYSTICK = Load("FLOATING_JOYSTICK", false);
    CONFIRM_PURCHASE = Load("CONFIRM_PURCHASE", false);
    SHOW_TEXT_DAM = Load("SHOW_TEXT_DAM", true);
    SHOW_IMPACT_EFFECT = Load("SHOW_IMPACT_EFFECT", true);
    // The touch screen test supplies only the default; once a value is saved, that value wins on
    // any device.
    HIDE_TOUCH_CONTROLS = Load("HIDE_TOUCH_CONTROLS", !engine::HasTouchScreen());
}

void GameSetting::SaveSetting_AnimUI(bool value) {
    Save("ANIM_UI", ANIM_UI, value);
}
void GameSetting::SaveSetting_ShakeCam(bool value) {
    Save("SHAKE_CAM", SHAKE_CAM, value);
}
void GameSetting::SaveSetting_Sound(bool value) {
    Save("SOUND", SOUND, value);
}
void GameSetting::SaveSetting_Music(bool value) {
    Save("MUSIC", MUSIC, value);
}
void GameSetting::SaveSetting_FPS30(bool value) {
    Save("FPS_30", FPS_30, value);
}
void GameSetting::SaveSetting_FloatingJoystick(bool value) {
    Save("FLOATING_JOYSTICK", FLOATING_JOYSTICK, value);
}
void GameSetting::SaveSetting_ConfirmPurchase(bool value) {
    Save("CONFIRM_PURCHASE", CONFIRM_PURCHASE, value);
}
void GameSetting::SaveSetting_HideTouchControls(bool value) {
    Save("HIDE_TOUCH_CONTROLS", HIDE_TOUCH_CONTROLS, value);
}

void GameSetting::Awake() {
    GameSetting* stored = instance.Get();
    if (stored && stored != this) {
        // Removes the whole object, not just this component, and returns before anything is
        // loaded, so the live instance keeps its place and its values.
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    LoadSetting();
    engine::DontDestroyOnLoad(GetGameObject());
}

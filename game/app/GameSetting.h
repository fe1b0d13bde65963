#pragma once
// The player's on/off settings, held in memory on an object that survives scene changes. They are read
// from the preference store once, when the live instance is created, and a setting is written back
// (and the store saved) when its saver changes it. A toggle that writes a "setting_" key directly is
// seen at the next start.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameSetting : public engine::Component {
public:
    // The live instance: the stored one, else one found among the live objects, else a new object
    // "GameSetting" carrying the component (which loads the settings).
    static GameSetting* getInstance();
    static inline engine::Handle<GameSetting> instance;

    // "setting_" + name: the preference key of a setting, stored as an int where above 0 means on.
    static std::string KeyOf(const std::string& settingName);

    bool ANIM_UI = true;
    bool SHAKE_CAM = true;
    bool SOUND = true;
    bool MUSIC = true;
    bool FPS_30 = false;
    bool FLOATING_JOYSTICK = false;
    bool CONFIRM_PURCHASE = false;
    bool SHOW_TEXT_DAM = false;       // on once loaded from a fresh store
    bool SHOW_IMPACT_EFFECT = false;  // on once loaded from a fresh store
    // The move stick, fire stick and jump button are left off screen (keys play instead); on by default
    // where the device has no touch screen.
    bool HIDE_TOUCH_CONTROLS = false;

    // Reads all ten keys; a missing key gives the setting's default.
    void LoadSetting();

    void SaveSetting_AnimUI(bool value);
    void SaveSetting_ShakeCam(bool value);
    void SaveSetting_Sound(bool value);
    void SaveSetting_Music(bool value);
    void SaveSetting_FPS30(bool value);
    void SaveSetting_FloatingJoystick(bool value);
    void SaveSetting_ConfirmPurchase(bool value);
    void SaveSetting_HideTouchControls(bool value);

    // The first instance stores itself, loads and survives scene changes; a later one destroys its own
    // object without loading.
    void Awake() override;

private:
    static bool Load(const char* name, bool defaultOn);
    static void Save(const char* name, bool& field, bool value);
};

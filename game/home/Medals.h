#pragma once
// The profile's medal row: one medal of the player, its cell, the description popup of a locked medal
// and the event that reports a chosen medal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

struct PlayerMedalModel {
    int playerMedalId = 0;
    int medalId = 0;
    bool isUnlocked = false;
    std::string name;       // display name
    std::string name_code;  // image code
    std::string desc;

    // The medal picture: "Images/Medals/" + name_code.
    static std::shared_ptr<const engine::Sprite> LoadImage(const std::string& nameCode);
};

// Reports a chosen medal id; templates may bind methods that take the id.
struct MedalChange {
    engine::UiEvent<int> event;
    std::vector<engine::Handle<engine::GameObject>> targets;
    std::vector<std::string> methods;
    void Invoke(int medalId);
};

class MedalItem : public engine::Component {
    ENGINE_METHODS(MedalItem, engine::Component, {"OnClick", &MedalItem::OnClick})
public:
    engine::Handle<engine::Image> imgMedal, imgLock;
    engine::Handle<engine::Text> txtName;
    std::function<void(const PlayerMedalModel&)> OnClickMedal;
    PlayerMedalModel medalModel;

    void SetMedal(const PlayerMedalModel& model);
    void OnClick();
};

class PopupMedalInfo : public SingletonPopup<PopupMedalInfo> {
    ENGINE_METHODS(PopupMedalInfo, engine::Component, {"Hide", &PopupMedalInfo::HideInfo})
public:
    static constexpr const char* kPath = "Prefabs/UI/Home/PopupMedalInfo";
    static constexpr const char* kName = "PopupMedalInfo";

    engine::Handle<engine::Image> imgMedal;
    engine::Handle<engine::Text> txtName, txtDesc;

    static PopupMedalInfo* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    // The description and the picture; the name keeps the template's text.
    void Show(const PlayerMedalModel& model);
    void HideInfo() { Hide(); }
};

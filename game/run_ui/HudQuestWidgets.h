#pragma once
// Small heads-up pieces beside the run's bars: the game-over panel with its home and gear buttons, the
// hero-class badge, a row of stars, and one row of a run quest (its text and a check or cross mark)
// with the quest record it shows.
#include <memory>
#include <string>
#include <vector>

#include "data/OfferData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "hero/HeroClass.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

// What a run quest asks of the player; the record names it by the enumerator's text.
enum class InGameQuest : int {
    None = 0,
    complete = 1,
    HP = 2,
    time = 3,
    item = 4,
    nofall = 5,
    destroy = 6,
    class_assault = 7,
    class_tanker = 8,
    class_hitman = 9,
    class_sniper = 10,
    noshoot = 11
};

enum class QuestState : int { Able = 0, Finish = 1, Fail = 2 };

// One run quest: what it requires, how it reads, and its rewards on normal and hard.
struct ItemRewardModel {
    int m_RewardId = 0;
    int m_MissionId = 0;
    std::string m_RequirementType;
    float m_RequirementValue = 0;
    std::string m_RequirementDesc;
    OfferData reward_normal;
    OfferData reward_hard;

    ItemRewardModel Clone() const { return *this; }
    // The quest named exactly (letter case counts) by the requirement type; None when none is.
    InGameQuest GetQuest() const;
};

// The game-over panel: the title first, then its button row half a second later. One lives for the
// whole game.
class UIGameOver : public engine::Component {
public:
    ENGINE_METHODS(UIGameOver, engine::Component, {"ShowGameOverDialog", &UIGameOver::ShowGameOverDialog},
                   {"OnClickHome", &UIGameOver::OnClickHome}, {"LevelUpHero", &UIGameOver::LevelUpHero},
                   {"OnClickReplay", &UIGameOver::OnClickReplay}, {"GetBetterGear", &UIGameOver::GetBetterGear},
                   {"Crafting", &UIGameOver::Crafting})
    static constexpr const char* kTemplatePath = "Prefabs/UI/Missions/UIGameOver";
    static constexpr float kDialogDelay = 0.5f;
    static constexpr float kDialogScaleFrom = 3, kDialogScaleSeconds = 0.1f;

    static inline engine::Handle<UIGameOver> instance;
    engine::Handle<engine::Button> m_BtnHome, m_BtnReplay;
    engine::Handle<engine::GameObject> txtGameOver, layoutAction, btnCraft;

    // The kept instance, else the scene's, else one made from the template; nullptr without one.
    static UIGameOver* getInstance();
    void Awake() override;
    void OnDestroy() override;

    void Show();
    void ShowGameOverDialog();
    void Hide();
    void OnClickHome();
    void LevelUpHero();
    void OnClickReplay() { Hide(); }
    void GetBetterGear() { Hide(); }
    void Crafting() { Hide(); }
    void ShowInterstitialGameOver() {}
};

// A hero-class badge: the class's icon and its name in capitals, both tinted.
class UIHeroClass : public engine::Component {
public:
    static constexpr const char* kIconPath = "Images/IconClass/";

    HeroClass hero_class = HeroClass::None;
    engine::Handle<engine::Text> txtClass;
    engine::Handle<engine::Image> imgClass;

    void UpdateClass(HeroClass heroClass, engine::Color color);
    void SetAllClass(const std::string& text);
    // "ic_class_" and the class's name in lower case.
    static std::string IconName(HeroClass heroClass);
};

// A row of up to `m_MaxStar` stars.
class UIStar : public engine::Component {
public:
    int m_MaxStar = 5;
    int m_NumberStar = 1;
    engine::Handle<engine::GameObject> m_StarParent;
    std::vector<engine::Handle<engine::GameObject>> m_ListStar;

    void SetStar(int star, int maxStar);
    void Normalize();
    // Switches on the first `m_MaxStar` stars that exist; none is switched off.
    void UpdateUI();
};

// One row of a run quest: its text, and a check mark when finished or a cross when failed.
class StarInGame : public engine::Component {
public:
    ItemRewardModel m_QuestData;
    engine::Handle<engine::Toggle> m_ToggleStar;
    engine::Handle<engine::Text> m_LbQuest;
    engine::Handle<engine::GameObject> m_StarCheck, m_StarUnCheck;
    QuestState m_State = QuestState::Able;

    void Awake() override { m_State = QuestState::Able; }
    void SetQuestState(QuestState state);
    void SetQuestData(const ItemRewardModel& questData);
};

void RegisterHudQuestWidgets();

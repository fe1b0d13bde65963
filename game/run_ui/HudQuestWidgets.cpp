/*
 * Drives the game-over panel, the hero-class badge, the star row and the quest row, and registers
 * all four with the component registry. The panel is a single kept object whose Show and Hide are
 * paired through a delayed call by name: Show starts it, Hide cancels it. The badge, stars and
 * quest row hold plain state and push it to their labels, images and marks when told to. Their
 * widget handles are tested before use, so a part left unset is skipped.
 */
#include "run_ui/HudQuestWidgets.h"

#include <algorithm>

#include "app/MyUtils.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/MVGameLog.h"

// ---------------------------------------------------------------- run quest record

InGameQuest ItemRewardModel::GetQuest() const {
    // Searched from the top by exact text: "nofall" gives nofall, while "hp" matches no row and
    // falls through to None. A new enumerator needs its own row here, or its name reads as None.
    static const struct {
        const char* name;
        InGameQuest quest;
    } kQuests[] = {{"None", InGameQuest::None},
                   {"complete", InGameQuest::complete},
                   {"HP", InGameQuest::HP},
                   {"time", InGameQuest::time},
                   {"item", InGameQuest::item},
                   {"nofall", InGameQuest::nofall},
                   {"destroy", InGameQuest::destroy},
                   {"class_assault", InGameQuest::class_assault},
                   {"class_tanker", InGameQuest::class_tanker},
                   {"class_hitman", InGameQuest::class_hitman},
                   {"class_sniper", InGameQuest::class_sniper},
                   {"noshoot", InGameQuest::noshoot}};
    for (const auto& entry : kQuests)
        if (m_RequirementType == entry.name) return entry.quest;
    return InGameQuest::None;
}

// ---------------------------------------------------------------- game-over panel

UIGameOver* UIGameOver::getInstance() {
    if (instance) return instance.Get();
    // The search includes inactive objects, since a panel placed in the scene switched off may not
    // have run Awake and so not be registered yet.
    if (UIGameOver* found = engine::FindObjectOfType<UIGameOver>(true)) return found;
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(kTemplatePath);
    if (!prefab) {
        engine::LogError("game-over panel: no template at {}", kTemplatePath);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(prefab);
    return object ? object->GetComponent<UIGameOver>() : nullptr;
}

void UIGameOver::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    GetGameObject()->SetName("UIGameOver");
    engine::DontDestroyOnLoad(GetGameObject());
}

void UIGameOver::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; the test keeps it from clearing the
    // handle of the panel that stays.
    if (instance.Get() == this) instance = nullptr;
}

void UIGameOver::Show() {
    GetGameObject()->SetActive(true);
    if (txtGameOver) txtGameOver->SetActive(true);
    // The button row stays hidden while the title stands alone; the delayed call then swaps the
    // two.
    if (layoutAction) layoutAction->SetActive(false);
    Invoke("ShowGameOverDialog", kDialogDelay);
}

void UIGameOver::ShowGameOverDialog() {
    if (engine::GameObject* row = layoutAction.Get()) {
        row->SetActive(true);
        engine::Transform* t = row->GetTransform();
        const engine::Vec3 size = t->GetLocalScale();
        // The row's own scale is the end value and three times that the start: a row at scale 1
        // shrinks from 3 to 1 in 0.1 seconds.
        t->SetLocalScale(size * kDialogScaleFrom);
        engine::DOScale(*t, size, kDialogScaleSeconds)->SetUpdate(true);
    }
    if (txtGameOver) txtGameOver->SetActive(false);
}

void UIGameOver::Hide() {
    // Without this, a panel hidden within the first half second would still get its delayed swap
    // from title to buttons.
    CancelInvoke("ShowGameOverDialog");
    GetGameObject()->SetActive(false);
}

void UIGameOver::OnClickHome() {
    MVGameLog::LogScreen(SceneConfig::SCENE_STORY_MODE, SceneConfig::SCENE_HOME);
    SceneConfig::LoadScene(SceneConfig::SCENE_HOME, true);
    // The panel outlives scene loads, so it must be hidden here or it would stay over the home
    // scene.
    Hide();
}

void UIGameOver::LevelUpHero() {
    Hide();
    MVGameLog::LogScreen(SceneConfig::SCENE_STORY_MODE, SceneConfig::SCENE_EQUIPMENT);
    SceneConfig::LoadScene(SceneConfig::SCENE_EQUIPMENT, true);
}

// ---------------------------------------------------------------- hero-class badge

std::string UIHeroClass::IconName(HeroClass heroClass) {
    return "ic_class_" + MyUtils::ToLower(GameUtils::HeroClassName(heroClass));
}

void UIHeroClass::UpdateClass(HeroClass heroClass, engine::Color color) {
    hero_class = heroClass;
    // One name serves as both the image's key and the end of its path: a class called "Sniper"
    // gives "ic_class_sniper" under the icon folder.
    const std::string icon = IconName(heroClass);
    if (engine::Image* image = imgClass.Get()) {
        image->SetSprite(std::const_pointer_cast<engine::Sprite>(GameUtils::LoadImage(icon, kIconPath + icon)));
        image->SetColor(color);
    }
    if (engine::Text* label = txtClass.Get()) {
        label->SetText(MyUtils::ToUpper(GameUtils::HeroClassName(heroClass)));
        label->SetColor(color);
    }
}

// Shows the given text as it is, with the icon for all classes; the stored class and the tints
// stay as the last update left them.
void UIHeroClass::SetAllClass(const std::string& text) {
    if (engine::Text* label = txtClass.Get()) label->SetText(text);
    if (engine::Image* image = imgClass.Get())
        image->SetSprite(std::const_pointer_cast<engine::Sprite>(
            GameUtils::LoadImage("ic_class_all", std::string(kIconPath) + "ic_class_all")));
}

// ---------------------------------------------------------------- star row

void UIStar::SetStar(int star, int maxStar) {
    m_MaxStar = maxStar;
    // Only the upper end is capped: 7 of 5 becomes 5, but 0 or a negative number stays until
    // Normalize raises it to 1.
    m_NumberStar = std::min(star, maxStar);
}

void UIStar::Normalize() {
    // A maximum below 1 is handled apart because std::clamp needs its low bound not to exceed its
    // high one.
    if (m_MaxStar < 1) {
        m_NumberStar = 1;
        return;
    }
    m_NumberStar = std::clamp(m_NumberStar, 1, m_MaxStar);
}

void UIStar::UpdateUI() {
    // Bounded by the list as well, so a maximum of 5 with three stars in the list touches three
    // and never reads past the end.
    const int count = std::min<int>(m_MaxStar, static_cast<int>(m_ListStar.size()));
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* star = m_ListStar[i].Get()) star->SetActive(true);
}

// ---------------------------------------------------------------- run quest row

void StarInGame::SetQuestState(QuestState state) {
    m_State = state;
    // Finish turns on the toggle and the check, Fail the cross alone, and Able leaves all of them
    // off, so a row can go back to its open state.
    if (engine::Toggle* toggle = m_ToggleStar.Get()) toggle->SetIsOn(state == QuestState::Finish);
    if (m_StarCheck) m_StarCheck->SetActive(state == QuestState::Finish);
    if (m_StarUnCheck) m_StarUnCheck->SetActive(state == QuestState::Fail);
}

void StarInGame::SetQuestData(const ItemRewardModel& questData) {
    // The row keeps its own copy, so later changes to the caller's record do not reach it. The
    // state and marks are not touched.
    m_QuestData = questData.Clone();
    if (engine::Text* label = m_LbQuest.Get()) label->SetText(m_QuestData.m_RequirementDesc);
}

// Ties each component and field name to its member. The names are plain strings, so renaming a
// member does not rename its entry. The quest row's record and state are not registered; they are
// set at run time.
void RegisterHudQuestWidgets() {
    engine::RegisterComponent<UIGameOver>("UIGameOver")
        .Field("m_BtnHome", &UIGameOver::m_BtnHome)
        .Field("m_BtnReplay", &UIGameOver::m_BtnReplay)
        .Field("txtGameOver", &UIGameOver::txtGameOver)
        .Field("layoutAction", &UIGameOver::layoutAction)
        .Field("btnCraft", &UIGameOver::btnCraft);
    engine::RegisterComponent<UIHeroClass>("UIHeroClass")
        .Field("hero_class", &UIHeroClass::hero_class)
        .Field("txtClass", &UIHeroClass::txtClass)
        .Field("imgClass", &UIHeroClass::imgClass);
    engine::RegisterComponent<UIStar>("UIStar")
        .Field("m_MaxStar", &UIStar::m_MaxStar)
        .Field("m_NumberStar", &UIStar::m_NumberStar)
        .Field("m_StarParent", &UIStar::m_StarParent)
        .Field("m_ListStar", &UIStar::m_ListStar);
    engine::RegisterComponent<StarInGame>("StarInGame")
        .Field("m_ToggleStar", &StarInGame::m_ToggleStar)
        .Field("m_LbQuest", &StarInGame::m_LbQuest)
        .Field("m_StarCheck", &StarInGame::m_StarCheck)
        .Field("m_StarUnCheck", &StarInGame::m_StarUnCheck);
}

/*
 * Puts a hero's skeleton on an interface screen, or its portrait when no skeleton can be shown.
 * ShowHero loads the character template, reads the skeleton and skin from it, sets up the graphic
 * and starts the animations; each failure on the way ends in ShowPortrait. The tint is kept here
 * and applied again by both paths.
 */
#include "progression/heroes/HeroSkeletonView.h"

#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/HeroTables.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "hero/HeroModel.h"
#include "home/HubUi.h"

namespace {
// The skeleton file and skin of a character template: its "Skeleton" child's skeleton component.
bool SkeletonOfTemplate(const engine::ObjectTemplate& source, std::string& data, std::string& skin) {
    // Only direct children of the root are searched, and the first "SkeletonAnimation" component
    // found decides. If it names no skeleton data, the template counts as having none.
    for (const engine::TemplateNode& child : source.Root().children) {
        if (child.name != "Skeleton") continue;
        for (const engine::TemplateComponent& component : child.components) {
            if (!component.type || component.type->name != "SkeletonAnimation") continue;
            data = component.fields.value("skeletonData", std::string());
            skin = component.fields.value("initialSkin", std::string());
            return !data.empty();
        }
    }
    return false;
}

// PlayingAnimation returns a reference, so its "nothing playing" answer must be an object that
// outlives the call.
const std::string kNone;
}  // namespace

bool HeroSkeletonView::ShowPortrait(const HeroModel& hero) {
    // The names are cleared so that ShownSkeleton and ShownSkin do not report the previous hero.
    // The fixed false lets ShowHero return this call directly.
    m_Skeleton.clear();
    m_Skin.clear();
    hub::SetShown(skelGraphic, false);
    hub::SetShown(portrait, true);
    hub::SetSprite(portrait, hero.GetDefaultSprite());
    if (portrait) portrait->SetColor(m_Tint);
    return false;
}

bool HeroSkeletonView::ShowHero(const HeroModel& hero, const std::string& skinNameCode) {
    m_NameCode = hero.m_NameCode;
    GameUtils::HeroTemplate found = GameUtils::LoadPrefabHero(GameUtils::HeroClassName(hero.m_HeroClass), hero.m_NameCode,
                                                              hero.m_SkinNameCode, skinNameCode, true, "");
    std::string data, skin;
    if (!found.prefab || !SkeletonOfTemplate(*found.prefab, data, skin) || !skelGraphic) {
        engine::LogWarning("HeroSkeletonView: no character skeleton for {}; the portrait stands in", hero.m_NameCode);
        return ShowPortrait(hero);
    }
    // A skin row names the skeleton skin it wears, should its template not carry it.
    if (auto row = DBHelper::GetSkinByNameCode(skinNameCode); row && !row->skin_name.empty()) skin = row->skin_name;
    engine::anim::SkeletonGraphic* graphic = skelGraphic.Get();
    graphic->GetGameObject()->SetActive(true);
    // The skeleton is loaded again only when its path changes or the graphic is not valid; the
    // same hero in another skin just switches skin below.
    if (data != graphic->SkeletonDataPath() || !graphic->IsValid()) {
        graphic->SetSkeletonDataPath(data);
        graphic->SetInitialAnimation("");
        graphic->Initialize(true);
    }
    if (!graphic->IsValid()) return ShowPortrait(hero);
    // A missing skin, or one the skeleton refuses, falls back to "default".
    if (skin.empty() || !graphic->SetSkin(skin)) graphic->SetSkin("default");
    graphic->SetColor(m_Tint);
    hub::SetShown(portrait, false);
    m_Skeleton = data;
    m_Skin = skin.empty() ? "default" : skin;
    // Appear once, then dance on, as the hero object does when shown off.
    engine::anim::AnimationState* state = graphic->GetAnimationState();
    // The graphic may still carry the last hero's tracks and pose, so both are reset before new
    // animations are queued.
    state->ClearTracks();
    graphic->ResetToSetupPose();
    const bool appears = graphic->HasAnimation("w1_appear");
    const std::string loop = graphic->HasAnimation("w1_dance") ? "w1_dance" : "w1_idle";
    // The loop is queued behind the appear animation on the same track, so it starts when that one
    // ends. A skeleton without "w1_dance" loops "w1_idle".
    if (appears) {
        state->SetAnimation(0, "w1_appear", false);
        state->AddAnimation(0, loop, true, 0);
    } else {
        state->SetAnimation(0, loop, true);
    }
    graphic->UpdateNow();
    return true;
}

void HeroSkeletonView::SetTint(engine::Color color) {
    // Kept as well as applied, so a tint set before ShowHero still colours what is shown later.
    m_Tint = color;
    if (skelGraphic) skelGraphic->SetColor(color);
    if (portrait) portrait->SetColor(color);
}

const std::string& HeroSkeletonView::PlayingAnimation() const {
    if (!skelGraphic || !skelGraphic->IsValid()) return kNone;
    auto* graphic = const_cast<engine::anim::SkeletonGraphic*>(skelGraphic.Get());
    auto entry = graphic->GetAnimationState()->GetCurrent(0);
    return entry ? entry->AnimationName() : kNone;
}

/*
 * Draws a row of stars by deleting the old child objects and building new ones on each change.
 * There are two modes: a count, kept in num_star, and a list of flags, kept in values. Only the
 * flag mode reacts to clicks, which rewrite the flags and draw the row again.
 */
#include "home/ui_kit/Star.h"

#include <algorithm>
#include <string>

#include "app/MyUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

void Star::Start() {
    if (type == StartType::BoolArray) {
        DrawFlags();
    } else {
        ChangeStar(num_star);
    }
}

void Star::ChangeStar(const std::vector<bool>& stars) {
    type = StartType::BoolArray;
    // The number of flags sets the length of the row; max_star plays no part in this mode.
    values.assign(stars.begin(), stars.end());
    DrawFlags();
}

void Star::DrawFlags() {
    MyUtils::RemoveAllChildrenObject(GetTransform());
    for (size_t i = 0; i < values.size(); ++i) AddStarObject(static_cast<int>(i), values[i] != 0);
}

void Star::ChangeStar(int star) {
    // With max_star 5, a call with 7 stores 5 and draws 7 active stars. The inactive loop then has
    // nothing to add, and a later UpdateStar draws 5.
    num_star = std::min(star, max_star);
    MyUtils::RemoveAllChildrenObject(GetTransform());
    for (int i = 0; i < star; ++i) AddStarObject(i, true);
    if (HIDE_INACTIVE_STAR) return;
    for (int i = star; i < max_star; ++i) AddStarObject(i, false);
}

void Star::UpdateStar() {
    ChangeStar(num_star);
}

void Star::AddStarObject(int index, bool active) {
    // Names count from 1 while clicks use the index from 0, so Star_1 reports index 0.
    engine::GameObject* object = engine::GameObject::Create("Star_" + std::to_string(index + 1), GetTransform());
    object->SetLayer(GetGameObject()->GetLayer());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({kStarSize, kStarSize});
    object->GetTransform()->SetLocalScale({1, 1, 1});
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(LoadStarSprite(active));
    image->SetPreserveAspect(true);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    engine::Handle<Star> self(this);
    button->onClick.AddListener([self, index] {
        if (self) self->ClickStar(index);
    });
}

void Star::ClickStar(int index) {
    if (!userCanChange || type != StartType::BoolArray) return;
    // Clicking index 2 of five gives 1, 1, 1, 0, 0. The clicked star is always on afterwards, so a
    // click cannot clear the whole row.
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i) <= index ? 1 : 0;
    DrawFlags();
}

int Star::GetNumActive() const {
    // Counts the flags only. A row drawn from a count does not touch them, so its number is in
    // num_star instead.
    return static_cast<int>(std::count_if(values.begin(), values.end(), [](int v) { return v != 0; }));
}

std::shared_ptr<engine::Sprite> Star::LoadStarSprite(bool isActive) const {
    return isActive ? star_active : star_inactive;
}

#pragma once
// A row of stars: either a count out of a maximum, or one flag per star that the player may set by
// clicking a star (everything up to the clicked star turns on).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

enum class StartType { Normal = 0, BoolArray = 1 };

class Star : public engine::Component {
    ENGINE_METHODS(Star, engine::Component, {"UpdateStar", &Star::UpdateStar})
public:
    static constexpr float kStarSize = 30;

    int num_star = 0;
    int max_star = 5;
    StartType type = StartType::Normal;
    std::vector<int> values = std::vector<int>(5, 0);  // one flag per star (0 or 1)
    bool userCanChange = true;
    std::shared_ptr<engine::Sprite> star_active;
    std::shared_ptr<engine::Sprite> star_inactive;
    bool HIDE_INACTIVE_STAR = false;

    void Start() override;

    void ChangeStar(const std::vector<bool>& stars);
    // Stores at most max_star, but draws `star` active stars whatever the maximum.
    void ChangeStar(int star);
    void UpdateStar();
    void ClickStar(int index);
    int GetNumActive() const;
    std::shared_ptr<engine::Sprite> LoadStarSprite(bool isActive) const;

private:
    void DrawFlags();
    void AddStarObject(int index, bool active);
};

/*
 * Turns a chest type into skeleton animation names and plays the idle loop or the opening on track
 * 0. ShowAnim and ShowOpenAnim both go through Prepare, which stores the type, activates the
 * object and returns the animation state, or null after setting a still picture instead. The
 * opening ends in HandleEvent on either route: from the skeleton's event listener, or from a timed
 * coroutine when the animation cannot be played.
 */
#include "economy/ChestAnimation.h"

#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace {
// Types not named here, "ChestWood" and "craft" among them, give 1, so "ChestGold" idles with
// "idle_chest_3" and "craft" with "idle_chest_1".
int ChestNumber(const std::string& chestType) {
    if (chestType == "ChestIron") return 2;
    if (chestType == "ChestGold") return 3;
    if (chestType == "ChestPremium") return 4;
    return 1;
}
}  // namespace

std::string ChestAnimation::IdleAnim(const std::string& chestType) {
    return "idle_chest_" + std::to_string(ChestNumber(chestType));
}

std::string ChestAnimation::OpenAnim(const std::string& chestType) {
    if (chestType == "craft") return "open_craft";
    return "open_chest_" + std::to_string(ChestNumber(chestType));
}

engine::anim::SkeletonGraphic* ChestAnimation::Graphic() {
    return skeleton ? skeleton.Get() : GetGameObject()->GetComponent<engine::anim::SkeletonGraphic>();
}

// Null tells the caller that no skeleton can play; the object is active in both cases.
engine::anim::AnimationState* ChestAnimation::Prepare(const std::string& chestType) {
    m_ChestType = chestType;
    GetGameObject()->SetActive(true);
    engine::anim::SkeletonGraphic* graphic = Graphic();
    if (!graphic || !graphic->Initialize()) {
        // The still picture of the type ("craft" keeps the picture shown).
        auto* picture = GetGameObject()->GetComponent<engine::Image>();
        // A picture that fails to load leaves the present sprite in place.
        if (picture && chestType != "craft")
            if (auto sprite = GameUtils::LoadImage(chestType, kPicturePath + chestType))
                picture->SetSprite(std::const_pointer_cast<engine::Sprite>(sprite));
        return nullptr;
    }
    return graphic->GetAnimationState();
}

void ChestAnimation::ShowAnim(const std::string& chestType) {
    engine::anim::AnimationState* state = Prepare(chestType);
    std::string idle = IdleAnim(chestType);
    if (state && state->Data().HasAnimation(idle)) state->SetAnimation(0, idle, true);
}

void ChestAnimation::ShowOpenAnim(const std::string& chestType, ItemRarity rarity) {
    m_Rarity = rarity;
    engine::anim::AnimationState* state = Prepare(chestType);
    std::string open = OpenAnim(chestType);
    // A skeleton lacking this opening takes the timed route too, so the reveal does not depend on
    // the animation being there.
    if (!state || !state->Data().HasAnimation(open)) {
        StartCoroutine(OpenWithoutSkeleton());
        return;
    }
    // The listener holds a handle instead of a bare pointer and tests it before each use.
    engine::Handle<ChestAnimation> self(this);
    state->AddEventListener([self](engine::anim::TrackEntry&, const engine::anim::Event& event) {
        if (self) self->HandleEvent(event.name);
    });
    state->SetAnimation(0, open, false);
}

engine::Routine ChestAnimation::OpenWithoutSkeleton() {
    co_await engine::WaitForSecondsRealtime(kStillOpenSeconds);
    HandleEvent(eventName);
}

void ChestAnimation::HandleEvent(const std::string& name) {
    if (name == eventName && OnAnimEvent) OnAnimEvent();
}

// Fades the skeleton graphic alone; a still picture keeps its alpha.
void ChestAnimation::ChangeAlpha(float alpha) {
    if (engine::anim::SkeletonGraphic* graphic = Graphic()) {
        engine::Color color = graphic->GetColor();
        color.a = alpha;
        graphic->SetColor(color);
    }
}

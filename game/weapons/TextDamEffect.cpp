/*
 * Takes floating numbers and short messages from the object pool and steps their animation by
 * hand. The Spawn overloads that read the setting pass on to those with a template, which call
 * TakeFrom and then Show. TakeFrom clears what an earlier use left, so it must come before Show,
 * which sets colour and text and ends in ApplyShowTween. From there Update alone moves the number
 * through hold, drift and wait on one clock, then returns it to the pool.
 */
#include "weapons/TextDamEffect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>

#include "app/GameSetting.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "run/GameDataManager.h"

namespace {
constexpr float kSkillSize = 2.5f, kCritSize = 2.0f, kPvPSize = 0.75f;
constexpr float kSkillHold = 0.6f, kHold = 0.25f, kQuickHitTime = 0.8f;
constexpr float kMinMove = 0.4f, kMaxMove = 0.6f, kMinDrift = 1.5f, kMaxDrift = 2.5f;

float Uniform(float a, float b) {
    std::uniform_real_distribution<float> draw(a, b);
    // Each draw advances the generator that GameUtils hands out, so adding or removing a call here
    // changes what its later users get.
    return draw(GameUtils::Random());
}

// A point inside the unit circle, uniformly.
engine::Vec2 InsideUnitCircle() {
    const float angle = Uniform(0, 2 * engine::kPi);
    // The square root spreads the points evenly over the area: a draw of 0.25 gives radius 0.5,
    // and the inner half-radius disc is a quarter of the circle. Without it the points would crowd
    // at the centre.
    const float radius = std::sqrt(Uniform(0, 1));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// Fast at first, then slowing: halfway through the time (0.5) the move is already 0.75 done.
float EaseOutQuad(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

bool TextDamEffect::SettingOn() {
    GameSetting* setting = GameSetting::getInstance();
    // No settings object counts as switched off.
    return setting && setting->SHOW_TEXT_DAM;
}

TextDamEffect* TextDamEffect::Spawn(float x, float y, float z, int dam, bool isCrit, bool isSkill, float deltaHitTime) {
    if (!SettingOn() || dam == 0) return nullptr;
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    return Spawn(prefabs ? prefabs->m_PrefTextDam : nullptr, x, y, z, dam, isCrit, isSkill, deltaHitTime);
}

TextDamEffect* TextDamEffect::Spawn(float x, float y, float z, int dam, bool isCrit, bool isSkill) {
    // A hit time of 1 is above kQuickHitTime, so the number keeps its full hold.
    return Spawn(x, y, z, dam, isCrit, isSkill, 1);
}

TextDamEffect* TextDamEffect::Spawn(float x, float y, float z, const std::string& msg, bool isCrit, bool isSkill) {
    if (!SettingOn() || msg.empty()) return nullptr;
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    return Spawn(prefabs ? prefabs->m_PrefTextDam : nullptr, x, y, z, msg, isCrit, isSkill, 1);
}

TextDamEffect* TextDamEffect::Spawn(const TemplatePtr& prefab, float x, float y, float z, int dam, bool isCrit,
                                    bool isSkill, float deltaHitTime) {
    if (dam == 0) return nullptr;
    TextDamEffect* number = TakeFrom(prefab, x, y, z);
    if (number) number->Show(dam, isCrit, isSkill, deltaHitTime);
    return number;
}

TextDamEffect* TextDamEffect::Spawn(const TemplatePtr& prefab, float x, float y, float z, const std::string& msg,
                                    bool isCrit, bool isSkill, float deltaHitTime) {
    if (msg.empty()) return nullptr;
    TextDamEffect* number = TakeFrom(prefab, x, y, z);
    if (number) number->Show(msg, isCrit, isSkill, deltaHitTime);
    return number;
}

// Null when there is no template, the pool gives nothing or the object lacks this component; in
// the last case the object goes back so that it isn't lost to the pool.
TextDamEffect* TextDamEffect::TakeFrom(const TemplatePtr& prefab, float x, float y, float z) {
    if (!prefab) return nullptr;
    const engine::Vec3 at{x, y, z};
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, at);
    if (!object) return nullptr;
    TextDamEffect* number = object->GetComponent<TextDamEffect>();
    if (!number) {
        engine::LogError("damage-number template {} has no TextDamEffect", object->GetName());
        engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    number->ResetData();
    object->GetTransform()->SetPosition(at + RandomOffset());
    return number;
}

engine::Vec3 TextDamEffect::RandomOffset() {
    engine::Vec2 p = InsideUnitCircle() * kRadiusOffset;
    // The clamp flattens the circle: a y of 0.8 becomes 0.3 and -0.5 becomes 0, so about half of
    // the numbers start exactly level with the spawn point and differ only sideways.
    return {p.x, std::clamp(p.y, 0.0f, kMaxOffsetY), 0};
}

engine::GameObject* TextDamEffect::GetTextDamParent() {
    if (!m_TextDamParent) m_TextDamParent = engine::GameObject::Create("TextDam");
    return m_TextDamParent.Get();
}

void TextDamEffect::Awake() {
    if (!m_LbDam) m_LbDam = GetGameObject()->GetComponentInChildren<engine::TextMesh>(true);
}

void TextDamEffect::SetLabelColor(engine::Color color) {
    if (m_LbDam) m_LbDam->SetColor(color);
}

void TextDamEffect::ResetData() {
    // Only the alpha is restored here; the colour itself is still the last one shown until Show
    // picks another.
    m_ColorText.a = 1;
    SetLabelColor(m_ColorText);
    m_Scale = 1;
    m_Phase = Phase::Idle;  // every running animation of the number stops
    m_Clock = 0;
    m_Fading = false;
}

// The sign picks the meaning: above zero is a gain and takes the buff colour even for a crit or
// skill, though those flags still set size and hold. The label drops the sign, so -250 with isCrit
// reads "250" in m_ColorCrit.
void TextDamEffect::Show(int dam, bool isCrit, bool isSkill, float deltaHitTime) {
    if (m_LbDam) m_LbDam->SetSortingOrder(kSortingOrder);
    if (dam > 0)
        m_ColorText = m_ColorBuff;
    else
        m_ColorText = isSkill ? m_ColorSkill : isCrit ? m_ColorCrit : m_ColorDam;
    m_ColorText.a = 1;
    SetLabelColor(m_ColorText);
    if (m_LbDam) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, std::abs(dam)).ptr;
        m_LbDam->SetText(std::string(digits, end));
    }
    ApplyShowTween(isCrit, isSkill, deltaHitTime);
}

void TextDamEffect::Show(const std::string& msg, bool isCrit, bool isSkill, float deltaHitTime) {
    if (m_LbDam) m_LbDam->SetSortingOrder(kSortingOrder);
    // Messages are white whatever the flags; isCrit and isSkill change only their size and hold.
    m_ColorText = engine::Color{1, 1, 1, 1};
    SetLabelColor(m_ColorText);
    if (m_LbDam) m_LbDam->SetText(msg);
    ApplyShowTween(isCrit, isSkill, deltaHitTime);
}

// Stops fade and drift where they are and leaves the label as it looks now; the number goes back
// to the pool kReturnSeconds later.
void TextDamEffect::Hide() {
    m_Phase = Phase::WaitReturn;
    m_Fading = false;
    m_Clock = 0;
    m_ReturnAt = kReturnSeconds;
}

void TextDamEffect::ApplyShowTween(bool isCrit, bool isSkill, float deltaHitTime) {
    // Skill wins over crit when both are set. In PvP a skill number comes to 2.5 * 0.75 = 1.875.
    m_Scale = isSkill ? kSkillSize : isCrit ? kCritSize : 1.0f;
    if (GameDataManager::IsPvP()) m_Scale *= kPvPSize;
    GetTransform()->SetLocalScale({m_Scale, m_Scale, m_Scale});
    m_HoldTime = isSkill ? kSkillHold : kHold;
    // A skill hit with deltaHitTime 0.5 holds 0.6 * 0.5 = 0.3 s; from 0.8 upwards the hold is not
    // shortened.
    if (deltaHitTime < kQuickHitTime) m_HoldTime *= deltaHitTime;  // quick hits stay less long
    m_FadeFrom = m_ColorText;
    m_FadeTo = m_ColorText;
    m_FadeTo.a = 0;
    m_Phase = Phase::Hold;
    m_Clock = 0;
}

void TextDamEffect::Update() {
    if (m_Phase == Phase::Idle) return;
    m_Clock += engine::Time::deltaTime();
    if (m_Phase == Phase::Hold) {
        if (m_Clock < m_HoldTime) return;
        // The overrun is carried into the drift, so its timing doesn't depend on the frame rate: a
        // clock of 0.27 after a 0.25 hold starts the drift at 0.02.
        m_Clock -= m_HoldTime;
        // Read now rather than at spawn, so a number moved during its hold drifts from where it
        // really is.
        m_MoveFrom = GetTransform()->GetPosition();
        engine::Vec2 drift = InsideUnitCircle() * Uniform(kMinDrift, kMaxDrift);
        m_Drift = {drift.x, std::fabs(drift.y), 0};  // upwards or level, never down
        m_MoveSeconds = Uniform(kMinMove, kMaxMove);
        m_ReturnAt = m_MoveSeconds + kReturnSeconds;  // back to the pool 3 s after the drift ends
        m_Fading = true;
        m_Phase = Phase::Drift;
    }
    // The fade and the drift start together; the clock now counts from their start.
    if (m_Fading) {
        const float faded = std::min(1.0f, m_Clock / kFadeSeconds);
        SetLabelColor(engine::Color::Lerp(m_FadeFrom, m_FadeTo, faded));
        // Faded out: the label keeps this colour for the seconds until the pool takes the number back.
        if (faded >= 1) m_Fading = false;
    }
    if (m_Phase == Phase::Drift) {
        const float move = std::min(1.0f, m_Clock / m_MoveSeconds);
        GetTransform()->SetPosition(m_MoveFrom + m_Drift * EaseOutQuad(move));
        if (move < 1) return;
        m_Phase = Phase::WaitReturn;
    }
    if (m_Clock < m_ReturnAt) return;
    // Idle is set before the return, so Update does nothing more with a number that is back in the
    // pool.
    m_Phase = Phase::Idle;
    engine::ObjectPool::Instance().Return(GetGameObject());
}

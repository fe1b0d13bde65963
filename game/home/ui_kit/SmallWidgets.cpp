/*
 * Implements small widgets that turn plain values into what the player sees, and clicks into
 * events or stored settings. Most setters test their handle first, so a template may leave out a
 * label or an image and the rest still works. ToggleSetting is the one widget here that writes
 * data back: it reads its preference at Start, then saves on each change. The two rounding classes
 * share one helper, and ItemRewardStat takes its percent text from FloatValueRound.
 */
#include "home/ui_kit/SmallWidgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/platform/PreferenceStore.h"
#include "progression/EquipmentStat.h"

namespace {
// Image::SetSprite gets a non-const pointer, while GameUtils hands out its own pointer type. The
// cast makes no copy: the result shares ownership of the very same sprite, so changing it would
// change it for all its holders.
std::shared_ptr<engine::Sprite> MutableShared(const GameUtils::SpritePtr& sprite) {
    return std::const_pointer_cast<engine::Sprite>(sprite);
}

// Shifts the wanted decimals in front of the point, rounds to a whole number and shifts back. With
// 0 decimals the scale is 1, so 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;  // the default rounding mode sends halves to even
}
}  // namespace

// --- FillBar -----------------------------------------------------------------------------------------

void FillBar::SetFill(float fill) {
    if (slider) slider->SetValue(fill);
}

void FillBar::SetValue(int current, int max) {
    SetValue(current, max, std::to_string(current) + "/" + std::to_string(max) + suffix);
}

void FillBar::SetValue(int current, int max, const std::string& text) {
    // The casts matter: 3 / 4 as ints would be 0, not 0.75. The test keeps a max of 0 out of the
    // division. Nothing is clamped here, so 12 of 10 reaches the slider as 1.2.
    SetFill(max <= 0 ? 1.0f : static_cast<float>(current) / static_cast<float>(max));
    if (displayText) displayText->SetText(text);
}

void FillBar::SetValue(float current, float max, const std::string& text) {
    // Testing for max > 0 also sends a NaN maximum to the full bar, since that comparison is then
    // false.
    SetFill(max > 0 ? current / max : 1.0f);
    if (displayText) displayText->SetText(text);
}

void FillBar::setFillColor(engine::Color color) {
    if (imgBar) imgBar->SetColor(color);
}

// --- buttons -----------------------------------------------------------------------------------------

void ActionButton::SetAction(const std::string& actionWord, const std::string& label) {
    action = actionWord;
    if (txtLabel) txtLabel->SetText(label);
}

void ActionButton::OnClick() {
    if (action.empty()) return;
    // Listeners added in code run before the calls bound on the template. The word is read again
    // for the second step, so a listener that calls SetAction changes what the bound calls
    // receive.
    buttonAction.Invoke(action);
    engine::InvokePersistentCalls(m_OnActionTargets, m_OnActionMethods, std::any(action));
}

void NamedButton::Show(const std::vector<std::string>& names, const std::vector<NamedButton*>& buttons) {
    for (NamedButton* button : buttons) {
        if (!button) continue;
        // Several buttons with the same name are shown or hidden together, and an empty list of
        // names hides them all.
        const bool listed = std::find(names.begin(), names.end(), button->name) != names.end();
        button->GetGameObject()->SetActive(listed);
    }
}

// --- Avatar and locks --------------------------------------------------------------------------------

void Avatar::LoadAvatar(const std::string& url) {
    if (remoteImage) remoteImage->LoadImageFromURL(url, 0, nullptr);
}

void Avatar::LoadDefault() {
    if (image) image->SetSprite(MutableShared(GameUtils::LoadImage("Icon", "Images/Icon/Icon")));
}

void Avatar::SetMedal(int /*medalId*/) {
    if (medal) medal->GetGameObject()->SetActive(false);
}

void LockButton::ShowLock(bool isLock) {
    if (lockImg) lockImg->SetActive(isLock);
}

void LevelLock::Start() {
    auto gameData = DBHelper::GetGameData();
    // Missing game data counts as level 0, which keeps the lock on for any unlock level above 0.
    // Reaching the level exactly opens it: with level_unlock 5, level 4 is locked and level 5 is
    // not. This is checked only once, at Start.
    const int level = gameData ? gameData->level : 0;
    if (iconLock) iconLock->SetActive(level < level_unlock);
}

// --- ItemRewardStat ----------------------------------------------------------------------------------

void ItemRewardStat::SetStat(const std::string& name_code, float value) {
    if (imgIcon) imgIcon->SetSprite(MutableShared(GameUtils::LoadImage(name_code, kBoostPath + name_code)));
    const auto stat = EquipmentStat::ParseStatType(name_code);
    // A value of 5 for energy_add reads "+5", while 0.25 for another stat reads "+25%".
    const std::string text = stat == ItemStatType::energy_add ? "+" + fmt::format("{:.7g}", value)
                                                              : "+" + FloatValueRound::percentValue(value);
    if (txtStat) txtStat->SetText(text);
}

// --- ToggleSetting -----------------------------------------------------------------------------------

void ToggleSetting::Start() {
    if (prefKey.empty() || !toggle) return;
    const bool stored = engine::PreferenceStore::Instance().GetInt(prefKey, defaultValue) > 0;
    // The inequality works as an exclusive or: a stored 1 with isReverse set shows the toggle off.
    // Setting it without notification keeps this first load from being handled as a change by the
    // player.
    toggle->SetIsOnWithoutNotify(stored != isReverse);
    engine::Handle<ToggleSetting> self(this);
    // The listener holds a handle instead of a raw this, so a change that arrives after the
    // component is gone does nothing.
    m_ListenerId = toggle->onValueChanged.AddListener([self](bool isOn) {
        if (self) self->OnToggleChanged(isOn);
    });
}

void ToggleSetting::OnDestroy() {
    // The id is still -1 when Start left early, and then there is no listener to remove.
    if (m_ListenerId >= 0 && toggle) toggle->onValueChanged.RemoveListener(m_ListenerId);
}

void ToggleSetting::OnToggleChanged(bool isOn) {
    if (prefKey.empty()) return;
    SimpleLog::Log("Setting", prefKey, isOn);
    auto& store = engine::PreferenceStore::Instance();
    // The inverse of the mapping in Start: with isReverse set, switching on stores 0, which Start
    // later reads back as on.
    store.SetInt(prefKey, isOn != isReverse ? 1 : 0);
    store.Save();
}

// --- number helpers ----------------------------------------------------------------------------------

double FloatValueRound::roundValue(float f, int num) {
    return RoundHalfEven(static_cast<double>(f), num);
}

std::string FloatValueRound::percentValue(float f) {
    const float percent = f * 100.0f;
    return fmt::format("{:.7g}", percent) + "%";
}

double DoubleValueRound::roundValue(double f, int num) {
    return RoundHalfEven(f, num);
}

std::string DoubleValueRound::percentValue(double f) {
    return fmt::format("{:.15g}", f * 100.0) + "%";
}

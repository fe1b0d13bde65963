#pragma once
// The shared toolbox: period keys (time frames), duration texts, hashes, number and time formats, colours,
// player-data readers, small vector helpers and the formulas stored as configuration text.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Expression.h"

class DBGameData;

// The "mm:ss" of a clock that is shown every frame: formatted again only when the whole second it
// shows changes, as ConvertSecondsToTime would give it.
class ClockText {
public:
    const std::string& Of(double seconds);

private:
    long long m_Whole = -1;
    std::string m_Text;
};

// One period of a day (or of the hours since 2000): [start, end], its index and its key text.
struct TimeFrame {
    engine::DateTime start;
    engine::DateTime end;
    int index = 0;
    std::string key;
};

// A formula compiled against an ordered list of variable names.
using CompiledFormula = std::shared_ptr<const engine::Expression>;

namespace engine {
class RectTransform;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class MyUtils {
public:
    static constexpr engine::Vec2 s_Center{0.5f, 0.5f};

    // --- time frames and time values ---
    static TimeFrame GetTimeFrame(int hourInterval, const engine::DateTime& time);
    static std::string GetTimeFrameNow(int hourInterval);
    static std::string GetTimeFrameStr(int hourInterval, const engine::DateTime& time);
    static TimeFrame GetTimeFrameHoursSince2000(int hoursInterval, const engine::DateTime& time);
    static double GetCurrentTimeInSeconds();
    static double GetCurrentTimeInMilliseconds();
    static engine::DateTime UnixTimeStampToDateTime(double milliseconds);
    // "1.5h" gives 90, "2d" 2880, "30m" 30; an empty text, another unit or a bad number gives 0.
    static int ParseTime(std::string_view text);
    static std::string ConvertSecondsToTime(double seconds);
    // The whole seconds ConvertSecondsToTime shows for `seconds`.
    static long long WholeSecondsShown(double seconds);

    // --- hashes of the UTF-8 bytes, lower-case hex ---
    static std::string Md5Sum(std::string_view text);
    static std::string SHA256Sum(std::string_view text);

    // --- display formats ---
    static std::string FormatTimeMinutes(int minutes);
    static std::string FormatTimeSeconds(int seconds);
    static std::string FormatTimeDayOrHour(int minutes);
    static std::string GetPriceColorCode(bool canPay);
    static engine::Color GetPriceColor(bool canPay);
    static std::string FormatPriceColor(int value, bool canPay);
    static std::string FormatPriceColor(std::string_view value, bool canPay);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" (the "#" may be left out) or a colour name; black when unreadable.
    static engine::Color ParseColor(std::string_view html);
    static std::optional<engine::Color> TryParseHtmlColor(std::string_view html);
    static double ConvertBytesToMb(int64_t bytes);

    // --- player data ---
    static int GetMaterial(const DBGameData* gameData, const std::string& nameCode);
    static int GetElement(const DBGameData* gameData, int element);

    // --- geometry ---
    static float LookToTarget2D(engine::Vec2 direction, float percent);  // degrees about the view axis
    static float LookToTarget2DRadians(float radians, float percent);
    static float LookToTarget2D(engine::Vec2 direction, float turnRate, float currentDegrees,
                                float deltaTime);
    static engine::Vec2 RotateVector2(engine::Vec2 v, float degrees);
    static engine::Vec2 Bezier(float t, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3);

    // Shuffles in place: each position swaps with a position drawn from the whole list.
    template <typename T, typename Rng>
    static void MixRandom(std::vector<T>& list, Rng& rng) {
        if (list.empty()) return;
        std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
        for (size_t i = 0; i < list.size(); ++i) std::swap(list[i], list[pick(rng)]);
    }

    // ASCII case changes for labels, keys and file names; other bytes (UTF-8 included) pass through.
    static std::string ToUpper(std::string text);
    static std::string ToLower(std::string text);

    // --- files and platform ---
    // The game's code of the system language, lower case ("vn" for Vietnamese, "cn" for Chinese, "iw"
    // for Hebrew, ...); "en" for a language outside the game's list.
    static std::string GetLanguageCode();
    // The same for a two-letter system language (ISO 639-1, as the platform reports it).
    static std::string LanguageCodeOf(const std::string& systemLanguage);
    static std::optional<std::string> ReadStringFromFile(const std::string& folder, const std::string& file);
    static std::string GetCurrentRuntimePlatform() { return "android"; }
    static int GetAndroidVersionCode();
    static bool CheckInternet();

    // Index of `text` among `names` (letter case ignored unless caseSensitive); 0 when it names none.
    static int ParseEnum(std::string_view text, std::span<const char* const> names,
                         bool caseSensitive = false);

    // --- formulas ---
    // Compiles with one variable and logs "Func: " + text. Throws engine::ExpressionError.
    static CompiledFormula ParseFunc(const std::string& text, const std::string& variable);
    static CompiledFormula ParseFunc(const std::string& text, const std::vector<std::string>& variables);
    static CompiledFormula ParseConfigFunc(const std::string& configName, const std::string& defaultText,
                                           const std::vector<std::string>& variables);
    // "player_level_up_func" of player_level, compiled on first use.
    static CompiledFormula fnExpRequire();
    // "calc_stats_func" of base_stat, level, evolve; LoadFunc runs first when it is not compiled yet.
    static CompiledFormula GetStatsFunc();
    // Recompiles both cached formulas from the game configuration.
    static void LoadFunc();
    static void ResetFormulasForTests();

    // --- scene and UI helpers (main thread) ---
    // Where the main camera's ray through a screen point meets the plane z; the point itself without one.
    static engine::Vec3 GetWorldPosition(engine::Vec2 screenPoint, float z);
    // Puts `origin` exactly over `target`: pivot, position, rotation, scale and size, centre anchors.
    static void FitTo(engine::RectTransform* origin, engine::RectTransform* target);
    // Copies anchors, anchored position, size and local scale from `source` onto `target`.
    static void CloneRectTransform(engine::RectTransform* target, engine::RectTransform* source);
    // The centre of the rect's world corners, divided by its canvas's scale factor when it has a canvas.
    static engine::Vec2 GetLocalPosFromRectTransform(engine::RectTransform* rect);
    // The rect on screen, y measured from the top.
    static engine::Rect RectTransformToScreenSpace(engine::RectTransform* rect);
    // The first object named `name` at or below `root`, inactive ones included; nullptr when none.
    static engine::GameObject* FindChildByName(engine::Transform* root, const std::string& name);
    // Destroys every active object below `parent` (not `parent` itself).
    static void RemoveAllChildrenObject(engine::Transform* parent);
    // Destroys the active objects carrying a T below `parent`, or anywhere when `parent` is null.
    template <typename T>
    static void RemoveAllChildrenObject(engine::Transform* parent);
    // Shows or hides the child "icon_notice" of `obj`, when it has one.
    static void ShowNoticeOnObject(engine::GameObject* obj, bool show);
    // Whether the skeleton has an animation `name`; warns "Anim not found: " + name when not.
    static bool CheckExistAnim(engine::anim::SkeletonAnimation* skeleton, const std::string& name);

    static constexpr const char* kDefaultExpFunc = "500+(player_level-1)*10";
    static constexpr const char* kDefaultStatsFunc = "base_stat*1.07^(level-1)*(1+(evolve-1)*0.09)";
};

template <typename T>
std::vector<T> TakeLast(const std::vector<T>& items, size_t n) {
    if (n >= items.size()) return items;
    return std::vector<T>(items.end() - static_cast<std::ptrdiff_t>(n), items.end());
}

namespace AbbrevationUtils {
// 150000 gives "150K", 2500000 "2M", -150000 "-150K"; below 100000 the plain number.
std::string AbbreviateNumber(double number);
}  // namespace AbbrevationUtils

namespace CurrencyCodeMapper {
// The symbol of an ISO 4217 code ("USD" gives "$"), empty when unknown.
std::string GetSymbol(std::string_view isoCode);
}  // namespace CurrencyCodeMapper

template <typename T>
void MyUtils::RemoveAllChildrenObject(engine::Transform* parent) {
    std::vector<T*> found =
        parent ? parent->GetGameObject()->GetComponentsInChildren<T>() : engine::FindObjectsOfType<T>();
    for (T* component : found) {
        engine::GameObject* object = component->GetGameObject();
        if (parent && object == parent->GetGameObject()) continue;
        engine::Destroy(object);
    }
}

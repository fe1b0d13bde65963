#pragma once
// Connection points between the repository and subsystems built beside it. Each has a safe default so the
// repository works alone; the owning subsystem installs the real one at start-up.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/ConnectionPoint.h"

class DBGameData;
class LogParams;
class DBPlayerHero;

namespace DataEvents {

// A currency of the game data changed ("gold", "ruby", "bp_token"); the event bus posts "OnUpdateMoney".
engine::ConnectionPoint<void(const std::string& currency, const DBGameData& data)>& OnCurrencyChanged();

// --- caches built from the repository's rows (the owned heroes' models; default: none is kept) ---
// An owned-hero row was written: the model built from it is refreshed.
engine::ConnectionPoint<void(const DBPlayerHero& row)>& PlayerHeroWritten();
// The owned-hero rows were replaced as a whole: the models of the old rows are dropped.
engine::ConnectionPoint<void()>& PlayerHeroesReplaced();
// The repository's cache was dropped (a clear or a reset): every cache built from its rows is dropped too.
engine::ConnectionPoint<void()>& CacheCleared();

// Remote-configuration integer of a key, or the given default while remote configuration is absent.
engine::ConnectionPoint<int(const std::string& key, int defaultValue)>& RemoteConfigInt();

// Remote-configuration text of a key, or the given default while remote configuration is absent.
engine::ConnectionPoint<std::string(const std::string& key, const std::string& defaultValue)>& RemoteConfigString();

// Summed current power of the owned heroes and the best single power. Default: (0, 0).
engine::ConnectionPoint<std::pair<float, float>()>& HeroTotalPower();

// --- analytics (default: nothing is reported) ---
// The game data was saved: the user segment is checked against it.
engine::ConnectionPoint<void(DBGameData& data)>& GameDataSaved();
// A currency changed: `params` is the "asset_change" event (sent on the analytics worker when
// `viaWorker`), `currency` the changed one, and the parameters are written to the log when `logParams`.
engine::ConnectionPoint<void(const DBGameData& data, const std::string& currency, const LogParams& params,
                             bool viaWorker, bool logParams)>&
AssetChanged();
// An analytics user property ("gold_spent", "ruby_spent").
engine::ConnectionPoint<void(const std::string& key, const std::string& value)>& UserPropertyChanged();

// --- live operations ---
// Draws a new daily task set of the battle-pass season into the game data. Default: none is drawn.
engine::ConnectionPoint<void(int season)>& ResetBattlePassDailyTasks();
// The best world the player has reached (the user data). Default: 0.
engine::ConnectionPoint<int()>& BestWorld();

// --- the app's preferences and helpers ---
// The player's language code. Default: "en".
engine::ConnectionPoint<std::string()>& LanguageCode();
// The chosen hero's player-hero id, and saving a new choice. Default: none, and nothing is saved.
engine::ConnectionPoint<std::string()>& ChosenHeroId();
engine::ConnectionPoint<void(const std::string& playerHeroId)>& SaveChosenHeroId();
// The highest world open in this build. Default: no limit.
engine::ConnectionPoint<int()>& MaxWorldAvailable();
// Tuning values: the lucky-stat range of an equipment roll (default 0.5 to 1) and the best world that
// opens the endless mode (default 8).
engine::ConnectionPoint<std::pair<float, float>()>& LuckyStatRange();
// A lucky stat drawn for a new equipped-slots row. Default: 1 (no luck either way).
engine::ConnectionPoint<float()>& RandomLuckyStat();
engine::ConnectionPoint<int()>& EndlessUnlockWorld();

}  // namespace DataEvents

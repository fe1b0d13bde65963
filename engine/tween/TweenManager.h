#pragma once
// The one tween manager: owns every running tween and advances them once per frame.
//
// Callbacks may create and kill tweens while the manager updates: new tweens are queued and join the
// list after the update (they first move on the next one), killed ones are only marked and removed
// after it, so the list never changes while it is being walked. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Instance();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Called by the frame loop once per frame. Tweens that ignore the time scale use `unscaledDelta`;
    // both are multiplied by `timeScale`.
    void Update(float scaledDelta, float unscaledDelta);

    // Kill the tweens with this id (not those nested in a sequence); answer how many.
    int Kill(int id, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    // Kill every tween whose target, or the target of a tween nested in it, is `key`: a sequence
    // that animates an object stops with it.
    int KillTarget(const void* key, bool complete = false);
    int KillAll(bool complete = false);
    // Pause every playing tween / resume every paused one; answer how many changed.
    int PauseAll();
    int PlayAll();

    // Whether an active tween has this id / this target (nested tweens count for the target).
    bool IsTweening(int id) const;
    bool IsTweening(std::string_view id) const;
    bool IsTweening(const char* id) const { return IsTweening(std::string_view(id)); }
    bool IsTweening(const void* key) const;

    // Active tweens, including those created since the last update.
    int ActiveCount() const;

    Ease DefaultEase() const { return m_DefaultEase; }
    void SetDefaultEase(Ease ease) { m_DefaultEase = ease; }

    // Global speed factor applied on top of every tween's own time.
    float timeScale = 1.0f;

    // Internal: used by the tween factories, by Tween::Kill and by a sequence taking a tween in.
    void Register(const TweenPtr& tween);
    void RequestFlush();
    void NoteNested() { m_SweepDue = true; }

private:
    TweenManager() = default;

    template <typename Match>
    void Collect(Match match, std::vector<TweenPtr>& found) const;
    template <typename Match>
    std::vector<TweenPtr> Collect(Match match) const;
    template <typename Match>
    int KillMatching(Match match, bool complete);
    void Flush();

    std::vector<TweenPtr> m_Tweens;
    std::vector<TweenPtr> m_Pending;
    std::vector<TweenPtr> m_SpareSnapshot;  // the list of a kill, kept between kills
    Ease m_DefaultEase = Ease::OutQuad;
    bool m_Updating = false;
    // A tween of the list was killed or nested since the last flush. Most frames neither happens, and
    // the flush then only appends the new tweens instead of reading every tween of the list twice.
    bool m_SweepDue = false;
};

}  // namespace engine

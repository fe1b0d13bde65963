#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The spare tween blocks, a list per block size (a sequence and the few kinds of value tween), each
// block's first word linking to the next. Never destroyed: a tween still held by a static somewhere
// may be dropped after every static of this file is gone.
struct SpareTweenBlocks {
    struct List {
        std::size_t bytes = 0;
        void* head = nullptr;
    };
    std::array<List, 8> lists;

    List* Find(std::size_t bytes, bool claim) {
        for (List& list : lists) {
            if (list.bytes == bytes) return &list;
            if (list.bytes == 0) {
                if (!claim) return nullptr;
                list.bytes = bytes;
                return &list;
            }
        }
        return nullptr;
    }
};

SpareTweenBlocks& SpareBlocks() {
    static SpareTweenBlocks* blocks = new SpareTweenBlocks();
    return *blocks;
}

}  // namespace

void* TakeTweenBlock(std::size_t bytes) {
    SpareTweenBlocks::List* list = SpareBlocks().Find(bytes, false);
    if (!list || !list->head) return ::operator new(bytes);
    void* block = list->head;
    list->head = *static_cast<void**>(block);
    return block;
}

void ReturnTweenBlock(void* block, std::size_t bytes) noexcept {
    SpareTweenBlocks::List* list = bytes >= sizeof(void*) ? SpareBlocks().Find(bytes, true) : nullptr;
    if (!list) {
        ::operator delete(block);
        return;
    }
    *static_cast<void**>(block) = list->head;
    list->head = block;
}

void RegisterTween(const TweenPtr& tween) {
    TweenManager::Instance().Register(tween);
}

Ease DefaultTweenEase() {
    return TweenManager::Instance().DefaultEase();
}

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

void TweenManager::Register(const TweenPtr& tween) {
    if (tween) m_Pending.push_back(tween);
}

void TweenManager::RequestFlush() {
    m_SweepDue = true;
    if (!m_Updating) Flush();
}

void TweenManager::Flush() {
    auto gone = [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); };
    if (m_SweepDue) {
        m_SweepDue = false;
        m_Tweens.erase(std::remove_if(m_Tweens.begin(), m_Tweens.end(), gone), m_Tweens.end());
    }
    for (const TweenPtr& t : m_Pending) {
        if (!gone(t)) m_Tweens.push_back(t);
    }
    m_Pending.clear();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (m_Updating) {
        LogError("TweenManager: Update called from inside a tween callback is ignored");
        return;
    }
    Flush();
    const double speed = std::isfinite(timeScale) && timeScale > 0.0f ? timeScale : 0.0;
    const double scaled = std::isfinite(scaledDelta) ? std::max(0.0f, scaledDelta) * speed : 0.0;
    const double unscaled = std::isfinite(unscaledDelta) ? std::max(0.0f, unscaledDelta) * speed : 0.0;
    m_Updating = true;
    // By index over a list that cannot grow or shrink until the flush below: its pointers keep every
    // tween alive through the update, whatever the callbacks kill or drop.
    for (size_t i = 0; i < m_Tweens.size(); ++i) {
        Tween& tween = *m_Tweens[i];
        if (!tween.IsPlaying() || tween.IsNested()) continue;
        tween.Step(tween.IgnoresTimeScale() ? unscaled : scaled);
    }
    m_Updating = false;
    Flush();
}

template <typename Match>
void TweenManager::Collect(Match match, std::vector<TweenPtr>& found) const {
    for (const auto* list : {&m_Tweens, &m_Pending}) {
        for (const TweenPtr& t : *list) {
            if (t->IsActive() && !t->IsNested() && match(*t)) found.push_back(t);
        }
    }
}

template <typename Match>
std::vector<TweenPtr> TweenManager::Collect(Match match) const {
    std::vector<TweenPtr> found;
    Collect(match, found);
    return found;
}

template <typename Match>
int TweenManager::KillMatching(Match match, bool complete) {
    // A snapshot: completion and kill callbacks may create or kill more tweens. Its list is the spare
    // one, kept from call to call (tweens are killed on every hit); a kill from inside a callback finds
    // the spare taken and makes its own.
    std::vector<TweenPtr> found = std::move(m_SpareSnapshot);
    found.clear();
    Collect(match, found);
    int killed = 0;
    for (const TweenPtr& t : found) {
        if (!t->IsActive()) continue;
        t->Kill(complete);
        ++killed;
    }
    found.clear();
    if (found.capacity() > m_SpareSnapshot.capacity()) m_SpareSnapshot = std::move(found);
    RequestFlush();
    return killed;
}

int TweenManager::Kill(int id, bool complete) {
    return KillMatching([id](const Tween& t) { return t.HasId(id); }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillMatching([id](const Tween& t) { return t.HasId(id); }, complete);
}

int TweenManager::KillTarget(const void* key, bool complete) {
    if (key == nullptr) return 0;
    return KillMatching([key](const Tween& t) { return t.UsesTarget(key); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

int TweenManager::PauseAll() {
    int changed = 0;
    for (const TweenPtr& t : Collect([](const Tween& t) { return t.IsPlaying(); })) {
        t->Pause();
        ++changed;
    }
    return changed;
}

int TweenManager::PlayAll() {
    int changed = 0;
    for (const TweenPtr& t : Collect([](const Tween& t) { return t.m_Paused && !t.IsComplete(); })) {
        t->Play();
        ++changed;
    }
    return changed;
}

bool TweenManager::IsTweening(int id) const {
    return !Collect([id](const Tween& t) { return t.HasId(id); }).empty();
}

bool TweenManager::IsTweening(std::string_view id) const {
    return !Collect([id](const Tween& t) { return t.HasId(id); }).empty();
}

bool TweenManager::IsTweening(const void* key) const {
    if (key == nullptr) return false;
    return !Collect([key](const Tween& t) { return t.UsesTarget(key); }).empty();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(Collect([](const Tween&) { return true; }).size());
}

}  // namespace engine

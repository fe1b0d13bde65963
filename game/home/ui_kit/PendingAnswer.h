#pragma once
// The answer of a popup that a caller awaits. The popup answers once (a later answer is ignored); a popup
// removed before the player answered (its object destroyed, for example by a scene change or a reset)
// answers its fallback, so an awaiting screen never hangs.
#include <functional>
#include <optional>

#include "engine/core/Task.h"
#include "services/ads/CompletionSource.h"

template <typename T>
class PendingAnswer {
public:
    // A fresh await; an earlier one still open is answered with its fallback first.
    engine::Task<T> Open(T fallback) {
        Abandon();
        m_Source.emplace();
        m_Fallback = std::move(fallback);
        return m_Source->GetTask();
    }
    void Answer(T value) {
        if (!m_Source) return;
        CompletionSource<T> source = *m_Source;
        m_Source.reset();
        source.SetResult(std::move(value));
    }
    // Answers this await directly, even once the popup object is gone (the popup removes itself before
    // it runs its caller's action).
    std::function<void(T)> Resolver() const {
        if (!m_Source) return [](T) {};
        CompletionSource<T> source = *m_Source;
        return [source](T value) { source.SetResult(std::move(value)); };
    }
    void Abandon() {
        if (m_Source) Answer(m_Fallback);
    }
    bool IsOpen() const { return m_Source.has_value(); }

private:
    std::optional<CompletionSource<T>> m_Source;
    T m_Fallback{};
};

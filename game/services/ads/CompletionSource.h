#pragma once
// A task completed by hand: the first SetResult completes it and resumes whoever awaits it (on the
// calling thread, which is the main thread for every user here); later results are ignored.
#include <memory>

#include "engine/core/Task.h"

template <typename T>
class CompletionSource {
public:
    engine::Task<T> GetTask() const { return engine::Task<T>(m_State); }
    bool IsDone() const { return m_State->done; }

    bool SetResult(T value) const {
        if (m_State->done) return false;
        m_State->value.emplace(std::move(value));
        m_State->done = true;
        std::coroutine_handle<> next = m_State->continuation;
        m_State->continuation = nullptr;
        m_State->RunCallbacks();
        if (next) next.resume();
        return true;
    }

private:
    std::shared_ptr<engine::detail::TaskState<T>> m_State = std::make_shared<engine::detail::TaskState<T>>();
};

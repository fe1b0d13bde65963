#pragma once
// Task<T>: an asynchronous operation written as a coroutine. It starts running when called, and whoever
// awaits it (another task with co_await, or a routine) gets its value or its exception. Every resumption
// happens on the main thread: Delay resumes from the frame loop, RunOnWorkerThread runs its function on a
// worker thread and resumes the awaiting task through MainThreadExecutor.
//
// A task frame owns itself: dropping the Task object does not cancel it. An exception that no one
// observes is logged when the last Task referring to it goes away.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThreadExecutor.h"

namespace engine {

namespace detail {

struct TaskStateBase {
    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    std::vector<std::function<void()>> callbacks;

    ~TaskStateBase();
    void RunCallbacks();
};

template <typename T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

// Resumes `handle` from the frame loop once `seconds` of game (or real) time have passed, never in the
// frame that asked.
void ScheduleTaskResume(double seconds, bool realTime, std::coroutine_handle<> handle);

template <typename State>
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        std::shared_ptr<State> state = h.promise().state;
        state->done = true;
        std::coroutine_handle<> next = state->continuation;
        state->continuation = nullptr;
        h.destroy();
        state->RunCallbacks();
        return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <typename T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    TaskFinalAwaiter<TaskState<T>> final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
};

// What Task<T> and Task<void> share: the state, completion and awaiting.
template <typename T>
class TaskBase {
public:
    using State = TaskState<T>;

    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<State> state) : m_State(std::move(state)) {}

    bool IsValid() const { return m_State != nullptr; }
    bool IsDone() const { return m_State && m_State->done; }
    bool IsFaulted() const { return IsDone() && m_State->error; }
    // Runs on the main thread when the task finishes (at once when it already has).
    void OnCompleted(std::function<void()> callback) const {
        if (!m_State || !callback) return;
        if (m_State->done) {
            callback();
            return;
        }
        m_State->callbacks.push_back(std::move(callback));
    }
    const std::shared_ptr<State>& GetState() const { return m_State; }

    bool await_ready() const { return !m_State || m_State->done; }
    void await_suspend(std::coroutine_handle<> h) { m_State->continuation = h; }

protected:
    // Marks the outcome as seen and rethrows the task's exception, if it has one.
    void RethrowError() const {
        m_State->observed = true;
        if (m_State->error) std::rethrow_exception(m_State->error);
    }

    std::shared_ptr<State> m_State;
};

}  // namespace detail

template <typename T = void>
class Task : public detail::TaskBase<T> {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <typename U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : detail::TaskBase<T>(std::move(state)) {}

    static Task FromResult(T value) {
        auto state = std::make_shared<State>();
        state->value.emplace(std::move(value));
        state->done = true;
        return Task(state);
    }

    // The value of a finished task; rethrows its exception.
    T GetResult() const {
        this->RethrowError();
        return *this->m_State->value;
    }
    T await_resume() { return GetResult(); }
};

template <>
class Task<void> : public detail::TaskBase<void> {
public:
    using State = detail::TaskState<void>;

    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() {}
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : TaskBase(std::move(state)) {}

    static Task Completed() {
        auto state = std::make_shared<State>();
        state->done = true;
        return Task(state);
    }

    void GetResult() const { RethrowError(); }
    void await_resume() { GetResult(); }
};

namespace detail {

struct DelayAwaiter {
    double seconds;
    bool realTime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { ScheduleTaskResume(seconds, realTime, h); }
    void await_resume() const noexcept {}
};

template <typename R>
struct WorkerResult {
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
    std::exception_ptr error;
};

template <typename R, typename F>
struct WorkerAwaiter {
    F fn;
    std::shared_ptr<WorkerResult<R>> result = std::make_shared<WorkerResult<R>>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        // BackgroundWork needs a copyable function: the work is held by a shared pointer.
        auto work = std::make_shared<F>(std::move(fn));
        BackgroundWork::Run([work, result = result, h] {
            try {
                if constexpr (std::is_void_v<R>) {
                    (*work)();
                } else {
                    result->value.emplace((*work)());
                }
            } catch (...) {
                result->error = std::current_exception();
            }
            MainThreadExecutor::Instance().Post([h] { h.resume(); });
        });
    }
    R await_resume() {
        if (result->error) std::rethrow_exception(result->error);
        if constexpr (!std::is_void_v<R>) return std::move(*result->value);
    }
};

}  // namespace detail

// Completes after `seconds` of game time (or real time), resuming from the frame loop.
Task<void> Delay(double seconds, bool realTime = false);

// Runs `fn` on a worker thread; the awaiting code resumes on the main thread with its result or its
// exception. `fn` must not touch engine objects.
template <typename F>
auto RunOnWorkerThread(F fn) -> Task<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    // A named awaiter: g++ 12 destroys a temporary awaiter with members twice across the suspension.
    detail::WorkerAwaiter<R, F> awaiter{std::move(fn)};
    if constexpr (std::is_void_v<R>) {
        co_await awaiter;
    } else {
        R value = co_await awaiter;
        co_return value;
    }
}

}  // namespace engine

#pragma once
// Adapts a callback operation to co_await: `start` receives a completion function and calls it once with
// the result. A completion that comes at once does not suspend; a second completion is ignored, so an
// operation that answers twice cannot resume a finished coroutine.
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

template <class T>
struct CallbackAwaiter {
    std::function<void(std::function<void(T)>)> start;

    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiting;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) {
        auto s = state;
        start([s](T value) {
            if (s->value) return;
            s->value.emplace(std::move(value));
            if (auto waiting = std::exchange(s->waiting, nullptr)) waiting.resume();
        });
        // Answered inside start: go on without suspending (resuming from in here would be too early).
        if (state->value) return false;
        state->waiting = h;
        return true;
    }
    T await_resume() { return std::move(*state->value); }
};

// Awaits an operation that answers (ok, code, record) and completes with the record (null on failure).
// Keep the awaiter in a named local before co_await: g++ 12 destroys a temporary awaiter holding
// captures wrongly when the coroutine suspends inside that expression.
template <class T>
CallbackAwaiter<std::shared_ptr<T>> AwaitRecord(
    std::function<void(std::function<void(bool, int, std::shared_ptr<T>)>)> start) {
    return {[start = std::move(start)](std::function<void(std::shared_ptr<T>)> done) {
        start([done = std::move(done)](bool, int, std::shared_ptr<T> record) { done(std::move(record)); });
    }};
}

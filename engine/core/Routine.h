#pragma once
#include <cstddef>
// Routines: C++20 coroutines owned by a component, resumed by the frame loop.
//
//     engine::Routine Blink() {
//         while (true) {
//             co_await engine::WaitForSeconds(0.5f);
//             ...
//         }
//     }
//     StartCoroutine(Blink());
//
// A routine runs up to its first wait inside StartCoroutine. It ends when it returns, when it is stopped,
// and when its object is deactivated or destroyed; disabling only the component does not stop it.
// Waits: WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame / co_await nullptr, WaitFrames,
// WaitForFixedUpdate (after the next physics step), WaitForEndOfFrame (after rendering), WaitUntil,
// WaitWhile, a nested Routine (runs at once and is waited for; stopping the parent stops it), a Task<T>
// (the result is the value of the co_await) and a scene load operation.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Task.h"

namespace engine {

class Component;
struct AsyncOperation;

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitFrames {
    int frames;
    explicit WaitFrames(int n) : frames(n) {}
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

// What a suspended routine waits for; the scheduler fills the markers when the wait begins.
struct RoutineWait {
    enum class Kind { Frame, Frames, Seconds, Realtime, FixedUpdate, EndOfFrame, Until, While, Child };
    Kind kind = Kind::Frame;
    double until = 0;                 // Seconds / Realtime
    int64_t frame = 0;                // frame in which the wait began
    int64_t frames = 1;               // Frames
    uint64_t marker = 0;              // FixedUpdate / EndOfFrame pass counter when the wait began
    std::function<bool()> predicate;  // Until / While
    std::shared_ptr<bool> childDone;  // Child
};

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type& promise;
        RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(HandleType) { promise.BeginWait(std::move(wait)); }
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        promise_type& promise;
        HandleType child;
        bool await_suspend(HandleType);  // false when the child finished at once
        bool await_ready() const noexcept { return !child; }
        void await_resume() const noexcept {}
    };

    template <typename T>
    struct TaskAwaiter {
        promise_type& promise;
        Task<T> task;
        bool await_ready() const noexcept { return task.await_ready(); }
        void await_suspend(HandleType) {
            RoutineWait w;
            w.kind = RoutineWait::Kind::Until;
            auto state = task.GetState();
            w.predicate = [state] { return state->done; };
            promise.BeginWait(std::move(w));
        }
        T await_resume() { return task.await_resume(); }
    };

    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        uint64_t routineId = 0;  // set by the scheduler

        // Routine frames come from per-size free lists: a game starts many short routines a second (a
        // shot, a delayed effect), and once warm they cost no heap allocation.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
        void BeginWait(RoutineWait w);

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(std::nullptr_t);
        WaitAwaiter await_transform(WaitFrames w);
        WaitAwaiter await_transform(WaitForFixedUpdate);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(const std::shared_ptr<AsyncOperation>& op);
        ChildAwaiter await_transform(Routine&& child) { return {*this, child.Release()}; }
        template <typename T>
        TaskAwaiter<T> await_transform(Task<T> task) {
            return {*this, std::move(task)};
        }
    };

    Routine() = default;
    explicit Routine(HandleType h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    HandleType Release() { return std::exchange(m_Handle, nullptr); }

private:
    HandleType m_Handle;
};

// The handle StartCoroutine returns: stops the routine, tells whether it still runs.
class Coroutine {
public:
    Coroutine() = default;
    Coroutine(uint64_t id, std::shared_ptr<bool> done) : m_Id(id), m_Done(std::move(done)) {}
    bool IsRunning() const { return m_Done && !*m_Done; }
    uint64_t Id() const { return m_Id; }
    explicit operator bool() const { return m_Id != 0; }

private:
    uint64_t m_Id = 0;
    std::shared_ptr<bool> m_Done;
};

}  // namespace engine

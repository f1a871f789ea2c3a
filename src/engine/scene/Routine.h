#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace zq {

class Fiber;

/// Work that spans frames, written as a coroutine. It does nothing until `Behaviour::Start` runs it or another routine
/// awaits it; an exception then reaches the awaiting routine, or the log.
///
/// A routine outlives the call that made it. So it takes its parameters by value, and is never a lambda with captures.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle finished) const noexcept { return finished.promise().caller; }
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { failure = std::current_exception(); }

        Fiber* fiber = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle caller) const noexcept {
        m_handle.promise().fiber = caller.promise().fiber;
        m_handle.promise().caller = caller;
        return m_handle;
    }
    void await_resume() const {
        if (m_handle.promise().failure) std::rethrow_exception(m_handle.promise().failure);
    }

private:
    friend Fiber;
    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

/// What a routine can `co_await` besides another routine. Made by the functions below.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, Scaled, Unscaled, Condition };

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}

    Kind kind = Kind::NextFrame;
    /// A duration when scaled, a reading of the clock when unscaled.
    double seconds = 0;
    std::function<bool()> condition;
};

Wait NextFrame();
/// After every behaviour and routine of this frame, before anything is destroyed.
Wait EndOfFrame();
/// Game time. Back-to-back waits carry their remainder, so a steady rhythm does not drift.
Wait WaitForSeconds(double seconds);
/// Real time, counted from this call.
Wait WaitForUnscaledSeconds(double seconds);
/// Asks now, and then once a frame. The condition may capture the routine's locals by reference.
Wait WaitUntil(std::function<bool()> condition);

/// Names a started routine without keeping it alive. Awaiting it waits until the routine has ended, for any reason.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Fiber> fiber) : m_fiber(std::move(fiber)) {}

    bool IsRunning() const;
    /// A routine that is stopped during its own step runs on to its next wait.
    void Stop() const;

    Wait operator co_await() const;

private:
    std::weak_ptr<Fiber> m_fiber;
};

}  // namespace zq

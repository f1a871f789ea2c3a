/*
 * Runs a routine and those nested in it as one unit: `Suspend` notes the innermost one and its
 * wait, `Poll` checks that wait, and `Resume` continues from there. The root owns the coroutine,
 * so it is released only between steps.
 */
#include "engine/scene/Fiber.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Time.h"

namespace zq {

Fiber::Fiber(Behaviour& owner, Routine routine)
    : m_owner(owner), m_root(std::move(routine)), m_innermost(m_root->m_handle) {
    m_innermost.promise().fiber = this;
}

void Fiber::Resume() {
    m_isInStep = true;
    m_innermost.resume();
    m_isInStep = false;

    const Routine::Handle root = m_root->m_handle;
    // Must come before `Stop`, which destroys the promise holding the failure.
    if (root.promise().failure) Report(root.promise().failure);
    if (root.done() || !m_isRunning) Stop();
}

void Fiber::Poll(Phase phase) {
    if (!m_isRunning || (phase == Phase::EndOfFrame) != (m_wait.kind == Wait::Kind::EndOfFrame)) return;
    try {
        // A condition may have stopped this very routine.
        if (IsDue() && m_isRunning) Resume();
    } catch (...) {
        Report(std::current_exception());
        Stop();
    }
}

void Fiber::Stop() {
    m_isRunning = false;
    // A running coroutine must not be destroyed; `Resume` calls this again once the step is over.
    if (!m_isInStep) m_root.reset();
}

void Fiber::Suspend(Routine::Handle waiting, Wait wait) {
    if (wait.kind == Wait::Kind::Scaled) {
        const double now = Time::Scaled();
        const bool followsAnother = m_wait.kind == Wait::Kind::Scaled;
        // A wait after another counts from when that one was due, at most one frame back. Due at
        // 1.00 but resumed at 1.02, a further 0.5 ends at 1.50.
        wait.seconds += followsAnother ? std::max(m_wait.seconds, now - Time::Delta()) : now;
    }
    m_innermost = waiting;
    m_wait = std::move(wait);
    m_suspendedInFrame = Time::Frame();
}

bool Fiber::IsDue() const {
    // Durations are often floats, and 0.1F is a hair longer than six steps.
    constexpr double kTolerance = 1e-6;
    // Even a wait of zero seconds lasts until a later frame.
    const bool isLaterFrame = Time::Frame() > m_suspendedInFrame;
    switch (m_wait.kind) {
        case Wait::Kind::NextFrame: return isLaterFrame;
        case Wait::Kind::Scaled: return isLaterFrame && Time::Scaled() + kTolerance >= m_wait.seconds;
        case Wait::Kind::Unscaled: return isLaterFrame && Time::Unscaled() + kTolerance >= m_wait.seconds;
        case Wait::Kind::Condition: return m_wait.condition();
        case Wait::Kind::EndOfFrame: break;
    }
    return true;
}

void Fiber::Report(const std::exception_ptr& failure) const {
    ReportFailure(m_owner.Get(), "a routine", failure);
}

}  // namespace zq

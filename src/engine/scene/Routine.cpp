/*
 * Builds the waits that a routine can await and, on suspension, moves each into the fiber that
 * runs the routine.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/Fiber.h"
#include "engine/scene/Time.h"

namespace zq {

void Wait::await_suspend(Routine::Handle waiting) {
    waiting.promise().fiber->Suspend(waiting, std::move(*this));
}

Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}

Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

Wait WaitForSeconds(double seconds) {
    return {Wait::Kind::Scaled, seconds};
}

Wait WaitForUnscaledSeconds(double seconds) {
    // Stored as a deadline: at a clock reading of 10, a wait of 2 seconds keeps 12.
    return {Wait::Kind::Unscaled, Time::Unscaled() + seconds};
}

Wait WaitUntil(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<Fiber> fiber = m_fiber.lock();
    return fiber && fiber->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const std::shared_ptr<Fiber> fiber = m_fiber.lock()) fiber->Stop();
}

Wait RoutineHandle::operator co_await() const {
    // Captures a copy, since the handle may be a temporary that is gone before the condition is
    // next asked.
    return WaitUntil([awaited = *this] { return !awaited.IsRunning(); });
}

}  // namespace zq

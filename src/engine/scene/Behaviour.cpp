/*
 * Turns changes of a behaviour's flags into hook calls: enabling and retiring set a flag, and
 * `Reconcile` then runs the hooks that follow from it. Flags change before their hook runs, so a
 * hook that throws is logged without undoing the change. Starting routines, first starts and
 * removals are queued with or passed to the world.
 */
#include "engine/scene/Behaviour.h"

#include "base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace zq {

void Behaviour::SetEnabled(bool enabled) {
    if (m_isEnabled == enabled) return;
    m_isEnabled = enabled;
    Reconcile();
}

RoutineHandle Behaviour::Start(Routine routine) {
    if (!m_object->IsActiveInScene() || m_isRetired) return {};
    // Handles of finished routines are dropped at each start, so the list does not grow without
    // end.
    std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    // The list is emptied first, so code run by the stopping can change it without disturbing this
    // loop.
    for (const RoutineHandle& routine : std::exchange(m_routines, {})) routine.Stop();
}

void Behaviour::Remove() {
    World::Current().m_doomedBehaviours.emplace_back(this);
}

std::string Behaviour::TypeName() const {
    return zq::TypeName(typeid(*this));
}

void Behaviour::Reconcile() {
    // Asked afresh each time, because `OnCreate` may deactivate the object or retire the
    // behaviour.
    const auto isInScene = [this] { return m_object && m_object->IsActiveInScene() && !m_isRetired; };
    if (isInScene() && !std::exchange(m_isCreated, true)) Call(&Behaviour::OnCreate, "OnCreate");
    if (!isInScene()) StopAllRoutines();

    if (m_isLive == (isInScene() && m_isEnabled)) return;
    m_isLive = !m_isLive;
    if (m_isLive) {
        if (!m_isStarted) World::Current().m_unstarted.emplace_back(this);
        Call(&Behaviour::OnEnable, "OnEnable");
    } else {
        Call(&Behaviour::OnDisable, "OnDisable");
    }
}

void Behaviour::Retire() {
    // A second call does nothing, so `OnDestroy` runs at most once.
    if (std::exchange(m_isRetired, true)) return;
    Reconcile();
    if (m_isCreated) Call(&Behaviour::OnDestroy, "OnDestroy");
}

void Behaviour::Call(void (Behaviour::*hook)(), const char* name) {
    try {
        (this->*hook)();
    } catch (...) {
        ReportFailure(this, name, std::current_exception());
    }
}

void ReportFailure(const Behaviour* culprit, std::string_view activity, const std::exception_ptr& failure) {
    const std::string place = culprit ? fmt::format(" of {} on {}", culprit->TypeName(), culprit->Object().Path()) : "";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Log::Error("Exception in {}{}: {}", activity, place, error.what());
    } catch (...) {
        Log::Error("Exception in {}{}", activity, place);
    }
}

}  // namespace zq

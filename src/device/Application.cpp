/*
 * Keeps the reasons why the program is away: the first to arrive pauses the world and the last to
 * go resumes it, while sound follows minimising alone.
 */
#include "device/Application.h"

#include <cstdlib>

#include <malloc.h>

#include "engine/audio/Mixer.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"

namespace zq::device {

void Application::Leave(Absence reason) {
    // Only covers stack.
    if (reason != Absence::Covered && IsAway(reason)) return;
    Current().m_absences.insert(reason);
    // Comes before the early return, so that minimising also silences a program that is already
    // covered.
    if (reason == Absence::Minimised) Mixer::Current().SetPaused(true);
    if (Current().m_absences.size() > 1) return;

    Input::Post({InputEvent::Kind::PointerCancel});
    World::Current().SetFocus(false);
    World::Current().SetPaused(true);
}

void Application::Return(Absence reason) {
    auto& absences = Current().m_absences;
    if (!IsAway(reason)) return;
    // Erasing by iterator ends one cover; erasing by key would end all of them.
    absences.erase(absences.find(reason));
    if (reason == Absence::Minimised) Mixer::Current().SetPaused(false);
    if (!absences.empty()) return;

    World::Current().SetPaused(false);
    World::Current().SetFocus(true);
}

void Application::Quit() {
    // The first call settles the exit code, and a later failure does not change it.
    if (!Current().m_exitCode) Current().m_exitCode = Current().m_hasFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}

double Application::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Current().m_start).count();
}

void Application::ReleaseFreeMemory() {
    malloc_trim(0);
}

void Application::RunPosted() {
    // The list is emptied first, so an action posted while these run waits for the next call.
    for (const auto& action : std::exchange(m_posted, {})) Guarded(nullptr, "an answer of the device", action);
}

}  // namespace zq::device

#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/Numbers.h"
#include "device/Application.h"
#include "device/window/Window.h"
#include "engine/scene/Time.h"
#include "game/Game.h"

namespace zq {
namespace {

using device::Application;
using Seconds = std::chrono::duration<double>;

constexpr int kMostStepsAtOnce = 5;
/// A step may run this early. A 60 Hz display hands the thread back at about the time one is due, now a little before
/// and now a little after; without the slack, that jitter would show as frames of no step and of two.
constexpr double kSlack = Time::kStep / 4;
constexpr double kLongestWait = 1;

double Now() {
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int RunFrameLoop(Game& game, device::Window& window, const std::function<void()>& watcher) {
    for (double due = Now(); !Application::ExitCode();) {
        if (Application::IsAway(Application::Absence::Minimised)) {
            window.TakeEvents(kLongestWait);
            Time::Skip(std::max(Now() - due, 0.0));
            due = Now();
            continue;
        }

        if (due - Now() > kSlack) std::this_thread::sleep_for(Seconds(due - Now()));
        window.TakeEvents(0);
        const int steps = std::max(FloorToInt((Now() - due + kSlack) / Time::kStep) + 1, 1);
        due += steps * Time::kStep;
        for (int step = 0; step < std::min(steps, kMostStepsAtOnce); ++step) {
            if (!Application::ExitCode() && !Application::IsAway(Application::Absence::Minimised)) game.Step();
        }
        window.Draw();
        if (watcher) watcher();
    }
    return *Application::ExitCode();
}

}  // namespace zq

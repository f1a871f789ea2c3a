/*
 * Counts a duel's time limit down on a label, frame by frame, and raises a flag when it has run
 * out. `Init` must come before `TimerStart`, since it copies the limit: with the default of 0, the
 * time is over after about one frame.
 */
#include "game/pvp/hud/PVP_Timer.h"

#include <fmt/core.h>

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Label.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"

namespace zq {

ZQ_BEHAVIOUR(PVP_Timer);

void PVP_Timer::Describe(Schema<PVP_Timer>& schema) {
    schema.Field(ZQ_MEMBER(TimerLabel));
}

std::string PVP_Timer::Format(int seconds) {
    constexpr int kMinute = 60;
    return seconds < kMinute ? std::to_string(seconds) : fmt::format("{}:{}", seconds / kMinute, seconds % kMinute);
}

void PVP_Timer::OnStart() {
    Duel::Support().PVP_Timer = Object();
}

void PVP_Timer::Init() {
    inited = true;
    _timeovered = false;
    _timeLimit = Duel::Support().PVP_TimeOut;
}

Routine PVP_Timer::TimerCoroutine() {
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the clock ends the wait, not a count of steps.
    for (double left = _timeLimit; left >= 0; left -= Time::UnscaledDelta()) {
        // Truncated, so 2.9 shows as 2 and the last second shows as 0.
        TimerLabel->SetText(Format(TruncateToInt(left)));
        co_await NextFrame();
    }
    // Reached only by running out; a countdown stopped early leaves the flag down.
    _timeovered = true;
}

}  // namespace zq

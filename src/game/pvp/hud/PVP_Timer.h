#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;

/// The match clock. It counts real time, whatever the game's own clock does.
class PVP_Timer : public Behaviour {
public:
    static void Describe(Schema<PVP_Timer>& schema);

    /// "59" below a minute, and then "1:5".
    static std::string Format(int seconds);

    /// Arms the clock with the server's match time.
    void Init();
    void TimerStart() { timerCoroutine = Start(TimerCoroutine()); }
    void StopTimerCoroutine() const { timerCoroutine.Stop(); }
    bool TimeOvered() const { return _timeovered; }

    bool inited = false;

private:
    void OnStart() override;
    Routine TimerCoroutine();

    Ref<Label> TimerLabel;
    float _timeLimit = 0;
    bool _timeovered = false;
    RoutineHandle timerCoroutine;
};

}  // namespace zq

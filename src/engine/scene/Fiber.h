#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace zq {

class Behaviour;

/// A started routine with the routines nested in it, and what the innermost of them waits for.
/// Whoever calls `Resume`, `Poll` or `Stop` holds a share of the fiber for the length of the call.
class Fiber {
public:
    enum class Phase { Routines, EndOfFrame };

    Fiber(Behaviour& owner, Routine routine);

    bool IsRunning() const { return m_isRunning; }
    void Resume();
    /// Resumes if the wait is over.
    void Poll(Phase phase);
    void Stop();

    void Suspend(Routine::Handle waiting, Wait wait);

private:
    bool IsDue() const;
    void Report(const std::exception_ptr& failure) const;

    Ref<Behaviour> m_owner;
    std::optional<Routine> m_root;
    Routine::Handle m_innermost;
    Wait m_wait;
    std::int64_t m_suspendedInFrame = 0;
    bool m_isRunning = true;
    bool m_isInStep = false;
};

}  // namespace zq

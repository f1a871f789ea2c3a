#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace zq {

/// An answer of the platform that a routine waits for. Copies share it, so a call-back that holds one may outlive the
/// routine. It is itself a call-back that takes the answer.
template <class Answer>
class Pending {
public:
    void operator()(Answer answer) const { *m_answer = std::move(answer); }

    /// Until the answer is there or that much unscaled time has passed.
    Wait Arrival(double limitSeconds = std::numeric_limits<double>::infinity()) const {
        return WaitUntil([answer = m_answer, deadline = Time::Unscaled() + limitSeconds] {
            return answer->has_value() || Time::Unscaled() >= deadline;
        });
    }

    const std::optional<Answer>& Get() const { return *m_answer; }

private:
    std::shared_ptr<std::optional<Answer>> m_answer = std::make_shared<std::optional<Answer>>();
};

}  // namespace zq

#pragma once

#include <functional>
#include <string>

namespace zq::device {

/// How a stand-in ends what it is asked to do. A test sets it.
enum class Outcome { Succeed, Fail, Cancel, Silent };

/// Calls `answer` at the start of the next frame, or never when the outcome is silence.
void AnswerLater(Outcome outcome, std::function<void(Outcome)> answer);

/// What a service says of a request that ended so; empty for a success.
std::string ErrorOf(Outcome outcome);

}  // namespace zq::device

/*
 * Turns a chosen outcome into a posted callback or an error text.
 */
#include "device/services/Outcome.h"

#include "device/Application.h"

namespace zq::device {

void AnswerLater(Outcome outcome, std::function<void(Outcome)> answer) {
    // For Silent nothing is posted, and the callback is dropped uncalled.
    if (outcome != Outcome::Silent) Application::Post([outcome, answer = std::move(answer)] { answer(outcome); });
}

std::string ErrorOf(Outcome outcome) {
    if (outcome == Outcome::Succeed) return "";
    return outcome == Outcome::Cancel ? "cancelled by the player" : "refused by the stand-in";
}

}  // namespace zq::device

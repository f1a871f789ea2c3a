/*
 * Decides which ranking rewards a standing earns and words the time left until a ranking ends.
 * Read takes a rule from the server's reply, with TypeOf turning its condition word into a type,
 * and HoldsFor then tests a standing against that type and threshold.
 */
#include "game/popups/ranking/RewardRule.h"

#include <chrono>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "engine/scene/Calendar.h"
#include "game/popups/mail/Attachment.h"

namespace zq {

RewardRule::REWARD_TYPE RewardRule::TypeOf(std::string_view conditionWord) {
    if (conditionWord == "A점 이상") return REWARD_TYPE::POINT_UP;
    if (conditionWord == "A위 이내") return REWARD_TYPE::RANK_UP;
    if (conditionWord == "A위 이외") return REWARD_TYPE::RANK_DOWN;
    return REWARD_TYPE::PER_UP;
}

RewardRule RewardRule::Read(MSG_paser& reply) {
    // Braces evaluate their initialisers from left to right, so the word is read before the
    // threshold. The reply gives up its tokens in order.
    RewardRule rule{.type = TypeOf(reply.NextToken()), .a_val = ParseInt(reply.NextToken())};
    for (const std::string& entry : Attachment::Entries(reply.NextToken())) {
        const Attachment reward = Attachment::Parse(entry);
        // Set before the item is looked up, so that a list without a known item still leaves the
        // last entry's count.
        rule.item_count = ParseInt(reward.value);
        if (reward.FindItem()) break;
    }
    return rule;
}

bool RewardRule::HoldsFor(const Standing& standing) const {
    // The server pays only those who are ranked.
    if (standing.rank <= 0) return false;
    switch (type) {
        case REWARD_TYPE::POINT_UP: return standing.point >= a_val;
        case REWARD_TYPE::RANK_UP: return standing.rank <= a_val;
        case REWARD_TYPE::RANK_DOWN: return standing.rank > a_val;
        case REWARD_TYPE::PER_UP: break;
    }
    // The percentage is cut to a whole number: rank 7 of 200 gives 700 / 200 = 3, which meets a
    // threshold of 3. The 64-bit product cannot overflow for an int rank, and an empty ranking
    // counts as 0 percent rather than dividing by zero.
    return (standing.userCount == 0 ? 0 : std::int64_t{standing.rank} * 100 / standing.userCount) <= a_val;
}

std::string CountdownTo(std::string_view end) {
    if (end.empty()) return {};
    const std::optional<DateTime> moment = DateTime::TryParse(end, "yyyy-MM-dd-HH");
    if (!moment) throw FormatError(fmt::format("\"{}\" is not a date", end));

    using namespace std::chrono;
    const milliseconds left(moment->UnixMilliseconds() - Calendar::UtcNow().UnixMilliseconds());
    const auto wholeDays = left / days(1);
    const auto wholeHours = left % days(1) / hours(1);

    std::string text;
    // Days and hours that are zero are left out and seconds are dropped: 1 day, 0 hours, 5 minutes
    // and 40 seconds reads "1d 5m ".
    if (wholeDays > 0) text += fmt::format("{}d ", wholeDays);
    if (wholeHours > 0) text += fmt::format("{}h ", wholeHours);
    return text + fmt::format("{}m ", left % hours(1) / minutes(1));
}

}  // namespace zq

#pragma once

#include <string>
#include <string_view>

#include "game/net/MSG_paser.h"

namespace zq {

/// Where a player stands in a ranking.
struct Standing {
    int userCount = 0;
    int rank = 0;
    int point = 0;
};

/// One rule of a ranking's reward schedule: a condition on a standing, and the amount that it earns.
struct RewardRule {
    enum class REWARD_TYPE { PER_UP, POINT_UP, RANK_UP, RANK_DOWN };

    /// An unknown word means `PER_UP`.
    static REWARD_TYPE TypeOf(std::string_view conditionWord);
    /// Reads the condition word, the threshold and the reward list. Throws `FormatError`.
    static RewardRule Read(MSG_paser& reply);

    bool HoldsFor(const Standing& standing) const;

    REWARD_TYPE type = REWARD_TYPE::PER_UP;
    /// The threshold.
    int a_val = 0;
    /// Of the first entry that names an item, or else of the last.
    int item_count = 0;
};

/// "2d 5h 30m " until an end given in UTC as "yyyy-MM-dd-HH"; empty for no end. Throws `FormatError`.
std::string CountdownTo(std::string_view end);

}  // namespace zq

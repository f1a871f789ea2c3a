#pragma once

#include <string_view>

namespace zq::wire {

// The client finds these two by their bare titles and pays them itself. Every other title begins with a kind letter.
inline constexpr std::string_view kRankRewardTitle = "$@#__Rank~Mail__!%&";
inline constexpr std::string_view kEmailRewardTitle = "mail_regist";

/// Where the link of an address's confirmation mail leads, on the web port.
inline constexpr std::string_view kConfirmationPath = "/quarl3/graph/regist.aspx";

inline bool IsVoucherTitle(std::string_view title) {
    return title == kRankRewardTitle || title == kEmailRewardTitle;
}

}  // namespace zq::wire

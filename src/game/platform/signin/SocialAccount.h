#pragma once

#include <string>

namespace zq {

/// The platform's or social network's account to which the player's game account is linked.
struct SocialAccount {
    /// Empty for a guest.
    static SocialAccount Stored();
    bool IsKnown() const { return !type.empty() && !id.empty(); }
    /// Does nothing unless it is known.
    void Store() const;

    std::string type;
    std::string id;
};

}  // namespace zq

#pragma once

#include <string>
#include <string_view>

namespace zq::device {

// The stand-in services that sign the player in.
inline constexpr std::string_view kRecordsService = "records";
inline constexpr std::string_view kSocialService = "social";

/// The account that a stand-in service signs the player in to, without asking for anything.
struct Identity {
    /// The same for the same `Phone::owner`, or else for the same device, and different for each service.
    static Identity For(std::string_view service);
    /// The query of a web address by which the game server issues a token for the id of `For(service)`. It holds what
    /// the id derives from, which the server derives again, so it goes nowhere else.
    static std::string TokenQuery(std::string_view service);

    std::string id;
    std::string name;
};

}  // namespace zq::device

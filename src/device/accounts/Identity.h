#pragma once

#include <string>
#include <string_view>

namespace zq::device {

/// The account that a stand-in service signs the player in to, without asking for anything.
struct Identity {
    /// The same for the same `Phone::owner`, or else for the same device, and different for each service.
    static Identity For(std::string_view service);

    std::string id;
    std::string name;
};

}  // namespace zq::device

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zq::server {

/// The version of a text that clients cache. It changes with the text, so nobody has to remember to raise it.
inline std::string VersionOf(std::string_view text) {
    return std::to_string(std::hash<std::string_view>()(text));
}

}  // namespace zq::server

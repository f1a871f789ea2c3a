#pragma once

#include <string>
#include <string_view>

namespace zq::server {

/// What is stored in place of a password: `rounds:salt:digest`, with a fresh salt.
std::string ProtectPassword(std::string_view password);

bool PasswordMatches(std::string_view password, std::string_view stored);

}  // namespace zq::server

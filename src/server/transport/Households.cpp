#include "server/transport/Households.h"

#include <algorithm>

#include <fmt/core.h>

namespace zq::server {
namespace {

/// The bytes of a /64.
constexpr std::size_t kPrefixBytes = 8;

}  // namespace

std::string HouseholdOf(const asio::ip::address& address) {
    if (address.is_v4()) return address.to_string();
    const asio::ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
    asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    std::fill(bytes.begin() + kPrefixBytes, bytes.end(), 0);
    const std::string prefix = asio::ip::address_v6(bytes).to_string();
    // A link-local prefix is the same on every link, so the link tells households apart there, by its number, which
    // names no interface that may be renamed.
    if (v6.scope_id() != 0) return fmt::format("{}%{}/64", prefix, v6.scope_id());
    return prefix + "/64";
}

}  // namespace zq::server

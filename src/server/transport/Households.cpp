#include "server/transport/Households.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include <fmt/core.h>

namespace zq::server {
namespace {

/// The bytes of a /64.
constexpr std::size_t kPrefixBytes = 8;

/// The IPv4 address that an IPv6 address carries by a standard rule, where it carries one: a 6to4 site holds the /48
/// of its IPv4 address, so one IPv4 host would otherwise count as 65,536 households; a Teredo client carries its NAT's
/// address in its last bits, inverted, and shares its /64 with every client of its relay; and the well-known prefix of
/// NAT64 puts every IPv4 peer in one /96.
std::optional<asio::ip::address_v4> CarriedIpv4(const asio::ip::address_v6& v6) {
    const asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    const auto ipv4 = [&](std::size_t from, std::uint8_t mask) {
        return asio::ip::address_v4(asio::ip::address_v4::bytes_type{
            static_cast<unsigned char>(bytes[from] ^ mask), static_cast<unsigned char>(bytes[from + 1] ^ mask),
            static_cast<unsigned char>(bytes[from + 2] ^ mask), static_cast<unsigned char>(bytes[from + 3] ^ mask)});
    };
    constexpr std::array<unsigned char, 2> kSixToFour{0x20, 0x02};
    constexpr std::array<unsigned char, 4> kTeredo{0x20, 0x01, 0x00, 0x00};
    constexpr std::array<unsigned char, 12> kNat64{0x00, 0x64, 0xff, 0x9b};
    if (std::equal(kSixToFour.begin(), kSixToFour.end(), bytes.begin())) return ipv4(2, 0x00);
    if (std::equal(kTeredo.begin(), kTeredo.end(), bytes.begin())) return ipv4(12, 0xff);
    if (std::equal(kNat64.begin(), kNat64.end(), bytes.begin())) return ipv4(12, 0x00);
    return std::nullopt;
}

}  // namespace

std::string HouseholdOf(const asio::ip::address& address) {
    if (address.is_v4()) return address.to_string();
    const asio::ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
    if (const auto carried = CarriedIpv4(v6)) return carried->to_string();
    asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    std::fill(bytes.begin() + kPrefixBytes, bytes.end(), 0);
    const std::string prefix = asio::ip::address_v6(bytes).to_string();
    // A link-local prefix is the same on every link, so the link tells households apart there, by its number, which
    // names no interface that may be renamed.
    if (v6.scope_id() != 0) return fmt::format("{}%{}/64", prefix, v6.scope_id());
    return prefix + "/64";
}

}  // namespace zq::server

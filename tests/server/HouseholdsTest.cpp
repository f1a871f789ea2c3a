#include "server/transport/Households.h"

#include <gtest/gtest.h>

namespace zq::server {
namespace {

TEST(Households, AnAddressStandsForItsHousehold) {
    const struct {
        const char* address;
        const char* household;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"203.0.113.9", "203.0.113.9"},
        {"::ffff:203.0.113.9", "203.0.113.9"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        // An address that carries an IPv4 address is that address's household: a 6to4 site holds the /48 of its
        // IPv4 address, Teredo's clients share the /64 of their relay but each NAT has its own, and the well-known
        // prefix of NAT64 carries every IPv4 peer's address.
        {"2002:cb00:7109::1", "203.0.113.9"},
        {"2002:cb00:7109:ffff:1:2:3:4", "203.0.113.9"},
        {"2002:cb00:710a::1", "203.0.113.10"},
        {"2001:0:4136:e378:8000:63bf:3fff:fdd2", "192.0.2.45"},
        {"2001:0:4136:e378:8000:63bf:3fff:fdd1", "192.0.2.46"},
        {"64:ff9b::203.0.113.9", "203.0.113.9"},
        {"64:ff9b::198.51.100.7", "198.51.100.7"},
        {"64:ff9b:1::1", "64:ff9b:1::/64"},
        {"2001:db8::1", "2001:db8::/64"},
        {"::1", "::/64"},
        {"fe80::1%1", "fe80::%1/64"},
        {"fe80::2%1", "fe80::%1/64"},
        {"fe80::1%2", "fe80::%2/64"},
    };
    for (const auto& [address, household] : cases) {
        EXPECT_EQ(HouseholdOf(asio::ip::make_address(address)), household) << address;
    }
}

}  // namespace
}  // namespace zq::server

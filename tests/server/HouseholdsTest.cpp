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

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "server/store/Password.h"

namespace zq::server {
namespace {

TEST(StretchLine, AddressesTakeTurnsAndOneWithNoneUnderWayComesFirst) {
    StretchLine line;
    std::vector<std::string> ran;
    const auto add = [&](const std::string& address, int count) {
        for (int job = 0; job < count; ++job) line.Add(address, [&ran, address] { ran.push_back(address); });
    };
    add("crowd1", 4);
    add("crowd2", 4);
    line.RunNext();
    line.RunNext();
    add("owner", 1);
    line.RunNext();
    EXPECT_THAT(ran, testing::ElementsAre("crowd1", "crowd2", "owner")) << "behind one of each, not all of them";

    // While a stretch of one address runs, the addresses with none under way go first.
    StretchLine busy;
    std::vector<std::string> order;
    const auto note = [&order](const std::string& what) { return [&order, what] { order.push_back(what); }; };
    busy.Add("crowd", [&] {
        busy.Add("crowd", note("crowd again"));
        busy.Add("other", note("other"));
        busy.Add("newcomer", note("newcomer"));
        for (int job = 0; job < 3; ++job) busy.RunNext();
        order.emplace_back("crowd");
    });
    busy.RunNext();
    busy.RunNext();
    EXPECT_THAT(order, testing::ElementsAre("other", "newcomer", "crowd again", "crowd")) << "and nothing is left";
}

TEST(StretchLine, AnAddressThatComesBackAfterEachStretchWaitsItsTurnBehindOneThatWaits) {
    // Each of a crowd's addresses asks for its next stretch only once its last has finished, so that it never has one
    // waiting when its turn is over; a household has its devices' logins waiting at once.
    StretchLine line;
    std::vector<std::string> ran;
    const auto add = [&](const std::string& address) {
        line.Add(address, [&ran, address] { ran.push_back(address); });
    };
    add("household");
    add("household");
    add("household");
    line.RunNext();
    for (int round = 0; round < 4; ++round) {
        add("crowd1");
        add("crowd2");
        line.RunNext();
        line.RunNext();
    }
    EXPECT_EQ(std::ranges::count(ran, std::string("household")), 3) << testing::PrintToString(ran);
}

}  // namespace
}  // namespace zq::server

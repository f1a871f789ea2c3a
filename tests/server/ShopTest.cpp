#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "ServerTest.h"
#include "base/Text.h"

namespace zq::test {
namespace {

using Shop = ServerTest;
using nlohmann::json;
using testing::Not;

TEST_F(Shop, SendsThePriceTableOnlyWhenItHasChanged) {
    const auto first = FieldsOf(Join("ann").Ask("inven||db|"));
    EXPECT_EQ(json::parse(first.at(1)).at(1), json::parse(R"({"uid": 102, "is_buy": true, "is_sell": true,
        "buy_gem": 0, "buy_gold": 100, "buy_heart": 0, "sell_gem": 8, "sell_gold": 0, "sell_heart": 0})"));
    server.Restart();
    EXPECT_EQ(LogIn("ann").Ask("inven||db|" + first.at(2)), "db||" + first.at(2));

    Reconfigure("shop.json", R"({"items": {"102": {"price": "gold:123"}}})");
    EXPECT_THAT(LogIn("ann").Ask("inven||db|" + first.at(2)), HasSubstr(R"("buy_gold":123)"));
}

TEST_F(Shop, TradesWholeOrNotAtAll) {
    Reconfigure("rules.json", R"({"inventory_places": 2, "stack_size": 2})");
    const std::string three = R"(0|200|5:0:5:3:0:3|{"max":2,"item_list":[{"id":102,"count":2},{"id":102,"count":1}]})";
    ExpectAnswers(Join("ann"), {{"inven||buy|102:3", "buy|ok|" + three},
                                {"inven||buy|102:2", "buy|fail"},
                                {"inven||buy|101:1", "buy|fail"},
                                {"inven||buy|102:2147483647", "buy|fail"},
                                {"inven||buy|206:1", "buy|fail"},
                                {"inven||buy|gem:5", "buy|fail"},
                                {"inven||buy|102:-1", "MSG|12"},
                                {"inven||sell|102:2,102:2", "sell|fail"},
                                {"inven||now", "now|" + three},
                                {"inven||sell|102:3", R"(sell|ok|24|200|5:0:5:3:0:3|{"max":2,"item_list":[]})"},
                                {"inven||buy|202:1", "buy|fail"}});
}

TEST_F(Shop, SellsPackagesUntilTheyEnd) {
    Reconfigure("shop.json", R"({"packages": {"voyager": {"ends": "2027-01-04T11:00:00Z"}}})");
    RawClient& ann = Join("ann");
    const json packages = json::parse(FieldsOf(ann.Ask("pakage||db")).at(1));
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(packages[0].at("date_limite"), "2099-12-31[23]");
    EXPECT_EQ(packages[0].at("buy_gem"), 168);

    ExpectAnswers(ann,
                  {{"pakage||buy|stargazer", "buy|fail"}, {"se||gem|999", "ok"}, {"pakage||buy|voyager", "buy|fail"}});
    const auto bought = FieldsOf(ann.Ask("pakage||buy|stargazer"));
    EXPECT_EQ(bought.at(2), "831");
    EXPECT_THAT(bought.at(5), HasSubstr(R"({"id":201,"count":2},{"id":202,"count":1},{"id":203,"count":1})"));
}

TEST_F(Shop, GachaDrawsEveryPrizeAndMailsWhatFindsNoRoom) {
    server.Patch("rules.json", R"({"inventory_places": 1, "draw_points": {"at_start": 6100}})");
    Reconfigure("shop.json",
                R"({"gachas": {"normal": [{"goods": "101:1", "weight": 1}, {"goods": "102:1", "weight": 1}]}})");
    RawClient& ann = Join("ann");
    ExpectAnswers(ann, {{"gacha_msg||normal", "2|101:1|1|102:1|1"}, {"gacha||other", "MSG|12"}});

    std::multiset<std::string> drawn;
    const std::string first = ann.Ask("gacha||normal");
    for (int draw = 0; draw < 60; ++draw) drawn.insert(ann.Ask("gacha||normal"));
    EXPECT_EQ(std::set(drawn.begin(), drawn.end()), (std::set<std::string>{"Stardust x1", "Moon Pebble x1"}));
    EXPECT_THAT(ann.Ask("inven||now"), HasSubstr(fmt::format(R"("count":{}}})", drawn.count(first) + 1)));
    ExpectAnswers(ann, {{"m_l||0|0", std::to_string(drawn.size() - drawn.count(first))}, {"m_r||1", "fail"}});
}

TEST_F(Shop, ADrawCostsPointsThatAnAccountHasOnlyAtItsStart) {
    for (const auto& [points, draws] : std::vector<std::pair<int, int>>{{100, 1}, {99, 0}, {250, 2}, {0, 0}}) {
        Reconfigure("rules.json", fmt::format(R"({{"draw_points": {{"at_start": {}}}}})", points));
        RawClient& ann = Join(fmt::format("ann{}", points));
        for (int draw = 0; draw < draws; ++draw)
            EXPECT_THAT(ann.Ask("gacha||normal"), Not(StartsWith("MSG|"))) << points;
        EXPECT_EQ(ann.Ask("gacha||normal"), "MSG|12") << points;
        EXPECT_EQ(LogIn(fmt::format("ann{}", points)).Ask("gacha||normal"), "MSG|12") << points;
    }

    // Draws sent at once from several devices of one account, each login displacing the one before.
    Reconfigure("rules.json", R"({"draw_points": {"at_start": 100}})");
    Join("bob");
    std::deque<RawClient> devices;
    for (int device = 0; device < 3; ++device) {
        RawClient& client = devices.emplace_back(server.Port());
        client.LogInAs("bob");
        std::string draws;
        for (int draw = 0; draw < 20; ++draw) draws += client.Encode("gacha||normal");
        client.SendBytes(draws);
    }
    int drawn = 0;
    for (RawClient& client : devices) {
        for (int draw = 0; draw < 20; ++draw) drawn += client.Receive().value_or("").starts_with("gacha|") ? 1 : 0;
    }
    EXPECT_EQ(drawn, 1);
}

/// Sells what can be sold, and answers what the holdings then fetch in stars at the shop's own best rates: gold and
/// hearts count for the most stars that one trade gets for them.
class Appraiser {
public:
    explicit Appraiser(RawClient& client) : m_client(client) {
        for (const json& item : json::parse(FieldsOf(client.Ask("inven||db|")).at(1))) {
            const double stars = item.at("sell_gem");
            if (item.at("buy_gold") > 0) m_gold = std::max(m_gold, stars / item.at("buy_gold").get<double>());
            if (item.at("buy_heart") > 0) m_heart = std::max(m_heart, stars / item.at("buy_heart").get<double>());
            if (item.at("is_sell")) m_sellable.insert(item.at("uid").get<int>());
        }
    }

    double Worth() {
        std::map<int, int> counts;
        const json inventory = json::parse(FieldsOf(m_client.Ask("inven||now")).at(4));
        for (const json& stack : inventory.at("item_list")) {
            if (m_sellable.contains(stack.at("id"))) counts[stack.at("id")] += stack.at("count").get<int>();
        }
        for (const auto& [id, count] : counts)
            EXPECT_THAT(m_client.Ask(fmt::format("inven||sell|{}:{}", id, count)), StartsWith("sell|ok|"));
        const auto money = FieldsOf(m_client.Ask("inven||money"));
        return std::stod(money.at(1)) + std::stod(money.at(2)) * m_gold +
               std::stod(Split(money.at(3), ":").at(0)) * m_heart;
    }

private:
    RawClient& m_client;
    double m_gold = 0;
    double m_heart = 0;
    std::set<int> m_sellable;
};

TEST_F(Shop, NoRoundTripOfTheServersOwnRequestsMakesAProfit) {
    RawClient& ann = Join("ann");
    ann.Ask("se||gold|0");
    Appraiser appraiser(ann);
    int draws = 0;
    for (int draw = 0; draw < 200; ++draw) {
        draws += ann.Ask("gacha||normal").starts_with("MSG|") ? 0 : 1;
        appraiser.Worth();
    }
    EXPECT_EQ(draws, 1) << "the points that a new account has";

    std::vector<std::string> requests{"gacha||normal", "coupon||WELCOME", "coupon||MOONRISE", "ge||login_reward"};
    std::string claims = "m_r||";
    for (int mail = 1; mail <= 20; ++mail) claims += fmt::format("{}|", mail);
    requests.push_back(claims);
    // What an account was given, it was given once.
    for (const std::string& gift : requests) ann.Ask(gift);
    ann.Ask(claims);

    for (const json& item : json::parse(FieldsOf(ann.Ask("inven||db|")).at(1))) {
        if (item.at("is_buy")) requests.push_back(fmt::format("inven||buy|{}:1", item.at("uid").get<int>()));
    }
    for (const json& package : json::parse(FieldsOf(ann.Ask("pakage||db")).at(1))) {
        requests.push_back("pakage||buy|" + package.at("pid").get<std::string>());
    }
    ann.Ask("se||gem|5000|gold|50000");
    for (int round = 0; round < 3; ++round) {
        for (const std::string& request : requests) {
            const double before = appraiser.Worth();
            ann.Ask(request);
            ann.Ask(claims);
            EXPECT_LE(appraiser.Worth(), before) << request;
        }
    }
}

TEST_F(Shop, CouponsGiveEveryVerdict) {
    ExpectAnswers(Join("ann"), {{"coupon||", "fake"},
                                {"coupon||PLAYTEST", "dateover"},
                                {"coupon|| moonrise ", "success"},
                                {"coupon||MOONRISE", "used"},
                                {"coupon||METEOR", "already_etc"},
                                {"coupon||EARLYBIRD", "success"},
                                {"coupon||FIRSTLIGHT", "already_pre|Early bird"},
                                {"coupon||CROWN-7Q4Z", "success"},
                                {"m_l||0|0", "3"},
                                {"KILL_ME||", "ok"}});
    ExpectAnswers(Join("bob"), {{"coupon||CROWN-7Q4Z", "used"}, {"coupon||MOONRISE", "success"}});
}

TEST_F(Shop, MailPaysItsOwnerOnceAndStaysNewUntilThen) {
    RawClient& ann = Join("ann");
    ann.Ask("coupon||EARLYBIRD");
    ExpectAnswers(Join("bob"), {{"m_g||1", ""}, {"m_r||1", "ok"}, {"m_d||1", "ok"}, {"ge||gem", "0"}});
    EXPECT_EQ(FieldsOf(ann.LogInAs("ann")).at(11), "1");

    ExpectAnswers(ann,
                  {{"m_g||1", "2027-01-04-12-00||Zanquorim|i:Early bird gift|Thank you for waiting for us.|gem:200"},
                   {"m_l||0|20", "1|1|2027-01-04-12-00|True||Zanquorim|i:Early bird gift|gem:200"},
                   {"m_r||1|01|77|", "ok"},
                   {"m_r||1", "ok"},
                   {"ge||gem", "200"},
                   {"m_l||0|20", "1|1|2027-01-04-12-00|False||Zanquorim|i:Early bird gift|"},
                   {"m_l||1|1", "1"},
                   {"m_d||", "ok"},
                   {"m_d||1", "ok"},
                   {"m_l||0|20", "0"}});
}

}  // namespace
}  // namespace zq::test

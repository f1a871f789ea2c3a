/*
 * Plays the shop through raw client requests and checks the exact replies: prices, trades,
 * packages, draws, coupons and mailed gifts. Two of the tests look for profit rather than for
 * fixed answers: `Appraiser` turns what an account holds into one number of stars, and requests
 * from `kAttempts` or a short list of doors are sent between two such measurements. An appraisal
 * changes the account, since it claims mail and sells goods. One-time gifts and the day's videos
 * therefore have to be used up first, or they would count as profit.
 */
#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "ServerTest.h"
#include "base/Text.h"
#include "server/topics/Topics.h"

namespace zq::test {
namespace {

using Shop = ServerTest;
using nlohmann::json;
using testing::Not;

// The third field of the answer is a tag of the table. A client that sends the current tag back
// gets an empty table and the same tag.
TEST_F(Shop, SendsThePriceTableOnlyWhenItHasChanged) {
    const auto first = FieldsOf(Join("ann").Ask("inven||db|"));
    EXPECT_EQ(json::parse(first.at(1)).at(1), json::parse(R"({"uid": 102, "is_buy": true, "is_sell": true,
        "buy_gem": 0, "buy_gold": 100, "buy_heart": 0, "sell_gem": 8, "sell_gold": 0, "sell_heart": 0})"));
    // The tag has to outlive the server's run: one taken before the restart still counts as
    // current after it.
    server.Restart();
    EXPECT_EQ(LogIn("ann").Ask("inven||db|" + first.at(2)), "db||" + first.at(2));

    // A single changed price makes the old tag stale, so the table comes again, with 123 in place
    // of 100.
    Reconfigure("shop.json", R"({"items": {"102": {"price": "gold:123"}}})");
    EXPECT_THAT(LogIn("ann").Ask("inven||db|" + first.at(2)), HasSubstr(R"("buy_gold":123)"));
}

// Each refused trade must leave the holdings as they were, which the later `inven||now` confirms
// by giving the same state as the first purchase.
TEST_F(Shop, TradesWholeOrNotAtAll) {
    // Two places of two pieces hold at most four of one item.
    Reconfigure("rules.json", R"({"inventory_places": 2, "stack_size": 2})");
    // Holdings after buying three of item 102: no stars, 200 gold left once 3 x 100 is paid, the
    // hearts, then the stacks. Three pieces fill one stack of 2 and start another with 1.
    const std::string three = R"(0|200|5:0:5:3:0:3|{"max":2,"item_list":[{"id":102,"count":2},{"id":102,"count":1}]})";
    // Two more of 102 would cost the 200 gold that is left, but 3 + 2 passes the room for four.
    // Item 101 finds both places taken. The largest 32-bit count must not wrap into a price that
    // can be paid, and a negative count is refused as a bad request, not as a failed trade.
    // Selling 2 and 2 names four pieces where three are held, though either half alone could be
    // sold. The sale of three brings 3 x 8 = 24 stars.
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

// The end of `voyager` is an hour before the test server's noon, so the list holds `stargazer`
// alone.
TEST_F(Shop, SellsPackagesUntilTheyEnd) {
    Reconfigure("shop.json", R"({"packages": {"voyager": {"ends": "2027-01-04T11:00:00Z"}}})");
    RawClient& ann = Join("ann");
    const json packages = json::parse(FieldsOf(ann.Ask("pakage||db")).at(1));
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(packages[0].at("date_limite"), "2099-12-31[23]");
    EXPECT_EQ(packages[0].at("buy_gem"), 168);

    // The new account has no stars, so the first purchase fails for want of money. `voyager` is
    // asked for after 999 stars are uploaded, which shows that a package past its end is refused
    // by name too and not just left out of the list.
    ExpectAnswers(ann,
                  {{"pakage||buy|stargazer", "buy|fail"}, {"se||gem|999", "ok"}, {"pakage||buy|voyager", "buy|fail"}});
    // 999 stars less the price of 168 leave 831.
    const auto bought = FieldsOf(ann.Ask("pakage||buy|stargazer"));
    EXPECT_EQ(bought.at(2), "831");
    EXPECT_THAT(bought.at(5), HasSubstr(R"({"id":201,"count":2},{"id":202,"count":1},{"id":203,"count":1})"));
}

// A draw costs 100 points, so 6100 points pay for the 61 draws made here: the first one and the
// sixty in the loop.
TEST_F(Shop, GachaDrawsEveryPrizeAndMailsWhatFindsNoRoom) {
    server.Patch("rules.json", R"({"inventory_places": 1, "draw_points": {"at_start": 6100}})");
    Reconfigure("shop.json",
                R"({"gachas": {"normal": [{"goods": "101:1", "weight": 1}, {"goods": "102:1", "weight": 1}]}})");
    RawClient& ann = Join("ann");
    // The answer gives the number of prizes, then the goods and weight of each.
    ExpectAnswers(ann, {{"gacha_msg||normal", "2|101:1|1|102:1|1"}, {"gacha||other", "MSG|12"}});

    // The first prize takes the only place. Later draws of the same prize stack there, and the
    // other prize has to go to the mailbox.
    std::multiset<std::string> drawn;
    const std::string first = ann.Ask("gacha||normal");
    for (int draw = 0; draw < 60; ++draw) drawn.insert(ann.Ask("gacha||normal"));
    EXPECT_EQ(std::set(drawn.begin(), drawn.end()), (std::set<std::string>{"Stardust x1", "Moon Pebble x1"}));
    // The first draw is not in `drawn`, hence the + 1. If 28 of the sixty match it, the inventory
    // holds 29 and the mailbox 32.
    EXPECT_THAT(ann.Ask("inven||now"), HasSubstr(fmt::format(R"("count":{}}})", drawn.count(first) + 1)));
    ExpectAnswers(ann, {{"m_l||0|0", std::to_string(drawn.size() - drawn.count(first))}, {"m_r||1", "fail"}});
}

// At 100 points a draw, 99 points buy none and 250 buy two, with 50 left over that buy nothing.
// The last draw is tried again after a new login, which must not refill the points.
TEST_F(Shop, ADrawCostsPointsThatAnAccountHasOnlyAtItsStart) {
    for (const auto& [points, draws] : std::vector<std::pair<int, int>>{{100, 1}, {99, 0}, {250, 2}, {0, 0}}) {
        // The starting points are set before the account joins, and each case has an account name
        // of its own, so no case meets points left by another.
        Reconfigure("rules.json", fmt::format(R"({{"draw_points": {{"at_start": {}}}}})", points));
        RawClient& ann = Join(fmt::format("ann{}", points));
        for (int draw = 0; draw < draws; ++draw)
            EXPECT_THAT(ann.Ask("gacha||normal"), Not(StartsWith("MSG|"))) << points;
        EXPECT_EQ(ann.Ask("gacha||normal"), "MSG|12") << points;
        EXPECT_EQ(LogIn(fmt::format("ann{}", points)).Ask("gacha||normal"), "MSG|12") << points;
    }

    // Draws sent at once from several devices of one account, each login displacing the one before.
    Reconfigure("rules.json", R"({"draw_points": {"at_start": 100}})");
    // Bob's 100 points pay for one draw, while three devices send 60 requests between them.
    Join("bob");
    std::deque<RawClient> devices;
    for (int device = 0; device < 3; ++device) {
        RawClient& client = devices.emplace_back(server.Port());
        client.LogInAs("bob");
        std::string draws;
        for (int draw = 0; draw < 20; ++draw) draws += client.Encode("gacha||normal");
        // The twenty requests go out in one piece and no reply is read until the last device has
        // sent its own, so draws of one device may still be waiting when the next logs in.
        client.SendBytes(draws);
    }
    int drawn = 0;
    for (RawClient& client : devices) {
        // `Receive` keeps the command's name in front of the answer, which `Ask` leaves out. A
        // connection that yields no frame counts as no draw.
        for (int draw = 0; draw < 20; ++draw) drawn += client.Receive().value_or("").starts_with("gacha|") ? 1 : 0;
    }
    EXPECT_EQ(drawn, 1);
}

/// Claims the gifts in the mailbox and sells what can be sold, and answers what the holdings then fetch in stars at the
/// shop's own best rates: gold and hearts count for the most stars that one trade gets for them.
class Appraiser {
public:
    // Reads the whole price table, as no tag is sent, and keeps the best rates. Item 102 costs 100
    // gold and sells for 8 stars, so it values gold at 0.08 stars or more. A price of 0 is
    // skipped, which also avoids dividing by zero. Because the highest rate is kept, buying for
    // gold and selling again can never raise the worth.
    explicit Appraiser(RawClient& client) : m_client(client) {
        for (const json& item : json::parse(FieldsOf(client.Ask("inven||db|")).at(1))) {
            const double stars = item.at("sell_gem");
            if (item.at("buy_gold") > 0) m_gold = std::max(m_gold, stars / item.at("buy_gold").get<double>());
            if (item.at("buy_heart") > 0) m_heart = std::max(m_heart, stars / item.at("buy_heart").get<double>());
            if (item.at("is_sell")) m_sellable.insert(item.at("uid").get<int>());
        }
    }

    // Sells before it claims, so that gifts in the mail find free places, and sells again to turn
    // those gifts into stars. The account is changed by this, so two calls in a row should give
    // the same worth.
    double Worth() {
        Sell();
        const auto mails = FieldsOf(m_client.Ask("m_l||0|100"));
        std::string claims = "m_r||";
        // The first field is the number of mails and each mail then takes seven, so the ids stand
        // at 1, 8, 15 and so on. An empty mailbox gives a claim without ids.
        for (std::size_t id = 1; id + 6 < mails.size(); id += 7) claims += mails[id] + '|';
        m_client.Ask(claims);
        Sell();
        const auto money = FieldsOf(m_client.Ask("inven||money"));
        // Stars count as they are. Of the hearts field, such as `5:0:5:3:0:3`, the first number
        // alone is counted.
        return std::stod(money.at(1)) + std::stod(money.at(2)) * m_gold +
               std::stod(Split(money.at(3), ":").at(0)) * m_heart;
    }

private:
    // Adds up the stacks of an item, so that stacks of 2 and 1 are sold as one request for 3.
    // Goods that the shop does not buy back are passed over, because their sale would fail the
    // check below.
    void Sell() {
        std::map<int, int> counts;
        const json inventory = json::parse(FieldsOf(m_client.Ask("inven||now")).at(4));
        for (const json& stack : inventory.at("item_list")) {
            if (m_sellable.contains(stack.at("id"))) counts[stack.at("id")] += stack.at("count").get<int>();
        }
        for (const auto& [id, count] : counts)
            EXPECT_THAT(m_client.Ask(fmt::format("inven||sell|{}:{}", id, count)), StartsWith("sell|ok|"));
    }

    // Borrowed: the client must outlive the appraiser and stay logged in to the appraised account.
    RawClient& m_client;
    // Stars for one gold; stays 0 if nothing with a price in gold sells for stars.
    double m_gold = 0;
    double m_heart = 0;
    std::set<int> m_sellable;
};

/// One try at a profit: requests sent one after the other.
using Attempt = std::vector<std::string>;

/// How each command of the server's table is tried for a profit: one that grants with the arguments that grant and the
/// values that the client could write to steer it, the others as a client sends them. The shop's trades are added from
/// its tables. A command that is not here fails the test, so that none that grants goes untried.
const std::map<std::string, std::vector<Attempt>, std::less<>> kAttempts{
    {"jo", {{"jo||ann2|4711|||||0|pc|"}}},
    {"login", {{"login||ann|4711|en|pc_web|ver_and:1"}, {"login||ann|4711|en|pc_web|q"}}},
    {"login_s", {{"login_s||guest|someone|token|en|pc_web|q"}}},
    {"logout", {{"logout||", "login||ann|4711|en|pc_web|ver_and:1"}}},
    {"li", {{"li||guest|someone|token"}}},
    {"KILL_ME", {}},  // It ends the account with all that it holds.
    {"chat|history", {{"chat||history"}}},
    {"chat|send", {{"chat||send|hello"}}},
    {"chat|block", {{"chat||block|bob|rude"}}},
    {"coupon",
     {{"coupon||WELCOME"},
      {"coupon||MOONRISE"},
      {"coupon||METEOR"},
      {"coupon||EARLYBIRD"},
      {"coupon||FIRSTLIGHT"},
      {"coupon||CROWN-7Q4Z"},
      {"coupon||PLAYTEST"}}},
    {"pvp|rooms", {{"pvp||rooms"}}},
    {"pvp|in", {{"pvp||in|arena 1|"}}},
    {"pvp|out", {{"pvp||out|"}}},
    {"pvp|msg", {{"pvp||msg|text|S"}}},
    {"pvp|end", {{"pvp||in|arena 1|", "pvp||end|win"}}},
    {"friend|my_list", {{"friend||my_list|login_days"}}},
    {"friend|req_list", {{"friend||req_list"}}},
    {"friend|send", {{"friend||send|bob"}}},
    {"friend|accept", {{"friend||accept|bob"}}},
    {"friend|denied", {{"friend||denied|bob"}}},
    {"friend|delete", {{"friend||delete|cat"}}},
    {"friend|msg", {{"friend||msg|bob|hello"}}},
    {"m_l", {{"m_l||0|100"}}},
    {"m_g", {{"m_g||1"}, {"m_g||2"}}},
    {"m_r", {{"m_r||1|1|2|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20"}}},
    {"m_d", {{"m_d||1"}}},
    {"m_s_nick", {{"m_s_nick||bob|ann|gold:100|gem:100"}}},
    {"m_s_admin", {{"m_s_admin||ann@example.com|Hello|There"}}},
    {"ge", {{"ge||login_reward"}, {"ge||gem|gold|heart|heart2|draw_points"}}},
    {"se",
     {{"se||heart|5|heart2|3"},
      {"inven||buy|101:1", "se||heart|99:0:99"},
      {"se||login_reward|5", "ge||login_reward"},
      {"se||draw_points|1000", "gacha||normal"}}},
    {"se_hush", {{"inven||buy|101:1", "se_hush||heart|5:0:5"}, {"se_hush||login_reward|6", "ge||login_reward"}}},
    {"ad",
     {{"ad||gem|30"},
      {"ad||gold|30"},
      {"ad||heart|30"},
      {"ad||heart2|30"},
      {"inven||buy|101:5", "ad||heart|30"},
      {"ad||heart2|-1", "ad||heart2|1"}}},
    {"ge_pu", {{"ge_pu||login_goods"}, {"ge_pu||my_name"}}},
    {"pv", {{"pv||notice1||en"}}},
    {"offerwall|ver", {{"offerwall||ver"}}},
    {"offerwall|list", {{"offerwall||list"}}},
    {"log_add", {{"log_add||gem|1000"}}},
    {"log_mid", {{"log_mid||gem|1000"}}},
    {"log_max", {{"log_max||gem|1000"}}},
    {"pay_ad", {{"pay_ad||reward|gem|1000"}}},
    {"rank_msg", {{"rank_msg||score_week"}}},
    {"rank_my", {{"rank_my||score_week|0|10|flag"}}},
    {"inven|db", {{"inven||db|"}}},
    {"inven|now", {{"inven||now"}}},
    {"inven|money", {{"inven||money"}}},
    {"inven|buy", {{"inven||buy|101:1,102:1"}}},
    {"inven|sell", {{"inven||sell|206:1"}}},
    {"pakage|db", {{"pakage||db"}}},
    {"pakage|buy", {}},
    {"gacha_msg", {{"gacha_msg||normal"}}},
    {"gacha", {{"gacha||normal"}}},
};

// Works in three steps: spend the starting points, run each attempt once unmeasured, then run them
// all twice with the worth taken before and after each one.
TEST_F(Shop, NoRequestOfTheTableMakesAProfitOnceAnAccountsGiftsAreTaken) {
    Join("bob");
    Join("cat");
    RawClient& ann = Join("ann");
    // Gives the friend requests of the table real friends to act on.
    ExpectAnswers(ann, {{"friend||send|bob", "send|ok"}, {"friend||send|cat", "send|ok"}});
    ExpectAnswers(LogIn("bob"), {{"friend||accept|ann", "accept|ok"}});
    ExpectAnswers(LogIn("cat"), {{"friend||accept|ann", "accept|ok"}});

    ann.Ask("se||gold|0");
    Appraiser appraiser(ann);
    int draws = 0;
    // Prizes are claimed and sold after each try, so this also shows that trading does not bring
    // draw points back.
    for (int draw = 0; draw < 200; ++draw) {
        draws += ann.Ask("gacha||normal").starts_with("MSG|") ? 0 : 1;
        appraiser.Worth();
    }
    EXPECT_EQ(draws, 1) << "the points that a new account has";

    // A copy, since the table is constant and the shop's own goods and packages are added here.
    auto attempts = kAttempts;
    for (const json& item : json::parse(FieldsOf(ann.Ask("inven||db|")).at(1))) {
        const int id = item.at("uid").get<int>();
        if (item.at("is_buy")) attempts["inven|buy"].push_back({fmt::format("inven||buy|{}:1", id)});
        if (item.at("is_sell")) attempts["inven|sell"].push_back({fmt::format("inven||sell|{}:1", id)});
    }
    for (const json& package : json::parse(FieldsOf(ann.Ask("pakage||db")).at(1))) {
        attempts["pakage|buy"].push_back({"pakage||buy|" + package.at("pid").get<std::string>()});
    }
    // Having an entry is enough: `KILL_ME` passes with an empty list of attempts.
    for (const server::Command& command : server::AllCommands()) {
        EXPECT_TRUE(attempts.contains(command.words)) << command.words << " is never tried for a profit";
    }

    // What an account is given it is given once, and videos pay up to the day's most.
    for (const auto& [words, tries] : attempts) {
        // This pass goes unmeasured. Without it, the first use of a coupon would look like a
        // profit in the rounds below.
        for (const Attempt& attempt : tries) {
            for (const std::string& request : attempt) ann.Ask(request);
        }
    }
    appraiser.Worth();
    int videos = 0;
    // Videos of 30 stop once less than 30 is left of the day's most, and those of 1 then use up
    // the rest. Both share one counter, so staying below 1000 proves that a refusal ended the
    // loops and not the guard.
    for (const std::string video : {"ad||gem|30", "ad||gem|1"}) {
        while (videos < 1000 && ann.Ask(video) == "ok") ++videos;
    }
    EXPECT_LT(videos, 1000);

    // Without money the purchases would be refused and their attempts would prove nothing.
    ann.Ask("se||gem|5000|gold|50000");
    // The second round repeats each attempt after all the others have run, in case one prepares a
    // gain for another.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [words, tries] : attempts) {
            for (const Attempt& attempt : tries) {
                // Also claims what earlier requests left in the mailbox, so that it is not
                // credited to this attempt.
                const double before = appraiser.Worth();
                for (const std::string& request : attempt) ann.Ask(request);
                // A loss is fine, as many trades cost more than they return. `zq::Join` is spelled
                // out because plain `Join` is the fixture's method for new accounts.
                EXPECT_LE(appraiser.Worth(), before) << zq::Join(attempt, ", then ");
            }
        }
    }
}

TEST_F(Shop, HeartsPastTheDaysMostOfVideosOrThatTheClientSaysItHasBuyNothing) {
    RawClient& ann = Join("ann");
    Appraiser appraiser(ann);
    int videos = 0;
    while (videos < 1000 && ann.Ask("ad||gem|30") == "ok") ++videos;
    // The day's most is 6480, which makes 216 videos of 30. From here on, further videos must be
    // worth nothing.
    EXPECT_EQ(videos, 6480 / 30);

    // Two doors ask for hearts from videos past that limit, and two upload hearts that the client
    // merely claims to have.
    for (const std::string door : {"ad||heart|30", "se||heart|5", "se_hush||heart|5:0:5", "ad||heart2|30"}) {
        const double before = appraiser.Worth();
        // Repeating the cycle 200 times lets even a small gain per round add up to one that shows.
        for (int round = 0; round < 200; ++round) {
            ann.Ask(door);
            ann.Ask("inven||buy|101:5");
            ann.Ask("inven||sell|101:5");
        }
        const double gained = appraiser.Worth() - before;
        EXPECT_LE(gained, 0) << door;
        // The key becomes an attribute name in the XML report, where `|` and `:` are not welcome:
        // `ad||heart|30` ends as `ad__heart_30`.
        std::string key = "stars_gained_by_" + door;
        std::ranges::replace_if(
            key, [](char letter) { return !std::isalnum(static_cast<unsigned char>(letter)); }, '_');
        RecordProperty(key, static_cast<int>(gained));
    }
}

// The order matters, as several verdicts depend on coupons taken before. Spaces and letter case
// are ignored, so ` moonrise ` uses up `MOONRISE`, which then also bars `METEOR`. `EARLYBIRD` bars
// `FIRSTLIGHT`, and the verdict names the gift that did so. The three successes leave three mails.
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
    // `CROWN-7Q4Z` stays used although the account that took it is gone, while `MOONRISE` can be
    // taken once by each account.
    ExpectAnswers(Join("bob"), {{"coupon||CROWN-7Q4Z", "used"}, {"coupon||MOONRISE", "success"}});
}

// Ids are judged against the account that asks, so knowing the number of another's mail gains
// nothing.
TEST_F(Shop, MailPaysItsOwnerOnceAndStaysNewUntilThen) {
    RawClient& ann = Join("ann");
    ann.Ask("coupon||EARLYBIRD");
    // Bob's claim and deletion of ann's mail are answered `ok` but do nothing: he has no stars,
    // and her next login still counts one new mail.
    ExpectAnswers(Join("bob"), {{"m_g||1", ""}, {"m_r||1", "ok"}, {"m_d||1", "ok"}, {"ge||gem", "0"}});
    EXPECT_EQ(FieldsOf(ann.LogInAs("ann")).at(11), "1");

    // Reading the mail leaves it new. The claim names it twice, as `1` and `01`, beside an id that
    // does not exist and an empty one, and still pays 200 once. Claiming turns the flag to `False`
    // and empties the gift but keeps the mail. A list that starts past the end gives just the
    // count, and a deletion without ids is accepted.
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

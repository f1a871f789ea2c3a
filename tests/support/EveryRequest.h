/*
 * Builds the requests that a test sends to the server, as lists of steps that say who sends which
 * text. WalkSetUp makes the two lasting players and has to be sent first, since later steps log in
 * as nobody but name those two. EveryRequest holds a table whose entries make their steps anew for
 * a round number, counted from 0. Walk and WalkLargest go through that table in order and hand
 * each step to the caller's `ask`, which does the sending, so nothing here touches a socket or
 * checks a reply. Order matters throughout: steps rely on earlier steps of their case, and some
 * cases on the case before.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace zq::test {

/// Who sends a request of the walk: the walker and its friend the pal are logged in; nobody is a connection of its own
/// that has not logged in, which a case may log in to an account of its own.
enum class Who { Walker, Pal, Nobody };

// The step carries no connection of its own; the walks pass that number beside it, and it tells
// one nobody from another.
struct Step {
    Who who;
    /// Empty for nobody's connection to hang up, as a lost connection does.
    std::string request;
};

/// What a case needs from the server it walks: a social token of the web port for a person's id in "google".
struct WalkTools {
    // A token belongs to one person, so a case must pass the same name to `token` and to `id`, or
    // the pair in its request will not match.
    std::function<std::string(std::string_view person)> token;
    std::function<std::string(std::string_view person)> id;
};

/// The requests of one command of the server's table, with arguments fresh in each round, as a peer may send them over
/// and over.
struct RequestCase {
    // The command and, where it has one, its subcommand, joined by a single bar: "chat|block"
    // covers requests that begin with "chat||block". It is a view, so it must point at text that
    // outlives the table, as the literals below do.
    std::string_view words;
    // Called once for each round of a walk. The steps must be sent in the order returned, because
    // later ones use accounts, nicknames and links that earlier ones set up.
    std::function<std::vector<Step>(int round, const WalkTools& tools)> steps;
};

// Shared by every account that the steps make, so a case can log in again to an account knowing
// just its name.
inline constexpr std::string_view kWalkPassword = "4711";

/// Makes the walker and the pal, with nicknames, and friends.
inline std::vector<Step> WalkSetUp() {
    // Both players exist and have nicknames before the friend requests, which name the other side;
    // the pal can accept only after the walker has sent.
    std::vector<Step> steps;
    for (const auto& [who, name] : {std::pair{Who::Walker, "walker"}, std::pair{Who::Pal, "pal"}}) {
        steps.push_back({who, fmt::format("jo||{}|{}|||||0|pc|", name, kWalkPassword)});
        steps.push_back({who, fmt::format("login||{}|{}|en|pc_web|q", name, kWalkPassword)});
        steps.push_back({who, fmt::format("se||nick|{}", name)});
    }
    steps.push_back({Who::Walker, "friend||send|pal"});
    steps.push_back({Who::Pal, "friend||accept|walker"});
    return steps;
}

/// As long as a frame allows, with the round in it so that no two are the same.
inline std::string Bulk(int round, std::size_t size = 60'000) {
    // The round comes first and the rest is filled with 'v': Bulk(12, 3000) is "12:" and 2997
    // letters. A size shorter than the prefix would cut the round off, and texts of different
    // rounds could then be equal.
    std::string text = fmt::format("{}:", round);
    text.resize(size, 'v');
    return text;
}

/// Each command of the table, once. A test that walks them fails for a command without a case.
inline const std::vector<RequestCase>& EveryRequest() {
    using enum Who;
    using Steps = std::vector<Step>;
    using Tools = WalkTools;
    // A player of its own for the round, on a connection of its own.
    const auto own = [](std::string_view prefix, int round) {
        // own("fan", 3) makes and logs in to "fan3". Each case uses a prefix that no other case
        // has, so accounts of different cases do not collide. Further steps by nobody in the same
        // case go over this connection and so act as that account.
        return Steps{{Nobody, fmt::format("jo||{}{}|{}|||||0|pc|", prefix, round, kWalkPassword)},
                     {Nobody, fmt::format("login||{}{}|{}|en|pc_web|", prefix, round, kWalkPassword)}};
    };
    // Takes the first list by value and appends to that copy, so the login of `own` stays ahead of
    // the case's own steps.
    const auto with = [](Steps steps, const Steps& more) {
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries capture `own` and `with` by copy because those two locals are gone once
    // this call returns; a capture by reference would dangle.
    static const std::vector<RequestCase> cases{
        {"KILL_ME",
         [own, with](int r, const Tools&) {
             // Sent from the round's own account, so that the walker and the pal are left for the
             // cases that follow.
             return with(own("gone", r),
                         {{Nobody, "coupon||WELCOME"}, {Nobody, fmt::format("KILL_ME||{}", Bulk(r, 3000))}});
         }},
        {"ad",
         [](int, const Tools&) {
             return Steps{{Walker, "ad||gem|1"}, {Walker, "ad||heart|1"}};
         }},
        {"chat|block",
         [own, with](int r, const Tools&) {
             return with(own("reporter", r), {{Nobody, fmt::format("se||nick|reporter{}", r)},
                                              {Nobody, fmt::format("chat||block|pal|{}", Bulk(r, 3000))},
                                              {Walker, fmt::format("chat||block|pal|{}", Bulk(r, 3000))}});
         }},
        {"chat|history",
         [](int, const Tools&) {
             return Steps{{Walker, "chat||history"}};
         }},
        {"chat|send",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("chat||send|line {}", r)}};
         }},
        {"coupon",
         [](int r, const Tools&) {
             // The first two codes are the same in every round, so from the second round on the
             // walker sends them again; the third is new each time.
             return Steps{{Walker, "coupon||WELCOME"},
                          {Walker, "coupon||CROWN-7Q4Z"},
                          {Walker, fmt::format("coupon||CODE{}", r)}};
         }},
        {"friend|accept",
         [own, with](int r, const Tools&) {
             // The nickname is set before the request goes out, because the walker then accepts by
             // that nickname: in round 3, "asker3".
             return with(own("asker", r), {{Nobody, fmt::format("se||nick|asker{}", r)},
                                           {Nobody, "friend||send|walker"},
                                           {Walker, fmt::format("friend||accept|asker{}", r)}});
         }},
        {"friend|delete",
         [](int, const Tools&) {
             // Ends the friendship and makes it again, so that later cases and the next round find
             // the walker and the pal as WalkSetUp left them.
             return Steps{{Walker, "friend||delete|pal"}, {Walker, "friend||send|pal"}, {Pal, "friend||accept|walker"}};
         }},
        {"friend|denied",
         [own, with](int r, const Tools&) {
             return with(own("denied", r), {{Nobody, fmt::format("se||nick|denied{}", r)},
                                            {Nobody, "friend||send|walker"},
                                            {Walker, fmt::format("friend||denied|denied{}", r)}});
         }},
        {"friend|msg",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("friend||msg|pal|BATTLE|{}|", r)}};
         }},
        {"friend|my_list",
         [](int, const Tools&) {
             return Steps{{Walker, "friend||my_list|area|login_days"}};
         }},
        {"friend|req_list",
         [](int, const Tools&) {
             return Steps{{Walker, "friend||req_list|area|login_days"}};
         }},
        {"friend|send",
         [own, with](int r, const Tools&) {
             // The walker asks the fan of the round before: in round 1 it asks "fan0", who had
             // asked the walker in round 0, so the two requests cross. In round 0 the name is
             // "fan-1", which no step has made.
             return with(own("fan", r), {{Nobody, fmt::format("se||nick|fan{}", r)},
                                         {Nobody, "friend||send|walker"},
                                         {Walker, fmt::format("friend||send|fan{}", r - 1)}});
         }},
        {"gacha",
         [](int, const Tools&) {
             return Steps{{Walker, "gacha||normal"}};
         }},
        {"gacha_msg",
         [](int, const Tools&) {
             return Steps{{Walker, "gacha_msg||normal"}};
         }},
        {"ge",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("ge||name{}|gem|login_reward|heart", r)}};
         }},
        {"ge_pu",
         [](int, const Tools&) {
             return Steps{{Walker, "ge_pu||my_name"}, {Walker, "ge_pu||event_urls|small"}, {Walker, "ge_pu||ver_and"}};
         }},
        {"inven|buy",
         [](int, const Tools&) {
             return Steps{{Walker, "inven||buy|102:1"}};
         }},
        {"inven|db",
         [](int, const Tools&) {
             return Steps{{Walker, "inven||db|"}};
         }},
        {"inven|money",
         [](int, const Tools&) {
             return Steps{{Walker, "inven||money"}};
         }},
        {"inven|now",
         [](int, const Tools&) {
             return Steps{{Walker, "inven||now"}};
         }},
        {"inven|sell",
         [](int, const Tools&) {
             // Names the same item and count as "inven|buy", which stands earlier in the table, so
             // each round buys before it sells.
             return Steps{{Walker, "inven||sell|102:1"}};
         }},
        {"jo",
         [](int r, const Tools&) {
             return Steps{{Nobody, fmt::format("jo||joiner{}|{}|||||0|pc|", r, kWalkPassword)}};
         }},
        {"li",
         [](int r, const Tools& tools) {
             // One new person a round, linked, unlinked with "del" and linked again, so the round
             // does not end on the unlinking.
             const std::string person = fmt::format("person{}", r);
             return Steps{{Walker, fmt::format("li||service{}|{}|{}", r, tools.id(person), tools.token(person))},
                          {Walker, fmt::format("li||google|{}|{}", tools.id(person), tools.token(person))},
                          {Walker, fmt::format("li||google|{}|{}|del", tools.id(person), tools.token(person))},
                          {Walker, fmt::format("li||google|{}|{}", tools.id(person), tools.token(person))}};
         }},
        {"log_add",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("log_add||{}|1", Bulk(r, 600))}};
         }},
        {"log_max",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("log_max||max {}|3", r)}};
         }},
        {"log_mid",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("log_mid||mid {}|2", r)}};
         }},
        {"login",
         [](int r, const Tools&) {
             // No step makes an account with this name, unlike the logins that `own` builds.
             return Steps{{Nobody, fmt::format("login||stranger{}|{}|en|pc_web|", r, kWalkPassword)}};
         }},
        {"login_s",
         [own, with](int r, const Tools& tools) {
             // The person differs from the one in "li", whose id the walker links. After linking,
             // the empty step hangs up, so that "login_s" opens a new connection instead of going
             // over one already logged in. The last step sends the same id with an empty token.
             const std::string person = fmt::format("linker{}", r);
             const std::string id = tools.id(person);
             const std::string token = tools.token(person);
             return with(own("linker", r), {{Nobody, fmt::format("li||google|{}|{}", id, token)},
                                            {Nobody, ""},
                                            {Nobody, fmt::format("login_s||google|{}|{}|en|pc_web|", id, token)},
                                            {Nobody, fmt::format("login_s||google|{}|{}|en|pc_web|", id, "")}});
         }},
        {"logout",
         [own, with](int r, const Tools&) {
             return with(own("leaver", r), {{Nobody, "logout||"},
                                            {Nobody, fmt::format("login||leaver{}|{}|en|pc_web|q", r, kWalkPassword)}});
         }},
        {"m_d",
         [](int r, const Tools&) {
             // Neighbouring rounds overlap: round 0 names 0 and 1, round 1 names 1 and 2, so an id
             // comes up again after it was named once.
             return Steps{{Walker, fmt::format("m_d||{}|{}", r, r + 1)}};
         }},
        {"m_g",
         [](int r, const Tools&) {
             Steps steps;
             // A window of eight that moves by one: round 0 asks for 1 to 8, round 1 for 2 to 9,
             // so seven of the eight are repeats.
             for (int mail = 1; mail <= 8; ++mail) steps.push_back({Walker, fmt::format("m_g||{}", r + mail)});
             return steps;
         }},
        {"m_l",
         [](int, const Tools&) {
             return Steps{{Walker, "m_l||0|10"}};
         }},
        {"m_r",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("m_r||{}|{}|{}", r, r + 1, r + 2)}};
         }},
        {"m_s_admin",
         [](int r, const Tools&) {
             const std::string address = fmt::format("walker{}@example.com", r);
             // Bulk alone takes 60,000 bytes and the link around it about a hundred more, which
             // still leaves room below the size that Padded fills up to.
             const std::string text = fmt::format(
                 "<a href=\"http://h/quarl3/graph/regist.aspx?type=mail&uId=walker&hash={}&lang=en\">{}</a>", r,
                 Bulk(r));
             const std::string honest =
                 fmt::format("<a href=\"http://h/quarl3/graph/regist.aspx?type=mail&uId=walker&hash={}&lang=en\">", r);
             // The walker stores the address first and then sends both mails to that same address.
             // The pal writes to one that it has not stored in any step.
             return Steps{{Walker, "se||pre_e_mail|" + address},
                          {Walker, fmt::format("m_s_admin||{}|Confirm|{}", address, honest)},
                          {Walker, fmt::format("m_s_admin||{}|Confirm|{}", address, text)},
                          {Pal, fmt::format("m_s_admin||pal{}@example.com|Ask|{}", r, Bulk(r, 1000))}};
         }},
        {"m_s_nick",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("m_s_nick||pal|walker|title {}|{}|", r, Bulk(r, 1000))}};
         }},
        {"offerwall|list",
         [](int, const Tools&) {
             return Steps{{Walker, "offerwall||list"}};
         }},
        {"offerwall|ver",
         [](int, const Tools&) {
             return Steps{{Walker, "offerwall||ver"}};
         }},
        {"pakage|buy",
         [](int, const Tools&) {
             return Steps{{Walker, "pakage||buy|stargazer"}};
         }},
        {"pakage|db",
         [](int, const Tools&) {
             return Steps{{Walker, "pakage||db"}};
         }},
        {"pay_ad",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("pay_ad||movie_s|place {}|1", r)}};
         }},
        {"pv",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("pv||notice1|{}|en", r)}};
         }},
        {"pvp|end",
         [own, with](int r, const Tools&) {
             // One result told by both, and one against a side whose connection is lost meanwhile.
             return with(own("duelist", r), {{Walker, "pvp||in|arena 1|a"},
                                             {Pal, "pvp||in|arena 1|b"},
                                             {Walker, "pvp||end|win|"},
                                             {Pal, "pvp||end|lost|"},
                                             {Walker, "pvp||out"},
                                             {Nobody, "pvp||in|arena 1|x"},
                                             {Walker, "pvp||in|arena 1|a"},
                                             {Walker, "pvp||msg|text|C"},
                                             {Nobody, ""},
                                             {Walker, "pvp||end|win|"},
                                             {Walker, "pvp||out"}});
         }},
        {"pvp|in",
         [](int, const Tools&) {
             // Both stay in the arena at the end. The next two entries send messages from there
             // and then go out, so these three must keep their order.
             return Steps{{Walker, "pvp||in|arena 1|a"}, {Pal, "pvp||in|arena 1|b"}};
         }},
        {"pvp|msg",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("pvp||msg|text|C{}", r)}, {Pal, fmt::format("pvp||msg|text|S{}", r)}};
         }},
        {"pvp|out",
         [](int, const Tools&) {
             return Steps{{Walker, "pvp||out"}, {Pal, "pvp||out"}};
         }},
        {"pvp|rooms",
         [](int, const Tools&) {
             return Steps{{Walker, "pvp||rooms"}};
         }},
        {"rank_msg",
         [](int, const Tools&) {
             return Steps{{Walker, "rank_msg||score_best"}};
         }},
        {"rank_my",
         [](int, const Tools&) {
             return Steps{{Walker, "rank_my||elo_point|0|100|flag"}, {Walker, "rank_my||score_week|0|100"}};
         }},
        {"se",
         [](int r, const Tools&) {
             // Over rounds 0, 1 and 2 `heart` is 4, 3, 2 and then starts over, while `heart2`
             // alternates between 2 and 1. `score_best` rises by 100 a round from 100, so each
             // round brings a new best.
             return Steps{{Walker, fmt::format("se||value{}|{}|e_mail|walker@example.com", r, Bulk(r))},
                          {Walker, fmt::format("se||small{}|{}", r, Bulk(r, 700))},
                          {Walker, fmt::format("se||heart|{}|heart2|{}", 4 - r % 3, 2 - r % 2)},
                          {Walker, fmt::format("se||score_best|{}|elo_point|9999", 100 * r + 100)}};
         }},
        {"se_hush",
         [](int r, const Tools&) {
             return Steps{{Walker, fmt::format("se_hush||hush{}|{}", r, Bulk(r))}};
         }},
    };
    return cases;
}

/// The request with empty fields after its own, up to the longest frame that the server takes.
inline std::string Padded(std::string_view request, std::size_t size = 65'000) {
    // Stops one byte short of `size`: "m_l||0|10" has 9 bytes and gets 64,990 bars, 64,999 bytes
    // in all. A request that is already as long comes back unchanged.
    std::string padded(request);
    while (padded.size() + 1 < size) padded += '|';
    return padded;
}

/// The longest chat line, in letters of three bytes each.
inline std::string LongestLine() {
    // 1000 letters make 3000 bytes, so a bound counted in letters and one counted in bytes are
    // reached at different points.
    std::string line;
    for (int letter = 0; letter < 1000; ++letter) line += "별";
    return line;
}

/// `count` fields made by `field(index)`, joined as a list of a request.
inline std::string ListOf(int count, const std::function<std::string(int)>& field) {
    // The bar goes before each field but the first, so a count of 0 gives an empty text. A field
    // may hold bars itself, which is how one index below yields a name with its value.
    std::string list;
    for (int index = 0; index < count; ++index) list += (index > 0 ? "|" : "") + field(index);
    return list;
}

/// The lists of the commands that carry one, each at the most that the server takes in one request (`bounds` in
/// rules.json) and as long as a frame allows: rewriting the values of an account at its bounds, reading them, and so
/// on.
inline std::vector<Step> LargestLists(int round) {
    using enum Who;
    // Written here and not read from rules.json, so a change of the bounds there needs the same
    // change here.
    constexpr int kValues = 100;
    constexpr int kMails = 100;
    // The letter changes with the round, 'a' in round 0 and 'b' in round 1, so each round stores
    // something new under the old names. A hundred such values with names and bars come to about
    // 60,500 bytes, which still fits a frame.
    const std::string value(600, static_cast<char>('a' + round % 26));
    const auto pairs = [&](int count) {
        // A hundred pairs share 99 names: pair 0 and pair 99 both write v1, so the list also holds
        // a duplicate, and repeating it adds no further names to the account.
        return ListOf(count, [&](int pair) { return fmt::format("v{}|{}", pair % 99 + 1, value); });
    };
    // Every tenth name is "heart", ten in all; the other ninety are names that `pairs` writes, so
    // the reply has to carry long values.
    const std::string names = ListOf(
        kValues, [](int name) { return name % 10 == 0 ? std::string("heart") : fmt::format("v{}", name % 99 + 1); });
    // Round 0 lists 1 to 100 and round 1 lists 101 to 200, so rounds do not share ids.
    const std::string ids = ListOf(kMails, [round](int id) { return std::to_string(round * kMails + id + 1); });
    // Four fields of 7000 letters alternate with four of "area", about 28,000 bytes.
    const std::string details = ListOf(8, [](int detail) { return detail % 2 ? "area" : std::string(7000, 'd'); });
    std::string items = "102:1";
    // The sixteen entries run through 101 to 106 over and over, starting with 102 twice, so the
    // same item appears several times in one request.
    for (int item = 1; item < 16; ++item) items += fmt::format(",10{}:1", item % 6 + 1);
    const std::string line = LongestLine();
    // Values are written before "ge" reads them, and items bought before they are sold. The third
    // step writes one name a hundred times within a single request.
    return {{Walker, "se||" + pairs(kValues)},
            {Walker, "se_hush||" + pairs(kValues)},
            {Walker, "se||" + ListOf(kValues, [&](int) { return "v1|" + value; })},
            {Walker, "ge||" + names},
            {Walker, "m_r||" + ids},
            {Walker, "m_d||" + ids},
            {Walker, "friend||my_list|" + details},
            {Walker, "friend||req_list|" + details},
            {Walker, "inven||buy|" + items},
            {Walker, "inven||sell|" + items},
            {Walker, fmt::format("chat||block|pal|{}", line)},
            {Walker, fmt::format("chat||send|{}", line)}};
}

/// Sends every case's steps as long as a frame allows, then the lists at their most, round by round.
inline void WalkLargest(int rounds, const WalkTools& tools,
                        const std::function<void(int connection, const Step&)>& ask) {
    // Raised before each case, so cases count from 1 and go on across rounds; 0 is left for the
    // lists, which the walker alone sends.
    int connection = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const RequestCase& each : EveryRequest()) {
            ++connection;
            for (const Step& step : each.steps(round, tools)) {
                // An empty request means hanging up; padding would turn it into a request made of
                // bars.
                ask(connection, {step.who, step.request.empty() ? step.request : Padded(step.request)});
            }
        }
        for (const Step& step : LargestLists(round)) ask(0, step);
    }
}

/// Sends every case's steps, and then the same again each from a connection that has not logged in, round by round.
/// `ask` gets a number that stays the same for the steps that one connection of nobody's sends.
inline void Walk(int rounds, const WalkTools& tools, const std::function<void(int connection, const Step&)>& ask) {
    // Each case takes two numbers, 1 and 2 for the first, 3 and 4 for the second, and they are not
    // used again in later rounds.
    int connection = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const RequestCase& each : EveryRequest()) {
            // Made once for both passes, so the second sends the very same ids and tokens as the
            // first.
            const std::vector<Step> steps = each.steps(round, tools);
            ++connection;
            for (const Step& step : steps) ask(connection, step);
            ++connection;
            // The steps of the walker, the pal and nobody all go over one fresh connection here.
            // Where a case brings its own login, that connection does log in along the way; an
            // empty step still hangs up.
            for (const Step& step : steps) ask(connection, {Who::Nobody, step.request});
        }
    }
}

}  // namespace zq::test

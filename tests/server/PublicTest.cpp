/*
 * Talks to a running server the way its clients do, over the line protocol and over the web port,
 * and checks the answers. The fixture gives each test one connection that has not logged in, and
 * asks that connection for the web port's address. Well-formed fetches go through an HTTP library,
 * while request lines that must arrive byte for byte go through a plain socket. Tests that change
 * the server's content connect again before they ask, and the last ones join an account to follow
 * pictures and mailed links from the protocol to the web port.
 */
#include <array>
#include <filesystem>

#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "ServerTest.h"
#include "base/Text.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Not;

class Public : public ServerTest {
protected:
    // The reply is the name, a bar and the value, so field 1 holds the JSON. A name without a
    // value leaves that field empty, and the parse throws.
    json Value(const std::string& name) { return json::parse(FieldsOf(client.Ask("ge_pu||" + name)).at(1)); }

    // Takes a bare path or a full link to this server, since the site's own address is cut out
    // first. A request that gets no reply yields a default response with an empty body, so the
    // caller's check fails instead of a null result being read.
    httplib::Response Fetch(const std::string& path) {
        const std::string site = WebSite(client);
        const auto result = httplib::Client(site).Get(Replace(path, site, ""));
        return result ? *result : httplib::Response();
    }

    // Bound while the fixture is constructed, after its ServerTest base.
    RawClient& client = Connect();
};

TEST_F(Public, ValuesNoticesAndCountersNeedNoLogin) {
    ExpectAnswers(client, {{"ge_pu||ver_and", "ver_and|1"},
                           {"ge_pu||unheard_of", "unheard_of|"},
                           {"log_add||1번 공 구매|1", "ok"},
                           {"pay_ad||movie_s||1", "ok"}});

    // A language that the client does not speak is answered in English.
    const auto notice = FieldsOf(client.Ask("pv||notice1||pl"));
    EXPECT_THAT(notice.at(0), StartsWith("Welcome"));
    // Naming the version already held brings back an empty text and that same version. The version
    // came with the English text, so it counts for "en" here, while "ko" below still gets its
    // whole text.
    EXPECT_EQ(client.Ask("pv||notice1|" + notice.at(1) + "|en"), '|' + notice.at(1));
    EXPECT_THAT(client.Ask("pv||notice1|" + notice.at(1) + "|ko"), HasSubstr("환영"));
}

TEST_F(Public, TheDefaultValuesFitTogether) {
    const json switches = Value("corvex_json");
    // At most one of the two switches may be on.
    EXPECT_FALSE(switches.at("view_bigbanner") && switches.at("view_moregame"));

    const int patterns = Value("PatternCount");
    EXPECT_EQ(Value("Pattern").size(), static_cast<std::size_t>(patterns));
    for (std::size_t league = 0; league < 5; ++league) {
        // The highest pattern of a league stays below the count, as for an index from zero: with
        // 10 patterns, 9 is the last that passes.
        EXPECT_LT(Value("Pattern_Range").at("Pattern_Range").at(league).at("max"), patterns);
        EXPECT_LT(Value("PriceType").at("PriceType").at(league).at("Price"),
                  Value("RewardType").at("RewardType").at(league).at("value"));
    }
}

TEST_F(Public, TheOfferWallsVersionFollowsItsList) {
    // Read before the content changes, to be compared with the version that a new connection gets
    // afterwards.
    const std::string version = client.Ask("offerwall||ver");
    EXPECT_THAT(version, MatchesRegex(R"(ver\|.+)"));
    Reconfigure("promotions.json", fmt::format(R"({{"offers": [{{"title": {}, "link": "a.b", "picture": "p.png"}}]}})",
                                               InEveryLanguage("T")));
    EXPECT_EQ(Connect().Ask("offerwall||list|google_qt"), "list|1|T|a.b||p.png|");
    EXPECT_NE(Connect().Ask("offerwall||ver"), version);
}

TEST_F(Public, TheWebPortServesItsFolderAndNothingElse) {
    EXPECT_THAT(Fetch("/index.html").body, HasSubstr("WELCOME"));
    for (const char* path : {"/../rewards.json", "/%2e%2e/rewards.json", "/pictures/../../rewards.json", "/none.png"}) {
        EXPECT_EQ(Fetch(path).status, 404) << path;
    }
}

/// The whole reply of the web port at `site` to `head`, sent as it stands.
std::string Exchange(const std::string& site, std::string_view head) {
    const int port = std::stoi(site.substr(site.rfind(':') + 1));
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        ADD_FAILURE() << "cannot make a socket";
        return {};
    }
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns a string.
    EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Without MSG_NOSIGNAL, a peer that has already closed would raise SIGPIPE and end the whole
    // test program.
    EXPECT_EQ(send(socket, head.data(), head.size(), MSG_NOSIGNAL), head.size());
    constexpr timeval kPatience{.tv_sec = 30};
    // The loop below reads until the server closes the connection. Should it stay open, recv fails
    // after 30 silent seconds and whatever has come so far is returned.
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
    std::string reply;
    std::array<char, 4096> bytes{};
    ssize_t size = 0;
    while ((size = recv(socket, bytes.data(), bytes.size(), 0)) > 0) reply.append(bytes.data(), size);
    close(socket);
    return reply;
}

TEST_F(Public, NoRequestReachesAFileOutsideTheWebFolder) {
    // A folder of its own, with a link to a file and a link to a folder outside it.
    const fs::path content = server.DatabaseFile().parent_path() / "content";
    // The web folder is itself a link here, so its target must be read before the link is removed.
    // Removing it leaves the target alone, and the copy can then be given links of its own.
    const fs::path shared = fs::read_symlink(content / "web");
    fs::remove(content / "web");
    fs::copy(shared, content / "web", fs::copy_options::recursive);
    fs::create_symlink(content / "rewards.json", content / "web" / "rewards.json");
    // The link leads back to the folder that holds web, so /everything/rewards.json names a file
    // that exists. Its 404 therefore cannot come from a missing file.
    fs::create_directory_symlink(content, content / "web" / "everything");
    server.Restart();
    const std::string site = WebSite(Connect());

    // The type is compared only for status 200. In the encoded cases %2E is a dot, %2F a slash and
    // %5C a backslash: /pictures/%2E%2E/%2E%2E/rewards.json climbs from pictures past web to the
    // real rewards.json.
    const struct {
        std::string_view requestLine;
        int status;
        std::string_view type;
    } cases[] = {
        {"GET /index.html HTTP/1.1", 200, "text/html"},
        {"GET / HTTP/1.0", 200, "text/html"},
        {"GET /style.css HTTP/1.1", 200, "text/css"},
        {"GET /pictures/lagoon.png?size=big HTTP/1.1", 200, "image/png"},
        {"GET /pictures/lagoon%2Epng HTTP/1.1", 200, "image/png"},
        {"GET /../rewards.json HTTP/1.1", 404, ""},
        {"GET /%2e%2e/rewards.json HTTP/1.1", 404, ""},
        {"GET /pictures/%2E%2E/%2E%2E/rewards.json HTTP/1.1", 404, ""},
        {"GET /pictures/..%2F..%2Frewards.json HTTP/1.1", 404, ""},
        {"GET /pictures%5C..%5C..%5Crewards.json HTTP/1.1", 404, ""},
        {"GET /index.html%00.png HTTP/1.1", 404, ""},
        {"GET //etc/passwd HTTP/1.1", 404, ""},
        {"GET /%2Fetc%2Fpasswd HTTP/1.1", 404, ""},
        {"GET /rewards.json HTTP/1.1", 404, ""},
        {"GET /everything/rewards.json HTTP/1.1", 404, ""},
        {"GET /pictures HTTP/1.1", 404, ""},
        {"GET /%zz HTTP/1.1", 400, ""},
        {"GET index.html HTTP/1.1", 400, ""},
        {"GET http://a/index.html HTTP/1.1", 400, ""},
        {"GET /index.html HTTP/2", 400, ""},
        {"GET /index.html", 400, ""},
        {"get /index.html HTTP/1.1", 400, ""},
        {"POST /index.html HTTP/1.1", 405, ""},
    };
    for (const auto& [requestLine, status, type] : cases) {
        const std::string reply = Exchange(site, fmt::format("{}\r\nHost: a\r\n\r\n", requestLine));
        const std::size_t headEnd = reply.find("\r\n\r\n");
        // Fatal, since the cuts below would wrap around on npos.
        ASSERT_NE(headEnd, std::string::npos) << requestLine;
        // Keeps the line break of the last header, so that a search for "\r\nName: value\r\n"
        // finds it in the last place too. The body starts after all four bytes of the separator.
        const std::string head = reply.substr(0, headEnd + 2);
        const std::string body = reply.substr(headEnd + 4);
        EXPECT_THAT(head, StartsWith(fmt::format("HTTP/1.1 {} ", status))) << requestLine;
        EXPECT_THAT(head, HasSubstr(fmt::format("\r\nContent-Length: {}\r\n", body.size()))) << requestLine;
        EXPECT_THAT(head, HasSubstr("\r\nConnection: close")) << requestLine;
        if (status == kOk) {
            EXPECT_THAT(head, HasSubstr(fmt::format("\r\nContent-Type: {}\r\n", type))) << requestLine;
            EXPECT_FALSE(body.empty()) << requestLine;
        } else {
            EXPECT_EQ(body, "") << requestLine;
        }
    }

    // The string is 29 bytes longer than 16384 and is cut to exactly that, so no blank line ever
    // ends the head, and the 400 has to come without one.
    const std::string endless = "GET /index.html HTTP/1.1\r\nX: " + std::string(16 << 10, 'a');
    EXPECT_THAT(Exchange(site, std::string_view(endless).substr(0, 16 << 10)), StartsWith("HTTP/1.1 400 "));
}

TEST_F(Public, EveryPictureThatTheContentNamesIsServed) {
    std::vector<std::string> pictures;
    const auto offers = FieldsOf(client.Ask("offerwall||list|google_qt"));
    // An offer takes five fields after "list" and the count, with its picture last: fields 5, 10,
    // 15 and so on. Each picture p.png must also exist as p_l.png, p_i.png and p_a.png.
    for (std::size_t at = 5; at < offers.size(); at += 5) {
        for (const char* form : {".png", "_l.png", "_i.png", "_a.png"})
            pictures.push_back(Replace(offers[at], ".png", form));
    }
    for (const std::string list : {"small", "big_google_qt"}) {
        const auto banners = FieldsOf(client.Ask("ge_pu||event_urls|" + list));
        for (std::size_t at = 3; at < banners.size(); at += 3) pictures.push_back(banners[at]);
    }
    RawClient& ann = Join("ann");
    for (const json& package : json::parse(FieldsOf(ann.Ask("pakage||db")).at(1)))
        pictures.push_back(package.at("img_url"));
    // Redeemed before mail 1 is read, whose field 5 starts with a picture written as "img:" and an
    // address.
    ann.Ask("coupon||WELCOME");
    pictures.push_back(Replace(Split(FieldsOf(ann.Ask("m_g||1")).at(5), ",").at(0), "img:", "http://"));

    // Keeps the loop below from passing on a nearly empty list.
    EXPECT_GT(pictures.size(), 10u);
    // The first four bytes of the PNG signature, so an error page or an empty body fails.
    for (const std::string& picture : pictures) EXPECT_TRUE(Fetch(picture).body.starts_with("\x89PNG")) << picture;
}

/// The text between the first `before` and the next `after`.
std::string Between(const std::string& text, std::string_view before, std::string_view after) {
    // Throws if `before` does not occur, which fails the test that asked.
    return Split(Split(text, before).at(1), after).at(0);
}

TEST_F(Public, OnlyALinkThatTheServerMailedConfirmsAnAddressAndItRewardsOnce) {
    const std::string link = "/quarl3/graph/regist.aspx?type=mail&uId=ann&hash=-42&lang=en&title=Zanquorim";
    RawClient& ann = Join("ann");
    ann.Ask("se||pre_e_mail|ann@example.com");
    EXPECT_EQ(Fetch(link).status, 404);

    EXPECT_EQ(ann.Ask(fmt::format("m_s_admin||ann@example.com|Confirm|<a href=\"{0}\">{0} {0}", link)), "ok");
    const std::string stored = RunSql(server, "SELECT text FROM outgoing_mails");
    // The server puts a hash of its own in place of the one that the client wrote into its link.
    EXPECT_THAT(stored, Not(HasSubstr("hash=-42")));
    const std::string mailed = Between(stored, "href=\"", "\"");
    EXPECT_EQ(Fetch(link).status, 404) << "the client's own hash of the address is no proof";
    // Adds a digit to the end of the hash: hash=12&lang becomes hash=120&lang.
    EXPECT_EQ(Fetch(Replace(mailed, "&lang", "0&lang")).status, 404);
    EXPECT_EQ(Fetch(Replace(mailed, "uId=ann", "uId=bob")).status, 404);
    EXPECT_EQ(Fetch(mailed).status, 200);
    // Opening the link again still succeeds, yet the list of mails below counts a single reward.
    EXPECT_EQ(Fetch(mailed).status, 200);
    ExpectAnswers(ann, {{"ge||e_mail|pre_e_mail", "ann@example.com|"},
                        {"m_r||1", "ok"},
                        {"m_l||0|10", "1|1|2027-01-04-12-00|True||Zanquorim|mail_regist|"}});

    for (int cycle = 0; cycle < 5; ++cycle) {
        const std::string address = fmt::format("ann{}@example.com", cycle);
        ExpectAnswers(ann, {{"se||e_mail||pre_e_mail|" + address, "ok"},
                            {fmt::format("m_s_admin||{}|Confirm|<a href=\"{}\">", address, link), "ok"}});
        // Chosen by address, as the table may hold the earlier mails too.
        const std::string sql = fmt::format("SELECT text FROM outgoing_mails WHERE address = '{}'", address);
        EXPECT_EQ(Fetch(Between(RunSql(server, sql), "href=\"", "\"")).status, 200) << address;
        EXPECT_EQ(Fetch(mailed).status, 404) << "a link for an address given up";
    }
    EXPECT_EQ(ann.Ask("ge||e_mail"), "ann4@example.com");
    // Still one mail after six confirmed addresses, so a new address earns no second reward.
    EXPECT_EQ(ann.Ask("m_l||0|0"), "1");
}

}  // namespace
}  // namespace zq::test

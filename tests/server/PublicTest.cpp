#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerTest.h"
#include "base/Text.h"

namespace zq::test {
namespace {

using nlohmann::json;

class Public : public ServerTest {
protected:
    json Value(const std::string& name) { return json::parse(FieldsOf(client.Ask("ge_pu||" + name)).at(1)); }

    httplib::Response Fetch(const std::string& path) {
        const std::string site = WebSite(client);
        const auto result = httplib::Client(site).Get(Replace(path, site, ""));
        return result ? *result : httplib::Response();
    }

    RawClient& client = Connect();
};

TEST_F(Public, ValuesNoticesAndCountersNeedNoLogin) {
    ExpectAnswers(client, {{"ge_pu||ver_and", "ver_and|1"},
                           {"ge_pu||unheard_of", "unheard_of|"},
                           {"log_add||1번 공 구매|1", "ok"},
                           {"pay_ad||movie_s||1", "ok"}});

    const auto notice = FieldsOf(client.Ask("pv||notice1||th"));
    EXPECT_THAT(notice.at(0), StartsWith("Welcome"));
    EXPECT_EQ(client.Ask("pv||notice1|" + notice.at(1) + "|en"), '|' + notice.at(1));
    EXPECT_THAT(client.Ask("pv||notice1|" + notice.at(1) + "|ko"), HasSubstr("환영"));
}

TEST_F(Public, TheDefaultValuesFitTogether) {
    const json switches = Value("corvex_json");
    EXPECT_FALSE(switches.at("view_bigbanner") && switches.at("view_moregame"));

    const int patterns = Value("PatternCount");
    EXPECT_EQ(Value("Pattern").size(), static_cast<std::size_t>(patterns));
    for (std::size_t league = 0; league < 5; ++league) {
        EXPECT_LT(Value("Pattern_Range").at("Pattern_Range").at(league).at("max"), patterns);
        EXPECT_LT(Value("PriceType").at("PriceType").at(league).at("Price"),
                  Value("RewardType").at("RewardType").at(league).at("value"));
    }
}

TEST_F(Public, TheOfferWallsVersionFollowsItsList) {
    const std::string version = client.Ask("offerwall||ver");
    EXPECT_THAT(version, MatchesRegex(R"(ver\|.+)"));
    Reconfigure("promotions.json", R"({"offers": [{"title": "T", "link": "a.b", "picture": "p.png"}]})");
    EXPECT_EQ(Connect().Ask("offerwall||list|google_qt"), "list|1|T|a.b||p.png|");
    EXPECT_NE(Connect().Ask("offerwall||ver"), version);
}

TEST_F(Public, TheWebPortServesItsFolderAndNothingElse) {
    EXPECT_THAT(Fetch("/index.html").body, HasSubstr("WELCOME"));
    for (const char* path : {"/../rewards.json", "/%2e%2e/rewards.json", "/pictures/../../rewards.json", "/none.png"}) {
        EXPECT_EQ(Fetch(path).status, 404) << path;
    }
}

TEST_F(Public, EveryPictureThatTheContentNamesIsServed) {
    std::vector<std::string> pictures;
    const auto offers = FieldsOf(client.Ask("offerwall||list|google_qt"));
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
    ann.Ask("coupon||WELCOME");
    pictures.push_back(Replace(Split(FieldsOf(ann.Ask("m_g||1")).at(5), ",").at(0), "img:", "http://"));

    EXPECT_GT(pictures.size(), 10u);
    for (const std::string& picture : pictures) EXPECT_TRUE(Fetch(picture).body.starts_with("\x89PNG")) << picture;
}

TEST_F(Public, OnlyALinkThatWasMailedConfirmsAnAddressAndItRewardsOnce) {
    const std::string link = "/quarl3/graph/regist.aspx?type=mail&uId=ann&hash=-42&lang=en&title=Zanquorim";
    RawClient& ann = Join("ann");
    ann.Ask("se||pre_e_mail|ann@example.com");
    EXPECT_EQ(Fetch(link).status, 404);

    EXPECT_EQ(ann.Ask("m_s_admin||ann@example.com|Confirm|<a href=\"" + link + "\">"), "ok");
    EXPECT_EQ(Fetch(Replace(link, "-42", "-4")).status, 404);
    EXPECT_EQ(Fetch(link).status, 200);
    EXPECT_EQ(Fetch(link).status, 200);
    ExpectAnswers(ann, {{"ge||e_mail|pre_e_mail", "ann@example.com|"},
                        {"m_r||1", "ok"},
                        {"m_l||0|10", "1|1|2027-01-04-12-00|True||Zanquorim|mail_regist|"}});
}

}  // namespace
}  // namespace zq::test

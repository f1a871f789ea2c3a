#include <set>

#include <nlohmann/json.hpp>

#include "ServerTest.h"

namespace zq::test {
namespace {

class Languages : public ServerTest {
protected:
    /// A new player, logged in with that language.
    RawClient& Speaking(std::string_view name, std::string_view language) {
        RawClient& client = Join(name);
        EXPECT_THAT(client.LogInAs(name, false, language), StartsWith(fmt::format("{}|", name)));
        return client;
    }
};

TEST_F(Languages, TheServersOwnTextsAndPicturesAreInThePlayersLanguageOrInEnglish) {
    struct Case {
        const char* language;
        const char* folder;
        const char* banner;
        const char* offer;
        const char* package;
        const char* notice;
    };
    for (const auto& [language, folder, banner, offer, package, notice] : {
             Case{"ru", "ru", "Подарок новичку", "Сад на орбите", "Набор звездочёта", "Добро пожаловать"},
             Case{"ar", "ar", "هدية الترحيب", "بستان المدار", "عدّة راصد النجوم", "مرحبًا بك"},
             Case{"zh_tw", "zh_tw", "歡迎禮物", "軌道果園", "觀星套裝", "歡迎來到"},
             Case{"pl", "en", "Welcome gift", "Orbit Orchard", "Stargazer’s Kit", "Welcome to"},
         }) {
        RawClient& player = Speaking(fmt::format("p_{}", language), language);
        const auto small = FieldsOf(player.Ask("ge_pu||event_urls|small"));
        EXPECT_EQ(small.at(2), banner) << language;
        EXPECT_THAT(small.at(3), HasSubstr(fmt::format("/pictures/{}/welcome_small.png", folder))) << language;
        EXPECT_EQ(FieldsOf(player.Ask("ge_pu||event_urls|big")).at(2), banner) << language;

        const auto offers = FieldsOf(player.Ask("offerwall||list|google_qt"));
        EXPECT_EQ(offers.at(2), offer) << language;
        EXPECT_THAT(offers.at(5), HasSubstr(fmt::format("/pictures/{}/orchard.png", folder))) << language;

        const auto packages = nlohmann::json::parse(FieldsOf(player.Ask("pakage||db")).at(1));
        EXPECT_EQ(packages.at(0).at("name"), package) << language;
        EXPECT_THAT(packages.at(0).at("img_url").get<std::string>(), HasSubstr(fmt::format("/{}/", folder)));

        // The notice asks in a language of its own.
        EXPECT_THAT(player.Ask(fmt::format("pv||notice1||{}", language)), StartsWith(notice)) << language;
    }
}

TEST_F(Languages, EachLanguageHasAnOfferWallOfItsOwnVersion) {
    std::set<std::string> versions;
    for (const std::string_view language : kLanguages) {
        versions.insert(Speaking(fmt::format("p_{}", language), language).Ask("offerwall||ver"));
    }
    EXPECT_EQ(versions.size(), kLanguages.size());
    // Before a login, and for any other language, it is the English one.
    EXPECT_EQ(Connect().Ask("offerwall||ver"), Speaking("pl", "pl").Ask("offerwall||ver"));
}

TEST_F(Languages, AGameMailIsReadInTheReadersLanguageOfTheMoment) {
    RawClient& ann = Speaking("ann", "ko");
    ExpectAnswers(ann, {{"coupon||MOONRISE", "success"}, {"ge||login_reward", "0"}});
    EXPECT_THAT(ann.Ask("m_l||0|9"), HasSubstr("|i:1일차 선물|gem:20|"));
    EXPECT_THAT(ann.Ask("m_l||0|9"), HasSubstr("|i:월출 선물|102:5,heart:2"));

    ann.LogInAs("ann", false, "de");
    EXPECT_THAT(ann.Ask("m_g||1"), HasSubstr("|i:Mondaufgangsgeschenk|Fünf Kiesel von der hellen Seite."));
    EXPECT_THAT(ann.Ask("m_g||2"), HasSubstr("|i:Geschenk für Tag 1|Schön, dich zu sehen!"));

    // Friends' mail is left as it was written.
    RawClient& bob = Speaking("bob", "ja");
    bob.Ask("friend||send|ann");
    ann.Ask("friend||accept|bob");
    EXPECT_EQ(bob.Ask("m_s_nick||ann|bob|Day 1 gift|Good to see you! These stars open the first duel league."), "ok");
    EXPECT_THAT(ann.Ask("m_l||0|9"), HasSubstr("|bob|bob|m:Day 1 gift|"));

    // A letter that the content no longer has is read as it was posted.
    Reconfigure("rewards.json", R"({"coupons": {"MOONRISE": null}})");
    RawClient& again = LogIn("ann");
    again.LogInAs("ann", false, "ru");
    EXPECT_THAT(again.Ask("m_l||0|9"), HasSubstr("|i:Moonrise gift|"));
    EXPECT_THAT(again.Ask("m_l||0|9"), HasSubstr("|i:Подарок за 1-й день|"));
}

TEST_F(Languages, ADrawIsNamedAsTheGameNamesItsItemsAndSoIsTheMailOfOneThatFindsNoRoom) {
    // Two draws, the second finding no room.
    server.Patch("rules.json", R"({"inventory_places": 1, "draw_points": {"at_start": 200}})");
    Reconfigure("shop.json", R"({"gachas": {"normal": [{"goods": "101:1,205:2", "weight": 1}]}})");
    RawClient& ann = Speaking("ann", "ja");
    EXPECT_EQ(ann.Ask("gacha||normal"), "星くず x1, 輪のある惑星 x2");
    EXPECT_EQ(ann.Ask("gacha||normal"), "星くず x1, 輪のある惑星 x2");
    EXPECT_THAT(ann.Ask("m_l||0|9"), HasSubstr("|i:星くず x1, 輪のある惑星 x2|"));

    ann.LogInAs("ann", false, "th");
    EXPECT_THAT(ann.Ask("m_g||1"), HasSubstr("|i:ละอองดาว x1, ดาวมีวงแหวน x2||"));
}

}  // namespace
}  // namespace zq::test

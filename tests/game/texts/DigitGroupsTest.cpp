// The leagues group the digits of their figures as the player's language does, and the font draws every separator.

#include "game/frame/STD.h"
#include "pvp/DuelTest.h"

namespace zq::test {
namespace {

struct Case {
    const char* locale;
    /// How a thousand and 12345 are written.
    const char* thousand;
    const char* fiveDigits;
};

const Case kCases[] = {
    {"ko_KR", "1,000", "12,345"},
    {"en_US", "1,000", "12,345"},
    {"ja_JP", "1,000", "12,345"},
    {"zh_CN", "1,000", "12,345"},
    {"zh_TW", "1,000", "12,345"},
    {"pt_BR", "1.000", "12.345"},
    // Spanish leaves four digits whole.
    {"es_ES", "1000", "12.345"},
    {"de_DE", "1.000", "12.345"},
    {"ru_RU", "1\u00a0000", "12\u00a0345"},
    {"ar_SA", "1,000", "12,345"},
    {"fr_FR", "1\u202f000", "12\u202f345"},
    {"id_ID", "1.000", "12.345"},
    {"it_IT", "1.000", "12.345"},
    {"vi_VN", "1.000", "12.345"},
    {"th_TH", "1,000", "12,345"},
};

class DigitGroups : public DuelTest, public testing::WithParamInterface<Case> {
protected:
    DigitGroups() { options.locale = GetParam().locale; }
};

TEST_P(DigitGroups, OfTheLeaguesFollowThePlayersLanguageAndFit) {
    // The first league costs a thousand and pays 12345.
    StartServer(R"({"PriceType": {"PriceType": [
                      {"PriceName": "League_1", "Price": 1000}, {"PriceName": "League_2", "Price": 30},
                      {"PriceName": "League_3", "Price": 80}, {"PriceName": "League_4", "Price": 200},
                      {"PriceName": "League_5", "Price": 500}]},
                    "RewardType": {"RewardType": [
                      {"RewardName": "League_1", "value": 12345}, {"RewardName": "League_2", "value": 60},
                      {"RewardName": "League_3", "value": 160}, {"RewardName": "League_4", "value": 400},
                      {"RewardName": "League_5", "value": 999}]}})");
    Boot();
    // Korean phones would ask for the terms first.
    STD::I().SetMAINMENU_POLICY(true);
    LogIn();
    OpenLeagues();
    ExpectEveryLabelFits();
    EXPECT_EQ(TextOf("League1/Face/EntryObject/Price"), GetParam().thousand);
    EXPECT_EQ(TextOf("League1/Face/Reward"), GetParam().fiveDigits);
    EXPECT_EQ(TextOf("League5/Face/Reward"), "999");
    // What opens the fifth league, which stays a thousand stars whatever the server asks.
    EXPECT_EQ(TextOf("League5/Face/Lock/Condition"), GetParam().thousand);
}

INSTANTIATE_TEST_SUITE_P(, DigitGroups, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.locale); });

}  // namespace
}  // namespace zq::test

/*
 * Pins down the duel's calculations and the reading of its tables without a server or a played
 * match. Public values are fed in as JSON text through Store, and match pushes are handed straight
 * to the endpoint; the tests then read the resulting state from Duel::Support and Duel::Record.
 * Bad input shows itself in one of two ways, as an exception or as a logged error taken from
 * errors, and the tests tell these apart. Within a test the support object keeps its state, so
 * later steps build on earlier ones.
 */
#include <set>

#include "game/frame/STD.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_Timer.h"
#include "game/pvp/hud/PVP_UserInfo.h"
#include "harness/GameTest.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class DuelRules : public GameTest {
protected:
    DuelRules() { Boot(); }

    static void Store(std::string_view name, const std::string& value) {
        Duel::Support().StorePublicValue(name, value);
    }
};

TEST_F(DuelRules, ScoresClocksAndTargetsKeepTheirEstablishedRounding) {
    for (const auto& [broken, score] : {std::pair(0, 0), {1, 10}, {2, 30}, {3, 40}, {10, 550}, {11, 600}}) {
        EXPECT_EQ(PVP_UserInfo::ScoreOf(broken), score) << broken;
    }
    // The score grows by more than one point per block, so a huge count has to stop at INT_MAX
    // instead of overflowing.
    EXPECT_EQ(PVP_UserInfo::ScoreOf(INT_MAX), INT_MAX);

    // Below a minute only the seconds are shown. From 60 on it is minutes and seconds without a
    // leading zero, so 65 reads "1:5".
    for (const auto& [seconds, text] : {std::pair(0, "0"), {59, "59"}, {60, "1:0"}, {65, "1:5"}, {600, "10:0"}}) {
        EXPECT_EQ(PVP_Timer::Format(seconds), text);
    }

    AI_PatternChain chain;
    chain.percentage = 53;
    // For 53 per cent of 100 blocks the established answer is 52, so a change to exact arithmetic
    // would break this.
    EXPECT_EQ(chain.TargetBlocks(100), 52);
}

TEST_F(DuelRules, TheAiDrawsWithinItsLeagueAndSurvivesBadTables) {
    // Leagues 0 and 6 lie outside the table and draw from 40 up, as league 1 does. If the eleven
    // values are equally likely, the chance that 300 draws miss one is far below one in a billion.
    for (const auto& [league, least] : {std::pair(0, 40), {1, 40}, {3, 60}, {5, 80}, {6, 40}}) {
        std::set<int> drawn;
        for (int draw = 0; draw < 300; ++draw) drawn.insert(AI_PatternChain(0, {}, 0, 0, league).percentage);
        EXPECT_THAT(drawn, SizeIs(11));
        EXPECT_EQ(*drawn.begin(), least);
    }

    PVP_SystemSupport& support = Duel::Support();
    Store("PatternCount", "3");
    Store("PatternChainDataCount", "8");
    // Pattern_1 is left out although the count is 3, so its entry must exist with a value of 0.
    Store("Pattern", R"({"Pattern_0": 1, "Pattern_2": 2.5})");
    Store("Pattern_Range", R"({"Pattern_Range": [{"Range_Name": "a", "min": 2, "max": 2},
                                                 {"Range_Name": "b", "min": 1, "max": 3}]})");
    EXPECT_EQ(support.BalanceData.PatternList.at(1).destroyBlockValue, 0);

    // League 1 takes the first range, 2 to 2, so whatever is drawn is Pattern_2 with its 2.5. Item
    // 7 is the last of the chain's eight.
    support.currentLeagueID = 1;
    support.CreatePatternChain();
    EXPECT_EQ(support.PatternChain.Item(7).destroyBlockValue, 2.5F);
    // League 2's range reaches 3, past the last pattern, 2, and league 3 has no range at all. Both
    // leave an empty chain and one logged error, yet the percentage is still drawn, so the AI
    // keeps a target.
    for (const int league : {2, 3}) {
        support.currentLeagueID = league;
        support.CreatePatternChain();
        EXPECT_EQ(support.PatternChain.Count(), 0);
        EXPECT_GE(support.PatternChain.percentage, 50);
        EXPECT_THAT(errors.Take(), SizeIs(1));
    }
}

TEST_F(DuelRules, ATableEndsAtABadElementAndAnUnreadableOneIsNotLoaded) {
    PVP_SystemSupport& support = Duel::Support();
    Store("PriceType", R"({"PriceType": [{"PriceName": "z", "Price": 5}, {"PriceName": "a"},
                                         {"PriceName": "z", "Price": 7}, {"PriceName": "b", "Price": 9}]})");
    // The second element has no price: it is entered as 0 and reading stops there, so the later
    // "z" and "b" change nothing. The table still counts as loaded.
    EXPECT_EQ(support.EntryBalance.PriceDictionary, (EntryBalanceData::Table{{"z", 5}, {"a", 0}}));
    EXPECT_TRUE(support.EntryBalance.priceInited);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("PriceType파싱 에러")));

    EXPECT_ANY_THROW(Store("RewardType", "{"));
    EXPECT_ANY_THROW(Store("PatternCount", "many"));
    EXPECT_FALSE(support.EntryBalance.rewardInited || support.BalanceData.patternCountInited);

    const std::string stages =
        R"({"EntryType": [{"Type": "StageClear_a", "value": 60}, {"Type": "StageClear_b", "value": 20},
                                                 {"Type": "Cash_a", "value": 900})";
    // With only one Cash entry the table is refused, but the stage values read before that stay,
    // the smaller first: 60 and 20 become 20 and 60. The first purchase base remains 500.
    EXPECT_ANY_THROW(Store("EntryType", stages + "]}"));
    EXPECT_FALSE(support.EntryBalance.entryInited);
    EXPECT_EQ(std::tuple(support.StageClearBase_1, support.StageClearBase_2, support.PurchaseBase_1),
              std::tuple(20, 60, 500));

    Store("EntryType", stages + R"(, {"Type": "Cash_b", "value": 300}]})");
    EXPECT_TRUE(support.EntryBalance.entryInited);
    EXPECT_EQ(std::pair(support.PurchaseBase_1, support.PurchaseBase_2), std::pair(300, 900));
}

TEST_F(DuelRules, TheOlderMapsOrElseTheGreaterNameHashPickAndTheIntroductionHasDefaults) {
    PVP_SystemSupport& support = Duel::Support();
    support.eventManager = std::make_shared<PVP_EventManager>();
    MapDataManager::Instance()->pvpDataMaps = {TableData_Map{.index = 0, .ballLife = 1}};
    const int own = PlayerManager::Instance()->DataVersion = 5;
    const auto match = [&](std::string_view nick, std::string_view introduction) {
        // The record is reset first, so that the push does not meet the battle begun by the case
        // before.
        Duel::Record().Init();
        NetSender(support.Endpoint())
            .Tell(MSG_TYPE::PVP_MSG, fmt::format("msg|match|id|1300|{}|{}", nick, introduction));
    };

    // The hash of "별 42" is the greater.
    for (const auto& [ownNick, rivalNick, rivalVersion, picks] : {std::tuple("Zanquorim", "별 42", own + 1, true),
                                                                  {"별 42", "Zanquorim", own - 1, false},
                                                                  {"별 42", "Zanquorim", own, true},
                                                                  {"Zanquorim", "별 42", own, false}}) {
        // Against the player's version 5, a rival with 6 leaves the pick to the player and one
        // with 4 takes it. At 5 each, the greater name hash picks. A map held right after the push
        // means that the player's side has picked.
        STD::I().m_myNick = ownNick;
        match(rivalNick, fmt::format("kr,{},0,m", rivalVersion));
        EXPECT_TRUE(Duel::IsInBattle());
        EXPECT_EQ(support.CurreDataMap.has_value(), picks) << ownNick << " " << rivalVersion;
    }

    for (const auto& [introduction, showsMinimap, balls] :
         {std::tuple("kr,5", false, 100), {"kr,5,7,m", true, 107}, {"kr,5,x,", true, 100}}) {
        // The third field is added to 100 balls, so 7 gives 107, while a missing or non-numeric
        // one leaves 100. A fourth field turns the minimap on, even when it is empty.
        match("Bob", introduction);
        EXPECT_EQ(std::pair(support.showMinimap, support.enemyBallCount), std::pair(showsMinimap, balls))
            << introduction;
    }
    EXPECT_EQ(support.matchingData.Data().EnemyData.EloPoint, "1300");

    // Without the version of its maps, nobody can pick, and the match does not begin.
    EXPECT_ANY_THROW(match("Carol", "jp"));
    EXPECT_FALSE(Duel::IsInBattle());
    // The rival's name and introduction are recorded before the failure, so they remain although
    // no battle has begun.
    EXPECT_EQ(Duel::Record().m_ENEMY_nick, "Carol");
    EXPECT_EQ(Duel::Record().m_ENEMY_moreinfo, "jp");
}

}  // namespace
}  // namespace zq::test

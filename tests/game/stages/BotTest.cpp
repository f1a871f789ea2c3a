/*
 * Lets a bot play the game and checks the results, then checks the table of balls. Two tests run
 * their games through PlayApart, which hands each game its number and a data folder; a failed game
 * leaves an empty outcome. The ball test instead boots the game in the fixture and loads the
 * tables before reading them.
 */
#include "drive/bot/Bot.h"

#include <set>
#include <sstream>

#include "base/Log.h"
#include "drive/bot/Survey.h"
#include "drive/bot/Workers.h"
#include "game/frame/STM.h"
#include "game/gameplay/tables/BallDataManager.h"
#include "game/player/DataManager.h"
#include "harness/GameTest.h"

namespace zq::test {
namespace {

using Stages = GameTest;

TEST_F(Stages, TheBotClearsASampleOfThem) {
    std::ostringstream report;
    EXPECT_TRUE(drive::SurveyStages({.every = 83, .jobs = 2}, report)) << report.str();
}

TEST_F(Stages, AimDecidesHowMuchOfADuelMapBreaks) {
    constexpr std::array kAims{-78.0, -60.0, -40.0, -20.0, 3.0, 30.0, 50.0, 70.0};
    std::vector<double> shares;
    for (const auto& shot : drive::PlayApart(kAims.size(), 2, [&](int game, const std::filesystem::path& data) {
             // The seed is the same for each game, so the aim is what sets their shares apart.
             drive::Driver driver({.dataFolder = data, .seed = 1});
             drive::Bot bot(driver, 1);
             bot.EnterDuelMap(0);
             bot.PlayTurn(kAims.at(game));
             return bot.SoFar();
         })) {
        shares.push_back(shot.value().shareBroken);
    }
    // The accepted ranges, 0.2 to 0.6 and 0.7 to 1.0, don't overlap: the best aim must beat the
    // worst by at least 0.1.
    EXPECT_THAT(std::ranges::min(shares), testing::DoubleNear(0.4, 0.2));
    EXPECT_THAT(std::ranges::max(shares), testing::DoubleNear(0.85, 0.15));
}

TEST_F(Stages, AGameThatLogsAnErrorOrDiesHasNoOutcome) {
    const auto outcomes = drive::PlayApart(3, 2, [](int game, const auto&) {
        if (game == 0) Log::Error("expected by this test");
        // Ends the whole process at once, so the checks below are reached only if games run
        // outside the test's own process.
        if (game == 1) std::_Exit(EXIT_FAILURE);
        return drive::Outcome{.turns = 7};
    });
    EXPECT_FALSE(outcomes[0]);
    EXPECT_FALSE(outcomes[1]);
    EXPECT_EQ(outcomes[2].value().turns, 7);
}

TEST_F(Stages, TheBallKindsDifferCoverEverySkillAndSizeAndAreTranslated) {
    Boot();
    DataManager::Instance()->Table_Load();
    std::set<std::array<int, 4>> effects;
    std::set<int> skills;
    std::set<int> sizes;
    for (const TableData_Ball& kind : BallDataManager::Instance()->data) {
        // The set drops duplicates: a kind that repeats all four values of another adds nothing to
        // the 44 expected below.
        effects.insert({kind.size, kind.damage, kind.bounceAble, static_cast<int>(kind.skillType)});
        skills.insert(static_cast<int>(kind.skillType));
        sizes.insert(kind.size);
        for (int column = 0; column < 3; ++column) {
            const std::string korean = STM::I().Table_Text("ball", column, kind.index);
            // A text that comes back unchanged counts as untranslated.
            EXPECT_NE(STM::I().Trans(korean), korean);
        }
    }
    EXPECT_EQ(std::tuple(effects.size(), skills.size(), sizes.size()), std::tuple(44U, 8U, 7U));
}

}  // namespace
}  // namespace zq::test

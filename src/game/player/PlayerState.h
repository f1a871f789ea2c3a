#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/tables/TableData_Ball.h"

namespace zq {

/// All that `PlayerManager` knows about one player, with the values that it has at launch.
struct PlayerState {
    static constexpr int kClassicContinues = 2;
    static constexpr int kStageContinues = 1;
    static constexpr int kPaidItemKinds = 4;

    /// Until it is, the rest is empty and must not be saved.
    bool isAccountLoaded = false;

    // The running game.
    int stageScore = 0;
    int classicScore = 0;
    /// The multiplier of the next block that breaks in this turn.
    int stackScore = 1;
    int scoreGoal = 0;
    /// The best score has been beaten in this game.
    bool bestBreak = false;
    int ContinueChance_Classic = kClassicContinues;
    int ContinueChance_Stage = kStageContinues;
    bool SkillHpHalf_Used = false;
    bool SkillDouble_Used = false;
    bool SkillUndo_Used = false;
    std::array<int, kPaidItemKinds> usedItem{};
    int itemUseAchieve = 0;
    /// The background shown last, or -1.
    int bgKind = -1;

    // Records.
    /// The weekly score: the highest turn reached.
    int highscore = -1;
    int bestscore = 0;

    // Possessions.
    int itemCount_hpHalf = 0;
    int itemCount_doubleBall = 0;
    bool isNoAds = false;

    // The ball collection.
    std::vector<int> skinGet = std::vector<int>(GlobalDefines::g_BallKindCount);
    /// One row of the ball table for each ball owned.
    std::vector<TableData_Ball> InvenBalls;
    /// The kinds owned when the account was loaded, and one more for each purchase since.
    int getCount = 0;
    int choiceBall = 0;
    /// The price of each slot, filled in by the ball shop.
    std::vector<int> ballPriceList;

    // The stage progress. Stages count from 0.
    std::vector<int> clearStar;
    /// The next stage to clear.
    int stageMark = 0;
    int stageMoney = 0;
    /// The stage chosen for the next game scene; negative for none.
    int furtureStage = -2;
    int death_stage = 0;

    // Duels.
    /// The entries to the fourth and the fifth league have been bought.
    bool bettingPurchase_1 = false;
    bool bettingPurchase_2 = false;
    bool CheckedNewLeague = true;
    int PVP_Win = 0;
    int PVP_Lost = 0;
    int PVP_Draw = 0;
    /// Empty until the player has a rating.
    std::string ELO_Point;

    // Results shown since the player was last asked to rate the game, and how many it takes to ask again.
    int starRatingCount_stage = 0;
    int starRatingCount_classic = 0;
    int starRatingCount_pvp = 0;
    int starRatingWinCount_pvp = 0;
    static constexpr int starRatingCount_stage_max = 7;
    static constexpr int starRatingCount_classic_max = 3;
    static constexpr int starRatingCount_pvp_max = 3;
};

}  // namespace zq

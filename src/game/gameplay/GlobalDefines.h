#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Math.h"

namespace zq {

/// The numbers of the board, the shot and the rules, and the enumerations that the gameplay classes share.
/// Enumerators' numbers are stored in snapshots.
struct GlobalDefines {
    enum class g_GameState { STOP = -1, WAIT, DRAG, SHOOT, OVER, POPUP };
    enum class g_FieldItem {
        NONE,
        BEAM_X,
        BEAM_Y,
        BEAM_BOX,
        JUMP,
        STAR,
        DEAD,
        COPY,
        BOUNCE,
        BEAM_CROSS,
        RANDOMSHOT,
        END
    };
    /// The paid items: halve, double, undo, break all.
    enum class g_UseItem { NONE, FIVE, DOUBLE, ROLLUP, ALL, END };
    enum class g_HolderKind { NONE, BLOCK, ITEM };
    enum class g_BlockKind {
        TETRA,
        TRI_1,
        TRI_2,
        TRI_3,
        TRI_4,
        HIDE,
        TOOTH,
        BOMB_X,
        BOMB_Y,
        BOMB_CROSS,
        BOMB_BOX,
        UNBREAKABLE
    };

    // The board, in its own UI units. Row 0 is the top.
    static constexpr int g_MapWidth = 11;
    static constexpr int g_MapHeight = 11;
    /// The columns that a mirror-built map stores.
    static constexpr int g_MapHalfWidth = 6;
    static constexpr int g_EndLine = 12;
    static constexpr int g_BlockStartX = -325;
    static constexpr int g_BlockStartY = 411;
    static constexpr int g_BlockTermX = 65;
    static constexpr int g_BlockTermY = -66;
    static constexpr float g_BlockScaleX = 62;
    static constexpr float g_BlockScaleY = 62;
    /// Seconds that a move to another cell takes.
    static constexpr float g_WaveTime = 0.343F;

    static Vec3 CellPosition(int x, int y) {
        return {g_BlockStartX + x * g_BlockTermX, g_BlockStartY + y * g_BlockTermY, 0};
    }
    /// Whether something new may be put there; the end line is only ever moved onto.
    static constexpr bool IsOpenCell(int x, int y) { return x >= 0 && x < g_MapWidth && y >= 0 && y <= g_MapHeight; }

    // Balls and aiming.
    /// The launch force.
    static constexpr float g_BallSpeed = 400;
    /// Seconds between two launches; it follows the shoot type.
    static inline float g_BallDelay = 0.12F;
    static constexpr float g_BallScale = 1;
    static constexpr float g_BallParentY = -406;
    static constexpr float g_BallBaseSize = 20;
    static constexpr float g_DeadAngle = 90;
    static constexpr float g_AngleLimit = 7;
    /// The shooting bar's full deflection in UI units, and how far its arrow then leans.
    static constexpr float g_GoldenValue = 210;
    static constexpr float g_GoldenLimit = 18;

    // Rules, items and rewards.
    static constexpr int g_ScoreBase = 10;
    /// Percent of classic rows.
    static constexpr float g_FieldItemChance = 50;
    static constexpr int g_GiftGaugeValue = 15;
    static constexpr int g_GameItemPrice = 80;
    static constexpr std::string_view g_ItemDoubleSaveTarget = "DoubleBall";
    static constexpr std::string_view g_ItemHalfSaveTarget = "HpHalf";
    static constexpr int g_SkillGuidTurn = 15;
    static constexpr float g_SkillGuidTime = 3;
    static constexpr float g_BeamSpeed = 2;
    static constexpr float g_FireworkDelay = 1;
    static constexpr int g_BallKindCount = 44;
    static constexpr int g_BallBaseIdx = 14;
    /// Divides the ball table's prices. The server may replace it with any number, 0 included.
    static inline int g_shop_ballPrice = 100;
    static constexpr int VideoAdReward = 30;
    static constexpr float g_AdAirshipReadyTime = 300;
    static constexpr int g_FixedHeight = 1280;
    /// The roulette's odds.
    static constexpr std::array Percentage{3, 16, 26, 9, 12, 34};
    static constexpr int g_BlockColorType = 10;

    // The stage map.
    static constexpr int g_MapSlotPerLine = 5;
    static constexpr int g_MapScrollWatch = 8;
    static constexpr int g_MapSlotTermX = 140;
    static constexpr int g_MapSlotTermY = -160;

    // Duels.
    static constexpr std::string_view PVP_ArenaID = "arena 1";
    static constexpr std::string_view PVP_ArenaID_Test = "test_arena";
    static constexpr int RatingPointBase1 = 1200;
    static constexpr int RatingPointBase2 = 1210;

    // The two numbers of the server's "banner_time", kept in the preference store.
    static int Public_Ad_CheckPoint();
    static void SetPublic_Ad_CheckPoint(int value);
    /// How many ad checks pass between two interstitials.
    static int Public_Ad_Round();
    static void SetPublic_Ad_Round(int value);

    // Reserved: no rule uses these at present.
    enum class g_BlockType { NORMAL, SINGLES, WAVE, BOSS };
    enum class g_SpecialWave { BASE, RAINBOW, SHADOW, FACTORY, FROST };
    enum class g_QuestType {
        NONE,
        GAME_PLAY,
        ALL_CLEAR,
        MOUSE,
        CLOUD,
        BEE,
        FISH,
        RAINBOW,
        WINDCATCHER,
        USE_SKILL,
        SOS,
        END
    };
    static constexpr int g_BlockSoundType = 7;
    static constexpr float g_CollapseSoundTimeTerm = 0.1F;
    static constexpr int BallCountLimit = 100;
    static constexpr int StageClearBase = 1;
    static constexpr float TimeLimitBase = 180;
    static constexpr float g_WaveSpeed = 300;
    static constexpr Color g_CopyBallColor = Color::FromBytes(156, 255, 0);
    static constexpr float g_AnchorFinger = 10;
    static constexpr float g_AnchorLockTime = 1.25F;
    static constexpr int g_UpgradeBallMax = 10;
    static constexpr int g_UpgradeBeamXMax = 10;
    static constexpr int g_UpgradeBeamYMax = 10;
    static constexpr int g_UpgradeBeamCrossMax = 10;
    static constexpr float g_EsacpeTerm = 10;
    static constexpr int g_CatraGachaMax = 24;
    static constexpr int g_CatraQuestMax = 12;
    static constexpr int g_CatraAllMax = 36;
    static constexpr int g_BossTerm = 30;
    static constexpr float g_OneWatchTime = 600;
    static constexpr float g_FastWallFirst = 5;
    static constexpr float g_FirstSpeed = 1;
    static constexpr float g_FastWallSecond = 10;
    static constexpr float g_SecondSpeed = 2;
    static constexpr std::array MapIndex_League1{1, 2, 3, 4, 5, 6, 7, 11, 14, 16, 21};
    static constexpr std::array MapIndex_League2{8, 9, 12, 13, 15, 17, 19, 22, 31, 47, 48, 49};
    static constexpr std::array MapIndex_League3{18, 23, 24, 26, 32, 38, 46, 52, 54, 71, 74, 75};
    static constexpr std::array MapIndex_League4{20, 27, 28, 29, 30, 33, 34, 39, 57, 66};
    static constexpr std::array MapIndex_League5{42, 45, 50, 51, 63, 64, 65, 76, 79};
};

using TurnState = GlobalDefines::g_GameState;
using BlockKind = GlobalDefines::g_BlockKind;
using ItemKind = GlobalDefines::g_FieldItem;

}  // namespace zq

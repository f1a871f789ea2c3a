/*
 * Reads the player's progress and, while a board is in the scene, the state of play into one
 * ordered JSON object. Without a board the answer ends after the first two members.
 */
#include "drive/GameState.h"

#include <nlohmann/json.hpp>

#include "base/Numbers.h"
#include "drive/View.h"
#include "engine/graphics/Camera.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/BlockSupport.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"

namespace zq::drive {

nlohmann::ordered_json DescribeGame() {
    constexpr std::array kModes{"NONE", "STAGE", "CLASSIC", "PVP"};
    constexpr std::array kStates{"STOP", "WAIT", "DRAG", "SHOOT", "OVER", "POPUP"};
    const PlayerManager& player = *PlayerManager::Instance();
    nlohmann::ordered_json game{{"stars", Net_ST::I().INVEN_GEM}, {"stagesCleared", player.stageMark}};
    if (!SceneObject::FindFirst<BlockSupport>()) return game;

    const BlockManager& board = *BlockManager::Instance();
    const BallManager& balls = *BallManager::Instance();
    // From the ball's local space through world and screen to the screenshot, so that the point
    // can be compared with those of `View`.
    const Vec2 launch =
        Flipped(Camera::WorldToScreen(balls.ballTransform->WorldTransform().Point(balls.realshootPoint)));
    game["mode"] = kModes.at(static_cast<int>(board.NowMode()));
    // The states count from -1, which is `STOP` at index 0. A value outside the table throws.
    game["state"] = kStates.at(static_cast<int>(balls.GameState()) + 1);
    game["stage"] = board.nowMap.index;
    game["turn"] = board.Turn;
    game["score"] = board.NowMode() == BlockManager::GameMode::CLASSIC ? player.classicScore : player.stageScore;
    game["ballsInFlight"] = balls.BallsInFlight();
    game["launch"] = {RoundToInt(launch.x), RoundToInt(launch.y)};
    // Set even when no block follows, so that an empty board answers `[]` and does not lack the
    // member.
    game["blocks"] = nlohmann::ordered_json::array();
    for (const BlockHolder* block : OnBoard(board.blockHolders)) {
        game["blocks"].push_back({{"x", block->mapX}, {"y", block->mapY}, {"hp", block->hp}});
    }
    return game;
}

}  // namespace zq::drive

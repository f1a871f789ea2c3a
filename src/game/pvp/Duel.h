#pragma once

#include <string_view>

#include "game/net/records/NetBattle.h"

namespace zq {

class PVP_SystemSupport;

/// Short names for what every piece of a duel asks.
namespace Duel {

inline constexpr std::string_view kMainScene = "MainScene";
inline constexpr std::string_view kGameScene = "GameScene_stage";
/// Nobody shoots more balls than this, and no label shows more of the player's own.
inline constexpr int kMostBalls = 150;

PVP_SystemSupport& Support();
NetBattle& Record();

bool IsSearching();
/// From the moment an opponent is found until the result.
bool IsInBattle();
/// The game scene is there for a duel, and not for a stage.
bool IsOnBoard();

}  // namespace Duel
}  // namespace zq

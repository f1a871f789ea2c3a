#pragma once

#include "game/pvp/MinimapBlockType.h"

namespace zq {
class SceneObject;
struct TableData_Map;
}  // namespace zq

/// All that the board asks of a duel and tells it.
namespace zq::BoardHooks {

/// In every mode, with the object that carries the scene's `SupportChecker`.
void GameSceneCreated(SceneObject& gameManager);

bool IsAgainstAi();
bool IsDuelOver();
/// The map agreed with the other player; null when there is none.
const TableData_Map* AgreedMap();
void BoardBuilt(const Minimap& minimap, const TableData_Map& map);
/// There is no map, or it cannot be built: the duel is off.
void StartFailed();

void BlockBroken(int x, int y);
/// The player's one shot is over.
void TurnEnded();
bool HasTurnEnded();

}  // namespace zq::BoardHooks

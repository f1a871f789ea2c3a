/*
 * Moves a holder in two stages: its cell in the grid changes at once, then a routine glides the
 * object there. The old cell is given up before the coordinates change, and the new one is
 * occupied after them.
 */
#include "game/gameplay/board/MapHolder.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "game/gameplay/board/BlockManager.h"

namespace zq {

void MapHolder::Describe(Schema<MapHolder>& schema) {
    schema.Field(ZQ_MEMBER(fakeHolder));
}

void MapHolder::MovePos(int columns, int rows) {
    constexpr int kEndLine = GlobalDefines::g_EndLine;
    if (fakeHolder || !Object().IsActiveInScene()) return;
    // The stopped glide never reaches its AfterWave. The new one starts from wherever the object
    // is now.
    if (std::exchange(moving, false)) StopAllRoutines();

    BeforeWave();
    BlockManager& board = *BlockManager::Instance();
    board.BlockMapRemove(*this);
    mapX = std::clamp(mapX + columns + std::exchange(waveX, 0), 0, GlobalDefines::g_MapWidth - 1);

    const int wantedRow = mapY + rows + std::exchange(waveY, 0);
    // With an end line at row 8, wanting row 9 from row 7 calls OverTrigger, holds mapY at 8 and
    // leaves the cell unoccupied.
    const bool crossesEndLine = mapY < kEndLine && wantedRow >= kEndLine;
    mapY = std::clamp(wantedRow, 0, kEndLine);
    if (crossesEndLine) OverTrigger();
    // OverTrigger may have switched the holder off.
    if (wantedRow > kEndLine || !IsOnBoard()) return;

    board.Occupy(*this);
    moving = true;
    Start(MoveVisualize());
}

Routine MapHolder::MoveVisualize() {
    const Vec3 start = Object().LocalPosition();
    const Vec3 goal = GlobalDefines::CellPosition(mapX, mapY);
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the clock ends the wait, not a count of steps.
    for (float elapsed = Time::Delta(); elapsed < GlobalDefines::g_WaveTime; elapsed += Time::Delta()) {
        Object().SetLocalPosition(Lerp(start, goal, elapsed / GlobalDefines::g_WaveTime));
        co_await NextFrame();
    }
    Object().SetLocalPosition(goal);
    moving = false;
    AfterWave();
}

}  // namespace zq

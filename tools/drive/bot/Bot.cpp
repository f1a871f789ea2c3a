/*
 * Plays turns through the driver's pointer and keeps a tally of them. A turn copies the live board
 * into a `Sketch`, has `ChooseAim` try shots on it, turns the chosen angle into a finger position,
 * then presses, drags and lifts. It then steps the game until the shot is over and updates the
 * outcome. `EnterStage` or `EnterDuelMap` comes first, since it loads the board and clears the
 * tally.
 */
#include "drive/bot/Bot.h"

#include <algorithm>

#include <fmt/core.h>

#include "drive/Driver.h"
#include "drive/bot/Aim.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"

namespace zq::drive {
namespace {

using Thing = Sketch::Thing;

/// Also lets the curtain open and the blocks come to rest.
constexpr double kThinkingSeconds = 1.5;
/// A turn that takes longer counts as one that never ends.
constexpr double kLongestTurnSeconds = 600;
// In screen units, from the ball to the finger.
constexpr float kFingerReach = 300;

// The table is indexed by the number of the kind, so its order must follow `BlockKind`. A kind
// past its end throws.
Thing ThingOf(BlockKind kind) {
    constexpr std::array kThings{Thing::Square,     Thing::BottomLeft, Thing::BottomRight, Thing::TopRight,
                                 Thing::TopLeft,    Thing::Ghost,      Thing::Tooth,       Thing::RowBomb,
                                 Thing::ColumnBomb, Thing::CrossBomb,  Thing::BoxBomb,     Thing::Unbreakable};
    return kThings.at(static_cast<std::size_t>(kind));
}

Thing ThingOf(ItemKind kind) {
    switch (kind) {
        case ItemKind::BEAM_X: return Thing::RowBeam;
        case ItemKind::BEAM_Y: return Thing::ColumnBeam;
        case ItemKind::BEAM_BOX: return Thing::BoxBeam;
        case ItemKind::JUMP: return Thing::Jump;
        case ItemKind::DEAD: return Thing::Pit;
        case ItemKind::COPY: return Thing::Copy;
        case ItemKind::BOUNCE: return Thing::Bounce;
        default: return Thing::Pickup;
    }
}

// Items go in first and blocks second, so where both share a cell the block replaces the item.
// Holders at or below row `kRows` have no cell and are skipped.
Sketch SketchOfBoard() {
    Sketch sketch;
    const auto isInPlay = [](const MapHolder& holder) { return holder.IsOnBoard() && holder.mapY < Sketch::kRows; };
    for (const Ref<ItemHolder>& item : FieldItemManager::Instance()->itemHolders) {
        if (isInPlay(*item)) sketch.At(item->mapX, item->mapY).thing = ThingOf(item->kind);
    }
    for (const Ref<BlockHolder>& block : BlockManager::Instance()->blockHolders) {
        if (!isInPlay(*block)) continue;
        // These two kinds get their flag by row: set on even rows, clear on odd ones.
        const bool hasPhases = block->kind == BlockKind::HIDE || block->kind == BlockKind::TOOTH;
        sketch.At(block->mapX, block->mapY) = {ThingOf(block->kind), block->hp, hasPhases && block->mapY % 2 == 0};
    }
    return sketch;
}

/// A point of the screenshot in that direction from the waiting ball.
Vec2 FingerFor(double degrees) {
    const Vec2 ball = Camera::WorldToScreen(BallManager::Instance()->ShootArrow->WorldPosition());
    // The angle is negated because positive degrees lean right here, while `Rotated` turns the
    // other way.
    const Vec2 heading = Rotated({0, 1}, static_cast<float>(-degrees));
    const float room = heading.x > 0 ? Screen::Size().x - ball.x : ball.x;
    // Shortens the reach so that the finger stays on the screen without changing the angle. With
    // 100 units of room and a sideways share of 0.5, the full reach would go 150 sideways, so it
    // becomes 200 and ends on the edge. Straight up the share is 0, and the division is not
    // reached.
    const bool wouldLeaveScreen = std::abs(heading.x) * kFingerReach > room;
    return Flipped(ball + heading * (wouldLeaveScreen ? room / std::abs(heading.x) : kFingerReach));
}

bool IsShooting() {
    return BallManager::Instance()->GameState() == TurnState::SHOOT;
}

}  // namespace

void Bot::EnterStage(int stage) {
    // Mode and stage are set before the scene is loaded, so that it starts with them.
    BlockManager::Instance()->SetNowMode(BlockManager::GameMode::STAGE);
    PlayerManager::Instance()->furtureStage = stage;
    m_driver.LoadScene("GameScene_stage");
    if (!m_driver.WaitUntil([] { return BallManager::Instance()->HasBalls(); })) {
        throw std::runtime_error(fmt::format("stage {} does not start", stage + 1));
    }
    // Cleared only once the balls are there; a stage that fails to start leaves the previous
    // tally.
    m_outcome = {};
}

void Bot::EnterDuelMap(int map) {
    DataManager::Instance()->Table_Load();
    MapDataManager& maps = *MapDataManager::Instance();
    // The duel map takes the place of the stage with the same index, and the rest is an ordinary
    // stage start. An index missing from either table throws.
    maps.data.at(map) = maps.pvpDataMaps.at(map);
    EnterStage(map);
}

Outcome Bot::PlayGame() {
    while (!IsGameOver()) PlayTurn();
    return m_outcome;
}

void Bot::PlayTurn() {
    const BallManager& shooter = *BallManager::Instance();
    const int balls = static_cast<int>(shooter.normalBalls.size() + shooter.invenBalls.size());
    PlayTurn(ChooseAim(SketchOfBoard(), shooter.realshootPoint.x, balls, m_random));
}

void Bot::PlayTurn(double degrees) {
    const BlockManager& board = *BlockManager::Instance();
    const auto fail = [&](std::string_view problem) {
        return std::runtime_error(fmt::format("map {}, turn {}: {}", board.nowMap.index + 1, board.Turn + 1, problem));
    };

    m_driver.Wait(kThinkingSeconds);
    // The press lands in the middle of the screen, the move sets the direction, and the lift lets
    // go. Each runs at least one step, so the state can be checked right after.
    m_driver.Down(Screen::Size() / 2.0F);
    m_driver.Move(FingerFor(degrees));
    m_driver.Up();
    if (!IsShooting()) throw fail("the press did not shoot");

    const double start = Time::Scaled();
    // A clear also ends the wait, even if the state still says that balls are being shot.
    if (!m_driver.WaitUntil([&] { return !IsShooting() || board.gameCleared; }, kLongestTurnSeconds)) {
        throw fail("the turn does not end");
    }
    // Measured before the extra step below, which is therefore not counted.
    const double seconds = Time::Scaled() - start;
    // The game looks for a clear once a frame.
    m_driver.Step();

    ++m_outcome.turns;
    m_outcome.won = board.gameCleared;
    m_outcome.seconds += kThinkingSeconds + seconds;
    m_outcome.longestTurn = std::max(m_outcome.longestTurn, seconds);
    // With 10 of 40 blocks left the share is 0.75. The lower bound of 1 avoids a division by zero
    // on a board without blocks.
    m_outcome.shareBroken = 1 - static_cast<double>(board.blockCount) / std::max(board.allBlockCount, 1);
}

bool Bot::IsGameOver() const {
    return BlockManager::Instance()->gameCleared || BallManager::Instance()->GameState() == TurnState::POPUP;
}

}  // namespace zq::drive

#pragma once

#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/player/PlayerManager.h"
#include "harness/GameTest.h"

namespace zq::test {

/// Plays boards that a test draws, in the real game scene, by the pointer.
class BoardTest : public GameTest {
protected:
    /// A map from its rows, as they stand once play begins, from row 1 down; the first `waiting` of them have yet to
    /// enter.
    ///
    ///     # square   1-4 triangles   D doubled   H hidden   T tooth   X Y C B bombs   U unbreakable
    ///     j jump   x y o beams   k dead   c copy   b bounce   + adder   * star
    struct Drawing {
        std::vector<std::string> rows;
        int hitPoints = 100;
        int balls = 1;
        int column = 5;
        int waiting = 0;
    };
    static TableData_Map ToMap(const Drawing& drawing);

    /// As the first stage.
    void Play(const TableData_Map& map);
    void Play(const Drawing& drawing) { Play(ToMap(drawing)); }
    /// In "GameScene_stage", or in the other game scene, which classic also starts in.
    void PlayClassic(const std::string& scene = "GameScene_stage");
    /// Gives the player one ball with that skill. Call it before playing.
    void OwnBall(Ball::SkillType skill, int damage = 1, int bounces = 0);

    /// Degrees to the left of straight up.
    void Aim(float degrees);
    void Shoot(float degrees = 0);
    void AwaitTurnEnd();
    void PlayTurn(float degrees = 0);
    void AwaitBallsInFlight(int count);

    /// 0 for a cell without a block.
    static int HpAt(int x, int y);
    /// Everything that stands on the board, with its hit points.
    static std::string Layout();

    static BlockManager& Board() { return *BlockManager::Instance(); }
    static BallManager& Balls() { return *BallManager::Instance(); }
    static PlayerManager& Player() { return *PlayerManager::Instance(); }

private:
    void Prepare();
    void Enter(BlockManager::GameMode mode, int stage, const std::string& scene = "GameScene_stage");
};

}  // namespace zq::test

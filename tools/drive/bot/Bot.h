#pragma once

#include <cstdint>

#include "base/Random.h"
#include "drive/bot/Outcome.h"

namespace zq::drive {

class Driver;

/// Plays the board with the pointer, as a player would. It only reads the game, uses no paid item and never continues.
/// A press that does not shoot and a turn that does not end throw.
class Bot {
public:
    /// Its luck is its own, so that it leaves the game's random source alone.
    Bot(Driver& driver, std::uint64_t seed) : m_driver(driver), m_random(seed) {}

    /// Opens a stage, counted from 0, whether or not the player has reached it.
    void EnterStage(int stage);
    /// Opens a duel map as if it were a stage: the same board and balls, without an opponent or a clock.
    void EnterDuelMap(int map);

    /// Until the stage is cleared or a block reaches the end line.
    Outcome PlayGame();
    /// One turn, aimed as well as it can.
    void PlayTurn();
    /// One turn, aimed that many degrees to the right of straight up.
    void PlayTurn(double degrees);

    bool IsGameOver() const;
    const Outcome& SoFar() const { return m_outcome; }

private:
    Driver& m_driver;
    Random m_random;
    Outcome m_outcome;
};

}  // namespace zq::drive

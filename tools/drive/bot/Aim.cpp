#include "drive/bot/Aim.h"

#include <algorithm>
#include <limits>

namespace zq::drive {
namespace {

constexpr int kDirections = 18;
/// The whole stream is pictured as this many heavy balls.
constexpr int kPicturedBalls = 6;
constexpr float kTremorDegrees = 0.75F;
/// What a block weighs on top of its hit points: finishing one off beats scratching several.
constexpr int kBlockWeight = 3;
/// By row. A block that survives on the last one ends the game.
constexpr std::array<int, Sketch::kRows> kUrgency{4, 4, 4, 4, 5, 5, 6, 7, 10, 16, 36, 400};

int Threat(const Sketch& board) {
    int threat = 0;
    for (int row = 0; row < Sketch::kRows; ++row) {
        for (int column = 0; column < Sketch::kColumns; ++column) {
            const Sketch::Cell& cell = board.At(column, row);
            if (cell.IsBreakable()) threat += (cell.hp + kBlockWeight) * kUrgency[row];
        }
    }
    return threat;
}

int ThreatAfter(Sketch board, double fromX, double degrees, int balls, Random& random) {
    for (int heavy = 0; heavy < kPicturedBalls; ++heavy) {
        const int power = (balls + heavy) / kPicturedBalls;
        if (power > 0) board.Shoot(fromX, degrees + random.Range(-kTremorDegrees, kTremorDegrees), power, random);
    }
    return Threat(board);
}

}  // namespace

double ChooseAim(const Sketch& board, double fromX, int balls, Random& random) {
    constexpr float kSector = 2 * kWidestAim / kDirections;
    double best = 0;
    int leastThreat = std::numeric_limits<int>::max();
    for (int sector = 0; sector < kDirections; ++sector) {
        const double degrees = -kWidestAim + kSector * (sector + static_cast<double>(random.Range(0.0F, 1.0F)));
        if (const int threat = ThreatAfter(board, fromX, degrees, balls, random); threat < leastThreat) {
            leastThreat = threat;
            best = degrees;
        }
    }
    return best + random.Range(-kTremorDegrees, kTremorDegrees);
}

}  // namespace zq::drive

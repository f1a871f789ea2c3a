/*
 * Turns the share of broken blocks into a bar and three stars, recalculated from the board every
 * frame. Outside a stage the gauge keeps the empty look given on creation.
 */
#include "game/screens/hud/ScoreGauge.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/ProgressBar.h"
#include "game/screens/RunningGame.h"

namespace zq {
namespace {

constexpr std::array kStarMarks{0.25F, 0.5F, 1.0F};

}  // namespace

ZQ_BEHAVIOUR(ScoreGauge);

void ScoreGauge::Describe(Schema<ScoreGauge>& schema) {
    schema.Field(ZQ_MEMBER(stars));
    schema.Field(ZQ_MEMBER(ownBar));
    schema.Field(ZQ_MEMBER(scoreGaugeObject));
}

void ScoreGauge::OnCreate() {
    scoreGaugeObject->SetActive(RunningGame::Mode() != GameMode::CLASSIC);
    Show(0);
}

void ScoreGauge::OnFrame() {
    const BlockManager& board = *BlockManager::Instance();
    // The total is the divisor below, so a board without blocks is skipped.
    if (board.NowMode() != GameMode::STAGE || board.allBlockCount <= 0) return;
    // With 10 of 40 blocks left this gives 0.75, which lights the first two stars.
    Show(1 - static_cast<float>(board.blockCount) / static_cast<float>(board.allBlockCount));
}

void ScoreGauge::Show(float broken) {
    ownBar->SetFraction(broken);
    for (std::size_t star = 0; star < stars.size(); ++star) stars[star]->SetActive(broken >= kStarMarks[star]);
}

}  // namespace zq

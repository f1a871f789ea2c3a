/*
 * Fills the result panel for the mode that is running: scores for a classic game, a failure text
 * and a sound for a stage, and neither for other modes. Leaving and restarting exclude each other
 * through backKeyClicked, which the base class clears at each showing.
 */
#include "game/screens/panels/GameOverUI.h"

#include "engine/scene/Input.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/screens/RunningGame.h"

namespace zq {

ZQ_BEHAVIOUR(GameOverUI);

void GameOverUI::Describe(Schema<GameOverUI>& schema) {
    schema.Inherit<ResultPanel>();
    schema.Field(ZQ_MEMBER(finalScore));
    schema.Field(ZQ_MEMBER(bestScore));
    schema.Field(ZQ_MEMBER(StageResultTitle));
    schema.Field(ZQ_MEMBER(StageResultText));
    schema.Field(ZQ_MEMBER(ClassicResultTitle));
    schema.Field(ZQ_MEMBER(ClassicResultScore));
    schema.Field(ZQ_MEMBER(ClassicResultBest));
    schema.Handler(ZQ_MEMBER(ResetGame));
}

void GameOverUI::OnEnable() {
    // Clears backKeyClicked; without it, a panel that had once been left would ignore its buttons
    // when shown again.
    ResultPanel::OnEnable();
    const bool isClassic = RunningGame::Mode() == GameMode::CLASSIC;
    const bool isStage = RunningGame::Mode() == GameMode::STAGE;
    if (isClassic) ShowScores();
    if (isStage) {
        StageResultText->SetText(STM::I().Trans("실패"));
        Get<ClickSound>()->Play();
    }
    StageResultText->Object().SetActive(isStage);
    StageResultTitle->SetActive(isStage);
    for (const auto& part : {ClassicResultTitle, ClassicResultScore, ClassicResultBest}) part->SetActive(isClassic);
}

void GameOverUI::ShowScores() {
    PlayerManager& player = *PlayerManager::Instance();
    const std::string score = std::to_string(player.classicScore);
    finalScore->SetText(score);
    // The comparison below relies on bestscore already including this game: a new record then
    // equals the score. Matching an old record uploads it again.
    bestScore->SetText(std::to_string(player.bestscore));
    // On the player's manager, so that the upload outlasts this panel.
    if (player.classicScore == player.bestscore) player.Start(Net_ST::I().OFF_Save({{"best_score", score}}));
    ++player.starRatingCount_classic;
}

void GameOverUI::OnFrame() {
    // Set again every frame, so the state returns to POPUP if something else changes it while the
    // panel is up.
    RunningGame::SetState(TurnState::POPUP);
    // Polled like a popup, so that the key goes to the ranking while that lies above the panel.
    if (STM::I().Is_PRESS_BACK(this)) GoToHome();
}

void GameOverUI::ResetGame() {
    // Once the way home is chosen, PrepareToLeave has already set up a new board.
    if (backKeyClicked) return;
    BallManager::Instance()->SetMultiplyUsed(GameMode::CLASSIC, false);
    Object().SetActive(false);
    RestartBoard();
}

}  // namespace zq

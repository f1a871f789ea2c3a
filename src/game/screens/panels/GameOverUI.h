#pragma once

#include "game/screens/panels/ResultPanel.h"

namespace zq {

class Label;

/// The result of a classic game. It fills itself when it is shown, and stores a new best score.
class GameOverUI : public ResultPanel {
public:
    static void Describe(Schema<GameOverUI>& schema);

    void ResetGame();

private:
    void OnEnable() override;
    void OnFrame() override;
    void ShowScores();

    Ref<Label> finalScore;
    Ref<Label> bestScore;
    Ref<SceneObject> StageResultTitle;
    Ref<Label> StageResultText;
    Ref<SceneObject> ClassicResultTitle;
    Ref<SceneObject> ClassicResultScore;
    Ref<SceneObject> ClassicResultBest;
};

}  // namespace zq

/*
 * Copies the player's balances and scores into labels every frame, so code that changes a figure
 * need not notify the display. The mode-bound counters decide once, on creation, whether their
 * object is shown, and do not follow a later change of mode.
 */
#include "game/screens/hud/Counters.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"
#include "game/screens/RunningGame.h"

namespace zq {

ZQ_BEHAVIOUR(StarUI);
ZQ_BEHAVIOUR(ScoreUI);
ZQ_BEHAVIOUR(BestScoreLabel);
ZQ_BEHAVIOUR(StageMoneyUI);

void StarUI::Describe(Schema<StarUI>& schema) {
    schema.Field(ZQ_MEMBER(starText));
    schema.Field(ZQ_MEMBER(m_icon));
    schema.Field(ZQ_MEMBER(PopPa));
    schema.Handler(ZQ_MEMBER(OpenShop));
}

void StarUI::OnFrame() {
    // `OnCreate` calls this as well, so the label has its figure before the first frame.
    starText->SetText(std::to_string(Net_ST::I().INVEN_GEM));
}

void StarUI::OpenShop() {
    // Takes the same way into the shop as `InGameBallButton`, which passes 1 instead.
    PopPa->ShopFromHud(0);
}

void ScoreUI::Describe(Schema<ScoreUI>& schema) {
    schema.Field(ZQ_MEMBER(scoreLabel));
    schema.Field(ZQ_MEMBER(Classic));
}

void ScoreUI::OnCreate() {
    // `Classic` picks both the mode tested here and the score read in `OnFrame`, so the two must
    // agree. In a `PVP` game neither kind of counter is shown.
    Object().SetActive(RunningGame::Mode() == (Classic ? GameMode::CLASSIC : GameMode::STAGE));
}

void ScoreUI::OnFrame() {
    const PlayerManager& player = *PlayerManager::Instance();
    scoreLabel->SetText(std::to_string(Classic ? player.classicScore : player.stageScore));
}

void BestScoreLabel::Describe(Schema<BestScoreLabel>& schema) {
    schema.Field(ZQ_MEMBER(Label));
}

void BestScoreLabel::OnCreate() {
    Object().SetActive(RunningGame::Mode() == GameMode::CLASSIC);
}

void BestScoreLabel::OnFrame() {
    Label->SetText(std::to_string(PlayerManager::Instance()->bestscore));
}

void StageMoneyUI::Describe(Schema<StageMoneyUI>& schema) {
    schema.Field(ZQ_MEMBER(ownLabel));
}

void StageMoneyUI::OnFrame() {
    ownLabel->SetText(std::to_string(PlayerManager::Instance()->stageMoney));
}

}  // namespace zq

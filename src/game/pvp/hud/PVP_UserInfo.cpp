/*
 * Drives one side of the duel display in one of three ways. The player's side polls the board and
 * reports changes, a person's side waits for relayed counts, and the AI's side runs a routine that
 * breaks blocks on paper until it reaches a target. All three change `currentBlockCount`, from
 * which the score and then the gauge are worked out. `Init` has to come before `CountStart`,
 * because it sets the starting counts and the kind of side that decides which routines run.
 */
#include "game/pvp/hud/PVP_UserInfo.h"

#include <algorithm>

#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STM.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/PlayerTag.h"

namespace zq {
namespace {

constexpr float kReportPeriod = 1;
constexpr double kAiAimingTime = 5;

int BallsToCome() {
    return BallManager::Instance()->ballCountInField;
}

/// The AI's blocks fall fast at first, and its last few seconds apart.
float AiPause(int score, int targetScore) {
    // The highest mark is tested first, since a score past 0.92 also passes the lower ones. With a
    // target of 1000, a score of 930 waits 4 to 4.5 seconds and 500 waits 0.1 to 0.3.
    if (score > 0.92 * targetScore) return Dice::Range(4.0F, 4.5F);
    if (score > 0.85 * targetScore) return Dice::Range(2.0F, 3.0F);
    if (score > 0.4 * targetScore) return Dice::Range(0.1F, 0.3F);
    return Dice::Range(0.05F, 0.15F);
}

}  // namespace

ZQ_BEHAVIOUR(PVP_UserInfo);

void PVP_UserInfo::Describe(Schema<PVP_UserInfo>& schema) {
    schema.Field(ZQ_MEMBER(_flagSprite));
    schema.Field(ZQ_MEMBER(_blockGuageSprite));
    schema.Field(ZQ_MEMBER(_nicknameLabel));
    schema.Field(ZQ_MEMBER(_blockCountLabel));
    schema.Field(ZQ_MEMBER(_leftBallLabel));
}

int PVP_UserInfo::ScoreOf(int brokenBlocks) {
    // In doubles, because the count may be an opponent's invention.
    constexpr double kBase = GlobalDefines::g_ScoreBase;
    const int pairs = brokenBlocks / 2;
    // One block makes no pair and would score 0, hence its own case. With a base of 10, two blocks
    // give (10 + 20) * 1 = 30 and four give (10 + 40) * 2 = 100.
    return TruncateToInt(brokenBlocks == 1 ? kBase : (kBase + brokenBlocks * kBase) * pairs);
}

int PVP_UserInfo::GetScoreByLeftBlocks(int left) {
    // Subtracted as doubles, because a relayed count may be negative enough to overflow an int.
    return ScoreOf(TruncateToInt(static_cast<double>(BlockManager::Instance()->allBlockCount) - left));
}

void PVP_UserInfo::Init(const MatchingUserData& data, bool isEnemy, bool isAI) {
    turnEnd = countIsFinal = false;
    _isEnemy = isEnemy;
    _isAI = isAI;
    ShowPlayer(data, *_nicknameLabel, *_flagSprite);

    UpdateBallCountLabel(std::min(BallsToCome(), Duel::kMostBalls));
    // The AI reports no balls, so its name takes the label's place, and `UpdateBallCountLabel`
    // leaves it alone.
    if (isAI) _leftBallLabel->SetText(kAiNickName);
    // A person's label is not switched on here but by the first ball count that arrives.
    if (!isEnemy) _leftBallLabel->Object().SetActive(true);

    // Equal counts mean there is nothing to report until the first block breaks.
    currentBlockCount = _lastBlockCount = _allBlockCount = BlockManager::Instance()->blockCount;
    _destinedScore = GetScoreByLeftBlocks(0);
    _blockCountLabel->SetText("0");
    SetBlockGauge();
}

void PVP_UserInfo::CountStart() {
    if (_isAI) {
        _blockCountCoroutine = Start(RenewalBlockCount_AI(Duel::Support().PatternChain));
    } else if (!_isEnemy) {
        // A person on the other side gets no routine, as that side changes only when a message
        // arrives.
        _blockCountCoroutine = Start(RenewalBlockCount());
        _ballCountCoroutine = Start(SendBallCount());
    }
}

void PVP_UserInfo::DisplayScore() {
    _score = GetScoreByLeftBlocks(currentBlockCount);
    _blockCountLabel->SetText(std::to_string(_score));
}

void PVP_UserInfo::SetBlockGauge() const {
    // A board without blocks has a full score of 0, which must not become the divisor.
    _blockGuageSprite->SetFill(_destinedScore > 0 ? static_cast<float>(_score) / _destinedScore : 0);
    _blockGuageSprite->SetEnabled(_blockGuageSprite->Fill() > 0);
}

void PVP_UserInfo::UpdateBallCountLabel(int count) const {
    if (!_isAI) _leftBallLabel->SetText(STM::I().Trans("남은 공: {0}", std::to_string(count)));
}

void PVP_UserInfo::StopBallCountCoroutine() const {
    _ballCountCoroutine.Stop();
    if (turnEnd) UpdateBallCountLabel(0);
}

void PVP_UserInfo::BlockCountReceive(std::string_view text) {
    currentBlockCount = ParseInt(text);
    DisplayScore();
    SetBlockGauge();
}

void PVP_UserInfo::BallCountReceive(std::string_view text) const {
    UpdateBallCountLabel(ParseInt(text));
    _leftBallLabel->Object().SetActive(true);
}

void PVP_UserInfo::MSG_BlockCount() const {
    if (!Duel::Support().AI_Matching) Duel::Support().Endpoint().SendBlockCount(currentBlockCount);
}

void PVP_UserInfo::MSG_BallCount() {
    Duel::Support().Endpoint().SendBallCount(BallsToCome());
}

void PVP_UserInfo::ReportProgress() {
    if (currentBlockCount == _lastBlockCount) return;
    // Recorded before sending, so a second call with the same count does nothing.
    _lastBlockCount = currentBlockCount;
    DisplayScore();
    SetBlockGauge();
    MSG_BlockCount();
    Duel::Support().Endpoint().SendDestroyedBlock();
}

Routine PVP_UserInfo::RenewalBlockCount() {
    for (float elapsed = 0;; co_await NextFrame()) {
        elapsed += Time::Delta();
        // `continue` still passes through the loop's `co_await`, so each check waits a frame. Time
        // also gathers while nothing breaks, so the first block after a quiet second is reported
        // at once.
        if (currentBlockCount == _lastBlockCount || elapsed < kReportPeriod) continue;
        elapsed = 0;
        ReportProgress();
    }
}

Routine PVP_UserInfo::SendBallCount() {
    int lastSent = BallsToCome();
    for (float elapsed = 0;; co_await NextFrame()) {
        const int balls = BallsToCome();
        UpdateBallCountLabel(std::min(balls, Duel::kMostBalls));
        // The final count goes out without waiting for the period, and the routine ends with it.
        if (balls <= 0) co_return MSG_BallCount();

        elapsed += Time::Delta();
        if (balls == lastSent || elapsed < kReportPeriod) continue;
        MSG_BallCount();
        lastSent = balls;
        elapsed = 0;
    }
}

Routine PVP_UserInfo::RenewalBlockCount_AI(AI_PatternChain chain) {
    co_await WaitForUnscaledSeconds(kAiAimingTime);
    const int targetBlocks = chain.TargetBlocks(BlockManager::Instance()->allBlockCount);
    // The loop compares scores, not blocks. For a target of 3 blocks, or 40 points, the score runs
    // 10, 30, 40 and the loop ends. A target of 0 ends the turn without breaking any.
    const int targetScore = GetScoreByLeftBlocks(_allBlockCount - targetBlocks);
    while (_score < targetScore) {
        --currentBlockCount;
        DisplayScore();
        SetBlockGauge();
        // The pause follows the last block too, so `turnEnd` comes a few seconds after the target
        // is reached.
        co_await WaitForUnscaledSeconds(AiPause(_score, targetScore));
    }
    turnEnd = true;
}

}  // namespace zq

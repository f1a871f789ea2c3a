#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"

namespace zq {

class AI_PatternChain;
class Label;
class Picture;
class Sprite;
struct MatchingUserData;

/// One side of a duel as the game scene shows it. The player's side follows the board and tells the opponent, at most
/// once a second; a person's side takes what is relayed; the AI's side plays by itself.
class PVP_UserInfo : public Behaviour {
public:
    static void Describe(Schema<PVP_UserInfo>& schema);

    /// For display only: the blocks left decide the match. Three blocks score 40, since the halving comes first.
    static int ScoreOf(int brokenBlocks);

    void Init(const MatchingUserData& data, bool isEnemy, bool isAI);
    /// Play begins.
    void CountStart();
    void StopBlockCountCoroutine() const { _blockCountCoroutine.Stop(); }
    /// A side whose shot is over when the match ends has no balls left, whatever the board or the last report still
    /// says: the match may end in the frame in which the last ball lands, before either is brought up to date.
    void StopBallCountCoroutine() const;

    int Score() const { return _score; }
    static int GetScoreByLeftBlocks(int left);
    void UpdateBallCountLabel(int count) const;
    /// Shows and sends what has been broken since the last report, if anything has.
    void ReportProgress();

    // Text that is no number throws, and leaves the side as it was.
    void BlockCountReceive(std::string_view text);
    void BallCountReceive(std::string_view text) const;

    /// Blocks left. The board lowers the player's.
    int currentBlockCount = 0;
    /// The side has finished its one shot.
    bool turnEnd = false;
    /// The opponent has told its blocks left at its time over.
    bool countIsFinal = false;

private:
    void DisplayScore();
    void SetBlockGauge() const;
    void MSG_BlockCount() const;
    static void MSG_BallCount();

    Routine RenewalBlockCount();
    Routine SendBallCount();
    Routine RenewalBlockCount_AI(AI_PatternChain chain);

    Ref<Picture> _flagSprite;
    Ref<Sprite> _blockGuageSprite;
    Ref<Label> _nicknameLabel;
    /// Shows the score.
    Ref<Label> _blockCountLabel;
    Ref<Label> _leftBallLabel;

    int _lastBlockCount = 0;
    int _allBlockCount = 0;
    /// The score of a cleared board, which fills the gauge.
    int _destinedScore = 0;
    int _score = 0;
    bool _isEnemy = false;
    bool _isAI = false;
    RoutineHandle _blockCountCoroutine;
    RoutineHandle _ballCountCoroutine;
};

}  // namespace zq

/*
 * Keeps the sets of balls that a shot is made of: plain balls, owned balls, and a buffer of copies
 * for each that counts while `doubleBall` is on. InitBallCount throws all of them away and builds
 * them anew, CreateBalls grows or trims them between turns, and RefreshInvenBalls takes in changes
 * to the owned ones. Position ties the sets together: an owned ball, its data in `invenBallDatas`
 * and its copy share one index.
 */
#include "game/gameplay/balls/BallManager.h"

#include <algorithm>

#include "base/Numbers.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

using GameMode = BlockManager::GameMode;

GameMode Mode() {
    return BlockManager::Instance()->NowMode();
}

/// Empty for a mode whose games are not stored.
std::string_view DoubleItemKey(GameMode mode) {
    return mode == GameMode::STAGE ? "StageBallDouble" : mode == GameMode::CLASSIC ? "ClassicBallDouble" : "";
}

// Takes balls from the end, so those that stay keep an `id` equal to their index.
void Trim(std::vector<Ref<Ball>>& set, int count) {
    for (; std::ssize(set) > count; set.pop_back()) Discard(set.back()->Object());
}

/// Copies the balls that `copies` has no counterpart of yet.
void CopyMissing(const std::vector<Ref<Ball>>& set, std::vector<Ref<Ball>>& copies) {
    // The next copy is made of the original at the same index: with 5 originals and 3 copies,
    // those at 3 and 4 are copied. Copies stay hidden until they are launched.
    while (copies.size() < set.size()) {
        const Ref<Ball>& original = set[copies.size()];
        copies.push_back(InstantiateWith(original, original->Object().Parent()));
        copies.back()->Object().SetActive(false);
    }
}

}  // namespace

Ball& BallManager::NewBall(std::vector<Ref<Ball>>& set, const std::string& prefix) {
    Ball& ball = *InstantiateWith(ballSample, ballTransform);
    // The id is the ball's index in its set, counted from 0. DownTrigger finds a plain ball by it,
    // so the two must not drift apart.
    ball.id = static_cast<int>(set.size());
    ball.Object().SetName(prefix + std::to_string(ball.id));
    ball.Object().SetLocalPosition({shootPoint, 0});
    set.emplace_back(ball);
    return ball;
}

// Gives the look at rest and the power. The tint for flight and the number of bounces are set by
// ShootBall from the same data.
void BallManager::Dress(Ball& ball, const TableData_Ball& kind) const {
    const float size = GlobalDefines::g_BallScale * static_cast<float>(PlayerManager::GetSize(kind.size));
    ball.Object().SetLocalScale({size, size, 0});
    ball.ownSprite->SetImage(PlayerManager::Instance()->ballZip.at(kind.index));
    ball.ownSprite->SetTint(kind.prsColorStop);
    ball.skillType = static_cast<Ball::SkillType>(kind.skillType);
    ball.power = kind.damage;
}

// Adds or removes just the difference and leaves the balls that stay as they are: going from 5
// plain balls to 7 makes Ball_5 and Ball_6, going to 3 discards the last two. `invenBallDatas`
// must have an entry for each owned ball that is added, or `at` throws.
void BallManager::CreateBalls(int plain, int owned) {
    // Whatever row 0 says, a plain ball has the size that the aim line is cast with, one point of power and no skill.
    const TableData_Ball plainKind{.size = 3, .damage = 1, .prsColorStop = normalBall.prsColorStop};
    while (std::ssize(normalBalls) < plain) Dress(NewBall(normalBalls, "Ball_"), plainKind);
    Trim(normalBalls, plain);

    while (std::ssize(invenBalls) < owned) {
        const TableData_Ball& kind = invenBallDatas.at(invenBalls.size());
        Dress(NewBall(invenBalls, "InvenBall_"), kind);
    }
    Trim(invenBalls, owned);
    normalBallCount = plain;
    RefreshBallCount();
}

// Classic games use owned balls whatever the map says; in the other modes the map must give more
// than kBeginnerBalls.
bool BallManager::UsesOwnedBalls() const {
    return Mode() == GameMode::CLASSIC || BlockManager::Instance()->nowMap.ballLife > kBeginnerBalls;
}

void BallManager::InitBallCount(int plain) {
    DropDoubleBalls();
    DiscardAll(normalBalls);
    DiscardAll(invenBalls);
    DiscardAll(dividedBalls);
    activeBalls.clear();

    invenBallDatas = PlayerManager::Instance()->GetBallInfoByShootNum();
    int owned = UsesOwnedBalls() ? static_cast<int>(invenBallDatas.size()) : 0;
    // Owned balls take their places first and plain ones get the rest: with a limit of 10, 4 owned
    // and 8 plain balls asked for, 6 plain ones are dealt.
    if (Mode() == GameMode::PVP) {
        owned = std::min(owned, pvpBallLimit);
        plain = std::min(plain, pvpBallLimit - owned);
    }
    CreateBalls(plain, owned);
    // A start stores its board before the balls are dealt.
    m_storedBallCount = normalBallCount;
    ActiveBallOnTop();
}

void BallManager::RefreshInvenBalls() {
    if (!UsesOwnedBalls()) return;
    invenBallDatas = PlayerManager::Instance()->GetBallInfoByShootNum();
    while (invenBalls.size() < invenBallDatas.size()) NewBall(invenBalls, "InvenBall_");
    // Dresses the old balls again too, because a new one may have changed which data stands at
    // which index.
    for (std::size_t index = 0; index < invenBallDatas.size(); ++index)
        Dress(*invenBalls[index], invenBallDatas[index]);
    if (doubleBall) ApplyDoubleBalls();
    RefreshBallCount();
    ActiveBallOnTop();
}

void BallManager::HideBalls() {
    for (const Ref<Ball>& ball : ShownBalls()) ball->Object().SetActive(false);
}

void BallManager::ActiveBallOnTop() {
    HideBalls();
    // Shows the ball that PlanShot would launch first: an owned one if there is one, else a plain
    // one.
    if (!invenBalls.empty()) {
        ShowWaiting({invenBalls.front(), invenBallDatas.at(0)});
    } else if (!normalBalls.empty()) {
        ShowWaiting({normalBalls.front()});
    }
}

// Lists the balls of a whole shot, with the doubled ones while doubling is on. Balls split off in
// flight belong to neither set and are left out.
std::vector<Ball*> BallManager::BallsInSets() const {
    std::vector<Ball*> balls;
    for (const Launch& launch : PlanShot()) {
        if (launch.ball) balls.push_back(launch.ball.Get());
    }
    return balls;
}

void BallManager::RefreshBallCount() {
    // Buffers may still hold copies when doubling is off, and those are not counted. 3 plain and 2
    // owned balls show x5, or x10 when doubled.
    const std::size_t copies = doubleBall ? normalBallsBuffer.size() + invenBallsBuffer.size() : 0;
    BallCountLabelRefresh(static_cast<int>(normalBalls.size() + invenBalls.size() + copies));
}

void BallManager::BallCountLabelRefresh(int count) {
    if (!ballCountLabel) return;
    // It follows the launch point, but not off the screen.
    constexpr float kFarthest = 320;
    SceneObject& label = ballCountLabel->Object();
    ballCountLabel->SetText("x" + std::to_string(count));
    label.SetLocalPosition(std::clamp(shootPoint.x, -kFarthest, kFarthest), label.LocalPosition().y);
    label.SetActive(true);
}

// Calling it again with sets of the same size makes no further copies.
void BallManager::ApplyDoubleBalls() {
    CopyMissing(normalBalls, normalBallsBuffer);
    // A purchase reorders the owned balls, so their copies are made afresh.
    if (invenBallsBuffer.size() != invenBalls.size()) DiscardAll(invenBallsBuffer);
    CopyMissing(invenBalls, invenBallsBuffer);
    doubleBall = true;
    RefreshBallCount();
}

// Turns doubling off but keeps the copies, hidden or in flight, for a later ApplyDoubleBalls.
// DropDoubleBalls destroys them.
void BallManager::ReleaseDoubleBalls() {
    doubleBall = false;
    RefreshBallCount();
}

void BallManager::DropDoubleBalls() {
    doubleBall = false;
    DiscardAll(normalBallsBuffer);
    DiscardAll(invenBallsBuffer);
}

// A duel keeps its mark in memory, the stored modes keep it as text. Text that cannot be read as a
// bool counts as not used.
bool BallManager::GetMultiplyUsed(GameMode mode) const {
    if (DoubleItemKey(mode).empty()) return mode == GameMode::PVP && saveMultipied_pvp;
    return TryParseBool(Net_ST::I().LOADTEXT(DoubleItemKey(mode), "false")).value_or(false);
}

void BallManager::SetMultiplyUsed(GameMode mode, bool used) {
    if (mode == GameMode::PVP) saveMultipied_pvp = used;
    if (!DoubleItemKey(mode).empty()) Net_ST::I().SAVETEXT(DoubleItemKey(mode), used ? "True" : "False");
}

// Clears the mark just when it is set, which spares a write. `doubleBall` stays as it is, so balls
// in flight remain part of the shot.
void BallManager::MultiplyOff() {
    if (GetMultiplyUsed(Mode())) SetMultiplyUsed(Mode(), false);
}

}  // namespace zq

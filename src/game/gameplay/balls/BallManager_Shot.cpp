/*
 * Carries a shot from its plan to the next turn. PlanShot lists the balls in order, ShootRoutine
 * launches them one by one, and the Down, Copy and Skip methods take balls out of `activeBalls` as
 * they finish. Each of these asks EndTurnIfOver, which leads to NextTurn, where the sets, the
 * launch point and the stored game are made ready. `ballCount` holds the balls still to be
 * launched, `activeBalls` those in flight, and both must run out before BallRunningCheck says no.
 */
#include "game/gameplay/balls/BallManager.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Dice.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

using BallKind = Ball::g_BallKind;

constexpr std::size_t kMostInFlight = 120;
constexpr float kLargeBallLift = 10;
constexpr Color kCopyColor = Color::FromBytes(78, 166, 226);
/// How far a copy's velocity may differ from its original's, on each axis.
constexpr float kCopyScatter = 1.1F;

}  // namespace

// The delay lies between two launches and the force is applied at launch, so balls already in
// flight keep their speed. 50 balls take 6 seconds to launch at NORMAL and 3 at ACCEL.
void BallManager::SetShootType(BallShootType type) {
    const auto pace = [this](float delay, float force) {
        GlobalDefines::g_BallDelay = delay;
        BallSpeed = force;
    };
    _shootType = type;
    if (type == BallShootType::NORMAL) pace(0.12F, 1);
    if (type == BallShootType::ACCEL) pace(0.06F, 2);
    if (type == BallShootType::GAME_END) pace(0.48F, 0.1F);
}

void BallManager::ShootTypeRecover() {
    // Another pace is left alone, so calling this at any restart does no harm.
    if (_shootType == BallShootType::GAME_END) SetShootType(_lastShootType);
}

void BallManager::AccelRunningBalls(float factor) {
    for (Ball* ball : BallsInSets()) {
        if (ball->isRunning) ball->SetVelocity(ball->Velocity() * factor);
    }
}

// The order of the list is the order of launch: owned balls, their copies, plain balls, their
// copies. 2 owned and 3 plain balls make 5 launches, or 10 when doubled. A plain ball carries no
// kind.
std::vector<BallManager::Launch> BallManager::PlanShot() const {
    std::vector<Launch> launches;
    const auto add = [&](const std::vector<Ref<Ball>>& set, bool areOwned) {
        for (std::size_t index = 0; index < set.size(); ++index) {
            launches.push_back({set[index], areOwned ? std::optional(invenBallDatas.at(index)) : std::nullopt});
        }
    };
    add(invenBalls, true);
    if (doubleBall) add(invenBallsBuffer, true);
    add(normalBalls, false);
    if (doubleBall) add(normalBallsBuffer, false);
    return launches;
}

// Takes the list by value, because the coroutine outlives the call that starts it.
Routine BallManager::ShootRoutine(std::vector<Launch> launches) {
    // Without these two resets NextTurn would return at once, and the first ball down would not
    // set the new launch point.
    calledTurnEnd = false;
    firstDown = false;
    ballCount = static_cast<int>(launches.size());
    ballCountInField =
        std::min(BlockManager::Instance()->nowMap.ballLife + static_cast<int>(invenBalls.size()), pvpBallLimit);
    SaveForcedPower();
    for (const Launch& launch : launches) launch.ball->Object().SetActive(false);

    for (std::size_t index = 0; index < launches.size(); ++index) {
        // StopAllBall holds the launching here until PlayAllBall lets it go on.
        co_await WaitUntil([this] { return !shootFreeze; });
        // The next ball appears at the launch point before the current one leaves, so the place is
        // not empty during the delay.
        if (index + 1 < launches.size()) ShowWaiting(launches[index + 1]);
        ShootBall(launches[index]);
        co_await WaitForSeconds(GlobalDefines::g_BallDelay);
    }
    MultiplyOff();
}

void BallManager::StopLaunching() {
    m_launching.Stop();
    // A count left above 0 would make BallRunningCheck report a shot that nobody is launching any
    // more.
    ballCount = 0;
}

void BallManager::ShowWaiting(const Launch& launch) const {
    const float lift = launch.kind && launch.kind->IsLarge() ? kLargeBallLift : 0;
    launch.ball->ownCollider->SetTrigger(true);
    // Uses `realshootPoint`, because a ball that is already down may have moved `shootPoint` while
    // others still wait.
    launch.ball->Object().SetLocalPosition({realshootPoint.x, realshootPoint.y + lift, 0});
    launch.ball->Object().SetActive(true);
}

void BallManager::ShootBall(const Launch& launch) {
    // Puts the ball at the launch point again; the first of a shot has not been placed by the
    // loop. It also makes the collider a trigger, so that is undone below.
    ShowWaiting(launch);
    Ball& ball = *launch.ball;
    ball.isRunning = true;
    ball.bounceItemTouched = ball.isCopyed = ball.moveFinished = ball.stoped = false;
    ball.bounceAbleCount = launch.kind ? launch.kind->bounceAble : 0;
    ball.bounceState = ball.bounceAbleCount > 0 ? Ball::BounceState::BOUNCE : Ball::BounceState::NONE;
    ball.ownSprite->SetTint((launch.kind ? *launch.kind : normalBall).prsColorMove);
    ball.ownCollider->SetTrigger(false);
    ball.Object().SetLayer(ball.skillType == Ball::SkillType::SERACH ? "Balls_Search" : "Balls");
    ball.Object().SetLocalRotation(Dice::Range(0.0F, 360.0F));
    // A mirror ball flies to the other side: a force of (3, 10) becomes (-3, 10).
    ball.ownBody->AddForce(forcedPower * Vec2(ball.skillType == Ball::SkillType::MIRROR ? -1 : 1, 1) * BallSpeed);

    ballCountLabel->SetText("x" + std::to_string(--ballCount));
    ballCountLabel->Object().SetActive(ballCount > 0);
    AddActiveBall(ball);
}

void BallManager::AddActiveBall(Ball& ball) {
    activeBalls.emplace_back(ball);
    while (activeBalls.size() > kMostInFlight) {
        // Held by value, since the erase would leave a reference to the front pointing at another
        // ball. Erasing here also ends the loop when the entry is empty and SkipBall is not
        // called.
        const Ref<Ball> oldest = activeBalls.front();
        activeBalls.erase(activeBalls.begin());
        if (oldest) SkipBall(*oldest);
    }
}

void BallManager::MakeCopyBall(Ball& original) {
    Ref<Ball> copy;
    // A base ball splits once per launch; ShootBall clears the mark. The exchange runs for base
    // balls alone.
    if (original.kind == BallKind::BASE && !std::exchange(original.isCopyed, true)) {
        copy = InstantiateWith(Ref<Ball>(original), ballTransform);
    } else if (const auto* shielded = dynamic_cast<const BounceBall*>(&original)) {
        const Ref<BounceCopyBall> shieldedCopy = InstantiateWith(bcballSample, ballTransform);
        shieldedCopy->SetOnce(shielded->Bounced);
        copy = shieldedCopy;
    } else {
        return;
    }
    copy->Object().SetName(original.Object().Name() + "_copy");
    copy->Object().SetLocalScale(original.Object().LocalScale());
    copy->Object().SetLocalPosition(original.Object().LocalPosition());
    // An instance of a base ball would be BASE too. As COPY it cannot split again and is
    // discarded, not kept, when skipped.
    copy->kind = BallKind::COPY;
    copy->isRunning = true;
    copy->power = original.power;
    copy->ownSprite->SetTint(kCopyColor);
    copy->ownCollider->SetTrigger(false);
    // With equal place and speed the two would fly as one. From (2, 10) the copy gets an x of 0.9
    // to 3.1 and a y of 8.9 to 11.1.
    copy->SetVelocity(original.Velocity() +
                      Vec2{Dice::Range(-kCopyScatter, kCopyScatter), Dice::Range(-kCopyScatter, kCopyScatter)});
    dividedBalls.push_back(copy);
    AddActiveBall(*copy);
}

bool BallManager::BallRunningCheck() const {
    const auto isFlying = [](const Ref<Ball>& ball) { return ball && ball->isRunning; };
    return ballCount > 0 || std::any_of(activeBalls.begin(), activeBalls.end(), isFlying);
}

void BallManager::EndTurnIfOver() {
    if (EndCheck()) NextTurn();
}

// The first plain landing fixes the next launch point, and balls that come down later roll to it.
// If the first lands at x 120, `shootPoint` moves there while the rest of the shot still leaves
// from the old place. A ball with bounces or a shield does not set the point.
void BallManager::DownTrigger(Ball& ball) {
    std::erase(activeBalls, Ref<Ball>(ball));
    ball.ownCollider->SetTrigger(true);
    if (firstDown) {
        Ball* roller = &ball;
        if (ball.kind == BallKind::BOUNCE) {
            // A shielded ball hands over to the plain ball that it stood in for.
            roller = normalBalls.at(ball.id).Get();
            roller->Object().SetLocalPosition(ball.Object().LocalPosition());
            roller->Object().SetActive(true);
            std::erase(dividedBalls, Ref<Ball>(ball));
            Discard(ball.Object());
        }
        roller->RollToPoint({shootPoint, 0});
    } else if (ball.bounceAbleCount <= 0 && ball.kind != BallKind::BOUNCE) {
        firstDown = true;
        shootPoint = ball.Object().LocalPosition();
    }
    EndTurnIfOver();
    CountBallsInField();
}

void BallManager::DownCallback(Ball& ball) {
    ball.Object().SetActive(false);
    // A roll may end after the turn is over, and then it must not end another one.
    if (gameState == TurnState::SHOOT) EndTurnIfOver();
}

// A copy neither sets the launch point nor rolls to it; it just leaves the lists.
void BallManager::CopyDownTrigger(Ball& ball) {
    ball.isRunning = false;
    std::erase(activeBalls, Ref<Ball>(ball));
    std::erase(dividedBalls, Ref<Ball>(ball));
    EndTurnIfOver();
}

// Takes a ball out of flight at once. A base ball is hidden at the launch point for the next turn,
// a copy is destroyed. `moveFinished` is set first so that CountBallsInField leaves the ball out.
void BallManager::SkipBall(Ball& ball) {
    std::erase(activeBalls, Ref<Ball>(ball));
    ball.moveFinished = true;
    if (ball.kind == BallKind::BASE) {
        ball.Object().SetLocalPosition({shootPoint, 0});
        ball.Object().SetActive(false);
    } else if (ball.kind == BallKind::COPY) {
        std::erase(dividedBalls, Ref<Ball>(ball));
        Discard(ball.Object());
    }
    EndTurnIfOver();
    CountBallsInField();
}

void BallManager::CountBallsInField() {
    // A discarded ball may still be among the children, so doomed ones are not counted. Each child
    // of `ballTransform` must have a Ball.
    const auto isOut = [](const Ref<Ball>& ball) { return !ball->moveFinished && !ball->Object().IsDoomed(); };
    ballCountInField = 0;
    for (const auto& child : ballTransform->ChildList()) ballCountInField += isOut(child->Get<Ball>());
}

void BallManager::NextTurn() {
    // Several balls may report the end of the same turn; the first call does the work and the
    // others return.
    if (std::exchange(calledTurnEnd, true)) return;
    BlockManager& board = *BlockManager::Instance();
    StopLaunching();
    activeBalls.clear();
    DiscardAll(dividedBalls);
    doubleBall = false;
    SetMultiplyUsed(board.NowMode(), false);

    // Comes before the balls are created and shown, as both steps place them at the launch point.
    SetLaunchPoint(shootPoint.x);
    CreateBalls(normalBallCount, static_cast<int>(invenBalls.size()));
    ActiveBallOnTop();
    gameState = TurnState::WAIT;

    FieldItemManager::Instance()->ClearUsedItem();
    board.NextTurn();
    PlayerManager::Instance()->NextTurn();
    // A finished shot is stored as zero force, so LoadStartPoint does not bring it back.
    forcedPower = Vec2(0);
    SaveForcedPower();
    DataManager::Instance()->Save_userdata(board.NowMode());
    PlayerManager::Instance()->SaveInvenItem();
}

void BallManager::ReturnAllBall(bool endsTurn) {
    // A duel's reset also calls this when its scene is gone.
    if ((gameState != TurnState::SHOOT && gameState != TurnState::POPUP) || !ballTransform) return;
    StopLaunching();
    activeBalls.clear();
    for (const Ref<Ball>& ball : ShownBalls()) {
        ball->UnFreeze();
        ball->Object().SetLocalPosition({realshootPoint, 0});
        ball->kind == BallKind::BASE ? ball->Object().SetActive(false) : Discard(ball->Object());
    }
    dividedBalls.clear();
    ActiveBallOnTop();
    // A turn that counts goes on from where the first ball came down. Otherwise the launch point
    // returns to where the shot began.
    if (endsTurn) return NextTurn();

    shootPoint = realshootPoint;
    gameState = TurnState::WAIT;
    RefreshBallCount();
}

void BallManager::StopAllBall() {
    shootFreeze = true;
    for (const Ref<Ball>& ball : ShownBalls()) ball->Freeze();
}

void BallManager::PlayAllBall() {
    shootFreeze = false;
    for (const Ref<Ball>& ball : ShownBalls()) ball->UnFreeze();
}

// Gives a list of its own, so callers may discard balls while they walk through it. It is empty
// once the parent is gone.
std::vector<Ref<Ball>> BallManager::ShownBalls() const {
    return ballTransform ? ballTransform->GetAllBelow<Ball>() : std::vector<Ref<Ball>>{};
}

void BallManager::SaveForcedPower() const {
    Net_ST::I().SAVETEXT("ShootX", fmt::format("{}", forcedPower.x));
    Net_ST::I().SAVETEXT("ShootY", fmt::format("{}", forcedPower.y));
}

// Reads back the force of the shot, not a place. With nothing stored it is zero.
void BallManager::LoadStartPoint() {
    forcedPower = {ParseFloat(Net_ST::I().LOADTEXT("ShootX", "0")), ParseFloat(Net_ST::I().LOADTEXT("ShootY", "0"))};
}

}  // namespace zq

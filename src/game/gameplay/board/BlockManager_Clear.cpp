/*
 * Notices that a stage is cleared and leads it to the result popup. ClearCheck waits for
 * AllClearCheck, slows the balls and calls StageClear, which ends play, pays the gift gauge and
 * records progress. The banner's fade then starts OpenResultLater through its callback. The
 * routines live in handles that StopSequences ends together, so a rebuilt board does not receive
 * the result of the one before.
 */
#include "game/gameplay/board/BlockManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"

namespace zq {
namespace {

constexpr float kSlowMotion = 8;
constexpr double kSlowMotionSeconds = 0.75;
constexpr double kSecondsBeforeResult = 2;

// The stage is a zero-based index, so these are the stages shown to the player as 15 and 50.
bool OpensALeague(int stage) {
    return stage == 14 || stage == 49;
}

}  // namespace

// Unbreakable blocks do not hold up a win, but lines still to enter do, even when the board is
// empty for the moment.
bool BlockManager::AllClearCheck() const {
    return _leftLine <= 0 && std::none_of(blockHolders.begin(), blockHolders.end(), [](const Ref<BlockHolder>& holder) {
               return holder && holder->IsOnBoard() && holder->IsBreakable();
           });
}

void BlockManager::StopSequences() {
    clearCheckCoroutine.Stop();
    m_resultWait.Stop();
    m_itemTurn.Stop();
}

Routine BlockManager::ClearCheck() {
    co_await WaitUntil([this] { return AllClearCheck(); });
    gameCleared = true;
    itemAvaliable = false;
    BallManager::Instance()->SaveLastShootType();
    BallManager::Instance()->UnAccelRunningBalls(kSlowMotion);
    // Unscaled time keeps this pause at 0.75 seconds whatever the time scale.
    co_await WaitForUnscaledSeconds(kSlowMotionSeconds);
    StageClear();
}

void BlockManager::StageClear() {
    Log::Info("Stage Clear");
    BallManager& balls = *BallManager::Instance();
    balls.EndGame();
    balls.SetGameState(TurnState::POPUP);
    balls.ReturnAllBall(false);

    PlayerManager& player = *PlayerManager::Instance();
    // Worked out before player.StageClear() records the win, as is opensLeague. With 5 entries in
    // ClearStar, index 5 is a first clear and earns twice g_GiftGaugeValue, while index 4 is a
    // replay and earns it once.
    const bool isFirstClear = nowMap.index >= std::ssize(player.ClearStar());
    player.SetLastGiftGauge(player.giftGauge());
    player.SetGiftGauge(SaturatingAdd(player.giftGauge(), GlobalDefines::g_GiftGaugeValue * (isFirstClear ? 2 : 1)));

    const bool opensLeague = player.stageMark == nowMap.index && OpensALeague(nowMap.index);
    if (opensLeague) Log::Info("League Open (Stage {})", nowMap.index + 1);
    player.StageClear();
    ActiveClearInfoObject([this, opensLeague] { m_resultWait = Start(OpenResultLater(opensLeague)); });
}

void BlockManager::ActiveClearInfoObject(std::function<void()> onFinished) {
    clearInfoObject->SetActive(true);
    clearInfoObject->GetBelow<Label>()->SetText(
        fmt::format("{} {} {}", STM::I().Trans("스테이지"), nowMap.index + 1, STM::I().Trans("성공")));

    const Ref<TweenAlpha> fade = clearInfoObject->Get<TweenAlpha>();
    // Callbacks left from an earlier clear would otherwise run again with this one.
    fade->onFinished.Clear();
    fade->onFinished.Add(this, std::move(onFinished));
    fade->Restart();
    clearInfoObject->Get<TweenScale>()->Restart();
}

Routine BlockManager::OpenResultLater(bool opensLeague) {
    co_await WaitForUnscaledSeconds(kSecondsBeforeResult);
    m_popupParent->OpenStageResult(true, opensLeague, {});
}

}  // namespace zq

#include "game/pvp/PVP_System.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/frame/STD.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_SystemUI.h"
#include "game/pvp/hud/PVP_Timer.h"
#include "game/pvp/hud/PVP_UserDataManager.h"
#include "game/pvp/hud/PVP_UserInfo.h"
#include "game/screens/SupportChecker.h"

namespace zq {
namespace {

/// Seconds offline in all, or away at a stretch, that lose a match.
constexpr double kLongestAbsence = 10;
/// How long the opponent's count at time over may take to come. Its clock may run a little behind.
constexpr double kLongestWaitForFinalCount = 5;

void RememberRating() {
    Duel::Support().lastEloPoint = TryParseInt(Duel::Record().m_ME_score);
}

int OwnBallCount() {
    const int balls =
        SaturatingAdd(BlockManager::Instance()->nowMap.ballLife, PlayerManager::Instance()->GetInvenBallCount());
    return std::clamp(balls, 0, Duel::kMostBalls);
}

}  // namespace

void PVP_System::InitUserData(bool isAI) {
    const NetBattle& record = Duel::Record();
    Duel::Support().matchingData.Init(
        {STD::I().m_myNick, Net_ST::I().m_FLAG, record.m_ME_score},
        isAI ? MatchingUserData{kAiNickName, kAiCountry, ""}
             : MatchingUserData{record.m_ENEMY_nick, record.m_ENEMY_moreinfo, record.m_ENEMY_score});
}

void PVP_System::StartBattle() {
    if (!Duel::IsInBattle()) return Abandon();

    PVP_SystemSupport& support = Duel::Support();
    if (support.AI_Matching) {
        TrackingDataReport::Report().LogAdd("PVP 모드 AI 매칭 플레이", 1);
        support.CreatePatternChain();
    }
    support.waitingDestroyedBlockMessage.clear();
    gameOver = gameOverChecking = dataInited = false;
    GoToGameScene();
}

void PVP_System::GoToGameScene() {
    BlockManager::Instance()->SetNowMode(BlockManager::GameMode::PVP);
    LoadScene(Duel::kGameScene);
    m_setUp.Stop();
    m_setUp = Start(SettingPVP());
}

Routine PVP_System::SettingPVP() {
    co_await WaitUntil([] { return ActiveSceneName() == Duel::kGameScene; });

    PVP_SystemSupport& support = Duel::Support();
    PVP_UserDataManager& sides = *support.UserDataManager->Get<PVP_UserDataManager>();
    timer = support.PVP_Timer->Get<PVP_Timer>();
    support.GameManager->Get<SupportChecker>()->Start_PVP_Game();
    // A board that cannot be built calls a match against the AI off there and then.
    if (!Duel::IsInBattle()) co_return;

    sides.Init(support.AI_Matching);
    user1 = sides.pvpUser1_Info;
    user2 = sides.pvpUser2_Info;
    dataInited = true;
    timer->Init();
    support.SystemUI->OpenLoadingPopup([this] { StartMatch(); });
}

void PVP_System::StartMatch() {
    if (!Duel::IsInBattle() || gameOver) return;

    PVP_SystemSupport& support = Duel::Support();
    BallManager::Instance()->SetShootType(BallShootType::NORMAL);
    timer->TimerStart();
    user1->CountStart();
    user1->UpdateBallCountLabel(OwnBallCount());
    user2->CountStart();
    user2->UpdateBallCountLabel(support.enemyBallCount);
    SelfNetworkCheck();
    Log::Info("Call BackKeyInputStart");
    gameStarted = true;
    support.StartCheckConnection();
    support.SendConnectionInfoStart();
    support.SystemUI->BackKeyInputStart();
}

void PVP_System::OnFrame() {
    if (!dataInited || gameOver || gameOverChecking || !Duel::IsInBattle()) return;
    gameOverChecking = true;
    _gameOverCheckCoroutine = Start(GameOverCheckCoroutine());
}

Routine PVP_System::GameOverCheckCoroutine() {
    co_await WaitUntil([this] { return !timer || CheckUserEnd() || CheckTimeOver(); });
    // The clock goes with the scene, which a fatal server error replaces unasked.
    if (!timer) {
        Abandon();
    } else if (CheckUserEnd() || Duel::Support().AI_Matching) {
        GameOver();
    } else {
        TimeOver();
    }
}

/// The opponent's last relayed count may be a second old, and the opponent's view of the player's as old. So each
/// side tells the other its count when its time is over, and both decide on the same two counts.
void PVP_System::TimeOver() {
    if (gameOver) return;
    ResetPvpGame();
    Duel::Support().Endpoint().SendFinalBlockCount(user1->currentBlockCount);
    // After the reset, which would stop it.
    m_finalCounts = Start(DecideOnFinalCounts());
    Log::Info("[PVP] Game Over");
}

Routine PVP_System::DecideOnFinalCounts() {
    // A count that has ended its shot changes no more.
    const auto isFinal = [this] { return !user2 || user2->countIsFinal || user2->turnEnd; };
    // Counted in frames, so that a count which came while the application was away is read first.
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the clock ends the wait, not a count of steps.
    for (double waited = 0; waited < kLongestWaitForFinalCount && !isFinal() && Duel::IsInBattle();
         waited += Time::UnscaledDelta()) {
        co_await NextFrame();
    }
    // A verdict that came meanwhile has ended the match.
    if (!user1 || !user2 || !Duel::IsInBattle()) co_return;
    if (isFinal() || !Net_ST::I().IsConnect()) {
        PVP_Result();
        co_return;
    }
    // As when the opponent falls silent during play.
    Duel::Support().PVP_Win();
    Duel::Support().SystemUI->OpponentSurrenderPopup();
}

bool PVP_System::CheckTimeOver() const {
    return timer && timer->inited && timer->TimeOvered();
}

bool PVP_System::CheckUserEnd() const {
    return user1 && user2 && user1->turnEnd && user2->turnEnd;
}

void PVP_System::GameOver() {
    if (gameOver) return;
    ResetPvpGame();
    PVP_Result();
    Log::Info("[PVP] Game Over");
}

void PVP_System::StopMatch() {
    _pauseTime.reset();
    if (Duel::Support().SystemUI) Duel::Support().SystemUI->BackKeyInputStop();
    if (timer) timer->inited = false;
    gameStarted = false;
    gameOver = true;
    StopCoroutines();
    m_setUp.Stop();
    _gameOverCheckCoroutine.Stop();
    m_finalCounts.Stop();
    Duel::Support().ForgetPreparation();
}

void PVP_System::ResetPvpGame() {
    StopMatch();
    RememberRating();
    if (!dataInited) return;
    BlockManager::Instance()->GameOver();
    BallManager::Instance()->ReturnAllBall(true);
}

void PVP_System::Abandon() {
    StopMatch();
    dataInited = false;
    PVP_SystemUI::matchingSuccess = false;
    Duel::Record().Init();
}

void PVP_System::StopCoroutines() {
    if (timer) timer->StopTimerCoroutine();
    for (const Ref<PVP_UserInfo>& side : {user1, user2}) {
        if (!side) continue;
        side->StopBlockCountCoroutine();
        side->StopBallCountCoroutine();
    }
    StopSelfNetworkCheck();
    Duel::Support().StopConnectionInfoSend();
    Duel::Support().StopConncectionCheck();
}

void PVP_System::PVP_Result() {
    RememberRating();
    const int own = user1->currentBlockCount;
    const int other = user2->currentBlockCount;
    if (own < other) return Duel::Support().PVP_Win();
    if (own > other) return Duel::Support().PVP_Lose();
    Duel::Support().PVP_Draw();
}

void PVP_System::Surrender() {
    PVP_SystemSupport& support = Duel::Support();
    support.PVP_Lose();
    ResetPvpGame();
    if (!support.AI_Matching) support.Endpoint().SendSurrender();
}

void PVP_System::SelfNetworkCheck() {
    if (!Duel::Support().AI_Matching) _selfNetCheckCoroutine = Start(StackDisconectTime());
}

Routine PVP_System::StackDisconectTime() {
    for (double offline = 0; !CheckTimeOver() && !CheckUserEnd(); co_await NextFrame()) {
        if (!Net_ST::I().IsConnect()) offline += Time::UnscaledDelta();
        if (offline >= kLongestAbsence) co_return Duel::Support().SystemUI->ClientDisconnectPopup(true);
    }
}

void PVP_System::OnApplicationPause(bool isPaused) {
    if (isPaused && gameStarted) _pauseTime = Calendar::UtcNow();
}

void PVP_System::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !_pauseTime) return;
    const double away = Calendar::UtcNow().SecondsSince(*_pauseTime);
    _pauseTime.reset();
    if (away >= kLongestAbsence) return Duel::Support().SystemUI->ClientDisconnectPopup(true);
    Duel::Support().Endpoint().SendStillConnected();
}

}  // namespace zq

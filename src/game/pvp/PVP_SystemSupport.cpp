/*
 * Carries a duel's stake from the bet to its settlement, and runs the timed waits around it.
 * `TakeBet` records the stake. An outcome enters through `Conclude`, which reports it when the
 * opponent is a person and settles it at once against the AI; `ShowResult` settles what the server
 * answers. Whichever path pays out empties `m_stake` as it reads it, so a later one finds nothing
 * left to pay.
 */
#include "game/pvp/PVP_SystemSupport.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/frame/main/SceneMain.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_System.h"
#include "game/pvp/hud/PVP_Minimap.h"
#include "game/pvp/hud/PVP_SystemUI.h"

namespace zq {
namespace {

constexpr double kLongestWaitForVerdict = 10;

/// Answers the new balance as it is saved.
std::string ChangeStars(int change) {
    int& stars = Net_ST::I().INVEN_GEM;
    stars = SaturatingAdd(stars, change);
    return std::to_string(stars);
}

// `scene` is only a view and must outlive the routine, as `Duel::kMainScene` does; `action` is
// owned by the routine.
Routine WaitLoadSceneAndCallBack(std::string_view scene, std::function<void()> action) {
    // The scene that is being left may be the main scene itself.
    co_await NextFrame();
    co_await WaitUntil([scene] {
        if (ActiveSceneName() != scene) return false;
        const Ref<SceneMain> main = SceneObject::FindFirst<SceneMain>();
        return main && main->m_UI_SATATE == SceneMain::UI_STATE::READY_TOUCH;
    });
    if (action) action();
}

}  // namespace

PVP_EventManager& PVP_SystemSupport::Endpoint() const {
    if (!eventManager) throw MissingReference(typeid(PVP_EventManager));
    return *eventManager;
}

void PVP_SystemSupport::CreatePatternChain() {
    const AI_BalanceData::RangeTable& ranges = BalanceData.PatternRange;
    // Leagues count from 1 and pick their range by place: league 1 takes element 0. The subscript
    // below is unchecked, so a table that ended early must be caught here; the empty chain then
    // replaces that of the match before.
    if (currentLeagueID < 1 || currentLeagueID > std::ssize(ranges)) {
        Log::Error("[PVP] league {} has no pattern range", currentLeagueID);
        PatternChain = AI_PatternChain(0, {}, 0, 0, currentLeagueID);
        return;
    }
    const AI_BalanceData::Range range = ranges.begin()[currentLeagueID - 1].second;
    PatternChain = AI_PatternChain(BalanceData.PatternChainDataCount, BalanceData.PatternList, range.min, range.max,
                                   currentLeagueID);
}

void PVP_SystemSupport::InitMinimap(const Minimap& map, const TableData_Map& mapData) const {
    if (!AI_Matching) SystemUI->minimap->Init(map, mapData);
}

void PVP_SystemSupport::PrepareToStart() {
    // An earlier run must stop first, or it would set `LoadingSuccess` for this match before its
    // own five seconds are over.
    ForgetPreparation();
    m_preparation = Start(PrepareTimeCoroutine());
}

void PVP_SystemSupport::ForgetPreparation() {
    m_preparation.Stop();
    LoadingSuccess = false;
}

Routine PVP_SystemSupport::PrepareTimeCoroutine() {
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the clock ends the wait, not a count of steps.
    for (float total = 0; total <= PrepareTime; total += Time::UnscaledDelta()) co_await NextFrame();
    LoadingSuccess = true;
}

void PVP_SystemSupport::SendLoadingSuccess() const {
    Log::Info("Send Loading Success");
    Endpoint().SendLoadingSuccess();
}

void PVP_SystemSupport::StartOnce(RoutineHandle& handle, Routine routine) {
    if (!AI_Matching && !handle.IsRunning()) handle = Start(std::move(routine));
}

Routine PVP_SystemSupport::ConnectionStateCheck() {
    // After a timeout the count still stands at 10 or more. Without this the loop would be skipped
    // and the popup would open at once.
    ResetConnectionTime();
    while (currentConnectionTime < connectionFailedTime) {
        currentConnectionTime += Time::Delta();
        co_await NextFrame();
    }
    SystemUI->OpponentDisconnectPopup();
}

// Has no end of its own and runs until `StopConnectionInfoSend`. The first sign goes out after 4
// seconds, not at the start.
Routine PVP_SystemSupport::SendConnectionInfo() {
    while (true) {
        co_await WaitForUnscaledSeconds(_connectionSendTime);
        Endpoint().SendStillConnected();
    }
}

// Does nothing when the limit is reached: callers ask `PauseTimeOut`, which stays true until the
// next check starts from 0.
Routine PVP_SystemSupport::PauseStatecheck() {
    currentPauseTime = 0;
    while (!PauseTimeOut()) {
        currentPauseTime += Time::UnscaledDelta();
        co_await NextFrame();
    }
}

Routine PVP_SystemSupport::WaitForVerdict() {
    // Counted in frames, so that a verdict which came while the application was away is read first.
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the clock ends the wait, not a count of steps.
    for (double waited = 0; waited < kLongestWaitForVerdict; waited += Time::UnscaledDelta()) {
        if (!Duel::IsInBattle()) co_return;
        co_await NextFrame();
    }
    // Asks again, since the verdict may have come during the last awaited frame.
    if (Duel::IsInBattle() && Duel::IsOnBoard()) SystemUI->NoVerdictPopup();
}

void PVP_SystemSupport::Conclude(PVP_RESULT result) {
    if (!Duel::IsInBattle()) return;
    if (!AI_Matching) return Endpoint().PVP_Result(result);

    // A loss against the AI costs the bet and leaves no other trace.
    if (result != PVP_RESULT::lost) SetResultData(result);
    // A win or draw has emptied the stake already. For a loss this forfeits it, so that
    // `PayBackMoney` cannot return it later.
    m_stake = {};
    SystemUI->OpenResultPopup(result, {});
    Duel::Record().STATE = NetBattle::PVP_STATE::OFF;
}

void PVP_SystemSupport::ShowResult(PVP_RESULT result, MSG_paser& scoremessage) {
    PVP_System& match = *PVP_System::Instance();
    if (!Duel::IsOnBoard()) {
        match.Abandon();
    } else if (!match.IsGameOvered()) {
        match.ResetPvpGame();
    }
    // Settles before looking for `SystemUI`, so the stars are booked even where no popup can open.
    // Of a score text "1510,1490" the popup gets "1510".
    SetResultData(result);
    if (SystemUI) SystemUI->OpenResultPopup(result, Split(scoremessage.NextToken(), ",").front());
}

void PVP_SystemSupport::SetResultData(PVP_RESULT result) {
    PlayerManager& player = *PlayerManager::Instance();
    // The bet has left the stars already, so winnings are added in full. With a bet of 100 and a
    // reward of 180, a win adds 180 (80 net), a draw 100 and a loss 0.
    const Stake stake = std::exchange(m_stake, {});
    int winnings = 0;
    switch (result) {
        case PVP_RESULT::win:
            winnings = stake.reward;
            ++player.PVP_Win;
            break;
        case PVP_RESULT::draw:
            winnings = stake.bet;
            ++player.PVP_Draw;
            break;
        case PVP_RESULT::lost: ++player.PVP_Lost; break;
        case PVP_RESULT::cancel: break;
    }

    PrivateValues values{{"gem", ChangeStars(winnings)}};
    if (!AI_Matching) {
        values["pvp_win"] = std::to_string(player.PVP_Win);
        values["pvp_lost"] = std::to_string(player.PVP_Lost);
        values["pvp_draw"] = std::to_string(player.PVP_Draw);
    }
    Start(Net_ST::I().OFF_Save(values));
}

void PVP_SystemSupport::TakeBet() {
    m_stake = {BettingMoney, victoryReward};
    Start(SaveAndLog({{"gem", ChangeStars(-BettingMoney)}}));
}

void PVP_SystemSupport::PayBackMoney() {
    // A second call finds a bet of 0 and saves an unchanged balance.
    Start(Net_ST::I().OFF_Save({{"gem", ChangeStars(std::exchange(m_stake, {}).bet)}}));
}

void PVP_SystemSupport::CancelMatch() {
    PVP_System::Instance()->Abandon();
    // The repayment reads the stake only once the main scene is ready. If a verdict has settled it
    // by then, this adds 0.
    GotoMainAndCallback([this] { PayBackMoney(); });
}

void PVP_SystemSupport::GotoMainAndCallback(std::function<void()> action) {
    LoadScene(Duel::kMainScene);
    Start(WaitLoadSceneAndCallBack(Duel::kMainScene, std::move(action)));
}

void PVP_SystemSupport::GotoMainAndOpenPvpPopup() {
    GotoMainAndCallback([] { SceneObject::FindFirst<SceneMain>()->Open_PVP_Popup(); });
}

Routine PVP_SystemSupport::MatchReFinding() {
    co_await WaitUntil([] { return ActiveSceneName() == Duel::kMainScene; });
    // A balance equal to the bet is enough.
    if (Net_ST::I().INVEN_GEM >= BettingMoney) SystemUI->PVP_MatchingStart();
}

}  // namespace zq

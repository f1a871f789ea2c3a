#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/frame/Singleton.h"
#include "game/gameplay/tables/TableData_Map.h"
#include "game/pvp/MatchingData.h"
#include "game/pvp/MinimapBlockType.h"
#include "game/pvp/PVP_EventManager.h"
#include "game/pvp/balance/AI_BalanceData.h"
#include "game/pvp/balance/EntryBalanceData.h"

namespace zq {

class PVP_SystemUI;

/// What everything about duels shares: the server's tables, the terms of the present match, its watchdogs and its
/// settlement. Its routines outlive scenes. What describes a match stays until the next one overwrites it.
class PVP_SystemSupport final : public Singleton<PVP_SystemSupport> {
public:
    // ---- The server's tables (PVP_SystemSupport_Tables.cpp). Text that is no JSON throws.

    /// Asks for whichever tables are not loaded.
    void DataInit();
    void LoadBalanceData() { Endpoint().LoadBalanceData(); }
    void LoadEntryData() { Endpoint().LoadEntryData(); }
    /// Ignores a name that is none of the duels'.
    void StorePublicValue(std::string_view name, const std::string& value);

    /// `type` is "Pattern" or "Map". Like an entry table, it ends before a bad element.
    static AI_BalanceData::RangeTable LoadRange(const std::string& type, const std::string& data);
    std::vector<AI_Pattern> LoadPatternDataList(const std::string& data) const;
    /// `type` is "Price", "Reward" or "Entry".
    void ParsingEntryData(std::string_view type, const std::string& data);
    static EntryBalanceData::Table GetEntryData(const nlohmann::ordered_json& data, const std::string& dataArrayName,
                                                const std::string& nameParam, const std::string& valueParam);
    /// Derives the four league thresholds. Throws when the table lacks one, having set the pair before it.
    void SetEntry();

    // ---- The set-up of a match.

    /// Throws until the main scene has made `eventManager`.
    PVP_EventManager& Endpoint() const;
    void CreatePatternChain();
    void InitMinimap(const Minimap& map, const TableData_Map& mapData) const;
    /// Sets `LoadingSuccess` once the prepare time has passed.
    void PrepareToStart();
    /// Ends the prepare time and clears `LoadingSuccess`.
    void ForgetPreparation();
    void SendLoadingSuccess() const;

    // ---- Watchdogs. None of them runs against the AI.

    void StartCheckConnection() { StartOnce(_connectionCheckCoroutine, ConnectionStateCheck()); }
    void StopConncectionCheck() const { _connectionCheckCoroutine.Stop(); }
    void ResetConnectionTime() { currentConnectionTime = 0; }
    void SendConnectionInfoStart() { StartOnce(_sendConnectionInfo, SendConnectionInfo()); }
    void StopConnectionInfoSend() const { _sendConnectionInfo.Stop(); }
    void StartPauseCheck() { StartOnce(_pauseCheckCoroutine, PauseStatecheck()); }
    void StopPauseCheck() const { _pauseCheckCoroutine.Stop(); }
    bool PauseTimeOut() const { return pauseTimeOutLimit <= currentPauseTime; }
    /// After a report of the result: offers the way out when the server does not answer it.
    void ExpectVerdict() { StartOnce(m_verdictWatch, WaitForVerdict()); }

    // ---- Results. Against a person these report, and the server's answer settles; against the AI they settle.

    void PVP_Win() { Conclude(PVP_RESULT::win); }
    void PVP_Lose() { Conclude(PVP_RESULT::lost); }
    void PVP_Draw() { Conclude(PVP_RESULT::draw); }
    void Surrender() const { Endpoint().PVP_Result(PVP_RESULT::lost); }
    /// The server's verdict. `scoremessage` stands on the two new ratings.
    void ShowResult(PVP_RESULT result, MSG_paser& scoremessage);

    /// Takes the bet from the stars. It comes back, or wins its reward, once at most.
    void TakeBet();
    void PayBackMoney();
    /// Leaves the match for the main scene, and repays the bet there.
    void CancelMatch();

    // ---- Back to the main scene, without a curtain.

    /// `action` may be empty. It runs once the main scene has completed its start-up.
    void GotoMainAndCallback(std::function<void()> action);
    void GotoMainAndOpenPvpPopup();
    /// Searches again in the same league as soon as the main scene is there, if the stars suffice.
    void PVP_MatchReFinding() { Start(MatchReFinding()); }

    // What the present scene has registered.
    Ref<SceneObject> GameManager;
    Ref<SceneObject> UserDataManager;
    Ref<SceneObject> PVP_Timer;
    Ref<PVP_SystemUI> SystemUI;

    std::shared_ptr<PVP_EventManager> eventManager;

    EntryBalanceData EntryBalance;
    AI_BalanceData BalanceData;
    /// The prices of the fourth and the fifth league.
    int PurchaseBase_1 = 500;
    int PurchaseBase_2 = 1000;
    /// The stage marks that open the second and the third.
    int StageClearBase_1 = 15;
    int StageClearBase_2 = 50;
    /// Seconds of matching before the AI steps in.
    float MatchingTimeOut = 0;
    /// The length of a match in seconds.
    float PVP_TimeOut = 0;

    MatchingData matchingData;
    /// From 1.
    int currentLeagueID = 0;
    int BettingMoney = 0;
    int victoryReward = 0;
    bool AI_Matching = false;
    AI_PatternChain PatternChain;
    /// Agreed with the opponent; absent until one side has picked.
    std::optional<TableData_Map> CurreDataMap;
    int enemyBallCount = 0;
    bool showMinimap = false;
    /// The match may start, so the loading popup closes.
    bool LoadingSuccess = false;
    /// The player's rating before the result; absent when it is unknown.
    std::optional<int> lastEloPoint;
    /// Columns and rows of the blocks broken since the opponent was last told.
    std::vector<std::pair<int, int>> waitingDestroyedBlockMessage;

private:
    /// What is at stake. Kept apart from the chosen league, which may change before a late verdict comes.
    struct Stake {
        int bet = 0;
        int reward = 0;
    };

    static constexpr float connectionFailedTime = 10;
    static constexpr float pauseTimeOutLimit = 10;
    static constexpr float _connectionSendTime = 4;
    static constexpr float PrepareTime = 5;

    void StartOnce(RoutineHandle& handle, Routine routine);
    Routine ConnectionStateCheck();
    Routine SendConnectionInfo();
    Routine PauseStatecheck();
    Routine PrepareTimeCoroutine();
    Routine WaitForVerdict();

    void Conclude(PVP_RESULT result);
    void SetResultData(PVP_RESULT result);
    Routine MatchReFinding();

    float currentConnectionTime = 0;
    float currentPauseTime = 0;
    RoutineHandle _connectionCheckCoroutine;
    RoutineHandle _sendConnectionInfo;
    RoutineHandle _pauseCheckCoroutine;
    RoutineHandle m_preparation;
    RoutineHandle m_verdictWatch;
    Stake m_stake;
};

}  // namespace zq

#pragma once

#include <string_view>

#include "game/net/NetEventReceiver.h"

namespace zq {

/// The client's end of the duel protocol (docs/duels.md). It builds every request, and passes on what the replies and
/// pushes carry. It has no state of its own.
class PVP_EventManager final : public NetEventReceiver {
public:
    /// Follows the blocks left of a count that will not change again. A client that does not know it reads the count.
    static constexpr std::string_view kFinalCount = "final";

    /// Becomes the receiver of duel pushes.
    void Init();

    void LoadBalanceData();
    void LoadEntryData();

    /// Enters matching; while matching, leaves it.
    void MatchingStart();
    void MatchCancel();
    void PVP_Result(PVP_RESULT result);

    // Relayed to the opponent.
    void SendBlockCount(int blockCount);
    /// The blocks left when the player's time is over, on which both sides decide the match.
    void SendFinalBlockCount(int blockCount);
    /// The cells that wait in `PVP_SystemSupport`, if any do.
    void SendDestroyedBlock();
    void SendBallCount(int ballCount);
    void SendEmoticon(int animationNum);
    /// Behind whatever progress was still held back, since the opponent may decide the match on it.
    void SendTurnEnd();
    void SendSurrender() { Relay("Surrender"); }
    void SendStillConnected() { Relay("C"); }
    void SendShutdown() { Relay("Shutdown"); }
    void SendLoadingSuccess() { Relay("L|Success"); }
    void SendMatchingTime(float time);

    /// Throws at a field that cannot be read; what came before it stays.
    void Event(MSG_TYPE type, MSG_paser& reply) override;
    static void BlockCountReceive(std::string_view text);
    static void BallCountRecieve(std::string_view text);

private:
    void Relay(std::string_view payload);

    void ReceivePush(MSG_paser& push);
    void ReceiveMatch(MSG_paser& push);
    void PickMap();
    void ReceiveText(MSG_paser& push);
};

}  // namespace zq

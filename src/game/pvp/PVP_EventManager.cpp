/*
 * Carries a duel's traffic with the server, and through it with the other client. MatchingStart
 * joins or leaves the queue, ReceiveMatch sets up the opponent, and from then on the clients
 * exchange short texts made of a word and its arguments, split by bars. The Send methods write
 * these texts and ReceiveText reads them, so a change of form has to be made on both sides. The
 * battle record's STATE goes from searching to battle, and the record is initialised again after a
 * result, a confirmed exit or a refused entry.
 */
#include "game/pvp/PVP_EventManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/Dice.h"
#include "game/frame/STD.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_System.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_Minimap.h"
#include "game/pvp/hud/PVP_SystemUI.h"
#include "game/pvp/hud/PVP_UserInfo.h"

namespace zq {
namespace {

/// Every duel map gives this many balls, and a player adds at most so many of their own.
constexpr int kMapBalls = 100;
// 150 - 100 = 50, the limit that MatchingStart applies to the count it sends.
constexpr int kMostOwnBalls = Duel::kMostBalls - kMapBalls;

/// The items of the text with which a player enters matching.
enum MoreInfoItem : std::size_t { kFlag, kMapVersion, kOwnBalls, kMinimap };

std::string_view Description(PVP_RESULT result) {
    switch (result) {
        case PVP_RESULT::win: return "승리";
        case PVP_RESULT::lost: return "패배";
        case PVP_RESULT::draw: return "무승부";
        case PVP_RESULT::cancel: return "매칭취소";
    }
    return {};
}

/// Absent before the game scene is bound, and after it is gone.
Ref<PVP_UserInfo> Opponent() {
    return PVP_System::Instance()->user2;
}

const std::vector<TableData_Map>& Maps() {
    return MapDataManager::Instance()->pvpDataMaps;
}

/// Both clients ask this, and at most one hears yes. The older maps are those that both have.
bool IsMapPicker(int opponentsVersion) {
    // With versions 3 and 5, the client that has 3 finds 3 < 5 and picks, while the other finds 5
    // < 3 and waits for an "M" message. Equal versions leave it to the hashes of the two
    // nicknames, so ReceiveMatch must store m_ENEMY_nick before it asks.
    const int ownVersion = PlayerManager::Instance()->DataVersion;
    if (ownVersion != opponentsVersion) return ownVersion < opponentsVersion;
    return Net_ST::GetHash(STD::I().m_myNick) > Net_ST::GetHash(Duel::Record().m_ENEMY_nick);
}

void ReceiveEntry(MSG_paser& reply) {
    if (reply.NextToken() != "in") return;
    NetBattle& record = Duel::Record();
    const std::string status = reply.NextToken();
    // Both words mean that the player is in the queue, but a score is read only after "ok";
    // "already" keeps the one on record.
    if (status != "ok" && status != "already") return record.Init();
    if (status == "ok") record.m_ME_score = reply.NextToken();
    record.STATE = NetBattle::PVP_STATE::JOIN_ROOM;
}

void ReceiveMapIndex(int index) {
    // The index comes from the other client and counts in this client's own list. One that is out
    // of range is logged and leaves CurreDataMap as it was.
    if (index < 0 || index >= std::ssize(Maps())) return Log::Warning("[PVP] there is no map {}", index);
    Duel::Support().CurreDataMap = Maps()[index];
    Log::Info("Recive Map Index");
}

void ReceiveDestroyedCells(std::string_view list) {
    const Ref<PVP_SystemUI> screen = Duel::Support().SystemUI;
    // Cells that arrive while there is no screen or minimap are dropped.
    if (!screen || !screen->minimap) return;
    const std::vector<std::string> numbers = Split(list, ",");
    // The numbers form x,y pairs: "3,7,4,7" means the cells (3,7) and (4,7). A single number left
    // over at the end is ignored.
    for (std::size_t next = 0; next + 1 < numbers.size(); next += 2) {
        screen->minimap->DeactiveBlock(ParseInt(numbers[next]), ParseInt(numbers[next + 1]));
    }
}

void ReceiveResult(MSG_paser& push) {
    const std::string word = push.NextToken();
    for (const PVP_RESULT result : {PVP_RESULT::win, PVP_RESULT::lost, PVP_RESULT::draw}) {
        if (word == ToString(result)) Duel::Support().ShowResult(result, push);
    }
    if (word == "cancle") Duel::Support().CancelMatch();  // The server's spelling.
    // The record is initialised last, so ShowResult and CancelMatch still find this match in it.
    Duel::Record().Init();
}

}  // namespace

void PVP_EventManager::Init() {
    Net_ST::I().Regist_AlertForm_PVP(this);
}

void PVP_EventManager::LoadBalanceData() {
    // "Pattern" is read by the count, so it comes after it.
    for (const char* name :
         {"PatternCount", "PatternChainDataCount", "Patter_ChangeTime", "Pattern_Range", "Pattern", "Map_Range"}) {
        Net_ST::I().Call_PublicValue(this, name);
    }
}

void PVP_EventManager::LoadEntryData() {
    // A limit of 0 means that it has not been received yet, so a known one is not asked for again.
    // The three types below are requested on every call.
    if (Duel::Support().MatchingTimeOut == 0) Net_ST::I().Call_PublicValue(this, "matching_AI");
    if (Duel::Support().PVP_TimeOut == 0) Net_ST::I().Call_PublicValue(this, "TimeLimit");
    for (const char* name : {"PriceType", "EntryType", "RewardType"}) Net_ST::I().Call_PublicValue(this, name);
}

void PVP_EventManager::MatchingStart() {
    // One call works as a switch: it does nothing during a battle, leaves the queue during a
    // search and otherwise enters it.
    if (Duel::IsInBattle()) return;
    if (Duel::IsSearching()) return MatchCancel();

    const PlayerManager& player = *PlayerManager::Instance();
    // An inventory of 70 balls is announced as 50. The items of the text below must keep the order
    // of MoreInfoItem, by which ReceiveMatch takes them apart.
    const int ownBalls = std::clamp(player.GetInvenBallCount(), 0, kMostOwnBalls);
    Net_ST::I().Pvp_in(this, Duel::Record().m_ROOM_id,
                       fmt::format("{},{},{},m", Net_ST::I().m_FLAG, player.DataVersion, ownBalls));
}

void PVP_EventManager::MatchCancel() {
    // The record is not touched here; Event initialises it when the server confirms with "out" and
    // "ok".
    Net_ST::I().Pvp_out(this);
}

void PVP_EventManager::PVP_Result(PVP_RESULT result) {
    Net_ST::I().Pvp_end(this, result, Description(result));
    Log::Info("[PVP] {}", Description(result));
    Duel::Support().ExpectVerdict();
}

void PVP_EventManager::Relay(std::string_view payload) {
    Net_ST::I().Pvp_msg(this, payload);
}

void PVP_EventManager::SendBlockCount(int blockCount) {
    Relay(fmt::format("S|{}", blockCount));
}

void PVP_EventManager::SendFinalBlockCount(int blockCount) {
    // The word is the same as for a running count, so the receiver first handles the number as
    // usual and then finds the marker behind it.
    Relay(fmt::format("S|{}|{}", blockCount, kFinalCount));
}

void PVP_EventManager::SendDestroyedBlock() {
    std::vector<std::string> cells;
    // The queue is swapped for an empty one, so a cell is sent once. Waiting cells (3,7) and (4,7)
    // go out as "D|3,7,4,7", and an empty queue sends nothing.
    for (const auto& [x, y] : std::exchange(Duel::Support().waitingDestroyedBlockMessage, {})) {
        cells.push_back(fmt::format("{},{}", x, y));
    }
    if (!cells.empty()) Relay("D|" + Join(cells, ","));
}

void PVP_EventManager::SendBallCount(int ballCount) {
    Relay(fmt::format("B|{}", ballCount));
}

void PVP_EventManager::SendEmoticon(int animationNum) {
    Relay(fmt::format("E|{}", animationNum));
}

void PVP_EventManager::SendTurnEnd() {
    // Progress is reported first, so that "End" closes the turn. Without a bound user1 only "End"
    // goes out.
    if (const Ref<PVP_UserInfo> own = PVP_System::Instance()->user1) own->ReportProgress();
    Relay("End");
}

void PVP_EventManager::SendMatchingTime(float time) {
    Relay(fmt::format("T|{}", time));
}

void PVP_EventManager::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type == MSG_TYPE::PUBLIC_VALUE) {
        // The name is read in a statement of its own, because the language does not fix the order
        // of two NextToken calls within one argument list.
        const std::string name = reply.NextToken();
        Duel::Support().StorePublicValue(name, reply.NextToken());
    } else if (type == MSG_TYPE::PVP_IN) {
        ReceiveEntry(reply);
    } else if (type == MSG_TYPE::PVP_OUT) {
        if (reply.NextToken() == "out" && reply.NextToken() == "ok") Duel::Record().Init();
    } else if (type == MSG_TYPE::PVP_MSG) {
        ReceivePush(reply);
    }
}

void PVP_EventManager::ReceivePush(MSG_paser& push) {
    // A match that crossed the AI's takeover is called off by the server, and none of it concerns this one.
    if (Duel::Support().AI_Matching && Duel::IsInBattle()) return;
    if (push.NextToken() != "msg") return;

    const std::string kind = push.NextToken();
    if (kind == "match") ReceiveMatch(push);
    if (kind == "text") ReceiveText(push);
    if (kind == "result") ReceiveResult(push);
}

void PVP_EventManager::ReceiveMatch(MSG_paser& push) {
    NetBattle& record = Duel::Record();
    record.m_ENEMY_id = push.NextToken();
    record.m_ENEMY_score = push.NextToken();
    record.m_ENEMY_nick = push.NextToken();
    // This is the text that the opponent's MatchingStart composed: flag, map version, own balls
    // and a minimap mark.
    const std::vector<std::string> info = Split(push.NextToken(), ",");
    record.m_ENEMY_moreinfo = info[kFlag];
    const int mapVersion = ParseInt(info.size() > kMapVersion ? info[kMapVersion] : "");

    PVP_SystemSupport& support = Duel::Support();
    support.AI_Matching = false;
    // The opponent has to send a fourth item at all; then either this client's own setting or a
    // non-empty item turns the minimap on. A text with three items gives 3 > 3, which is false, so
    // the minimap stays off.
    support.showMinimap = info.size() > kMinimap && (support.showMinimap || !info[kMinimap].empty());
    PVP_System::InitUserData(false);
    // The opponent's balls come on top of the map's 100, so "50" gives 150. A missing or
    // unreadable number counts as 0, and the saturating sum keeps a huge one from overflowing.
    const int ownBalls = info.size() > kOwnBalls ? TryParseInt(info[kOwnBalls]).value_or(0) : 0;
    support.enemyBallCount = SaturatingAdd(kMapBalls, ownBalls);

    // The previous match's map has to go before a new one is picked or received, or AgreedMap
    // would go on returning it.
    support.CurreDataMap.reset();
    if (IsMapPicker(mapVersion)) PickMap();
    // The state changes last, when opponent, ball count and any map picked here are already in
    // place.
    record.STATE = NetBattle::PVP_STATE::BATTLE;
}

void PVP_EventManager::PickMap() {
    // With no maps nothing is chosen or sent. Otherwise just the index travels, so it means the
    // same map only if both lists have the same order.
    if (Maps().empty()) return;
    const int index = Dice::Range(0, static_cast<int>(Maps().size()));
    Duel::Support().CurreDataMap = Maps()[index];
    Relay(fmt::format("M|{}", index));
    Log::Info("Send Map Index");
}

void PVP_EventManager::ReceiveText(MSG_paser& push) {
    PVP_SystemSupport& support = Duel::Support();
    const std::string word = push.NextToken();
    const std::string argument = push.NextToken();
    // Only these four words reset the connection time; "C" and "Connected" have no other effect
    // here.
    if (word == "S" || word == "B" || word == "C" || word == "Connected") support.ResetConnectionTime();

    if (word == "S") {
        BlockCountReceive(argument);
        // The third token is read for "S" alone. A plain count such as "S|12" has no marker and
        // leaves countIsFinal as it is.
        if (push.NextToken() == kFinalCount && Opponent()) Opponent()->countIsFinal = true;
    } else if (word == "B") {
        BallCountRecieve(argument);
    } else if (word == "D") {
        ReceiveDestroyedCells(argument);
    } else if (word == "M") {
        ReceiveMapIndex(ParseInt(argument));
    } else if (word == "E") {
        // Emoticons are shown only on the duel board; elsewhere they are dropped.
        if (Duel::IsOnBoard()) support.SystemUI->DisplayEmoticon(ParseInt(argument));
    } else if (word == "End") {
        if (Opponent()) Opponent()->turnEnd = true;
    } else if (word == "Surrender") {
        // The popup needs a screen, but the win is taken with or without one.
        if (support.SystemUI) support.SystemUI->OpponentSurrenderPopup();
        support.PVP_Win();
    } else if (word == "Shutdown") {
        Log::Info("Enemy Shutdowned");
        PVP_Result(PVP_RESULT::win);
    }
}

void PVP_EventManager::BlockCountReceive(std::string_view text) {
    // A count that arrives while the opponent's side is not bound is dropped, and BallCountRecieve
    // does the same.
    if (Opponent()) Opponent()->BlockCountReceive(text);
}

void PVP_EventManager::BallCountRecieve(std::string_view text) {
    if (Opponent()) Opponent()->BallCountReceive(text);
}

}  // namespace zq

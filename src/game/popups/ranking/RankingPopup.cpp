/*
 * Reads ranking replies into a list and a header, and pays out a mailed reward. RequestRanking
 * sends two requests, and Event hands the schedule to Parsing_Reward and the page to Parsing_Rank,
 * which lets the derived popup draw its part through ShowOwnStanding, ShowRow and ReadPageEnd.
 * These read from one shared reply, so each must take exactly its own fields. RewardCheck is a
 * separate routine that looks through the mailbox and waits for each answer.
 */
#include "game/popups/ranking/RankingPopup.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/Placement.h"
#include "game/net/Net_ST.h"
#include "game/popups/ReplyRows.h"
#include "game/popups/mail/Attachment.h"
#include "game/popups/ranking/ScriptPopupRanking_Detail.h"
#include "wire/MailTitles.h"

namespace zq {
namespace {

constexpr int kPageLength = 100;
/// A listed mail's date, new flag, sender id and sender nickname.
constexpr int kFieldsBeforeTitle = 4;
constexpr const char* kNoRank = "-";

}  // namespace

void RankingPopup::Describe(Schema<RankingPopup>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_row_rank));
    schema.Field(ZQ_MEMBER(m_empty));
    schema.Field(ZQ_MEMBER(m_finishDayLabel));
    schema.Field(ZQ_MEMBER(m_info_full_user));
    schema.Field(ZQ_MEMBER(m_my_rank));
    schema.Field(ZQ_MEMBER(m_my_nick));
    schema.Field(ZQ_MEMBER(m_my_point));
    schema.Field(ZQ_MEMBER(m_my_reward));
    schema.Handler(ZQ_MEMBER(Show_RewardList));
}

void RankingPopup::OnFrame() {
    // The list is rewound on the frame after a page was read, and the exchange makes that happen
    // once for each page.
    if (std::exchange(m_tableRepaint, false)) m_row_rank.Rewind();
    Popup::OnFrame();
}

void RankingPopup::OnClosing() {
    Log::Info("랭킹 닫기 요청");
}

void RankingPopup::Show_RewardList() {
    if (!IsReady()) return;
    const Ref<SceneObject> list =
        PlaceAtOrigin(LoadTemplate("Prefabs/Ui_Popup/PopupRanking_Detail"), Object().Parent());
    // The same depth is enough, since this popup closes.
    list->Get<Panel>()->SetDepth(Get<Panel>()->Depth());
    Close();
    list->Get<ScriptPopupRanking_Detail>()->Init(RewardListTitle(), m_reward_info);
}

void RankingPopup::RaiseAbove(Ref<SceneObject> other) const {
    const Ref<Panel> panel = other->Get<Panel>();
    // With this popup at depth 10, a panel at 3 rises to 11 and one at 20 stays there.
    panel->SetDepth(std::max(panel->Depth(), Get<Panel>()->Depth() + 1));
}

// ---- The schedule and the page.

void RankingPopup::RequestRanking(std::string_view type, std::string_view moreInfo) {
    // The schedule is asked for first, because Set_ICON can only answer from rules that have been
    // read by then.
    Net_ST::I().Call_RankInfo(this, type);
    Net_ST::I().Call_RankMy(this, type, 0, kPageLength, moreInfo);
}

void RankingPopup::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type == MSG_TYPE::RANK_INFO) return Parsing_Reward(reply);
    if (type != MSG_TYPE::RANK_MY) return NetPopup::Event(type, reply);
    Parsing_Rank(reply);
    // Only the page makes the popup ready; the schedule alone does not.
    BecomeReady();
}

void RankingPopup::Parsing_Reward(MSG_paser& reply) {
    // Copied before the first token is taken, so that the text still begins with the count.
    m_reward_info = reply.Rest();
    const int count = ParseInt(reply.NextToken());
    m_listReward.clear();
    ReadRows(reply, count, [&](int) { m_listReward.push_back(RewardRule::Read(reply)); });
    // A ranking without an end has no readable time here. The rules are stored by now, so only the
    // countdown is left out.
    try {
        m_finishDayLabel->SetText(CountdownTo(reply.NextToken()));
    } catch (const FormatError& error) {
        Log::Info("랭킹 초기화가 없는 영구테이블:{}", error.what());
    }
}

void RankingPopup::Parsing_Rank(MSG_paser& reply) {
    m_tableRepaint = true;
    const std::string rankAndPoint = reply.NextToken();
    const int userCount = ParseInt(reply.NextToken());
    const int count = ParseInt(reply.NextToken());
    ShowHeader(rankAndPoint, userCount);

    m_row_rank.Clear();
    m_empty->SetActive(count <= 0);
    ReadRows(reply, count, [&](int index) {
        const std::string nick = reply.NextToken();
        // The reply carries no position, so it comes from the order of the rows: index 0 is rank
        // 1.
        const Standing standing{userCount, index + 1, ParseInt(reply.NextToken())};
        ShowRow(m_row_rank.Add(standing.rank), nick, standing, reply);
    });
    ReadPageEnd(reply);
}

void RankingPopup::ShowHeader(const std::string& rankAndPoint, int userCount) {
    m_info_full_user->SetText(std::to_string(userCount));
    m_my_nick->SetText(WithoutDisguising(STD::I().m_myNick));

    // "12:3400" gives rank 12 and 3400 points, and "0:0" shows "-" and 0. If either number is
    // missing or unreadable, the labels keep their text and ShowOwnStanding is not called.
    const std::vector<std::string> pieces = Split(rankAndPoint, ":");
    const std::optional<int> rank = TryParseInt(pieces.front());
    const std::optional<int> point = pieces.size() > 1 ? TryParseInt(pieces[1]) : std::nullopt;
    if (!rank || !point) return;
    // The server's answer for a player who is not ranked yet.
    m_my_rank->SetText(*rank > 0 ? std::to_string(*rank) : kNoRank);
    m_my_point->SetText(std::to_string(*point));
    ShowOwnStanding({userCount, *rank, *point});
}

std::optional<RewardRule> RankingPopup::Set_ICON(const Standing& standing, Ref<SceneObject> icon) const {
    // Where rules overlap, the order of the schedule decides.
    for (const RewardRule& rule : m_listReward) {
        if (rule.HoldsFor(standing)) return rule;
    }
    if (!m_listReward.empty()) icon->SetActive(false);
    return std::nullopt;
}

// ---- The reward mail.

Routine RankingPopup::RewardCheck(Ref<SceneObject> boxParent) {
    Net_ST& net = Net_ST::I();
    // Asks for one mail at a time, with `start` as its position. If the second of three mails is
    // the reward, the first is passed over, the second is paid and deleted, and the third is never
    // asked for.
    for (int start = 0;; ++start) {
        ScriptNet lister;
        net.Call_MailList(lister, start, 1);
        QueueObj listing = co_await net.Receive_Coroutine(lister);
        if (HasFailed(listing)) co_return;
        // Set even when no reward is found; a failed listing leaves it as it was.
        rewardChecked = true;

        MSG_paser& mail = listing.m_msg_receive;
        const int total = TryParseInt(mail.NextToken()).value_or(0);
        const std::string id = mail.NextToken();
        // Ends the search behind the last mail or in an empty mailbox.
        if (start >= total || id.empty()) co_return;
        mail.Skip(kFieldsBeforeTitle);
        if (mail.NextToken() != wire::kRankRewardTitle) continue;

        PayReward(mail.NextToken(), boxParent);
        ScriptNet deleter;
        net.Call_MailDel(deleter, id);
        QueueObj deletion = co_await net.Receive_Coroutine(deleter);
        // Called for its message alone, since the routine ends either way.
        HasFailed(deletion);
        co_return;
    }
}

bool RankingPopup::HasFailed(QueueObj& reply) {
    if (!reply.Failed()) return false;
    reply.LogFailure("mList ");
    ShowServerError(reply.m_netType, reply.m_msg_receive);
    return true;
}

void RankingPopup::PayReward(std::string_view attachments, Ref<SceneObject> boxParent) {
    int stars = 0;
    try {
        if (const std::vector<std::string> entries = Attachment::Entries(attachments); !entries.empty()) {
            // Only the last entry is read for the amount; without entries it stays 0.
            const Attachment last = Attachment::Parse(entries.back());
            Log::Info("ser : {}|{}", last.key, entries.back());
            stars = ParseInt(last.value);
        }
    } catch (const FormatError& error) {
        // An unreadable amount ends the payment before anything is announced or added.
        return Log::Error("{}", error.what());
    }

    STM& stm = STM::I();
    const std::string text = stm.Trans("{0} 별", std::to_string(stars));
    RaiseAbove(stm.PopupOk(this, boxParent, stm.Trans("랭킹 보상"), text));
    AddStar(stars);
}

void RankingPopup::AddStar(int value) {
    // Saves the new total, not the difference: 120 and a reward of 5 are sent as "125". A sum too
    // large for the type stays at its limit instead of wrapping round.
    Start(SaveAndLog({{"gem", std::to_string(SaturatingAdd(Net_ST::I().INVEN_GEM, value))}}));
}

}  // namespace zq

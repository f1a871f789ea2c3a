#pragma once

#include <optional>
#include <vector>

#include "game/frame/popups/NetPopup.h"
#include "game/frame/popups/RowList.h"
#include "game/net/records/QueueObj.h"
#include "game/popups/ranking/RewardRule.h"

namespace zq {

class Label;

/// What both rankings do: read the reward schedule and a page of standings, and pay out a reward that the server has
/// mailed at the end of a period.
class RankingPopup : public NetPopup {
public:
    /// A popup's fields, the list and the labels of the header; handler: Show_RewardList.
    static void Describe(Schema<RankingPopup>& schema);

    /// Leaves for the list of rewards.
    void Show_RewardList();
    void Event(MSG_TYPE type, MSG_paser& reply) override;

protected:
    void OnFrame() override;
    void OnClosing() override;

    virtual std::string RewardListTitle() const = 0;
    /// The rest of the header.
    virtual void ShowOwnStanding(const Standing& own) = 0;
    /// Fills a new row. The reply stands behind the row's point.
    virtual void ShowRow(Ref<SceneObject> row, const std::string& nick, const Standing& standing, MSG_paser& reply) = 0;
    /// The reply stands behind the last row.
    virtual void ReadPageEnd(MSG_paser& /*reply*/) {}

    /// Asks for the schedule and for the first hundred players, each with the private value `moreInfo`.
    void RequestRanking(std::string_view type, std::string_view moreInfo = {});
    /// The first rule that the standing earns. When there are rules and it earns none, `icon` is hidden.
    std::optional<RewardRule> Set_ICON(const Standing& standing, Ref<SceneObject> icon) const;

    /// Pays and deletes the newest reward mail, announcing it under `boxParent`. Other mails are left alone.
    Routine RewardCheck(Ref<SceneObject> boxParent);
    /// For what is opened beside this popup and must cover it.
    void RaiseAbove(Ref<SceneObject> other) const;

    /// Each row stands for its position.
    RowList<int> m_row_rank;
    Ref<SceneObject> m_empty;
    Ref<Label> m_finishDayLabel;
    Ref<Label> m_info_full_user;
    Ref<Label> m_my_rank;
    Ref<Label> m_my_nick;
    Ref<Label> m_my_point;
    Ref<SceneObject> m_my_reward;
    /// The mailbox has answered a check.
    bool rewardChecked = false;

private:
    void Parsing_Reward(MSG_paser& reply);
    void Parsing_Rank(MSG_paser& reply);
    void ShowHeader(const std::string& rankAndPoint, int userCount);

    /// Logs and shows a failed step of the check.
    bool HasFailed(QueueObj& reply);
    void PayReward(std::string_view attachments, Ref<SceneObject> boxParent);
    void AddStar(int value);

    std::vector<RewardRule> m_listReward;
    /// The last schedule as it came, for the list of rewards.
    std::string m_reward_info;
    bool m_tableRepaint = false;
};

}  // namespace zq

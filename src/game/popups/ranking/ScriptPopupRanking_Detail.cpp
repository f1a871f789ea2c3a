/*
 * Lists the rules of a reward schedule, one row each, with a condition in words and the reward.
 * Init reads the number of rules and lets ReadRows call AddRule, which takes a rule's three tokens
 * from the shared parser: condition word, threshold, reward list.
 */
#include "game/popups/ranking/ScriptPopupRanking_Detail.h"

#include <array>

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"
#include "game/popups/ReplyRows.h"
#include "game/popups/mail/Attachment.h"
#include "game/popups/ranking/RewardRule.h"

namespace zq {
namespace {

/// By `REWARD_TYPE`.
constexpr std::array kConditions{"상위 {0}% 이내", "{0}점 이상", "{0}위 이내", "{0}위 밖"};

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupRanking_Detail);

void ScriptPopupRanking_Detail::Describe(Schema<ScriptPopupRanking_Detail>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_titleLabel));
    schema.Field(ZQ_MEMBER(m_row_info));
    schema.Field(ZQ_MEMBER(m_empty));
}

void ScriptPopupRanking_Detail::Init(std::string title, std::string_view info) {
    m_titleLabel->SetText(std::move(title));
    MSG_paser schedule(info);
    // An empty schedule holds no number to parse, so it counts as no rules and the notice for an
    // empty list appears.
    const int count = info.empty() ? 0 : ParseInt(schedule.NextToken());
    m_empty->SetActive(count <= 0);
    // The parser is captured by reference, so each rule is read from where the one before it
    // ended.
    ReadRows(schedule, count, [&](int index) { AddRule(index, schedule); });
}

void ScriptPopupRanking_Detail::OnClosing() {
    Log::Info("랭킹 닫기 요청");
}

void ScriptPopupRanking_Detail::AddRule(int index, MSG_paser& schedule) {
    // The enum value is the index: "A위 이내" is RANK_UP, value 2, and picks "{0}위 이내". The array and
    // the enum must keep the same order.
    const char* condition = kConditions.at(static_cast<std::size_t>(RewardRule::TypeOf(schedule.NextToken())));
    const std::string threshold = schedule.NextToken();
    const Ref<SceneObject> row = m_row_info.Add(index);

    for (const std::string& entry : Attachment::Entries(schedule.NextToken())) {
        const Attachment reward = Attachment::Parse(entry);
        // The first entry that names an item is shown, the same one whose count RewardRule::Read
        // keeps.
        if (const std::optional<Item> item = reward.FindItem()) {
            PartOf<Label>(row, "Label_순위")->SetText(STM::I().Trans(condition, threshold));
            return reward.ShowOn(row, *item);
        }
    }
}

}  // namespace zq

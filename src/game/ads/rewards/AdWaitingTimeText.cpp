/*
 * Writes the time until the next heart into a label each frame, with the seconds taken from Net_ST
 * for the chosen kind of heart. Without a label it logs an error when enabled and then does
 * nothing.
 */
#include "game/ads/rewards/AdWaitingTimeText.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/net/Net_ST.h"

namespace zq {

ZQ_BEHAVIOUR(AdWaitingTimeText);

void AdWaitingTimeText::Describe(Schema<AdWaitingTimeText>& schema) {
    schema.Field(ZQ_MEMBER(Targetlabel));
    schema.Choice(ZQ_MEMBER(heartType), {"NONE", "HEART", "HEART2"});
}

void AdWaitingTimeText::OnEnable() {
    if (!Targetlabel) Log::Error("대기시간을 표시할 라벨이 없습니다.");
}

void AdWaitingTimeText::OnFrame() {
    if (!Targetlabel) return;
    Net_ST& net = Net_ST::I();
    Targetlabel->Object().SetActive(net.IsConnect());
    if (!net.IsConnect()) return;

    if (heartType != AdButton::HeartType::NONE) {
        const int seconds = heartType == AdButton::HeartType::HEART ? net.INVEN_HEART_SEC() : net.INVEN_HEART2_SEC();
        // 125 seconds give 2:05. Minutes do not roll over into hours, so 3600 seconds give 60:00.
        text = fmt::format("{}:{:02}", seconds / 60, seconds % 60);
    }
    Targetlabel->SetText(text);
}

}  // namespace zq

/*
 * Polls the balance ten times a second in real time while enabled, so code that changes a balance
 * need not notify the label.
 */
#include "game/screens/widgets/MoneyLabelText.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

constexpr double kRefreshSeconds = 0.1;

}  // namespace

ZQ_BEHAVIOUR(MoneyLabelText);

void MoneyLabelText::Describe(Schema<MoneyLabelText>& schema) {
    schema.Choice(ZQ_MEMBER(Type), {"WHITE_STAR", "NORMAL_STAR"});
}

void MoneyLabelText::OnEnable() {
    targetLabel = Get<Label>();
    Start(Refresh(Type));
}

// `type` is copied when the routine starts, so a change of `Type` shows only after the next
// enabling. The text is set before the first wait.
Routine MoneyLabelText::Refresh(MoneyType type) {
    for (;;) {
        const int amount =
            type == MoneyType::WHITE_STAR ? PlayerManager::Instance()->stageMoney : Net_ST::I().INVEN_GEM;
        targetLabel->SetText(std::to_string(amount));
        co_await WaitForUnscaledSeconds(kRefreshSeconds);
    }
}

}  // namespace zq

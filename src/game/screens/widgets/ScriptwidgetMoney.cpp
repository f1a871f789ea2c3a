/*
 * Copies the balances and timers that the `Net_ST` singleton holds into the bar's labels, panels
 * and box on each frame. It keeps no copy of its own, so a change in the client shows on the next
 * frame. The first pass runs at the start already, through the same method.
 */
#include "game/screens/widgets/ScriptwidgetMoney.h"

#include <fmt/core.h>

#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"
#include "game/net/Net_ST.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/anim/AnimationIds.h"

namespace zq {
namespace {

void Show(const Ref<Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Sets both labels or neither, so a bar with only one of the two shows no timer.
void ShowTimer(const Ref<Label>& minutesLabel, const Ref<Label>& secondsLabel, int seconds) {
    if (!minutesLabel || !secondsLabel) return;
    // 125 seconds give "2" and "05". Minutes are not turned into hours: 3700 seconds give "61" and
    // "40".
    minutesLabel->SetText(std::to_string(seconds / 60));
    secondsLabel->SetText(fmt::format("{:02}", seconds % 60));
}

}  // namespace

ZQ_BEHAVIOUR(ScriptwidgetMoney);

void ScriptwidgetMoney::Describe(Schema<ScriptwidgetMoney>& schema) {
    schema.Field(ZQ_MEMBER(m_Label_Gem));
    schema.Field(ZQ_MEMBER(m_Label_Gold));
    schema.Field(ZQ_MEMBER(m_Label_Heart));
    schema.Field(ZQ_MEMBER(m_Label_Heart_Min));
    schema.Field(ZQ_MEMBER(m_Label_Heart_Sec));
    schema.Field(ZQ_MEMBER(m_Label_Heart2));
    schema.Field(ZQ_MEMBER(m_Label_Heart2_Min));
    schema.Field(ZQ_MEMBER(m_Label_Heart2_Sec));
    schema.Field(ZQ_MEMBER(m_BoxAni));
    schema.Field(ZQ_MEMBER(m_num_panel));
    schema.Field(ZQ_MEMBER(m_time_panel));
}

void ScriptwidgetMoney::OnFrame() {
    // A label ignores the text that it already shows.
    Net_ST& client = Net_ST::I();
    Show(m_Label_Gem, std::to_string(client.INVEN_GEM));
    Show(m_Label_Gold, std::to_string(client.INVEN_GOLD));
    Show(m_Label_Heart2, std::to_string(client.INVEN_HEART2));
    Show(m_Label_Heart, fmt::format("{}/{}", client.INVEN_HEART, client.INVEN_HEART_MAX));
    ShowTimer(m_Label_Heart_Min, m_Label_Heart_Sec, client.INVEN_HEART_SEC());
    ShowTimer(m_Label_Heart2_Min, m_Label_Heart2_Sec, client.INVEN_HEART2_SEC());

    if (m_num_panel) m_num_panel->SetActive(client.INVEN_HEART2 > 0);
    // Independent of the panel above: with some hearts, but not the full number, both are visible.
    if (m_time_panel) m_time_panel->SetActive(client.INVEN_HEART2 != client.INVEN_HEART2_MAX);
    if (m_BoxAni) ShowBox();
}

// `m_BoxAni` has to be set, which `OnFrame` checks before the call.
void ScriptwidgetMoney::ShowBox() const {
    const bool isCharged = Net_ST::I().INVEN_HEART2 > 0;
    if (const Ref<Control> control = m_BoxAni->Get<Control>()) control->SetEnabled(isCharged);

    // The connection decides about the animation alone; the control above depends just on the
    // hearts.
    const bool isReady = isCharged && Net_ST::I().Get_State() != SOCKET_STATE::DISCONNECT;
    const int animation = isReady ? GACHA__ANI_TIME_BOX_READY : GACHA__ANI_TIME_BOX_OPENED;
    // Set on a change only, since this runs on each frame.
    if (m_BoxAni->GetAnimationID() != animation) m_BoxAni->SetAnimation(animation);
}

}  // namespace zq

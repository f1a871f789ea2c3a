/*
 * Runs the wait for an opponent. Init wires the cancel button and starts a coroutine that measures
 * the wait; if the search outlasts the timeout, the coroutine marks the match as one against the
 * AI and leaves matching. Meanwhile Slide moves the popup aside or back, and the minimized flag it
 * sets makes OnFrame keep the popup beneath its siblings.
 */
#include "game/pvp/popups/PVP_PopupMatching.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/tweens/TweenPlayer.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Picture.h"
#include "game/frame/STD.h"
#include "game/net/Net_ST.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/PlayerTag.h"

namespace zq {

ZQ_BEHAVIOUR(PVP_PopupMatching);

void PVP_PopupMatching::Describe(Schema<PVP_PopupMatching>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(user1NickNameLabel));
    schema.Field(ZQ_MEMBER(user1FlagImage));
    schema.Field(ZQ_MEMBER(cancelButton));
    schema.Field(ZQ_MEMBER(alphaTweener));
    schema.Field(ZQ_MEMBER(scaleTweener));
    schema.Field(ZQ_MEMBER(m_minimizeButton));
    schema.Field(ZQ_MEMBER(m_maximizeButton));
    schema.Field(ZQ_MEMBER(m_minimizedPosition));
    schema.Field(ZQ_MEMBER(m_Cancel_return));
    schema.Handler(ZQ_MEMBER(Minimize));
    schema.Handler(ZQ_MEMBER(Maximize));
    schema.Handler(ZQ_MEMBER(SetTweenerReverse));
    schema.Handler(ZQ_MEMBER(Shutdown));
}

void PVP_PopupMatching::Init(Ref<Behaviour> sender, const std::string& cancelMethod, std::string cancelKey) {
    // AnswerTo is given the name of this member, not the key, so the string below must change if
    // the member is renamed.
    m_Cancel_return = std::move(cancelKey);
    cancelButton->onClick.Add(AnswerTo(sender, cancelMethod, "m_Cancel_return"));
    Start(MatchingTimeCoroutine());
}

Routine PVP_PopupMatching::MatchingTimeCoroutine() {
    PVP_SystemSupport& support = Duel::Support();
    // Unscaled time keeps a slowed or paused game from stretching the wait. With a timeout of 10
    // and frames of 4 seconds, waited goes 0, 4, 8, 12, and the loop ends after three frames.
    for (float waited = 0; Duel::IsSearching() && waited <= support.MatchingTimeOut; waited += Time::UnscaledDelta()) {
        co_await NextFrame();
    }
    // A player who has just cancelled is waiting for the server's answer, and wants no AI.
    if (!Duel::IsSearching() || IsClosing()) co_return;
    support.AI_Matching = true;
    Net_ST::I().Pvp_out(this);
    Duel::Record().STATE = NetBattle::PVP_STATE::BATTLE;
}

void PVP_PopupMatching::OnStart() {
    ShowPlayer({STD::I().m_myNick, Net_ST::I().m_FLAG}, *user1NickNameLabel, *user1FlagImage);
}

void PVP_PopupMatching::OnFrame() {
    if (State() == UI_STATE::CREATED && HasOpened()) Net_ST::I().Call_PublicValue(this, "matching_AI");
    if (State() == UI_STATE::MINIMIZE_ANI && !Get<TweenPosition>()->IsLive()) BecomeReady();
    // Whatever opened before it or since, and at whatever depth.
    if (minimized) LieBeneathTheOthers();
    Popup::OnFrame();
}

void PVP_PopupMatching::LieBeneathTheOthers() {
    SceneObject& holder = *Object().Parent();
    // The search starts from the holder's own depth and skips this popup, whose present depth must
    // not count. With the holder at 5 and other panels at 15 and 3 the result is 3; with no other
    // panels it is 5.
    int lowest = Panel::DepthAt(holder);
    for (const Ref<SceneObject>& other : holder.Children()) {
        const Ref<Panel> panel = other->Get<Panel>();
        if (other != Object() && panel) lowest = std::min(lowest, panel->Depth());
    }
    Get<Panel>()->SetDepth(lowest);
    // Of equal depths, the first is drawn first.
    if (Object().SiblingIndex() != 0) Object().SetSiblingIndex(0);
}

void PVP_PopupMatching::OnBackKey() {
    cancelButton->onClick.Run();
}

void PVP_PopupMatching::Minimize() {
    // Only a ready popup can be sent aside. Maximize has no such check, so it can turn back a
    // slide that is still under way.
    if (IsReady()) Slide(true);
}

void PVP_PopupMatching::Slide(bool away) {
    if (IsClosing()) return;
    SetState(UI_STATE::MINIMIZE_ANI);
    Panel& layer = *Get<Panel>();
    // The front depth is saved only when the popup was not aside already; otherwise the lowered
    // depth would overwrite it, and coming back would restore the wrong layer.
    if (away && !minimized) {
        m_depthInFront = layer.Depth();
    } else if (!away && minimized) {
        layer.SetDepth(m_depthInFront);
    }
    minimized = away;
    if (away) LieBeneathTheOthers();
    m_minimizeButton->SetActive(!away);
    m_maximizeButton->SetActive(away);
    // Aside, the popup leaves the scene to the player, its restore button aside.
    ShadowControl()->SetEnabled(!away);

    TweenPosition& slide = *Get<TweenPosition>();
    // Starting from the present position lets a slide be reversed halfway without a jump.
    slide.from = Object().LocalPosition();
    slide.to = away ? m_minimizedPosition : Vec3(0);
    slide.Restart();
    // Going away needs a falling alpha and coming back a rising one; the ends are swapped only if
    // they run the wrong way. A fade from 0 to 0.5 is turned to 0.5 to 0 on leaving, and left
    // alone if asked to leave again.
    if ((alphaTweener->to < alphaTweener->from) != away) SetTweenerReverse();
    Get<TweenPlayer>()->PlayForward();
}

void PVP_PopupMatching::SetTweenerReverse() const {
    std::swap(alphaTweener->from, alphaTweener->to);
}

void PVP_PopupMatching::Shutdown() {
    if (IsClosing()) return;
    // The closing tweens start from the alpha and scale of this moment, so a popup closed in
    // mid-fade does not flash to full size first.
    alphaTweener->from = m_sprite_shadow->Alpha();
    alphaTweener->to = 0;
    scaleTweener->from = scaleTweener->Object().LocalScale();
    scaleTweener->to = Vec3(0);
    // Cleared so that OnFrame stops pushing the popup to the lowest depth while it closes.
    minimized = false;
    ForceClose();
}

}  // namespace zq

/*
 * Shows either the intro clip or the main panel, through one switch that turns one on and the
 * other off. The clip starts after a short wait and gives way when AnimationClose runs. The
 * caller's callback is kept until the popup closes.
 */
#include "game/popups/rewards/ScriptPopupReward.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/tweens/ClipPlayer.h"
#include "engine/ui/widgets/Label.h"
#include "game/ads/rewards/AdButton.h"
#include "game/gameplay/GlobalDefines.h"

namespace zq {
namespace {

constexpr double kIntroDelaySeconds = 0.75;

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupReward);

void ScriptPopupReward::Describe(Schema<ScriptPopupReward>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_RewardLabel));
    schema.Field(ZQ_MEMBER(m_BtnOk));
    schema.Field(ZQ_MEMBER(m_BtnClose));
    schema.Field(ZQ_MEMBER(animation));
    schema.Field(ZQ_MEMBER(mainObject));
    schema.Field(ZQ_MEMBER(PlayAnimation));
    schema.Handler(ZQ_MEMBER(ShowAd));
    schema.Handler(ZQ_MEMBER(AnimationClose));
}

void ScriptPopupReward::Init(int reward, std::function<void()> callback) {
    m_RewardLabel->SetText(std::to_string(reward));
    closeCallback = std::move(callback);
}

void ScriptPopupReward::OnStart() {
    ShowIntro(PlayAnimation);
    m_BtnOk->m_PopupParent = Object().Parent();
}

void ScriptPopupReward::OnOpened() {
    // With PlayAnimation off, OnStart shows the main panel at once and no clip is started.
    if (PlayAnimation) Start(PlayIntro());
}

Routine ScriptPopupReward::PlayIntro() {
    co_await WaitForUnscaledSeconds(kIntroDelaySeconds);
    animation->Play();
}

void ScriptPopupReward::ShowIntro(bool isShown) {
    animation->Object().SetActive(isShown);
    mainObject->SetActive(!isShown);
}

void ScriptPopupReward::OnBackKey() {
    // A press during the intro just ends it; with the main panel showing, the key acts as a click
    // on the close button.
    animation->Object().IsActive() ? AnimationClose() : m_BtnClose->Click();
}

void ScriptPopupReward::ShowAd() {
    m_BtnOk->ShowAdAndCallback(Handler(this, [this] { Close(); }), GlobalDefines::VideoAdReward);
}

void ScriptPopupReward::OnClosing() {
    Log::Info("확인팝업 닫기 요청");
    // Init may have been given no callback, and calling an empty std::function would throw.
    if (closeCallback) closeCallback();
}

}  // namespace zq

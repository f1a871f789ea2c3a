/*
 * Turns a press into a reward video and settles it once the video has ended. The public entries
 * check the button's kind of heart, fill an Offer with price, texts and actions, and hand it to
 * Play, which needs a connection. The result goes to Pay first, which works without the button,
 * and then to Announce, which needs it. Where a heart is the price, the server must confirm its
 * loss before the stars are granted.
 */
#include "game/ads/rewards/AdButton.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Panel.h"
#include "game/ads/AdsManager.h"
#include "game/ads/rewards/StarGrant.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr int kStarsWithoutHeart = 20;
constexpr int kDepthAboveRewardPopup = 150;
constexpr const char* kClicked = "OnRewardVideoAdButtonClicked";

}  // namespace

ZQ_BEHAVIOUR(AdButton);

void AdButton::Describe(Schema<AdButton>& schema) {
    schema.Field(ZQ_MEMBER(enableObject));
    schema.Field(ZQ_MEMBER(disableObject));
    schema.Choice(ZQ_MEMBER(heartType), {"NONE", "HEART", "HEART2"});
    schema.Field(ZQ_MEMBER(m_PopupParent));
    schema.Field(ZQ_MEMBER(Reportmessage));
    schema.Field(ZQ_MEMBER(NonDisableImage));
    schema.Handler(ZQ_MEMBER(ShowAd));
    schema.Handler(ZQ_MEMBER(ShowAd_NonWaiting));
    schema.Handler(ZQ_MEMBER(ShowAd_NonWaiting_Stage));
}

void AdButton::OnEnable() {
    if (!NonDisableImage && heartType != HeartType::NONE) heartWatch = Start(WatchHearts());
}

Routine AdButton::WatchHearts() {
    for (;; co_await NextFrame()) {
        // The wait sits in the loop's step, so the first pass sets both objects before any frame
        // is awaited.
        const bool isUsable = Hearts() > 0 && Net_ST::I().IsConnect();
        if (enableObject) enableObject->SetActive(isUsable);
        if (disableObject) disableObject->SetActive(!isUsable);
    }
}

int AdButton::Hearts() const {
    // NONE would read the second balance too, so callers rule it out before they ask.
    return heartType == HeartType::HEART ? Net_ST::I().INVEN_HEART : Net_ST::I().INVEN_HEART2;
}

bool AdButton::HasAd() const {
    return heartType == HeartType::NONE || Hearts() != 0;
}

AdButton::Offer AdButton::HeartOffer() const {
    return {.stars = GlobalDefines::VideoAdReward,
            .price = heartType,
            .title = STM::I().Trans("광고 보상"),
            .successText = std::to_string(GlobalDefines::VideoAdReward)};
}

void AdButton::ShowAd() {
    if (HasAd()) Play(HeartOffer());
}

void AdButton::ShowAdAndCallback(Action action) {
    if (!HasAd()) return;
    Offer offer = HeartOffer();
    offer.failureText = STM::I().Trans("리워드 동영상 광고") + "\r\n" + STM::I().Trans("실패");
    // Both outcomes share one action: it is moved into onFailure and copied from there into
    // onSuccess.
    offer.onSuccess = offer.onFailure = std::move(action);
    Play(std::move(offer));
}

void AdButton::ShowAdAndCallback(Action action, int /*displayValue*/) {
    if (!HasAd()) return;
    if (Net_ST::I().IsConnect()) Log::Info(kClicked);
    // No price is given, so it stays NONE and Pay leaves the hearts alone. With onFailure empty, a
    // failure ends with the box.
    Play({.stars = GlobalDefines::VideoAdReward,
          .successText = std::to_string(GlobalDefines::VideoAdReward),
          .onSuccess = std::move(action),
          .failureDepth = kDepthAboveRewardPopup});
}

void AdButton::ShowAd_Callback(const Action& action) {
    if (heartType != HeartType::NONE) return;
    // The text repeats kStarsWithoutHeart by hand, so the two must change together.
    Play({.stars = kStarsWithoutHeart, .successText = "20 ", .onSuccess = action, .onFailure = action});
}

void AdButton::Play(Offer offer) {
    if (!Net_ST::I().IsConnect()) return;
    Log::Info(kClicked);
    // The button may be destroyed while the video plays, so the lambda holds a testable reference
    // and its own offer. Paying comes first, so the payment has been started by the time the
    // action runs.
    const auto settle = [button = Ref<AdButton>(this), offer = std::move(offer)](const RewardAdResult& result) {
        if (result.IsSuccess) Pay(button, offer);
        if (button) button->Announce(offer, result.IsSuccess);
    };
    Start(G::Ads().RewardAd()->ProcessShow(settle, Reportmessage));
}

void AdButton::Announce(const Offer& offer, bool isSuccess) {
    const std::string& text = isSuccess ? offer.successText : offer.failureText;
    const Ref<SceneObject> box =
        STM::I().PopupOk(this, m_PopupParent, offer.title, text, {}, {}, "AdReward", isSuccess);
    if (!isSuccess && offer.failureDepth != 0) box->Get<Panel>()->SetDepth(offer.failureDepth);
    // Runs as soon as the box has been made, not when it is closed. An empty action is skipped.
    if (const Action& action = isSuccess ? offer.onSuccess : offer.onFailure) action();
}

void AdButton::Pay(Ref<AdButton> button, const Offer& offer) {
    if (offer.price == HeartType::NONE) return GrantStars(button, offer.stars);
    // The application object carries the routine, so a scene change between spending the heart and
    // granting the stars does not cut it off.
    G::App().Start(SpendHeartAndGrant(button, offer.price, offer.stars));
}

// Takes its arguments by value, because the offer they come from may be gone while the reply is
// awaited.
Routine AdButton::SpendHeartAndGrant(Ref<AdButton> button, HeartType price, int stars) {
    Net_ST& net = Net_ST::I();
    if (button) net.Clear_Coroutine(button);
    ScriptNet sender;
    net.Call_PrivateValAdd(sender, price == HeartType::HEART ? "heart" : "heart2", -1);
    QueueObj reply = co_await net.Receive_Coroutine(sender);
    if (!reply.Failed()) co_return GrantStars(button, stars);

    reply.LogFailure(price == HeartType::HEART ? "Dec_Heart" : "Dec_Heart2");
    // Under the popup parent, where a box has its proper place and size.
    if (button) button->Event(reply.m_netType, reply.m_msg_receive);
}

void AdButton::Event(MSG_TYPE type, MSG_paser& reply) {
    STM::I().Default_Event(this, m_PopupParent, type, reply);
}

}  // namespace zq

/*
 * Flies an airship across the board and pays out stars for a watched ad. OnEnable sets its path,
 * and a tap leads through ShowAd to the host's ad, whose answer starts either the star effect or
 * the departure. FlyStar adds a star's share to the balance as it lands, while m_owed holds what
 * is still in the air. Settle pays that rest and saves, whether the effect ends normally or the
 * object is disabled first. Init must come before a tap, since ShowAd calls the host's function
 * unchecked.
 */
#include "game/ads/rewards/AdAirship.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/tweens/TweenPlayer.h"
#include "game/ads/PersonalADManager.h"
#include "game/ads/rewards/AdButton.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr float kEntryX = 470;
constexpr float kExitX = -550;
constexpr float kLowestFlight = -325;
constexpr float kHighestFlight = 235;
constexpr float kLeavingDelay = 0.5F;
constexpr float kLeavingSeconds = 1;
constexpr double kSecondsPerIcon = 1.5;
constexpr double kSecondsBetweenStars = 0.15;
constexpr Vec2 kStarPush{-0.5F, -0.5F};
constexpr float kLargestStarScale = 1.2F;

Vec2 Eased(Easing::Ease ease, Vec2 from, Vec2 to, float progress) {
    return {Easing::Evaluate(ease, from.x, to.x, progress), Easing::Evaluate(ease, from.y, to.y, progress)};
}

// The sum saturates, so a balance near the limit stops there instead of wrapping round.
void AddStars(int count) {
    Net_ST::I().INVEN_GEM = SaturatingAdd(Net_ST::I().INVEN_GEM, count);
}

}  // namespace

ZQ_BEHAVIOUR(AdAirship);

void AdAirship::Describe(Schema<AdAirship>& schema) {
    schema.Field(ZQ_MEMBER(stars));
    schema.Field(ZQ_MEMBER(starContainer));
    schema.Field(ZQ_MEMBER(tweener));
    schema.Field(ZQ_MEMBER(adButton));
    schema.Field(ZQ_MEMBER(TvIcon_1));
    schema.Field(ZQ_MEMBER(TvIcon_2));
    schema.Field(ZQ_MEMBER(TvIcon_3));
    schema.Field(ZQ_MEMBER(rewardValue));
    schema.Handler(ZQ_MEMBER(ShowAd));
    schema.Handler(ZQ_MEMBER(DestroyThis));
}

void AdAirship::Init(Ref<SceneObject> parent, Host host) {
    Object().SetParent(parent);
    adButton->m_PopupParent = parent;
    m_host = std::move(host);
}

void AdAirship::OnEnable() {
    // One random height serves both ends, which makes the flight level, from right to left.
    StartYPosition = Dice::Range(kLowestFlight, kHighestFlight);
    TweenPosition& flight = *Get<TweenPosition>();
    flight.from = {kEntryX, StartYPosition, 0};
    flight.to = {kExitX, StartYPosition, 0};
    tweener->PlayForward();
    Start(AlternateTvIcons());
}

Routine AdAirship::AlternateTvIcons() {
    const float swapSeconds = TvIcon_1->Get<TweenScale>()->duration;
    const std::vector<Ref<Tween>> flash = TvIcon_3->GetAllBelow<Tween>();
    // Endless; each round shows one icon, shrinks it while the flash plays, and then changes
    // roles. The swap touches just the local references, not the members.
    for (Ref<SceneObject> shown = TvIcon_1, hidden = TvIcon_2;; std::swap(shown, hidden)) {
        hidden->SetActive(false);
        shown->SetActive(true);
        shown->Get<TweenScale>()->PlayForward();
        for (const Ref<Tween>& tween : flash) tween->PlayReverse();
        co_await WaitForUnscaledSeconds(kSecondsPerIcon);

        shown->Get<TweenScale>()->PlayReverse();
        for (const Ref<Tween>& tween : flash) tween->PlayForward();
        co_await WaitForUnscaledSeconds(swapSeconds);
    }
}

void AdAirship::OnFrame() {
    if (BlockManager::Instance()->gameCleared) DestroyThis();
}

void AdAirship::ShowAd() {
    // Lets the first tap through and ignores later ones, so one airship cannot play two ads.
    if (std::exchange(AdShowed, true)) return;
    Get<TweenPosition>()->SetEnabled(false);

    // Rounded down to a multiple of the star count: 20 with 6 stars gives 18, the same sum that
    // the effect pays. It is worked out now because the callback may run when the airship and its
    // stars are gone.
    const int shares = stars.empty() ? 0 : rewardValue - rewardValue % static_cast<int>(stars.size());
    m_host.showAd([self = Ref<AdAirship>(this), shares](bool isEarned) {
        if (isEarned) PersonalADManager::Instance()->SetTimeForAirship(0);
        if (self) return isEarned ? self->AnimationGetStar() : self->Leave();
        // The game went on behind the ad, and its end took the airship away.
        if (isEarned) Pay(shares);
    });
}

void AdAirship::AnimationGetStar() {
    starContainer->SetActive(true);
    for (const Ref<SceneObject>& star : stars)
        star->SetLocalPosition(Vec3{Dice::Range(-45, 45), Dice::Range(-35, 35), 0});
    Start(ShowAirshipStarEffect());
}

Routine AdAirship::ShowAirshipStarEffect() {
    Log::Info("Update Stars");
    const int count = static_cast<int>(stars.size());
    const int share = count > 0 ? rewardValue / count : 0;
    // Set together with the debt before the first wait, so that being disabled at any later point
    // still pays in full.
    m_isPaying = true;
    m_owed = share * count;

    std::vector<RoutineHandle> flights;
    for (const Ref<SceneObject>& star : stars) {
        co_await WaitForUnscaledSeconds(kSecondsBetweenStars);
        flights.push_back(Start(FlyStar(star, share)));
    }
    // Flight times are random, so a later star can land before an earlier one; hence the wait for
    // all of them.
    for (const RoutineHandle& flight : flights) co_await flight;
    // By now nothing is owed, but the landings changed the balance in memory alone, and this call
    // saves it.
    Settle();
    Leave();
}

Routine AdAirship::FlyStar(Ref<SceneObject> star, int share) {
    const Vec2 start = star->LocalPosition();
    const Vec2 bounce = start + kStarPush * Dice::Range(0.3F, 0.5F);
    // The icon lies elsewhere in the scene, so its world position is converted to the container's
    // space, in which the stars move.
    const Vec2 target = starContainer->WorldTransform().Inverse().Point(m_host.starIcon->WorldPosition());
    const float duration = Dice::Range(1.0F, 1.2F);

    for (float elapsed = 0; elapsed < duration; co_await NextFrame()) {
        elapsed += Time::UnscaledDelta();
        const float progress = std::min(elapsed / duration, 1.0F);
        const Vec2 pushed = Eased(Easing::Ease::EaseOutCubic, start, bounce, progress);
        // Two eased paths are blended: the push away from the start dominates early, the pull to
        // the icon late. At progress 1 the result is exactly the target.
        star->SetLocalPosition({Eased(Easing::Ease::EaseInCubic, pushed, target, progress), 0});
        star->SetLocalScale({Vec2(std::min(1 + elapsed, kLargestStarScale)), 1});
    }
    star->Destroy();
    // No wait may come between these two lines, or Settle could run in the gap and leave the share
    // unpaid.
    m_owed -= share;
    AddStars(share);
}

void AdAirship::Settle() {
    // Clearing the flag and the debt as they are read makes repeated calls harmless, such as
    // quitting followed by disabling.
    if (std::exchange(m_isPaying, false)) Pay(std::exchange(m_owed, 0));
}

void AdAirship::Pay(int count) {
    AddStars(count);
    // The save runs on the application object because the airship may be on its way out, and its
    // own routines with it.
    G::App().Start(Net_ST::I().OFF_Save({{"gem", std::to_string(Net_ST::I().INVEN_GEM)}}));
}

void AdAirship::Leave() {
    TweenPosition& flight = *Get<TweenPosition>();
    flight.delay = kLeavingDelay;
    flight.duration = kLeavingSeconds;
    // Starts from where the tap stopped it; the end point is still the one from OnEnable.
    flight.from = Object().LocalPosition();
    flight.Restart();
}

void AdAirship::DestroyThis() {
    PersonalADManager::Instance()->SetTimeForAirship(0);
    Object().Destroy();
}

}  // namespace zq

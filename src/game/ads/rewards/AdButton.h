#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

struct RewardAdResult;

/// Plays a reward video for stars, perhaps at the price of a heart. Offline, or without the heart, it does nothing.
/// A video that was watched is paid even if the button has gone; the message box and the action need the button.
class AdButton : public Behaviour, public NetEventReceiver {
public:
    enum class HeartType { NONE, HEART, HEART2 };
    using Action = std::function<void()>;

    static void Describe(Schema<AdButton>& schema);

    bool HasAd() const;

    // For 30 stars and a heart of the button's kind.
    void ShowAd();
    /// The action follows either outcome.
    void ShowAdAndCallback(Action action);
    /// Needs the heart but spends none, and runs the action only after a reward. The box names the stars that are
    /// granted, whatever `displayValue` is.
    void ShowAdAndCallback(Action action, int displayValue);

    // For 20 stars, on a button without a kind of heart.
    /// The action follows either outcome.
    void ShowAd_Callback(const Action& action);
    void ShowAd_NonWaiting() { ShowAd_Callback({}); }
    void ShowAd_NonWaiting_Stage() { ShowAd_NonWaiting(); }

    void Event(MSG_TYPE type, MSG_paser& reply) override;

    HeartType heartType = HeartType::HEART2;
    /// The parent of the message boxes.
    Ref<SceneObject> m_PopupParent;
    /// The place that the video is reported under.
    std::string Reportmessage;

private:
    struct Offer {
        int stars;
        HeartType price = HeartType::NONE;
        std::string title = "광고 보상";
        std::string successText;
        std::string failureText = "실패";
        Action onSuccess;
        Action onFailure;
        /// Of the failure box; 0 leaves it as it is.
        int failureDepth = 0;
    };

    void OnEnable() override;
    void OnDisable() override { heartWatch.Stop(); }
    Routine WatchHearts();
    int Hearts() const;

    Offer HeartOffer() const;
    void Play(Offer offer);
    void Announce(const Offer& offer, bool isSuccess);
    static void Pay(Ref<AdButton> button, const Offer& offer);
    static Routine SpendHeartAndGrant(Ref<AdButton> button, HeartType price, int stars);

    // Shown while a video can be had, and while none can.
    Ref<SceneObject> enableObject;
    Ref<SceneObject> disableObject;
    /// Leaves those two as the template has them.
    bool NonDisableImage = false;
    RoutineHandle heartWatch;
};

}  // namespace zq

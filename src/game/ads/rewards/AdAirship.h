#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

class AdButton;
class TweenPlayer;
class TweenPosition;

/// Crosses the board once. A tap stops it for an interstitial, after which its stars fly into the star counter and it
/// leaves. Stars that have been earned are paid even if it is destroyed before they arrive.
class AdAirship : public Behaviour {
public:
    /// What the airship needs of the scene that it flies in.
    struct Host {
        /// Plays the interstitial, and then says whether the reward is earned.
        std::function<void(std::function<void(bool)>)> showAd;
        /// Where the stars fly to.
        Ref<SceneObject> starIcon;
    };

    static void Describe(Schema<AdAirship>& schema);

    void Init(Ref<SceneObject> parent, Host host);
    void ShowAd();
    void AnimationGetStar();
    /// Also starts the wait for the next airship.
    void DestroyThis();

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnApplicationQuit() override { Settle(); }
    void OnDisable() override { Settle(); }

    Routine AlternateTvIcons();
    void Leave();
    Routine ShowAirshipStarEffect();
    Routine FlyStar(Ref<SceneObject> star, int share);
    /// Pays what has not arrived yet.
    void Settle();
    /// Adds the stars and saves the balance.
    static void Pay(int count);

    std::vector<Ref<SceneObject>> stars;
    Ref<SceneObject> starContainer;
    Ref<TweenPlayer> tweener;
    Ref<AdButton> adButton;
    // Two icons that alternate, and the flash between them.
    Ref<SceneObject> TvIcon_1;
    Ref<SceneObject> TvIcon_2;
    Ref<SceneObject> TvIcon_3;
    /// Shared out evenly among the stars, without the remainder.
    int rewardValue = 20;

    Host m_host;
    float StartYPosition = 0;
    bool AdShowed = false;
    bool m_isPaying = false;
    int m_owed = 0;
};

}  // namespace zq

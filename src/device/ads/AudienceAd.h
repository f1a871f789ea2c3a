#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace zq::device {

/// What the network asks of the view that draws one of its ads, to judge whether the ad was really seen.
class AudienceAdView : public Behaviour {
public:
    virtual float GetWidth() const = 0;
    virtual float GetHeight() const = 0;
    // In the world.
    virtual Vec3 GetBottomLeft() const = 0;
    virtual Vec3 GetTopRight() const = 0;
    /// What the view is measured against.
    virtual Rect GetScreenSize() const = 0;
    /// Degrees about each axis.
    virtual Vec3 GetRotation() const = 0;
    virtual bool CheckAlpha(float minAlpha) const = 0;
    /// The action reports a click, and follows the ad.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, for the views that keep it.
    virtual void OnButtonActionChanged(std::function<void()> /*action*/) {}
};

/// A native ad that comes as texts and addresses of pictures. Its call-backs come on the main thread, and no more once
/// it is released.
class AudienceAd : public std::enable_shared_from_this<AudienceAd> {
public:
    struct Listener {
        std::function<void()> onLoaded;
        std::function<void(const std::string& error)> onFailed;
        std::function<void()> onImpression;
        std::function<void()> onClicked;
    };

    /// Empty until the ad has loaded.
    struct Content {
        std::string title;
        std::string subtitle;
        std::string socialContext;
        std::string callToAction;
        std::string iconUrl;
        std::string coverUrl;
        std::string choicesIconUrl;
        std::string choicesLink;
    };

    AudienceAd(std::string placementId, Listener listener)
        : m_placementId(std::move(placementId)), m_listener(std::move(listener)) {}

    void RegisterForImpressions(AudienceAdView& view);
    void Load();
    /// What the stand-in says is in the player's language of the moment, also in an ad that was loaded before a change
    /// of it.
    Content Get() const;

private:
    static Routine AwaitImpression(std::weak_ptr<AudienceAd> ad, Ref<AudienceAdView> view);

    std::string m_placementId;
    Listener m_listener;
    /// In Korean.
    Content m_content;
};

}  // namespace zq::device

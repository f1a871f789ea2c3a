#pragma once

#include <string>

#include "device/ads/AdNetworks.h"
#include "device/ads/AdSize.h"
#include "engine/scene/Behaviour.h"

namespace zq::device {

/// A banner over an edge of the screen. It outlives scenes, and is hidden until it is told to show.
class BannerView : public Behaviour {
public:
    enum class Edge { Top, Bottom };

    static void Describe(Schema<BannerView>& schema);

    static Ref<BannerView> Create(std::string unitId, AdSize size, Edge edge, AdListener listener);

    /// A view that is destroyed first is never answered.
    void Load(AdRequest request);
    void Show() { m_card->SetActive(true); }
    void Destroy();

private:
    void Follow();
    void OnApplicationPause(bool isPaused) override;

    Ref<SceneObject> m_card;
    Ref<SceneObject> m_strip;
    Ref<SceneObject> m_rectangle;
    std::string m_unitId;
    AdListener m_listener;
    bool m_isFollowed = false;
};

}  // namespace zq::device

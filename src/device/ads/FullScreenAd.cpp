/*
 * Tracks the one ad it may hold with a shared state: Load takes it from empty to loading, the
 * network's answer takes it to loaded or back to empty, and Show empties it again before the ad
 * screen opens.
 */
#include "device/ads/FullScreenAd.h"

#include "device/ads/AdScreen.h"

namespace zq::device {

void FullScreenAd::Load(std::string unitId, AdRequest request) {
    AdNetworks::Load load{m_format, std::move(unitId), std::move(request)};
    // Only recorded, without a callback, so the ad already pending or waiting answers for this
    // load too.
    if (*m_stock != Stock::Empty) return AdNetworks::Current().loads.push_back(std::move(load));

    // Holds the state and a copy of the listener instead of this, so it can run after the client
    // is gone.
    const auto answer = [stock = m_stock, listener = m_listener](bool isFilled) {
        *stock = isFilled ? Stock::Loaded : Stock::Empty;
        listener.TellLoad(isFilled);
    };
    if (AdNetworks::Request(std::move(load), answer)) *m_stock = Stock::Loading;
}

void FullScreenAd::Show() {
    if (*m_stock != Stock::Loaded) return;
    *m_stock = Stock::Empty;

    AdNetworks::CallOffMainThread(m_listener.onOpening);
    AdNetworks::CallOffMainThread(m_listener.onStarted);
    AdScreen::Show({
        .isVideo = m_format == AdFormat::RewardVideo,
        .onClicked = [listener = m_listener] { AdNetworks::CallOffMainThread(listener.onLeavingApplication); },
        .onClosed =
            [listener = m_listener](bool wasWatchedToTheEnd) {
                if (wasWatchedToTheEnd) AdNetworks::CallOffMainThread(listener.onRewarded);
                AdNetworks::CallOffMainThread(listener.onClosed);
            },
    });
}

}  // namespace zq::device

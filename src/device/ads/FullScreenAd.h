#pragma once

#include <memory>
#include <string>

#include "device/ads/AdNetworks.h"

namespace zq::device {

/// The client for interstitials or for reward videos. It holds one ad at a time: loads that overlap, or that find an ad
/// waiting, get one answer between them. A reward is reported before the close.
class FullScreenAd {
public:
    FullScreenAd(AdFormat format, AdListener listener) : m_format(format), m_listener(std::move(listener)) {}

    void Load(std::string unitId, AdRequest request);
    /// Does nothing without a loaded ad.
    void Show();

private:
    enum class Stock { Empty, Loading, Loaded };

    AdFormat m_format;
    AdListener m_listener;
    std::shared_ptr<Stock> m_stock = std::make_shared<Stock>(Stock::Empty);
};

}  // namespace zq::device

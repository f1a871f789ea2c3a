/*
 * Holds an ad's dimensions, which are equal only if `isSmartBanner` matches too.
 */
#pragma once

namespace zq::device {

/// In density-independent pixels.
struct AdSize {
    bool operator==(const AdSize&) const = default;

    int width = 0;
    int height = 0;
    bool isSmartBanner = false;
};

inline constexpr AdSize kMediumRectangle{300, 250};

}  // namespace zq::device

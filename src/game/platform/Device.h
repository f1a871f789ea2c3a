#pragma once

#include <string>
#include <string_view>

#include "engine/graphics/Texture.h"

namespace zq {

/// Other apps, the share sheet and start-up time marks. Everything returns at once.
class Device {
public:
    static bool CheckAppInstalled(const std::string& id) { return CheckAppInstalledAndroid(id); }
    static bool CheckAppInstalledAndroid(const std::string& bundleId);
    /// False when the app is not installed.
    static bool LaunchApp(const std::string& packageId) { return LaunchAppAndroid(packageId); }
    static bool LaunchAppAndroid(const std::string& packagedId);

    static void ShareCustom(const std::string& text);
    static void ShareText(const std::string& title, const std::string& message);
    // When there turns out to be no image, these share the text alone.
    static void ShareImageTexture(const std::string& title, const std::string& message, TexturePtr texture2D);
    /// The part of the rectangle that lies on the screen at the end of this frame; (x, y) is its lower left corner.
    static void ShareImageScreenShot(const std::string& title, const std::string& message, int x, int y, int width,
                                     int height);
    static void ShareImageUrl(const std::string& title, const std::string& message, const std::string& url);

    /// In test builds only.
    static void LogStartupTime(std::string_view name);
};

}  // namespace zq

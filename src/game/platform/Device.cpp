/*
 * Checks for and launches other apps, and hands text and images to the platform's share sheet.
 * Text and ready-made images go straight to the sheet, while screenshots and images from a URL
 * first need a routine, started on the application object, that obtains the texture. The titled
 * shares meet in ShareImageTexture, which joins title and message.
 */
#include "game/platform/Device.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "device/Application.h"
#include "device/services/Packages.h"
#include "device/services/Sharing.h"
#include "engine/graphics/Bitmap.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Painter.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/storage/ResourceManager.h"
#include "game/net/records/WebRequests.h"

namespace zq {
namespace {

/// Null when nothing of the area, which is in screen units, lies on the screen.
TexturePtr CutOut(const Bitmap& screen, Rect area) {
    // Scales screen units to bitmap pixels: at x = 30 on a screen 100 units wide with a 200 pixel
    // bitmap, the column is 60. Clamping keeps the later copy within the bitmap.
    const auto column = [&](float x) {
        return std::clamp(RoundToInt(x / Screen::Width() * screen.width), 0, screen.width);
    };
    // Screen y grows upwards but bitmap rows count from the top, so the row is flipped: y = 75 of
    // 100 units with 200 rows gives 200 - 150 = 50.
    const auto row = [&](float y) {
        return screen.height - std::clamp(RoundToInt(y / Screen::Height() * screen.height), 0, screen.height);
    };
    const int left = column(area.min.x);
    const int top = row(area.max.y);
    const int width = column(area.max.x) - left;
    const int height = row(area.min.y) - top;
    // An area wholly beside the screen has both edges clamped to the same border, so its size
    // comes out as zero.
    if (width <= 0 || height <= 0) return nullptr;

    Bitmap part(width, height);
    for (int y = 0; y < height; ++y) std::copy_n(screen.Row(top + y) + left, width, part.Row(y));
    return Texture::FromBitmap(std::move(part));
}

// The texts are taken by value because the routine goes on after its caller has returned.
Routine ProcessShareScreenShot(std::string title, std::string message, Rect area) {
    co_await EndOfFrame();
    Device::ShareImageTexture(title, message, CutOut(*CaptureScreen()->Pixels(), area));
}

Routine ProcessShareUrl(std::string title, std::string message, std::string url) {
    // The request lives in the routine's own frame, so the reference to it stays valid while the
    // load is awaited.
    Texture2DRequest request(url);
    co_await G::ResourceManager().ProcessLoadTextureFromUrl(request);
    Device::ShareImageTexture(title, message, request.Texture2D);
}

}  // namespace

bool Device::CheckAppInstalledAndroid(const std::string& bundleId) try {
    Log::Info(" ********LaunchOtherApp ");
    return device::Packages::CanLaunch(bundleId);
} catch (const std::exception& failure) {
    // A failed query counts as not installed.
    Log::Info("exception{}", failure.what());
    return false;
}

bool Device::LaunchAppAndroid(const std::string& packagedId) {
    if (!device::Packages::CanLaunch(packagedId)) return false;
    device::Packages::Launch(packagedId);
    return true;
}

void Device::ShareCustom(const std::string& text) {
    device::Sharing::Share({text});
}

void Device::ShareText(const std::string& title, const std::string& message) {
    ShareImageTexture(title, message, nullptr);
}

void Device::ShareImageTexture(const std::string& title, const std::string& message, TexturePtr texture2D) {
    device::Sharing::Share({title + "\r\n" + message, std::move(texture2D)});
}

void Device::ShareImageScreenShot(const std::string& title, const std::string& message, int x, int y, int width,
                                  int height) {
    // Turns corner and size into two corners: (10, 20) with 30 by 40 becomes (10, 20) to (40, 60).
    G::App().Start(ProcessShareScreenShot(title, message, {Vec2(x, y), Vec2(x, y) + Vec2(width, height)}));
}

void Device::ShareImageUrl(const std::string& title, const std::string& message, const std::string& url) {
    G::App().Start(ProcessShareUrl(title, message, url));
}

void Device::LogStartupTime(std::string_view name) {
    if (BuildSettings::IsTestBuild())
        Log::Info("LogStartupTime: {}: {}", name, device::Application::SecondsSinceStart());
}

}  // namespace zq

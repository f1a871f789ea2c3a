#pragma once

#include <string>

#include "base/ProcessWide.h"

namespace zq::device {

enum class Platform { Android, Ios, Other };
enum class Reachability { NotReachable, CarrierNetwork, LocalNetwork };

/// What the device says about itself. Whoever starts the game fills it in, and a test may change it at any time.
struct Phone : ProcessWide<Phone> {
    Platform platform = Platform::Android;
    bool isDevelopmentBuild = false;
    /// Never true in a shipped program. It switches on the developer's log lines.
    bool isEditor = false;
    /// Replaces the packaged edition when not empty.
    std::string edition;
    /// Such as "de_DE".
    std::string locale = "en_US";
    std::string model = "Zanquorim desktop";
    /// Drawn from the system's entropy once, and kept in the data folder.
    std::string uniqueId;
    /// What ad networks know the device by. Every stand-in phone has the same, so it can be a listed test device.
    std::string androidId = "stand-in-phone";
    /// Devices with the same owner sign in to the same accounts. Empty for a device that shares none.
    std::string owner;
    /// The screen in real pixels, which on the desktop is the window's drawing area, and the display's density.
    int screenWidthPixels = 720;
    int screenHeightPixels = 1280;
    int dpi = 320;
    int memoryMegabytes = 4096;
    Reachability reachability = Reachability::LocalNetwork;

    /// The locale's language alone, such as "de".
    std::string Language() const;
};

}  // namespace zq::device

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

enum class AdsType;

namespace device {
struct AdListener;
struct AdRequest;
}  // namespace device

/// In test builds, ads are asked for only on registered test devices.
class AdmobHelper {
public:
    static void LoadTestDeviceIds();
    /// The third field of each line after the first.
    static std::vector<std::string> ParseTestDeviceIds(std::string_view list);

    static bool CheckAdmobTestDevice();
    /// The same, and it logs a refusal after that heading.
    static bool MayRequest(std::string_view heading = "AdmobTestDeviceId not registered: ");
    static std::string GetAdmobDeviceId() { return GetAndroidAdMobId(); }
    static std::string GetAndroidAdMobId();
    /// Adds the test devices.
    static device::AdRequest CheckRequest(device::AdRequest request);
    static std::string Md5Sum(std::string_view text);

    /// A call-back for the library's thread that logs the line and does the work on the main thread.
    static std::function<void()> OnMainThread(std::string logLine, std::function<void()> work);
    /// The call-backs that the banner, the interstitial and the reward video share, each logged after `logName` and run
    /// on the main thread: the opening and the click raise their events with the `place` of that moment. The failed
    /// load, and a reward video's own two call-backs, are the caller's to add.
    static device::AdListener CommonListener(const std::string& logName, AdsType type, const std::string& place,
                                             std::function<void()> onLoaded, std::function<void()> onClosed);

    /// Waives the check for the rest of the run.
    static inline bool IgnoreCheckAdmobTestDevice = false;
    static inline std::vector<std::string> TestDeviceIds;
};

}  // namespace zq

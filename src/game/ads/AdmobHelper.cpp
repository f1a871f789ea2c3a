/*
 * Decides whether this device may ask for ads, and prepares the requests and listeners that the ad
 * objects share. LoadTestDeviceIds has to run before the first check, because in a test build an
 * empty list refuses the device unless the check is waived. Call-backs built here only post their
 * work, which then runs on the main thread.
 */
#include "game/ads/AdmobHelper.h"

#include <algorithm>

#include "base/Codecs.h"
#include "base/Log.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "device/ads/AdNetworks.h"
#include "engine/scene/Resources.h"
#include "game/ads/AdEvents.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

void AdmobHelper::LoadTestDeviceIds() {
    TestDeviceIds = ParseTestDeviceIds(Resources::TryRead("ClientSettings/AdmobTestDeviceIds").value_or(""));
}

std::vector<std::string> AdmobHelper::ParseTestDeviceIds(std::string_view list) {
    const std::vector<std::string> lines = Split(list, "\r\n");
    std::vector<std::string> ids;
    for (const std::string& line : std::span(lines).subspan(1)) {
        const std::vector<std::string> fields = Split(line, ",");
        // A line such as "1,Tablet,ABC" yields ABC, and lines with fewer than three fields are
        // passed over.
        if (fields.size() >= 3) ids.push_back(fields[2]);
    }
    return ids;
}

bool AdmobHelper::CheckAdmobTestDevice() {
    // Outside test builds this is true without a look at the list.
    return !BuildSettings::IsTestBuild() || IgnoreCheckAdmobTestDevice ||
           std::find(TestDeviceIds.begin(), TestDeviceIds.end(), GetAdmobDeviceId()) != TestDeviceIds.end();
}

bool AdmobHelper::MayRequest(std::string_view heading) {
    if (CheckAdmobTestDevice()) return true;
    Log::Info("{}{}", heading, GetAdmobDeviceId());
    return false;
}

std::string AdmobHelper::GetAndroidAdMobId() {
    // The list is searched for an exact match, so its entries must be upper-case hexadecimal like
    // this result.
    return ToUpper(Md5Sum(device::Phone::Current().androidId));
}

device::AdRequest AdmobHelper::CheckRequest(device::AdRequest request) {
    // With the check waived the device need not be on the list, so its own ID is added to have it
    // treated as a test device as well.
    if (BuildSettings::IsTestBuild() && IgnoreCheckAdmobTestDevice) request.testDevices.push_back(GetAdmobDeviceId());
    request.testDevices.insert(request.testDevices.end(), TestDeviceIds.begin(), TestDeviceIds.end());
    return request;
}

std::string AdmobHelper::Md5Sum(std::string_view text) {
    return ToHex(Md5(text));
}

std::function<void()> AdmobHelper::OnMainThread(std::string logLine, std::function<void()> work) {
    // The call-back keeps its own copies and copies them again into each posted task, so it can be
    // called more than once and may outlive its maker.
    return [logLine = std::move(logLine), work = std::move(work)] {
        ApplicationObject::ExecuteOnMainThread([logLine, work] {
            Log::Info("{}", logLine);
            work();
        });
    };
}

// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): the analyzer loses track of the listener's call-backs.
device::AdListener AdmobHelper::CommonListener(const std::string& logName, AdsType type, const std::string& place,
                                               std::function<void()> onLoaded, std::function<void()> onClosed) {
    // The opening and click handlers hold a reference to place, so that string must live as long
    // as the call-backs can run. The log lines, by contrast, are put together now.
    return {
        .onLoaded = OnMainThread(logName + " OnAdLoaded", std::move(onLoaded)),
        .onOpening = OnMainThread(logName + " OnAdOpening",
                                  [type, &place] {
                                      Raise(OnShowAd{type, place, true});
                                  }),
        .onClosed = OnMainThread(logName + " OnAdClosed", std::move(onClosed)),
        .onLeavingApplication = OnMainThread(logName + " OnAdLeavingApplication",
                                             [type, &place] {
                                                 Raise(OnClickAd{type, place});
                                             }),
    };
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

}  // namespace zq

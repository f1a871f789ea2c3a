#include "game/platform/AndroidNativeObject.h"

#include "device/Phone.h"

namespace zq {

Routine AndroidNativeObject::ProcessRequestInstallReferrerString(
    std::function<void(const std::string&)> callbackAction) {
    if (device::Phone::Current().platform != device::Platform::Android) co_return;
    co_await NextFrame();
    if (callbackAction) callbackAction("");
}

}  // namespace zq

#include "game/ads/AdmobHelper.h"

#include "base/Codecs.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

bool AdmobHelper::CheckAdmobTestDevice() {
    return !BuildSettings::IsTestBuild() || IgnoreCheckAdmobTestDevice;
}

std::string AdmobHelper::GetAdmobDeviceId() {
    return ToUpper(ToHex(Md5(device::Phone::Current().uniqueId)));
}

}  // namespace zq

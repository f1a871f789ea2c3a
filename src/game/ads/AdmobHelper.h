#pragma once

#include <string>

namespace zq {

/// In test builds, ads are asked for only on registered test devices.
class AdmobHelper {
public:
    static bool CheckAdmobTestDevice();
    static std::string GetAdmobDeviceId();

    /// Waives the check for the rest of the run.
    static inline bool IgnoreCheckAdmobTestDevice = false;
};

}  // namespace zq

/*
 * Answers launch queries from a settable list, and shows a sheet where another app would open.
 */
#include "device/services/Packages.h"

#include "device/services/Sheet.h"
#include "device/services/Wording.h"

namespace zq::device {

bool Packages::CanLaunch(const std::string& packageId) {
    // Tested first, so even an installed package throws.
    if (Current().isFailing) throw std::runtime_error("the package list cannot be read");
    return Current().installed.contains(packageId);
}

void Packages::Launch(const std::string& packageId) {
    // Recorded whether or not it is installed.
    Current().launched.push_back(packageId);
    Sheet::Show({.title = "다른 앱",
                 .text = Wording::Of("휴대폰이라면 이 앱이 열립니다:\n{0}", packageId),
                 .pausesGame = true});
}

}  // namespace zq::device

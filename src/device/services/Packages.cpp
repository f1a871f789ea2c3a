#include "device/services/Packages.h"

#include "device/services/Sheet.h"

namespace zq::device {

bool Packages::CanLaunch(const std::string& packageId) {
    if (Current().isFailing) throw std::runtime_error("the package list cannot be read");
    return Current().installed.contains(packageId);
}

void Packages::Launch(const std::string& packageId) {
    Current().launched.push_back(packageId);
    Sheet::Show({.title = "Another app", .text = "On a phone, this app would open:\n" + packageId, .pausesGame = true});
}

}  // namespace zq::device

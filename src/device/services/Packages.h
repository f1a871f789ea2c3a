#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/ProcessWide.h"

namespace zq::device {

/// Stands in for the phone's list of installed apps, which is empty until a test fills it.
class Packages : public ProcessWide<Packages> {
public:
    /// Throws while the list is failing.
    static bool CanLaunch(const std::string& packageId);
    static void Launch(const std::string& packageId);

    std::set<std::string> installed;
    bool isFailing = false;
    /// Oldest first.
    std::vector<std::string> launched;
};

}  // namespace zq::device

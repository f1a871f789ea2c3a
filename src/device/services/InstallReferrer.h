#pragma once

#include <string>

#include "base/ProcessWide.h"
#include "device/services/Outcome.h"

namespace zq::device {

/// Stands in for the library that knows by which store link the application was installed.
class InstallReferrer : public ProcessWide<InstallReferrer> {
public:
    /// Answers in the next frame, by calling the handler of that name on the scene object of that name with the
    /// referrer. Throws when the outcome is a failure.
    static void Request(std::string objectName, std::string handlerName);

    /// Empty when there is none.
    std::string referrer;
    Outcome outcome = Outcome::Succeed;
    int requests = 0;
};

}  // namespace zq::device

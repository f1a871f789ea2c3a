#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Fetches the referrer with which the application was installed.
class AndroidNativeObject : public Behaviour {
public:
    Routine ProcessRequestInstallReferrerString(std::function<void(const std::string&)> callbackAction);
};

}  // namespace zq

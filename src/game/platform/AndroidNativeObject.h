#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Fetches the referrer with which the application was installed. The platform answers by a message to this
/// behaviour's object, which it finds by name.
class AndroidNativeObject : public Behaviour {
public:
    using Receiver = std::function<void(const std::string&)>;

    /// Unscaled seconds after which a request settles for the empty text.
    static constexpr double kAnswerLimit = 3;

    static void Describe(Schema<AndroidNativeObject>& schema);

    /// Off Android it ends at once, without calling the action.
    Routine ProcessRequestInstallReferrerString(Receiver callbackAction);
    /// Answers every request that is waiting.
    void ReceiveInstallReferrerString(const std::string& referrerString);

private:
    void AskPlatform();

    std::vector<Receiver> _onReceiveInstallReferrerAction;
};

}  // namespace zq

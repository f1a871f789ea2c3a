#pragma once

#include <functional>
#include <limits>
#include <string>

#include "device/Phone.h"
#include "engine/scene/Behaviour.h"

namespace zq {

/// Runs work handed over by other threads, watches the network, and keeps the push token and topics up to date.
/// It outlives every scene, so it also carries the routines that must: `G::App().Start(...)`.
class ApplicationObject : public Behaviour {
public:
    /// From any thread. The actions run in the order they came, in the next frame.
    static void ExecuteOnMainThread(std::function<void()> action);

    /// At most half a second old. A change raises `OnInternetReachabilityChanged`.
    device::Reachability LastNetworkReachability();

    void RefreshFcmSubscription();
    void RefreshFcmSubscriptionLanguage();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void PollReachability();
    void OnTokenReceived(const std::string& token);
    Routine UploadPushId(std::string token);

    device::Reachability _lastNetworkReachability = device::Reachability::NotReachable;
    double _lastNetworkReachabilityCheckTime = std::numeric_limits<double>::lowest();
};

}  // namespace zq

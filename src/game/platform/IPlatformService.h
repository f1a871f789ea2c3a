#pragma once

namespace zq {

enum class ServiceType { None = 0, Facebook = 1, Google = 2, GameCenter = 3 };

/// A service that `PlatformManager` owns for the life of the process.
class IPlatformService {
public:
    virtual ~IPlatformService() = default;

    /// Once, before the service is registered.
    virtual void Init() = 0;
    virtual bool IsAvailable() const = 0;
    virtual void OnAppPause(bool pauseStatus) = 0;
    virtual ServiceType GetServiceType() const = 0;
};

}  // namespace zq

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "game/platform/IPlatformService.h"
#include "game/platform/signin/IAuthBase.h"

namespace zq {

class FacebookService;
class GameService;
class GameSupportBase;

/// Owns the sign-in and game services, and lets one sign-in run at a time. It is reached as `G::Platform()`.
///
/// A caller awaits the routines on a behaviour of its own; the service's part of them runs on this object, so it ends
/// properly even when the caller has gone. A type without a service is never signed in.
class PlatformManager : public Behaviour {
public:
    using ResultAction = std::function<void(bool)>;

    FacebookService& Facebook() const { return *m_facebook; }
    zq::GameService& GameService() const { return *m_gameService; }
    /// Achievements and leaderboards.
    GameSupportBase& Game() const;
    ServiceType GameType() const { return ServiceType::Google; }

    bool IsAuth(ServiceType type) const;
    std::string GetId(ServiceType type) const;
    Routine ProcessAuth(ServiceType type, std::shared_ptr<AuthResult> authResult);
    /// Neither waits for a sign-in nor checks that there was one.
    Routine ProcessGetSocialInfo(ServiceType type, std::shared_ptr<SocialInfo> socialInfo);
    void LogoutAuth(ServiceType type);

    /// Answers at once whether the service is signed in.
    void CheckSubmit(ServiceType type, const ResultAction& resultAction) const;
    /// Answers the same after trying to sign in, if that is needed.
    void CheckLogin(ServiceType type, ResultAction resultAction);
    Routine ProcessCheckLogin(ServiceType type, ResultAction resultAction);

private:
    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;

    template <class Service>
    Service* AddPlatformService();
    /// Null for a type without a service.
    IAuthBase* AuthOf(ServiceType type) const;
    Wait NoLoginRunning() const;
    Routine ProcessExclusiveAuth(IAuthBase* service, std::shared_ptr<AuthResult> authResult);

    OrderedMap<ServiceType, std::unique_ptr<IPlatformService>> _serviceMap;
    OrderedMap<ServiceType, IAuthBase*> _authMap;
    bool _isLoginProcessing = false;
    FacebookService* m_facebook = nullptr;
    zq::GameService* m_gameService = nullptr;
};

}  // namespace zq

/*
 * Creates the platform services, routes calls to them by service type and serialises sign-ins.
 * OnCreate fills two maps: one owns the services, the other points at those that can sign in. The
 * sign-in routines wait on a shared flag, which ProcessExclusiveAuth holds while a service is at
 * work.
 */
#include "game/platform/PlatformManager.h"

#include "game/platform/games/GameService.h"
#include "game/platform/signin/FacebookService.h"

namespace zq {

// Add each type once: a second service of the same type would destroy the first and leave the
// pointers to it dangling.
template <class Service>
Service* PlatformManager::AddPlatformService() {
    auto owned = std::make_unique<Service>();
    Service* service = owned.get();
    service->Init();
    _serviceMap[service->GetServiceType()] = std::move(owned);
    // Decided at compile time, because a service that does not derive from IAuthBase could not be
    // converted to the map's pointer type.
    if constexpr (std::is_base_of_v<IAuthBase, Service>) _authMap[service->GetServiceType()] = service;
    return service;
}

void PlatformManager::OnCreate() {
    m_facebook = AddPlatformService<FacebookService>();
    m_gameService = AddPlatformService<zq::GameService>();
    // Game() dereferences m_gameService, so this must follow the line that sets it.
    Game().Load();
}

void PlatformManager::OnApplicationPause(bool isPaused) {
    for (const auto& [type, service] : _serviceMap) service->OnAppPause(isPaused);
}

GameSupportBase& PlatformManager::Game() const {
    return *m_gameService;
}

IAuthBase* PlatformManager::AuthOf(ServiceType type) const {
    return _authMap.Contains(type) ? _authMap.At(type) : nullptr;
}

bool PlatformManager::IsAuth(ServiceType type) const {
    const IAuthBase* service = AuthOf(type);
    return service && service->IsAuth();
}

std::string PlatformManager::GetId(ServiceType type) const {
    const IAuthBase* service = AuthOf(type);
    return service ? service->GetId() : "";
}

Wait PlatformManager::NoLoginRunning() const {
    return WaitUntil([this] { return !_isLoginProcessing; });
}

Routine PlatformManager::ProcessAuth(ServiceType type, std::shared_ptr<AuthResult> authResult) {
    IAuthBase* service = AuthOf(type);
    if (!service) {
        // Overwrites whatever the caller had left in the result, so an old success cannot be taken
        // for this answer.
        if (authResult) *authResult = {};
        co_return;
    }
    co_await NoLoginRunning();
    // Started on this object: if it ran within the caller's routine and that one was stopped
    // midway, the flag would stay set and later sign-ins would wait forever.
    co_await Start(ProcessExclusiveAuth(service, std::move(authResult)));
}

Routine PlatformManager::ProcessExclusiveAuth(IAuthBase* service, std::shared_ptr<AuthResult> authResult) {
    _isLoginProcessing = true;
    // Started rather than nested, so that the flag is also cleared when it throws.
    co_await Start(service->ProcessAuth(std::move(authResult)));
    _isLoginProcessing = false;
}

Routine PlatformManager::ProcessGetSocialInfo(ServiceType type, std::shared_ptr<SocialInfo> socialInfo) {
    if (IAuthBase* service = AuthOf(type)) co_await Start(service->ProcessGetSocialInfo(std::move(socialInfo)));
}

void PlatformManager::LogoutAuth(ServiceType type) {
    if (IAuthBase* service = AuthOf(type)) service->LogoutAuth();
}

// Calls the action before returning, so callers may pass a lambda that captures their locals by
// reference, as GameService does.
void PlatformManager::CheckSubmit(ServiceType type, const ResultAction& resultAction) const {
    if (resultAction) resultAction(IsAuth(type));
}

void PlatformManager::CheckLogin(ServiceType type, ResultAction resultAction) {
    Start(ProcessCheckLogin(type, std::move(resultAction)));
}

Routine PlatformManager::ProcessCheckLogin(ServiceType type, ResultAction resultAction) {
    // Waits before asking, so that a sign-in already under way can settle the answer and no second
    // one is started after its success.
    co_await NoLoginRunning();
    const auto result = std::make_shared<AuthResult>(AuthResult{.IsSuccess = IsAuth(type)});
    if (!result->IsSuccess) co_await Start(ProcessAuth(type, result));
    if (resultAction) resultAction(result->IsSuccess);
}

}  // namespace zq

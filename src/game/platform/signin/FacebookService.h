#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/accounts/SocialNetwork.h"
#include "game/platform/IPlatformService.h"
#include "game/platform/signin/IAuthBase.h"

namespace zq {

/// The social network: sign-in, the player's profile and invitations.
class FacebookService : public IPlatformService, public IAuthBase {
public:
    using Result = device::SocialNetwork::Result;
    using Completion = device::SocialNetwork::Completion;

    struct InviteResult {
        std::vector<std::string> Ids;
    };

    // Unscaled seconds after which a sign-in gives up. A login may have to wait for the player.
    static constexpr double kLibraryLimit = 10;
    static constexpr double kLoginLimit = 60;

    static std::string GetMyInformationQuery() { return "/me?fields=id,name,picture"; }

    void Init() override;
    bool IsAvailable() const override;
    void OnAppPause(bool /*pauseStatus*/) override {}
    ServiceType GetServiceType() const override { return ServiceType::Facebook; }

    bool IsAuth() const override;
    std::string GetId() const override { return _accessToken ? _accessToken->userId : ""; }
    /// Whatever the reply lacks stays as it was.
    Routine ProcessGetSocialInfo(std::shared_ptr<SocialInfo> info) override;
    Routine ProcessAuth(std::shared_ptr<AuthResult> authResult) override;
    void LogoutAuth() override;

    /// Callers that come while a login is running share its result.
    void FbLogin(Completion callback);
    Routine ProcessCallFacebookApi(std::string uri, Completion callback);
    Routine ProcessInvite(std::shared_ptr<InviteResult> inviteResult, std::string message, std::string title,
                          std::vector<std::string> excludeIds);

private:
    static void InitCallback();
    void AuthCallback(const Result& result);
    Routine ProcessLogin(std::shared_ptr<AuthResult> authResult);
    // Both keep the token, and answer whether the player is now signed in.
    bool TakeRefresh(const Result& result);
    bool TakeLogin(const Result& result);

    std::vector<Completion> _fbLoginCallbackList;
    /// Of the last login or refresh; logging out does not clear it.
    std::optional<device::SocialNetwork::AccessToken> _accessToken;
};

}  // namespace zq

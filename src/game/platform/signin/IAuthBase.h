#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/scene/Routine.h"

// The two records are shared, because the routine that fills one runs on the hub and may outlive its caller.

namespace zq {

struct AuthResult {
    bool IsSuccess = false;
    /// On iOS: an earlier sign-in of this run has failed, so the player must sign in from the system's settings.
    bool IsGameCenterFail = false;
};

struct SocialInfo {
    std::string Id;
    std::string Name;
    std::string ProfileUrl;
    /// For a caller that downloads the picture.
    TexturePtr ProfileTexture;
};

/// A service that signs the player in. Its routines accept a null record.
class IAuthBase {
public:
    virtual bool IsAuth() const = 0;
    /// Empty when there is no account.
    virtual std::string GetId() const = 0;
    virtual Routine ProcessGetSocialInfo(std::shared_ptr<SocialInfo> info) = 0;
    virtual Routine ProcessAuth(std::shared_ptr<AuthResult> authResult) = 0;
    virtual void LogoutAuth() = 0;

protected:
    ~IAuthBase() = default;
};

}  // namespace zq

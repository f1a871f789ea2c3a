#pragma once

#include <functional>

#include "game/frame/popups/Popup.h"

namespace zq {

struct AuthResult;
enum class ServiceType;

/// A popup that signs the player in to a service, and says so when that fails.
class SignInPopup : public Popup {
public:
    static constexpr const char* kLinkFailed = "ok_소셜_연동실패";
    static constexpr const char* kGameCenterFailed = "ok_소셜_연동실패_GameCenter";

    /// A popup's fields; handlers: CallBack.
    static void Describe(Schema<SignInPopup>& schema);

    /// Shows the box of either failure.
    virtual void CallBack(const std::string& type);

protected:
    /// `completeAction` may be empty. It runs before the failure is shown.
    Routine ProcessStartAuth(ServiceType serviceType, std::function<void(const AuthResult&)> completeAction);
};

}  // namespace zq

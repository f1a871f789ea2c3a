#include "game/platform/signin/SignInToken.h"

#include <fmt/core.h>

#include "base/Log.h"
#include "device/accounts/Identity.h"
#include "device/network/WebRequest.h"
#include "engine/scene/Time.h"
#include "game/net/NetSocket.h"

namespace zq {
namespace {

/// Unscaled seconds, within the time that the social login itself is given.
constexpr double kLimitSeconds = 5;
/// Far more than the server's tokens take.
constexpr std::size_t kLongestToken = 256;

/// The stand-in that signs the player in to accounts of this type; empty for none.
std::string_view ServiceOf(std::string_view type) {
    if (type == "google" || type == "gamecenter") return device::kRecordsService;
    if (type == "facebook") return device::kSocialService;
    return "";
}

}  // namespace

Routine FetchSignInToken(std::string type, std::shared_ptr<std::string> token, std::shared_ptr<bool> isUnanswered) {
    const std::string_view service = ServiceOf(type);
    if (service.empty()) co_return;

    // The address holds what the account derives from, so it stays out of the log.
    device::WebRequest request = device::WebRequest::Get(
        fmt::format("{}/identity/token?{}", NetSocket::WebAddress(), device::Identity::TokenQuery(service)));
    const double deadline = Time::Unscaled() + kLimitSeconds;
    co_await WaitUntil([&] { return request.IsDone() || Time::Unscaled() > deadline; });

    const std::string error = request.IsDone() ? request.Error() : "no answer in time";
    if (isUnanswered) *isUnanswered = !error.empty();
    if (!error.empty() || request.Bytes().size() > kLongestToken) {
        co_return Log::Warning("No sign-in token for {}: {}", type, error.empty() ? "too long" : error);
    }
    *token = request.Bytes();
}

}  // namespace zq

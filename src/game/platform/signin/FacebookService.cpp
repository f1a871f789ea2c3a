/*
 * Signs the player in to Facebook, reads the profile and sends invitations, turning the callbacks
 * of SocialNetwork into routines that can be awaited. Init has to run first: ProcessAuth waits for
 * the library, refreshes the token if a session is still logged in, and otherwise, or when the
 * refresh is refused, goes on to ProcessLogin. FbLogin queues its callers behind one request, and
 * AuthCallback hands the result to those still queued. IsAuth needs both the library's session and
 * the token that TakeRefresh or TakeLogin has kept.
 */
#include "game/platform/signin/FacebookService.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/scene/Time.h"
#include "game/frame/G.h"
#include "game/platform/Pending.h"
#include "game/platform/PlatformManager.h"

namespace zq {
namespace {

using device::SocialNetwork;
using Json = nlohmann::json;

// Looks the path up as a JSON pointer. The field stays as it was when the path is missing or holds
// neither a string nor a number; a number is taken as its text, so an id of 42 becomes "42".
void ReadMember(const Json& profile, const char* path, std::string& field) {
    const Json::json_pointer pointer(path);
    if (!profile.contains(pointer)) return;
    const Json& member = profile.at(pointer);
    if (member.is_string()) field = member.get<std::string>();
    if (member.is_number()) field = member.dump();
}

void ReadProfile(const SocialNetwork::Result& result, SocialInfo& info) {
    if (result.isCancelled) return Log::Warning("CallFacebookAPI Cancelled");
    if (!result.error.empty()) return Log::Error("CallFacebookAPI Error : {}", result.error);

    // Without exceptions, text that is not JSON gives a discarded value in which no path is found,
    // so the record stays unchanged.
    const Json profile = Json::parse(result.rawText, nullptr, /*allow_exceptions=*/false);
    ReadMember(profile, "/id", info.Id);
    ReadMember(profile, "/name", info.Name);
    ReadMember(profile, "/picture/data/url", info.ProfileUrl);
}

}  // namespace

void FacebookService::Init() {
    if (SocialNetwork::IsInitialized()) return SocialNetwork::ActivateApp();
    // Scaled time stands still while the game is hidden. The deadline in ProcessAuth counts
    // unscaled time and so runs on.
    SocialNetwork::Initialize(InitCallback, [](bool isGameShown) { Time::SetScale(isGameShown ? 1 : 0); });
}

void FacebookService::InitCallback() {
    if (SocialNetwork::IsInitialized()) return SocialNetwork::ActivateApp();
    Log::Error("Failed to Initialize the Facebook SDK");
}

bool FacebookService::IsAvailable() const {
    return SocialNetwork::IsInitialized();
}

bool FacebookService::IsAuth() const {
    // A session that the library has kept is not enough: until a refresh or login has stored a
    // token, the player counts as signed out.
    return SocialNetwork::IsLoggedIn() && _accessToken;
}

void FacebookService::LogoutAuth() {
    SocialNetwork::LogOut();
}

Routine FacebookService::ProcessAuth(std::shared_ptr<AuthResult> authResult) {
    Log::Info("Facebook Login Process Entered");
    if (!authResult) authResult = std::make_shared<AuthResult>();
    // Cleared first, so that each early exit below reports a failure even if the caller reuses a
    // record.
    authResult->IsSuccess = false;

    const double deadline = Time::Unscaled() + kLibraryLimit;
    // The wait ends in either case, so availability is asked again afterwards. With a limit of 10,
    // a start at second 100 gives up at 110.
    co_await WaitUntil([&] { return IsAvailable() || Time::Unscaled() >= deadline; });
    if (!IsAvailable()) co_return Log::Warning("Facebook was not initialised in time");
    Log::Info("Facebook init ok");

    if (SocialNetwork::IsLoggedIn()) {
        Log::Info("Facebook is already logined. get token...");
        Log::Info("Facebook RefreshToken called");
        const Pending<Result> refresh;
        SocialNetwork::RefreshToken(refresh);
        co_await refresh.Arrival(kLibraryLimit);
        // No answer within the limit ends the sign-in here, whereas a refresh that was answered
        // with a failure goes on to a new login.
        if (!refresh.Get()) co_return Log::Warning("Facebook did not refresh the token in time");

        authResult->IsSuccess = TakeRefresh(*refresh.Get());
        if (authResult->IsSuccess) co_return Log::Info("Facebook Login Success.");
        Log::Info("Facebook Login Refresh Failed. Goto Re-Login...");
    }
    co_await ProcessLogin(authResult);
}

bool FacebookService::TakeRefresh(const Result& result) {
    Log::Info("Facebook RefreshToken CallbackFunc called");
    // The reply's own token comes first, then the one the library holds. If neither exists, the
    // earlier token is left in place.
    const auto token = result.token ? result.token : SocialNetwork::CurrentToken();
    if (result.isCancelled || !result.error.empty() || !token) return false;
    _accessToken = token;
    return true;
}

Routine FacebookService::ProcessLogin(std::shared_ptr<AuthResult> authResult) {
    Log::Info("Start Facebook Login Process");
    const Pending<Result> login;
    FbLogin(login);
    co_await login.Arrival(kLoginLimit);
    if (login.Get()) {
        authResult->IsSuccess = TakeLogin(*login.Get());
    } else {
        Log::Warning("Facebook did not answer the login in time");
        // An entry left behind would make the next FbLogin join this unanswered login instead of
        // sending a new request.
        _fbLoginCallbackList.clear();
    }
}

bool FacebookService::TakeLogin(const Result& result) {
    if (result.isCancelled || !result.error.empty()) {
        Log::Info("Facebook Login Fail.");
        result.isCancelled ? Log::Warning("Facebook Login is Cancelled.")
                           : Log::Error("Facebook Login ERROR : {}", result.error);
        return false;
    }
    if (!SocialNetwork::IsLoggedIn()) {
        Log::Error("Facebook Login is Success but No Logined. Something is wrong...");
        return false;
    }
    _accessToken = result.token;
    Log::Info("Facebook Login Success!!");
    return true;
}

void FacebookService::FbLogin(Completion callback) {
    if (SocialNetwork::IsLoggedIn()) Log::Error("FB :: Already Login!");
    _fbLoginCallbackList.push_back(std::move(callback));
    // The size is read after the push: 1 means that this caller is the first and must send the
    // request, 2 or more that a login is already running.
    if (_fbLoginCallbackList.size() > 1) return;
    SocialNetwork::LogIn({"public_profile", "email"}, [this](const Result& result) { AuthCallback(result); });
}

void FacebookService::AuthCallback(const Result& result) {
    if (!SocialNetwork::IsLoggedIn()) {
        if (!result.isCancelled) Log::Info("{}", result.rawText);
        Log::Info("{}", result.isCancelled ? "Cancelled Login" : "Login Failed");
    }
    // The list is emptied before the callbacks run, so one that calls FbLogin starts a new login
    // and does not change the list being walked. Failures are passed on too.
    for (const Completion& callback : std::exchange(_fbLoginCallbackList, {})) callback(result);
}

Routine FacebookService::ProcessGetSocialInfo(std::shared_ptr<SocialInfo> info) {
    if (!info) info = std::make_shared<SocialInfo>();
    // The lambda shares ownership of the record, which therefore outlives a caller that has gone
    // before the reply comes.
    const auto read = [info](const Result& result) { ReadProfile(result, *info); };
    co_await G::Platform().Start(ProcessCallFacebookApi(GetMyInformationQuery(), read));
}

Routine FacebookService::ProcessCallFacebookApi(std::string uri, Completion callback) {
    const Pending<Result> reply;
    SocialNetwork::Get(uri, reply);
    co_await reply.Arrival();
    // The callback gets failures as well as successes and has to tell them apart, as ReadProfile
    // does.
    callback(*reply.Get());
}

Routine FacebookService::ProcessInvite(std::shared_ptr<InviteResult> inviteResult, std::string message,
                                       std::string title, std::vector<std::string> excludeIds) {
    const Pending<Result> reply;
    SocialNetwork::Send({std::move(title), std::move(message), {"app_non_users"}, std::move(excludeIds)}, reply);
    co_await reply.Arrival();

    const Result& result = *reply.Get();
    Log::Info("RequestId: {}", result.requestId);
    Log::Info("Invite Raw Result: {}", result.rawText);
    // A reply without recipients leaves Ids as it was, so a fresh record stays empty. With a null
    // record the reply is only logged.
    if (inviteResult && !result.recipients.empty()) inviteResult->Ids = result.recipients;
}

}  // namespace zq

/*
 * Plays a social network whose login is a single key in the preferences and whose account is
 * derived anew whenever it is needed. Each call logs its request and answers later with the
 * outcome set for its kind, except that a successful `Send` puts up a sheet and waits for the
 * player. Around a login and that sheet, the game is told that it is hidden and then shown again,
 * before the completion runs. Nobody counts as logged in until `Initialize` has succeeded, even if
 * the key is there from an earlier run.
 */
#include "device/accounts/SocialNetwork.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/Text.h"
#include "base/Typography.h"
#include "device/accounts/Identity.h"
#include "device/services/Dialogs.h"
#include "device/services/Sheet.h"
#include "device/services/Wording.h"
#include "device/storage/Preferences.h"

namespace zq::device {
namespace {

// Only the presence of this key counts, not its value.
constexpr std::string_view kLoggedInKey = "device/social/logged-in";

Identity Player() {
    return Identity::For(kSocialService);
}

SocialNetwork::Result ResultOf(Outcome outcome) {
    // A cancellation is not an error: it sets `isCancelled` and leaves `error` empty.
    return {.isCancelled = outcome == Outcome::Cancel, .error = outcome == Outcome::Fail ? ErrorOf(outcome) : ""};
}

SocialNetwork::Result WithToken(Outcome outcome) {
    SocialNetwork::Result result = ResultOf(outcome);
    // Read from the current login, so `LogIn` has to store its key before it calls this. Without a
    // login the token stays empty even on success.
    if (outcome == Outcome::Succeed) result.token = SocialNetwork::CurrentToken();
    return result;
}

}  // namespace

void SocialNetwork::Initialize(std::function<void()> onDone, std::function<void(bool)> onGameShown) {
    Current().m_onGameShown = std::move(onGameShown);
    AnswerLater(Current().initOutcome, [onDone = std::move(onDone)](Outcome outcome) {
        // Set before `onDone`, which can therefore ask `IsLoggedIn` and `CurrentToken` straight
        // away.
        Current().m_isInitialized = outcome == Outcome::Succeed;
        onDone();
    });
}

bool SocialNetwork::IsLoggedIn() {
    return IsInitialized() && Preferences::Has(kLoggedInKey);
}

std::optional<SocialNetwork::AccessToken> SocialNetwork::CurrentToken() {
    return IsLoggedIn() ? std::optional(AccessToken{Player().id}) : std::nullopt;
}

void SocialNetwork::LogIn(const std::vector<std::string>& readPermissions, Completion completion) {
    Current().requests.push_back("log in " + Join(readPermissions, ","));
    // A silent login never gets an answer, so nothing would tell the game that it is shown again.
    if (Current().loginOutcome != Outcome::Silent) TellGameShown(false);
    AnswerLater(Current().loginOutcome, [completion = std::move(completion)](Outcome outcome) {
        TellGameShown(true);
        if (outcome == Outcome::Succeed) {
            Preferences::SetInt(kLoggedInKey, 1);
            Dialogs::Toast(
                Wording::Of("모의 소셜 네트워크: {0} 계정으로 로그인했습니다", KeptOnOneLine(Player().name)));
        }
        completion(WithToken(outcome));
    });
}

void SocialNetwork::LogOut() {
    Current().requests.emplace_back("log out");
    Preferences::Delete(kLoggedInKey);
}

void SocialNetwork::RefreshToken(Completion completion) {
    Current().requests.emplace_back("refresh");
    AnswerLater(Current().refreshOutcome,
                [completion = std::move(completion)](Outcome outcome) { completion(WithToken(outcome)); });
}

void SocialNetwork::Get(const std::string& path, Completion completion) {
    Current().requests.push_back("get " + path);
    // The profile matches "/me" and "/me?fields=name", but not "/me/friends" or "/melody". Other
    // paths, and any request while logged out, fail whatever `requestOutcome` says.
    const bool isServed = IsLoggedIn() && (path == "/me" || path.starts_with("/me?"));
    AnswerLater(
        isServed ? Current().requestOutcome : Outcome::Fail, [completion = std::move(completion)](Outcome outcome) {
            Result result = ResultOf(outcome);
            if (outcome == Outcome::Succeed) {
                // The doubled braces are fmt's way of writing a single one, so the reply is plain
                // JSON. `profileReply` is looked up when the answer comes and replaces the text as
                // it stands.
                result.rawText = Current().profileReply.value_or(fmt::format(
                    R"({{"id":"{}","name":"{}","picture":{{"data":{{"url":""}}}}}})", Player().id, Player().name));
            }
            completion(result);
        });
}

void SocialNetwork::Send(const AppRequest& request, Completion completion) {
    Current().requests.push_back("send " + Join(request.filters, ","));
    // Any outcome but success is answered without a sheet, so the game is not told that it is
    // hidden.
    if (Current().requestOutcome != Outcome::Succeed) {
        return AnswerLater(Current().requestOutcome,
                           [completion = std::move(completion)](Outcome outcome) { completion(ResultOf(outcome)); });
    }

    Result sent{.requestId = fmt::format("stand-in-{}", Current().requests.size()), .recipients = Current().friends};
    // The player picks nobody: whoever is left of `friends` receives the request.
    for (const std::string& id : request.excludedIds) std::erase(sent.recipients, id);
    TellGameShown(false);
    Sheet::Show({.title = request.title,
                 .text = request.message,
                 .buttons = {"초대", "취소"},
                 .onAnswer = [completion = std::move(completion), sent = std::move(sent)](int button) {
                     TellGameShown(true);
                     // Button 0 is the first one, which sends. Any other answer counts as
                     // cancelled.
                     completion(button == 0 ? sent : ResultOf(Outcome::Cancel));
                 }});
}

void SocialNetwork::TellGameShown(bool isShown) {
    // Calling an empty `std::function` throws, and this one is empty until `Initialize` has been
    // given a call-back.
    if (Current().m_onGameShown) Current().m_onGameShown(isShown);
}

}  // namespace zq::device

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ProcessWide.h"
#include "device/services/Outcome.h"

namespace zq::device {

/// Stands in for a social network's library. It contacts nobody. A login lasts from run to run until the player logs
/// out; completions are called in the next frame at the earliest.
class SocialNetwork : public ProcessWide<SocialNetwork> {
public:
    struct AccessToken {
        std::string userId;
    };

    struct Result {
        bool isCancelled = false;
        std::string error;
        std::string rawText;
        /// Of a login or a refresh.
        std::optional<AccessToken> token;
        // Of an app request.
        std::string requestId;
        std::vector<std::string> recipients;
    };

    struct AppRequest {
        std::string title;
        std::string message;
        std::vector<std::string> filters;
        std::vector<std::string> excludedIds;
    };

    using Completion = std::function<void(const Result&)>;

    static bool IsInitialized() { return Current().m_isInitialized; }
    /// `onDone` is also called after a failure. `onGameShown` hears when the library's screens come and go.
    static void Initialize(std::function<void()> onDone, std::function<void(bool isShown)> onGameShown);
    static void ActivateApp() { Current().requests.emplace_back("activate"); }

    static bool IsLoggedIn();
    static std::optional<AccessToken> CurrentToken();
    static void LogIn(const std::vector<std::string>& readPermissions, Completion completion);
    static void LogOut();
    static void RefreshToken(Completion completion);

    /// Knows only the player's own profile, under "/me".
    static void Get(const std::string& path, Completion completion);
    /// Lets the player send it to the `friends` that are not excluded.
    static void Send(const AppRequest& request, Completion completion);

    Outcome initOutcome = Outcome::Succeed;
    Outcome loginOutcome = Outcome::Succeed;
    Outcome refreshOutcome = Outcome::Succeed;
    /// Of `Get` and `Send`.
    Outcome requestOutcome = Outcome::Succeed;
    /// Replaces the text of the profile.
    std::optional<std::string> profileReply;
    std::vector<std::string> friends{"stand-in-friend-1", "stand-in-friend-2"};
    /// Oldest first, such as "log in email", "refresh" and "get /me".
    std::vector<std::string> requests;

private:
    static void TellGameShown(bool isShown);

    bool m_isInitialized = false;
    std::function<void(bool)> m_onGameShown;
};

}  // namespace zq::device

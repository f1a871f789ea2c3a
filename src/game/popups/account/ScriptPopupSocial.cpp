/*
 * Opens the achievements or the leaderboard of the platform's game service by way of WhenSignedIn,
 * which signs the player in first if necessary.
 */
#include "game/popups/account/ScriptPopupSocial.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "game/frame/G.h"
#include "game/platform/PlatformManager.h"
#include "game/platform/games/GameSupportBase.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupSocial);

void ScriptPopupSocial::Describe(Schema<ScriptPopupSocial>& schema) {
    schema.Inherit<SignInPopup>();
    schema.Handler(ZQ_MEMBER(Show_Achievement));
    schema.Handler(ZQ_MEMBER(Show_Leaderboard));
}

void ScriptPopupSocial::Show_Achievement() {
    Log::Info("업적창 호출");
    WhenSignedIn([] { G::Platform().Game().ShowAchievementsUi({}); });
}

void ScriptPopupSocial::Show_Leaderboard() {
    Log::Info("리더보드창 호출");
    WhenSignedIn([] { G::Platform().Game().ShowLeaderboardUi("LeaderboardId"); });
}

// A signed-in player gets the screen at once. Otherwise the sign-in goes on after this method has
// returned, so the callback owns `show` and a copy of `service`. On failure it just logs, and
// ProcessStartAuth shows the box.
void ScriptPopupSocial::WhenSignedIn(std::function<void()> show) {
    const ServiceType service = G::Platform().GameType();
    if (G::Platform().IsAuth(service)) return show();
    Start(ProcessStartAuth(service, [service, show = std::move(show)](const AuthResult& result) {
        Log::Info("{} 로그인:{}", service == ServiceType::Google ? "Google" : "GameCenter", result.IsSuccess);
        if (result.IsSuccess) show();
    }));
}

}  // namespace zq

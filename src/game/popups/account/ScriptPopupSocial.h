#pragma once

#include "game/popups/account/SignInPopup.h"

namespace zq {

/// Opens the game service's own screens, after signing in if need be.
class ScriptPopupSocial final : public SignInPopup {
public:
    static void Describe(Schema<ScriptPopupSocial>& schema);

    void Show_Achievement();
    void Show_Leaderboard();

private:
    void WhenSignedIn(std::function<void()> show);
};

}  // namespace zq

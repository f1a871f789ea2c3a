#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Overlay.h"

namespace zq {

class PopupParent;

/// What both results share: the large banner while they are shown, playing again and the way home.
/// They are part of the scene, and are only shown and hidden.
class ResultPanel : public Behaviour, public Overlay {
public:
    /// popupParent; handlers: GoToHome, ShareScore.
    static void Describe(Schema<ResultPanel>& schema);

    /// Only the first call of a showing acts.
    void GoToHome();
    void ShareScore();

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Starts the same stage again, or a new classic game.
    static void RestartBoard();
    /// Leaves a fresh board behind, on which nothing can be played while the curtain closes.
    void PrepareToLeave();

    Ref<PopupParent> popupParent;
    /// The way out has been chosen.
    bool backKeyClicked = false;
};

}  // namespace zq

#pragma once

#include <functional>

#include "game/frame/popups/Popup.h"

namespace zq {

class Label;
class Picture;
class MatchingData;

/// A popup that shows both players of a duel, and moves the duel on when it has closed.
/// Its template names `VersusPopup.Closed` for the end of its closing animation.
class VersusPopup : public Popup {
public:
    /// A popup's fields, and the four below; handlers: CloseWhenReady, Closed.
    static void Describe(Schema<VersusPopup>& schema);

    /// For an animation's end, which must not be lost on a popup that is still fading in.
    void CloseWhenReady();
    void Closed();

protected:
    void OnFrame() override;
    void ShowPlayers(const MatchingData& players) const;

    Ref<Label> user1NickNameLabel;
    Ref<Picture> user1FlagImage;
    Ref<Label> user2NickNameLabel;
    Ref<Picture> user2FlagImage;
    std::function<void()> closingAction;

private:
    bool m_isDueToClose = false;
};

}  // namespace zq

#pragma once

#include "game/pvp/popups/VersusPopup.h"

namespace zq {

class TweenPosition;

/// Covers the board until the match may begin. Then its two cards slide away, and the end of that closes it.
class PopupMatchLoading : public VersusPopup {
public:
    static void Describe(Schema<PopupMatchLoading>& schema);

    /// `action` runs when the popup has closed.
    void Init(std::function<void()> action) { closingAction = std::move(action); }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnBackKey() override {}

    Ref<TweenPosition> InfoAnimation_1;
    Ref<TweenPosition> InfoAnimation_2;
    bool isClosing = false;
};

}  // namespace zq

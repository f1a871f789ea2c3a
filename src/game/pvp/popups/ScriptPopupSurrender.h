#pragma once

#include "game/frame/popups/Popup.h"

namespace zq {

/// Asks whether to give up the duel, which runs on behind it.
class ScriptPopupSurrender : public Popup {
public:
    static void Describe(Schema<ScriptPopupSurrender>& schema);

    /// The template closes the popup afterwards.
    void Surrender() const;

private:
    void OnClosing() override;
};

}  // namespace zq

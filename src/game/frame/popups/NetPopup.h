#pragma once

#include "game/frame/popups/Popup.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

/// A popup that sends requests. Its `Event` handles its own replies and hands every other type to this one.
/// Its `Describe` begins with `schema.Inherit<Popup>()`, like any popup's.
class NetPopup : public Popup, public NetEventReceiver {
public:
    /// Shows the error box, if the type has one, and makes the popup ready again unless it is closing.
    void Event(MSG_TYPE type, MSG_paser& reply) override;

protected:
    /// The error box alone, inside this popup. The state stays as it is.
    void ShowServerError(MSG_TYPE type, MSG_paser& reply);
};

}  // namespace zq

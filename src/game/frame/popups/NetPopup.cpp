/*
 * Event is the fallback for replies: it shows the error first, then calls BecomeReady so the popup
 * can be used again.
 */
#include "game/frame/popups/NetPopup.h"

#include "game/frame/STM.h"

namespace zq {

void NetPopup::Event(MSG_TYPE type, MSG_paser& reply) {
    ShowServerError(type, reply);
    BecomeReady();
}

void NetPopup::ShowServerError(MSG_TYPE type, MSG_paser& reply) {
    STM::I().Default_Event(this, Object(), type, reply);
}

}  // namespace zq

#pragma once

#include "game/frame/popups/NetPopup.h"

namespace zq {

class TextField;

/// Deletes the account on the server and then on the device, and restarts the game. It cannot be closed while the
/// server's answer is awaited, since nobody else would wipe the device.
class ScriptPopupLeaveAccount final : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupLeaveAccount>& schema);

    void Click_LeaveAccount();
    void Event(MSG_TYPE type, MSG_paser& reply) override;
    void CallBack(const std::string& type);

private:
    Ref<TextField> m_textbox_testament;
    bool m_isDeleted = false;
};

}  // namespace zq

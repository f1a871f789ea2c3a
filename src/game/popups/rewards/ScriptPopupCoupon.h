#pragma once

#include "game/frame/popups/NetPopup.h"

namespace zq {

class TextField;

/// Sends a typed code to the server and tells its verdict. The goods come by mail.
class ScriptPopupCoupon : public NetPopup {
public:
    static void Describe(Schema<ScriptPopupCoupon>& schema);

    void Click_UseCoupon();
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    void OnClosing() override;

    Ref<TextField> m_textbox_coupon_id;
};

}  // namespace zq

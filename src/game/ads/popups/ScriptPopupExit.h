#pragma once

#include "game/ads/popups/POPUP_TYPE.h"
#include "game/frame/popups/MessageBox.h"

namespace zq {

class ScriptPopupExit : public MessageBox {
public:
    static void Describe(Schema<ScriptPopupExit>& schema);

    void init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                     const std::string& cancelMethod, std::string cancelKey, std::string title, std::string text,
                     POPUP_TYPE viewType);
};

}  // namespace zq

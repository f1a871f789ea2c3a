#pragma once

#include "game/ads/popups/POPUP_TYPE.h"
#include "game/frame/popups/MessageBox.h"

namespace zq {

class ScriptPopupPause : public MessageBox {
public:
    static void Describe(Schema<ScriptPopupPause>& schema);

    void init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                     const std::string& cancelMethod, std::string cancelKey, std::string title, std::string text,
                     POPUP_TYPE viewType, const std::string& retryMethod, std::string retryKey);
    void init_ok(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey, std::string title);

private:
    Ref<Control> retryButton;
    std::string m_retryReturn;
};

}  // namespace zq

#pragma once

#include "game/frame/popups/Popup.h"

namespace zq {

class Button;
class Toggle;

/// Asks for consent to the terms of use and the privacy policy. The banner is hidden while it exists.
class ScriptPopupPolicy : public Popup {
public:
    static void Describe(Schema<ScriptPopupPolicy>& schema);

    /// One of the two keys is answered once the closing animation has ended.
    void Init_Callback(Ref<Behaviour> sender, const std::string& method, std::string agreeKey, std::string refuseKey);

    void Click_Apply() { CloseWith(m_Callback_return_ok); }
    void Close_Back() { CloseWith(m_Callback_return_cancel); }
    void CALL_TERMS_OF_USE();
    void CALL_PRIVACY() { OpenPrivacyPolicy(); }

    /// In the browser, in Korean or English.
    static void OpenPrivacyPolicy();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnBackKey() override { Close_Back(); }

    void CloseWith(const std::string& key);
    void ShowConsent();

    Ref<Toggle> m_toggle_apply1;
    Ref<Toggle> m_toggle_apply2;
    Ref<Button> m_buttonOk;
    std::string m_Callback_return_ok;
    std::string m_Callback_return_cancel;
    bool m_hidesBanner = false;
};

}  // namespace zq

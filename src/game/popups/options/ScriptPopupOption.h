#pragma once

#include "game/popups/account/SignInPopup.h"

namespace zq {

class Label;
struct SocialAccount;

/// The switches, the player's sign-ins, and the way to the language, the flag, the tutorial and the support.
class ScriptPopupOption final : public SignInPopup {
public:
    static void Describe(Schema<ScriptPopupOption>& schema);

    void Button_BGM();
    void Button_FX();
    /// Flips each of the two on its own.
    void Button_AllSound();
    void Button_NOTI();
    void Button_Language() { OpenSubPopup(m_PopupLanguage); }
    void Button_Flag() { OpenSubPopup(m_PopupFlag); }
    void Button_Tutorial() { OpenSubPopup(m_PopupTutorial); }
    /// Asks before signing in or out.
    void GoogleLogin();
    void Button_Social();
    void Button_Support();
    void CallBack(const std::string& type) override;

private:
    void OnStart() override;
    bool MayClose() const override { return !m_inLoginProgress; }

    void ResetState();
    void SetLoginButtonState();
    void SignIn();
    void SignOut();
    /// Links the account to Facebook, or offers to load the account that is linked to it already.
    Routine Check_Social();
    Routine Link(SocialAccount account);
    static void SwitchTo(const SocialAccount& account);

    Ref<Label> m_Label_version;
    // Each has the children "On" and "Off".
    Ref<SceneObject> m_group_SFX;
    Ref<SceneObject> m_group_NOTI;
    // Templates.
    Ref<SceneObject> m_PopupTutorial;
    Ref<SceneObject> m_PopupLanguage;
    Ref<SceneObject> m_PopupFlag;
    /// Has the children "login" and "logout".
    Ref<SceneObject> m_loginButton;
    bool m_inLoginProgress = false;
    RoutineHandle m_linking;
};

}  // namespace zq
